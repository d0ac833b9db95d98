#pragma once

#include "StoreColumns.h"
#include "ValueForms.h"

#include <variant>
#include <vector>

namespace data {

using StoreColumn = std::variant<FixedColumn<std::uint8_t>, FixedColumn<std::int16_t>, FixedColumn<std::int32_t>,
                                 FixedColumn<std::int64_t>, FixedColumn<double>, FixedColumn<Guid>, DecimalColumn,
                                 TextColumn, BytesColumn>;

// The records of a result, held column by column. Rows are numbered from 0 in the order they arrived and
// keep their numbers for the store's life, so that another order of the records is a permutation of the
// row numbers.
class RecordStore {
public:
    void addColumn(StoreColumn column) { columns_.push_back(std::move(column)); }
    std::size_t columnCount() const { return columns_.size(); }
    StoreColumn& column(std::size_t index) { return columns_[index]; }
    const StoreColumn& column(std::size_t index) const { return columns_[index]; }

    // Called once every column holds the new row's value.
    void endRow() { ++rowCount_; }
    std::size_t rowCount() const { return rowCount_; }

    bool isNull(std::size_t column, std::size_t row) const
    {
        return std::visit([row](const auto& c) { return c.isNull(row); }, columns_[column]);
    }

    // Releases spare capacity once the last row is in.
    void compact()
    {
        for (StoreColumn& c : columns_)
            std::visit([](auto& typed) { typed.compact(); }, c);
    }

private:
    std::vector<StoreColumn> columns_;
    std::size_t rowCount_ = 0;
};

} // namespace data

#pragma once

#include <vector>

namespace grid {

// The arrangement of a grid's header panel: its visible bands from left to right, within a band its header
// rows from top to bottom, within a row the columns from left to right. Only shown columns take part
// (visible, in a visible band). Every index counts from 0; columns are given by their index in the grid.
class HeaderLayout {
public:
    struct Band {
        int index;                              // among the grid's bands
        std::vector<std::vector<int>> rows;     // column indexes, per header row
    };

    explicit HeaderLayout(std::vector<Band> bands) : bands_(std::move(bands)) {}

    int BandCount() const { return int(bands_.size()); }
    // The grid's band that a visible band is.
    int BandIndex(int band) const { return bands_.at(std::size_t(band)).index; }
    int RowCount(int band) const { return int(bands_.at(std::size_t(band)).rows.size()); }
    int ColumnCount(int band, int row) const { return int(rowAt(band, row).size()); }
    int ColumnAt(int band, int row, int position) const { return rowAt(band, row).at(std::size_t(position)); }

private:
    const std::vector<int>& rowAt(int band, int row) const
    {
        return bands_.at(std::size_t(band)).rows.at(std::size_t(row));
    }

    std::vector<Band> bands_;
};

} // namespace grid

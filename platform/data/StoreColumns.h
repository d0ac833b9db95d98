#pragma once

#include "PodBuffer.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <limits>
#include <unordered_map>

namespace data {

// The columns of the record store. Each holds one value per row, appended in row order, and a null flag
// per row; every column is compacted (spare capacity released) once the last row is in.

class NullMask {
public:
    void append(bool null)
    {
        if (size_ % 64 == 0)
            bits_.push_back(0);
        bits_.back() |= std::uint64_t(null) << (size_ % 64);
        ++size_;
    }
    bool at(std::size_t row) const { return (bits_[row / 64] >> (row % 64)) & 1U; }
    void compact() { bits_.compact(); }

private:
    PodBuffer<std::uint64_t> bits_;
    std::size_t size_ = 0;
};

// A column's end offsets are 32-bit to keep the store compact: it cannot hold more than 4 Gi units of data.
[[noreturn]] void throwResultTooLarge();
inline std::uint32_t checkedEnd(std::size_t end)
{
    if (end > std::numeric_limits<std::uint32_t>::max())
        throwResultTooLarge();
    return std::uint32_t(end);
}

// Fixed-size values: integers, doubles, date-time ticks, day numbers, GUIDs.
template <class T>
class FixedColumn {
public:
    void append(const T& value)
    {
        values_.push_back(value);
        nulls_.append(false);
    }
    void appendNull()
    {
        values_.push_back(T{});
        nulls_.append(true);
    }
    bool isNull(std::size_t row) const { return nulls_.at(row); }
    const T& at(std::size_t row) const { return values_[row]; }
    void compact()
    {
        values_.compact();
        nulls_.compact();
    }
    std::size_t size() const { return values_.size(); }

private:
    PodBuffer<T> values_;
    NullMask nulls_;
};

// Text, kept one byte a character while every character of the column is Latin-1 and widened to UTF-16
// for good when the first other character arrives. A value may arrive in parts.
class TextColumn {
public:
    void appendPart(const char16_t* text, std::size_t length);
    void endValue()
    {
        ends_.push_back(checkedEnd(used()));
        nulls_.append(false);
    }
    void appendNull()
    {
        ends_.push_back(checkedEnd(used()));
        nulls_.append(true);
    }
    bool isNull(std::size_t row) const { return nulls_.at(row); }
    QString at(std::size_t row) const;
    void appendTo(QString& out, std::size_t row) const;
    void compact();

private:
    void widen();
    std::size_t used() const { return wide_ ? wideText_.size() : narrowText_.size(); }

    bool wide_ = false;
    PodBuffer<std::uint8_t> narrowText_;
    PodBuffer<char16_t> wideText_;
    PodBuffer<std::uint32_t> ends_;
    NullMask nulls_;
};

// Binary values; a value may arrive in parts.
class BytesColumn {
public:
    void appendPart(const std::uint8_t* data, std::size_t length);
    void endValue();
    void appendNull();
    bool isNull(std::size_t row) const { return nulls_.at(row); }
    QByteArray at(std::size_t row) const;
    void compact();

private:
    PodBuffer<std::uint8_t> data_;
    PodBuffer<std::uint32_t> ends_;
    NullMask nulls_;
};

// Exact decimals of up to 18 digits as integers in units of the column's scale; a value that does not
// fit (more digits, an exponent) is kept as its text beside them.
class DecimalColumn {
public:
    explicit DecimalColumn(int scale) : scale_(scale) {}

    void appendText(const char* text, std::size_t length);
    void appendNull() { units_.appendNull(); }
    bool isNull(std::size_t row) const { return units_.isNull(row); }
    // The exact text: the digits with the column's scale after the point ("-12.50").
    QString textAt(std::size_t row) const;
    void appendTextTo(QString& out, std::size_t row) const;
    void compact() { units_.compact(); }

private:
    int scale_;
    FixedColumn<std::int64_t> units_;
    std::unordered_map<std::size_t, QString> unfit_;
};

} // namespace data

/*
 * Implements the variable-length columns of the record store. Text and bytes columns append each
 * value to one buffer and push the running end offset once the value is ended. A row's value
 * therefore spans from the previous row's end to its own. Decimal columns keep scaled integers,
 * with a side map holding the text of values that do not fit. Values must be ended, by endValue or
 * appendNull, in row order for the offsets to line up.
 */
#include "StoreColumns.h"

#include "EDatabaseError.h"
#include "ValueForms.h"

namespace data {

namespace {

// Row 0 starts at 0 and every later row starts where the previous one ended: ends {3, 3, 7} give
// row 1 the empty range 3..3 and row 2 the range 3..7.
std::size_t startOf(const PodBuffer<std::uint32_t>& ends, std::size_t row)
{
    return row == 0 ? 0 : ends[row - 1];
}

} // namespace

void throwResultTooLarge()
{
    throw EDatabaseError(QStringLiteral("The result is too large to be held in memory"));
}

void TextColumn::appendPart(const char16_t* text, std::size_t length)
{
    if (!wide_) {
        std::size_t i = 0;
        // tail gives room for length bytes past the used end; grow(i) then counts only the i bytes
        // that were copied.
        std::uint8_t* out = narrowText_.tail(length);
        for (; i < length && text[i] <= 0xFF; ++i)
            out[i] = std::uint8_t(text[i]);
        narrowText_.grow(i);
        // A part that is all Latin-1 keeps the column narrow. At the first wider character, the
        // text so far is widened and the part's rest, from index i, goes to the wide buffer.
        if (i == length)
            return;
        widen();
        text += i;
        length -= i;
    }
    wideText_.append(text, length);
}

void TextColumn::widen()
{
    // Each byte becomes one UTF-16 unit, so the offsets already in ends_ stay valid after
    // widening.
    char16_t* out = wideText_.tail(narrowText_.size());
    for (std::size_t i = 0; i < narrowText_.size(); ++i)
        out[i] = narrowText_[i];
    wideText_.grow(narrowText_.size());
    // The narrow buffer is emptied because it is never read again once wide_ is set.
    narrowText_ = PodBuffer<std::uint8_t>();
    wide_ = true;
}

QString TextColumn::at(std::size_t row) const
{
    const std::size_t start = startOf(ends_, row);
    const qsizetype length = qsizetype(ends_[row] - start);
    if (wide_)
        return QString(reinterpret_cast<const QChar*>(wideText_.data() + start), length);
    return QString::fromLatin1(reinterpret_cast<const char*>(narrowText_.data() + start), length);
}

void TextColumn::appendTo(QString& out, std::size_t row) const
{
    const std::size_t start = startOf(ends_, row);
    const qsizetype length = qsizetype(ends_[row] - start);
    if (wide_)
        out.append(reinterpret_cast<const QChar*>(wideText_.data() + start), length);
    else
        out.append(QLatin1StringView(reinterpret_cast<const char*>(narrowText_.data() + start), length));
}

void TextColumn::compact()
{
    narrowText_.compact();
    wideText_.compact();
    ends_.compact();
    nulls_.compact();
}

void BytesColumn::appendPart(const std::uint8_t* data, std::size_t length)
{
    data_.append(data, length);
}

void BytesColumn::endValue()
{
    ends_.push_back(checkedEnd(data_.size()));
    nulls_.append(false);
}

void BytesColumn::appendNull()
{
    ends_.push_back(checkedEnd(data_.size()));
    nulls_.append(true);
}

QByteArray BytesColumn::at(std::size_t row) const
{
    const std::size_t start = startOf(ends_, row);
    return QByteArray(reinterpret_cast<const char*>(data_.data() + start), qsizetype(ends_[row] - start));
}

void BytesColumn::compact()
{
    data_.compact();
    ends_.compact();
    nulls_.compact();
}

void DecimalColumn::appendText(const char* text, std::size_t length)
{
    if (std::optional<std::int64_t> units = decimalUnits(std::string_view(text, length), scale_)) {
        units_.append(*units);
        return;
    }
    // units_.size() before the placeholder 0 is appended is the new row's number; textAt looks the
    // row up in unfit_ first, so the 0 is never shown.
    unfit_.emplace(units_.size(), QString::fromLatin1(text, qsizetype(length)));
    units_.append(0);
}

QString DecimalColumn::textAt(std::size_t row) const
{
    if (auto unfit = unfit_.find(row); unfit != unfit_.end())
        return unfit->second;
    return decimalText(units_.at(row), scale_);
}

void DecimalColumn::appendTextTo(QString& out, std::size_t row) const
{
    if (auto unfit = unfit_.find(row); unfit != unfit_.end())
        out.append(unfit->second);
    else
        appendDecimalText(out, units_.at(row), scale_);
}

} // namespace data

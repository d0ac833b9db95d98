#include "TField.h"

#include "TDataSet.h"

namespace data {

bool TField::IsNull() const
{
    return !dataSet_.hasCurrent() || isNullAt(dataSet_.currentRow());
}

bool TField::isNullAt(std::size_t row) const
{
    return dataSet_.store().isNull(std::size_t(index_), row);
}

QVariant TField::Value() const
{
    if (IsNull())
        return {};
    const std::size_t row = dataSet_.currentRow();
    const StoreColumn& column = dataSet_.store().column(std::size_t(index_));
    switch (def_.type) {
    case ftBoolean:
        return bool(std::get<FixedColumn<std::uint8_t>>(column).at(row));
    case ftWord:
        return int(std::get<FixedColumn<std::uint8_t>>(column).at(row));
    case ftSmallint:
        return int(std::get<FixedColumn<std::int16_t>>(column).at(row));
    case ftInteger:
        return int(std::get<FixedColumn<std::int32_t>>(column).at(row));
    case ftLargeint:
        return qlonglong(std::get<FixedColumn<std::int64_t>>(column).at(row));
    case ftFloat:
        return std::get<FixedColumn<double>>(column).at(row);
    case ftCurrency:
    case ftBCD:
        return std::get<DecimalColumn>(column).textAt(row).toDouble();
    case ftDateTime:
        return timestampValue(std::get<FixedColumn<std::int64_t>>(column).at(row));
    case ftDate:
        return QDate::fromJulianDay(std::get<FixedColumn<std::int32_t>>(column).at(row));
    case ftGuid:
        return guidValue(std::get<FixedColumn<Guid>>(column).at(row));
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
        return std::get<BytesColumn>(column).at(row);
    default:
        return AsString();
    }
}

QString TField::AsString() const
{
    return IsNull() ? QString() : textAt(dataSet_.currentRow());
}

// Only for a row where the field is not null.
QString TField::textAt(std::size_t row) const
{
    const StoreColumn& column = dataSet_.store().column(std::size_t(index_));
    switch (def_.type) {
    case ftBoolean:
        return std::get<FixedColumn<std::uint8_t>>(column).at(row) ? QStringLiteral("True") : QStringLiteral("False");
    case ftWord:
        return QString::number(std::get<FixedColumn<std::uint8_t>>(column).at(row));
    case ftSmallint:
        return QString::number(std::get<FixedColumn<std::int16_t>>(column).at(row));
    case ftInteger:
        return QString::number(std::get<FixedColumn<std::int32_t>>(column).at(row));
    case ftLargeint:
        return QString::number(std::get<FixedColumn<std::int64_t>>(column).at(row));
    case ftFloat:
        return doubleText(std::get<FixedColumn<double>>(column).at(row));
    case ftDateTime:
        return timestampText(std::get<FixedColumn<std::int64_t>>(column).at(row), def_.scale);
    case ftDate:
        return dayText(std::get<FixedColumn<std::int32_t>>(column).at(row));
    case ftGuid:
        return guidText(std::get<FixedColumn<Guid>>(column).at(row));
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
        return hexText(std::get<BytesColumn>(column).at(row));
    default:
        if (const auto* decimal = std::get_if<DecimalColumn>(&column))
            return decimal->textAt(row);
        return std::get<TextColumn>(column).at(row);
    }
}

QByteArray TField::AsBytes() const
{
    if (IsNull())
        return {};
    if (const auto* bytes = std::get_if<BytesColumn>(&dataSet_.store().column(std::size_t(index_))))
        return bytes->at(dataSet_.currentRow());
    return AsString().toUtf8();
}

QString TField::DisplayText() const
{
    return dataSet_.hasCurrent() ? displayTextAt(dataSet_.currentRow()) : displayTextAt(std::nullopt);
}

QString TField::DisplayTextAt(int recNo) const
{
    if (recNo < 1 || recNo > dataSet_.RecordCount())
        return displayTextAt(std::nullopt);
    return displayTextAt(dataSet_.storeRow(recNo - 1));
}

// No row: no record, where every field counts as null.
QString TField::displayTextAt(std::optional<std::size_t> row) const
{
    const bool null = !row || isNullAt(*row);
    if (def_.type == ftMemo)
        return null ? QStringLiteral("(memo)") : QStringLiteral("(MEMO)");
    if (def_.type == ftBlob)
        return null ? QStringLiteral("(blob)") : QStringLiteral("(BLOB)");
    return null ? QString() : textAt(*row);
}

Qt::Alignment TField::Alignment() const
{
    return isNumericFieldType(def_.type) ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace data

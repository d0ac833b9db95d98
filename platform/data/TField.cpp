/*
 * Reads one column of the dataset's record store at the current row, or at any record by number,
 * and turns the stored value into a QVariant, text, bytes or a grid's display text through the
 * column kind chosen from the field definition. The public readers test for null first, because
 * the kind's readers and textAt are only called for rows that hold a value. Memo and blob fields
 * put their type name in place of the display text, in lower case when null and upper case
 * otherwise.
 */
#include "TField.h"

#include "ColumnKind.h"
#include "TDataSet.h"

namespace data {

TField::TField(const TDataSet& dataSet, int index, FieldDef def)
    : dataSet_(dataSet), index_(index), def_(std::move(def)), kind_(columnKindFor(def_))
{
}

bool TField::IsNull() const
{
    // With no current record this is true, so the readers below never call currentRow(), which
    // needs one.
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
    return kind_.value(dataSet_.store().column(std::size_t(index_)), dataSet_.currentRow());
}

QString TField::AsString() const
{
    return IsNull() ? QString() : textAt(dataSet_.currentRow());
}

// Only for a row where the field is not null.
QString TField::textAt(std::size_t row) const
{
    return kind_.text(dataSet_.store().column(std::size_t(index_)), row, def_);
}

QByteArray TField::AsBytes() const
{
    if (IsNull())
        return {};
    // Binary columns give their stored bytes; any other column falls back to the UTF-8 of its text
    // form.
    if (const auto* bytes = std::get_if<BytesColumn>(&dataSet_.store().column(std::size_t(index_))))
        return bytes->at(dataSet_.currentRow());
    return AsString().toUtf8();
}

QString TField::DisplayText() const
{
    return dataSet_.hasCurrent() ? displayTextAt(dataSet_.currentRow()) : displayTextAt(std::nullopt);
}

void TField::AppendDisplayText(QString& text) const
{
    const bool null = IsNull();
    // For a memo or blob the type name is appended even when null; for any other field a null
    // appends nothing.
    if (const QLatin1StringView name = typeNameShown(null); !name.isNull())
        text.append(name);
    else if (!null)
        kind_.appendText(text, dataSet_.store().column(std::size_t(index_)), dataSet_.currentRow(), def_);
}

QString TField::DisplayTextAt(int recNo) const
{
    // recNo is 1-based while storeRow takes 0-based records; anything outside 1..RecordCount, such
    // as 0 or any number on a closed dataset, shows as no record: empty, or "(memo)" or "(blob)".
    if (recNo < 1 || recNo > dataSet_.RecordCount())
        return displayTextAt(std::nullopt);
    return displayTextAt(dataSet_.storeRow(recNo - 1));
}

// No row: no record, where every field counts as null.
QString TField::displayTextAt(std::optional<std::size_t> row) const
{
    const bool null = !row || isNullAt(*row);
    if (const QLatin1StringView name = typeNameShown(null); !name.isNull())
        return name;
    return null ? QString() : textAt(*row);
}

// A memo or blob shows its type name instead of its value; other fields show their value.
QLatin1StringView TField::typeNameShown(bool null) const
{
    if (def_.type == ftMemo)
        return null ? QLatin1StringView("(memo)") : QLatin1StringView("(MEMO)");
    if (def_.type == ftBlob)
        return null ? QLatin1StringView("(blob)") : QLatin1StringView("(BLOB)");
    return {};
}

Qt::Alignment TField::Alignment() const
{
    return isNumericFieldType(def_.type) ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace data

#pragma once

#include "FieldDef.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace data {

class TDataSet;
struct ColumnKind;

// One field of an open dataset; it reads the dataset's current record. With no current record (an empty
// result) every field is null.
//
// Text forms (AsString): integers in decimal; floats in the shortest form that reads back the same;
// decimals and money exactly, with the column's scale ("12.50"); bit "True"/"False"; date-times
// "yyyy-MM-dd hh:mm:ss" plus the column's fraction digits (".123" for datetime), dates "yyyy-MM-dd", other
// time types as the driver writes them; GUIDs upper case in braces; binary as "0x" and upper-case hex;
// memo text whole; null as "".
class TField {
public:
    TField(const TDataSet& dataSet, int index, FieldDef def);

    const QString& FieldName() const { return def_.name; }
    int Index() const { return index_; }
    TFieldType DataType() const { return def_.type; }
    int Size() const { return def_.size; }
    // The table column the values come from, as far as the driver told.
    const BaseColumn& base() const { return def_.base; }

    bool IsNull() const;
    // bool, int, qlonglong, double (floats, ftBCD, ftCurrency), QString (text, memo, and ftFMTBcd exactly),
    // QDateTime (Qt::UTC), QDate, QUuid, QByteArray; an invalid QVariant when null.
    QVariant Value() const;
    QString AsString() const;
    // Binary values as they are; any other value as the UTF-8 bytes of its text form.
    QByteArray AsBytes() const;
    // What a grid cell shows: the text form, except that a memo or blob shows its type name in parentheses,
    // upper case when it holds a value: "(MEMO)", "(memo)", "(BLOB)", "(blob)".
    QString DisplayText() const;
    // The display text appended to text: for a walk over many records that reuses one string's room.
    void AppendDisplayText(QString& text) const;
    // The display text in any record (numbered from 1 in dataset order), without moving to it.
    QString DisplayTextAt(int recNo) const;
    // Numbers right, everything else left.
    Qt::Alignment Alignment() const;

private:
    bool isNullAt(std::size_t row) const;
    QString textAt(std::size_t row) const;
    QString displayTextAt(std::optional<std::size_t> row) const;
    QLatin1StringView typeNameShown(bool null) const;

    const TDataSet& dataSet_;
    int index_;
    FieldDef def_;
    const ColumnKind& kind_;
};

} // namespace data

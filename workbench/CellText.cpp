/*
 * Gives a field's text for the memo viewer as UTF-8 and for the clipboard; clipboardText reads a
 * blob's bytes as UTF-8 and cuts at the first zero character.
 */
#include "CellText.h"

#include "data/TField.h"

QByteArray memoContent(const data::TField& field)
{
    return field.AsString().toUtf8();
}

QString clipboardText(const data::TField& field)
{
    QString text;
    if (field.IsNull())
        return text;
    if (field.DataType() == data::ftBlob)
        text = QString::fromUtf8(field.AsBytes());
    else
        text = field.AsString();
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

#include "RichEditLoading.h"

#include "richtext/CodePages.h"
#include "richtext/RtfReader.h"

#include <QStringDecoder>
#include <QTextEdit>

namespace forms {

namespace {

// Files written on the Russian Windows systems the program was made for are in their ANSI code page.
constexpr int RussianAnsiCodePage = 1251;

// The text with every line end as one LF: UTF-8 when the bytes are valid UTF-8, otherwise the Russian
// ANSI code page, which gives every byte a character.
QString plainText(const QByteArray& content)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(content);
    if (utf8.hasError())
        text = richtext::CodePageDecoder().decode(RussianAnsiCodePage, content);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

void replaceWithPlainText(QTextEdit& editor, const QString& text)
{
    // setPlainText() would give the new text the format the caret happens to carry.
    editor.setCurrentCharFormat(QTextCharFormat());
    editor.setPlainText(text);
}

void loadRichEditLines(QTextEdit& editor, const QByteArray& content)
{
    if (!richtext::loadRtf(*editor.document(), content))
        replaceWithPlainText(editor, plainText(content));
    editor.moveCursor(QTextCursor::Start);
}

} // namespace forms

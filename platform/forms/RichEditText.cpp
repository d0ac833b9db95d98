#include "RichEditText.h"

#include "richtext/CodePages.h"
#include "richtext/RtfReader.h"

#include <QStringDecoder>
#include <QTextDocument>
#include <QTextEdit>

namespace forms {

namespace {

// Where a frame of the document (a table, say) begins and ends.
constexpr char16_t BeginningOfFrame = 0xFDD0;
constexpr char16_t EndOfFrame = 0xFDD1;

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

QString editorText(const QTextEdit& editor)
{
    QString text = editor.document()->toRawText();
    for (QChar& c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case BeginningOfFrame:
        case EndOfFrame:
            c = u'\n';
            break;
        default:
            break;
        }
    }
    return text;
}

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

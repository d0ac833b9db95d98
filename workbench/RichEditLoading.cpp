#include "RichEditLoading.h"

#include "app/Exception.h"
#include "richtext/RtfReader.h"

#include <QStringDecoder>
#include <QTextEdit>

namespace {

// The text with every line end as one LF, or nothing when the bytes are not text of the code page.
std::optional<QString> plainText(const QByteArray& content)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(content);
    if (decoder.hasError())
        return std::nullopt;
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
    if (!richtext::loadRtf(*editor.document(), content)) {
        const std::optional<QString> text = plainText(content);
        if (!text)
            throw app::Exception(QStringLiteral("Failed to Load Stream"));
        replaceWithPlainText(editor, *text);
    }
    editor.moveCursor(QTextCursor::Start);
}

#include "EditorText.h"

#include <QTextDocument>
#include <QTextEdit>

namespace forms {

namespace {

// Where a frame of the document (a table, say) begins and ends.
constexpr char16_t BeginningOfFrame = 0xFDD0;
constexpr char16_t EndOfFrame = 0xFDD1;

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

} // namespace forms

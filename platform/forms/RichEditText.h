#pragma once

#include <QByteArray>
#include <QString>

class QTextEdit;

namespace forms {

// The editor's text exactly as typed, its paragraphs and line breaks each given as a line feed.
// QTextEdit::toPlainText() would also turn every non-breaking space into a blank.
QString editorText(const QTextEdit& editor);

// Puts plain text into a rich-text editor in place of its whole text. The formatting it held goes with it:
// the new text shows in the editor's own font.
void replaceWithPlainText(QTextEdit& editor, const QString& text);

// Puts content into a rich-text editor in place of its whole text, as the editor's own stream load does:
// read as Rich Text Format first; when that refuses it, read again from its start as plain text, each CR
// LF, lone CR and lone LF one line break. Plain text is UTF-8 when it is valid UTF-8, otherwise
// Windows-1251, so every content loads. The caret ends at the start.
void loadRichEditLines(QTextEdit& editor, const QByteArray& content);

} // namespace forms

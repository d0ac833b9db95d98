#pragma once

#include <QString>

class QTextEdit;

namespace forms {

// The editor's text exactly as typed, its paragraphs and line breaks each given as a line feed.
// QTextEdit::toPlainText() would also turn every non-breaking space into a blank.
QString editorText(const QTextEdit& editor);

} // namespace forms

#include "RtfReader.h"

#include "RtfDocumentBuilder.h"
#include "RtfTokenizer.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace richtext {

namespace {

int depthChange(const RtfToken& token)
{
    return token.kind == RtfToken::GroupStart ? 1 : token.kind == RtfToken::GroupEnd ? -1 : 0;
}

bool onlyBlanks(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; });
}

// The outer group closes, nothing of substance follows it, and every token is well formed.
bool isWellFormed(QByteArrayView rtf)
{
    RtfTokenizer tokens(rtf);
    int depth = 0;
    for (RtfToken token = tokens.next(); token.kind != RtfToken::End; token = tokens.next()) {
        depth += depthChange(token);
        if (depth == 0)
            return onlyBlanks(tokens.rest());
    }
    return false;
}

} // namespace

bool loadRtf(QTextDocument& document, QByteArrayView rtf)
{
    if (!rtf.startsWith("{\\rtf") || !isWellFormed(rtf))
        return false;

    // Loaded content is not undone piece by piece; the document keeps whether it records edits.
    const bool undoRedo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    {
        QTextCursor batch(&document);
        batch.beginEditBlock();
        RtfDocumentBuilder builder(document);
        RtfTokenizer tokens(rtf);
        int depth = 0;
        for (RtfToken token = tokens.next(); token.kind != RtfToken::End; token = tokens.next()) {
            depth += depthChange(token);
            if (depth == 0)
                break;
            builder.feed(token);
        }
        builder.finish();
        batch.endEditBlock();
    }
    document.setUndoRedoEnabled(undoRedo);
    return true;
}

} // namespace richtext

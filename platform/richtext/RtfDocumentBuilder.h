#pragma once

#include "CodePages.h"
#include "RtfTokenizer.h"

#include <QColor>
#include <QTextCursor>
#include <map>
#include <vector>

class QTextDocument;

namespace richtext {

// Turns the tokens of one RTF document into text and character formats, appended to a document through
// a cursor. Understands groups, the font and colour tables, the code page (\ansicpg and the fonts'
// character sets), \uN with its \ucN fallback, paragraph and line breaks, tabs, bold, italic, underline,
// strike-out, hidden text, font sizes and text colours; ignorable destinations (\*) and the destinations
// that hold no text of the document are skipped, and every other control word is passed over.
class RtfDocumentBuilder {
public:
    explicit RtfDocumentBuilder(QTextDocument& document);

    void feed(const RtfToken& token);
    // Writes what is still pending; a paragraph mark that ends the document adds no empty paragraph.
    void finish();

private:
    struct Characters {
        int font = -1; // -1: the document's default font
        int halfPoints = 24;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        bool hidden = false;
        int colour = 0;
    };
    enum class Destination { Text, FontTable, ColourTable, Skipped };
    struct Group {
        Characters characters;
        Destination destination = Destination::Text;
        int unicodeFallback = 1;
    };
    struct Font {
        QString name;
        std::optional<int> charset;
    };

    Group& group() { return groups_.back(); }

    void enterGroup();
    void leaveGroup();
    void controlWord(QByteArrayView name, std::optional<int> parameter);
    bool characterWord(QByteArrayView name, std::optional<int> parameter);
    bool specialCharacterWord(QByteArrayView name);
    void controlSymbol(char symbol);
    bool skipFallback(const RtfToken& token);

    void fontTableToken(const RtfToken& token);
    void commitFontName();
    void colourTableToken(const RtfToken& token);

    void appendBytes(QByteArrayView bytes);
    void appendText(const QString& text);
    void flushBytes();
    void flushRun();
    void paragraphBreak();
    int codePage() const;
    QTextCharFormat format(const Characters& characters) const;

    QTextCursor cursor_;
    CodePageDecoder decoder_;
    std::vector<Group> groups_;

    int documentCodePage_ = 1252;
    int defaultFont_ = 0;
    std::map<int, Font> fonts_;
    int tableFont_ = 0;
    QByteArray tableFontName_;
    std::vector<std::optional<QColor>> colours_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourGiven_ = false;

    // Text of the current character format not yet written: bytes still to decode, then decoded text.
    QByteArray bytes_;
    QString run_;
    Characters runCharacters_;
    int pendingParagraphs_ = 0;
    // Characters still to skip after \uN.
    int fallbackLeft_ = 0;
};

} // namespace richtext

/*
 * Takes tokens one at a time through feed; finish is called once after the last. A stack of Group
 * states mirrors the braces, and each new group starts as a copy of the enclosing one, so a format
 * or destination change ends at its closing brace. Text is gathered as a run of one character
 * format: raw bytes wait in bytes_ and are decoded together with the run's code page. The run is
 * written through the cursor when a recognised format word, a brace or a paragraph break arrives.
 * Paragraph breaks are only counted, and become blocks just before the next written text, which
 * lets finish drop the last one.
 */
#include "RtfDocumentBuilder.h"
#include "RtfReader.h"

#include <QTextCharFormat>
#include <QTextDocument>
#include <algorithm>
#include <array>

namespace richtext {

namespace {

// Destinations that hold no text of the document, also when they are not marked ignorable.
bool isSkippedDestination(QByteArrayView name)
{
    // Names are matched exactly; "fonttbl" and "colortbl" are tested before this list in
    // controlWord, because their contents are read, not skipped.
    static constexpr std::array<std::string_view, 26> names = {
        "stylesheet", "info", "pict", "nonshppict", "object", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "footnote", "fldinst", "pn", "pntxta", "pntxtb", "xe",
        "tc", "txe", "rxe", "listtable", "listoverridetable", "revtbl", "filetbl",
    };
    const std::string_view word(name.data(), std::size_t(name.size()));
    return std::find(names.begin(), names.end(), word) != names.end();
}

bool isOn(std::optional<int> parameter)
{
    // A word without a parameter switches its property on, and only 0 switches it off: \b and \b1
    // give bold, \b0 ends it.
    return parameter.value_or(1) != 0;
}

} // namespace

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument& document) : cursor_(&document)
{
    // The bottom group stands for text outside any brace, so group() always has an element to
    // return.
    groups_.emplace_back();
}

void RtfDocumentBuilder::feed(const RtfToken& token)
{
    // Braces are handled before the destination check, so skipped and table groups still nest and
    // close in step.
    if (token.kind == RtfToken::GroupStart)
        return enterGroup();
    if (token.kind == RtfToken::GroupEnd)
        return leaveGroup();

    // A destination set in a group is copied into its nested groups, so a whole skipped subtree is
    // dropped token by token.
    switch (group().destination) {
    case Destination::Skipped:
        return;
    case Destination::FontTable:
        return fontTableToken(token);
    case Destination::ColourTable:
        return colourTableToken(token);
    case Destination::Text:
        break;
    }

    if (skipFallback(token))
        return;
    switch (token.kind) {
    case RtfToken::ControlWord: return controlWord(token.name, token.parameter);
    case RtfToken::ControlSymbol: return controlSymbol(token.symbol);
    // A \'hh byte joins the raw bytes rather than being decoded alone, so a multibyte character
    // written as several escapes is decoded as one.
    case RtfToken::HexByte: return appendBytes(QByteArrayView(&token.byte, 1));
    case RtfToken::Text: return appendBytes(token.bytes);
    default: return;
    }
}

void RtfDocumentBuilder::finish()
{
    flushRun();
    // The document's last paragraph mark ends its last paragraph; it does not open another one.
    if (pendingParagraphs_ > 0)
        --pendingParagraphs_;
    // Any breaks left come from repeated marks at the end; e.g. three pending become two empty
    // paragraphs.
    while (pendingParagraphs_ > 0) {
        cursor_.insertBlock();
        --pendingParagraphs_;
    }
}

void RtfDocumentBuilder::enterGroup()
{
    // A brace ends any fallback still being skipped, so it never reaches past its group.
    fallbackLeft_ = 0;
    // Text collected so far belongs to the format in force before the brace, so it is written
    // before the group stack changes.
    flushRun();
    groups_.push_back(groups_.back());
}

void RtfDocumentBuilder::leaveGroup()
{
    fallbackLeft_ = 0;
    flushRun();
    // A font entry whose name has no closing semicolon is stored when its group closes.
    if (group().destination == Destination::FontTable)
        commitFontName();
    // The outermost group is never left: the reader stops at the document's closing brace.
    if (groups_.size() > 1)
        groups_.pop_back();
}

// A \uN is followed by its fallback for readers without Unicode: that many characters, each byte, \'hh
// or control sequence counting one, up to the end of the group.
bool RtfDocumentBuilder::skipFallback(const RtfToken& token)
{
    if (fallbackLeft_ == 0)
        return false;
    // A text token longer than what is left loses only its first bytes; e.g. with 1 left, "?abc"
    // appends "abc".
    if (token.kind == RtfToken::Text && token.bytes.size() > fallbackLeft_) {
        const qsizetype skipped = fallbackLeft_;
        fallbackLeft_ = 0;
        appendBytes(token.bytes.sliced(skipped));
        return true;
    }
    // Every other token counts as one; a text token no longer than the count uses up its whole
    // length.
    fallbackLeft_ -= token.kind == RtfToken::Text ? int(token.bytes.size()) : 1;
    return true;
}

void RtfDocumentBuilder::controlWord(QByteArrayView name, std::optional<int> parameter)
{
    if (name == "fonttbl") {
        group().destination = Destination::FontTable;
    } else if (name == "colortbl") {
        group().destination = Destination::ColourTable;
    } else if (isSkippedDestination(name)) {
        group().destination = Destination::Skipped;
    } else if (name == "ansicpg") {
        // \ansicpg without a parameter gives 1252.
        documentCodePage_ = parameter.value_or(1252);
    } else if (name == "ansi") {
        documentCodePage_ = 1252;
    } else if (name == "mac") {
        documentCodePage_ = 10000;
    } else if (name == "pc") {
        documentCodePage_ = 437;
    } else if (name == "pca") {
        documentCodePage_ = 850;
    } else if (name == "deff") {
        // \deff chooses the font table entry used while a run's font is still -1.
        defaultFont_ = parameter.value_or(0);
    } else if (name == "uc") {
        // Negative counts are stored as 0, so no fallback is skipped.
        group().unicodeFallback = std::max(parameter.value_or(1), 0);
    } else if (name == "u") {
        const int code = parameter.value_or(0);
        appendText(QString(QChar(char16_t(code < 0 ? code + 65536 : code))));
        fallbackLeft_ = group().unicodeFallback;
    } else if (name == "par" || name == "row") {
        paragraphBreak();
    } else if (name == "line") {
        appendText(QString(QChar::LineSeparator));
    } else if (name == "tab" || name == "cell") {
        appendText(QStringLiteral("\t"));
    } else if (!characterWord(name, parameter)) {
        specialCharacterWord(name);
    }
}

bool RtfDocumentBuilder::characterWord(QByteArrayView name, std::optional<int> parameter)
{
    // Works on a copy, so an unknown word returns false without flushing or touching the group.
    Characters changed = group().characters;
    if (name == "plain")
        changed = Characters{};
    else if (name == "b")
        changed.bold = isOn(parameter);
    else if (name == "i")
        changed.italic = isOn(parameter);
    else if (name == "ulnone")
        changed.underline = false;
    else if (name.startsWith("ul") && name != "ulc")
        changed.underline = isOn(parameter);
    else if (name == "strike" || name == "striked")
        changed.strikeOut = isOn(parameter);
    else if (name == "v")
        changed.hidden = isOn(parameter);
    else if (name == "fs")
        changed.halfPoints = parameter.value_or(24) > 0 ? parameter.value_or(24) : 24;
    else if (name == "f")
        changed.font = parameter.value_or(0);
    else if (name == "cf")
        changed.colour = parameter.value_or(0);
    else
        return false;
    // The pending run is written with the format it was collected under; the new format applies
    // from the next appended text.
    flushRun();
    group().characters = changed;
    return true;
}

bool RtfDocumentBuilder::specialCharacterWord(QByteArrayView name)
{
    static const std::array<std::pair<std::string_view, char16_t>, 10> characters = {{
        {"lquote", u'\u2018'}, {"rquote", u'\u2019'}, {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'},
        {"bullet", u'\u2022'}, {"endash", u'\u2013'}, {"emdash", u'\u2014'}, {"enspace", u'\u2002'},
        {"emspace", u'\u2003'}, {"qmspace", u'\u2005'},
    }};
    const std::string_view word(name.data(), std::size_t(name.size()));
    for (const auto& [known, character] : characters) {
        if (known == word) {
            appendText(QString(QChar(character)));
            return true;
        }
    }
    return false;
}

void RtfDocumentBuilder::controlSymbol(char symbol)
{
    switch (symbol) {
    case '\\': case '{': case '}':
        // Escaped braces and backslashes join the raw bytes in order, decoded with the bytes
        // around them.
        return appendBytes(QByteArrayView(&symbol, 1));
    case '~':
        return appendText(QString(QChar::Nbsp));
    case '_':
        return appendText(QString(QChar(u'\u2011')));
    case '*':
        group().destination = Destination::Skipped;
        return;
    default:
        return; // optional hyphens, index entries and the like show nothing
    }
}

void RtfDocumentBuilder::fontTableToken(const RtfToken& token)
{
    if (token.kind == RtfToken::ControlSymbol && token.symbol == '*') {
        group().destination = Destination::Skipped;
    } else if (token.kind == RtfToken::ControlWord && token.name == "f") {
        // A new \fN starts another entry, so a name gathered for the previous font is stored
        // first.
        commitFontName();
        tableFont_ = token.parameter.value_or(0);
    } else if (token.kind == RtfToken::ControlWord && token.name == "fcharset") {
        // The character set is usually set before the name's semicolon, so commitFontName decodes
        // the name with it.
        fonts_[tableFont_].charset = token.parameter;
    } else if (token.kind == RtfToken::HexByte) {
        tableFontName_.append(char(token.byte));
    } else if (token.kind == RtfToken::Text) {
        for (const char c : token.bytes) {
            if (c == ';')
                commitFontName();
            else
                tableFontName_.append(c);
        }
    }
}

void RtfDocumentBuilder::commitFontName()
{
    // An empty name after trimming leaves any earlier name of that font as it was.
    const QByteArray bytes = tableFontName_.trimmed();
    tableFontName_.clear();
    if (bytes.isEmpty())
        return;
    Font& font = fonts_[tableFont_];
    // The name uses the font's own code page when its character set maps to one, else the
    // document's code page as known at this moment.
    const std::optional<int> fontCodePage = font.charset ? codePageOfCharset(*font.charset) : std::nullopt;
    font.name = decoder_.decode(fontCodePage.value_or(documentCodePage_), bytes);
}

void RtfDocumentBuilder::colourTableToken(const RtfToken& token)
{
    if (token.kind == RtfToken::ControlWord) {
        // Components are clamped; e.g. \red300 gives 255.
        const int value = std::clamp(token.parameter.value_or(0), 0, 255);
        if (token.name == "red")
            red_ = value;
        else if (token.name == "green")
            green_ = value;
        else if (token.name == "blue")
            blue_ = value;
        else
            return;
        // Other words in the table are ignored and do not mark the entry as given.
        colourGiven_ = true;
    } else if (token.kind == RtfToken::Text) {
        for (const char c : token.bytes) {
            if (c != ';')
                continue;
            // An entry without components is the automatic colour.
            colours_.push_back(colourGiven_ ? std::optional<QColor>(QColor(red_, green_, blue_)) : std::nullopt);
            red_ = green_ = blue_ = 0;
            colourGiven_ = false;
        }
    }
}

void RtfDocumentBuilder::appendBytes(QByteArrayView bytes)
{
    // Hidden text is dropped here, so it never reaches a run.
    if (group().characters.hidden)
        return;
    // A run's format is taken from its first piece; a format change flushes the run first, so one
    // run never mixes formats.
    if (run_.isEmpty() && bytes_.isEmpty())
        runCharacters_ = group().characters;
    bytes_.append(bytes);
}

void RtfDocumentBuilder::appendText(const QString& text)
{
    if (group().characters.hidden)
        return;
    // Pending bytes are decoded before the new text, keeping the order in which they arrived.
    flushBytes();
    if (run_.isEmpty())
        runCharacters_ = group().characters;
    run_.append(text);
}

void RtfDocumentBuilder::flushBytes()
{
    if (bytes_.isEmpty())
        return;
    run_.append(decoder_.decode(codePage(), bytes_));
    bytes_.clear();
}

void RtfDocumentBuilder::flushRun()
{
    flushBytes();
    if (run_.isEmpty())
        return;
    // Counted breaks become blocks just before the text that follows them.
    for (; pendingParagraphs_ > 0; --pendingParagraphs_)
        cursor_.insertBlock();
    cursor_.insertText(run_, format(runCharacters_));
    run_.clear();
}

void RtfDocumentBuilder::paragraphBreak()
{
    flushRun();
    ++pendingParagraphs_;
}

// The code page of the font in force when it names a character set, else the document's.
int RtfDocumentBuilder::codePage() const
{
    // Uses the run's own font, since the pending bytes were collected under it, not under the
    // group's current one.
    const int font = runCharacters_.font < 0 ? defaultFont_ : runCharacters_.font;
    const auto known = fonts_.find(font);
    // A character set with no known code page falls back to the document's code page.
    if (known != fonts_.end() && known->second.charset) {
        if (const auto fontCodePage = codePageOfCharset(*known->second.charset))
            return *fontCodePage;
    }
    return documentCodePage_;
}

QTextCharFormat RtfDocumentBuilder::format(const Characters& characters) const
{
    QTextCharFormat format;
    const auto font = fonts_.find(characters.font < 0 ? defaultFont_ : characters.font);
    if (font != fonts_.end() && !font->second.name.isEmpty()) {
        format.setFontFamilies(QStringList{font->second.name});
        format.setProperty(FontFamilyKey, font->second.name);
    }
    // Half-points to points; e.g. 24 gives 12.
    format.setFontPointSize(characters.halfPoints / 2.0);
    format.setFontWeight(characters.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(characters.italic);
    format.setFontUnderline(characters.underline);
    format.setFontStrikeOut(characters.strikeOut);
    // Only an index inside the table whose entry has components sets a foreground; an automatic
    // entry or an index past the table leaves the document's colour.
    if (characters.colour >= 0 && std::size_t(characters.colour) < colours_.size() && colours_[std::size_t(characters.colour)])
        format.setForeground(*colours_[std::size_t(characters.colour)]);
    return format;
}

} // namespace richtext

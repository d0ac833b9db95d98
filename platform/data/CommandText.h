#pragma once

#include <QString>
#include <QStringList>

namespace data {

// A statement text split into lines at every CR, every LF and every CR LF. A line break at the very end
// ends the last line and starts no new one; an empty text has no lines.
QStringList splitLines(const QString& text);

// The command sent for the lines: each line followed by CR LF, the last one included.
QString joinLines(const QStringList& lines);

// A command after parameter parsing: every placeholder replaced by "?", with the names in order.
struct ParsedCommand {
    QString text;
    QStringList parameterNames;
};

// Parameter parsing: outside quotes, a colon and the name after it become "?" and "::" becomes ":". Each of
// the single quote, the double quote and the backquote opens and closes one quoted state, whatever the
// kind that opened it. A name runs up to a CR, LF, blank, ")", "," or ";" or the end of the text, and may
// be empty.
ParsedCommand parseParameters(const QString& command);

// The text that parameter parsing turns back into the command unchanged: every colon that the parsing
// would read outside quotes doubled. For statements built from names and values that may hold colons.
QString escapeForParameterParsing(const QString& command);

// Whether the command combines the rows of several queries: the word UNION, EXCEPT or INTERSECT, in any
// letter case, outside quotes ('', "", ``, []) and comments (-- to the line end, /* */).
bool combinesQueries(const QString& command);

// Whether the command names the table: a name outside string literals ('') and comments, bare or quoted
// with [], "" or ``, in any letter case. Each part of a qualified name (main.t) is a name of its own.
bool namesTable(const QString& command, const QString& table);

} // namespace data

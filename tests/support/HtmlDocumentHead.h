#pragma once

#include <string>
#include <string_view>

// The first fifteen lines of an exported HTML document, byte-order mark first, up to and including the
// body's opening: the head of a grid with the given name whose band, header and grid fonts are the default
// (MS Sans Serif, 8 pt, black) and whose row-footer and group text colours are black.
inline std::string htmlDocumentHead(std::string_view title)
{
    std::string head = "\xEF\xBB\xBF"
                       "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n"
                       "<HTML>\r\n"
                       "<HEAD>\r\n"
                       "<TITLE>";
    head.append(title);
    head.append("</TITLE> \r\n"
                "<STYLE>\r\n"
                "<!--\r\n"
                ".Band{font-family: MS Sans Serif; font-size: 8pt; color: #000000}\r\n"
                ".Header{font-family: MS Sans Serif; font-size: 8pt; color: #000000}\r\n"
                ".Footer{font-family: MS Sans Serif; font-size: 8pt; color: #000000}\r\n"
                ".RowFooter{font-family: MS Sans Serif; font-size: 8pt; color: #000000}\r\n"
                ".Group{font-family: MS Sans Serif; font-size: 8pt; color: #000000}\r\n"
                "-->\r\n"
                "</STYLE>\r\n"
                "</HEAD> \r\n"
                "<BODY BGCOLOR=#C0C0C0>\r\n");
    return head;
}

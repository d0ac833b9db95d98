/*
 * Maps a font's character set number to a code page, and decodes bytes by code page number.
 * decoderName picks a decoder name: a few code pages have names of their own, the rest try
 * "windows-N", and an unknown one falls back to Windows-1252. CodePageDecoder builds one stateless
 * QStringDecoder per code page on first use and keeps it for later calls.
 */
#include "CodePages.h"

#include <QStringDecoder>

namespace richtext {

std::optional<int> codePageOfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;     // ANSI_CHARSET
    case 77: return 10000;   // MAC_CHARSET
    case 128: return 932;    // SHIFTJIS_CHARSET
    case 129: return 949;    // HANGEUL_CHARSET
    case 134: return 936;    // GB2312_CHARSET
    case 136: return 950;    // CHINESEBIG5_CHARSET
    case 161: return 1253;   // GREEK_CHARSET
    case 162: return 1254;   // TURKISH_CHARSET
    case 163: return 1258;   // VIETNAMESE_CHARSET
    case 177: return 1255;   // HEBREW_CHARSET
    case 178: return 1256;   // ARABIC_CHARSET
    case 186: return 1257;   // BALTIC_CHARSET
    case 204: return 1251;   // RUSSIAN_CHARSET
    case 222: return 874;    // THAI_CHARSET
    case 238: return 1250;   // EASTEUROPE_CHARSET
    case 254: return 437;    // PC437_CHARSET
    case 255: return 850;    // OEM_CHARSET
    default: return std::nullopt;
    }
}

namespace {

QByteArray decoderName(int codePage)
{
    switch (codePage) {
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 10000: return "macintosh";
    // E.g. 850 gives "IBM850".
    case 437: case 850: case 866: return "IBM" + QByteArray::number(codePage);
    default: break;
    }
    // E.g. 1251 gives "windows-1251", kept only if Qt can build a decoder by that name; otherwise
    // "windows-1252" is used.
    const QByteArray windows = "windows-" + QByteArray::number(codePage);
    if (QStringDecoder(windows.constData()).isValid())
        return windows;
    return "windows-1252";
}

} // namespace

QString CodePageDecoder::decode(int codePage, QByteArrayView bytes)
{
    auto known = decoders_.find(codePage);
    if (known == decoders_.end()) {
        // Stateless: no partly read multibyte sequence is carried from one decode call into the
        // next.
        QStringDecoder decoder(decoderName(codePage).constData(), QStringDecoder::Flag::Stateless);
        // A name from the table above may still be unknown to this Qt build; then 1252 is cached
        // under the requested number, so the failed lookup is not repeated.
        if (!decoder.isValid())
            decoder = QStringDecoder("windows-1252", QStringDecoder::Flag::Stateless);
        known = decoders_.emplace(codePage, std::move(decoder)).first;
    }
    return known->second.decode(bytes);
}

} // namespace richtext

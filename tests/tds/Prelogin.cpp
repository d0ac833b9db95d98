/*
 * Builds the PRELOGIN reply as an option table followed by the option data. Each table entry is a
 * token, a big-endian offset and a big-endian length. The table ends with a 0xFF terminator, and
 * offsets count from the start of the reply.
 */
#include "tds/Prelogin.h"

#include <vector>

namespace tds {

namespace {

struct Option {
    char token;
    QByteArray data;
};

void putU16BigEndian(QByteArray& out, int value)
{
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
}

} // namespace

QByteArray preloginResponse()
{
    constexpr char encryptionNotSupported = 0x02;
    const std::vector<Option> options = {
        {0x00, QByteArray("\x10\x00\x0F\xA0\x00\x00", 6)}, // version 16.0.4000, sub-build 0
        {0x01, QByteArray(1, encryptionNotSupported)},
        {0x02, QByteArray(1, '\0')},                     // instance name: none
        {0x03, QByteArray()},                             // thread id: none
        {0x04, QByteArray(1, '\0')},                     // MARS off
    };
    constexpr int entrySize = 5;
    // The data starts after five 5-byte entries and the 1-byte terminator, at 26. The following
    // options then sit at 32, 33, 34 and 34.
    int dataOffset = int(options.size()) * entrySize + 1;
    QByteArray table, data;
    for (const Option& option : options) {
        table.append(option.token);
        putU16BigEndian(table, dataOffset + int(data.size()));
        // An empty option still gets a table entry, with length 0.
        putU16BigEndian(table, int(option.data.size()));
        data.append(option.data);
    }
    table.append(char(0xFF));
    return table + data;
}

} // namespace tds

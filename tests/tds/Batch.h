#pragma once

#include <QString>

namespace tds {

// One SQL batch as the stand-in server received it.
struct Batch {
    QString text;       // exactly as sent, line ends included
    QString user;
    QString database;   // the connection's current database when the batch arrived
    int connection = 0; // numbers the logged-in connections from 1, in login order
};

} // namespace tds

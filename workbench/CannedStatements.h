#pragma once

#include <QString>

// The fixed statements that the tool buttons and menu items put into the editor and run. Each begins with
// a comment line; "\r" is the only line break in them.
namespace canned {

extern const QString CurrentDatabaseAndServer;   // tbName
extern const QString DatabaseFiles;              // tbSize
extern const QString ServerName;                 // N1
extern const QString ServerCollation;            // Collate1
extern const QString ServerEdition;              // N2
extern const QString IntegratedSecurity;         // N3
extern const QString SingleUser;                 // N4
extern const QString MachineName;                // N5
extern const QString ServerProcess;              // N6
extern const QString ProductVersion;             // N7
extern const QString ProductLevel;               // N8
extern const QString CurrentDatabase;            // N10
extern const QString DatabaseCollation;          // Collation1
extern const QString DatabaseFilesByName;        // mmSizeD

} // namespace canned

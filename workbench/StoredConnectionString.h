#pragma once

#include <QString>

// The connection string as it is kept in the settings store and shown in the status panel. Passwords are
// the value of each "Password" pair (keyword compared without regard to case or surrounding blanks; a
// quoted value whole, quotes included) and any ODBC string given as "Extended Properties" that mentions a
// password (PWD or Password, in any letter case): drivers differ in how they read an ODBC string, so such
// a value is treated whole. Nothing else ever differs from the string as built.

// The string with each password value replaced by its protected form. Throws for a malformed string.
QString connectionStringForStore(const QString& connectionString);

// The stored string with each protected password value restored; a plain stored string comes back
// unchanged. A value is restored only when it was stored protected: an ODBC string that was stored as it
// stands comes back so, whatever it begins with.
QString connectionStringFromStore(const QString& stored);

// The status panel's form: each password value replaced by a mask that shows neither its characters nor
// its length. A string that cannot be read at all is shown as the mask alone, since no part of it can be
// told apart from a password.
QString connectionStringDisplayForm(const QString& connectionString);

#pragma once

#include <QString>

// The connection string as it is kept in the settings store and shown in the status panel. Passwords are
// the value of each "Password" pair (keyword compared without regard to case or surrounding blanks; a
// quoted value whole, quotes included) and the PWD or Password attributes of an ODBC string given as
// "Extended Properties"; nothing else ever differs from the string as built.

// The string with each value that holds a password replaced by its protected form: a "Password" value,
// or the whole of an "Extended Properties" value that holds one. Throws for a malformed string.
QString connectionStringForStore(const QString& connectionString);

// The stored string with each protected value restored; a plain stored string comes back unchanged.
QString connectionStringFromStore(const QString& stored);

// The status panel's form: each password replaced by a mask that shows neither its characters nor its
// length. A string that cannot be read at all is shown as the mask alone, since no part of it can be told
// apart from a password.
QString connectionStringDisplayForm(const QString& connectionString);

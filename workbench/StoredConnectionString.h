#pragma once

#include <QString>

// The connection string as it is kept in the settings store and shown in the status panel. The value of
// every "Password" pair (keyword compared without regard to case or surrounding blanks; a quoted value
// whole, quotes included) is the only part that ever differs from the string as built.

// The string with each password value replaced by its protected form. Throws for a malformed string.
QString connectionStringForStore(const QString& connectionString);

// The stored string with each protected password restored; a plain stored string comes back unchanged.
QString connectionStringFromStore(const QString& stored);

// The status panel's form: each password value replaced by a mask that shows neither its characters nor
// its length. A string that cannot be read at all is shown as the mask alone, since no part of it can be
// told apart from a password.
QString connectionStringDisplayForm(const QString& connectionString);

#pragma once

#include <QString>

// Statements the program builds from names and values that come from the server or the user. A name or
// value can never change what its statement does, and each text is made for a query that parses
// parameters: that parsing gives back exactly the statement meant, colons in names and values included.
// The query keeps each as one line (data::SQLLines::AsOneLine), so that line breaks in names and values
// reach the server as they are; the line ends of a statement's own are CR LF already.

// A server name between "[" and "]", with every "]" in it doubled.
QString bracketedIdentifier(const QString& name);

// A Unicode string literal: "N" and the value between single quotes, with every single quote in it
// doubled. Unlike a plain literal, its characters do not pass through the server's code page.
QString unicodeStringLiteral(const QString& value);

// Makes the database current on the connection.
QString databaseSwitchStatement(const QString& database);

// The first 100 rows of the table, named by its name alone.
QString tablePreviewStatement(const QString& table);

// Sets the login's password, giving no old one; its first line is a comment.
QString passwordChangeStatement(const QString& login, const QString& newPassword);

#pragma once

#include <QString>

namespace settings {

// Protection of a stored password for the current user: libsodium's secretbox under the per-user key
// (SecretKey), with a fresh random nonce for every value. The protected form is the marker "$ksb1$"
// followed by the unpadded base64url text of nonce and box, so it holds no ';', '=', quote or blank and
// sits in a connection string as it is. Every UTF-16 unit of the secret comes back, an unpaired surrogate
// included. A plain password that itself starts with the marker cannot be stored unprotected.

// The protected form of secret; makes the key file on first use.
QString protectSecret(const QString& secret);

// The secret behind a protected form. Text without the marker is a plain secret and comes back
// unchanged. A protected form that cannot be opened (no key file, another key, altered or cut short)
// fails with app::Exception and never yields anything but the secret that was protected.
QString restoreSecret(const QString& stored);

// Whether text carries the protected form's marker.
bool isProtectedSecret(const QString& text);

// Whether text is a protected form whole, as protectSecret makes it: the marker, then unpadded base64url
// text long enough to hold a nonce and a box. A text that only begins with the marker is not.
bool isWholeProtectedForm(const QString& text);

} // namespace settings

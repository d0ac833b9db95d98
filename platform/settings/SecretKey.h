#pragma once

#include <sodium.h>

#include <array>

namespace settings {

// The per-user key of the password protection: crypto_secretbox_KEYBYTES random bytes in keyFilePath(),
// mode 0600. Wiped from memory when dropped.
class SecretKey {
public:
    enum class WhenMissing { Create, Fail };

    // Reads the key file. When it does not exist, Create makes it (whole or not at all, never visible to
    // others) and Fail throws app::Exception. A file that cannot be read or is not a key throws too.
    explicit SecretKey(WhenMissing whenMissing);
    ~SecretKey();
    SecretKey(const SecretKey&) = delete;
    SecretKey& operator=(const SecretKey&) = delete;

    const unsigned char* bytes() const { return bytes_.data(); }

private:
    std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes_{};
};

} // namespace settings

#pragma once

#include <QByteArray>

#include <optional>

namespace tervane::data {

// AES-256 in counter mode over PKCS#7-padded text; the 16-byte vector is the first counter
// block, incremented as one 128-bit big-endian number per block.
class AesCtrCipher {
public:
    static constexpr int keySize = 32;
    static constexpr int blockSize = 16;

    [[nodiscard]] static QByteArray encrypt(const QByteArray &key, const QByteArray &iv, const QByteArray &plain);
    // Nothing when the ciphertext is not whole blocks or the padding is invalid.
    [[nodiscard]] static std::optional<QByteArray> decrypt(const QByteArray &key, const QByteArray &iv,
                                                           const QByteArray &cipher);
    // Bytes from the operating system's secure random source; throws when it fails.
    [[nodiscard]] static QByteArray randomBytes(int count);
};

} // namespace tervane::data

/*
 * Encrypts and decrypts byte arrays with OpenSSL's AES-256 in counter mode. Both directions run
 * through one helper; encrypt pads before it, and decrypt checks and strips the padding after it.
 * A wrong key or vector size and a cipher failure throw, while unusable ciphertext gives nothing.
 */
#include "data/preferences/aes_ctr_cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace tervane::data {

namespace {

QByteArray ctr(const QByteArray &key, const QByteArray &iv, const QByteArray &input)
{
    if (key.size() != AesCtrCipher::keySize || iv.size() != AesCtrCipher::blockSize)
        throw std::invalid_argument("AES-CTR: wrong key or vector size");
    // The smart pointer frees the context on the throwing paths too.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray output(input.size(), Qt::Uninitialized);
    int written = 0;
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *ivBytes = reinterpret_cast<const unsigned char *>(iv.constData());
    // Counter mode is symmetric: the same call encrypts and decrypts.
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_ctr(), nullptr, keyBytes, ivBytes) != 1
        || EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char *>(output.data()), &written,
                             reinterpret_cast<const unsigned char *>(input.constData()), int(input.size()))
               != 1
        || written != input.size()) {
        throw std::runtime_error("AES-CTR: cipher failed");
    }
    return output;
}

} // namespace

QByteArray AesCtrCipher::encrypt(const QByteArray &key, const QByteArray &iv, const QByteArray &plain)
{
    // The padding is 1 to 16 bytes and never 0: 5 bytes of text get 11 bytes of value 11, and 16
    // bytes get a whole extra block of 16s. Decrypt can thus always read the length from the last
    // byte.
    const int padding = blockSize - int(plain.size() % blockSize);
    QByteArray padded = plain;
    padded.append(padding, char(padding));
    return ctr(key, iv, padded);
}

std::optional<QByteArray> AesCtrCipher::decrypt(const QByteArray &key, const QByteArray &iv, const QByteArray &cipher)
{
    // The empty check must come first, because plain.back() below needs at least one byte.
    if (cipher.isEmpty() || cipher.size() % blockSize != 0)
        return std::nullopt;
    QByteArray plain = ctr(key, iv, cipher);
    const int padding = static_cast<unsigned char>(plain.back());
    if (padding < 1 || padding > blockSize)
        return std::nullopt;
    // Every padding byte must repeat the length, so an ending of 2, 3, 3 is refused.
    for (qsizetype i = plain.size() - padding; i < plain.size(); ++i) {
        if (static_cast<unsigned char>(plain[i]) != padding)
            return std::nullopt;
    }
    plain.chop(padding);
    return plain;
}

QByteArray AesCtrCipher::randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), count) != 1)
        throw std::runtime_error("secure random source failed");
    return bytes;
}

} // namespace tervane::data

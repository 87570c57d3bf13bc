/*
 * Makes a P-256 key and a self-signed certificate with OpenSSL and carries both over to Qt's types
 * as PEM text. The pair is generated on first use and shared by all later calls, so the server and
 * client configurations match within one process. A failed require() throws std::runtime_error out
 * of whichever accessor came first.
 */
#include "testing/fake_proxies/loopback_tls.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace tervane::testing {

namespace {

struct Material {
    QSslCertificate certificate;
    QSslKey key;
};

// Turns an OpenSSL free function into a deleter type, so that the handles below are released even
// when require() throws.
template<typename T, void (*Free)(T *)>
struct Deleter {
    void operator()(T *pointer) const { Free(pointer); }
};
template<typename T, void (*Free)(T *)>
using Owned = std::unique_ptr<T, Deleter<T, Free>>;

// Copies the bytes, since the memory behind data still belongs to the BIO.
QByteArray drain(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<qsizetype>(size));
}

void require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(what);
}

void addExtension(X509 *cert, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is both issuer and subject here, as it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    Owned<X509_EXTENSION, X509_EXTENSION_free> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    // X509_add_ext stores a copy, so ext still frees its own object.
    require(ext && X509_add_ext(cert, ext.get(), -1) == 1, "certificate extension");
}

Material generate()
{
    Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    require(key != nullptr, "key generation");

    Owned<X509, X509_free> cert(X509_new());
    require(cert != nullptr, "certificate allocation");
    // The field counts from zero: 2 means X.509 version 3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Wide validity so that no run near midnight or a skewed clock trips the check.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24L * 3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 365L * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME *name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("localhost"), -1, -1,
                               0);
    X509_set_issuer_name(cert.get(), name);
    addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(cert.get(), NID_ext_key_usage, "serverAuth");
    // Both forms are listed so that a client can verify the host whether it connects by name or by
    // address.
    addExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    // Signing comes last because the signature covers all the fields set above.
    require(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "certificate signature");

    // BIO_free_all is used because it returns void, as the deleter's parameter demands; BIO_free
    // returns an int.
    Owned<BIO, BIO_free_all> certPem(BIO_new(BIO_s_mem()));
    Owned<BIO, BIO_free_all> keyPem(BIO_new(BIO_s_mem()));
    require(PEM_write_bio_X509(certPem.get(), cert.get()) == 1, "certificate encoding");
    require(PEM_write_bio_PrivateKey(keyPem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
            "key encoding");

    Material material{QSslCertificate(drain(certPem.get()), QSsl::Pem),
                      QSslKey(drain(keyPem.get()), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey)};
    require(!material.certificate.isNull() && !material.key.isNull(), "certificate import");
    return material;
}

const Material &material()
{
    // Initialisation of a local static is thread-safe, and if generate() throws, the next call
    // tries again.
    static const Material instance = generate();
    return instance;
}

} // namespace

const QSslCertificate &LoopbackTls::certificate()
{
    return material().certificate;
}

const QSslKey &LoopbackTls::privateKey()
{
    return material().key;
}

QSslConfiguration LoopbackTls::serverConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate());
    configuration.setPrivateKey(privateKey());
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

QSslConfiguration LoopbackTls::clientConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Replaces the default CA list instead of adding to it.
    configuration.setCaCertificates({certificate()});
    return configuration;
}

} // namespace tervane::testing

/*
 * Makes a throwaway certificate authority and a server certificate signed by it, so that tests can
 * speak TLS over loopback. OpenSSL builds and signs both, then PEM text in memory carries them and
 * the server's key over into Qt's types. The authority has to exist first, because its name and
 * key go into the server certificate. Its private key is dropped when the constructor ends, so
 * nothing more can be signed with it. Any failed check() throws.
 */
#include "testing/fake_api/test_certificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace tervane::testing {

namespace {

// One deleter with an overload per OpenSSL type, so handles are freed even when check() throws.
struct Free {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
    void operator()(X509 *certificate) const { X509_free(certificate); }
    void operator()(BIO *bio) const { BIO_free(bio); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Free>;
using CertPtr = std::unique_ptr<X509, Free>;
using BioPtr = std::unique_ptr<BIO, Free>;

void check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

KeyPtr makeKey()
{
    KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    check(key != nullptr, "key generation");
    return key;
}

// The value uses OpenSSL's configuration syntax, such as "critical,CA:TRUE". The context supplies
// the certificates from which values like "hash" are worked out.
void addExtension(X509 *certificate, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, "extension");
    X509_add_ext(certificate, extension, -1);
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
}

// A null issuer makes a self-signed authority; otherwise issuer and issuerKey must belong
// together, or the signature will not verify.
CertPtr makeCertificate(EVP_PKEY *key, const char *commonName, long serial, X509 *issuer, EVP_PKEY *issuerKey)
{
    CertPtr certificate(X509_new());
    check(certificate != nullptr, "certificate");
    // Versions count from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    // Starting a day back keeps the certificate valid when clocks or time zones differ a little.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -24L * 3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 30L * 24 * 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME *name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(commonName), -1,
                               -1, 0);
    // For the authority the signer is the certificate itself, so its subject must be filled in
    // before it is copied as the issuer name.
    X509 *signer = issuer ? issuer : certificate.get();
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer));
    if (issuer) {
        addExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(certificate.get(), signer, NID_key_usage, "critical,digitalSignature");
        addExtension(certificate.get(), signer, NID_ext_key_usage, "serverAuth");
        // TLS clients match the host against these entries, so both ways of addressing loopback
        // are listed.
        addExtension(certificate.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    } else {
        addExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(certificate.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // The hash is taken from the public key, which must already be set.
    addExtension(certificate.get(), signer, NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers all fields and extensions above. X509_sign
    // returns the signature's length, or 0 on failure.
    check(X509_sign(certificate.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signature");
    return certificate;
}

QByteArray bioBytes(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // Copies the bytes, since data points into memory the BIO frees.
    return QByteArray(data, static_cast<qsizetype>(size));
}

QSslCertificate toQt(X509 *certificate)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    check(PEM_write_bio_X509(bio.get(), certificate) == 1, "certificate PEM");
    return QSslCertificate(bioBytes(bio.get()), QSsl::Pem);
}

QSslKey toQt(EVP_PKEY *key)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "key PEM");
    // The algorithm must be named for Qt and has to match the EC key from makeKey().
    return QSslKey(bioBytes(bio.get()), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
}

} // namespace

TestCertificate::TestCertificate()
{
    const KeyPtr authorityKey = makeKey();
    const CertPtr authority = makeCertificate(authorityKey.get(), "Tervane Test Authority", 1, nullptr, nullptr);
    const KeyPtr serverKey = makeKey();
    const CertPtr server = makeCertificate(serverKey.get(), "127.0.0.1", 2, authority.get(), authorityKey.get());
    _authority = toQt(authority.get());
    _serverCertificate = toQt(server.get());
    _serverKey = toQt(serverKey.get());
    // Qt reports PEM it cannot read as a null object rather than an error, so this is where a
    // failed conversion shows.
    check(!_authority.isNull() && !_serverCertificate.isNull() && !_serverKey.isNull(), "conversion");
}

const TestCertificate &TestCertificate::instance()
{
    // Built on the first call, also when threads race for it; if the constructor throws, the next
    // call tries again.
    static const TestCertificate certificate;
    return certificate;
}

QSslConfiguration TestCertificate::clientConfiguration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Replaces the list instead of adding to it, on a copy, so the process-wide default stays as
    // it was.
    configuration.setCaCertificates({_authority});
    return configuration;
}

} // namespace tervane::testing

/*
 * Makes an elliptic-curve authority in memory and signs server certificates with it. Both kinds go
 * through the same steps: generate a key, fill in an unsigned certificate, add the extensions,
 * then sign, because the signature covers the extensions too. When a key, an extension or a
 * signature fails, the authority is left without a usable certificate and Valid is false, while
 * Issue returns an identity with empty texts.
 */
#include "devbackend/TestCertificates.h"

#include <atomic>
#include <fstream>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace devbackend {

namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct X509Free {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, PkeyFree>;
using Cert = std::unique_ptr<X509, X509Free>;

// Shared by all authorities of the process, so certificates made in one run get different serial
// numbers; atomic because several threads may issue at once.
std::atomic<long> nextSerial{1};

// The context names issuer and subject because values such as "hash" and "keyid:always" are worked
// out from those certificates.
bool AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (extension == nullptr) return false;
    // X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate for `key`, named `commonName`, valid from an hour ago for ten years; self-issued
// when no issuer is given.
Cert MakeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer) {
    Cert cert(X509_new());
    if (!cert) return nullptr;
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), nextSerial++);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 10L * 365 * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer != nullptr ? X509_get_subject_name(issuer) : name);
    return cert;
}

std::string Pem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The memory belongs to the BIO, so it is copied before BIO_free.
    std::string text(data, static_cast<size_t>(size));
    BIO_free(bio);
    return text;
}

// No cipher or passphrase is given, so the PEM text holds the key unencrypted.
std::string Pem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string text(data, static_cast<size_t>(size));
    BIO_free(bio);
    return text;
}

}  // namespace

struct CertificateAuthority::Keys {
    Key key;
    Cert cert;
};

CertificateAuthority::CertificateAuthority(const std::string& commonName) : keys(std::make_unique<Keys>()) {
    keys->key.reset(EVP_EC_gen("P-256"));
    if (!keys->key) return;
    keys->cert = MakeCertificate(keys->key.get(), commonName, nullptr);
    if (!keys->cert) return;
    X509* cert = keys->cert.get();
    // The certificate is its own issuer here. Its subject key identifier is needed later:
    // "keyid:always" in Issue copies it into the server certificate and fails without it.
    const bool extended = AddExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE") &&
                          AddExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign") &&
                          AddExtension(cert, cert, NID_subject_key_identifier, "hash");
    // X509_sign returns the signature's size, or 0 on failure. Dropping the certificate is what
    // turns Valid false.
    if (!extended || X509_sign(cert, keys->key.get(), EVP_sha256()) == 0) keys->cert.reset();
}

// Defined here, where Keys is complete, because unique_ptr has to be able to delete it.
CertificateAuthority::~CertificateAuthority() = default;

bool CertificateAuthority::Valid() const { return keys->key && keys->cert; }

std::string CertificateAuthority::CertificatePem() const { return Valid() ? Pem(keys->cert.get()) : ""; }

bool CertificateAuthority::WriteCertificate(const std::filesystem::path& file) const {
    if (!Valid()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << CertificatePem();
    // Flushing first brings late write errors into the result; a file that did not open fails here
    // too.
    return static_cast<bool>(out.flush());
}

TlsIdentity CertificateAuthority::Issue(const std::vector<std::string>& dnsNames,
                                        const std::vector<std::string>& ipAddresses) const {
    if (!Valid()) return {};
    Key key(EVP_EC_gen("P-256"));
    if (!key) return {};
    const std::string commonName = dnsNames.empty() ? (ipAddresses.empty() ? "server" : ipAddresses[0]) : dnsNames[0];
    Cert cert = MakeCertificate(key.get(), commonName, keys->cert.get());
    if (!cert) return {};
    std::string names;
    for (const std::string& dns : dnsNames) names += (names.empty() ? "DNS:" : ",DNS:") + dns;
    for (const std::string& ip : ipAddresses) names += (names.empty() ? "IP:" : ",IP:") + ip;
    const bool extended = AddExtension(cert.get(), keys->cert.get(), NID_basic_constraints, "critical,CA:FALSE") &&
                          AddExtension(cert.get(), keys->cert.get(), NID_key_usage, "critical,digitalSignature") &&
                          AddExtension(cert.get(), keys->cert.get(), NID_ext_key_usage, "serverAuth") &&
                          AddExtension(cert.get(), keys->cert.get(), NID_authority_key_identifier, "keyid:always") &&
                          (names.empty() || AddExtension(cert.get(), keys->cert.get(), NID_subject_alt_name, names));
    // Signed with the authority's key and not the server's own, so a client can verify it against
    // the authority's certificate.
    if (!extended || X509_sign(cert.get(), keys->key.get(), EVP_sha256()) == 0) return {};
    return TlsIdentity{Pem(cert.get()), Pem(key.get())};
}

}  // namespace devbackend

#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devbackend/LoopbackServer.h"

namespace devbackend {

// A certificate authority made on the spot, for TLS between the game and a loopback server: its
// key never leaves the process, and each one made is a stranger to every other.
class CertificateAuthority {
public:
    explicit CertificateAuthority(const std::string& commonName = "Brackenmoor test authority");
    ~CertificateAuthority();
    CertificateAuthority(const CertificateAuthority&) = delete;
    CertificateAuthority& operator=(const CertificateAuthority&) = delete;

    bool Valid() const;
    std::string CertificatePem() const;
    // Writes the authority's certificate, for a client to trust; false when it cannot.
    bool WriteCertificate(const std::filesystem::path& file) const;

    // A server certificate for these host names and addresses, signed by this authority.
    TlsIdentity Issue(const std::vector<std::string>& dnsNames, const std::vector<std::string>& ipAddresses) const;

private:
    struct Keys;
    std::unique_ptr<Keys> keys;
};

}  // namespace devbackend

/*
 * Keeps one credential as text and as digest, and checks requests against the digest. Construction
 * installs a random token, so there is a credential before any file is involved. UseFile then
 * either adopts the one in an existing file through Read and Use, or writes the current one out. A
 * mutex guards both fields, since requests may be checked while the credential is replaced.
 */
#include "devbackend/AdminCredential.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "devbackend/Secrets.h"

namespace devbackend {

AdminCredential::AdminCredential() { Use(secrets::RandomToken()); }

void AdminCredential::Use(const std::string& credential) {
    std::lock_guard guard(lock);
    // Both fields change under one lock, so Allows never compares against the digest of an earlier
    // text.
    text = credential;
    digest = secrets::Digest(credential);
}

std::string AdminCredential::Text() const {
    std::lock_guard guard(lock);
    return text;
}

bool AdminCredential::Allows(const httplib::Request& request) const {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    if (!header.starts_with(kBearer)) return false;
    // Hashed before locking, so the lock covers only the comparison. "Bearer abc" offers "abc"; a
    // missing header reads as empty and was refused above.
    const std::string offered = secrets::Digest(std::string_view(header).substr(kBearer.size()));
    std::lock_guard guard(lock);
    return secrets::SameSecret(offered, digest);
}

std::optional<std::string> AdminCredential::Read(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::string credential;
    // Only the first line counts, without the newline UseFile writes after it.
    std::getline(in, credential);
    if (credential.empty()) {
        if (error) *error = file.string() + " holds no admin credential";
        return std::nullopt;
    }
    return credential;
}

bool AdminCredential::UseFile(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        const std::optional<std::string> credential = Read(file, error);
        if (!credential) return false;
        Use(*credential);
        return true;
    }
    // The credential already in force is saved, so memory needs no update on this path.
    const std::string made = Text();
    // Made for its owner alone before a byte of the credential goes in.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // O_EXCL also fails here if the file appeared after the exists check, so another process's
    // credential is not overwritten.
    if (fd < 0) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    const std::string line = made + "\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        // A partial file left behind would be adopted as the credential by the next UseFile.
        std::filesystem::remove(file, ec);
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace devbackend

#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include <httplib.h>

namespace devbackend {

// The backend's admin credential: what a QA tool shows to send pushes or write the database. It is
// random, compared by digest in a time that does not tell where it differs, and handed to the
// tools in a file only its owner reads (as the cheat key is). Requests carry it as
// "Authorization: Bearer CREDENTIAL". Thread-safe.
class AdminCredential {
public:
    AdminCredential();   // a new random credential, Text() gives it once set up

    // The credential in `file`; when the file does not exist, a new one is made and written there
    // for its owner alone. False, with the reason, when the file cannot be read or written.
    bool UseFile(const std::filesystem::path& file, std::string* error = nullptr);
    void Use(const std::string& credential);

    // The credential's text: for the tests and the tools of the process that made it.
    std::string Text() const;
    bool Allows(const httplib::Request& request) const;
    // The header a tool sends.
    static std::string Header(const std::string& credential) { return "Bearer " + credential; }
    // The credential in a file made by UseFile; nothing when it cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string* error = nullptr);

private:
    mutable std::mutex lock;
    std::string text;
    std::string digest;
};

}  // namespace devbackend

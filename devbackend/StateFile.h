#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace devbackend {

// A route group's state kept in a JSON file of its own, so that accounts and saved games outlive
// one run of the backend. Written whole to a temporary file beside it and renamed over it, so a
// stopped backend never leaves half a file; readable by its owner only.
class StateFile {
public:
    StateFile() = default;
    explicit StateFile(std::filesystem::path file) : file(std::move(file)) {}

    bool Enabled() const { return !file.empty(); }
    const std::filesystem::path& Path() const { return file; }

    // Hands what the file holds to `apply` (not called for a file not there yet). A file that cannot
    // be read or is not a JSON object is moved aside under a name of its own (never over another)
    // and the state starts empty; `notice` then says where it went. False, with the reason, only
    // when it could not be moved aside either: the file is then left as it is.
    bool Load(const std::function<void(const nlohmann::ordered_json&)>& apply, std::string* error = nullptr,
              std::string* notice = nullptr) const;
    // False, with the reason, when the file could not be written.
    bool Store(const nlohmann::ordered_json& value, std::string* error = nullptr) const;

private:
    std::filesystem::path file;
};

}  // namespace devbackend

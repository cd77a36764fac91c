#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace eng {

// Files the game reads or writes by a relative name stay under one root folder.
class SafePath {
public:
    // root / relative, lexically normalised; nothing when `relative` is absolute, contains a NUL,
    // or climbs above the root with "..". An empty relative text names the root itself.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, std::string_view relative);

    // Replaces `file` with `bytes` so a reader sees either the old or the new content, never half:
    // a temporary file in the same folder, flushed to disk, then renamed over the target.
    // The folder must exist. False (and an error log line) on failure; the old file is then untouched.
    // `ownerOnly` keeps the file from every other user of the machine from its first byte on.
    static bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes, bool ownerOnly = false);

    // Renames a file that cannot be read to "<file>.corrupt-<utc>[-n]" beside it, so that what
    // replaces it never overwrites it. The new name, or nothing (and the reason in `error`).
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);
};

}  // namespace eng

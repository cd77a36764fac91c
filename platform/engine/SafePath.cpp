/*
 * Turns relative names into paths under a root, replaces files in one step and moves unreadable
 * ones out of the way. The three public functions share no state and report failure through their
 * return value. Resolve only computes a path, while the other two change the disk and expect a
 * path that is already complete.
 */
#include "platform/engine/SafePath.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/core/Log.h"

namespace eng {

std::optional<std::filesystem::path> SafePath::Resolve(const std::filesystem::path& root, std::string_view relative) {
    // The system's file calls stop at the first NUL, so they would see a shorter name than the one
    // checked here.
    if (relative.find('\0') != std::string_view::npos) return std::nullopt;
    const std::filesystem::path rel{std::string(relative)};
    // Appending an absolute path with /= replaces the left side, which would drop the root.
    if (rel.is_absolute() || rel.has_root_directory() || rel.has_root_name()) return std::nullopt;

    // Walk the parts ourselves: "a/../b" stays inside, "a/../../b" does not.
    std::vector<std::filesystem::path> parts;
    for (const auto& part : rel) {
        const std::string& text = part.native();
        // A trailing slash yields an empty part: "saves/./slot1/" leaves just "saves" and "slot1".
        if (text.empty() || text == ".") continue;
        if (text == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::filesystem::path out = root;
    for (const auto& part : parts) out /= part;
    return out;
}

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked: if 4096 of 10000 go out, the next round sends the
        // remaining 5904.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

// The process's file-creation mask, read without changing it (umask() would, for every thread).
mode_t CreationMask() {
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (status == nullptr) return 022;
    char line[256];
    // Stays in force when the status file has no Umask line.
    unsigned mask = 022;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
    std::fclose(status);
    return static_cast<mode_t>(mask);
}

}  // namespace

bool SafePath::WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes, bool ownerOnly) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // mkstemp replaces the X's in place, so tmpl afterwards holds the real name that rename and
    // unlink need. The same folder also means the same filesystem, which rename requires.
    std::string tmpl = (folder / (file.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        Log::Error("Could not write " + file.string() + ": " + std::strerror(errno));
        return false;
    }
    int err = 0;
    // A new file's mode as open(2) would give it, so a private save folder's files stay private.
    const mode_t mode = ownerOnly ? 0600 : (0644 & ~CreationMask());
    // mkstemp creates the file as 0600, so it is private until fchmod widens it; a mask of 027
    // gives 0644 & ~027 = 0640. The flush must come before the rename, or a crash could leave the
    // final name on incomplete content.
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) err = errno;
    // The descriptor is closed even after a failure, but the first error is the one reported.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(tmpl.c_str(), file.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tmpl.c_str());
        Log::Error("Could not write " + file.string() + ": " + std::strerror(err));
        return false;
    }
    // The rename itself is durable only once the folder's entry is on disk.
    SyncFolder(folder);
    return true;
}

std::optional<std::filesystem::path> SafePath::MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.string() + ".corrupt-" + stamp;
    std::string target = base;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as taken. A second file
    // moved in the same second gets "-1", the next "-2"; without this search the rename would
    // replace the earlier one.
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    return std::filesystem::path(target);
}

}  // namespace eng

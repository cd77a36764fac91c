#pragma once
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <system_error>

#include "platform/core/DateTime.h"
#include "platform/core/DeviceClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"

// Helpers shared by the test executables. Header-only: SaveFolderScope needs the engine library,
// which only the executables that use it link.
namespace eng::test {

// A fresh folder of its own under the system temp folder, removed with all it holds at the end.
class TempDir {
public:
    explicit TempDir(std::string_view prefix = "bm-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        // Thrown from a fixture, gtest reports it as the test's failure.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the file with exactly `bytes`, making its folders first.
inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A save folder of one test's own. The preference store is closed at both ends so that no
// connection to another test's folder is carried over; a clock frozen through SimulateClock goes
// back to the system clock at the end.
class SaveFolderScope {
public:
    explicit SaveFolderScope(std::string_view prefix = "bm-save") : dir_(prefix) {
        PlayerPrefs::Close();
        Application::SetPersistentDataPath(dir_.path());
    }
    ~SaveFolderScope() {
        PlayerPrefs::Close();
        if (simulated_) DeviceClock::UseSystem();
    }
    SaveFolderScope(const SaveFolderScope&) = delete;
    SaveFolderScope& operator=(const SaveFolderScope&) = delete;

    const std::filesystem::path& path() const { return dir_.path(); }

    // Freezes the device clock at utcStart, at UTC+0.
    void SimulateClock(DateTime utcStart) {
        DeviceClock::Simulate(utcStart, TimeSpan::Zero());
        simulated_ = true;
    }

private:
    TempDir dir_;
    bool simulated_ = false;
};

// Makes the key index of the preference file at `file` disagree with its table: the entry of `key`
// (at least two bytes long) in the index names another key, while every page stays well formed, so
// only a whole check of the file sees it. The file must be closed with no write-ahead log beside it.
// False when the index page or the key was not found.
inline bool BreakKeyIndex(const std::filesystem::path& file, std::string_view key) {
    if (key.size() < 2 || !ReadFile(file.string() + "-wal").empty()) return false;
    long root = 0, pageSize = 0;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                               "WHERE name = 'sqlite_autoindex_prefs_1'", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            root = static_cast<long>(sqlite3_column_int64(st, 0));
            pageSize = static_cast<long>(sqlite3_column_int64(st, 1));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    if (root <= 0 || pageSize <= 0) return false;
    std::string bytes = ReadFile(file);
    const size_t begin = static_cast<size_t>(root - 1) * static_cast<size_t>(pageSize);
    const size_t at = bytes.find(key, begin);
    if (at == std::string::npos || at + key.size() > begin + static_cast<size_t>(pageSize)) return false;
    char& last = bytes[at + key.size() - 1];
    last = last == 'z' ? 'y' : 'z';
    WriteFile(file, bytes);
    return true;
}

// A full disk for this process while it lasts: every write to a regular file fails (a file size
// limit of zero, with SIGXFSZ ignored so the write answers EFBIG instead of ending the process).
// Reads, pipes and the terminal are not affected.
class FullDisk {
public:
    FullDisk() {
        if (::getrlimit(RLIMIT_FSIZE, &saved_) != 0)
            throw std::system_error(errno, std::generic_category(), "getrlimit");
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, saved_.rlim_max};
        if (::setrlimit(RLIMIT_FSIZE, &none) != 0)
            throw std::system_error(errno, std::generic_category(), "setrlimit");
    }
    ~FullDisk() { Free(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // The disk has room again.
    void Free() {
        if (!full_) return;
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
        full_ = false;
    }

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = SIG_DFL;
    bool full_ = true;
};

// Runs `body` in a forked child, which ends with its answer; the child's wait status. Close the
// preference store first: a connection must not be carried across fork.
template <class Body>
int InChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

}  // namespace eng::test

#pragma once
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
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

}  // namespace eng::test

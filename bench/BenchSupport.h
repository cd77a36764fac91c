#pragma once
// What the benchmark programs share: fresh folders, and a new save's whole road played as `make run`
// plays it.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <system_error>
#include <type_traits>
#include <unistd.h>

#include "app/Device.h"
#include "app/Options.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"

namespace benchsupport {

// Game seconds of `make run` (its SECONDS_TO_RUN): enough for the built-in player's whole road.
inline constexpr double kRoadSeconds = 90;

// A new, empty folder under the system temp folder.
inline std::filesystem::path FreshFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    return pattern;
}

// Plays a new save's whole road in `saveDir` with the built-in player, as the device does for
// `make run`. Empty when the player got through the onboarding, else what went wrong.
inline std::string PlayNewSaveRoad(const std::filesystem::path& saveDir) {
    bm::app::Options options;
    options.saveDir = saveDir;
    options.dataDir = BM_SOURCE_DATA_DIR;
    options.seconds = kRoadSeconds;
    eng::Log::SetConsoleEnabled(false);
    const auto log = eng::LogCapture::Start();
    const int code = bm::app::RunDevice(options);
    log->Stop();
    if (code != 0) return "the device stopped with code " + std::to_string(code);
    if (!log->Contains("Script has finished the onboarding")) return "the built-in player never finished the onboarding";
    return {};
}

// A result sent back from a child process: plain data, with room for what went wrong.
struct ChildResult {
    char error[256] = {};
    bool Failed() const { return error[0] != '\0'; }
    void Fail(const std::string& what) { std::snprintf(error, sizeof error, "%s", what.c_str()); }
};

// Runs `work(result)` in a child process of its own, as a new launch of the game is, and answers
// the result it filled in; a child that ends without one answers an error. R derives from ChildResult.
template <class R, class Work>
R InChild(Work work) {
    static_assert(std::is_trivially_copyable_v<R> && std::is_base_of_v<ChildResult, R>);
    R result;
    int fds[2];
    if (::pipe(fds) != 0) {
        result.Fail(std::string("pipe: ") + std::strerror(errno));
        return result;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        R mine;
        work(mine);
        const ssize_t n = ::write(fds[1], &mine, sizeof mine);
        ::_exit(n == static_cast<ssize_t>(sizeof mine) ? 0 : 1);
    }
    ::close(fds[1]);
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&result);
    while (pid > 0 && got < sizeof result) {
        const ssize_t n = ::read(fds[0], bytes + got, sizeof result - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fds[0]);
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    if (pid <= 0 || got != sizeof result || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result = R();
        result.Fail("the child process ended without a result");
    }
    return result;
}

}  // namespace benchsupport

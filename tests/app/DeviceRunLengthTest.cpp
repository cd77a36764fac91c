/*
 * Checks how a run's length in seconds becomes a count of stepped frames, and how the default save
 * folder follows the environment. The folder test sets variables through scope guards, so each
 * value is put back when its guard ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "app/Device.h"
#include "app/Options.h"

namespace bm::app {
namespace {

// The stepped clock runs 30 frames a game second; a stretch too long to count must not wrap into
// "no frames at all".
TEST(DeviceRunLength, SecondsBecomeSteppedFrames) {
    struct Case {
        double seconds;
        int64_t frames;
    };
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    // Half a frame rounds up: 0.05 s is 1.5 frames and gives 2, 1/60 s is 0.5 and gives 1. 1e17 s
    // still fits as 3e18 frames; 1e18 s would need 3e19, past the int64_t limit, so the count
    // stops at the maximum.
    for (const Case c : {Case{0, 0}, Case{5, 150}, Case{30, 900}, Case{0.05, 2}, Case{1.0 / 60, 1},
                         Case{1e17, 3'000'000'000'000'000'000}, Case{1e18, kMost}, Case{1e300, kMost},
                         Case{std::numeric_limits<double>::max(), kMost}}) {
        EXPECT_EQ(SteppedFrames(c.seconds), c.frames) << c.seconds << " s";
    }
}

// Puts an environment variable back as it was.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // Copied into a string, since setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) previous = old;
        if (value != nullptr) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous) ::setenv(name, previous->c_str(), 1);
        else ::unsetenv(name);
    }

private:
    // Kept as a bare pointer, so the name must outlive the guard, as a literal does.
    const char* name;
    std::optional<std::string> previous;
};

TEST(DeviceSaveFolder, ARelativeXdgDataHomeIsIgnoredLikeAnEmptyOne) {
    ScopedEnv home("HOME", "/home/player");
    for (const char* xdg : {"relative/data", "", "./data"}) {
        ScopedEnv env("XDG_DATA_HOME", xdg);
        EXPECT_EQ(DefaultSaveDir(), std::filesystem::path("/home/player/.local/share/brackenmoor")) << "'" << xdg << "'";
    }
    ScopedEnv absolute("XDG_DATA_HOME", "/srv/xdg");
    EXPECT_EQ(DefaultSaveDir(), std::filesystem::path("/srv/xdg/brackenmoor"));
    const auto parsed = ParseOptions({"brackenmoor"}, "/nonexistent/bin");
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->saveDir, std::filesystem::path("/srv/xdg/brackenmoor"));
}

}  // namespace
}  // namespace bm::app

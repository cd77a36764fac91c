#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include "framework/clock/NTimeManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/DeviceClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"

namespace clocktest {

// A fresh save folder (so the snapshot preferences start empty), the device clock frozen at a
// chosen moment at UTC+0, no developer offset, and the shipped designer data.
class ClockWorld : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("bm_clock_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        eng::PlayerPrefs::Close();
        eng::Application::SetPersistentDataPath(folder);
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        eng::DeviceClock::Simulate(start, eng::TimeSpan::Zero());
        bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
    }
    void TearDown() override {
        bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
        eng::DeviceClock::UseSystem();
        eng::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Moves the frozen device clock (and so the base clock) by `span`.
    static void Pass(eng::TimeSpan span) { eng::DeviceClock::Advance(span); }

    eng::DateTime start{2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc};
    std::filesystem::path folder;
};

// Runs `body` in a child process of this test binary, for the base clock's run-long state (a
// simulated time or a fetched network time cannot be undone). The child reports through its exit
// code; its stderr carries the details.
inline void RunIsolated(const std::function<bool()>& body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(body() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace clocktest

/*
 * Checks that a LogCapture records what the static Log calls write, so that other tests can count
 * lines by level and by fragment. The fixture starts a capture before each test and stops it
 * afterwards; a test writes through Log and reads back through Count, Contains and Entries. The
 * later tests cover how a capture ends, writing from two threads, and errors reported once per
 * subject, whose memory lasts until ProcessState::ResetAll.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/ProcessState.h"

using namespace eng;

namespace {

class LogFixture : public ::testing::Test {
protected:
    void SetUp() override { logs = LogCapture::Start(); }
    void TearDown() override { logs->Stop(); }
    std::shared_ptr<LogCapture> logs;
};

TEST_F(LogFixture, CountsByLevelAndFragment) {
    Log::Info("Saved 3 values");
    Log::Warning("Slow frame");
    Log::Error("Restore");
    Log::Error("Restore failed");
    // An exception is filed under its own level, so the error count below stays at two.
    Log::Exception("Boom in Update", "Partner");
    EXPECT_EQ(logs->Count(LogLevel::Log), 1);
    EXPECT_EQ(logs->Count(LogLevel::Warning), 1);
    EXPECT_EQ(logs->Count(LogLevel::Error), 2);
    // A fragment matches anywhere in the text: "Restore" finds both errors, "failed" just the
    // second.
    EXPECT_EQ(logs->Count(LogLevel::Error, "Restore"), 2);
    EXPECT_EQ(logs->Count(LogLevel::Error, "failed"), 1);
    EXPECT_EQ(logs->Count(LogLevel::Warning, "Restore"), 0);
    EXPECT_EQ(logs->Count(LogLevel::Exception), 1);
    EXPECT_EQ(logs->Count("Restore"), 2);
    EXPECT_TRUE(logs->Contains("Slow"));
    const auto entries = logs->Entries();
    ASSERT_EQ(entries.size(), 5u);
    // Entries keep the order of writing, so index 4 is the fifth line, the exception with its
    // context.
    EXPECT_EQ(entries[4].context, "Partner");
    EXPECT_EQ(entries[4].level, LogLevel::Exception);
}

TEST_F(LogFixture, KeepsColourTagsVerbatim) {
    const std::string text = "<color=red>Save failed</color> <b>now</b>";
    Log::Error(text);
    ASSERT_EQ(logs->Entries().size(), 1u);
    EXPECT_EQ(logs->Entries()[0].text, text);
    EXPECT_EQ(logs->Count(LogLevel::Error, "<color=red>"), 1);
    EXPECT_EQ(Log::StripTags(text), "Save failed now");
    // Angle brackets alone do not make a tag: the spaced "< b and c >" has to survive.
    EXPECT_EQ(Log::StripTags("a < b and c > d"), "a < b and c > d");
}

TEST_F(LogFixture, StoppedCaptureSeesNothingMore) {
    Log::Info("before");
    logs->Stop();
    Log::Info("after");
    // Stopping ends the recording but keeps what was caught readable.
    EXPECT_EQ(logs->Count("before"), 1);
    EXPECT_EQ(logs->Count("after"), 0);
    logs = LogCapture::Start();   // TearDown stops this one
    Log::Info("again");
    EXPECT_EQ(logs->Count("again"), 1);
    logs->Clear();
    EXPECT_TRUE(logs->Entries().empty());
}

// A test that starts a capture and never stops it must not leave it catching every later test's lines.
TEST_F(LogFixture, ACaptureNobodyHoldsAnyMoreIsReleasedByTheLog) {
    // The returned shared_ptr dies at the end of this statement, so from here on the log alone
    // could keep the capture alive.
    std::weak_ptr<LogCapture> forgotten = LogCapture::Start();
    Log::Info("after the holder let go");
    EXPECT_TRUE(forgotten.expired()) << "the log kept a capture alive";
    EXPECT_EQ(logs->Count("after the holder let go"), 1) << "captures still held still see every line";
}

TEST_F(LogFixture, TwoThreadsLoggingLoseNothing) {
    constexpr int kLines = 2000;
    auto writer = [](const char* who, LogLevel level) {
        for (int i = 0; i < kLines; ++i) Log::Write(level, std::string(who) + " " + std::to_string(i));
    };
    std::thread a(writer, "alpha", LogLevel::Log);
    std::thread b(writer, "beta", LogLevel::Warning);
    a.join();
    b.join();
    EXPECT_EQ(logs->Count(LogLevel::Log, "alpha"), kLines);
    EXPECT_EQ(logs->Count(LogLevel::Warning, "beta"), kLines);
    // The total of 4000 also rules out extra or duplicated entries, which the two counts by name
    // could miss.
    EXPECT_EQ(int(logs->Entries().size()), 2 * kLines);
}

// One line per subject, whatever its text; another subject is its own; a new process (here, the
// reset every test starts with) has reported nothing.
TEST_F(LogFixture, AnErrorAboutOneSubjectIsWrittenOnce) {
    EXPECT_TRUE(Log::ErrorOnce("file:a", "a is broken", "Loader"));
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(Log::ErrorOnce("file:a", "a is still broken"));
    EXPECT_TRUE(Log::ErrorOnce("file:b", "a is broken"));
    Log::Error("a is broken");   // a plain error is always written
    // Three errors: the first for "file:a", the first for "file:b" and the plain one. The repeats
    // added nothing, so "still" is not found.
    EXPECT_EQ(logs->Count(LogLevel::Error), 3);
    EXPECT_EQ(logs->Count("still"), 0);
    EXPECT_EQ(logs->Entries()[0].context, "Loader");

    // The reset forgets the reported subjects but leaves the running capture in place, which is
    // why the next line can still be counted.
    ProcessState::ResetAll();
    EXPECT_TRUE(Log::ErrorOnce("file:a", "a is broken again"));
    EXPECT_EQ(logs->Count(LogLevel::Error, "again"), 1);
}

TEST(LogLevels, Names) {
    EXPECT_STREQ(Log::LevelName(LogLevel::Log), "log");
    EXPECT_STREQ(Log::LevelName(LogLevel::Warning), "warning");
    EXPECT_STREQ(Log::LevelName(LogLevel::Error), "error");
    EXPECT_STREQ(Log::LevelName(LogLevel::Exception), "exception");
}

}  // namespace

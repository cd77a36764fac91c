/*
 * Runs the device several times on one save folder and checks which moment its clock starts from.
 * A stepped run begins at the later of the wanted start and the time noted in the folder, and
 * leaves its own last game time there, so game time does not fall back between runs. A real-time
 * run neither starts from that note nor changes it. The fixture's tests go through whole runs and
 * their log, while the parameterised cases write a note by hand and ask SteppedClockStart
 * directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "app/Device.h"
#include "framework/save/SaveManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "tests/app/GameRunSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

// Stepped runs go faster than the wall clock; runs on one save folder in turn.
class DeviceClockRuns : public ::testing::Test {
protected:
    void SetUp() override {
        options.saveDir = root.path() / "save";
        options.dataDir = BM_TEST_DATA_DIR;
        ResetGameProcess();
        log = eng::LogCapture::Start();
    }
    void TearDown() override {
        log->Stop();
        ResetGameProcess();
        eng::PlayerPrefs::Close();
        eng::Resources::UnloadAll();
    }
    // Works on a copy of the options, so one run's length or real-time flag does not carry over
    // into the next. The reset afterwards lets a second call in the same test start like a new
    // process, with the save folder as the link between the two.
    int Run(double seconds, bool realtime = false) {
        Options o = options;
        o.seconds = seconds;
        o.realtime = realtime;
        const int code = RunDevice(o);
        ResetGameProcess();
        return code;
    }

    eng::test::SaveFolderScope root{"bm-device-clock"};
    Options options;
    std::shared_ptr<eng::LogCapture> log;
};

TEST_F(DeviceClockRuns, ASteppedRunStartsNoEarlierThanTheGameTimeTheFoldersLastRunReached) {
    // Taken before the run, so it is a lower bound for the clock's start: start + 180 s cannot be
    // less than before + 180 s.
    const eng::DateTime before = eng::DeviceClock::UtcNow();
    ASSERT_EQ(Run(180), 0);
    const std::optional<eng::DateTime> reached = LastGameTime(options.saveDir);
    ASSERT_TRUE(reached);
    EXPECT_GE(*reached, before + eng::TimeSpan::FromSeconds(180)) << "180 stepped seconds took far less wall time";
    EXPECT_FALSE(log->Contains("The device's clock starts where")) << "a new folder starts at the real time";

    ASSERT_EQ(Run(30), 0);
    // The second run's clock starts where the first one's stopped, well ahead of the real time.
    const std::string starts = "The device's clock starts where the save folder's last run left it, at ";
    std::optional<eng::DateTime> started;
    // The log still holds both runs here, but the first was just shown to have no such line, so a
    // match comes from the second. The seven fraction digits allow the exact comparison below.
    for (const eng::LogEntry& entry : log->Entries())
        if (entry.text.starts_with(starts))
            started = eng::DateTime::ParseExact(entry.text.substr(starts.size()), "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff'Z'");
    ASSERT_TRUE(started) << "the second run names where its clock starts";
    EXPECT_EQ(*started, *reached);
    const std::optional<eng::DateTime> again = LastGameTime(options.saveDir);
    ASSERT_TRUE(again);
    EXPECT_GE(*again, *reached + eng::TimeSpan::FromSeconds(30));
    // The two runs step 180 + 30 = 210 s of game time; asking for a lead of 150 s leaves 60 s for
    // the wall time they really take.
    EXPECT_GT(*again, eng::DeviceClock::UtcNow() + eng::TimeSpan::FromSeconds(150)) << "game time ran ahead of the wall clock";
}

TEST_F(DeviceClockRuns, ARealtimeRunKeepsTheRealClockAndLeavesTheNoteAlone) {
    // Three days ahead, so a run that did use the note would start from it and say so in the log.
    const eng::DateTime ahead = eng::DeviceClock::UtcNow() + eng::TimeSpan::FromDays(3);
    const std::string note = ahead.ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff'Z'");
    eng::test::WriteFile(options.saveDir / kDeviceClockFileName, note);
    ASSERT_EQ(Run(0.3, true), 0);
    EXPECT_EQ(eng::test::ReadFile(options.saveDir / kDeviceClockFileName), note);
    EXPECT_FALSE(log->Contains("The device's clock starts where")) << "the real clock, not the note";
}

// An empty note text makes the test write the time at offsetSeconds from the wanted start; other
// text is written as it stands.
struct StartCase {
    const char* name;
    std::optional<std::string> note;   // the folder's note; none: no file
    int64_t offsetSeconds;             // of the noted time from the wanted start, when the note is a time
    bool startsAtTheNote;
};
// GoogleTest finds this by argument lookup, so it must stay in StartCase's namespace; failures
// then show the case's name.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
class SteppedStart : public ::testing::TestWithParam<StartCase> {};

// With an offset of 170 the note reads 16:20:58 against a wanted 16:18:08, so the note wins; with
// -3600 it reads 15:18:08 and the wanted start stays. A missing or unreadable note also gives the
// wanted start.
TEST_P(SteppedStart, IsTheLaterOfTheWantedStartAndTheNotedTime) {
    eng::test::SaveFolderScope root{"bm-stepped-start"};
    const eng::DateTime wanted(2026, 12, 31, 16, 18, 8, eng::DateTimeKind::Utc);
    const eng::DateTime noted = wanted + eng::TimeSpan::FromSeconds(static_cast<double>(GetParam().offsetSeconds));
    if (GetParam().note)
        eng::test::WriteFile(root.path() / kDeviceClockFileName,
                             GetParam().note->empty() ? noted.ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff'Z'") : *GetParam().note);
    EXPECT_EQ(SteppedClockStart(root.path(), wanted), GetParam().startsAtTheNote ? noted : wanted);
}
INSTANTIATE_TEST_SUITE_P(Notes, SteppedStart,
                         ::testing::Values(StartCase{"NoNote", std::nullopt, 0, false}, StartCase{"NotedLater", "", 170, true},
                                           StartCase{"NotedAMomentLater", "", 1, true}, StartCase{"NotedEarlier", "", -3600, false},
                                           StartCase{"Garbled", "yesterday", 0, false}, StartCase{"Empty", " ", 0, false},
                                           StartCase{"CutShort", "2026-12-31T16:2", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bm::app

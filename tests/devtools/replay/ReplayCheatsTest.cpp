/*
 * Calls the replay cheats directly, without the gate, and checks them from the call to the click,
 * the upload or the logged failure. A loopback server hands out the macro text a test puts into
 * download, the player turns it into taps, and the clicks on a single button show whether and
 * where they landed. Uploads take the opposite path, from injected touches through the recorder to
 * the body of the request. Each test sets status and download before it starts the request that
 * reads them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "devtools/replay/ReadReplayInputs.h"
#include "devtools/replay/ReplaySystemCheats.h"
#include "devtools/replay/WriteReplayInputs.h"
#include "framework/save/SaveManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "tests/devtools/CheatsServerSupport.h"
#include "tests/devtools/DevtoolsTestSupport.h"
#include "tests/devtools/replay/ReplayTestSupport.h"
#include "tests/testmain/HttpTestKit.h"

namespace {

using bm::ReplaySystemCheats;

// The cheats server on loopback, a 1080 x 1920 display with one button on its right half, the
// player and the recorder.
class ReplayCheats : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        eng::Screen::ResetForTests();
        devbackend::LoopbackServer& s = cheats.Make(folder.path());
        // Captures the fixture, so status and download are read at the time of the request and can
        // differ from test to test.
        s.Get(R"(/api/v2/cheats/game/macros/(\d+))", [this](const httplib::Request&, httplib::Response& r) {
            r.status = status;
            r.set_content(download, "application/json");
        });
        s.Post("/api/v2/cheats/game/macros", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"success":1,"insertId":7})", "application/json");
        });
        ASSERT_TRUE(cheats.Start());
        // The button covers x from 540 on, so a tap's x alone decides whether clicks goes up.
        devtest::RightHalfTarget(&clicks);
        eng::GameObject* replay = eng::GameObject::Create("Replay");
        player = replay->AddComponent<bm::ReadReplayInputs>();
        recorder = replay->AddComponent<bm::WriteReplayInputs>();
        kept = replay->AddComponent<bm::SaveReplayInputs>();
        shown.Start();
        Frames(1);
    }
    void TearDown() override {
        shown.Stop();
        cheats.Stop();
        DevWorld::TearDown();
        eng::Http::ResetForTests();
    }
    // Steps the engine until the condition holds, since the server's answer arrives in real time.
    bool Until(const std::function<bool()>& done) { return eng::test::StepUntilAnswered(*engine, done); }
    static std::string Answer(const std::string& macro) { return devtest::MacroAnswer(macro); }

    devtest::CheatsTestServer cheats;
    devtest::UiAndLog shown;
    bm::ReadReplayInputs* player = nullptr;
    bm::WriteReplayInputs* recorder = nullptr;
    bm::SaveReplayInputs* kept = nullptr;
    int clicks = 0;
    int status = 200;
    std::string download;
};

TEST_F(ReplayCheats, ADownloadedMacroIsAnnouncedAndPlayed) {
    // Both taps, at x 810 and 800, are on the button. There is no Wait between them, so the second
    // has landed too by the time the first click is noticed.
    download = Answer("Resolution 1080 x 1920 @ 60Hz\nTap 810 960\nTap 800 100\n");
    ReplaySystemCheats::DownloadAndExecuteMacro(7);
    ASSERT_TRUE(Until([&] { return clicks > 0; }));
    EXPECT_EQ(clicks, 2);
    const auto toasts = shown.Toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "The Macro 7 is Playing..."), toasts.end());
}

// One failing answer. A body that starts with '!' is macro text to be wrapped as a proper server
// answer; any other body is sent as it stands.
struct Fault {
    const char* name;
    int status;
    const char* body;
    bool late = false;   // answered after the request's time is up
};
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }
class ReplayCheatsFaults : public ReplayCheats, public ::testing::WithParamInterface<Fault> {};

TEST_P(ReplayCheatsFaults, ADownloadThatFailsInjectsNothing) {
    status = GetParam().status;
    // The + 1 drops the '!' mark, so that it does not become part of the macro.
    download = GetParam().body[0] == '!' ? Answer(GetParam().body + 1) : GetParam().body;
    if (GetParam().late) {
        // The answer comes after 1500 ms, within the first limit of 2000 ms but well past the
        // second of 300 ms, so it is the second that ends the request.
        eng::Http::SetLimits({std::chrono::milliseconds(2000), std::chrono::milliseconds(300)});
        cheats.server->SetFault("/api/v2/cheats/game/macros", devbackend::Fault::Delay(std::chrono::milliseconds(1500)));
    }
    // Taken before the download to show that a failed one leaves the save untouched.
    const std::string saveBefore = bm::SaveManager::MakeBackup();
    ReplaySystemCheats::DownloadAndExecuteMacro(7);
    // The wording depends on what went wrong, so any of the three texts counts as the failure
    // being reported.
    ASSERT_TRUE(Until([&] { return shown.log->Contains("Error downloading macro") || shown.log->Contains("not readable") ||
                                   shown.log->Contains("can not be played"); }));
    // Gives a macro that was played in spite of the error time to show its click.
    engine->StepFor(0.5);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(player->IsReading());
    EXPECT_EQ(eng::Input::TouchCount(), 0);
    const auto toasts = shown.Toasts();
    // The toast promises a running macro, so it must not appear for one that was fetched but can
    // not be played.
    EXPECT_EQ(std::find(toasts.begin(), toasts.end(), "The Macro 7 is Playing..."), toasts.end());
    EXPECT_EQ(bm::SaveManager::MakeBackup(), saveBefore);
}
// The last two are sound answers with status 200 around a macro that can not be played.
// NoResolution holds a tap that would hit the button, so zero clicks shows the whole macro was
// refused for its missing first line.
INSTANTIATE_TEST_SUITE_P(Answers, ReplayCheatsFaults,
                         ::testing::Values(Fault{"Http500", 500, "{}"}, Fault{"Malformed", 200, "{\"success\":1,\"message\":"},
                                           Fault{"Late", 200, "!Resolution 1080 x 1920 @ 60Hz\nTap 810 960\n", true},
                                           Fault{"UnknownKeyword", 200, "!Resolution 1080 x 1920 @ 60Hz\nJump 810 960\n"},
                                           Fault{"NoResolution", 200, "!Tap 810 960\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplayCheats, StopRecordingAndUploadStopsAndUploadsTheRecording) {
    // Nothing recorded: nothing sent.
    ReplaySystemCheats::StopRecordingAndUpload();
    EXPECT_EQ(shown.Toasts().back(), "Macro is Empty");
    engine->StepFor(0.3);
    EXPECT_TRUE(cheats.server->RequestsTo("/api/v2/cheats/game/macros").empty());

    ReplaySystemCheats::StartRecordingInputs();
    // Passes the one second delay; a tap made before that would not be recorded and the upload
    // would again be empty.
    engine->StepFor(1.1);
    eng::Input::InjectTouchDown(0, 900, 900);
    Frames(1);
    eng::Input::InjectTouchUp(0, 900, 900);
    Frames(1);
    // One call does both: the recording ends at once, while the upload's answer has to be waited
    // for.
    ReplaySystemCheats::StopRecordingAndUpload();
    EXPECT_FALSE(recorder->isWriting);
    ASSERT_TRUE(Until([&] { return !shown.ui->OpenDialogs().empty(); }));
    EXPECT_EQ(shown.ui->OpenDialogs()[0].title, "Server Message");
    EXPECT_EQ(shown.ui->OpenDialogs()[0].message, "The Uploaded Macro ID is: 7");
    const auto sent = cheats.server->RequestsTo("/api/v2/cheats/game/macros");
    // Exactly one request in the whole test, so the empty attempt at the start sent nothing later
    // either.
    ASSERT_EQ(sent.size(), 1u);
    // The body is percent-encoded: each space of "Tap 900 900" arrives as %20.
    EXPECT_NE(sent[0].body.find("Tap%20900%20900"), std::string::npos) << sent[0].body;
    // The recording's own time goes with it, not the earliest date.
    EXPECT_NE(sent[0].body.find("2024"), std::string::npos) << sent[0].body;
}

TEST_F(ReplayCheats, ExecuteMacroPlaysTheTextItIsGiven) {
    // The macro was made for half the display's size, so positions are doubled: (400, 480) becomes
    // (800, 960), on the button. Unscaled, x 400 would be left of 540 and miss.
    ReplaySystemCheats::ExecuteMacro("Resolution 540 x 960 @ 60Hz\nTap 400 480\n");
    // No frame is stepped in between, so a macro without waits must be played within the call.
    EXPECT_EQ(clicks, 1);
    // Doubled, x is 80, still left of the button; the two frames that follow would let a late
    // click show.
    ReplaySystemCheats::ExecuteMacro("Resolution 540 x 960 @ 60Hz\nTap 40 480\n");   // the left half: no button
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

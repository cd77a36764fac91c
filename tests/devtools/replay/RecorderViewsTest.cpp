/*
 * Runs the recording overlay together with the recorder, the player and a loopback cheats server,
 * and checks what the user sees: toasts, dialogs, hidden controls and the timer text. Touches
 * enter through eng::Input and reach both the pointer module, which moves the floating panel, and
 * the recorder, which must leave that drag out. Uploads and downloads go over HTTP, so those tests
 * step the engine until the answer has shown its effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/replay/ReadReplayInputs.h"
#include "devtools/replay/RecordInputsView.h"
#include "devtools/replay/WriteReplayInputs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "tests/devtools/CheatsServerSupport.h"
#include "tests/devtools/DevtoolsTestSupport.h"
#include "tests/testmain/HttpTestKit.h"

namespace {

using eng::GameObject;

// The overlay on a 1080 x 1920 display: its floating panel in the lower left corner, its save form,
// its id field, the recorder, the player and the cheats server on loopback.
class RecorderViews : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        eng::Screen::ResetForTests();
        devbackend::LoopbackServer& s = cheats.Make(folder.path());
        // The five second wait keeps the downloaded macro playing long enough for a test to find
        // the player still reading.
        s.Get(R"(/api/v2/cheats/game/macros/(\d+))", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(devtest::MacroAnswer("Resolution 1080 x 1920 @ 60Hz\nWait 5\n"), "application/json");
        });
        s.Post("/api/v2/cheats/game/macros",
               [](const httplib::Request&, httplib::Response& r) { r.set_content(R"({"success":1,"insertId":7})", "application/json"); });
        ASSERT_TRUE(cheats.Start());
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
        GameObject* panel = GameObject::Create("Floating", canvas);
        panelRect = panel->AddComponent<eng::RectTransform>();
        panelRect->sizeDelta = {200.f, 200.f};
        // The offset counts from the middle of the canvas: 540 - 440 = 100 and 960 - 860 = 100. At
        // 200 x 200 the panel covers 0 to 200 on both axes, so a touch at (900, 1500) misses it.
        panelRect->anchoredPosition = {-440.f, -860.f};   // centred at (100, 100)
        panel->AddComponent<eng::Image>();
        panel->AddComponent<bm::DragAndDropUI>();
        GameObject::Create("Input")->AddComponent<eng::PointerInputModule>();
        GameObject* replay = GameObject::Create("Replay");
        recorder = replay->AddComponent<bm::WriteReplayInputs>();
        kept = replay->AddComponent<bm::SaveReplayInputs>();
        replay->AddComponent<bm::ReadReplayInputs>();
        GameObject* overlay = GameObject::Create("Overlay");
        // The overlay stays inactive until all the view's members are set; the SetActive(true)
        // below turns it on with everything in place.
        overlay->SetActive(false);
        view = overlay->AddComponent<bm::RecordInputsView>();
        view->saveReplay = GameObject::Create("SaveForm", overlay);
        view->recUI = GameObject::Create("RecUI", overlay);
        view->topMenu = GameObject::Create("TopMenu", overlay);
        view->macroId = GameObject::Create("MacroId", overlay)->AddComponent<eng::InputField>();
        view->userName = GameObject::Create("User", overlay)->AddComponent<eng::InputField>();
        view->descriptionFile = GameObject::Create("Description", overlay)->AddComponent<eng::InputField>();
        view->timer = GameObject::Create("Timer", overlay)->AddComponent<eng::Text>();
        overlay->SetActive(true);
        shown.Start();
        Frames(1);
    }
    void TearDown() override {
        shown.Stop();
        cheats.Stop();
        DevWorld::TearDown();
        eng::Http::ResetForTests();
    }
    // An answer takes real time to arrive, so tests wait for a condition rather than for a fixed
    // number of frames.
    bool Until(const std::function<bool()>& done) { return eng::test::StepUntilAnswered(*engine, done); }
    void Record() {
        recorder->StartRecording();
        engine->StepFor(1.1);
        ASSERT_TRUE(recorder->isWriting);
    }
    // The first point presses, the last one lifts and those between are moves, each in its own
    // frame. The path needs at least two points, or the finger would stay down; the same point
    // twice makes a tap.
    void Touch(std::vector<eng::Vector2> path) {
        eng::Input::InjectTouchDown(0, path.front().x, path.front().y);
        Frames(1);
        for (size_t i = 1; i < path.size(); ++i) {
            (i + 1 < path.size() ? eng::Input::InjectTouchMove : eng::Input::InjectTouchUp)(0, path[i].x, path[i].y);
            Frames(1);
        }
    }
    bool HasGesture() const {
        const std::string& macro = kept->GetReplayAsString();
        // The leading line feed ties the match to the start of a line; a gesture is not the first
        // line, since the Resolution line comes before it.
        return macro.find("\nTap ") != std::string::npos || macro.find("\nSwipe ") != std::string::npos;
    }

    devtest::CheatsTestServer cheats;
    devtest::UiAndLog shown;
    eng::RectTransform* panelRect = nullptr;
    bm::WriteReplayInputs* recorder = nullptr;
    bm::SaveReplayInputs* kept = nullptr;
    bm::RecordInputsView* view = nullptr;
};

TEST_F(RecorderViews, DraggingTheFloatingPanelAddsNoLine) {
    Record();
    // Starts at the panel's centre and travels about 781 px, which would be a swipe line if it
    // were recorded. The last point is repeated so that the finger lifts where it already was.
    Touch({{100, 100}, {300, 400}, {600, 700}, {600, 700}});
    EXPECT_FALSE(HasGesture()) << kept->GetReplayAsString();
    EXPECT_GT(panelRect->anchoredPosition.x, -440.f);   // the panel followed the finger
    // Writing must be allowed again once the panel is let go, or the rest of the recording would
    // be lost.
    EXPECT_TRUE(recorder->IsWriteAllowed);
    Touch({{900, 1500}, {900, 1500}});   // beside the panel: recorded again
    EXPECT_NE(kept->GetReplayAsString().find("\nTap 900 1500\n"), std::string::npos) << kept->GetReplayAsString();
}

TEST_F(RecorderViews, AnUploadShowsTheServersIdAndNothingRecordedSendsNothing) {
    view->SendAndUploadMacro();
    EXPECT_EQ(shown.Toasts().back(), "Macro is Empty");
    // Leaves time for a request to reach the server, so that finding none means none was sent.
    engine->StepFor(0.3);
    EXPECT_TRUE(cheats.server->RequestsTo("/api/v2/cheats/game/macros").empty());
    Record();
    Touch({{900, 1500}, {900, 1500}});
    view->userName->SetText("qa");
    view->SendAndUploadMacro();
    ASSERT_TRUE(Until([&] { return !shown.ui->OpenDialogs().empty(); }));
    EXPECT_EQ(shown.ui->OpenDialogs()[0].title, "Server Message");
    // The 7 is the insertId from the server's answer to the upload.
    EXPECT_EQ(shown.ui->OpenDialogs()[0].message, "The Uploaded Macro ID is: 7");
    EXPECT_FALSE(kept->IsReplayMacroEmpty());   // kept after the upload
}

TEST_F(RecorderViews, ADownloadPlaysTheMacroAndHidesTheOverlay) {
    // The text holds the id of an existing macro behind a letter: a parser that skipped the letter
    // would ask for macro 7, which is just what is looked for below.
    view->macroId->SetText("x7");
    view->DownloadMacro();   // not a number: nothing is asked
    engine->StepFor(0.3);
    EXPECT_TRUE(cheats.server->RequestsTo("/api/v2/cheats/game/macros/7").empty());
    view->macroId->SetText("7");
    view->DownloadMacro();
    // The overlay turning itself off is the last effect waited for; the toast is then searched for
    // in the whole list, so its place there does not matter.
    ASSERT_TRUE(Until([&] { return !view->gameObject()->ActiveSelf(); }));
    const auto toasts = shown.Toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "The Macro 7 is Playing..."), toasts.end());
    EXPECT_TRUE(bm::ReadReplayInputs::Instance()->IsReading());
}

TEST_F(RecorderViews, AReplayHidesTheRecordingControlsUntilItStops) {
    bm::ReadReplayInputs::Instance()->StartReadingFile("Resolution 1080 x 1920 @ 60Hz\nWait 0.2\n");
    // No frame has passed since the call, so the controls must be hidden within StartReadingFile
    // itself.
    EXPECT_FALSE(view->saveReplay->ActiveSelf());
    EXPECT_FALSE(view->topMenu->ActiveSelf());
    // Twice the macro's 0.2 s wait, so the replay has ended and the controls must be back.
    engine->StepFor(0.4);
    EXPECT_TRUE(view->saveReplay->ActiveSelf());
    EXPECT_TRUE(view->recUI->ActiveSelf());
}

TEST_F(RecorderViews, TheTimerReadsTheRecordingsTime) {
    EXPECT_EQ(view->timer->text, "0:00");
    Record();
    // Record() leaves about 0.1 s of recording after the delay, so the total is about 65.6 s and
    // reads "1:05". Counting the delay as well would give 66.6 s and "1:06".
    engine->StepFor(65.5);
    EXPECT_EQ(view->timer->text, "1:05");
}

}  // namespace

/*
 * Records touches on a 1080 x 1920 display, uploads the macro to a loopback server, downloads it
 * again and plays it on a display of another size, expecting the same buttons clicked in the same
 * order. The POST handler puts the upload in the fixture's stored string and the GET handler
 * answers from it, so the macro played has made both HTTP trips. Handlers and test share that
 * string under a mutex. The click list serves both halves: the buttons fill it while recording and
 * again while playing, so the test copies and clears it in between.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "devtools/replay/ReadReplayInputs.h"
#include "devtools/replay/ReplaySystemCheats.h"
#include "devtools/replay/WriteReplayInputs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "tests/devtools/CheatsServerSupport.h"
#include "tests/devtools/DevtoolsTestSupport.h"
#include "tests/testmain/HttpTestKit.h"

namespace {

using eng::GameObject;

// Appends its object's name to a list that the fixture owns. The pointer starts null and is used
// unchecked, so it must be set before a click can arrive.
class Named : public eng::PointerHandler {
public:
    std::vector<std::string>* clicks = nullptr;
    void OnPointerClick(eng::PointerEventData&) override { clicks->push_back(gameObject()->name); }
};

struct Display {
    const char* name;
    int width, height;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Display; failures then show the display's name instead of its bytes.
void PrintTo(const Display& d, std::ostream* os) { *os << d.name; }

// The cheats server on loopback keeping the one macro uploaded to it; an interface laid out for
// 1080 x 1920 and scaled with the screen, with buttons Top, Middle and Corner; the pointer module,
// the recorder and the player.
class RoundTrip : public devtest::DevWorld, public ::testing::WithParamInterface<Display> {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        eng::Screen::ResetForTests();
        devbackend::LoopbackServer& s = cheats.Make(folder.path());
        s.Post("/api/v2/cheats/game/macros", [this](const httplib::Request& q, httplib::Response& r) {
            // The server runs its handlers on its own threads while the test steps the engine,
            // hence the lock here, in the GET handler and in Stored().
            std::lock_guard lock(mutex);
            stored = q.get_param_value("macro");
            r.set_content(R"({"success":1,"insertId":7})", "application/json");
        });
        s.Get(R"(/api/v2/cheats/game/macros/7)", [this](const httplib::Request&, httplib::Response& r) {
            std::lock_guard lock(mutex);
            const nlohmann::json answer = {{"success", 1}, {"code", 0}, {"insertId", 0},
                                           {"message", {{"idMacro", 7}, {"name", "walk"}, {"description", ""}, {"device", nlohmann::json::object()},
                                                        {"version", "1"}, {"creationTime", "2024-03-05 09:30:00.0000000"}, {"macro", stored}}}};
            r.set_content(answer.dump(), "application/json");
        });
        ASSERT_TRUE(cheats.Start());
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
        canvas->AddComponent<eng::CanvasScaler>()->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        for (const auto& [name, at] : {std::pair{"Top", eng::Vector2{-300.f, 700.f}}, std::pair{"Middle", eng::Vector2{0.f, 0.f}},
                                       std::pair{"Corner", eng::Vector2{400.f, -800.f}}}) {
            GameObject* button = GameObject::Create(name, canvas);
            auto* rect = button->AddComponent<eng::RectTransform>();
            rect->sizeDelta = {200.f, 200.f};
            rect->anchoredPosition = at;
            button->AddComponent<eng::Image>();
            button->AddComponent<Named>()->clicks = &clicks;
        }
        GameObject::Create("Input")->AddComponent<eng::PointerInputModule>();
        GameObject* replay = GameObject::Create("Replay");
        player = replay->AddComponent<bm::ReadReplayInputs>();
        replay->AddComponent<bm::WriteReplayInputs>();
        kept = replay->AddComponent<bm::SaveReplayInputs>();
        shown.Start();
        Frames(1);
    }
    void TearDown() override {
        // The handlers reach mutex and stored through this. Members are destroyed in reverse
        // order, those two before cheats, so the server is stopped here while both still exist.
        shown.Stop();
        cheats.Stop();
        eng::Screen::ResetForTests();
        DevWorld::TearDown();
        eng::Http::ResetForTests();
    }
    bool Until(const std::function<bool()>& done) { return eng::test::StepUntilAnswered(*engine, done); }
    // Puts finger 0 down at the first point, moves it through the middle ones and lifts it at the
    // last, one frame each. The path needs two points or more: with a single one the loop never
    // runs and the finger stays down.
    void Touch(std::vector<eng::Vector2> path, int framesAfter) {
        eng::Input::InjectTouchDown(0, path.front().x, path.front().y);
        Frames(1);
        for (size_t i = 1; i < path.size(); ++i) {
            (i + 1 < path.size() ? eng::Input::InjectTouchMove : eng::Input::InjectTouchUp)(0, path[i].x, path[i].y);
            Frames(1);
        }
        Frames(framesAfter);
    }
    std::string Stored() {
        std::lock_guard lock(mutex);
        return stored;
    }

    devtest::CheatsTestServer cheats;
    devtest::UiAndLog shown;
    bm::ReadReplayInputs* player = nullptr;
    bm::SaveReplayInputs* kept = nullptr;
    std::vector<std::string> clicks;
    std::mutex mutex;
    std::string stored;
};

TEST_P(RoundTrip, ARecordingUploadedDownloadedAndPlayedElsewhereClicksTheSameButtonsInOrder) {
    bm::ReplaySystemCheats::StartRecordingInputs();
    engine->StepFor(1.1);
    // On the 1080 x 1920 display: Middle, Corner (a finger that slides a little), nothing, Top,
    // Middle again.
    Touch({{540, 960}, {540, 960}}, 3);
    // Canvas positions count from the centre, so Corner at (400, -800) is at (540 + 400, 960 -
    // 800) = (940, 160) on the screen. It reaches 100 to each side, so a finger lifted at (943,
    // 164) is still on it.
    Touch({{940, 160}, {943, 164}}, 5);
    Touch({{100, 400}, {100, 400}}, 2);
    Touch({{240, 1660}, {240, 1660}}, 4);
    Touch({{560, 990}, {560, 990}}, 1);
    const std::vector<std::string> recorded = clicks;
    ASSERT_EQ(recorded, (std::vector<std::string>{"Middle", "Corner", "Top", "Middle"}));
    bm::ReplaySystemCheats::StopRecordingAndUpload();
    ASSERT_TRUE(Until([&] { return !shown.ui->OpenDialogs().empty(); }));
    ASSERT_EQ(shown.ui->OpenDialogs()[0].message, "The Uploaded Macro ID is: 7");
    EXPECT_EQ(Stored(), kept->GetReplayAsString());
    EXPECT_TRUE(Stored().starts_with("Resolution 1080 x 1920 @ ")) << Stored();

    eng::Screen::SetResolution(GetParam().width, GetParam().height);
    clicks.clear();
    bm::ReplaySystemCheats::DownloadAndExecuteMacro(7);
    // Playing starts only once the download has been answered. Without this wait the loop below
    // could find IsReading() false and end before the first touch. Its limit of 600 frames turns a
    // macro that never ends into a failure, not a hang.
    ASSERT_TRUE(Until([&] { return player->IsReading(); }));
    for (int i = 0; i < 600 && player->IsReading(); ++i) Frames(1);
    EXPECT_FALSE(player->IsReading());
    EXPECT_EQ(clicks, recorded);
}
// The first two displays keep the recording's 9:16 shape, at 2/3 and 4/3 of its size. The third
// changes the shape: 1200 / 1080 is 10/9 in width, while the height stays the same.
INSTANTIATE_TEST_SUITE_P(Displays, RoundTrip,
                         ::testing::Values(Display{"Smaller720x1280", 720, 1280}, Display{"Larger1440x2560", 1440, 2560},
                                           Display{"Wider1200x1920", 1200, 1920}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Checks what a screen capture delivers, down to single pixels, and how long the flash stays on.
 * The fixture draws one green image at a known place, asks the taker for a capture and steps the
 * engine; the callback from Keep stores the texture and its frame number. Tests then compare sizes
 * and look on both sides of the green edge, which shows whether the right area was read. Captures
 * finish during a step, so the results are read only after one. The flash tests use a small
 * component that awaits the flash inside a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "activities/share/FlashEffect.h"
#include "activities/share/ScreenTaker.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bm {
namespace {

// A 1080 x 1920 screen whose canvas shows one green image over its lower-left quarter.
class ScreenCapture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Screen::ResetForTests();
        canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        // One canvas unit is one screen pixel at this size, so the positions in the tests can be
        // read directly as pixel coordinates.
        canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
        green = Image("Green", 0.f, 0.f, 540.f, 960.f, {0.f, 1.f, 0.f});
        taker = eng::GameObject::Create("ScreenTaker")->AddComponent<ScreenTaker>();
    }
    void TearDown() override { log->Stop(); }
    eng::Image* Image(const char* name, float x, float y, float w, float h, eng::Color color) {
        eng::GameObject* o = eng::GameObject::Create(name, canvas);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->sizeDelta = {w, h};
        // Callers give the lower-left corner in screen pixels, while the anchored position is the
        // image's centre measured from the canvas centre. For the green image, 0 + 270 - 540 gives
        // x -270 and 0 + 480 - 960 gives y -480.
        rt->anchoredPosition = {x + w / 2 - 540.f, y + h / 2 - 960.f};
        auto* image = o->AddComponent<eng::Image>();
        image->color = color;
        return image;
    }
    // Keeps what each capture hands over, and the frame it came in.
    ScreenTaker::TextureCallback Keep() {
        // The callback captures the fixture, so it must run while the fixture lives. A null
        // texture is stored as well, which lets the empty-area tests see that the callback came.
        return [this](std::shared_ptr<eng::Texture> t) {
            shots.push_back(std::move(t));
            frames.push_back(eng::Time::FrameCount());
        };
    }
    static int Green(const eng::Texture& t, int x, int y) {
        // Rows are stored one after another and green is the second byte of a pixel. For (10, 10)
        // in a 1080-wide RGB24 texture the index is (10 * 1080 + 10) * 3 + 1 = 32431.
        return t.Pixels()[(static_cast<size_t>(y) * t.width() + x) * static_cast<size_t>(t.BytesPerPixel()) + 1];
    }

    // Declared before the engine, so the log capture starts before the engine is built and is
    // destroyed after it.
    std::shared_ptr<eng::LogCapture> log = eng::LogCapture::Start();
    eng::Engine engine;
    eng::GameObject* canvas = nullptr;
    eng::Image* green = nullptr;
    ScreenTaker* taker = nullptr;
    std::vector<std::shared_ptr<eng::Texture>> shots;
    std::vector<int64_t> frames;
};

TEST_F(ScreenCapture, TheFirstTakerIsTheInstanceAndALaterOneStays) {
    auto* second = eng::GameObject::Create("Second")->AddComponent<ScreenTaker>();
    EXPECT_EQ(ScreenTaker::instance.Get(), taker);
    // The step gives the second taker a frame in which it could remove itself; its object must
    // still be found afterwards.
    engine.Step();
    EXPECT_NE(eng::GameObject::Find("Second"), nullptr);
    (void)second;
}

TEST_F(ScreenCapture, AFullCaptureIsTheWholeScreenReadAtTheEndOfTheFrameItWasAskedIn) {
    engine.Step();
    const int64_t asked = eng::Time::FrameCount();
    taker->CaptureScreen(Keep(), eng::TextureFormat::RGB24);
    green->gameObject()->SetActive(false);   // hidden later in the same frame: left out
    engine.Step();
    ASSERT_EQ(shots.size(), 1u);
    // The callback's frame equals the one of the request, yet the picture lacks the image hidden
    // after the request. Together they place the read after the frame's remaining work but before
    // the next frame.
    EXPECT_EQ(frames[0], asked);
    EXPECT_EQ(shots[0]->width(), 1080);
    EXPECT_EQ(shots[0]->height(), 1920);
    EXPECT_EQ(shots[0]->format(), eng::TextureFormat::RGB24);
    EXPECT_EQ(Green(*shots[0], 10, 10), 0);
    EXPECT_GE(log->Count("ScreenTaker (ScreenTaker)-CaptureScreen"), 1);
    EXPECT_GE(log->Count("ScreenTaker (ScreenTaker)-ScreenCapture"), 1);

    green->gameObject()->SetActive(true);
    taker->CaptureScreen(Keep(), eng::TextureFormat::RGB24);
    engine.Step();
    ASSERT_EQ(shots.size(), 2u);
    // The same pixel is now green, which shows that the 0 in the first shot came from hiding the
    // image. Column 600 lies past the green edge at 540 and stays 0.
    EXPECT_EQ(Green(*shots[1], 10, 10), 255);
    EXPECT_EQ(Green(*shots[1], 600, 10), 0);
}

TEST_F(ScreenCapture, ScreenCornersRoundHalvesToEvenAndReadFromThePixelOfTheLowerCorner) {
    // Both sides end on a half: 981 - 100.5 = 880.5 becomes 880 and 1200.5 - 200 = 1000.5 becomes
    // 1000. Rounding halves up would give 881 and 1001.
    taker->CaptureRect({100.5f, 200.f}, {981.f, 1200.5f}, Keep(), eng::TextureFormat::RGB24, nullptr);
    engine.Step();
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_TRUE(shots[0]);
    EXPECT_EQ(shots[0]->width(), 880);
    EXPECT_EQ(shots[0]->height(), 1000);
    // The green quarter ends at x 540: column 439 of the shot is screen column 539.
    EXPECT_EQ(Green(*shots[0], 439, 0), 255);
    EXPECT_EQ(Green(*shots[0], 440, 0), 0);
    // The same check upwards: the shot starts at screen row 200, so row 759 is screen row 959, the
    // last green one, and row 760 is the first beyond it.
    EXPECT_EQ(Green(*shots[0], 0, 759), 255);
    EXPECT_EQ(Green(*shots[0], 0, 760), 0);
}

TEST_F(ScreenCapture, AnInterfaceAreaIsMappedThroughTheMainCameraWithItsTaggedLog) {
    auto* camera = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
    camera->isMainCamera = true;
    camera->orthographic = true;
    auto* c = canvas->GetComponent<eng::Canvas>();
    c->renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
    c->planeDistance = 10.f;
    // Alpha 0 keeps the area from painting over the green it is meant to frame. It spans x 500 to
    // 600 and y 900 to 1100, across the green corner at (540, 960).
    eng::Image* area = Image("Area", 500.f, 900.f, 100.f, 200.f, {1.f, 1.f, 1.f, 0.f});
    taker->CaptureRect(*area->gameObject()->GetComponent<eng::RectTransform>(), Keep(), eng::TextureFormat::RGB24, nullptr);
    engine.Step();
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_TRUE(shots[0]);
    EXPECT_EQ(shots[0]->width(), 100);
    EXPECT_EQ(shots[0]->height(), 200);
    EXPECT_EQ(Green(*shots[0], 39, 59), 255) << "screen (539, 959) is green";
    // This pixel is screen (540, 960), one step past the green corner in both directions, so a
    // shift of one pixel either way along the diagonal fails one of the two checks.
    EXPECT_EQ(Green(*shots[0], 40, 60), 0);
    int last = -1;
    for (const char* tag : {"-CaptureRect", "-RectCapture A", "-RectCapture B", "-RectCapture C", "-RectCapture D", "-RectCapture E"}) {
        int at = -1;
        const auto entries = log->Entries();
        // The loop has no break, so the last entry with the tag counts. A tag that was not logged
        // leaves at on -1, which is never greater than last, so a missing line fails just like one
        // out of order.
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].text == std::string("ScreenTaker (ScreenTaker)") + tag) at = static_cast<int>(i);
        EXPECT_GT(at, last) << tag;
        last = at;
    }
}

TEST_F(ScreenCapture, AnAreaPastTheScreenIsCutToTheScreen) {
    taker->CaptureRect({1000.f, -50.f}, {1200.f, 100.f}, Keep(), eng::TextureFormat::RGB24, nullptr);
    engine.Step();
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_TRUE(shots[0]);
    // Only the part on the screen is kept: x runs from 1000 to 1080, giving 80, and y from 0 to
    // 100, giving 100 instead of the 150 asked for.
    EXPECT_EQ(shots[0]->width(), 80);
    EXPECT_EQ(shots[0]->height(), 100);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "reaches past the screen"), 1);
}

struct EmptyArea {
    const char* name;
    eng::Vector2 min, max;
};
// Googletest finds this function through the argument's namespace and prints the area's name in
// failure messages instead of its raw bytes.
void PrintTo(const EmptyArea& a, std::ostream* os) { *os << a.name; }

class EmptyAreas : public ScreenCapture, public ::testing::WithParamInterface<EmptyArea> {};

TEST_P(EmptyAreas, GiveNoTextureAndAnErrorLine) {
    taker->CaptureRect(GetParam().min, GetParam().max, Keep(), eng::TextureFormat::RGB24, nullptr);
    engine.Step();
    ASSERT_EQ(shots.size(), 1u) << "the callback hears of it, to undo what it readied";
    EXPECT_EQ(shots[0], nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "has no size on the screen"), 1);
}

// The cases reach an empty size in different ways: equal corners, a width of -400 beside a valid
// height, a width of 0.5 that rounds to the even 0, and an area with nothing left once cut to the
// screen. Each name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Areas, EmptyAreas,
                         ::testing::Values(EmptyArea{"Zero", {10.f, 10.f}, {10.f, 10.f}},
                                           EmptyArea{"Negative", {500.f, 500.f}, {100.f, 900.f}},
                                           EmptyArea{"HalfAPixelRoundsToNothing", {10.f, 10.f}, {10.5f, 20.f}},
                                           EmptyArea{"WhollyOffTheScreen", {2000.f, 10.f}, {2100.f, 20.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts the flash in its update, as the game does inside a frame, and notes when it goes on.
class FlashWaiter : public eng::Component {
public:
    // In both fields -1 means that it has not happened yet.
    int64_t startedIn = -1;
    int64_t wentOn = -1;
    bool start = false;

private:
    void Update() override {
        if (!start) return;
        // Cleared before the routine starts, so one request starts one flash and later updates do
        // nothing.
        start = false;
        startedIn = eng::Time::FrameCount();
        StartRoutine(Run());
    }
    eng::Routine Run() {
        co_await FlashEffect::instance->MakeFlashCo();
        // Runs only once the awaited flash has ended, so the number is the frame in which a waiter
        // is released.
        wentOn = eng::Time::FrameCount();
    }
};

TEST_F(ScreenCapture, TheFlashShowsOnItsFrameAndGoesTwoFramesLaterBeforeAWaiterGoesOn) {
    eng::Image* flashImage = Image("Flash", 0.f, 0.f, 1080.f, 1920.f, {1.f, 1.f, 1.f});
    flashImage->SetEnabled(false);
    flashImage->gameObject()->AddComponent<FlashEffect>();
    auto* waiter = eng::GameObject::Create("Waiter")->AddComponent<FlashWaiter>();
    engine.Step();   // the flash's first frame makes it the instance and finds its image
    ASSERT_TRUE(FlashEffect::instance);
    waiter->start = true;
    // The waiter's update runs in this step, call it frame N. The image is on after frames N and N
    // + 1, and in N + 2 it goes off and the waiter continues.
    engine.Step();
    EXPECT_TRUE(flashImage->enabled());
    EXPECT_EQ(log->Count("FLASHING SOUND"), 1);
    engine.Step();
    EXPECT_TRUE(flashImage->enabled());
    EXPECT_EQ(waiter->wentOn, -1);
    engine.Step();
    EXPECT_FALSE(flashImage->enabled());
    EXPECT_EQ(waiter->wentOn, waiter->startedIn + 2);

    FlashEffect::instance->MakeFlash();   // the same without a waiter
    // The image is on as soon as the call returns, before any step.
    EXPECT_TRUE(flashImage->enabled());
    engine.StepFor(0.2);
    EXPECT_FALSE(flashImage->enabled());
}

}  // namespace
}  // namespace bm

#include <gtest/gtest.h>

#include <string>

#include "DevtoolsTestSupport.h"
#include "devtools/DebugOverlays.h"
#include "framework/clock/NTimeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Text.h"

namespace {

using bm::PointerInput;
using bm::TimeDebug;
using eng::TimeSpan;

TEST(PointerOverlayText, NamesResolutionRefreshAndFrameRate) {
    EXPECT_EQ(PointerInput::FpsLine(1080, 2340, 60, 59.8f), "1080 x 2340 @ 60Hz 59.8 FPS");
    EXPECT_EQ(PointerInput::FpsLine(720, 1280, 30, 30.f), "720 x 1280 @ 30Hz 30.0 FPS");
}

TEST(ClockReadout, MarksOnlyAPositiveHoursComponent) {
    const eng::DateTime when(2024, 3, 5, 9, 30, 15);
    EXPECT_EQ(TimeDebug::Readout(when, TimeSpan::FromHours(30)), "2024/03/05 09:30:15 (+1.06:00:00)");
    EXPECT_EQ(TimeDebug::Readout(when, TimeSpan::FromHours(24)), "2024/03/05 09:30:15 (1.00:00:00)");
    EXPECT_EQ(TimeDebug::Readout(when, TimeSpan::FromHours(-3)), "2024/03/05 09:30:15 (-03:00:00)");
}

class Overlays : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        shown.Start();
    }
    void TearDown() override {
        shown.Stop();
        DevWorld::TearDown();
    }
    devtest::UiAndLog shown;
};

TEST_F(Overlays, ThePointerOverlayHidesOnItsFirstFrameAndTogglesOnCall) {
    // Before the overlay exists a switch goes nowhere.
    PointerInput::SetActive(true, false);
    EXPECT_EQ(shown.log->Count(eng::LogLevel::Warning, "The pointer overlay is not ready"), 1);

    eng::GameObject* object = eng::GameObject::Create("Pointers");
    eng::GameObject* line = eng::GameObject::Create("Fps");
    auto* text = line->AddComponent<eng::Text>();
    auto* overlay = object->AddComponent<PointerInput>();
    overlay->txtFps = text;
    Frames(1);
    EXPECT_EQ(PointerInput::Instance(), overlay);
    EXPECT_FALSE(PointerInput::Visible());

    PointerInput::SetActive(!PointerInput::Visible(), true);
    EXPECT_TRUE(PointerInput::Visible());
    EXPECT_TRUE(overlay->OnlyPointers);
    engine->StepFor(1.0);
    // The stepped engine runs 30 frames a second at the display's 30 Hz; the measurement carries
    // the remainder of each quarter second over, so it reads about 30.
    EXPECT_NEAR(overlay->fps, 30.f, 3.f);
    EXPECT_EQ(text->text, PointerInput::FpsLine(eng::Screen::width(), eng::Screen::height(), 30, overlay->fps));
    EXPECT_EQ(text->text.rfind(std::to_string(eng::Screen::width()) + " x " + std::to_string(eng::Screen::height()) + " @ 30Hz ", 0), 0u);
    PointerInput::SetActive(!PointerInput::Visible(), false);
    EXPECT_FALSE(PointerInput::Visible());
    eng::Destroy(object);
    Frames(1);
    EXPECT_EQ(PointerInput::Instance(), nullptr);
}

TEST_F(Overlays, TheClockReadoutSetsWholeHoursAndShowsTheOffset) {
    eng::GameObject* object = eng::GameObject::Create("Clock");
    auto* readout = object->AddComponent<TimeDebug>();
    auto* text = eng::GameObject::Create("Text")->AddComponent<eng::Text>();
    auto* hours = eng::GameObject::Create("Hours")->AddComponent<eng::InputField>();
    readout->DateTimeUI = text;
    readout->OverwritenHours = hours;
    hours->SetTextWithoutNotify("abc");
    readout->OverwriteHours();
    EXPECT_EQ(bm::NTimeManager::OverwrittenTime(), TimeSpan::Zero());
    hours->SetTextWithoutNotify("30");
    readout->OverwriteHours();
    EXPECT_EQ(bm::NTimeManager::OverwrittenTime(), TimeSpan::FromHours(30));
    Frames(2);
    EXPECT_EQ(text->text, TimeDebug::Readout(bm::NTimeManager::CurrentTime(), TimeSpan::FromHours(30)));
    EXPECT_NE(text->text.find("(+1.06:00:00)"), std::string::npos);
}

}  // namespace

/*
 * Moves the age gate's slider and checks the text, the accept button and what SetAge leaves
 * behind. An accepted age is clamped to 1 to 65, stored as "PlayerAge", used to switch analytics
 * collection, and reported in one event. The fixture wires the gate while its root is inactive,
 * then activates it and runs one engine step, so tests begin with a started gate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/utils/AnalyticsEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/CloudAnalytics.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/splash/AgeGate.h"
#include "tests/testmain/TestKit.h"

namespace bm {
namespace {

// Notes the events that reach the analytics front.
class RecordingSender : public AnalyticsEvents::Sender {
public:
    void SendEvent(std::string_view eventName) override { sent.emplace_back(eventName); }
    // Flattens an event into one string, for example "AgeGate_Set age=16", so a test can compare
    // names and values in a single check.
    void SendEvent(std::string_view eventName, const AnalyticsData& data) override {
        std::string line(eventName);
        for (const auto& [key, value] : data) line += " " + key + "=" + value.Text();
        sent.push_back(line);
    }
    std::vector<std::string> sent;
};

class SliderAgeGate : public ::testing::Test {
protected:
    void SetUp() override {
        eng::CloudAnalytics::ClearForTests();
        AnalyticsEvents::Register(sender);
        eng::GameObject* root = eng::GameObject::Create("AgeGate");
        // The root stays inactive until the slider's range and the gate's three references are
        // set, so the gate does not start with missing parts.
        root->SetActive(false);
        slider = eng::GameObject::Create("Slider", root)->AddComponent<eng::Slider>();
        slider->minValue = 0.f;
        slider->maxValue = 65.f;
        slider->wholeNumbers = true;
        text = eng::GameObject::Create("Age", root)->AddComponent<eng::Text>();
        ok = eng::GameObject::Create("Ok", root);
        gate = root->AddComponent<Settings::AgeGate>();
        gate->ageTxt = text;
        gate->ageSlider = slider;
        gate->okButton = ok;
        root->SetActive(true);
        engine->Step();
    }
    void TearDown() override {
        // The sender is registered in static state, so it is taken out before the engine and the
        // fixture go away.
        AnalyticsEvents::Register(nullptr);
        engine.reset();
        eng::CloudAnalytics::ClearForTests();
    }

    // Members are built in this order, so the save folder is in place before the engine starts and
    // is removed after it.
    eng::test::SaveFolderScope folder{"bm-slider-age"};
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    std::shared_ptr<RecordingSender> sender = std::make_shared<RecordingSender>();
    eng::Slider* slider = nullptr;
    eng::Text* text = nullptr;
    eng::GameObject* ok = nullptr;
    Settings::AgeGate* gate = nullptr;
};

TEST_F(SliderAgeGate, ShowsNoAgeAtZeroAndSixtyFivePlusAtTheTop) {
    // Whole numbers are on, so 12.4 settles at 12 before the gate reads it.
    slider->SetValue(12.4f);
    EXPECT_EQ(text->text, "12");
    EXPECT_TRUE(ok->ActiveSelf());
    slider->SetValue(0.f);
    EXPECT_EQ(text->text, "- -");
    EXPECT_FALSE(ok->ActiveSelf());
    slider->SetValue(80.f);   // kept in the slider's range
    EXPECT_EQ(text->text, "65+");
}

struct SliderCase {
    int age;
    int stored;
    bool collects;
};
void PrintTo(const SliderCase& c, std::ostream* os) { *os << "age " << c.age; }

// SliderAgeGate already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SliderAgeGateStores : public SliderAgeGate, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderAgeGateStores, TheAcceptedAgeWithinOneToSixtyFive) {
    const SliderCase c = GetParam();
    slider->SetValue(static_cast<float>(c.age));
    gate->ageInt = c.age;   // a slider at 0 leaves the accept hidden; the store still clamps
    gate->SetAge();
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerAge"), c.stored);
    EXPECT_EQ(eng::CloudAnalytics::AnalyticsCollectionEnabled(), c.collects);
    EXPECT_EQ(sender->sent, (std::vector<std::string>{"AgeGate_Set age=" + std::to_string(c.stored)}));
}

// Age 0 is raised to 1, 15 and 16 sit on either side of the point where collection turns on, and
// 65 is the upper end.
INSTANTIATE_TEST_SUITE_P(Ages, SliderAgeGateStores,
                         ::testing::Values(SliderCase{0, 1, false}, SliderCase{15, 15, false}, SliderCase{16, 16, true},
                                           SliderCase{65, 65, true}));

}  // namespace
}  // namespace bm

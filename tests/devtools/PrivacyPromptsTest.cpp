/*
 * Runs three checks against both privacy prompts, with the prompt's opener, expected texts and
 * stored flag supplied as a test parameter. The fixture puts a headless dialog layer and a fixed
 * text table in place before a prompt opens. A test then presses buttons by index, steps the
 * engine, and reads the outcome from the dialogs, the stored flag, the analytics switch and the
 * quit state. Analytics and the quit state are reached through static calls, so set-up and
 * tear-down reset both around a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "DevtoolsTestSupport.h"
#include "devtools/RirezururizediCheats.h"
#include "framework/clock/LocalizedTextSource.h"
#include "online/CCPA.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/NativeUi.h"
#include "platform/engine/PlayerPrefs.h"

namespace {

using bm::CCPA;
using bm::RirezururizediCheats;
using eng::PlayerPrefs;

class Texts : public bm::LocalizedTextSource {
public:
    std::string Get(std::string_view key) const override {
        // The transparent comparator lets find take the string_view without building a string
        // first.
        static const std::map<std::string, std::string, std::less<>> table = {
            {"CCPA_Heading", "Your data"},        {"CCPA_Body", "Do not sell my data?"},
            {"GDPR_Heading", "Processing"},       {"GDPR_Body", "May we process your data?"},
            {"GDPR_OptOut", "Opt out"},           {"GDPR_Return", "Back"},
            {"Closing_App", "The game closes."}, {"GenericOk", "OK"}};
        const auto found = table.find(key);
        // An unknown key reads as "?", so a prompt that asks for a different key fails the exact
        // text comparisons.
        return found == table.end() ? "?" : found->second;
    }
};

// Both privacy prompts ask alike; each switches its own flag.
struct PromptCase {
    const char* name;
    void (*open)();
    const char* title;
    const char* message;
    const char* flagKey;
    // Lets a test put the flag into a known state without going through the dialog.
    void (*optOut)(bool);
};
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

// A privacy prompt on a headless phone with the game's texts.
class PrivacyPrompt : public devtest::DevWorld, public ::testing::WithParamInterface<PromptCase> {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        eng::EngineAnalytics::ClearForTests();
        eng::NativeUi::Set(ui);
        bm::LocalizedTextSource::Register(std::make_shared<Texts>());
        eng::Application::ClearQuit();
    }
    void TearDown() override {
        bm::LocalizedTextSource::Register(nullptr);
        eng::NativeUi::Set(nullptr);
        eng::EngineAnalytics::ClearForTests();
        DevWorld::TearDown();
        eng::Application::ClearQuit();
    }
    // Buttons go by position, 0 for "Opt out" and 1 for "Back". A failed ASSERT here leaves just
    // this helper, and the calling test runs on.
    void Press(int button) {
        ASSERT_TRUE(ui->Press(button));
        engine->Step();
    }

    std::shared_ptr<eng::HeadlessNativeUi> ui = std::make_shared<eng::HeadlessNativeUi>();
};

TEST_P(PrivacyPrompt, AsksWithTheLocalisedTextsAndTwoButtons) {
    GetParam().open();
    const std::vector<eng::DialogSpec> open = ui->OpenDialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].title, GetParam().title);
    EXPECT_EQ(open[0].message, GetParam().message);
    EXPECT_EQ(open[0].buttons, (std::vector<std::string>{"Opt out", "Back"}));
    EXPECT_FALSE(PlayerPrefs::HasKey(GetParam().flagKey));   // nothing changes before an answer
}

TEST_P(PrivacyPrompt, OptingOutStoresTheFlagThenClosesTheGameOnceConfirmed) {
    GetParam().open();
    Press(0);
    // The fallback of -1 tells a flag that was not written from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(GetParam().flagKey, -1), 1);
    EXPECT_FALSE(eng::EngineAnalytics::Enabled());

    const std::vector<eng::DialogSpec> open = ui->OpenDialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].title, "");
    EXPECT_EQ(open[0].message, "The game closes.");
    EXPECT_EQ(open[0].buttons, (std::vector<std::string>{"OK"}));
    engine->Step();
    EXPECT_FALSE(engine->HasQuit());   // only the player's own confirmation closes the game

    Press(0);
    EXPECT_TRUE(engine->HasQuit());
}

TEST_P(PrivacyPrompt, ReturningSwitchesTrackingOnWithoutClosing) {
    // Starts opted out, so the 0 and the enabled analytics checked below must come from pressing
    // "Back".
    GetParam().optOut(true);
    GetParam().open();
    Press(1);
    EXPECT_EQ(PlayerPrefs::GetInt(GetParam().flagKey, -1), 0);
    EXPECT_TRUE(eng::EngineAnalytics::Enabled());
    EXPECT_TRUE(ui->OpenDialogs().empty());
    // The one call is the prompt itself; a closing notice would have made it two.
    EXPECT_EQ(ui->Calls().size(), 1u);
    engine->Step();
    EXPECT_FALSE(engine->HasQuit());
    EXPECT_FALSE(eng::Application::IsQuitting());
}

// gtest builds the test names from the generator's result, so the case names must be unique and
// free of blanks.
INSTANTIATE_TEST_SUITE_P(Prompts, PrivacyPrompt,
                         ::testing::Values(PromptCase{"SaleOfData", &RirezururizediCheats::OpenCCPAPopup, "Your data",
                                                      "Do not sell my data?", CCPA::CCPAOutKey, &CCPA::CCPAOptOut},
                                           PromptCase{"DataProcessing", &RirezururizediCheats::OpenGDPRPopup, "Processing",
                                                      "May we process your data?", CCPA::GDPROutKey, &CCPA::GDPROptOut}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

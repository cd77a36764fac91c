/*
 * Drives the legacy promo field against a development backend started inside the test and checks
 * three things: the text the field ends up showing, the form the backend received, and the log.
 * The fixture configures and starts the backend, points the claim code at its address and then
 * builds the game objects. Enter types a code and claims it, and Until steps the engine until the
 * awaited text appears, since an answer arrives only while the engine runs. The last test needs no
 * server and hands answers straight to NetState.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "DevtoolsTestSupport.h"
#include "devbackend/DevBackend.h"
#include "devbackend/cheats/CheatsService.h"
#include "devtools/codes/QuarnNetInputField.h"
#include "online/crosspromo/QuarnCrossActions.h"
#include "online/http/HttpRequestCore.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Http.h"
#include "platform/ui/InputField.h"
#include "tests/testmain/HttpTestKit.h"

namespace {

using bm::NetState;
using bm::QuarnNetActions;
using bm::QuarnNetInputField;

// The legacy promo field, its claim and this game's cross-promotion name, against the development
// backend's legacy claim endpoint.
class LegacyPromoField : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        backend.Group<devbackend::RewardCodes>().ServeSampleCodes("Tuftling");
        backend.Server().KeepContents(true);   // the tests read the forms sent
        ASSERT_TRUE(backend.Start()) << backend.Server().Error();
        QuarnNetActions::UseServer(backend.BaseUrl() + "/");
        eng::GameObject::Create("HttpRequestCore")->AddComponent<bm::HttpRequestCore>();
        eng::GameObject* cross = eng::GameObject::Create("CrossActions");
        // The object stays inactive while its parts are filled in and is activated last, so
        // whatever runs on enabling finds downloadOnEnable already false and the interstitial,
        // which holds the game name, already set.
        cross->SetActive(false);
        auto* interstitial = eng::GameObject::Create("Interstitial", cross)->AddComponent<bm::QuarnCrossInterstatial>();
        interstitial->gameName = "Tuftling";
        interstitial->tutorialFinishedPlayerPrefsKey = "FinishedTuto";
        auto* actions = cross->AddComponent<bm::QuarnCrossActions>();
        actions->downloadOnEnable = false;
        actions->_hInsertitial = interstitial;
        cross->SetActive(true);
        eng::GameObject::Create("NetActions")->AddComponent<QuarnNetActions>();
        eng::GameObject* object = eng::GameObject::Create("PromoField");
        // The input field goes onto the object first because the promo component is handed no
        // reference to it and works with the one beside it.
        input = object->AddComponent<eng::InputField>();
        field = object->AddComponent<QuarnNetInputField>();
        field->secretKeys = {bm::SecretPassword{"OpenSesame", 1, 2, {3}, "yes"}};
        shown.Start();
    }
    void TearDown() override {
        shown.Stop();
        // The server address is set through a static call and would outlast this test, so it is
        // taken back before the backend stops.
        QuarnNetActions::UseServer(std::nullopt);
        backend.Stop();
        DevWorld::TearDown();
        eng::Http::ResetForTests();
    }
    // Sets the text without raising change events and then calls the claim directly, so the
    // field's text is the claim's sole input.
    void Enter(const std::string& text) {
        input->SetTextWithoutNotify(text);
        field->CallPromoCode();
    }
    bool Until(const std::function<bool()>& done) { return eng::test::StepUntilAnswered(*engine, done); }
    size_t Claims() { return backend.Server().RequestsTo("/api/claim-reward").size(); }

    devbackend::DevBackend backend;
    eng::InputField* input = nullptr;
    QuarnNetInputField* field = nullptr;
    devtest::UiAndLog shown;
};

TEST_F(LegacyPromoField, AClaimShowsTheRewardsReplyWithARandomClaimerAndTheGamesName) {
    EXPECT_EQ(input->text, "") << "the field is cleared when it is enabled";
    Enter("welcome2024");
    ASSERT_TRUE(Until([&] { return input->text == "Welcome back!"; }));
    const auto sent = backend.Server().RequestsTo("/api/claim-reward");
    ASSERT_EQ(sent.size(), 1u);
    // The pattern is anchored at both ends, so it fixes the order of the three form values and
    // leaves no room for a fourth. The claimer is four groups of 4, 4, 12 and 8 digits.
    EXPECT_TRUE(std::regex_search(sent[0].body, std::regex(R"(^uuid=\d{4}-\d{4}-\d{12}-\d{8}&reward=welcome2024&gameName=Tuftling$)")))
        << sent[0].body;
    EXPECT_EQ(shown.log->Count("Reward: Tuftling"), 1);
    EXPECT_EQ(shown.log->Count("WWW Succes: "), 1);
}

TEST_F(LegacyPromoField, AnUnknownCodeIsAFailedCall) {
    Enter("nothing");
    ASSERT_TRUE(Until([&] { return input->text == "u.u"; }));
    EXPECT_EQ(shown.log->Count("WWW Error: "), 1);
}

TEST_F(LegacyPromoField, AnotherGamesRewardIsTheWrongGame) {
    // The backend knows this code but ties it to Snowpaw, while the fixture's game name is
    // Tuftling. The field therefore shows the wrong-game text and not the reply "Snow for you".
    backend.Group<devbackend::RewardCodes>().SetLegacyCode("snowcode", "Snowpaw", "Snow for you");
    Enter("snowcode");
    ASSERT_TRUE(Until([&] { return input->text == "Wrong game!"; }));
}

TEST_F(LegacyPromoField, SecretsAndCheaterCodesNeverReachTheServer) {
    // The secret is stored as "OpenSesame" and still matches in lower case, unlike the cheater
    // codes. Neither of the first two entries may send anything, so the single claim counted at
    // the end belongs to the third.
    Enter("opensesame");
    Enter("RestockHallSet");
    EXPECT_EQ(input->text, "Cheater cheater!");
    Enter("restockhallset");   // cheater codes match exactly: this one is claimed
    ASSERT_TRUE(Until([&] { return input->text == "u.u"; }));
    EXPECT_EQ(Claims(), 1u);
}

TEST_F(LegacyPromoField, WithoutAGameNameOrAnEmptyCodeNothingIsSent) {
    Enter("");
    // The claim takes its game name from this interstitial, so without it a valid code is not sent
    // either.
    bm::QuarnCrossActions::instance()->_hInsertitial = nullptr;
    Enter("welcome2024");
    // No answer is expected, so there is nothing to wait for. Half a second gives a request sent
    // by mistake time to show up in the count.
    engine->StepFor(0.5);
    EXPECT_EQ(Claims(), 0u);
    EXPECT_EQ(input->text, "welcome2024");
}

TEST(LegacyPromoState, SlugKeysAndAnswersThatAreNoReward) {
    EXPECT_EQ(NetState::SlugKey(" Summer Sale 2024 "), "summersale2024");
    int heard = 0;
    const eng::EventHandle h = NetState::SuccesfullPromoEvent().Add([&](const bm::Reward&) { ++heard; });
    // This is valid JSON but an array and not a reward object, so it must not raise the event. The
    // object on the next line does, which makes the expected count 1.
    NetState::SuccesfullCall("[1,2]");
    NetState::SuccesfullCall(R"({"game":"Tuftling","reply":"hi","bundles":[{"reward_type":"GEMS","quantity":5}]})");
    // The event is reached through a static call and the handler refers to a local variable, so it
    // has to be removed before the test returns.
    NetState::SuccesfullPromoEvent().Remove(h);
    EXPECT_EQ(heard, 1);
}

}  // namespace

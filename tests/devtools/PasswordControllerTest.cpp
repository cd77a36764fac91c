/*
 * Types codes into a code-entry field and checks where each one goes, what the field then shows
 * and what the device remembers. One loopback HTTPS server plays both the reward-code server and
 * the cheats server, answers with two strings a test can replace, and records requests so that
 * claims and redeems can be counted. A local code runs on the device and sends nothing; another
 * code is claimed, and on the QA device it is redeemed as a cheat as well. Answers arrive while
 * the engine steps, and presses in a row need engine time between them. The closing tests check
 * code splitting and mail addresses without a server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DevtoolsTestSupport.h"
#include "devbackend/LoopbackServer.h"
#include "devbackend/TestCertificates.h"
#include "devtools/CheatGate.h"
#include "devtools/CheatsManager.h"
#include "devtools/codes/PasswordController.h"
#include "framework/tools/KeysFile.h"
#include "online/CCPA.h"
#include "online/http/HttpRequestCore.h"
#include "platform/core/Base64.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/Http.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/services/AdMediation.h"
#include "services/Quarn.h"
#include "services/ads/AdsManager.h"
#include "services/ads/TapJoyOfferwall.h"
#include "services/ads/ToolAdsManager.h"
#include "tests/testmain/TestKit.h"
#include "tests/testmain/CaseNames.h"
#include "tests/testmain/HttpTestKit.h"

namespace {

using bm::HttpPasswordRequest;
using bm::PasswordController;

// The reward-code server and the cheats server as one loopback HTTPS server; a code-entry field
// with its button; the cheat service running.
class CodeEntry : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        bm::CheatsManager::ResetForTests();
        // This is static and is kept from one controller to the next, so a press made in an
        // earlier test could otherwise block the first press of this one.
        PasswordController::waitToClick = -1;
        ASSERT_TRUE(authority.Valid());
        ASSERT_TRUE(authority.WriteCertificate(folder.path() / "ca.pem"));
        // The server's certificate is issued by the test's own authority, so the HTTP client has
        // to be given that authority before the first request, or the connection would be refused.
        eng::Http::SetTrustedAuthorities(folder.path() / "ca.pem");
        server = std::make_unique<devbackend::LoopbackServer>(authority.Issue({"localhost"}, {"127.0.0.1"}));
        // Both handlers read the answer string when a request comes in, so a test can change it
        // after the server has started.
        server->Post("/codes/api/claimV2/", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content(rewardAnswer, "application/json");
        });
        server->Get(R"(/api/v2/cheats/game/redeem/(.+))", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content(cheatAnswer, "application/json");
        });
        ASSERT_TRUE(server->Start()) << server->Error();
        HttpPasswordRequest::UseServer(server->BaseUrl() + "/codes/");
        bm::CheatsManager::UseServer(server->BaseUrl() + "/api/v2/cheats");
        // Must match the key that signs cheat bundles in the tests, or their signatures would not
        // verify.
        bm::CheatGate::UsePublicKeyForTests(key.PublicBase64());
        eng::GameObject::Create("HttpRequestCore")->AddComponent<bm::HttpRequestCore>();
        eng::GameObject::Create("Cheats")->AddComponent<bm::CheatsManager>()->Init();
        controller = MakeController();
        shown.Start();
    }
    void TearDown() override {
        shown.Stop();
        // These overrides are set through static calls and would reach the next test, which would
        // then start with the address of a stopped server.
        HttpPasswordRequest::UseServer(std::nullopt);
        bm::CheatsManager::UseServer(std::nullopt);
        bm::CheatGate::UsePublicKeyForTests(std::nullopt);
        // The handlers use the answer strings through this fixture, and those are declared after
        // the server and so destroyed before it. Ending the server here keeps them alive for as
        // long as it can use them.
        server.reset();
        bm::CheatsManager::ResetForTests();
        DevWorld::TearDown();
        eng::Http::ResetForTests();
    }
    // Builds a controller of the given class with its own field and button. It also repoints the
    // fixture's field and button, so Type, Press and Shown act on the controller made last; an
    // earlier one stays alive and is reached through its own _inputField.
    template <class C = PasswordController>
    C* MakeController() {
        eng::GameObject* object = eng::GameObject::Create("Codes");
        field = object->AddComponent<eng::InputField>();
        button = object->AddComponent<eng::Button>();
        // Kept inactive until the field, the button and the local codes are set, so that enabling
        // finds them in place.
        object->SetActive(false);
        auto* made = object->AddComponent<C>();
        made->_inputField = field;
        made->_acceptButton = button;
        made->cheats = {"ñLocal"};
        object->SetActive(true);
        return made;
    }
    // A device counts as the QA device when its own identifier is stored under this key.
    static void BecomeQADevice() {
        eng::PlayerPrefs::SetString(bm::CheatsManager::QAMenuKey, eng::DeviceInfo::UniqueIdentifier());
    }
    void Type(const std::string& text) { field->SetTextWithoutNotify(text); }
    // Invokes the click event directly, so no layout or engine step is needed before a press.
    void Press() { button->onClick.Invoke(); }
    bool Until(const std::function<bool()>& done) { return eng::test::StepUntilAnswered(*engine, done); }
    size_t Claims() const { return server->RequestsTo("/codes/api/claimV2/").size(); }
    // The code follows this path in the request, so the count matches by prefix.
    size_t Redeems() const { return server->RequestsTo("/api/v2/cheats/game/redeem/").size(); }
    std::string Shown() const { return field->text; }
    // Builds a successful answer for this very game, since an answer naming another game grants
    // nothing. The bundles go in as raw JSON, and the markup in the reply is expected to reach the
    // field unchanged.
    std::string Granted(const std::string& bundles) const {
        return R"({"success":1,"game":")" + bm::KeysFile::ProjectName() + R"(","reply":"Enjoy <b>it</b>","bundles":)" + bundles + "}";
    }

    devtest::TestKey key{5};
    devbackend::CertificateAuthority authority{"Test authority"};
    std::unique_ptr<devbackend::LoopbackServer> server;
    // The default answers grant nothing: the reward answer has no success value and the cheat
    // answer denies it, so an untouched setup ends in a wrong code.
    std::string rewardAnswer = "{}";
    std::string cheatAnswer = R"({"success":0})";
    PasswordController* controller = nullptr;
    eng::InputField* field = nullptr;
    eng::Button* button = nullptr;
    devtest::UiAndLog shown;
};

TEST_F(CodeEntry, ACodeWithParametersGoesToBothServersOnTheQADevice) {
    BecomeQADevice();
    // The bundle is built as text and travels as a string inside the answer, because the signature
    // is made over exactly this text together with the device identifier and the code.
    const std::string bundle = std::string(R"({"Variables":[{"idVariable":")") + devtest::NameId +
                               R"(","value":"Mallory","operation":0}],"Methods":[]})";
    cheatAnswer = nlohmann::json{{"success", 1}, {"bundle", {{"json", bundle}, {"signature", key.SignCheat(eng::DeviceInfo::UniqueIdentifier(), bundle, "abc")}}}}.dump();
    Type("abc  1 , 2");
    Press();
    ASSERT_TRUE(Until([&] { return PlayerName() == "Mallory"; }));
    ASSERT_EQ(Claims(), 1u);
    // The claim carries the bare code; the typed parameters go to the cheats server alone.
    EXPECT_EQ(server->RequestsTo("/codes/api/claimV2/")[0].body, "uuid=" + eng::DeviceInfo::UniqueIdentifier() + "&reward=abc");
    ASSERT_EQ(Redeems(), 1u);
    const std::string target = server->RequestsTo("/api/v2/cheats/game/redeem/")[0].target;
    EXPECT_EQ(target.rfind("/api/v2/cheats/game/redeem/abc?bundleName=", 0), 0u) << target;
    // The typed "1 , 2" is sent as "1,2": the blanks around the comma are dropped and the comma is
    // percent-encoded as %2C.
    EXPECT_NE(target.find("&lrc=0&params=1%2C2"), std::string::npos) << target;
    EXPECT_EQ(bm::CheatsManager::GetCheatUses("abc"), 1);
    EXPECT_EQ(Shown(), "abc  1 , 2");   // a cheat leaves the text as typed
}

TEST_F(CodeEntry, PressesCloserThanHalfASecondSendOneRequestEvenInANewScene) {
    // The answer waits until both presses are made, so the first one cannot be answered in between.
    server->SetFault("/codes", devbackend::Fault::Hold().Times(1));
    Type("abc");
    Press();
    // At 0.3 seconds the second press still falls within the half second, and a new controller
    // must not start the wait afresh.
    engine->StepFor(0.3);
    // A controller of the next scene, pressed at once.
    PasswordController* next = MakeController();
    ASSERT_NE(next, controller);
    Type("abc");
    Press();
    ASSERT_TRUE(Until([&] { return server->HeldCount() == 1; }));
    server->ReleaseHeld();
    ASSERT_TRUE(Until([&] { return Shown() == "WRONG CODE!"; }));
    // Gives a second request time to arrive before the claims are counted.
    engine->StepFor(0.5);
    EXPECT_EQ(Claims(), 1u);
}

TEST_F(CodeEntry, AGrantedCodeIsGrantedOncePerDevice) {
    // The designer-bound fields hear nothing: the outcome goes through the code entry's own events.
    int designerBound = 0;
    controller->OnRequestSuccess.Add([&](bm::RewardResponse) { ++designerBound; });
    controller->OnRequestError.Add([&] { ++designerBound; });
    // The type is matched whatever its letter case, and the quantity 0 is stored as age 1, the
    // lower bound.
    rewardAnswer = Granted(R"([{"reward_type":"agegate","quantity":0}])");
    Type("ABC");
    Press();
    ASSERT_TRUE(Until([&] { return Shown() == "Enjoy <b>it</b>"; }));
    // Used codes are kept in lower case, each followed by a comma, so "ABC" is recorded as "abc,".
    EXPECT_EQ(eng::PlayerPrefs::GetString(PasswordController::CodesUsedKey), "abc,");
    EXPECT_EQ(eng::PlayerPrefs::GetInt(bm::CCPA::PlayerAgeKey), 1);
    EXPECT_FALSE(controller->isCheatBeingProcessed);

    // Just over the half second that must lie between two presses.
    engine->StepFor(0.6);
    Type("abc");
    Press();
    ASSERT_TRUE(Until([&] { return Shown() == "u.u"; }));
    // An entry is a whole code: "bc" is not "abc".
    EXPECT_TRUE(PasswordController::CodeUsed("abc"));
    EXPECT_FALSE(PasswordController::CodeUsed("bc"));
    EXPECT_EQ(Redeems(), 0u);   // not the QA device
    EXPECT_EQ(designerBound, 0);
}

// One course of two claims: what is typed first, what may replace it while the claim is out, what
// is typed next, and whether that second code pays.
struct UsedCodeCase {
    const char* what;
    const char* typed;
    const char* editedWhileOut;   // typed into the field while the claim waits for its answer; none: left alone
    const char* typedNext;
    bool nextPays;
    const char* recorded;         // "CodesUsed" at the end
};
// GoogleTest calls this to print the case by its description in messages, in place of the raw
// bytes of the struct.
void PrintTo(const UsedCodeCase& c, std::ostream* os) { *os << c.what; }

class UsedCodes : public CodeEntry, public ::testing::WithParamInterface<UsedCodeCase> {};

// The used-code record is made of the code the claim sent, never of the field's text when the answer comes.
TEST_P(UsedCodes, RecordTheCodeOfTheClaim) {
    const UsedCodeCase& c = GetParam();
    rewardAnswer = Granted(R"([{"reward_type":"GEMS","quantity":50}])");
    // The answer is held back only for the edited case, so the field is certain to change before
    // the answer is read. Only the first claim is held; the second is answered at once.
    if (c.editedWhileOut) server->SetFault("/codes", devbackend::Fault::Hold().Times(1));
    Type(c.typed);
    Press();
    if (c.editedWhileOut) {
        ASSERT_TRUE(Until([&] { return server->HeldCount() == 1; }));
        Type(c.editedWhileOut);
        server->ReleaseHeld();
    }
    ASSERT_TRUE(Until([&] { return Shown() == "Enjoy <b>it</b>"; }));
    engine->StepFor(2.1);
    Type(c.typedNext);
    Press();
    // Typing has overwritten the first answer, so this cannot be satisfied by the text left over
    // from the first claim.
    ASSERT_TRUE(Until([&] { return Shown() == "Enjoy <b>it</b>" || Shown() == "u.u"; }));
    EXPECT_EQ(Shown(), c.nextPays ? "Enjoy <b>it</b>" : "u.u");
    EXPECT_EQ(eng::PlayerPrefs::GetString(PasswordController::CodesUsedKey), c.recorded);
    // A used code is still sent to the server, which grants it again; the refusal is made on the
    // device when the answer arrives.
    EXPECT_EQ(Claims(), 2u);
}

// In the parameter case, "spring50 a, b" is claimed and recorded as "spring50", so "Spring50"
// without parameters is refused as used. In the edited case the record holds "spring50", which was
// sent, and not "summer50", which was in the field when the answer came. The last case pays twice
// and leaves two entries.
INSTANTIATE_TEST_SUITE_P(
    Codes, UsedCodes,
    ::testing::Values(UsedCodeCase{"a blank after the code", "spring50 ", nullptr, "spring50", false, "spring50,"},
                      UsedCodeCase{"upper case", "SPRING50", nullptr, "spring50", false, "spring50,"},
                      UsedCodeCase{"parameters after the code", "spring50 a, b", nullptr, "Spring50", false, "spring50,"},
                      UsedCodeCase{"the field edited while the claim is out", "spring50", "summer50", "spring50", false,
                                   "spring50,"},
                      UsedCodeCase{"another code", "spring50", nullptr, "summer50", true, "spring50,summer50,"}),
    [](const auto& info) { return eng::test::CaseName(info.param.what); });

// Hands the bundles straight to the controller, without a claim. Against a stored age of 30, a
// quantity of 80 changes nothing and 12 replaces it.
TEST_F(CodeEntry, AnAgeCodeMayLowerTheStoredAgeButNeverRaiseIt) {
    eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, 30);
    bm::RewardResponse reward;
    reward.bundles = std::vector<bm::RewardResponseData>{{"", 80, "AGEGATE", ""}};
    controller->CheckExistingRewardBundlesAndDo(reward);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(bm::CCPA::PlayerAgeKey), 30);
    reward.bundles = std::vector<bm::RewardResponseData>{{"", 12, "AgeGate", ""}};
    controller->CheckExistingRewardBundlesAndDo(reward);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(bm::CCPA::PlayerAgeKey), 12);
}

// The two refusals differ: another game's answer shows "u.u", while an answer without success
// shows the wrong-code text even though it names this game. Neither stores an age or records the
// code as used.
TEST_F(CodeEntry, AnotherGamesCodeOrOneWithoutSuccessGrantsNothing) {
    rewardAnswer = R"({"success":1,"game":"SomeOtherGame","reply":"x","bundles":[{"reward_type":"AGEGATE","quantity":3}]})";
    Type("abc");
    Press();
    ASSERT_TRUE(Until([&] { return Shown() == "u.u"; }));
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(bm::CCPA::PlayerAgeKey));

    rewardAnswer = R"({"success":0,"game":")" + bm::KeysFile::ProjectName() + R"(","reply":"x","bundles":[{"reward_type":"AGEGATE","quantity":3}]})";
    engine->StepFor(2.1);
    Type("abd");
    Press();
    ASSERT_TRUE(Until([&] { return Shown() == "WRONG CODE!"; }));
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(bm::CCPA::PlayerAgeKey));
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(PasswordController::CodesUsedKey));
}

// One way for a claim to fail: a fault the server plays, or an address where nothing listens. The
// fault is empty when the port is closed.
struct BadAnswer {
    const char* what;
    std::optional<devbackend::Fault> fault;
    bool closedPort;
};
void PrintTo(const BadAnswer& b, std::ostream* os) { *os << b.what; }

class CodeEntryFailures : public CodeEntry, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(CodeEntryFailures, ShowWrongCodeAndNeverReachTheCheatsServerOffTheQADevice) {
    if (GetParam().fault) server->SetFault("/codes", *GetParam().fault);
    // Replaces the address set up by the fixture, so the claim cannot connect at all; TearDown
    // takes this override back too.
    if (GetParam().closedPort) HttpPasswordRequest::UseServer("https://127.0.0.1:1/codes/");
    Type("abc");
    Press();
    ASSERT_TRUE(Until([&] { return Shown() == "WRONG CODE!"; }));
    EXPECT_FALSE(controller->isCheatBeingProcessed);
    EXPECT_EQ(Redeems(), 0u);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(PasswordController::CodesUsedKey));
}

// The HTTP 500 answer has a body that says success, to show that the status counts and not the
// body.
INSTANTIATE_TEST_SUITE_P(Answers, CodeEntryFailures,
                         ::testing::Values(BadAnswer{"closed port", std::nullopt, true},
                                           BadAnswer{"HTTP 500", devbackend::Fault::Status(500, "{\"success\":1}"), false},
                                           BadAnswer{"malformed", devbackend::Fault::Malformed(), false}),
                         [](const auto& info) { return eng::test::CaseName(info.param.what); });

// The claim itself gets the default answer, which grants nothing, so the result hangs on the cheat
// answer. The redeem count of 1 shows that the cheats server was really asked.
TEST_F(CodeEntry, OnTheQADeviceAMalformedCheatAnswerIsAWrongCodeToo) {
    BecomeQADevice();
    server->SetFault("/api/v2/cheats", devbackend::Fault::Malformed());
    Type("abc");
    Press();
    ASSERT_TRUE(Until([&] { return Shown() == "WRONG CODE!"; }));
    EXPECT_EQ(Redeems(), 1u);
}

// A local code works on any phone without a network: a player's phone runs it and asks no server,
// and so does the QA device.
TEST_F(CodeEntry, LocalCodesRunOnEveryDeviceAndAskNoServer) {
    Type("ñLocal x");
    Press();
    // A local code brings no answer to wait for, so a fixed time passes before the log and the
    // claims are checked.
    engine->StepFor(0.5);
    EXPECT_EQ(shown.log->Count("CheckLocalCheats"), 1);
    EXPECT_EQ(Shown(), "ñLocal x");
    EXPECT_EQ(Claims(), 0u);
    engine->StepFor(2.1);
    BecomeQADevice();
    Type("ñLocal x");
    Press();
    engine->StepFor(0.5);
    EXPECT_EQ(shown.log->Count("CheckLocalCheats"), 2);
    EXPECT_EQ(Claims(), 0u);
    // A code that is not local still goes to the reward-code server.
    engine->StepFor(2.1);
    // Local codes match in letter case, so the small "l" makes this a different code, which is
    // claimed.
    Type("ñlocal x");
    Press();
    ASSERT_TRUE(Until([&] { return Claims() == 1; }));
}

// The game's controller with the shipped local codes; the show-ad code plays a rewarded video
// through the root object's ads, with no placement name, and asks no server.
TEST_F(CodeEntry, TheShippedShowAdCodeShowsARewardedVideoOnTheQADevice) {
    // Copies the shipped list into the test's data folder, under the path from which
    // LoadLocalCodes reads by default.
    eng::test::WriteFile(folder.path() / "data" / (std::string(PasswordController::LocalCodesPath) + ".json"),
                         eng::test::ReadFile(std::string(BM_TEST_DATA_DIR) + "/Cheats/LocalCodes.json"));
    // From here on, typing and pressing act on this controller.
    auto* game = MakeController<bm::TuftlingPasswordController>();
    ASSERT_TRUE(game->LoadLocalCodes());
    EXPECT_TRUE(game->IsCheat("KeepQz"));
    EXPECT_FALSE(game->IsCheat("keepqz")) << "local codes match in letter case too";
    EXPECT_EQ(game->flipMarkingsCode, "ñFlipMarkings");

    // The ad state is held statically, so it is reset both before and after the test.
    eng::AdMediation::ResetForTests();
    bm::AdsManager::ResetForTests();
    eng::GameObject* root = eng::GameObject::Create("Quarn");
    auto* quarn = root->AddComponent<bm::Quarn>();
    eng::GameObject* adsObject = eng::GameObject::Create("Ads", root);
    auto* mediation = adsObject->AddComponent<bm::AdsManager>();
    adsObject->AddComponent<bm::TapJoyOfferwall>();
    auto* ads = adsObject->AddComponent<bm::ToolAdsManager>();
    // The ad objects are linked together before InitManagers runs, so that initialising finds
    // them.
    ads->_adsManager = mediation;
    quarn->adsManager = ads;
    quarn->InitManagers();
    eng::AdMediation::SetVideoAvailable(true);
    engine->StepFor(0.2);

    BecomeQADevice();
    Type("KeepQz");
    Press();
    engine->StepFor(0.2);
    const std::vector<std::string> calls = eng::AdMediation::Calls();
    // The recorded call ends in a blank because an empty placement name follows it.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "showRewardedVideo "), 1);
    EXPECT_EQ(Claims(), 0u);
    EXPECT_EQ(shown.log->Count("CheckLocalCheats"), 1);
    // The objects using the ads are destroyed first and given engine time to go, and then the
    // shared ad state is reset.
    eng::Destroy(root);
    engine->StepFor(0.1);
    eng::AdMediation::ResetForTests();
    bm::AdsManager::ResetForTests();
}

TEST_F(CodeEntry, UnreadableLocalCodesLeaveTheControllersOwn) {
    // This is valid JSON, but "cheats" is a string and not a list. Loading has to fail with an
    // error in the log and leave the controller's own list as it was; a missing file fails too.
    eng::test::WriteFile(folder.path() / "data/Cheats/Broken.json", R"({"cheats":"not a list"})");
    EXPECT_FALSE(controller->LoadLocalCodes("Cheats/Broken"));
    EXPECT_EQ(controller->cheats, std::vector<std::string>{"ñLocal"});
    EXPECT_FALSE(controller->LoadLocalCodes("Cheats/Missing"));
    EXPECT_EQ(shown.log->Count(eng::LogLevel::Error, "The local codes at Cheats/Broken are not readable"), 1);
}

// The game's controller grants through the framework's bundles.
TEST_F(CodeEntry, TheGamesControllerGrantsAsTheFrameworksDoes) {
    auto* game = MakeController<bm::TuftlingPasswordController>();
    rewardAnswer = Granted(R"([{"reward_type":"AGEGATE","quantity":80}])");
    Type("kidsmode");
    Press();
    ASSERT_TRUE(Until([&] { return Shown() == "Enjoy <b>it</b>"; }));
    // No age is stored beforehand, so 80 is not refused as a raise; it is cut to the upper bound
    // of 65.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(bm::CCPA::PlayerAgeKey), 65);
    EXPECT_FALSE(game->isCheatBeingProcessed);
    // The other field alive heard the answer too; the grant was the sending field's alone.
    EXPECT_EQ(controller->_inputField->text, "");
    EXPECT_EQ(eng::PlayerPrefs::GetString(PasswordController::CodesUsedKey), "kidsmode,");
}

// With a stored age of 10 the identifier differs from the device's and stays the same on a second
// call. Once the age is 30, the device's own identifier is used again.
TEST_F(CodeEntry, AMinorsClaimsCarryARandomIdentifierKeptPerInstall) {
    eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, 10);
    const std::string first = HttpPasswordRequest::ClaimIdentifier();
    EXPECT_NE(first, eng::DeviceInfo::UniqueIdentifier());
    EXPECT_EQ(HttpPasswordRequest::ClaimIdentifier(), first);
    eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, 30);
    EXPECT_EQ(HttpPasswordRequest::ClaimIdentifier(), eng::DeviceInfo::UniqueIdentifier());
}

struct SplitCase {
    const char* text;
    const char* code;
    const char* parameters;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
class TypedCodes : public ::testing::TestWithParam<SplitCase> {};
// In "abc  1 , 2" the code ends at the first blank, the blanks before the parameters are dropped
// and those inside them stay, giving "abc" and "1 , 2". A text starting with a blank has an empty
// code. "a!b c" is not split and is taken whole as the code.
TEST_P(TypedCodes, SplitIntoCodeAndParameters) {
    const auto [code, parameters] = HttpPasswordRequest::Split(GetParam().text);
    EXPECT_EQ(code, GetParam().code);
    EXPECT_EQ(parameters, GetParam().parameters);
}
// Cases are named by index because the texts contain blanks and signs that GoogleTest does not
// allow in test names.
INSTANTIATE_TEST_SUITE_P(Texts, TypedCodes,
                         ::testing::Values(SplitCase{"abc  1 , 2", "abc", "1 , 2"}, SplitCase{"abc", "abc", ""},
                                           SplitCase{"ñWarbleQuip a b", "ñWarbleQuip", "a b"},
                                           SplitCase{"a!b c", "a!b c", ""}, SplitCase{" x", "", "x"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct MailCase {
    const char* address;
    bool valid;
};
void PrintTo(const MailCase& c, std::ostream* os) { *os << c.address; }
class MailAddresses : public ::testing::TestWithParam<MailCase> {};
TEST_P(MailAddresses, AreCheckedWhole) { EXPECT_EQ(PasswordController::IsValidEmail(GetParam().address), GetParam().valid); }
// A dot in the part before the @ must stand between other characters, so a leading, trailing or
// doubled dot fails, while a quoted part may hold a blank. The ending needs more than one letter
// and no digit, which rules out "host.c" and "host.com1".
INSTANTIATE_TEST_SUITE_P(Addresses, MailAddresses,
                         ::testing::Values(MailCase{"qa@brackenmoor.example", true}, MailCase{"Q.A+x@Sub.Host.org", true},
                                           MailCase{R"("a b"@host.com)", true}, MailCase{".qa@host.com", false},
                                           MailCase{"qa.@host.com", false}, MailCase{"q..a@host.com", false},
                                           MailCase{"qa@h.com", false}, MailCase{"qa@host.c", false},
                                           MailCase{"qa@host.com1", false}, MailCase{"qahost.com", false},
                                           MailCase{"@host.com", true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace

/*
 * Checks that a bundle of replay cheats runs only when it is signed with the expected key for this
 * device and the device is the QA device. The same bundle arrives either as a push message or as
 * the cheats server's answer to a typed code. The refused cases look for every trace a cheat could
 * leave: clicks, a running replay or recording, downloads, toasts and counted uses. A last test
 * sends the bundle properly signed and expects all three cheats to take effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "devtools/CheatGate.h"
#include "devtools/CheatsManager.h"
#include "devtools/codes/PasswordController.h"
#include "devtools/replay/ReadReplayInputs.h"
#include "devtools/replay/WriteReplayInputs.h"
#include "online/backend/PushedCheats.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "tests/devtools/CheatsServerSupport.h"
#include "tests/devtools/DevtoolsTestSupport.h"
#include "tests/devtools/replay/ReplayTestSupport.h"
#include "tests/testmain/CaseNames.h"
#include "tests/testmain/HttpTestKit.h"

namespace {

using bm::CheatsManager;

// One bundle with three replay cheats: play a macro that taps the button, start a recording, and
// download macro 7 to play it.
std::string ReplayBundle() {
    // The part the three methods share; each copy below adds its own methodGUID and parameters.
    const nlohmann::json replay = {{"classGUID", "EF1E027B-DC41-47D2-9BFA-88DC03D79D99"}};
    nlohmann::json execute = replay, record = replay, download = replay;
    execute["methodGUID"] = "6DFD97FE-C2CF-4DFB-9D6D-D72707B4BE42";
    // The braces give an array with one object of type and value. The tap at x 810 falls on the
    // button, which fills the right half from 540 on.
    execute["parameters"] = {{{"type", "System.String"}, {"value", "Resolution 1080 x 1920 @ 60Hz\nTap 810 960\n"}}};
    record["methodGUID"] = "00D14622-AEF0-4316-97C3-564EC40B1314";
    // An explicit empty array, because a default json value would be written as null.
    record["parameters"] = nlohmann::json::array();
    download["methodGUID"] = "CBD7ADBA-6FBA-435E-ABA7-11B40752F233";
    // Parameter values travel as text, numbers included; the type beside them tells how to read
    // them.
    download["parameters"] = {{{"type", "System.Int32"}, {"value", "7"}}};
    // The signature is made over this exact text, so a test builds the bundle once and passes the
    // same string to the signing and to the sending.
    return nlohmann::json{{"Variables", nlohmann::json::array()}, {"Methods", {execute, record, download}}}.dump();
}

// The cheat service with the tests' cheat key; the reward-code server and the cheats server (which
// keeps macro 7) on one loopback server; a code-entry field; a 1080 x 1920 display with a button on
// its right half; the player and the recorder.
class ReplayCheatGate : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        CheatsManager::ResetForTests();
        bm::PushedCheats::Register(nullptr);
        bm::PasswordController::waitToClick = -1;
        eng::Screen::ResetForTests();
        // The gate now checks against the public half of key, so what SignedFor() signs counts as
        // good. The setting outlives the fixture, which is why TearDown takes it back with
        // nullopt.
        bm::CheatGate::UsePublicKeyForTests(key.PublicBase64());
        devbackend::LoopbackServer& s = cheats.Make(folder.path());
        // The reward-code server answers with an empty object, so a typed code is not settled
        // here: on the QA device it goes on to the cheats server, elsewhere it ends as a wrong
        // code.
        s.Post("/codes/api/claimV2/", [](const httplib::Request&, httplib::Response& r) { r.set_content("{}", "application/json"); });
        // codeAnswer is read when the request comes in, not when the handler is set up, so a test
        // can still choose the answer as long as it does so before typing the code.
        s.Get(R"(/api/v2/cheats/game/redeem/(.+))", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content(codeAnswer, "application/json");
        });
        s.Get(R"(/api/v2/cheats/game/macros/(\d+))", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(devtest::MacroAnswer("Resolution 1080 x 1920 @ 60Hz\nWait 0.5\nTap 810 960\n"), "application/json");
        });
        ASSERT_TRUE(cheats.Start());
        bm::HttpPasswordRequest::UseServer(cheats.server->BaseUrl() + "/codes/");
        eng::GameObject::Create("Cheats")->AddComponent<CheatsManager>()->Init();

        eng::GameObject* codes = eng::GameObject::Create("Codes");
        field = codes->AddComponent<eng::InputField>();
        accept = codes->AddComponent<eng::Button>();
        // Inactive until the entry has its field and button, then switched on with both in place.
        codes->SetActive(false);
        auto* entry = codes->AddComponent<bm::PasswordController>();
        entry->_inputField = field;
        entry->_acceptButton = accept;
        codes->SetActive(true);

        // clicks goes up with each click on the button; the tests read it as proof that a macro's
        // tap was really played.
        devtest::RightHalfTarget(&clicks);
        eng::GameObject* replay = eng::GameObject::Create("Replay");
        player = replay->AddComponent<bm::ReadReplayInputs>();
        recorder = replay->AddComponent<bm::WriteReplayInputs>();
        replay->AddComponent<bm::SaveReplayInputs>();
        shown.Start();
        Frames(1);
    }
    void TearDown() override {
        shown.Stop();
        // The server address, the key and the pushed cheats are held outside the fixture, so each
        // is put back here, or the next test would start with them.
        bm::HttpPasswordRequest::UseServer(std::nullopt);
        cheats.Stop();
        bm::CheatGate::UsePublicKeyForTests(std::nullopt);
        bm::PushedCheats::Register(nullptr);
        CheatsManager::ResetForTests();
        DevWorld::TearDown();
        eng::Http::ResetForTests();
    }
    bool Until(const std::function<bool()>& done) { return eng::test::StepUntilAnswered(*engine, done); }
    size_t Redeems() const { return cheats.server->RequestsTo("/api/v2/cheats/game/redeem/").size(); }
    size_t Downloads() const { return cheats.server->RequestsTo("/api/v2/cheats/game/macros/").size(); }
    // The signature covers the device, the bundle and the code. The code is "replay" here, in
    // TypeCode() and in the pushes, so a mismatch can only come from the part a case changes on
    // purpose.
    std::string SignedFor(const std::string& device, const std::string& bundle) const { return key.SignCheat(device, bundle, "replay"); }
    // Types a code; on the QA device it ends at the cheats server, whose answer is awaited.
    void TypeCode(bool reachesCheatsServer) {
        field->SetTextWithoutNotify("replay");
        accept->onClick.Invoke();
        if (reachesCheatsServer) {
            // Waits only until the request has reached the server; the caller must step on before
            // it looks at what the answer did.
            ASSERT_TRUE(Until([&] { return Redeems() == 1; }));
        } else {
            ASSERT_TRUE(Until([&] { return field->text == "WRONG CODE!"; }));
        }
    }

    // The number selects the key pair: TestKey(9) further down makes signatures that do not fit
    // this key.
    devtest::TestKey key{3};
    devtest::CheatsTestServer cheats;
    devtest::UiAndLog shown;
    // Answer for a code the server does not accept, used unless a test sets another.
    std::string codeAnswer = R"({"success":0})";
    eng::InputField* field = nullptr;
    eng::Button* accept = nullptr;
    bm::ReadReplayInputs* player = nullptr;
    bm::WriteReplayInputs* recorder = nullptr;
    int clicks = 0;
};

// One way for the bundle to arrive that must be refused. Each case fails in at least one point:
// signature missing, made for another device or with another key, or the device is not the QA
// device.
struct Sender {
    const char* what;
    bool push;       // a push message, else a typed code answered by the cheats server
    bool qaDevice;
    enum Signature { None, OtherDevice, OtherKey, Good } signature;
};
void PrintTo(const Sender& s, std::ostream* os) { *os << s.what; }

class RefusedReplayCheats : public ReplayCheatGate, public ::testing::WithParamInterface<Sender> {};

TEST_P(RefusedReplayCheats, PlayRecordAndDownloadNothing) {
    const Sender& c = GetParam();
    // A device is the QA device when this preference holds its own identifier; in the other cases
    // it is left unset.
    if (c.qaDevice) eng::PlayerPrefs::SetString(CheatsManager::QAMenuKey, eng::DeviceInfo::UniqueIdentifier());
    const std::string bundle = ReplayBundle();
    std::optional<std::string> signature;
    if (c.signature == Sender::OtherDevice) signature = SignedFor("another-device", bundle);
    // Right device, bundle and code, wrong key: nothing but the key can cause the refusal.
    if (c.signature == Sender::OtherKey) signature = devtest::TestKey(9).SignCheat(eng::DeviceInfo::UniqueIdentifier(), bundle, "replay");
    if (c.signature == Sender::Good) signature = SignedFor(eng::DeviceInfo::UniqueIdentifier(), bundle);
    if (c.push) {
        bm::PushedCheats::Redeem(bundle, std::string("replay"), signature);
    } else {
        nlohmann::json answer = {{"success", 1}, {"bundle", {{"json", bundle}}}};
        // Without a signature the member is left out altogether instead of being sent empty.
        if (signature) answer["bundle"]["signature"] = *signature;
        codeAnswer = answer.dump();
        TypeCode(c.qaDevice);
    }
    engine->StepFor(1.5);   // past a recording's start and the macro's first tap
    EXPECT_EQ(clicks, 0);
    // Together with the touch count below this rules out a replay that is still waiting or has
    // left a finger down.
    EXPECT_FALSE(player->IsReading());
    EXPECT_FALSE(recorder->isWriting);
    EXPECT_EQ(eng::Input::TouchCount(), 0);
    EXPECT_EQ(Downloads(), 0u);
    const auto toasts = shown.Toasts();
    // The toast appears as soon as a recording is asked for, so this also catches a start that
    // never got as far as writing.
    EXPECT_EQ(std::find(toasts.begin(), toasts.end(), std::string(bm::WriteReplayInputs::StartToast)), toasts.end());
    // A refused bundle must not count as a use of the code.
    EXPECT_EQ(CheatsManager::GetCheatUses("replay"), 0);
    if (c.push || c.qaDevice) {
        // Exactly one warning, naming the way the bundle came: it was seen and dropped, not lost
        // before it reached the gate.
        EXPECT_EQ(shown.log->Count(eng::LogLevel::Warning, c.push ? "A cheat bundle from push message was dropped" : "A cheat bundle from cheats server was dropped"), 1);
    } else {
        EXPECT_EQ(Redeems(), 0u);   // off the QA device a code never reaches the cheats server
    }
}

INSTANTIATE_TEST_SUITE_P(
    Senders, RefusedReplayCheats,
    ::testing::Values(Sender{"push unsigned", true, true, Sender::None}, Sender{"push signed for another device", true, true, Sender::OtherDevice},
                      Sender{"push signed with another key", true, true, Sender::OtherKey},
                      Sender{"push signed off the QA device", true, false, Sender::Good},
                      Sender{"code answered unsigned", false, true, Sender::None},
                      Sender{"code answered for another device", false, true, Sender::OtherDevice},
                      Sender{"code off the QA device", false, false, Sender::Good}),
    [](const auto& info) { return eng::test::CaseName(info.param.what); });

// The same bundle through the gate: the refusals above are the gate's, not a bundle that does nothing.
TEST_F(ReplayCheatGate, SignedForTheQADeviceTheReplayCheatsRun) {
    eng::PlayerPrefs::SetString(CheatsManager::QAMenuKey, eng::DeviceInfo::UniqueIdentifier());
    const std::string bundle = ReplayBundle();
    bm::PushedCheats::Redeem(bundle, std::string("replay"), SignedFor(eng::DeviceInfo::UniqueIdentifier(), bundle));
    // The given macro's tap, then the downloaded one's.
    ASSERT_TRUE(Until([&] { return Downloads() == 1 && clicks == 2; }));
    // The recording has its one second delay, which may not be over when the second click arrives.
    engine->StepFor(1.1);
    EXPECT_TRUE(recorder->isWriting);
    // Three methods ran, yet the bundle counts as one use.
    EXPECT_EQ(CheatsManager::GetCheatUses("replay"), 1);
}

}  // namespace

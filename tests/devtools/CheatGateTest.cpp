/*
 * Sends cheat bundles through the signature gate and the cheat service, then checks the player
 * name, the stored use counts, the log and the toasts. A fixture builds a world with a
 * CheatsManager, a signing key whose public half replaces the gate's own, and a headless UI. The
 * gate tests enter by PushedCheats::Redeem or RedeemCheckedCheats, which take a signature, while
 * the later ones call RedeemJSONCheats directly and so test how a bundle is read and applied. Much
 * of the state is static or kept in PlayerPrefs, so the order of setup and the resets in the
 * middle of a test matter.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DevtoolsTestSupport.h"
#include "devtools/CheatGate.h"
#include "devtools/CheatsManager.h"
#include "framework/save/SaveManager.h"
#include "online/backend/PushedCheats.h"
#include "platform/core/Base64.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NativeUi.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/testmain/CaseNames.h"

namespace {

using bm::CheatGate;
using bm::CheatsManager;

// Makes a bundle with one variable operation, number 0, that sets the player's name. The name is
// pasted into the JSON without escaping, so it must hold no quote or backslash.
std::string Renaming(const std::string& name) {
    return std::string(R"({"Variables":[{"idVariable":")") + devtest::NameId + R"(","value":")" + name +
           R"(","operation":0}],"Methods":[]})";
}

// Fixture for the tests that need a running cheat service. It pairs the private half of a test key
// with the gate, so a test can make signatures the gate accepts as well as ones it refuses.
class CheatBundles : public devtest::DevWorld {
protected:
    // Static state is cleared before the service is made, so counts left by an earlier test cannot
    // leak in. The log capture starts last because the tests count exact numbers of warnings, and
    // lines written while setting up would spoil them.
    void SetUp() override {
        DevWorld::SetUp();
        CheatsManager::ResetForTests();
        bm::PushedCheats::Register(nullptr);
        CheatGate::UsePublicKeyForTests(key.PublicBase64());
        ui = std::make_shared<eng::HeadlessNativeUi>();
        eng::NativeUi::Set(ui);
        service = eng::GameObject::Create("Cheats")->AddComponent<CheatsManager>();
        service->Init();
        log = eng::LogCapture::Start();
    }
    // The UI, the key override and the static cheat state outlive the fixture object, so each is
    // put back here. The base world goes last, as it was set up first.
    void TearDown() override {
        log->Stop();
        eng::NativeUi::Set(nullptr);
        CheatGate::UsePublicKeyForTests(std::nullopt);
        bm::PushedCheats::Register(nullptr);
        CheatsManager::ResetForTests();
        DevWorld::TearDown();
    }
    // A device is the QA device when the preference under QAMenuKey holds its own identifier.
    // Tests that leave this call out run as an ordinary device.
    static void BecomeQADevice() { eng::PlayerPrefs::SetString(CheatsManager::QAMenuKey, eng::DeviceInfo::UniqueIdentifier()); }
    // Signs a bundle for this device, together with the name its use is counted under, so the
    // counter given here must equal the one passed when redeeming. Signing the same bundle twice
    // gives two different copies, and each of them can be applied once.
    std::string SignedHere(const std::string& bundle, const std::string& counter = "abc",
                           std::optional<int64_t> issued = std::nullopt) const {
        return key.SignCheat(eng::DeviceInfo::UniqueIdentifier(), bundle, counter, issued);
    }
    // Lists the toasts in the order they were shown. A long one gets the suffix " (long)", so a
    // single comparison checks both text and duration.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const eng::NativeUiCall& call : ui->Calls())
            if (call.kind == eng::NativeUiCall::Kind::Toast) texts.push_back(call.text + (call.longDuration ? " (long)" : ""));
        return texts;
    }

    // The number selects the key: a TestKey made with 9 produces signatures that this one's public
    // half does not match.
    devtest::TestKey key{7};
    std::shared_ptr<eng::HeadlessNativeUi> ui;
    // Belongs to the "Cheats" game object, so the fixture does not delete it.
    CheatsManager* service = nullptr;
    std::shared_ptr<eng::LogCapture> log;
};

// One way for a bundle to be refused: the state of the device, how the signature is made, and the
// reason the log must give.
struct GateCase {
    const char* what;
    bool qaDevice;
    enum Signature { None, Garbage, OtherDevice, OtherKey, Tampered, OldForm, RenamedCounter, Stale, Ahead } signature;
    // The gate gives this same reason whether the signature is missing, unreadable or made for
    // something else. The rows about age, clock and device name their own.
    const char* why = "it is not signed for this device";
};
// GoogleTest finds this overload by argument type and prints the case's words instead of the raw
// bytes of the struct.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.what; }

// The fixture already brings its own test base, so the parameter comes in through
// WithParamInterface rather than TestWithParam.
class CheatGateRefusals : public CheatBundles, public ::testing::WithParamInterface<GateCase> {};

// Each row differs from an accepted bundle in one respect, so the logged reason shows which check
// stopped it.
TEST_P(CheatGateRefusals, DropTheBundleWithOneLineAndChangeNothing) {
    if (GetParam().qaDevice) BecomeQADevice();
    const std::string bundle = Renaming("Mallory");
    std::optional<std::string> signature;
    switch (GetParam().signature) {
        case GateCase::None: break;
        case GateCase::Garbage: signature = "not base64!"; break;
        case GateCase::OtherDevice: signature = key.SignCheat("another-device", bundle, "abc"); break;
        case GateCase::OtherKey: signature = devtest::TestKey(9).SignCheat(eng::DeviceInfo::UniqueIdentifier(), bundle, "abc"); break;
        // The signature itself is good but covers a bundle with another name in it, so it does not
        // match the one redeemed.
        case GateCase::Tampered: signature = SignedHere(Renaming("Alice")); break;
        // A good signature in the form without a one-time number or a counter.
        case GateCase::OldForm: signature = key.Sign(eng::DeviceInfo::UniqueIdentifier() + bundle); break;
        // The bundle is signed to count under "abd" but redeemed below under "abc". This shows
        // that the counter name is part of what is signed.
        case GateCase::RenamedCounter: signature = SignedHere(bundle, "abd"); break;
        // One second past the limit is enough here, since time passing before the check only makes
        // the copy older.
        case GateCase::Stale: signature = SignedHere(bundle, "abc", CheatGate::NowSeconds() - CheatGate::MaxAgeSeconds - 1); break;
        // The lead over the clock shrinks while the test runs, so this goes 60 seconds past the
        // limit. With a margin of one second, a tick of the clock could bring the copy back within
        // range.
        case GateCase::Ahead: signature = SignedHere(bundle, "abc", CheatGate::NowSeconds() + CheatGate::MaxAheadSeconds + 60); break;
    }
    // The row for the ordinary device also uses None. Giving it a good signature leaves the device
    // as the single ground for refusal.
    if (!signature && !GetParam().qaDevice) signature = SignedHere(bundle);   // good, but not the QA device
    const std::string saveBefore = bm::SaveManager::MakeBackup();
    bm::PushedCheats::Redeem(bundle, std::string("abc"), signature);
    // Two frames pass before the checks, so a change put off until after the call would show as
    // well.
    Frames(2);
    EXPECT_EQ(PlayerName(), "nobody");
    EXPECT_EQ(bm::SaveManager::MakeBackup(), saveBefore);
    // A refused bundle must not even create the record of uses, which a count of 0 alone would not
    // reveal.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(CheatsManager::CheatUsesKey));
    EXPECT_EQ(CheatsManager::GetCheatUses("abc"), 0);
    // This count takes any reason and the next one takes the expected reason. With both at 1,
    // there is a single drop line and it carries the right cause.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "A cheat bundle from push message was dropped"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, std::string("A cheat bundle from push message was dropped: ") + GetParam().why), 1);
    EXPECT_EQ(log->Count("Mallory"), 0);   // never the content
    if (signature) {
        EXPECT_EQ(log->Count(*signature), 0);
    }
}

// The last row pairs None with an ordinary device, which the test body turns into a well-signed
// bundle. CaseName turns the free text into a test name, because GoogleTest accepts just letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Bundles, CheatGateRefusals,
    ::testing::Values(GateCase{"unsigned", true, GateCase::None}, GateCase{"signature not base64", true, GateCase::Garbage},
                      GateCase{"signed for another device", true, GateCase::OtherDevice},
                      GateCase{"signed with another key", true, GateCase::OtherKey},
                      GateCase{"signature of another bundle", true, GateCase::Tampered},
                      GateCase{"signature without a one-time number", true, GateCase::OldForm},
                      GateCase{"counted under another name than signed", true, GateCase::RenamedCounter},
                      GateCase{"issued over an hour ago", true, GateCase::Stale, "it is too old"},
                      GateCase{"issued ahead of the device clock", true, GateCase::Ahead,
                               "it was issued ahead of this device's clock"},
                      GateCase{"good off the QA device", false, GateCase::None, "this is not the QA device"}),
    [](const auto& info) { return eng::test::CaseName(info.param.what); });

TEST_F(CheatBundles, AGoodBundleOnTheQADeviceAppliesAndCountsAUse) {
    BecomeQADevice();
    const std::string bundle = Renaming("Mallory");
    bm::PushedCheats::Redeem(bundle, std::string("abc"), SignedHere(bundle));
    EXPECT_EQ(PlayerName(), "Mallory");
    EXPECT_EQ(CheatsManager::GetCheatUses("abc"), 1);
    // Uses are stored as one JSON object that maps each counter name to its number.
    EXPECT_EQ(eng::PlayerPrefs::GetString(CheatsManager::CheatUsesKey), R"({"abc":1})");
    EXPECT_EQ(log->Count(eng::LogLevel::Warning), 0);

    // Counts survive a restart of the service.
    bm::PushedCheats::Redeem(bundle, std::string("abc"), SignedHere(bundle));
    // The reset drops what the service holds in memory, so the 2 read below has to come from the
    // stored record.
    CheatsManager::ResetForTests();
    service->Init();
    EXPECT_EQ(CheatsManager::GetCheatUses("abc"), 2);
}

TEST_F(CheatBundles, ASignedCopyAppliesOnceEvenAfterARestart) {
    BecomeQADevice();
    const std::string bundle = Renaming("Mallory");
    // One signature is kept and redeemed three times: the first applies, the other two must be
    // refused.
    const std::string copy = SignedHere(bundle);
    bm::PushedCheats::Redeem(bundle, std::string("abc"), copy);
    EXPECT_EQ(PlayerName(), "Mallory");
    // The name is put back by hand, so a second application of the same copy would be visible as a
    // change.
    bm::SaveManager::SetPersistentVariable<std::string>(std::string_view(devtest::NameId), std::string("nobody"));
    bm::PushedCheats::Redeem(bundle, std::string("abc"), copy);
    // The third attempt comes after a restart, so its refusal cannot rest on what the service held
    // in memory.
    CheatsManager::ResetForTests();
    service->Init();
    bm::PushedCheats::Redeem(bundle, std::string("abc"), copy);
    EXPECT_EQ(PlayerName(), "nobody");
    EXPECT_EQ(CheatsManager::GetCheatUses("abc"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "A cheat bundle from push message was dropped: this copy was applied before"), 2);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning), 2);
    // The same bundle signed anew is another copy.
    bm::PushedCheats::Redeem(bundle, std::string("abc"), SignedHere(bundle));
    EXPECT_EQ(PlayerName(), "Mallory");
    EXPECT_EQ(CheatsManager::GetCheatUses("abc"), 2);
}

TEST_F(CheatBundles, TheAppliedNumbersKeptAreBoundedAndTheEarliestIssuedGoFirst) {
    BecomeQADevice();
    const std::string bundle = R"({"Variables":[],"Methods":[]})";
    // All issue times below lie between 600 and 300 seconds ago, so no copy is refused as too old
    // or as ahead of the clock.
    const int64_t start = CheatGate::NowSeconds() - 600;
    const std::string first = SignedHere(bundle, "n", start);
    bm::PushedCheats::Redeem(bundle, std::string("n"), first);
    // Together with the first copy this applies one more than the limit. The remainder keeps the
    // times within start + 1 to start + 300: i = 299 gives start + 300 and i = 300 gives start + 1
    // again. The first copy, issued at start, therefore stays the single earliest.
    for (size_t i = 0; i < CheatGate::MaxAppliedNonces; ++i)
        bm::PushedCheats::Redeem(bundle, std::string("n"), SignedHere(bundle, "n", start + 1 + static_cast<int64_t>(i % 300)));
    // The limit applies to the remembered numbers, not to the uses: every copy was applied and
    // counted.
    EXPECT_EQ(CheatsManager::GetCheatUses("n"), static_cast<int32_t>(CheatGate::MaxAppliedNonces) + 1);
    const std::optional<eng::Json> kept = eng::ParseJson(eng::PlayerPrefs::GetString(CheatGate::AppliedNoncesKey));
    ASSERT_TRUE(kept && kept->is_object());
    // The record is a JSON object with the one-time numbers as its keys, so its size is how many
    // are remembered.
    EXPECT_EQ(kept->size(), CheatGate::MaxAppliedNonces);
    const std::optional<CheatGate::SignedForm> firstForm = CheatGate::ReadSignature(first);
    ASSERT_TRUE(firstForm);
    EXPECT_FALSE(kept->contains(firstForm->nonce)) << "the earliest issued is the one let go";
}

// A record that does not parse counts as holding nothing, so the first copy applies. Its number is
// then recorded as usual, which is why the second attempt is refused and the count stays at 1.
TEST_F(CheatBundles, AnUnreadableRecordOfAppliedNumbersKeepsTheGateWorking) {
    BecomeQADevice();
    eng::PlayerPrefs::SetString(CheatGate::AppliedNoncesKey, "not json");
    const std::string bundle = Renaming("Mallory");
    const std::string copy = SignedHere(bundle);
    bm::PushedCheats::Redeem(bundle, std::string("abc"), copy);
    bm::PushedCheats::Redeem(bundle, std::string("abc"), copy);
    EXPECT_EQ(CheatsManager::GetCheatUses("abc"), 1);
}

// RedeemCheckedCheats takes the signature before the counter name, while Redeem takes them the
// other way round. Both are passed as strings here, so check the order when copying a call from
// one to the other.
TEST_F(CheatBundles, OffTheQADeviceASignedBundleMayOnlyOpenTheCheatMenu) {
    // This one method with no variables is the whole bundle that an ordinary device lets through.
    const std::string opens =
        R"({"Methods":[{"classGUID":"9D99A232-12D2-4E5C-B411-698E98A24CE7","methodGUID":"C6189084-7BD0-4E3C-9FCC-7B7E8B67E6C4"}]})";
    const std::string opensAndRenames = std::string(R"({"Variables":[{"idVariable":")") + devtest::NameId +
        R"(","value":"Mallory","operation":0}],"Methods":[{"classGUID":"9D99A232-12D2-4E5C-B411-698E98A24CE7","methodGUID":"C6189084-7BD0-4E3C-9FCC-7B7E8B67E6C4"}]})";
    // Another bundle with the opening cheat in it is not let through.
    service->RedeemCheckedCheats("cheats server", opensAndRenames, SignedHere(opensAndRenames, "x"), std::string("x"));
    EXPECT_EQ(log->Count("Cheat menu is not available"), 0);
    EXPECT_EQ(PlayerName(), "nobody");
    // Unsigned, it is dropped like any other.
    service->RedeemCheckedCheats("cheats server", opens, std::nullopt, std::string("x"));
    EXPECT_EQ(log->Count("Cheat menu is not available"), 0);
    // Signed for this device it reaches the menu (none in this world, so the menu says so).
    service->RedeemCheckedCheats("cheats server", opens, SignedHere(opens, "x"), std::string("x"));
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "Cheat menu is not available"), 1);
    // All three calls log the drop line, the last one included: the opening cheat runs, yet the
    // bundle is still reported as dropped and no use is counted.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "A cheat bundle from cheats server was dropped"), 3);
    EXPECT_EQ(CheatsManager::GetCheatUses("x"), 0);
}

// One placeholder sits in a variable's value and the other in a method's parameter. Both must
// appear in a single message, and the check has to come before anything is applied, or the rename
// would go through without the method.
TEST_F(CheatBundles, UnfilledPlaceholdersRefuseTheWholeBundle) {
    const std::string bundle = std::string(R"({"Variables":[{"idVariable":")") + devtest::NameId +
                               R"(","value":"%%1%%","operation":0}],"Methods":[{"classGUID":"F95DD097-01B6-49FE-9173-C8303DAE263C","methodGUID":"224A15E3-1B11-46D4-A023-470ACC06A238","parameters":[{"type":"System.Int32","value":"%%2%%"},{"type":"System.String","value":"x"}]}]})";
    CheatsManager::RedeemJSONCheats(bundle, std::string("give"));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Missing parameters: %%1%%,%%2%% in the cheat give (long)"});
    EXPECT_TRUE(log->Contains("Missing parameters: %%1%%,%%2%% in the cheat give"));
    EXPECT_EQ(PlayerName(), "nobody");
    EXPECT_EQ(log->Count("AAA with parameters"), 0);
    EXPECT_EQ(CheatsManager::GetCheatUses("give"), 0);

    // Two digits are no placeholder: the text is the tester's own.
    CheatsManager::RedeemJSONCheats(Renaming("%%12%%"), std::string("give"));
    EXPECT_EQ(PlayerName(), "%%12%%");
    EXPECT_EQ(CheatsManager::GetCheatUses("give"), 1);
}

// All three bundles succeed, including "{}" with neither array present, but a use is stored for
// the first one alone.
TEST_F(CheatBundles, EmptyArraysCountAUseUnderANameOnly) {
    CheatsManager::RedeemJSONCheats(R"({"Variables":[],"Methods":[]})", std::string("empty"));
    EXPECT_EQ(CheatsManager::GetCheatUses("empty"), 1);
    CheatsManager::RedeemJSONCheats(R"({})", std::string(""));
    CheatsManager::RedeemJSONCheats(R"({})", std::nullopt);
    EXPECT_EQ(eng::PlayerPrefs::GetString(CheatsManager::CheatUsesKey), R"({"empty":1})");
    EXPECT_EQ(log->Count("Success"), 3);
}

TEST_F(CheatBundles, AnUnreadableBundleAppliesNothingAndCountsNothing) {
    // The three texts fail at different depths: not JSON, an object where the list of variables
    // belongs, and an array at the top level. Each logs one error.
    for (const char* text : {"not json", R"({"Variables":{"a":1},"Methods":[]})", "[]"}) {
        CheatsManager::RedeemJSONCheats(text, std::string("bad"));
    }
    EXPECT_EQ(CheatsManager::GetCheatUses("bad"), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "The cheat bundle is not readable"), 3);
}

// Operation 1 does not suit the name variable and is refused with an error. The second entry still
// sets "Zed", the method still runs once, and the bundle as a whole counts as one use.
TEST_F(CheatBundles, BundleOperationsRunInOrderAndARefusedOneDoesNotStopTheRest) {
    const std::string bundle = std::string(R"({"Variables":[{"idVariable":")") + devtest::NameId +
                               R"(","value":"","operation":1},{"idVariable":")" + devtest::NameId +
                               R"(","value":"Zed","operation":0}],"Methods":[{"classGUID":"f95dd097-01b6-49fe-9173-c8303dae263c","methodGUID":"8416BA85-7998-49ED-A2A2-C4D50A981F28","parameters":[]}]})";
    CheatsManager::RedeemJSONCheats(bundle, std::string("n"));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Invalid operation for variable type"), 1);
    EXPECT_EQ(PlayerName(), "Zed");
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "AAA"), 1);
    EXPECT_EQ(CheatsManager::GetCheatUses("n"), 1);
}

// The bundle is empty, so it is the counter name alone that makes the service create the folder.
TEST_F(CheatBundles, TheQAAccessCheatOpensTheSnapshotFolders) {
    const auto folder = eng::Application::PersistentDataPath() / CheatsManager::SnapShotsFolder;
    EXPECT_FALSE(std::filesystem::exists(folder));
    CheatsManager::RedeemJSONCheats("{}", std::string(CheatsManager::QAAccessCheat));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(CheatBundles, ASubscribedDeviceHasTheAccessCheatAndTheServersYes) {
    // The map starts with an old entry to show that the call replaces the contents rather than
    // adding to them, even when the answer is false.
    std::map<std::string, int32_t, std::less<>> uses{{"stale", 3}};
    EXPECT_FALSE(CheatsManager::CheckSubscribeMe(uses));
    EXPECT_TRUE(uses.empty());
    eng::PlayerPrefs::SetInt(CheatsManager::SubscribedKey, 1);
    CheatsManager::RedeemJSONCheats("{}", std::string("abc"));
    EXPECT_FALSE(CheatsManager::CheckSubscribeMe(uses));
    EXPECT_EQ(uses.at("abc"), 1);
    CheatsManager::RedeemJSONCheats("{}", std::string(CheatsManager::QAAccessCheat));
    // True needs both halves: the stored flag at 1 and a recorded use of the access cheat. Each is
    // missing once in this test, and the answer is false both times.
    EXPECT_TRUE(CheatsManager::CheckSubscribeMe(uses));
    eng::PlayerPrefs::SetInt(CheatsManager::SubscribedKey, 0);
    EXPECT_FALSE(CheatsManager::CheckSubscribeMe(uses));
    // The two names used above are filled in although the answer was false, so a caller can read
    // the counts either way.
    EXPECT_EQ(uses.size(), 2u);
}

// A quoted field keeps its comma, so "y,z" is one field, but the joined text drops the quotes. It
// reads "x,y,z" and can no longer be split back into the same two fields.
TEST(CheatParameters, AreTrimmedFieldsOfTheFirstRow) {
    struct Case {
        const char* in;
        std::optional<std::vector<std::string>> fields;
        const char* joined;
    };
    const std::vector<Case> cases = {
        {" a , b ,c", std::vector<std::string>{"a", "b", "c"}, "a,b,c"},
        {R"(x ,"y,z")", std::vector<std::string>{"x", "y,z"}, "x,y,z"},
        {"1,2\n3", std::vector<std::string>{"1", "2"}, "1,2"},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // The text starts out filled so that the last row proves it is cleared when there are no
        // fields.
        std::string joined = "left over";
        EXPECT_EQ(CheatsManager::CleanParameters(c.in, joined), c.fields) << c.in;
        EXPECT_EQ(joined, c.joined) << c.in;
    }
}

}  // namespace

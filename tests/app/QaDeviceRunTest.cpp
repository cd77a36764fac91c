/*
 * Calls RunDevice in this process against a development backend and judges the run by its log, its
 * saved preferences and what the backend knows of the device. ProcessStart clears the process-wide
 * state before a launch while the save folder stays, so a second Launch acts as a later run of the
 * same installed game. Between launches a test can push cheat bundles, then count the log lines
 * that the next run adds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/Device.h"
#include "devbackend/DevBackend.h"
#include "devbackend/TestCertificates.h"
#include "devbackend/cheats/CheatSigner.h"
#include "devbackend/cheats/CheatsCommand.h"
#include "devbackend/cheats/CheatsService.h"
#include "devbackend/cloud/Messaging.h"
#include "devtools/CheatGate.h"
#include "devtools/CheatsManager.h"
#include "framework/save/SaveManager.h"
#include "online/backend/FirebaseManager.h"
#include "platform/core/Log.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/services/CloudBackend.h"
#include "platform/services/CloudBackendProtocol.h"
#include "platform/services/Http.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

// The content of the pushes. The value 5 is what the later runs must report as "User:Days 5", so
// the two have to change together.
constexpr const char* kDaysBundle =
    R"({"Variables":[{"idVariable":"3d69df4e-4e87-4b92-b3c0-9a9848945ee3","value":"5","operation":2}],"Methods":[]})";

// The built-in player and the QA tester on a QA device, against the development backend over
// HTTPS signed by a test authority, whose cheats server signs with the run's cheat key.
class QaDeviceRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(authority.Valid());
        // Must be on disk before ProcessStart, which hands this path to the HTTP layer as the
        // authorities to trust. Push uses the same file.
        ASSERT_TRUE(authority.WriteCertificate(root.path() / "ca.pem"));
        ASSERT_TRUE(signer.has_value());
        options.saveDir = root.path() / "save";
        options.dataDir = BM_TEST_DATA_DIR;
        options.seconds = 60;
        options.qaDevice = true;
        ProcessStart();
        backend = std::make_unique<devbackend::DevBackend>(authority.Issue({"localhost"}, {"127.0.0.1"}));
        auto& cheats = backend->Group<devbackend::CheatsService>();
        cheats.ServeSampleCodes();
        // The same key signs the code answers and the pushes: the one a QA build trusts.
        ASSERT_TRUE(signer->Save(root.path() / "cheats.key"));
        // Saving and loading gives the service its own signer with the same key, while the fixture
        // keeps `signer` for its pushes.
        cheats.UseSigner(std::make_shared<const devbackend::CheatSigner>(std::move(*devbackend::CheatSigner::Load(root.path() / "cheats.key"))));
        backend->Group<devbackend::RewardCodes>().ServeSampleCodes("Tuftling");
        // The tester's mail, where the key that confirms the device arrives.
        cheats.MailKeysTo(root.path() / "mail");
        options.qaMailbox = root.path() / "mail";
        ASSERT_TRUE(backend->Start()) << backend->Server().Error();
        // Read after Start has succeeded, so the options name a backend that is running.
        options.backend = backend->BaseUrl();
        // Capture begins last, which keeps the lines of the set-up out of the tests' counts.
        log = eng::LogCapture::Start();
    }
    void TearDown() override {
        log->Stop();
        backend->Stop();
        // Comes before the clean-up below because it installs the run's cheat key and the test
        // authority again; in the other order both would remain for the next test.
        ProcessStart();
        CheatGate::UsePublicKeyForTests(std::nullopt);
        eng::Http::ResetForTests();
        eng::PlayerPrefs::Close();
        eng::Resources::UnloadAll();
    }
    // What a new process of the game starts from, trusting the test authority and the run's key.
    void ProcessStart() {
        eng::CloudBackend::ResetForTests();
        eng::Http::ResetForTests();
        eng::Http::SetTrustedAuthorities(root.path() / "ca.pem");
        eng::EngineAnalytics::ClearForTests();
        FirebaseManager::ResetForTests();
        TutorialManager::ResetForTests();
        SaveManager::ResetForTests();
        CheatsManager::ResetForTests();
        CheatGate::UsePublicKeyForTests(signer ? std::optional<std::string>(signer->PublicKeyBase64()) : std::nullopt);
        eng::PlayerPrefs::Close();
    }
    void Launch() {
        ProcessStart();
        // A failed ASSERT ends just this helper; the calling test goes on with its own checks.
        ASSERT_EQ(RunDevice(options), 0);
    }
    // Closes the preferences and points the data path at the save folder, so the value comes from
    // what the run stored there. The fallback text stands for a key that was never written.
    std::string Preference(const char* key) {
        eng::PlayerPrefs::Close();
        eng::Application::SetPersistentDataPath(options.saveDir);
        return eng::PlayerPrefs::GetString(key, "<none>");
    }
    // Reads the identifier file in the save folder, so a Launch has to come before it.
    std::string Device() const { return eng::test::ReadFile(options.saveDir / eng::DeviceInfo::IdentifierFileName); }
    // Demands that as many copies are delivered as were asked for, in whatever signing mode.
    // Delivery does not mean acceptance: a tampered copy is delivered too, and the device drops it
    // at its next run.
    void Push(devbackend::PushSigning how, const std::string& cheat, int copies = 1) {
        devbackend::PushRequest push;
        push.backendUrl = backend->BaseUrl();
        push.adminCredential = backend->Admin().Text();
        push.device = Device();
        push.bundle = kDaysBundle;
        push.cheat = cheat;
        push.signing = how;
        push.copies = copies;
        push.authority = (root.path() / "ca.pem").string();
        const devbackend::PushOutcome outcome = devbackend::PushCheats(*signer, push);
        ASSERT_EQ(outcome.delivered, copies) << outcome.error;
    }
    // Counts entries, not occurrences: an entry that holds the fragment twice adds one. `from` is
    // a log size taken earlier, and a value at or past the end gives 0.
    int CountSince(size_t from, const std::string& fragment) const {
        const auto entries = log->Entries();
        int n = 0;
        for (size_t i = from; i < entries.size(); ++i) n += entries[i].text.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    // Declared first and therefore destroyed last, so the folder outlives the backend and the log.
    eng::test::SaveFolderScope root{"bm-qa-run"};
    devbackend::CertificateAuthority authority{"Test authority"};
    // Generated anew for each test, as gtest builds a new fixture object each time; SetUp asserts
    // that it holds a value before it is used.
    std::optional<devbackend::CheatSigner> signer = devbackend::CheatSigner::Generate();
    std::unique_ptr<devbackend::DevBackend> backend;
    Options options;
    std::shared_ptr<eng::LogCapture> log;
};

TEST_F(QaDeviceRun, ASignedPushAppliesOnceAndStaysWhileUnsignedAndTamperedOnesAreDropped) {
    Launch();
    EXPECT_EQ(log->Count("QA tester: the device is confirmed with the mailed key"), 1);
    EXPECT_EQ(log->Count("QA tester: the QA access code was redeemed"), 1);
    EXPECT_EQ(log->Count("QA tester: the reward code answered: 50 gems for you!"), 1);
    EXPECT_EQ(log->Count("Pointer overlay: canvas height 1920"), 1) << "the overlay had its first frame in the game's canvas";
    EXPECT_EQ(Preference(CheatsManager::CheatUsesKey), R"({"ñwarblequip":1})");
    EXPECT_EQ(Preference("CodesUsed"), "gems50,");
    ASSERT_TRUE(backend->Group<devbackend::CheatsService>().DeviceOf(Device()).has_value()) << "the device subscribed";

    // The first run's last inbox poll may still be open on the backend: it must not take the pushes.
    ASSERT_TRUE(backend->Group<devbackend::Messaging>().WaitUntilNoInboxPoll(std::chrono::seconds(30)));
    // The same signed copy twice, then copies unsigned, tampered and under a renamed counter.
    Push(devbackend::PushSigning::Signed, "qa-days", 2);
    Push(devbackend::PushSigning::Unsigned, "qa-unsigned");
    Push(devbackend::PushSigning::Tampered, "qa-tampered");
    Push(devbackend::PushSigning::RenamedCounter, "qa-days");
    // Five copies are waiting now. Of the two signed ones the first applies and the second is
    // dropped as a repeat, and the other three fail the signature check: 1 + 1 + 3 = 5. The log is
    // not cleared between launches, so this index marks where the second run's lines begin.
    const size_t second = log->Entries().size();
    Launch();
    EXPECT_EQ(CountSince(second, "A cheat bundle from push message was dropped: it is not signed for this device"), 3);
    EXPECT_EQ(CountSince(second, "A cheat bundle from push message was dropped: this copy was applied before"), 1);
    EXPECT_EQ(CountSince(second, "the QA access code"), 0) << "a later run types no code";
    EXPECT_EQ(CountSince(second, R"(QA tester: cheat uses {"qa-days":1,"ñwarblequip":1}, User:Days 5)"), 1);
    // The first run's use is kept, and "qa-days" stands at 1 although two validly signed copies
    // arrived.
    EXPECT_EQ(Preference(CheatsManager::CheatUsesKey), R"({"qa-days":1,"ñwarblequip":1})");

    // Nothing is pushed before this run. The uses and the days must come from the save, and the
    // absence of dropped bundles shows that the earlier copies are not handed out again.
    const size_t third = log->Entries().size();
    Launch();
    EXPECT_EQ(CountSince(third, R"(QA tester: cheat uses {"qa-days":1,"ñwarblequip":1}, User:Days 5)"), 1);
    EXPECT_EQ(CountSince(third, "A cheat bundle from push message was dropped"), 0);
}

TEST_F(QaDeviceRun, ADeviceItsTesterNeverConfirmedGetsNothingSigned) {
    // The backend still mails to the folder chosen in SetUp, so the tester looks where no key
    // arrives and the device stays unconfirmed.
    options.qaMailbox = root.path() / "another-mailbox";
    Launch();
    EXPECT_EQ(log->Count("QA tester: the device is confirmed with the mailed key"), 0);
    EXPECT_EQ(log->Count("QA tester: the QA access code was redeemed"), 0);
    ASSERT_TRUE(backend->Group<devbackend::CheatsService>().DeviceOf(Device()).has_value()) << "the device subscribed";
    // Subscribing and being verified are separate states: the backend knows this device, yet holds
    // it as unverified.
    EXPECT_FALSE(backend->Group<devbackend::CheatsService>().DeviceOf(Device())->verified);
    EXPECT_EQ(Preference(CheatsManager::CheatUsesKey), "<none>");
}

TEST_F(QaDeviceRun, AMalformedCodeAnswerChangesNothingWithOneLogLine) {
    // Set before the launch, on the redeem path, so the run meets the fault when the tester enters
    // the access code.
    backend->Server().SetFault("/api/v2/cheats/game/redeem/", devbackend::Fault::Malformed());
    Launch();
    EXPECT_EQ(log->Count("QuarnCheats server response invalid"), 1);
    // To the tester a malformed answer looks like a wrong code; the server line checked above is
    // what tells the two apart in the log.
    EXPECT_EQ(log->Count("QA tester: the QA access code was not redeemed (WRONG CODE!)"), 1);
    EXPECT_EQ(Preference(CheatsManager::CheatUsesKey), "<none>");
    EXPECT_FALSE(std::filesystem::exists(options.saveDir / CheatsManager::SnapShotsFolder)) << "no snapshot tools";
}

TEST_F(QaDeviceRun, ACodeAnswerSignedWithAnotherKeyIsDropped) {
    // The gate keeps trusting the fixture's public key, which ProcessStart installs again at
    // launch, so an answer signed with this freshly generated key cannot verify.
    backend->Group<devbackend::CheatsService>().UseSigner(
        std::make_shared<const devbackend::CheatSigner>(std::move(*devbackend::CheatSigner::Generate())));
    Launch();
    EXPECT_EQ(log->Count("A cheat bundle from cheats server was dropped: it is not signed for this device"), 1);
    EXPECT_EQ(Preference(CheatsManager::CheatUsesKey), "<none>");
}

}  // namespace
}  // namespace bm::app

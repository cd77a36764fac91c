/*
 * Exercises the cheat service's requests against a loopback HTTPS server: subscribing and
 * verifying a device, and moving macros and snapshots in both directions. A test sets the
 * fixture's answer text, calls the service and steps the engine until a callback, a stored key or
 * a failure line shows that the reply was handled. It then checks what changed on the device and
 * what the server received. Calls return before their reply is in, so no result may be read
 * without such a wait. The last fixture builds on the first and adds the snapshot routes and a
 * known save.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DevtoolsTestSupport.h"
#include "devbackend/LoopbackServer.h"
#include "devbackend/TestCertificates.h"
#include "devtools/CheatsManager.h"
#include "framework/save/SaveManager.h"
#include "online/http/HttpRequestCore.h"
#include "platform/core/Log.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NativeUi.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/Http.h"
#include "tests/testmain/CaseNames.h"
#include "tests/testmain/HttpTestKit.h"

namespace {

using bm::CheatsManager;

// The cheats server as a loopback HTTPS server of the test authority; each route answers what the
// test set for it.
class CheatsServer : public devtest::DevWorld {
protected:
    // The order matters: the certificate must be written before it is trusted, and the server must
    // run before its base address is passed to the service. A failed ASSERT in here keeps
    // GoogleTest from running the test body, while TearDown still runs.
    void SetUp() override {
        DevWorld::SetUp();
        ASSERT_TRUE(authority.Valid());
        ASSERT_TRUE(authority.WriteCertificate(folder.path() / "ca.pem"));
        eng::Http::SetTrustedAuthorities(folder.path() / "ca.pem");
        server = std::make_unique<devbackend::LoopbackServer>(authority.Issue({"localhost"}, {"127.0.0.1"}));
        // The handlers read the answer member when a request arrives, so assigning it before a
        // call is enough to change the reply. The routes share that one text.
        for (const char* path : {"/api/v2/cheats/game/devices", "/api/v2/cheats/game/verifyDevice", "/api/v2/cheats/game/macros"})
            server->Post(path, [this](const httplib::Request&, httplib::Response& r) { r.set_content(answer, "application/json"); });
        server->Get(R"(/api/v2/cheats/game/macros/(\d+))",
                    [this](const httplib::Request&, httplib::Response& r) { r.set_content(answer, "application/json"); });
        ASSERT_TRUE(server->Start()) << server->Error();
        CheatsManager::UseServer(server->BaseUrl() + "/api/v2/cheats");
        eng::GameObject::Create("HttpRequestCore")->AddComponent<bm::HttpRequestCore>();
        shown.Start();
    }
    // The handlers hold a pointer to this fixture, so the server is destroyed here, while the
    // members they read still exist. The HTTP settings are reset last, after the world is gone.
    void TearDown() override {
        shown.Stop();
        CheatsManager::UseServer(std::nullopt);
        server.reset();
        DevWorld::TearDown();
        eng::Http::ResetForTests();
    }
    bool Until(const std::function<bool()>& done) { return eng::test::StepUntilAnswered(*engine, done); }
    // Every answer ends in one of these lines when it reports no success.
    int Failures() const {
        // Refusals of device calls are counted in the toasts and macro errors in the log, and
        // unreadable answers come from the log too. A failed request adds one to the sum, so tests
        // can wait for a total.
        int refused = 0;
        for (const std::string& toast : Toasts()) refused += toast.find("Not subscribed (") != std::string::npos ? 1 : 0;
        return refused + log->Count("Error downloading macro") + log->Count("Error uploading macro") +
               log->Count("answer is not readable");
    }
    std::vector<std::string> Toasts() const { return shown.Toasts(); }
    eng::HeadlessNativeUi* ui() const { return shown.ui.get(); }

    devbackend::CertificateAuthority authority{"Test authority"};
    std::unique_ptr<devbackend::LoopbackServer> server;
    std::string answer;
    devtest::UiAndLog shown;
    // A reference and not a copy, so it follows the pointer when shown.Start() sets it. It has to
    // be declared after shown, which it is bound to.
    const std::shared_ptr<eng::LogCapture>& log = shown.log;
};

TEST_F(CheatsServer, AnAcceptedSubscriptionMarksTheDevice) {
    answer = R"({"success":1,"code":0,"message":"Welcome"})";
    CheatsManager::SubscribeMe("qa@brackenmoor.example", true);
    // The key is the sign that the answer was handled, as it is missing until the subscription is
    // accepted.
    ASSERT_TRUE(Until([&] { return eng::PlayerPrefs::HasKey(CheatsManager::SubscribedKey); }));
    EXPECT_EQ(eng::PlayerPrefs::GetInt(CheatsManager::SubscribedKey), 1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"SubscribeMe: Welcome"});
    const auto sent = server->RequestsTo("/api/v2/cheats/game/devices");
    ASSERT_EQ(sent.size(), 1u);
    // A search from the end that may begin at position 0 only is a test for a prefix: the body has
    // to start with the device id.
    EXPECT_EQ(sent[0].body.rfind("deviceUniqueIdentifier=" + eng::DeviceInfo::UniqueIdentifier() + "&deviceDescription=", 0), 0u)
        << sent[0].body;
    // The address is form encoded, so its "@" arrives as "%40". The token field is sent even
    // though it is empty.
    EXPECT_NE(sent[0].body.find("&mailAddress=qa%40brackenmoor.example&tokenCM=&bundleName="), std::string::npos) << sent[0].body;
    EXPECT_NE(sent[0].body.find("&resH=1920&resW=1080&framerate=30"), std::string::npos) << sent[0].body;
}

TEST_F(CheatsServer, ARefusedSubscriptionSaysWhyAndChangesNothing) {
    answer = R"({"success":0,"message":"unknown mail"})";
    CheatsManager::SubscribeMe("qa@brackenmoor.example", true);
    ASSERT_TRUE(Until([&] { return Failures() >= 1; }));
    // The server's own message is placed in the brackets, so the tester sees the reason for the
    // refusal.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"SubscribeMe: Not subscribed (unknown mail)"});
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(CheatsManager::SubscribedKey));
}

// One way for the server to go wrong. When a fault is set it takes the place of the normal answer,
// so the body of such a case is left empty.
struct Misbehaviour {
    const char* what;
    std::optional<devbackend::Fault> fault;
    const char* body;
    bool macrosOnly;   // a device answer with success 2 is a success
};
void PrintTo(const Misbehaviour& m, std::ostream* os) { *os << m.what; }

class CheatsServerFailures : public CheatsServer, public ::testing::WithParamInterface<Misbehaviour> {};

TEST_P(CheatsServerFailures, ChangeNothing) {
    answer = GetParam().body;
    // Set on the common start of the paths, so it applies to the device routes and the macro
    // routes alike.
    if (GetParam().fault) server->SetFault("/api/v2/cheats/game", *GetParam().fault);
    bool subscribed = false, verified = false, downloaded = false, uploaded = false;
    // The device calls would succeed with these answers and spoil the count, so they are left out.
    if (!GetParam().macrosOnly) {
        CheatsManager::SubscribeMe("qa@brackenmoor.example", true);
        CheatsManager::VerifyMe("123456", [&] { verified = true; });
    }
    CheatsManager::DownloadMacro(7, [&](const CheatsManager::Macro&) { downloaded = true; });
    CheatsManager::UploadMacro("m", "d", std::string("taps"), eng::DateTime(2024, 1, 1), [&](int32_t) { uploaded = true; });
    // One failure for each call made: download and upload give 2, and subscribing and verifying
    // bring it to 4.
    const int expected = GetParam().macrosOnly ? 2 : 4;
    ASSERT_TRUE(Until([&] { return Failures() >= expected; }));
    // Keeps stepping after the expected total is reached, so that a late callback or a second
    // report of the same failure would still be caught by the checks below.
    engine->StepFor(0.5);
    EXPECT_EQ(Failures(), expected);
    subscribed = eng::PlayerPrefs::HasKey(CheatsManager::SubscribedKey);
    EXPECT_FALSE(subscribed);
    EXPECT_FALSE(verified);
    EXPECT_FALSE(downloaded);
    EXPECT_FALSE(uploaded);
}

// In the HTTP 500 case the body reports success, which shows that the status decides before the
// body is believed. The array is valid JSON but has no fields to read.
INSTANTIATE_TEST_SUITE_P(
    Answers, CheatsServerFailures,
    ::testing::Values(
        Misbehaviour{"success 2", std::nullopt,
                     R"({"success":2,"message":{"idMacro":7,"name":"m","macro":"x"},"insertId":3})", true},
        Misbehaviour{"HTTP 500 saying success", devbackend::Fault::Status(500, R"({"success":1,"insertId":3,"message":"ok"})"), "", false},
        Misbehaviour{"malformed", devbackend::Fault::Malformed(), "", false},
        Misbehaviour{"a JSON array", std::nullopt, "[1]", false}),
    [](const auto& info) { return eng::test::CaseName(info.param.what); });

TEST_F(CheatsServer, AClosedPortChangesNothing) {
    // Taken while the server still runs, so the service is then pointed at the port that has just
    // been closed.
    const std::string base = server->BaseUrl();
    server->Stop();
    CheatsManager::UseServer(base + "/api/v2/cheats");
    bool downloaded = false;
    CheatsManager::SubscribeMe("qa@brackenmoor.example", true);
    CheatsManager::DownloadMacro(7, [&](const CheatsManager::Macro&) { downloaded = true; });
    // Two calls were made, and a connection that cannot be opened has to be reported for both of
    // them.
    ASSERT_TRUE(Until([&] { return Failures() >= 2; }));
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(CheatsManager::SubscribedKey));
    EXPECT_FALSE(downloaded);
}

TEST_F(CheatsServer, ADownloadedMacroReachesItsCallback) {
    answer = R"({"success":1,"code":0,"insertId":0,"message":{"idMacro":7,"name":"walk","description":"d","device":{"OS":"Android"},"version":"1.0","creationTime":"2024-01-01 00:00:00.0000000","macro":"tap 1 2"}})";
    std::optional<CheatsManager::Macro> got;
    // The macro is copied out inside the callback, and the filled optional ends the wait.
    CheatsManager::DownloadMacro(7, [&](const CheatsManager::Macro& macro) { got = macro; });
    ASSERT_TRUE(Until([&] { return got.has_value(); }));
    EXPECT_EQ(got->macro, "tap 1 2");
    EXPECT_EQ(got->device.OS, "Android");
    EXPECT_TRUE(log->Contains("Definitions: IDMacro: 7Name: walk"));
    const auto sent = server->RequestsTo("/api/v2/cheats/game/macros/7");
    ASSERT_EQ(sent.size(), 1u);
    // The macro id travels in the path, while the bundle and the device go into the query, the
    // bundle first.
    EXPECT_NE(sent[0].target.find("?bundleName="), std::string::npos);
    EXPECT_NE(sent[0].target.find("&deviceUniqueIdentifier="), std::string::npos);

    // An upload hands back the server's id.
    answer = R"({"success":1,"insertId":42})";
    std::optional<int32_t> id;
    CheatsManager::UploadMacro("walk", "d", std::string("tap 1 2"), eng::DateTime(2024, 1, 1), [&](int32_t i) { id = i; });
    ASSERT_TRUE(Until([&] { return id.has_value(); }));
    EXPECT_EQ(*id, 42);
    // A missing macro sends nothing.
    CheatsManager::UploadMacro("none", "d", std::nullopt, eng::DateTime(2024, 1, 1), nullptr);
    // Gives a request that was sent by mistake time to reach the server before the count is taken.
    engine->StepFor(0.5);
    // The path is matched as a prefix, so the two are the download of macros/7 and the one upload.
    // A request for the missing macro would make it 3.
    EXPECT_EQ(server->RequestsTo("/api/v2/cheats/game/macros").size(), 2u);
}


// Snapshots through the server, with the snapshot tools open.
class SnapshotsOnTheServer : public CheatsServer {
protected:
    void SetUp() override {
        CheatsServer::SetUp();
        server->Post("/api/v2/cheats/game/snapshots",
                     [this](const httplib::Request&, httplib::Response& r) { r.set_content(answer, "application/json"); });
        server->Get(R"(/api/v2/cheats/game/snapshots/(\d+))",
                    [this](const httplib::Request&, httplib::Response& r) { r.set_content(answer, "application/json"); });
        // The service starts afresh here, and the counter is stored before Init, which reads it.
        // Without the QA access cheat, Init would remove the snapshot files instead of opening the
        // tools.
        CheatsManager::ResetForTests();
        eng::PlayerPrefs::SetString(CheatsManager::CheatUsesKey, R"({"ñwarblequip":1})");
        eng::GameObject::Create("Cheats")->AddComponent<CheatsManager>()->Init();
        bm::SaveManager::SetPersistentVariable<std::string>(devtest::NameId, "Kept");
        // The save as it stands before a test, for checking later that a refused download left it
        // alone.
        savedBefore = bm::SaveManager::MakeBackup();
    }
    void TearDown() override {
        CheatsManager::ResetForTests();
        CheatsServer::TearDown();
    }
    // The save goes in as a string inside the JSON answer, not as nested JSON, so the library
    // escapes its quotes. The other fields are fixed, and tests compare against them.
    std::string Download(const std::string& json) const {
        return nlohmann::json{{"success", 1},
                              {"bundle",
                               {{"idSnapshot", 77},
                                {"name", "shared"},
                                {"description", "from a tester"},
                                {"device", {{"description", "Pixel"}, {"OS", "Android"}}},
                                {"version", "1.2"},
                                {"creationTime", "2024-05-01 13:45:12.0000000"},
                                {"json", json}}}}
            .dump();
    }
    std::string savedBefore;
};

TEST_F(SnapshotsOnTheServer, ADownloadIsKeptProtectedWithItsServerId) {
    // Makes a valid save that differs from the running one: the name is changed, backed up and set
    // back, so the name alone tells which save is in use.
    bm::SaveManager::SetPersistentVariable<std::string>(devtest::NameId, "Shared");
    const std::string shared = bm::SaveManager::MakeBackup();
    bm::SaveManager::SetPersistentVariable<std::string>(devtest::NameId, "Kept");
    answer = Download(shared);
    int succeeded = 0;
    const auto subscription = CheatsManager::OnDownloadSetSuccess().Subscribe([&] { ++succeeded; });
    CheatsManager::DownloadSnapshot("77");
    ASSERT_TRUE(Until([&] { return succeeded == 1; }));
    const std::vector<bm::SnapShot> all = CheatsManager::GetAllSnapShots();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].idServer, 77);
    EXPECT_TRUE(all[0].important);
    EXPECT_EQ(all[0].type, bm::SnapShotType::online);
    // Derived from the creation time "2024-05-01 13:45:12.0000000": the space becomes "T", the
    // colons become hyphens and "Snapshot_" goes in front.
    EXPECT_EQ(all[0].file, "Snapshot_2024-05-01T13-45-12.0000000");
    EXPECT_EQ(all[0].author, "Pixel");
    // Downloading keeps the snapshot but does not load it, so the running save still has its own
    // name.
    EXPECT_EQ(PlayerName(), "Kept");
    // The dialog's second button applies it.
    ASSERT_EQ(ui()->OpenDialogs().size(), 1u);
    EXPECT_EQ(ui()->OpenDialogs()[0].message, "Snapshot 77 downloaded successfully");
    // The index counts from 0, so 1 is the second button.
    ASSERT_TRUE(ui()->Press(1));
    Frames(2);
    EXPECT_EQ(PlayerName(), "Shared");
}

TEST_F(SnapshotsOnTheServer, ADownloadThatIsNoSaveIsRefused) {
    // The first two report success but carry text that is no save, and the third has a success
    // value other than 1. A refusal has to come from the content as well as from the status.
    for (const std::string& body : {Download("not a save"), Download("{}"),
                                    std::string(R"({"success":2,"bundle":{"json":"[]","creationTime":"2024-05-01"}})")}) {
        answer = body;
        int failed = 0;
        // A new subscription for each answer, declared after the counter it refers to and so
        // destroyed before it.
        const auto subscription = CheatsManager::OnDownloadSetFail().Subscribe([&] { ++failed; });
        CheatsManager::DownloadSnapshot("5");
        ASSERT_TRUE(Until([&] { return failed == 1; })) << body;
    }
    EXPECT_TRUE(CheatsManager::GetAllSnapShots().empty());
    EXPECT_TRUE(ui()->OpenDialogs().empty());
    // Comparing whole backups shows that no part of the save was touched, not just the name.
    EXPECT_EQ(bm::SaveManager::MakeBackup(), savedBefore);
    // An id that is no number is not asked for.
    CheatsManager::DownloadSnapshot("5a");
    CheatsManager::DownloadSnapshot("");
    engine->StepFor(0.5);
    // The three are the requests of the loop. An id such as "5a" is rejected as a whole and not
    // cut down to 5.
    EXPECT_EQ(server->RequestsTo("/api/v2/cheats/game/snapshots/").size(), 3u);
}

TEST_F(SnapshotsOnTheServer, AnUploadSendsTheEntryOnceAndReportsTheServersId) {
    const bm::SnapShot made = *CheatsManager::MakeSnapshot(bm::SnapShotType::demand);
    answer = R"({"success":1,"insertId":9})";
    std::optional<int32_t> id;
    const auto subscription = CheatsManager::OnUploadSetSuccess().Subscribe([&](int32_t i) { id = i; });
    CheatsManager::UploadSnapshot(made);
    ASSERT_TRUE(Until([&] { return id.has_value(); }));
    EXPECT_EQ(*id, 9);
    const auto sent = server->RequestsTo("/api/v2/cheats/game/snapshots");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.rfind("json=", 0), 0u);
    // A snapshot made on demand has no description, and the field is sent empty instead of being
    // left out.
    EXPECT_NE(sent[0].body.find("&name=Snapshot-0-0&description=&deviceUniqueIdentifier="), std::string::npos);
    bm::SnapShot uploaded = made;
    // The server id marks the entry as already uploaded. It is set on a copy here, since made
    // still holds the values from before the upload.
    uploaded.idServer = 9;
    CheatsManager::UploadSnapshot(uploaded);
    engine->StepFor(0.5);
    // Still the one request from the first upload: an entry that has a server id is not sent
    // again.
    EXPECT_EQ(server->RequestsTo("/api/v2/cheats/game/snapshots").size(), 1u);
}

}  // namespace

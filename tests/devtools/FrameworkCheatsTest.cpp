/*
 * Runs the framework's built-in cheats and checks what reaches a local HTTPS cheats server, or
 * that nothing does. The fixture writes the mail domain setting, registers the two routes with a
 * fixed success answer and starts capturing toasts and log lines. Tests then call a cheat directly
 * or by identifier, and step the engine until the request arrives or a quiet period has passed.
 * Refused input is expected to show up as a toast and an error in the log. The last test needs no
 * fixture, since it only inspects the static list of cheats.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CheatsServerSupport.h"
#include "DevtoolsTestSupport.h"
#include "devtools/CheatMethods.h"
#include "devtools/CheatsManager.h"
#include "devtools/DebugOverlays.h"
#include "devtools/RirezururizediCheats.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Http.h"
#include "tests/testmain/HttpTestKit.h"

namespace {

using bm::CheatsManager;
using bm::RirezururizediCheats;

constexpr const char* DevicesPath = "/api/v2/cheats/game/devices";
constexpr const char* VerifyPath = "/api/v2/cheats/game/verifyDevice";

// The framework's cheats against the cheats server: a loopback HTTPS server of the test authority
// that accepts every device; the maker's mail domain is example.invalid.
class FrameworkCheats : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        // Has to follow DevWorld::SetUp, which points the resource root at this data folder.
        eng::test::WriteFile(folder.path() / "data/Cheats/CheatsSubscription.json", R"({"mailDomain":"example.invalid"})");
        devbackend::LoopbackServer& made = cheatsServer.Make(folder.path());
        for (const char* path : {DevicesPath, VerifyPath})
            made.Post(path, [](const httplib::Request&, httplib::Response& r) {
                r.set_content(R"({"success":1,"code":0,"message":"ok"})", "application/json");
            });
        ASSERT_TRUE(cheatsServer.Start()) << made.Error();
        // A borrowed pointer: the server belongs to cheatsServer, and the helpers below use it to
        // read the recorded requests.
        server = &made;
        shown.Start();
    }
    void TearDown() override {
        shown.Stop();
        cheatsServer.Stop();
        DevWorld::TearDown();
        eng::Http::ResetForTests();
    }
    // The form the server got, once it came.
    std::string SentTo(const char* path) {
        // On a timeout the result is an empty string, so a caller's search fails as an ordinary
        // expectation instead of front() being called on an empty list.
        if (!eng::test::StepUntilAnswered(*engine, [&] { return !server->RequestsTo(path).empty(); })) return "";
        return server->RequestsTo(path).front().body;
    }
    // Frames enough for a request to go out and arrive.
    bool NothingSentTo(const char* path) {
        // Stepping lets the client send; the wait of up to 200 ms then gives the server thread
        // time to record a request. True means none came in either span.
        engine->StepFor(0.5);
        return !server->WaitForRequests(path, 1, std::chrono::milliseconds(200));
    }

    devtest::CheatsTestServer cheatsServer;
    devbackend::LoopbackServer* server = nullptr;
    devtest::UiAndLog shown;
};

TEST_F(FrameworkCheats, ABareUserNameSubscribesWithTheMakersDomainInLowerCase) {
    // As a cheat bundle names it: by the class and method identifiers.
    bm::CheatMethodInvoker::Invoke(bm::CheatMethodInvokeInfo("9d99a232-12d2-4e5c-b411-698e98a24ce7",
                                                             "BBA2DE0D-49D3-41B4-8624-6407988B71D5", {std::string("Bob")}));
    const std::string form = SentTo(DevicesPath);
    // The bare name is lower-cased and joined to the configured domain, with @ form-encoded as
    // %40. The & on both sides pins the whole field value, so extra characters around it would
    // fail.
    EXPECT_NE(form.find("&mailAddress=bob%40example.invalid&"), std::string::npos) << form;
}

TEST_F(FrameworkCheats, AFullAddressIsOnlyLowerCased) {
    // The text already holds a domain, so the configured one is not appended.
    RirezururizediCheats::SubscribeUser("QA.Tester@Brackenmoor.Example");
    const std::string form = SentTo(DevicesPath);
    EXPECT_NE(form.find("&mailAddress=qa.tester%40brackenmoor.example&"), std::string::npos) << form;
}

TEST_F(FrameworkCheats, AnInvalidAddressIsShownAndNothingIsSent) {
    RirezururizediCheats::SubscribeUser("a@@b");
    // Comparing the whole list also proves that this is the only toast.
    EXPECT_EQ(shown.Toasts(), std::vector<std::string>{"SubscribeMe: Not subscribed (Invalid email address: a@@b)"});
    EXPECT_EQ(shown.log->Count(eng::LogLevel::Error, "ñTrolleyDusk - Invalid email address: a@@b"), 1);
    EXPECT_TRUE(NothingSentTo(DevicesPath));
}

TEST_F(FrameworkCheats, DeviceFactsNeverGoOutOverPlainHttp) {
    // Same host, port and path as the running server with only the scheme changed, so the refusal
    // has to come from the scheme.
    CheatsManager::UseServer("http://127.0.0.1:" + std::to_string(server->Port()) + "/api/v2/cheats");
    RirezururizediCheats::SubscribeUser("bob");
    EXPECT_TRUE(NothingSentTo(DevicesPath));
    EXPECT_EQ(shown.log->Count(eng::LogLevel::Error, "not reached over HTTPS"), 1);
}

struct KeyCase {
    const char* key;
    bool sent;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// KeyCase; failures then print the key instead of raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << '"' << c.key << '"'; }

class VerifyKeys : public FrameworkCheats, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(VerifyKeys, SendsOnlyASixCharacterInteger) {
    // The key must be six characters long and parse as an integer. "-12345" passes because the
    // sign counts as a character, "12345" is one short, and "12a456" has the length but is not a
    // number.
    RirezururizediCheats::VerifyUser(GetParam().key);
    if (GetParam().sent) {
        EXPECT_NE(SentTo(VerifyPath).find(std::string("&key=") + GetParam().key), std::string::npos);
        EXPECT_EQ(shown.log->Count("VerifyUser - Invalid key"), 0);
    } else {
        EXPECT_EQ(shown.Toasts(), std::vector<std::string>{std::string("VerifyUser - Invalid key: ") + GetParam().key});
        EXPECT_EQ(shown.log->Count(eng::LogLevel::Error, std::string("VerifyUser - Invalid key: ") + GetParam().key), 1);
        EXPECT_TRUE(NothingSentTo(VerifyPath));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, VerifyKeys,
                         ::testing::Values(KeyCase{"123456", true}, KeyCase{"-12345", true}, KeyCase{"12345", false},
                                           KeyCase{"1234567", false}, KeyCase{"12a456", false}, KeyCase{"", false}),
                         [](const auto& info) {
                             std::string name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and they must be unique, so the minus becomes m: "-12345"
                             // gives Keym12345Sent, and the empty key gives KeyRefused.
                             for (const char c : std::string(info.param.key)) name += c == '-' ? 'm' : c;
                             return "Key" + name + (info.param.sent ? "Sent" : "Refused");
                         });

TEST_F(FrameworkCheats, ASnapshotKeyIsCheckedTheSameWay) {
    RirezururizediCheats::DownloadSnapshot("99");
    EXPECT_EQ(shown.Toasts(), std::vector<std::string>{"DownloadSnapshot - Invalid key: 99"});
    EXPECT_EQ(shown.log->Count(eng::LogLevel::Error, "DownloadSnapshot - Invalid key: 99"), 1);
}

TEST_F(FrameworkCheats, ShowPointersTwiceShowsThenHidesTheOverlay) {
    auto* overlay = eng::GameObject::Create("Pointers")->AddComponent<bm::PointerInput>();
    engine->Step();   // the overlay hides itself on its first frame
    ASSERT_FALSE(bm::PointerInput::Visible());
    // The argument selects pointers only and does not mean on or off; the same call repeated flips
    // the visibility.
    RirezururizediCheats::ShowPointers(true);
    EXPECT_TRUE(bm::PointerInput::Visible());
    EXPECT_TRUE(overlay->OnlyPointers);
    RirezururizediCheats::ShowPointers(true);
    EXPECT_FALSE(bm::PointerInput::Visible());
}

TEST(FrameworkCheatClass, ListsEveryFrameworkCheatAsInternal) {
    const bm::CheatClass& cheats = RirezururizediCheats::Class();
    std::vector<std::string> names;
    for (const bm::CheatMethod& method : cheats.methods) {
        names.push_back(method.name);
        EXPECT_TRUE(method.attribute.IsInternal) << method.name;
    }
    // The comparison covers order as well as content, so adding, removing or moving a framework
    // cheat means updating this list.
    EXPECT_EQ(names, (std::vector<std::string>{"OpenCheatsPopup", "RunCheat", "SubscribeUser", "VerifyUser",
                                               "DownloadSnapshot", "ShowPointers", "OpenCCPAPopup", "OpenGDPRPopup",
                                               "OpenIronsourceTestSuite"}));
}

}  // namespace

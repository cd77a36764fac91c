/*
 * Drives the messaging side of FirebaseManager against a local test backend: token registration,
 * the later explicit token request, pushed messages, topics and the registration switch.
 * StartMessaging brings the manager up and notes the game time, and StepTo then moves the engine
 * to a chosen second after that moment, so the five-second token wait is tested without real
 * waiting. Faults must be placed on the server before StartMessaging, because the registration
 * goes out during the start. Answers arrive asynchronously, so the tests wait with Until for a
 * visible effect before they check the rest. Several tests also search the whole log to show that
 * tokens, signatures and bundle contents stay out of it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "devbackend/cloud/Messaging.h"
#include "framework/save/SaveManager.h"
#include "online/backend/PushedCheats.h"
#include "platform/engine/NativeUi.h"
#include "platform/engine/Time.h"
#include "tests/online/backend/BackendTestSupport.h"

namespace {

using bm::FirebaseManager;
using devbackend::Fault;
using namespace std::chrono_literals;

class PushMessages : public onlinetest::BackendWorld {
protected:
    devbackend::Messaging& Messaging() { return backend.Group<devbackend::Messaging>(); }
    // Searches inside each entry, so a text that is embedded in a longer log line counts as found
    // too.
    bool NoLineHolds(const std::string& text) const {
        for (const auto& e : log->Entries())
            if (e.text.find(text) != std::string::npos) return false;
        return true;
    }
    // Steps game time to `seconds` after the manager's start.
    void StepTo(double seconds) { engine->StepFor(seconds - (eng::Time::TimeSinceStartup() - startedAt)); }
    void StartMessaging() {
        manager = Manager();
        ASSERT_TRUE(Started());
        startedAt = eng::Time::TimeSinceStartup();
    }
    // Zero point for StepTo, which steps only the time still missing. With a start at 2.0 and a
    // clock at 5.0, StepTo(6.0) steps 6.0 - (5.0 - 2.0) = 3.0 seconds, so time spent in earlier
    // waits is not counted twice.
    double startedAt = 0;
    FirebaseManager* manager = nullptr;
};

TEST_F(PushMessages, ATokenThatComesWithinFiveSecondsStopsTheReRequest) {
    backend.Server().SetFault(eng::cloudwire::kMessagingRegister, Fault::Hold());
    StartMessaging();
    ASSERT_TRUE(backend.Server().WaitForHeld(1, 10s));
    // 3.0 lies inside the five-second wait, so the token is there before the re-request falls due.
    StepTo(3.0);
    backend.Server().ReleaseHeld();
    ASSERT_TRUE(Until([] { return !FirebaseManager::TokenCM().empty(); }));
    // Passes the five-second mark with a token present; a re-request would have been logged by
    // now.
    StepTo(6.0);
    EXPECT_FALSE(log->Contains("GetCMToken"));
    // Counts explicit token requests at the server, apart from the registration that delivered
    // this token.
    EXPECT_EQ(Messaging().TokenRequests(device), 0);
    EXPECT_EQ(FirebaseManager::TokenCM(), Messaging().TokenOf(device));
    EXPECT_TRUE(NoLineHolds(FirebaseManager::TokenCM()));
}

TEST_F(PushMessages, WithoutATokenTheManagerAsksForOneAfterFiveSeconds) {
    backend.Server().SetFault(eng::cloudwire::kMessagingRegister, Fault::Hold());
    StartMessaging();
    // 4.8 and 5.2 enclose the five-second mark: nothing may be asked at the first and exactly one
    // request must be out at the second.
    StepTo(4.8);
    EXPECT_FALSE(log->Contains("GetCMToken"));
    StepTo(5.2);
    EXPECT_EQ(log->Count("GetCMToken"), 1);
    // The explicit request waits behind the held registration, then both answer. On a busy
    // machine the registration may not have reached the server yet: releasing before it is
    // held would leave it held for good.
    ASSERT_TRUE(backend.Server().WaitForHeld(1, 10s));
    backend.Server().ReleaseHeld();
    // Both ends are awaited, since the server counts the request before the client has handled and
    // logged its answer.
    ASSERT_TRUE(Until([&] { return Messaging().TokenRequests(device) == 1 && log->Contains("token was generated"); }));
    EXPECT_EQ(FirebaseManager::TokenCM(), Messaging().TokenOf(device));
    EXPECT_TRUE(NoLineHolds(FirebaseManager::TokenCM()));
}

TEST_F(PushMessages, AFailedTokenRequestIsOnlyLogged) {
    backend.Server().SetFault(eng::cloudwire::kMessagingToken, Fault::Status(503));
    // Must come before the start. With automatic registration off, the failing explicit request is
    // the only source of a token, so the empty token at the end proves that the failure stored
    // nothing.
    eng::CloudMessaging::SetTokenRegistrationOnInitEnabled(false);
    StartMessaging();
    manager->GetCMToken(false);
    ASSERT_TRUE(Until([&] { return log->Contains("TokenAsync encountered an error: HTTP 503"); }));
    EXPECT_EQ(FirebaseManager::TokenCM(), "");
}

TEST_F(PushMessages, ATokenRequestCanShowItsToast) {
    auto ui = std::make_shared<eng::HeadlessNativeUi>();
    // The native UI is shared static state, so the recording one is taken out again at the end of
    // the test.
    eng::NativeUi::Set(ui);
    StartMessaging();
    manager->GetCMToken(true);
    ASSERT_TRUE(Until([&] { return log->Contains("token was generated"); }));
    ASSERT_EQ(ui->Calls().size(), 1u);
    EXPECT_EQ(ui->Calls()[0].text, "Firebase Cloud Messaging token generated.");
    eng::NativeUi::Set(nullptr);
}

TEST_F(PushMessages, APushedBundleReachesTheCheatEntryOnceOnTheMainThreadAndChangesNothing) {
    struct Call {
        std::string bundle;
        std::optional<std::string> counter;
        std::optional<std::string> signature;
        std::thread::id thread;
    };
    // Filled by the registered handler. The thread id is stored with each call, because the thread
    // can only be observed while the handler runs.
    std::vector<Call> calls;
    bm::PushedCheats::Register([&](const std::string& bundle, const std::optional<std::string>& counter,
                                   const std::optional<std::string>& signature) {
        calls.push_back(Call{bundle, counter, signature, std::this_thread::get_id()});
    });
    StartMessaging();
    ASSERT_TRUE(Until([] { return !FirebaseManager::TokenCM().empty(); }));
    // Snapshot of the save before the push; the same text afterwards shows that delivering a
    // bundle does not apply it.
    const std::string saveBefore = bm::SaveManager::MakeBackup();
    // The bundle is JSON text carried as a single string value, and its "secret" field is the
    // marker looked for in the log later.
    const std::string bundle = R"({"cheats":[{"idVariable":"x","value":"99999","operation":0}],"secret":"s3cr3t"})";
    nlohmann::ordered_json message = {{"notification", {{"title", "QA"}, {"body", "cheats inside"}}},
                                      {"from", "qa-server"},
                                      {"data", {{"cheats", bundle}, {"cheatCounter", "abc"}, {"cheatsSignature", "c2lnbg=="}}}};
    EXPECT_EQ(Messaging().PushToToken(FirebaseManager::TokenCM(), message), 1);
    ASSERT_TRUE(Until([&] { return !calls.empty(); }));
    // Leaves half a second for a second delivery of the same message, which the size check would
    // then catch.
    engine->StepFor(0.5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].bundle, bundle);
    EXPECT_EQ(calls[0].counter, "abc");
    EXPECT_EQ(calls[0].signature, "c2lnbg==");
    EXPECT_TRUE(NoLineHolds("c2lnbg=="));
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
    EXPECT_EQ(bm::SaveManager::MakeBackup(), saveBefore);
    EXPECT_TRUE(log->Contains("Received a new message"));
    EXPECT_TRUE(log->Contains("title: QA"));
    EXPECT_TRUE(log->Contains("from: qa-server"));
    // For the bundle the log gives its length in place of its contents.
    EXPECT_TRUE(log->Contains("  cheats: (" + std::to_string(bundle.size()) + " characters)"));
    EXPECT_TRUE(NoLineHolds("s3cr3t"));

    // "cheats" alone is redeemed without a use count.
    Messaging().PushToToken(FirebaseManager::TokenCM(), {{"data", {{"cheats", "{}"}}}});
    ASSERT_TRUE(Until([&] { return calls.size() == 2; }));
    EXPECT_FALSE(calls[1].counter.has_value());
    EXPECT_FALSE(calls[1].signature.has_value());
}

TEST_F(PushMessages, TopicsAreJoinedAndLeftThroughTheRegisteredManager) {
    StartMessaging();
    // Waits for the subscription made at start, so that its topic is already there and the final
    // set can be compared exactly.
    ASSERT_TRUE(Until([&] { return log->Contains("SubscribeAsync completed"); }));
    FirebaseManager::SubscribeNotification("Cheats");
    ASSERT_TRUE(Until([&] { return Messaging().Topics(device).count("Cheats") == 1; }));
    FirebaseManager::UnsubscribeNotification("Cheats");
    ASSERT_TRUE(Until([&] { return log->Contains("UnsubscribeAsync completed"); }));
    // "TestTopic" has to survive: leaving "Cheats" may not touch the other subscription.
    EXPECT_EQ(Messaging().Topics(device), std::set<std::string>{"TestTopic"});
    EXPECT_TRUE(log->Contains("RequestPermissionAsync completed"));
}

TEST_F(PushMessages, TheRegistrationSwitchFlips) {
    StartMessaging();
    const bool before = eng::CloudMessaging::TokenRegistrationOnInitEnabled();
    manager->ToggleTokenOnInit();
    EXPECT_NE(eng::CloudMessaging::TokenRegistrationOnInitEnabled(), before);
}

}  // namespace

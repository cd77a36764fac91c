/*
 * Tests the cloud client's services (dependency check, messaging, remote config, analytics and
 * database watches) against a development backend inside the test. Calls go out through the
 * client's static interface, the engine is stepped until the answers arrive, and then both ends
 * are compared: what the callbacks got and what the backend's groups and request list hold.
 * Records at the backend are kept by device, so the fixture reads the device's identifier once for
 * the tests to look them up. Faults on the server play outages. The last tests do without the
 * fixture, because they need no connection, a backend with a certificate or an address that is
 * refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devbackend/DevBackend.h"
#include "devbackend/TestCertificates.h"
#include "devbackend/cloud/Analytics.h"
#include "devbackend/cloud/Database.h"
#include "devbackend/cloud/Dependencies.h"
#include "devbackend/cloud/Messaging.h"
#include "devbackend/cloud/RemoteConfig.h"
#include "platform/core/Log.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Engine.h"
#include "platform/services/CloudAnalytics.h"
#include "platform/services/CloudBackendClient.h"
#include "platform/services/CloudBackendProtocol.h"
#include "platform/services/CloudBackend.h"
#include "platform/services/CloudDatabase.h"
#include "platform/services/CloudMessaging.h"
#include "platform/services/CloudRemoteConfig.h"
#include "platform/services/Http.h"
#include "tests/testmain/HttpTestKit.h"
#include "tests/testmain/TestKit.h"

namespace {

using eng::BackendTask;
using eng::CloudBackend;
using eng::DependencyStatus;
using namespace std::chrono_literals;

// A stepped engine, a device of its own and the development backend on a loopback port, with the
// client connected to it.
class CloudClient : public ::testing::Test {
protected:
    void SetUp() override {
        CloudBackend::ResetForTests();
        engine = std::make_unique<eng::Engine>();
        log = eng::LogCapture::Start();
        ASSERT_TRUE(backend.Start());
        ASSERT_TRUE(CloudBackend::Connect(backend.BaseUrl()));
        // Read once the save folder and engine are in place; the backend files topics, tokens and
        // user settings under it.
        device = eng::DeviceInfo::UniqueIdentifier();
    }
    void TearDown() override {
        // The client is reset while the engine and the backend still exist.
        CloudBackend::ResetForTests();
        eng::Http::ResetForTests();
        log->Stop();
        engine.reset();
    }
    bool Until(const std::function<bool()>& done) { return eng::test::StepUntilAnswered(*engine, done); }

    eng::test::SaveFolderScope folder{"bm-cloud"};   // the device's identifier lives in it
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::LogCapture> log;
    devbackend::DevBackend backend;
    std::string device;
};

// The parameter is an int because a range of numbers covers the statuses; the test casts each to
// the enum.
class DependencyAnswers : public CloudClient, public ::testing::WithParamInterface<int> {};

TEST_P(DependencyAnswers, AreTheDevicesStatusOnTheMainThread) {
    CloudBackend::SetDeviceDependencies(DependencyStatus(GetParam()));
    std::optional<DependencyStatus> answer;
    // Kept to show that the callback runs on the thread that steps the engine, not on one that
    // waits for the network.
    std::thread::id answeredOn;
    CloudBackend::CheckAndFixDependencies([&](DependencyStatus status) {
        answer = status;
        answeredOn = std::this_thread::get_id();
    });
    ASSERT_TRUE(Until([&] { return answer.has_value(); }));
    EXPECT_EQ(static_cast<int>(*answer), GetParam());
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_TRUE(backend.Server().RequestsTo(eng::cloudwire::kDependencies).empty());   // the device's own question
}

// The end of Range is exclusive, so the cases are the statuses 0 to 7, each named by its own text.
INSTANTIATE_TEST_SUITE_P(EveryStatus, DependencyAnswers, ::testing::Range(0, 8),
                         [](const auto& info) { return std::string(eng::ToString(DependencyStatus(info.param))); });

// One way for the backend to be broken: a fault on the dependency path, or the whole server
// stopped, in which case there is no fault to set.
struct BrokenCase {
    const char* name;
    std::optional<devbackend::Fault> fault;
    bool stopped;
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenDependencyAnswers : public CloudClient, public ::testing::WithParamInterface<BrokenCase> {};

// The backend playing up is no answer about the device's libraries: they are there, so the services
// start and wait for the backend.
TEST_P(BrokenDependencyAnswers, LeaveTheDevicesLibrariesAvailable) {
    const BrokenCase& c = GetParam();
    if (c.fault) backend.Server().SetFault(eng::cloudwire::kDependencies, *c.fault);
    if (c.stopped) backend.Stop();
    eng::Http::SetLimits({1000ms, 1500ms});
    std::vector<DependencyStatus> answers;
    // Each check gets a single frame and no wait for the network. Two checks must give exactly two
    // answers, so an answer that took longer or came twice would show.
    for (int i = 0; i < 2; ++i) {
        CloudBackend::CheckAndFixDependencies([&](DependencyStatus status) { answers.push_back(status); });
        engine->Step();
    }
    EXPECT_EQ(answers, (std::vector<DependencyStatus>(2, DependencyStatus::Available)));
    // No request of any kind was made, which is why a server that is silent or gone can't delay or
    // change the answer.
    EXPECT_TRUE(backend.Server().Requests().empty());
    EXPECT_FALSE(log->Contains("dependency check"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenDependencyAnswers,
    ::testing::Values(BrokenCase{"ClosedPort", std::nullopt, true},
                      BrokenCase{"ServerError", devbackend::Fault::Status(500), false},
                      BrokenCase{"Malformed", devbackend::Fault::Malformed(), false},
                      BrokenCase{"SilentServer", devbackend::Fault::Hold(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudClient, RequestsReachTheBackendInTheOrderTheyWereMade) {
    std::vector<std::string> done;
    // All four requests are made without a frame in between, so their order can't come from
    // waiting for one another. A failed one adds "x" and so shows up in the comparison.
    eng::CloudRemoteConfig::SetDefaultsAsync({{"a", 1}}, [&](BackendTask t) { done.push_back(t.IsCompleted() ? "config" : "x"); });
    eng::CloudMessaging::SubscribeAsync("News", [&](BackendTask t) { done.push_back(t.IsCompleted() ? "subscribe" : "x"); });
    eng::CloudMessaging::RequestPermissionAsync([&](BackendTask t) { done.push_back(t.IsCompleted() ? "permission" : "x"); });
    eng::CloudMessaging::UnsubscribeAsync("News", [&](BackendTask t) { done.push_back(t.IsCompleted() ? "leave" : "x"); });
    ASSERT_TRUE(Until([&] { return done.size() == 4; }));
    EXPECT_EQ(done, (std::vector<std::string>{"config", "subscribe", "permission", "leave"}));
    std::vector<std::string> paths;
    // Method and path together, since subscribing and unsubscribing use the same path.
    for (const auto& r : backend.Server().Requests()) paths.push_back(r.method + " " + r.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"PUT /v1/remote-config/defaults", "POST /v1/messaging/subscriptions",
                                               "POST /v1/messaging/permission", "DELETE /v1/messaging/subscriptions"}));
    EXPECT_EQ(backend.Group<devbackend::RemoteConfig>().Defaults(device), (nlohmann::ordered_json{{"a", 1}}));
    // Empty because the unsubscribe arrived after the subscribe; the other way round "News" would
    // still be there.
    EXPECT_TRUE(backend.Group<devbackend::Messaging>().Topics(device).empty());
    EXPECT_EQ(backend.Group<devbackend::Messaging>().PermissionRequests(device), 1);
}

TEST_F(CloudClient, AFailedRequestIsAFaultedTaskWithItsError) {
    // The fault has no Times limit, so trying again would not turn this into a success.
    backend.Server().SetFault(eng::cloudwire::kMessagingSubscriptions, devbackend::Fault::Status(503));
    std::optional<BackendTask> task;
    eng::CloudMessaging::SubscribeAsync("News", [&](BackendTask t) { task = t; });
    ASSERT_TRUE(Until([&] { return task.has_value(); }));
    EXPECT_TRUE(task->IsFaulted());
    ASSERT_EQ(task->errors.size(), 1u);
    EXPECT_EQ(task->errors[0], "HTTP 503");
}

TEST_F(CloudClient, AnalyticsReachesTheBackendInOrderWithItsTypes) {
    // Each event carries an integer, a string and a fraction, and its number is in the name, so a
    // lost, doubled or swapped event shows by its index.
    for (int i = 0; i < 250; ++i)
        eng::CloudAnalytics::LogEvent("E" + std::to_string(i), {{"n", int64_t{i}}, {"t", std::string("x")}, {"d", 0.5}});
    auto& intake = backend.Group<devbackend::Analytics>();
    ASSERT_TRUE(Until([&] { return intake.Events().size() == 250; }));
    const auto events = intake.Events();
    for (int i = 0; i < 250; ++i) {
        EXPECT_EQ(events[i].name, "E" + std::to_string(i));
        EXPECT_EQ(events[i].device, device);
        // Parameter gives the value as text, so it is compared with the number as a string; the
        // JSON comparison below checks the types.
        EXPECT_EQ(events[i].Parameter("n"), std::to_string(i));
    }
    EXPECT_EQ(events[0].parameters, (nlohmann::ordered_json::parse(R"([{"name":"n","value":0},{"name":"t","value":"x"},{"name":"d","value":0.5}])")));
    // In batches: fewer requests than events.
    EXPECT_LT(backend.Server().RequestsTo(eng::cloudwire::kAnalyticsEvents).size(), 10u);
}

TEST_F(CloudClient, AnalyticsWaitsCappedWhileTheBackendFailsAndTellsWhatWasDropped) {
    backend.Server().SetFault(eng::cloudwire::kAnalyticsEvents, devbackend::Fault::Status(500));
    // Twenty more than may wait, so exactly the first twenty, E0 to E19, have to give way.
    const int total = static_cast<int>(eng::detail::CloudClient::kMaxWaitingAnalytics) + 20;
    for (int i = 0; i < total; ++i) eng::CloudAnalytics::LogEvent("E" + std::to_string(i), {});
    // The bound allows one batch above the cap.
    EXPECT_LE(eng::detail::CloudClient::Get().WaitingAnalytics(),
              eng::detail::CloudClient::kMaxWaitingAnalytics + eng::detail::CloudClient::kAnalyticsBatch);
    ASSERT_TRUE(backend.Server().WaitForRequests(eng::cloudwire::kAnalyticsEvents, 2, 10s));   // failed, tried again
    // One warning for the whole overflow, not one for each of the twenty dropped events.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "the oldest are dropped"), 1);
    backend.Server().ClearFaults();
    auto& intake = backend.Group<devbackend::Analytics>();
    // Both conditions are needed: the queue has to be empty and the events have to have arrived at
    // the backend.
    ASSERT_TRUE(Until([&] { return eng::detail::CloudClient::Get().WaitingAnalytics() == 0 && !intake.Events().empty(); }));
    ASSERT_TRUE(Until([&] { return log->Contains("events were dropped while the backend was out of reach"); }));
    const auto names = intake.EventNames();
    // With a cap of N and N + 20 events logged, the names that arrive run from E20 to E(N + 19),
    // which is N of them.
    EXPECT_EQ(names.size(), eng::detail::CloudClient::kMaxWaitingAnalytics);
    EXPECT_EQ(names.back(), "E" + std::to_string(total - 1));   // the newest kept, the oldest gone
    EXPECT_EQ(names.front(), "E20");
}

TEST_F(CloudClient, UserSettingsGoToTheBackend) {
    eng::CloudAnalytics::SetUserId("");
    eng::CloudAnalytics::SetUserProperty("Language", "es-ES");
    eng::CloudAnalytics::SetSessionTimeoutDuration(1800);
    eng::CloudAnalytics::SetAnalyticsCollectionEnabled(true);
    auto& intake = backend.Group<devbackend::Analytics>();
    // The collection switch is set last and requests arrive in the order they were made, so once
    // it is there the other settings are too.
    ASSERT_TRUE(Until([&] { return intake.UserOf(device).collectionEnabled.has_value(); }));
    const auto user = intake.UserOf(device);
    EXPECT_EQ(user.userId, "");
    EXPECT_EQ(user.properties.at("Language"), "es-ES");
    EXPECT_EQ(user.sessionTimeoutSeconds, 1800);
    // The client keeps its own copy of the properties next to what it sends.
    EXPECT_EQ(eng::CloudAnalytics::UserProperties().at("Language"), "es-ES");
}

TEST_F(CloudClient, DisconnectingGivesWaitingAnalyticsItsMomentToArrive) {
    for (int i = 0; i < 30; ++i) eng::CloudAnalytics::LogEvent("Late" + std::to_string(i), {});
    // No frame is stepped between logging and this call, so the events have to get out without the
    // engine's help, within at most 5 s.
    CloudBackend::Disconnect(5s);
    EXPECT_FALSE(CloudBackend::Connected());
    EXPECT_EQ(backend.Group<devbackend::Analytics>().Events().size(), 30u);
}

TEST_F(CloudClient, MessagingRegistersByItselfAndHandsPushesToTheMainThread) {
    std::vector<std::string> tokens;
    std::vector<eng::PushMessage> messages;
    std::thread::id handledOn;
    eng::CloudMessaging::SetHandlers(
        [&](const eng::PushMessage& m) {
            messages.push_back(m);
            handledOn = std::this_thread::get_id();
        },
        [&](const std::string& token) { tokens.push_back(token); });
    // Nothing asked for a token: setting the handlers is enough to make the client register and
    // report one.
    ASSERT_TRUE(Until([&] { return tokens.size() == 1; }));
    auto& messaging = backend.Group<devbackend::Messaging>();
    EXPECT_EQ(messaging.TokenOf(device), tokens[0]);
    EXPECT_EQ(messaging.Registrations(device), 1);

    // The key "z" stands before "a" on purpose. The ordered JSON type keeps that order, and the
    // message must hand the data on unsorted.
    const auto message = nlohmann::ordered_json::parse(
        R"({"notification":{"title":"Hi","body":"There","android_channel_id":"daily"},"from":"tests","link":"https://x.test/",
            "data":{"z":"1","a":"2"}})");
    EXPECT_EQ(messaging.PushToToken(tokens[0], message), 1);
    ASSERT_TRUE(Until([&] { return messages.size() == 1; }));
    EXPECT_EQ(handledOn, std::this_thread::get_id());
    const eng::PushMessage& got = messages[0];
    ASSERT_TRUE(got.notification);
    EXPECT_EQ(got.notification->title, "Hi");
    EXPECT_EQ(got.notification->androidChannelId, "daily");
    EXPECT_EQ(got.from, "tests");
    EXPECT_EQ(got.link, "https://x.test/");
    EXPECT_EQ(got.data, (std::vector<std::pair<std::string, std::string>>{{"z", "1"}, {"a", "2"}}));
    // The device's token must not show up in the log.
    EXPECT_FALSE(log->Contains(tokens[0]));

    // Once the handlers are cleared nobody waits for pushes any more.
    eng::CloudMessaging::ClearHandlers();
    // Counts the inbox requests so far and then expects no further one for 1.5 s, which shows that
    // the polling has stopped.
    const size_t polls = backend.Server().RequestsTo(eng::cloudwire::kMessagingInbox).size();
    EXPECT_FALSE(backend.Server().WaitForRequests(eng::cloudwire::kMessagingInbox, polls + 1, 1500ms));
    // This push is made after the handlers were cleared, so the count of messages has to stay at
    // 1.
    messaging.PushToToken(tokens[0], message);
    engine->StepFor(0.5);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(CloudClient, WithTheSwitchOffNoTokenIsAskedForByItself) {
    eng::CloudMessaging::SetTokenRegistrationOnInitEnabled(false);
    // Handlers alone would trigger a registration, as the previous test shows; with the switch off
    // they must not.
    eng::CloudMessaging::SetHandlers([](const eng::PushMessage&) {}, [](const std::string&) {});
    std::optional<std::string> token;
    // Asking outright still works. A failure is stored as "failed", which would not match the
    // backend's token below.
    eng::CloudMessaging::GetTokenAsync([&](BackendTask t, std::string value) { token = t.IsCompleted() ? value : "failed"; });
    ASSERT_TRUE(Until([&] { return token.has_value(); }));
    auto& messaging = backend.Group<devbackend::Messaging>();
    // The backend counts registrations the client makes by itself apart from tokens it was asked
    // for, so 0 here and 1 below tell the two ways apart.
    EXPECT_EQ(messaging.Registrations(device), 0);
    EXPECT_EQ(messaging.TokenRequests(device), 1);
    EXPECT_EQ(messaging.TokenOf(device), *token);
}

TEST_F(CloudClient, AWatchedNodeReportsItsValueAtOnceAndAfterEachChange) {
    auto& database = backend.Group<devbackend::Database>();
    std::vector<eng::DatabaseChange> changes;
    const int watch = eng::CloudDatabase::Watch("Users/" + device, [&](const eng::DatabaseChange& c) { changes.push_back(c); });
    // The first report comes without any change to the node: it tells the present state, here
    // neither a value nor an error.
    ASSERT_TRUE(Until([&] { return changes.size() == 1; }));
    EXPECT_FALSE(changes[0].value.has_value());   // nothing there yet
    EXPECT_FALSE(changes[0].error.has_value());
    database.Set("Users/" + device, {{"Firebase", {{"Segment", "A"}}}});
    ASSERT_TRUE(Until([&] { return changes.size() == 2; }));
    EXPECT_EQ(changes[1].value, (nlohmann::ordered_json{{"Firebase", {{"Segment", "A"}}}}));
    // A change to another device's node must not wake this watch; the count is checked again after
    // some frames.
    database.Set("Users/someone-else", {{"x", 1}});
    engine->StepFor(0.3);
    EXPECT_EQ(changes.size(), 2u);

    eng::CloudDatabase::Unwatch(watch);
    EXPECT_EQ(eng::CloudDatabase::Watching(), 0);
    // Same way of showing that polling has ended as in the messaging test: no request beyond those
    // counted, for 1.5 s.
    const size_t polls = backend.Server().RequestsTo(eng::cloudwire::kDatabase).size();
    EXPECT_FALSE(backend.Server().WaitForRequests(eng::cloudwire::kDatabase, polls + 1, 1500ms));
    // A change after the unwatch must leave the list as it was.
    database.Set("Users/" + device, {{"Firebase", {{"Segment", "B"}}}});
    engine->StepFor(0.3);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(CloudClient, AFailingWatchReportsOnceThenRecovers) {
    // The first two requests are refused and the third gets through. The client has to keep asking
    // after an error, or the second report would never come.
    backend.Server().SetFault(eng::cloudwire::kDatabase, devbackend::Fault::Status(403, R"({"error":"Permission denied"})").Times(2));
    std::vector<eng::DatabaseChange> changes;
    eng::CloudDatabase::Watch("Users/" + device, [&](const eng::DatabaseChange& c) { changes.push_back(c); });
    ASSERT_TRUE(Until([&] { return changes.size() == 2; }));
    // The text is taken from the "error" field of the refusal's JSON body.
    EXPECT_EQ(changes[0].error, "Permission denied");
    EXPECT_FALSE(changes[1].error.has_value());   // the two failures were told once
    // Two refused requests and at least one that was answered.
    EXPECT_GE(backend.Server().RequestsTo(eng::cloudwire::kDatabase).size(), 3u);
}

// Without an address the device's own checks answer, what needs the service fails, and nothing
// leaves the device.
TEST(CloudClientOffline, WorksAsADeviceWithoutNetwork) {
    // The reset leaves the client without an address, and no Connect follows.
    CloudBackend::ResetForTests();
    eng::Engine engine;
    std::optional<DependencyStatus> status;
    std::optional<BackendTask> permission, subscription, config;
    CloudBackend::CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    eng::CloudMessaging::RequestPermissionAsync([&](BackendTask t) { permission = t; });
    eng::CloudMessaging::SubscribeAsync("News", [&](BackendTask t) { subscription = t; });
    eng::CloudRemoteConfig::SetDefaultsAsync({{"a", 1}}, [&](BackendTask t) { config = t; });
    eng::CloudAnalytics::LogEvent("Kept", {});
    EXPECT_FALSE(status.has_value());   // answers come in a later frame
    // One frame delivers all four answers, since none of them waits for a network.
    engine.Step();
    EXPECT_EQ(status, DependencyStatus::Available);
    EXPECT_TRUE(permission->IsCompleted());
    EXPECT_TRUE(config->IsCompleted());
    ASSERT_TRUE(subscription->IsFaulted());
    EXPECT_EQ(subscription->errors[0], "no cloud backend address is set");
    // The event doesn't queue up for a backend that isn't set, yet the device's own list of logged
    // events still has it.
    EXPECT_EQ(eng::detail::CloudClient::Get().WaitingAnalytics(), 0u);
    EXPECT_EQ(eng::CloudAnalytics::LoggedEvents().size(), 1u);
    CloudBackend::ResetForTests();
}

// Over TLS the client checks the backend's certificate as every request does: the test authority's
// backend takes the events; with another authority trusted the backend cannot be reached.
TEST(CloudClientOverTls, TrustsOnlyTheAuthorityItIsGiven) {
    CloudBackend::ResetForTests();
    eng::test::SaveFolderScope folder{"bm-cloud-tls"};
    const devbackend::CertificateAuthority authority{"Test authority"};
    const devbackend::CertificateAuthority stranger{"Another authority"};
    ASSERT_TRUE(authority.WriteCertificate(folder.path() / "ca.pem"));
    ASSERT_TRUE(stranger.WriteCertificate(folder.path() / "other.pem"));
    devbackend::DevBackend backend(authority.Issue({"localhost"}, {"127.0.0.1"}));
    ASSERT_TRUE(backend.Start()) << backend.Server().Error();
    eng::Engine engine;
    const auto log = eng::LogCapture::Start();
    // The stranger's round comes first, while the intake is still empty. The event's name carries
    // the file name, so "Overca.pem" tells which round it came from.
    for (const auto& [trusted, arrives] : {std::pair{"other.pem", false}, std::pair{"ca.pem", true}}) {
        eng::Http::SetTrustedAuthorities(folder.path() / trusted);
        ASSERT_TRUE(CloudBackend::Connect(backend.BaseUrl()));
        eng::CloudAnalytics::LogEvent(std::string("Over") + trusted, {});
        if (arrives) {
            EXPECT_TRUE(eng::test::StepUntilAnswered(engine, [&] { return !backend.Group<devbackend::Analytics>().Events().empty(); }));
        } else {
            // A refused certificate gives the test no event to wait for, so the client's log line
            // marks the end of this round.
            EXPECT_TRUE(eng::test::StepUntilAnswered(engine, [&] { return log->Contains("Cloud backend out of reach"); }));
        }
        // Also drops the event that could not be sent; otherwise it could arrive in the second
        // round along with the trusted one.
        CloudBackend::ResetForTests();
    }
    EXPECT_EQ(backend.Group<devbackend::Analytics>().EventNames(), std::vector<std::string>{"Overca.pem"});
    // One request in all: the first round failed while the connection was being set up, before any
    // request reached the server.
    EXPECT_EQ(backend.Server().RequestsTo(eng::cloudwire::kAnalyticsEvents).size(), 1u);
    log->Stop();
    // Forgets the trusted authority, which would otherwise hold for later tests in the same
    // process.
    eng::Http::ResetForTests();
}

// Connect refuses the address itself and says why in the error text, so the test needs neither a
// backend nor an engine. The fixture's plain address is accepted because it is on this machine.
TEST(CloudClientAddress, PlainHttpElsewhereIsRefused) {
    std::string error;
    EXPECT_FALSE(CloudBackend::Connect("http://backend.example.com:8790", &error));
    EXPECT_NE(error.find("only to this machine"), std::string::npos);
    EXPECT_FALSE(CloudBackend::Connected());
}

}  // namespace

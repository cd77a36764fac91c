/*
 * Checks how the cloud client behaves when its backend is unreachable, failing, slow or stalled on
 * one request. Requests go to a development backend on a loopback port, where a fault set for a
 * request path makes it answer badly, late or not yet, and the backend's own records then show
 * what arrived and how often. The client and the log are process-wide state, so the fixture resets
 * the client before and after a test. Callbacks are mostly delivered by stepping the engine, so
 * tests step it in a loop until a condition holds or a time span has passed. A new launch is
 * imitated by resetting the client and connecting again, which leaves just the file on disk to
 * carry events over.
 */
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devbackend/DevBackend.h"
#include "devbackend/cloud/Analytics.h"
#include "devbackend/cloud/Database.h"
#include "devbackend/cloud/Messaging.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Engine.h"
#include "platform/services/CloudAnalytics.h"
#include "platform/services/CloudBackend.h"
#include "platform/services/CloudBackendClient.h"
#include "platform/services/CloudBackendProtocol.h"
#include "platform/services/CloudDatabase.h"
#include "platform/services/CloudMessaging.h"
#include "platform/services/CloudRemoteConfig.h"
#include "platform/services/Http.h"
#include "tests/testmain/HttpTestKit.h"
#include "tests/testmain/TestKit.h"

namespace {

using eng::BackendTask;
using eng::CloudBackend;
using eng::detail::CloudClient;
using devbackend::Fault;
using Clock = std::chrono::steady_clock;
using eng::test::RefusingPort;
using namespace std::chrono_literals;

// The most requests a channel can make in `elapsed` when failures pause it for at least a second,
// then for at least 0.75 of a doubling pause (1, 2, 4 ... s, at most 15 s).
size_t MostTriesWhileFailing(Clock::duration elapsed) {
    // For 6 s the sum runs: first try at 0, then least pauses of 1, 1.5 and 3 s use up 5.5 s, and
    // the next one of 6 s no longer fits, so the answer is 4. The result is an upper bound for
    // assertions, not a prediction.
    double left = std::chrono::duration<double>(elapsed).count();
    size_t tries = 1;
    double pause = 1.0;
    for (int failures = 0;; ++failures) {
        // The doubling pause is cut by a quarter at most, but the one-second floor wins at the
        // first failure, where 0.75 of 1 s would be too short.
        const double least = std::max(1.0, 0.75 * pause);
        if (left < least) return tries;
        left -= least;
        ++tries;
        // Once 8 s has doubled past the cap the pause stays at 15 s, so the least wait settles at
        // 11.25 s.
        pause = std::min(15.0, pause * 2);
    }
}

// A stepped engine, a device of its own and the development backend on a loopback port.
class CloudOutage : public ::testing::Test {
protected:
    void SetUp() override {
        // Client state outlives a test in the same process, so it is cleared before this test's
        // engine exists.
        CloudBackend::ResetForTests();
        engine = std::make_unique<eng::Engine>();
        log = eng::LogCapture::Start();
        device = eng::DeviceInfo::UniqueIdentifier();
    }
    void TearDown() override {
        // The client goes first, while the backend and the engine it works with are still there.
        CloudBackend::ResetForTests();
        eng::Http::ResetForTests();
        backend.Stop();
        log->Stop();
        engine.reset();
    }
    // Starts the backend just when it is not running, so a test can call this again for its second
    // launch and meet the same backend with its records. Faults may be set before the call, so
    // that the very first request already meets them.
    void Connect() {
        ASSERT_TRUE(backend.Server().Running() || backend.Start()) << backend.Server().Error();
        ASSERT_TRUE(CloudBackend::Connect(backend.BaseUrl()));
    }
    // Steps the engine until done() holds and returns false if that takes longer than `most`. The
    // predicate runs repeatedly, so it should have no side effects.
    bool Until(const std::function<bool()>& done, std::chrono::milliseconds most = 20s) {
        return eng::test::StepUntilAnswered(*engine, done, most);
    }
    // Frames for `span` of real time.
    void StepFor(Clock::duration span) {
        const auto end = Clock::now() + span;
        // There is no early exit: the tests that count requests need the whole span to pass. The
        // last wait can run slightly past the end, which is why those tests measure the elapsed
        // time themselves.
        while (Clock::now() < end) {
            engine->Step();
            CloudBackend::WaitForAnswer(10ms);
        }
    }
    devbackend::Analytics& Intake() { return backend.Group<devbackend::Analytics>(); }
    std::filesystem::path KeptFile() const {
        return eng::Application::PersistentDataPath() / CloudClient::kKeptAnalyticsFile;
    }
    // Numbered("E", 3) gives E0, E1, E2, so order, gaps and repeats show up when the list is
    // compared with what arrived.
    static std::vector<std::string> Numbered(const std::string& prefix, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
        return names;
    }
    static void Log(const std::vector<std::string>& names) {
        for (const std::string& name : names) eng::CloudAnalytics::LogEvent(name, {{"n", std::string(name)}});
    }

    // Declared first and so destroyed last, after the engine, the log and the backend.
    eng::test::SaveFolderScope folder{"bm-cloud-outage"};
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::LogCapture> log;
    devbackend::DevBackend backend;
    std::string device;
};

// --- the dependency check is the device's own --------------------------------------------------

TEST_F(CloudOutage, TheDependencyCheckAsksOnlyTheDevice) {
    // Keeps a port on which connections are refused for the whole test, so an answer cannot have
    // come from a backend.
    const RefusingPort away;
    ASSERT_TRUE(CloudBackend::Connect("http://127.0.0.1:" + std::to_string(away.port)));
    // Two different statuses are tried, so a fixed answer could not pass.
    for (const eng::DependencyStatus status : {eng::DependencyStatus::Available, eng::DependencyStatus::UnavailableUpdaterequired}) {
        CloudBackend::SetDeviceDependencies(status);
        std::optional<eng::DependencyStatus> answer;
        CloudBackend::CheckAndFixDependencies([&](eng::DependencyStatus s) { answer = s; });
        engine->Step();   // the next frame, whatever the network does
        EXPECT_EQ(answer, status);
    }
    // No outage warning was logged, so the check did not count as a failed attempt to reach the
    // backend.
    EXPECT_FALSE(log->Contains("out of reach"));
}

// --- the services' calls and analytics wait for a backend that comes back -----------------------

TEST_F(CloudOutage, ABackendAwayAtTheStartIsWaitedForAndThenGetsEverythingInOrder) {
    // Not const, unlike in the other tests, because the port is given up halfway through.
    RefusingPort away;
    ASSERT_GT(away.port, 0);
    ASSERT_TRUE(CloudBackend::Connect("http://127.0.0.1:" + std::to_string(away.port)));
    std::vector<std::string> done;
    eng::CloudRemoteConfig::SetDefaultsAsync({{"a", 1}}, [&](BackendTask t) { done.push_back(t.IsCompleted() ? "config" : "x"); });
    eng::CloudMessaging::SubscribeAsync("News", [&](BackendTask t) { done.push_back(t.IsCompleted() ? "subscribe" : "x"); });
    eng::CloudAnalytics::SetUserProperty("Language", "es-ES");
    Log(Numbered("Away", 5));
    StepFor(2500ms);
    EXPECT_TRUE(done.empty());   // waiting, not failed
    // Five events wait; the user property set before them is not part of this count.
    EXPECT_EQ(CloudClient::Get().WaitingAnalytics(), 5u);
    // The warning is expected once for the outage, not once for each failed attempt.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "Cloud backend out of reach"), 1);

    // The client still holds the address it was given at Connect, so the backend must come up on
    // that same port, which has to be free first.
    away.Release();
    ASSERT_TRUE(backend.Start(away.port)) << backend.Server().Error();
    Log(Numbered("Back", 3));
    // Waits for at least 8 events rather than exactly 8, so that a repeat ends the wait and is
    // then shown by the list comparison below.
    ASSERT_TRUE(Until([&] { return done.size() == 2 && Intake().Events().size() >= 8; }));
    EXPECT_EQ(done, (std::vector<std::string>{"config", "subscribe"}));
    std::vector<std::string> expected = Numbered("Away", 5);
    for (const std::string& n : Numbered("Back", 3)) expected.push_back(n);
    EXPECT_EQ(Intake().EventNames(), expected);
    EXPECT_EQ(backend.Group<devbackend::Messaging>().Topics(device), std::set<std::string>{"News"});
    EXPECT_EQ(Intake().UserOf(device).properties.at("Language"), "es-ES");
    EXPECT_TRUE(Until([&] { return log->Contains("answers again"); }));
}

// The counterpart of the test above: a call made straight through the client is not held back for
// the backend's return but answered with reached == false.
TEST_F(CloudOutage, AnAccountCallWhileTheBackendIsAwayFailsAtOnce) {
    const RefusingPort away;
    ASSERT_TRUE(CloudBackend::Connect("http://127.0.0.1:" + std::to_string(away.port)));
    // The answer comes on the client's thread.
    std::mutex answered;
    std::optional<eng::detail::WireAnswer> answer;
    // The callback holds references to `answered` and `answer`, so both must outlive it; waiting
    // for the answer before leaving the test ensures that when the call is answered.
    CloudClient::Get().Call("POST", "/v1/accounts/none", "{}", [&](const eng::detail::WireAnswer& a) {
        const std::lock_guard lock(answered);
        answer = a;
    });
    ASSERT_TRUE(Until([&] {
        const std::lock_guard lock(answered);
        return answer.has_value();
    }));
    const std::lock_guard lock(answered);
    EXPECT_FALSE(answer->reached);
}

// --- pauses: a least pause between polls, a growing one after failures --------------------------

struct PollCase {
    const char* name;
    Fault fault;
    // Chooses the upper bound: the growing pauses for a failing backend, or one poll a second for
    // a healthy one.
    bool failing;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const PollCase& c, std::ostream* os) { *os << c.name; }

class PollPauses : public CloudOutage, public ::testing::WithParamInterface<PollCase> {};

// Each channel alike: the inbox and the device's node, against a backend that answers every poll
// at once with nothing new, or fails every poll.
TEST_P(PollPauses, KeepEachChannelWithinThePauseRule) {
    const PollCase& c = GetParam();
    backend.Server().SetFault(eng::cloudwire::kMessagingInbox, c.fault);
    backend.Server().SetFault(eng::cloudwire::kDatabase, c.fault);
    Connect();
    eng::CloudMessaging::SetTokenRegistrationOnInitEnabled(false);
    // Taken before the handlers start the polling, and the end is taken after they are removed, so
    // the measured time covers every poll and the bounds cannot come out too tight.
    const auto began = Clock::now();
    eng::CloudMessaging::SetHandlers([](const eng::PushMessage&) {}, [](const std::string&) {});
    eng::CloudDatabase::Watch("Users/" + device, [](const eng::DatabaseChange&) {});
    StepFor(6s);
    eng::CloudMessaging::ClearHandlers();
    eng::CloudDatabase::ResetForTests();
    const auto elapsed = Clock::now() - began;
    // One poll may go at once and then one for each full second: 6.3 s allows 6 + 1 = 7.
    const size_t leastPauseBound = static_cast<size_t>(std::chrono::duration<double>(elapsed).count()) + 1;
    const size_t bound = c.failing ? MostTriesWhileFailing(elapsed) : leastPauseBound;
    for (const char* channel : {eng::cloudwire::kMessagingInbox, eng::cloudwire::kDatabase}) {
        const size_t polls = backend.Server().RequestsTo(channel).size();
        // Without a lower bound, a channel that had stopped polling would pass the check below.
        EXPECT_GE(polls, 3u) << channel;   // it kept asking
        EXPECT_LE(polls, bound) << channel << " in " << std::chrono::duration<double>(elapsed).count() << " s";
    }
}

// Both channels get the same body in the healthy case, so it carries an empty message list as well
// as a version and a null value. The case name becomes part of the test name and must therefore be
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, PollPauses,
    ::testing::Values(PollCase{"AnsweredAtOnce", Fault::Status(200, R"({"messages":[],"version":0,"value":null})"), false},
                      PollCase{"Failing", Fault::Status(503), true}),
    [](const auto& info) { return std::string(info.param.name); });

// The same pause rule applied to sending: a failed batch is retried at growing intervals and its
// events are not lost.
TEST_F(CloudOutage, FailedAnalyticsBatchesPauseLongerEachTime) {
    backend.Server().SetFault(eng::cloudwire::kAnalyticsEvents, Fault::Status(503));
    Connect();
    const auto began = Clock::now();
    Log(Numbered("E", 3));
    StepFor(6s);
    const size_t tries = backend.Server().RequestsTo(eng::cloudwire::kAnalyticsEvents).size();
    EXPECT_GE(tries, 3u);
    // The time is read after the requests were counted, so it can only widen the bound.
    EXPECT_LE(tries, MostTriesWhileFailing(Clock::now() - began));
    backend.Server().ClearFaults();
    // Exactly three: the failed tries must leave no extra copies behind.
    ASSERT_TRUE(Until([&] { return Intake().Events().size() == 3; }));
}

// --- one stalled request holds only its own lane -------------------------------------------------

struct StallCase {
    const char* name;
    // The request path whose first request the backend leaves unanswered.
    const char* held;
};
void PrintTo(const StallCase& c, std::ostream* os) { *os << c.name; }

class OneStalledLane : public CloudOutage, public ::testing::WithParamInterface<StallCase> {};

TEST_P(OneStalledLane, LetsTheOthersGoOn) {
    const std::string held = GetParam().held;
    // Just one request is held; later ones to the same path are answered normally.
    backend.Server().SetFault(held, Fault::Hold().Times(1));
    Connect();
    auto& messaging = backend.Group<devbackend::Messaging>();
    std::vector<eng::PushMessage> pushes;
    std::vector<eng::DatabaseChange> changes;
    std::optional<std::string> token;
    std::optional<BackendTask> config;
    eng::CloudMessaging::SetHandlers([&](const eng::PushMessage& m) { pushes.push_back(m); },
                                     [&](const std::string& t) { token = t; });
    eng::CloudDatabase::Watch("Users/" + device, [&](const eng::DatabaseChange& c) { changes.push_back(c); });
    eng::CloudRemoteConfig::SetDefaultsAsync({{"a", 1}}, [&](BackendTask t) { config = t; });
    Log({"Goes"});
    // The checks below mean something only once the request is really stuck, so the test stops
    // here if none is held.
    ASSERT_TRUE(backend.Server().WaitForHeld(1, 10s));

    // What is not behind the held request arrives while it is held.
    const bool callHeld = held == eng::cloudwire::kMessagingRegister;
    // Token registration and the remote config call share a lane, so when registration is the held
    // request neither can be expected yet and both are checked after the release instead.
    if (!callHeld) {
        ASSERT_TRUE(Until([&] { return token.has_value() && config.has_value(); }));
        EXPECT_TRUE(config->IsCompleted());
    }
    if (held != std::string(eng::cloudwire::kAnalyticsEvents)) {
        EXPECT_TRUE(Until([&] { return Intake().EventNames() == std::vector<std::string>{"Goes"}; }));
    }
    if (held != std::string(eng::cloudwire::kMessagingInbox)) {
        if (!callHeld) {
            ASSERT_TRUE(messaging.TokenOf(device).has_value());
            // The push goes through the backend, so it reaches the handler only if the inbox is
            // still being polled.
            messaging.PushToToken(*messaging.TokenOf(device), {{"data", {{"k", "v"}}}});
            EXPECT_TRUE(Until([&] { return pushes.size() == 1; }));
        } else {
            // No token to push to while its registration is held; the inbox is asked all the same.
            const size_t asked = backend.Server().RequestsTo(eng::cloudwire::kMessagingInbox).size();
            // Asks for one more request than already counted, so a poll made before this point
            // cannot satisfy it.
            EXPECT_TRUE(backend.Server().WaitForRequests(eng::cloudwire::kMessagingInbox, asked + 1, 10s));
        }
    }
    if (held != std::string(eng::cloudwire::kDatabase)) {
        backend.Group<devbackend::Database>().Set("Users/" + device, {{"x", 1}});
        // A change without a value does not count: the watch may report the node before anything
        // has been set there.
        EXPECT_TRUE(Until([&] { return !changes.empty() && changes.back().value.has_value(); }));
    }
    // Still held, so everything checked above happened during the stall and not after it.
    EXPECT_EQ(backend.Server().HeldCount(), 1);
    backend.Server().ReleaseHeld();
    // After the release the delayed lane must finish too, whichever it was.
    ASSERT_TRUE(Until([&] { return token.has_value() && config.has_value() && !Intake().Events().empty(); }));
}

INSTANTIATE_TEST_SUITE_P(Table, OneStalledLane,
                         ::testing::Values(StallCase{"AServicesCall", eng::cloudwire::kMessagingRegister},
                                           StallCase{"Analytics", eng::cloudwire::kAnalyticsEvents},
                                           StallCase{"TheInbox", eng::cloudwire::kMessagingInbox},
                                           StallCase{"TheDatabaseNode", eng::cloudwire::kDatabase}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- batches carry an id and are taken once --------------------------------------------------------

TEST_F(CloudOutage, ABatchStoredAfterTheClientGaveUpIsNotCountedAgain) {
    // The first batch is stored well after the client's time-out, and sent again meanwhile.
    eng::Http::SetLimits({1000ms, 400ms});
    backend.Server().SetFault(eng::cloudwire::kAnalyticsEvents, Fault::Delay(1500ms).Times(1));
    Connect();
    const std::vector<std::string> names = Numbered("E", 12);
    Log(names);
    // A repeat count of 1 means the backend saw the same batch a second time and recognised it.
    // Waiting for this as well as for the empty queue makes sure the late copy has been dealt with
    // before the names are compared.
    ASSERT_TRUE(Until([&] { return Intake().RepeatedBatches() == 1 && CloudClient::Get().WaitingAnalytics() == 0; }));
    EXPECT_EQ(Intake().EventNames(), names);
    // Proves that a resend took place; otherwise the name check would pass without testing
    // anything.
    EXPECT_GE(backend.Server().RequestsTo(eng::cloudwire::kAnalyticsEvents).size(), 2u);
}

// --- what waits at a pause or the quit stays on the device -----------------------------------------

TEST_F(CloudOutage, WaitingEventsAreKeptOnTheDeviceAndGoFirstAtTheNextLaunchOnce) {
    backend.Server().SetFault(eng::cloudwire::kAnalyticsEvents, Fault::Status(503));
    Connect();
    const std::vector<std::string> first = Numbered("First", 10);
    Log(first);
    // Makes sure a batch has already been sent, so what is kept must include events that were in
    // flight as well as those still queued.
    ASSERT_TRUE(backend.Server().WaitForRequests(eng::cloudwire::kAnalyticsEvents, 1, 10s));
    eng::CloudAnalytics::KeepWaitingOnDevice();   // the game pauses
    CloudBackend::Disconnect(5s);                   // and quits; the flush fails too
    ASSERT_TRUE(std::filesystem::exists(KeptFile()));
    // The mask drops special bits such as setuid, leaving the nine permission bits, which must be
    // exactly 0600: no access for group or others.
    EXPECT_EQ(std::filesystem::status(KeptFile()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(Intake().Events().empty());

    // The next launch, the backend healthy: the kept events wait for collection, then go first.
    CloudClient::Get().Reset();
    eng::CloudAnalytics::ClearForTests();
    backend.Server().ClearFaults();
    Connect();
    Log({"Second0"});
    // Ten events read back from the file plus Second0.
    EXPECT_EQ(CloudClient::Get().WaitingAnalytics(), 11u);
    eng::CloudAnalytics::SetAnalyticsCollectionEnabled(true);
    Log({"Second1"});
    std::vector<std::string> expected = {"Second0"};   // sent before collection was switched on
    for (const std::string& n : first) expected.push_back(n);
    expected.push_back("Second1");
    ASSERT_TRUE(Until([&] { return CloudClient::Get().WaitingAnalytics() == 0 && Intake().Events().size() >= 12; }));
    // Second0 may come first or after the kept ten, so the slice below moves with it: positions 1
    // to 10 when got[0] is Second0, otherwise 0 to 9.
    const std::vector<std::string> got = Intake().EventNames();
    ASSERT_EQ(got.size(), 12u);
    // The earlier run's ten, in order and once, before everything raised after collection went on.
    EXPECT_EQ(std::vector<std::string>(got.begin() + (got[0] == "Second0" ? 1 : 0), got.begin() + (got[0] == "Second0" ? 11 : 10)), first);
    EXPECT_EQ(got.back(), "Second1");
    // Disconnecting with an empty queue must remove the file, or the next launch would send the
    // ten events again.
    CloudBackend::Disconnect(5s);
    EXPECT_FALSE(std::filesystem::exists(KeptFile()));   // nothing waits any more
}

TEST_F(CloudOutage, AKillAfterThePauseSendsTheKeptBatchesAgainAndTheBackendTakesThemOnce) {
    Connect();
    // Set after connecting but before the first event, so none of the thirty is accepted before
    // the file is written.
    backend.Server().SetFault(eng::cloudwire::kAnalyticsEvents, Fault::Status(503));
    const std::vector<std::string> names = Numbered("E", 30);
    Log(names);
    eng::CloudAnalytics::KeepWaitingOnDevice();   // the game pauses
    backend.Server().ClearFaults();
    // Logged after the file was written, so it is not in it and cannot be sent again at the next
    // launch.
    Log({"AfterResume"});
    ASSERT_TRUE(Until([&] { return CloudClient::Get().WaitingAnalytics() == 0; }));   // resumed, all delivered
    CloudClient::Get().Reset();   // killed in the background: the file was never written again
    ASSERT_TRUE(std::filesystem::exists(KeptFile()));

    // The backend has been running all along and still knows the batches it took, which is what
    // lets it recognise the ones now read from the file.
    Connect();
    eng::CloudAnalytics::SetAnalyticsCollectionEnabled(true);
    // At least one, since how many batches thirty events make depends on the batch size.
    ASSERT_TRUE(Until([&] { return CloudClient::Get().WaitingAnalytics() == 0 && Intake().RepeatedBatches() >= 1; }));
    std::vector<std::string> expected = names;
    expected.push_back("AfterResume");
    // All 31 names once and in order, although the kept events were sent twice.
    EXPECT_EQ(Intake().EventNames(), expected);
}

TEST_F(CloudOutage, WhatIsKeptStaysWithinTheCapAndAnUnreadableFileIsMovedAside) {
    backend.Server().SetFault(eng::cloudwire::kAnalyticsEvents, Fault::Status(503));
    Connect();
    // Fifty more than the cap and one batch together, so some events have to be dropped.
    const int total = static_cast<int>(CloudClient::kMaxWaitingAnalytics + CloudClient::kAnalyticsBatch) + 50;
    Log(Numbered("E", total));
    CloudBackend::Disconnect(0ms);
    eng::CloudAnalytics::KeepWaitingOnDevice();   // not connected: nothing is written
    EXPECT_FALSE(std::filesystem::exists(KeptFile()));
    CloudClient::Get().Reset();

    Connect();
    Log(Numbered("E", total));
    eng::CloudAnalytics::KeepWaitingOnDevice();
    // Clears the events in memory, so the count after the next Connect comes from the file alone.
    CloudClient::Get().Reset();
    Connect();
    // One batch above the cap is tolerated. The lower bound below makes sure the cap trims the
    // excess without throwing away more than needed.
    EXPECT_LE(CloudClient::Get().WaitingAnalytics(), CloudClient::kMaxWaitingAnalytics + CloudClient::kAnalyticsBatch);
    EXPECT_GE(CloudClient::Get().WaitingAnalytics(), CloudClient::kMaxWaitingAnalytics);
    CloudClient::Get().Reset();

    {
        // Replaces the file with JSON that breaks off inside an array, as a half-finished write
        // would leave it. The inner scope closes the stream, so the text is on disk before Connect
        // reads it.
        std::ofstream out(KeptFile(), std::ios::trunc);
        out << "{\"batches\": [";
    }
    Connect();
    // Connect still succeeds with a damaged file; it just starts with nothing waiting.
    EXPECT_EQ(CloudClient::Get().WaitingAnalytics(), 0u);
    EXPECT_TRUE(log->Contains("the events kept on the device could not be read"));
    EXPECT_FALSE(std::filesystem::exists(KeptFile()));
    // The damaged file must survive under a new name beside the old one. Only the start of that
    // name is compared, so whatever follows ".corrupt" does not matter.
    bool movedAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(KeptFile().parent_path()))
        movedAside |= entry.path().filename().string().starts_with(std::string(CloudClient::kKeptAnalyticsFile) + ".corrupt");
    EXPECT_TRUE(movedAside);
}

}  // namespace

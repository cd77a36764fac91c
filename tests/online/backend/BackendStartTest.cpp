/*
 * Follows the manager from waking to running services and checks what may hold it back. A stored
 * adult age lets the device's dependency check run; if the result is Available, the switched-on
 * services start in a fixed order, then authentication, and a line with "its ok: " closes the
 * start. Started() waits for that line. The tests look at three traces: the engine log for order,
 * the server's requests for what left the device, and the static flags for what counts as
 * initialized. The remaining tests cover destroying the manager and the singleton that hands it
 * out.
 */
#include <gtest/gtest.h>

#include "devbackend/cloud/Dependencies.h"
#include "devbackend/cloud/Messaging.h"
#include "devbackend/cloud/RemoteConfig.h"
#include "framework/kit/Singleton.h"
#include "platform/engine/EngineAnalytics.h"
#include "platform/services/CloudDatabase.h"
#include "platform/services/CloudMessaging.h"
#include "tests/online/backend/BackendTestSupport.h"

namespace {

using bm::FirebaseManager;
using devbackend::Fault;
using eng::DependencyStatus;
using namespace std::chrono_literals;

// Notes its last two start steps in the log, to show their place in the order.
class NotingManager : public FirebaseManager {
public:
    // The note is written before the base step runs, so it stands ahead of whatever that step logs
    // itself.
    void InitializeDatabase() override {
        eng::Log::Info("[start] database");
        FirebaseManager::InitializeDatabase();
    }
    void InitializeAuth() override {
        eng::Log::Info("[start] authentication");
        FirebaseManager::InitializeAuth();
    }
};

class BackendStart : public onlinetest::BackendWorld {
protected:
    // Every request of the services' own lane (the waits for pushes and node changes, analytics and
    // the account's requests go beside it), in order.
    std::vector<std::string> OrderedRequests() const {
        std::vector<std::string> seen;
        for (const auto& r : backend.Server().Requests())
            if (!r.path.starts_with(eng::cloudwire::kMessagingInbox) && !r.path.starts_with(eng::cloudwire::kDatabase) &&
                !r.path.starts_with(eng::cloudwire::kAnalyticsEvents) && !r.path.starts_with("/v1/auth/"))
                seen.push_back(r.method + " " + r.path);
        return seen;
    }
    // Steps the engine first, so that the manager has its chance to send, then gives the server
    // 300 ms of real time to see a request. Both are needed, as requests travel outside the
    // engine's clock.
    bool NothingReachesTheBackend() {
        engine->StepFor(1.0);
        return !backend.Server().WaitForRequests("/v1/", 1, 300ms);
    }
    static bool NoServiceStarted() {
        return !FirebaseManager::RemoteConfigInitialized() && !FirebaseManager::MessagingInitialized() &&
               !FirebaseManager::AnalyticsInitialized() && !FirebaseManager::DatabaseInitialized();
    }
};

// The dependency check is the device's own: a backend that answers nothing holds up no start.
TEST_F(BackendStart, AvailableStartsEveryServiceInOrderThenAuthenticationEvenWhileTheBackendIsSilent) {
    // Hold lets requests arrive but leaves them unanswered. The start below must finish all the
    // same, so none of its steps may wait for an answer.
    backend.Server().SetFault("/v1/", Fault::Hold());
    NotingManager* manager = Manager<NotingManager>();
    ASSERT_TRUE(Started());
    EXPECT_TRUE(backend.Server().RequestsTo(eng::cloudwire::kDependencies).empty());
    // A held request proves that the services were already talking to the backend while it was
    // silent.
    ASSERT_TRUE(backend.Server().WaitForHeld(1, 10s));
    // The fault goes first and the held requests second; in the other order a request arriving in
    // between would be held with nothing left to release it.
    backend.Server().ClearFaults();
    backend.Server().ReleaseHeld();
    EXPECT_EQ(manager->dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(log->Contains("its ok: True"));
    // At gives the index of a log line, so a smaller number means an earlier step.
    EXPECT_LT(At("Firebase Messaging Initialized"), At("Firebase Analitics Initialized"));
    EXPECT_LT(At("Firebase Analitics Initialized"), At("[start] database"));
    EXPECT_LT(At("[start] database"), At("[start] authentication"));
    EXPECT_LT(At("[start] authentication"), At("its ok: True"));
    EXPECT_TRUE(manager->AuthenticationStarted());

    ASSERT_TRUE(Received(1));
    ASSERT_TRUE(Until([] { return FirebaseManager::RemoteConfigInitialized(); }));
    // Requests arrive after the start is logged, so the test waits until all five expected ones
    // are there.
    ASSERT_TRUE(Until([&] { return OrderedRequests().size() >= 5; }));
    const std::vector<std::string> requests = OrderedRequests();
    const std::vector<std::string> expected = {"PUT /v1/remote-config/defaults",
                                               "POST /v1/messaging/register",    "POST /v1/messaging/subscriptions",
                                               "POST /v1/messaging/permission", "POST /v1/analytics/user"};
    ASSERT_GE(requests.size(), expected.size());
    // Only the first five are compared, since more requests may follow in the same lane.
    EXPECT_EQ(std::vector<std::string>(requests.begin(), requests.begin() + expected.size()), expected);
    EXPECT_FALSE(backend.Server().RequestsTo(eng::cloudwire::kAnalyticsEvents).empty());   // in a lane of its own
    EXPECT_TRUE(FirebaseManager::MessagingInitialized());
    EXPECT_TRUE(FirebaseManager::AnalyticsInitialized());
    EXPECT_TRUE(FirebaseManager::DatabaseInitialized());
    EXPECT_TRUE(log->Contains("RemoteConfig configured and ready!"));
    EXPECT_EQ(backend.Group<devbackend::RemoteConfig>().Defaults(device),
              nlohmann::ordered_json::parse(R"({"config_test_string":"default local string","config_test_int":1,
                                                "config_test_float":1.0,"config_test_bool":false})"));
    EXPECT_EQ(backend.Group<devbackend::Messaging>().Topics(device), std::set<std::string>{"TestTopic"});
    // The database listener asks for the node that carries this device's identifier.
    EXPECT_TRUE(Until([&] { return !backend.Server().RequestsTo("/v1/database/Users/" + device).empty(); }));
    // The manager keeps the id of the thread it started on, which here is the test's own, as the
    // test steps the engine.
    EXPECT_EQ(FirebaseManager::TaskScheduler(), std::this_thread::get_id());
    EXPECT_EQ(FirebaseManager::SysDeviceId(), device);
    EXPECT_EQ(FirebaseManager::AnalyticsSesionInfo(), eng::EngineAnalytics::SessionUserId());
    EXPECT_EQ(eng::EngineAnalytics::SentEvents(), std::vector<std::string>{"AppStart"});
}

TEST_F(BackendStart, AMinorGetsNoDependencyCheckAndNoServiceAtAll) {
    // Overwrites the adult age from SetUp, and does so before the manager wakes and can act on it.
    eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, 15);
    Manager();
    EXPECT_TRUE(NothingReachesTheBackend());
    EXPECT_TRUE(NoServiceStarted());
    EXPECT_FALSE(FirebaseManager::TaskScheduler().has_value());
    EXPECT_TRUE(eng::EngineAnalytics::SentEvents().empty());
    EXPECT_FALSE(eng::CloudMessaging::Listening());
    // A minor's event is discarded at once. This differs from a failed dependency check, where an
    // adult's events stay queued.
    FirebaseManager::SendEvents("Dropped");
    EXPECT_TRUE(FirebaseManager::FIFOEvents().empty());
}

class UnavailableDependencies : public onlinetest::BackendWorld, public ::testing::WithParamInterface<int> {};

TEST_P(UnavailableDependencies, LogTheStatusAndStartNothing) {
    // Has to come before Manager(), whose first frames already run the check.
    eng::CloudBackend::SetDeviceDependencies(static_cast<DependencyStatus>(GetParam()));
    FirebaseManager* manager = Manager();
    const std::string line = std::string("Could not resolve all Firebase dependencies: ") +
                             eng::ToString(static_cast<DependencyStatus>(GetParam()));
    ASSERT_TRUE(Until([&] { return log->Contains(line); }));
    // The status is reported exactly once, as an error; the check is not repeated in a loop that
    // logs again.
    EXPECT_EQ(log->Count(eng::LogLevel::Error, line), 1);
    EXPECT_EQ(static_cast<int>(manager->dependencyStatus), GetParam());
    engine->StepFor(6.0);   // past the token re-request, had messaging started
    EXPECT_FALSE(log->Contains("its ok"));
    EXPECT_FALSE(manager->AuthenticationStarted());
    // Not even the dependency check leaves a request, because it is answered on the device.
    EXPECT_TRUE(backend.Server().Requests().empty());
    FirebaseManager::SendEvents("Waits");
    EXPECT_EQ(FirebaseManager::FIFOEvents().size(), 1u);
}

// Range excludes its end, so the cases are the values 1 to 7, each cast to a DependencyStatus and
// named after it.
INSTANTIATE_TEST_SUITE_P(EveryOtherStatus, UnavailableDependencies, ::testing::Range(1, 8),
                         [](const auto& info) { return std::string(eng::ToString(DependencyStatus(info.param))); });

struct AgeCase {
    const char* name;
    int storedAge;
    bool starts;
};
void PrintTo(const AgeCase& c, std::ostream* os) { *os << c.name; }

class FirstLaunch : public onlinetest::BackendWorld, public ::testing::WithParamInterface<AgeCase> {};

// An age nobody has asked yet would count as an adult's; on a first launch nothing starts before
// the consent chain stores one.
TEST_P(FirstLaunch, StartsNothingBeforeTheConsentChainStoredAnAge) {
    // SetUp has stored the age 30; without deleting it the manager would start on its first
    // frames.
    eng::PlayerPrefs::DeleteKey(bm::CCPA::PlayerAgeKey);
    Manager();
    engine->StepFor(1.0);
    eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, bm::CCPA::NoAgeEntered);   // "no age" is no age
    engine->StepFor(1.0);
    EXPECT_FALSE(backend.Server().WaitForRequests("/v1/", 1, 300ms));
    EXPECT_TRUE(eng::EngineAnalytics::SentEvents().empty());

    // Nothing notifies the manager of the new age. It has to notice the value by itself while the
    // engine steps.
    eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, GetParam().storedAge);
    if (GetParam().starts) {
        ASSERT_TRUE(Started());
        EXPECT_EQ(eng::EngineAnalytics::SentEvents(), std::vector<std::string>{"AppStart"});
    } else {
        // A minor's age ends the waiting without a start, so the same silence must hold after it
        // was stored.
        engine->StepFor(1.0);
        EXPECT_FALSE(backend.Server().WaitForRequests("/v1/", 1, 300ms));
        EXPECT_FALSE(FirebaseManager::TaskScheduler().has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FirstLaunch,
                         ::testing::Values(AgeCase{"AnAdultStarts", 30, true}, AgeCase{"AMinorNever", 12, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackendStart, ServicesSwitchedOffAreNotStartedButAuthenticationIs) {
    FirebaseManager* manager = Manager(false);
    ASSERT_TRUE(Started());
    EXPECT_TRUE(log->Contains("its ok: True"));
    EXPECT_TRUE(manager->AuthenticationStarted());
    // Analytics stays switched on with Manager(false). Waiting for its first event shows that
    // requests do get through before the absence of others is checked.
    ASSERT_TRUE(Received(1));
    EXPECT_TRUE(backend.Server().RequestsTo(eng::cloudwire::kRemoteConfigDefaults).empty());
    EXPECT_TRUE(backend.Server().RequestsTo("/v1/messaging").empty());
    EXPECT_TRUE(backend.Server().RequestsTo(eng::cloudwire::kDatabase).empty());
    EXPECT_FALSE(FirebaseManager::MessagingInitialized());
    EXPECT_FALSE(FirebaseManager::DatabaseInitialized());
    engine->StepFor(6.0);
    EXPECT_FALSE(log->Contains("GetCMToken"));   // no token re-request without messaging
}

TEST_F(BackendStart, WithoutAnalyticsEventsKeepWaiting) {
    // Built by hand because Manager() has no switch for analytics. The object is inactive while
    // the field is set, so the component wakes with the final value.
    auto* object = eng::GameObject::Create("FirebaseManager");
    object->SetActive(false);
    object->AddComponent<FirebaseManager>()->usesAnalytics = false;
    object->SetActive(true);
    ASSERT_TRUE(Started());
    // The value in this line follows analytics: True when it is the only optional service switched
    // on, False here.
    EXPECT_TRUE(log->Contains("its ok: False"));
    FirebaseManager::SendEvents("Waits");
    EXPECT_EQ(FirebaseManager::FIFOEvents().size(), 1u);
}

TEST_F(BackendStart, ADestroyedManagerStopsListeningForPushesAndItsNode) {
    FirebaseManager* manager = Manager();
    ASSERT_TRUE(Started());
    EXPECT_TRUE(eng::CloudMessaging::Listening());
    // Exactly one watch, the one on this device's node. It is the baseline for the zero below.
    EXPECT_EQ(eng::CloudDatabase::Watching(), 1);
    eng::Destroy(manager->gameObject());
    // The destruction takes effect during a step, so the checks have to come after it.
    engine->Step();
    EXPECT_FALSE(eng::CloudMessaging::Listening());
    EXPECT_EQ(eng::CloudDatabase::Watching(), 0);
}

TEST_F(BackendStart, TheAccessorMakesAControllerWhenNoManagerExists) {
    // With no manager in the scene, asking for the instance creates an object named Controller;
    // asking again must return the same one.
    FirebaseManager* made = bm::Singleton<FirebaseManager>::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "Controller");
    EXPECT_EQ(bm::Singleton<FirebaseManager>::Instance(), made);
    // A second manager destroys its own object; the first stays registered.
    FirebaseManager* second = Manager();
    // This step removes the second object, so second must not be dereferenced from here on.
    engine->Step();
    EXPECT_EQ(bm::Singleton<FirebaseManager>::Instance(), made);
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<FirebaseManager>().size(), 1u);
    (void)second;
}

}  // namespace

/*
 * Tests the way of an analytics event from the game's SendEvent through the adapter to the cloud
 * backend. Events raised before analytics starts wait in a queue, and starting sends an opening
 * event first and then the queue in order. Players who count as minors, by age or by opting out,
 * neither send nor queue. Most tests create an adapter, start analytics by hand and compare the
 * names and parameters the backend logged.
 */
#include <gtest/gtest.h>

#include "framework/save/SaveManager.h"
#include "framework/utils/AnalyticsEvents.h"
#include "online/CCPA.h"
#include "online/backend/FirebaseManager.h"
#include "online/privacy/MWAnalyticsAdapter.h"
#include "platform/core/DeviceClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/online/OnlineTestSupport.h"

namespace {

using bm::FirebaseManager;
using bm::MWAnalyticsAdapter;
using eng::CloudAnalytics;
using Names = std::vector<std::string>;

class AnalyticsSending : public onlinetest::OnlineWorld {
protected:
    // The object is inactive while the switch is set, so the adapter wakes with its final setting.
    MWAnalyticsAdapter* Adapter(bool usesFirebase = true) {
        auto* go = eng::GameObject::Create("Analytics");
        go->SetActive(false);
        auto* adapter = go->AddComponent<MWAnalyticsAdapter>();
        adapter->usesFirebaseAnalytics = usesFirebase;
        go->SetActive(true);
        return adapter;
    }
    // Starts analytics directly, with no FirebaseManager object and no wait for its dependency
    // check.
    static void StartAnalytics() { bm::FirebaseAnalyticsManager().InitializeAnalytics(); }
};

TEST_F(AnalyticsSending, EventsBeforeAnalyticsIsReadyWaitInOrder) {
    Adapter();
    bm::AnalyticsEvents::SendEvent("First");
    eng::DeviceClock::Advance(eng::TimeSpan::FromSeconds(5));
    bm::AnalyticsEvents::SendEvent("Second", {{"x", 1}});
    EXPECT_TRUE(SentNames().empty());
    // Both events are held, not lost, and each one logs that analytics was not ready.
    EXPECT_EQ(FirebaseManager::FIFOEvents().size(), 2u);
    EXPECT_EQ(log->Count("analyticsInitialized = false"), 2);

    eng::DeviceClock::Advance(eng::TimeSpan::FromSeconds(5));
    StartAnalytics();
    bm::AnalyticsEvents::SendEvent("Third");
    // OnOpenApp goes out ahead of the queue even though it is raised last. Its time stamp,
    // 09:30:10, is therefore later than those of the two events sent after it.
    EXPECT_EQ(SentNames(), (Names{"OnOpenApp", "First", "Second", "Third"}));
    EXPECT_TRUE(log->Contains("Firebase Analitics Initialized"));

    // A waiting event keeps the time stamp of the moment it was raised.
    const auto sent = CloudAnalytics::LoggedEvents();
    EXPECT_EQ(Parameter(sent[1], "timeStamp"), "2024-03-05 09:30:00.0000000");
    EXPECT_EQ(Parameter(sent[2], "timeStamp"), "2024-03-05 09:30:05.0000000");
    EXPECT_EQ(Parameter(sent[0], "timeStamp"), "2024-03-05 09:30:10.0000000");
    EXPECT_TRUE(log->Contains("Analytic: Third Data: {\"timeStamp\":\"2024-03-05 09:30:10.0000000\""));

    // Starting again sends nothing twice.
    StartAnalytics();
    EXPECT_EQ(SentNames().size(), 4u);
}

TEST_F(AnalyticsSending, EveryEventCarriesTheCommonParametersFirst) {
    // Level is read from the saved variable and sent with every event, including the opening one.
    bm::SaveManager::SetPersistentVariable<int32_t>("System", "Level", 7);
    Adapter();
    StartAnalytics();
    bm::AnalyticsEvents::SendEvent("Bought", {{"Item", "hat"}, {"Count", 2}, {"Gift", true}});
    const auto sent = CloudAnalytics::LoggedEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(ParameterNames(sent[0]), (Names{"timeStamp", "Level", "userID"}));
    // An event's own parameters follow the common three, in the order the caller gave them.
    EXPECT_EQ(ParameterNames(sent[1]), (Names{"timeStamp", "Level", "userID", "Item", "Count", "Gift"}));
    EXPECT_EQ(Parameter(sent[1], "Level"), "7");
    // With no user id set, the parameter is still sent, as empty text.
    EXPECT_EQ(Parameter(sent[1], "userID"), "");
    EXPECT_EQ(Parameter(sent[1], "Count"), "2");
    // A true value is sent as True with a capital letter, so reports must match that spelling.
    EXPECT_EQ(Parameter(sent[1], "Gift"), "True");
}

TEST_F(AnalyticsSending, AMinorSendsAndQueuesNothing) {
    Adapter();
    eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, 15);
    bm::AnalyticsEvents::SendEvent("Early");
    // Sending straight to a named provider is held back for a minor in the same way.
    MWAnalyticsAdapter::SendEventTo("Direct", {bm::AnalyticProviders::Firebase});
    // Nothing may be queued either, or it would go out once the player no longer counted as a
    // minor.
    EXPECT_TRUE(FirebaseManager::FIFOEvents().empty());
    // Starting is refused too, so not even the opening event is sent.
    StartAnalytics();
    EXPECT_FALSE(FirebaseManager::AnalyticsInitialized());
    EXPECT_TRUE(SentNames().empty());
    EXPECT_FALSE(MWAnalyticsAdapter::IsEnabled());

    // An opt-out makes a minor too, whatever the age.
    eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, 40);
    bm::CCPA::CCPAOptOut(true);
    StartAnalytics();
    bm::AnalyticsEvents::SendEvent("Late");
    EXPECT_TRUE(SentNames().empty());
}

TEST_F(AnalyticsSending, TheAdapterLeavesOutEmptyKeysAndSendsValuesAsText) {
    Adapter();
    StartAnalytics();
    // Only the entry with the empty key is left out; the event and its other parameters are still
    // sent.
    MWAnalyticsAdapter::SendEvent("Data", {{"", "ignored"}, {"x", 7}});
    const auto sent = CloudAnalytics::LoggedEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(ParameterNames(sent[1]), (Names{"timeStamp", "Level", "userID", "x"}));
    EXPECT_EQ(Parameter(sent[1], "x"), "7");
}

TEST_F(AnalyticsSending, OnlyTheBackendIsALiveDestination) {
    Adapter();
    StartAnalytics();
    using P = bm::AnalyticProviders;
    // Destinations are not checked for repeats, so naming one twice sends the event twice. The two
    // providers in the next call are accepted, but nothing reaches the backend.
    MWAnalyticsAdapter::SendEventTo("Twice", {P::Firebase, P::Firebase});
    MWAnalyticsAdapter::SendEventTo("Nowhere", {P::Vantor, P::IronSource});
    EXPECT_EQ(SentNames(), (Names{"OnOpenApp", "Twice", "Twice"}));
}

TEST_F(AnalyticsSending, AnAdapterWithoutTheBackendSwitchSendsNothing) {
    Adapter(false);
    StartAnalytics();
    bm::AnalyticsEvents::SendEvent("Nothing");
    // The opening event comes from starting analytics, not from the adapter, so the switch does
    // not stop it.
    EXPECT_EQ(SentNames(), (Names{"OnOpenApp"}));
}

TEST_F(AnalyticsSending, ASecondAdapterRemovesItself) {
    MWAnalyticsAdapter* first = Adapter();
    // The second adapter has the backend switched off. Had it taken over from the first, StillSent
    // would never arrive.
    MWAnalyticsAdapter* second = Adapter(false);
    // A frame has to pass before the extra adapter is gone from the scene.
    Frames(1);
    EXPECT_EQ(MWAnalyticsAdapter::Instance(), first);
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<MWAnalyticsAdapter>().size(), 1u);
    (void)second;
    StartAnalytics();
    bm::AnalyticsEvents::SendEvent("StillSent");
    EXPECT_EQ(SentNames(), (Names{"OnOpenApp", "StillSent"}));
}

TEST_F(AnalyticsSending, TheBackendManagerStartsAnalyticsForAnAdultOnceTheDeviceAnswers) {
    eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, 30);
    eng::GameObject::Create("Firebase")->AddComponent<FirebaseManager>();
    Frames(1);
    EXPECT_FALSE(FirebaseManager::AnalyticsInitialized());   // the dependency check answers next frame
    Frames(1);
    EXPECT_TRUE(FirebaseManager::AnalyticsInitialized());
    EXPECT_TRUE(CloudAnalytics::AnalyticsCollectionEnabled());
}

TEST_F(AnalyticsSending, TheBackendNeverStartsForAMinor) {
    // The opt-out key alone makes the player a minor; no age is stored here.
    eng::PlayerPrefs::SetInt(bm::CCPA::GDPROutKey, 1);
    eng::GameObject::Create("Firebase")->AddComponent<FirebaseManager>();
    Frames(1);
    EXPECT_FALSE(FirebaseManager::AnalyticsInitialized());
    EXPECT_TRUE(SentNames().empty());
}

TEST_F(AnalyticsSending, EventsWithoutAnAdapterAreDroppedWithAWarning) {
    StartAnalytics();
    bm::AnalyticsEvents::SendEvent("Lost");
    EXPECT_EQ(SentNames(), (Names{"OnOpenApp"}));
    // Without an adapter the event is dropped even though analytics is running, and the warning
    // names it.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "Lost"), 1);
}

}  // namespace

/*
 * Runs the static event queue behind SendEvents against a development backend. Events raised
 * before analytics starts wait in FIFOEvents; the start sends OnOpenApp, empties the queue behind
 * it, and later events follow in order. The tests read both ends: the queue on the device and the
 * events that Intake() holds on the backend. Since arrival takes time, each test that expects
 * events waits with Received(count) before it compares names, parameters or order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "devbackend/cloud/Dependencies.h"
#include "framework/save/SaveManager.h"
#include "platform/core/DeviceClock.h"
#include "tests/online/backend/BackendTestSupport.h"

namespace {

using bm::FirebaseManager;
using devbackend::Fault;
using Names = std::vector<std::string>;

class AnalyticsQueue : public onlinetest::BackendWorld {};

TEST_F(AnalyticsQueue, AnEventBeforeTheStartAndOneAfterReachTheBackendBehindOnOpenApp) {
    bm::SaveManager::SetPersistentVariable<int32_t>("System", "Level", 3);
    Manager(false);
    // Raised before the manager's first frame, so before the start.
    const std::string raisedAt = eng::DateTime::Now().ToString();
    // The manager object exists but the engine has not stepped, so the event can only wait in the
    // queue.
    FirebaseManager::SendEvents("A", {{"x", std::string("1")}});
    EXPECT_EQ(FirebaseManager::FIFOEvents().size(), 1u);
    // Moves the clock so that a stamp made at the flush would differ from raisedAt; the queued
    // event must keep the time at which it was raised.
    eng::DeviceClock::Advance(eng::TimeSpan::FromSeconds(5));
    ASSERT_TRUE(Started());
    EXPECT_TRUE(FirebaseManager::FIFOEvents().empty());   // flushed means emptied
    FirebaseManager::SendEvents("B");

    ASSERT_TRUE(Received(3));
    EXPECT_EQ(Received(), (Names{"OnOpenApp", "A", "B"}));
    const auto events = Intake().Events();
    EXPECT_EQ(events[1].Parameter("timeStamp"), raisedAt);
    EXPECT_NE(events[0].Parameter("timeStamp"), raisedAt);
    // The common parameters come before the event's own, so x is last.
    EXPECT_EQ(events[1].ParameterNames(), (Names{"timeStamp", "Level", "userID", "x"}));
    for (const auto& e : events) {
        const Names names = e.ParameterNames();
        ASSERT_GE(names.size(), 3u) << e.name;
        EXPECT_EQ(Names(names.begin(), names.begin() + 3), (Names{"timeStamp", "Level", "userID"})) << e.name;
        EXPECT_EQ(e.Parameter("Level"), "3");
        EXPECT_EQ(e.Parameter("userID"), "");
    }
    // Started once: a second start sends nothing again.
    bm::FirebaseAnalyticsManager().InitializeAnalytics();
    // C doubles as a marker: a repeated OnOpenApp would arrive before it and take the fourth
    // place.
    FirebaseManager::SendEvents("C");
    ASSERT_TRUE(Received(4));
    EXPECT_EQ(Received(), (Names{"OnOpenApp", "A", "B", "C"}));
}

TEST_F(AnalyticsQueue, WithoutABackendTheQueueKeepsItsNewestEventsAndCountsTheRest) {
    eng::CloudBackend::SetDeviceDependencies(eng::DependencyStatus::UnavailableOther);
    Manager();
    ASSERT_TRUE(Until([&] { return log->Contains("Could not resolve all Firebase dependencies"); }));
    const size_t cap = FirebaseManager::kMaxQueuedEvents;
    // Sends E0 to E(cap+9). The first ten must make room, so the queue runs from E10 to E(cap+9).
    for (size_t i = 0; i < cap + 10; ++i) FirebaseManager::SendEvents("E" + std::to_string(i));
    const auto waiting = FirebaseManager::FIFOEvents();
    ASSERT_EQ(waiting.size(), cap);
    EXPECT_EQ(waiting.front().first, "E10");
    EXPECT_EQ(waiting.back().first, "E" + std::to_string(cap + 9));
    // One warning for ten dropped events; the total is told only when the engine quits.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "the oldest are dropped"), 1);
    engine->Quit();
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "10 analytics events were dropped"), 1);
    EXPECT_TRUE(Intake().Events().empty());
}

TEST_F(AnalyticsQueue, EventsFromFourThreadsDuringTheFlushArriveOnceEachInTheirThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kEach = 100;
    std::atomic<bool> go{false};
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it. go is shared by reference, so the
        // threads must be joined before it leaves scope.
        senders.emplace_back([t, &go] {
            while (!go) std::this_thread::yield();
            for (int n = 0; n < kEach; ++n)
                FirebaseManager::SendEvents("T" + std::to_string(t), {{"n", int64_t{n}}});
        });
    }
    go = true;
    // Start in the middle of the sending.
    while (FirebaseManager::FIFOEvents().size() < 40) std::this_thread::yield();
    // At least 40 of the 400 events are queued by now, while the threads may still be adding more.
    // The wait above can end only if the queue's cap is 40 or higher.
    bm::FirebaseAnalyticsManager().InitializeAnalytics();
    for (auto& s : senders) s.join();

    ASSERT_TRUE(Received(1 + kThreads * kEach));
    const auto events = Intake().Events();
    // Received waits for at least 401 events; this check also rules out duplicates that have
    // arrived.
    ASSERT_EQ(events.size(), 1u + kThreads * kEach);
    EXPECT_EQ(events[0].name, "OnOpenApp");
    std::map<std::string, std::vector<int>> seen;
    for (size_t i = 1; i < events.size(); ++i) seen[events[i].name].push_back(std::stoi(*events[i].Parameter("n")));
    ASSERT_EQ(seen.size(), static_cast<size_t>(kThreads));
    for (const auto& [name, numbers] : seen) {
        ASSERT_EQ(numbers.size(), static_cast<size_t>(kEach)) << name;
        // Position n must hold number n, which shows loss, repetition and reordering within a
        // thread. The order between threads is left open.
        for (int n = 0; n < kEach; ++n) EXPECT_EQ(numbers[n], n) << name;
    }
    EXPECT_TRUE(FirebaseManager::FIFOEvents().empty());
}

}  // namespace

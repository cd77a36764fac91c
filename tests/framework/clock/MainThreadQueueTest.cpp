/*
 * Checks the queue that carries actions from any thread to the main thread, where the clock
 * component runs them during an engine frame. Tests queue recording actions, step the engine and
 * compare the journal, which shows order, timing and the thread used. The queue outlives a single
 * clock component, so actions can wait for a later one.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ClockTestSupport.h"
#include "framework/clock/NTimeManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

using bm::NTimeManager;

// A stepped engine with one clock component; the journal records what ran, and on which thread.
class MainThreadQueue : public clocktest::SteppedClockWorld {
protected:
    // The returned action keeps its own copy of the entry but points to the fixture, so it must
    // run before the fixture is gone. The lock covers both lists because a misplaced action could
    // run on a worker.
    bm::Action Record(std::string entry) {
        return [this, entry] {
            std::lock_guard<std::mutex> guard(lock);
            journal.push_back(entry);
            if (std::this_thread::get_id() != mainThread) offMain.push_back(entry);
        };
    }
    std::vector<std::string> Journal() {
        std::lock_guard<std::mutex> guard(lock);
        return journal;
    }

    // Set while the fixture is constructed, on the same thread that later steps the engine.
    std::thread::id mainThread = std::this_thread::get_id();
    std::mutex lock;
    std::vector<std::string> journal;
    std::vector<std::string> offMain;
};

TEST_F(MainThreadQueue, ActionsFromOtherThreadsRunOnTheMainThreadNextFrameInQueueOrder) {
    NTimeManager::ExecuteInUpdate(Record("main-1"));
    // Joining each worker before the next call fixes the queue order, so the journal can be
    // compared exactly.
    std::thread([&] { NTimeManager::ExecuteInUpdate(Record("worker-2")); }).join();
    NTimeManager::ExecuteInUpdate(Record("main-3"));
    std::thread([&] { clock->ExecuteInUpdate(Record("worker-4")); }).join();
    EXPECT_TRUE(Journal().empty());

    engine->Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"main-1", "worker-2", "main-3", "worker-4"}));
    EXPECT_TRUE(offMain.empty());
}

TEST_F(MainThreadQueue, TwoWorkersQueuingAtOnceAllRunNextFrameEachInItsOrder) {
    constexpr int perThread = 200;
    auto producer = [&](const std::string& tag) {
        for (int i = 0; i < perThread; ++i) NTimeManager::ExecuteInUpdate(Record(tag + std::to_string(i)));
    };
    std::thread a(producer, "a");
    std::thread b(producer, "b");
    a.join();
    b.join();

    engine->Step();
    const std::vector<std::string> ran = Journal();
    ASSERT_EQ(ran.size(), 2u * perThread);
    int nextA = 0;
    int nextB = 0;
    for (const std::string& entry : ran) {
        // Entries of the two workers may interleave freely, but each worker's own must count up:
        // "a17" is accepted only when nextA is 17.
        int& next = entry[0] == 'a' ? nextA : nextB;
        EXPECT_EQ(entry.substr(1), std::to_string(next)) << "out of order: " << entry;
        ++next;
    }
    EXPECT_TRUE(offMain.empty());
}

TEST_F(MainThreadQueue, ActionQueuedByAnActionRunsOneFrameLater) {
    NTimeManager::ExecuteInUpdate([&] {
        // The trailing call runs the recorder at once, inside the outer action, whereas "inner" is
        // only queued. Leaving it for the next frame keeps an action that requeues itself from
        // holding up the current one.
        Record("outer")();
        NTimeManager::ExecuteInUpdate(Record("inner"));
    });
    engine->Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"outer"}));
    engine->Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadQueue, TimerHandOffThroughOnTimeUpRunsNextFrame) {
    std::thread([&] { clock->OnTimeUp(Record("handed")); }).join();
    engine->Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"handed"}));
}

TEST_F(MainThreadQueue, MissingActionIsIgnored) {
    // Calling an empty std::function throws std::bad_function_call, so empty actions must not be
    // run like the others.
    NTimeManager::ExecuteInUpdate(bm::Action());
    NTimeManager::ExecuteInUpdate(std::function<void()>());
    NTimeManager::ExecuteInUpdate(Record("real"));
    engine->Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"real"}));
}

TEST_F(MainThreadQueue, FailingActionIsLoggedAndTheBatchGoesOn) {
    auto log = eng::LogCapture::Start();
    NTimeManager::ExecuteInUpdate(Record("before"));
    // The exception must be caught around this one action; if it escaped the loop, "after" would
    // be missing from the journal.
    NTimeManager::ExecuteInUpdate([] { throw std::runtime_error("broken action"); });
    NTimeManager::ExecuteInUpdate(Record("after"));
    engine->Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(log->Count(eng::LogLevel::Exception, "broken action"), 1);
    log->Stop();
}

TEST_F(MainThreadQueue, ActionsWaitWhileNoClockRuns) {
    eng::Destroy(clock->gameObject());
    // This frame lets the destruction take effect before anything is queued. The fixture's clock
    // pointer must not be used from here on.
    engine->Step();
    NTimeManager::ExecuteInUpdate(Record("waiting"));
    engine->Step();
    EXPECT_TRUE(Journal().empty());

    // The new component takes over the waiting action in its first frame.
    eng::GameObject::Create("Quarn")->AddComponent<NTimeManager>();
    engine->Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"waiting"}));
}

TEST_F(MainThreadQueue, DayLengthComesFromTheConfiguration) { EXPECT_EQ(clock->DayLenght(), 24); }

}  // namespace

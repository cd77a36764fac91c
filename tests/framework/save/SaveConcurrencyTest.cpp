#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "SaveTestSupport.h"
#include "framework/save/SaveList.h"

namespace bm::test {
namespace {

using SaveConcurrency = SaveTest;

// Writers on several threads, the timer's write-backs on its worker thread and explicit saves and
// backups on this thread all at once: every stored text is a whole list and the last write of
// every writer reaches the save.
TEST_F(SaveConcurrency, WriteBacksAndWritesFromManyThreadsNeverOverlapAndLoseNothing) {
    SaveManager::Initialize();
    const std::shared_ptr<SaveController> controller = Controller();
    constexpr int kThreads = 4;
    constexpr int kWrites = 400;
    std::vector<eng::Guid> own;
    for (int t = 0; t < kThreads; ++t) own.push_back(eng::Guid::NewGuid());
    std::atomic<bool> go{false};
    std::atomic<int> finished{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 1; i <= kWrites; ++i) {
                controller->SetVariableValue(own[t], std::to_string(i));
                if (t == 0) SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), i);
                if (t == 1) (void)SaveManager::GetPersistentVariable<int32_t>(G(ids::Days));
            }
            ++finished;
        });
    }
    go = true;
    int rounds = 0;
    while (finished.load() < kThreads) {
        AdvanceMs(3000);   // fires the timer whenever the writers paused long enough
        if (++rounds % 3 == 0) SaveManager::Serialize();
        const std::string backup = SaveManager::MakeBackup();
        const SaveList::Parsed parsed = SaveList::Parse(backup);
        ASSERT_TRUE(parsed.readable);
        ASSERT_EQ(parsed.dropped, 0u);
    }
    for (std::thread& w : writers) w.join();

    // Dirty always comes with a running timer, so a late write is never stranded.
    if (SaveController::IsDirty()) {
        EXPECT_TRUE(SaveController::TimerRunning());
    }
    AdvanceMs(3000);
    EXPECT_FALSE(SaveController::IsDirty());
    const SaveList::Parsed stored = SaveList::Parse(Stored());
    std::map<std::string, std::string> values;
    for (const UserVariableBase& e : stored.entries) values[e.idVariable] = e.value.value_or("");
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(values[own[t].ToString()], std::to_string(kWrites)) << t;
    EXPECT_EQ(values[ids::Days], std::to_string(kWrites));
    EXPECT_EQ(stored.entries.size(), static_cast<size_t>(kThreads + 1));
}

// The clock moves on another thread, so timed write-backs fire while this thread keeps writing.
TEST_F(SaveConcurrency, WritesDuringTimedWriteBacksAreKept) {
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 1);
    std::atomic<bool> stop{false};
    std::thread advancer([&] {
        for (int i = 0; i < 50 && !stop.load(); ++i) AdvanceMs(500);
    });
    for (int i = 0; i < 2000; ++i) SaveManager::SetPersistentVariable<int32_t>(G(ids::Name), i);
    stop = true;
    advancer.join();
    AdvanceMs(3000);
    EXPECT_EQ(SaveManager::GetPersistentVariable<std::string>(G(ids::Name)), "1999");
    const SaveList::Parsed stored = SaveList::Parse(Stored());
    ASSERT_EQ(stored.entries.size(), 2u);
    EXPECT_EQ(stored.entries[1].value, "1999");
}

}  // namespace
}  // namespace bm::test

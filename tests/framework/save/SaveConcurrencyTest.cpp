#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "framework/save/SaveList.h"
#include "tests/testmain/TestKit.h"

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

// Runs the timer's expiry on a thread of its own the moment a log line with `fragment` is written,
// and gives it a moment to finish, as a worker thread whose timer expires just then would.
class WriteBackWhenLogged : public eng::LogSink {
public:
    explicit WriteBackWhenLogged(std::string fragment_) : fragment(std::move(fragment_)) {}

    void Write(const eng::LogEntry& entry) override {
        if (entry.text.find(fragment) == std::string::npos || fired.exchange(true)) return;
        std::future<void> finished = done.get_future();
        worker = std::thread([this] {
            SaveController::OnTimedEvent();
            done.set_value();
        });
        // An unguarded write-back is over long before; a guarded one waits for the start-up to end.
        (void)finished.wait_for(std::chrono::milliseconds(200));
    }

    void Join() {
        if (worker.joinable()) worker.join();
    }

    std::atomic<bool> fired{false};

private:
    std::string fragment;
    std::promise<void> done;
    std::thread worker;
};

// A restart that loads the definitions record afresh (its cache dropped, as a scene reload does)
// holds an empty list until the save is read; a timed write-back in that moment must not store it.
TEST_F(SaveConcurrency, ATimedWriteBackWhileTheStoreRestartsKeepsTheSave) {
    // The test definitions plus one without a valid GUID: indexing it logs, in the middle of the start-up.
    nlohmann::json definitions =
        nlohmann::json::parse(eng::test::ReadFile(FixtureRoot() / "SaveManager" / "CollectionsNew.json"));
    definitions["Variables"].push_back({{"idVariable", "not-a-guid"},
                                        {"nameVariable", "Bad"},
                                        {"nameCollection", "User"},
                                        {"idType", 0},
                                        {"defaultValue", "0"}});
    const std::filesystem::path root = dir.path() / "data";
    eng::test::WriteFile(root / "SaveManager" / "CollectionsNew.json", definitions.dump());
    eng::Resources::SetDataRoot(root);

    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 5);
    SaveManager::Serialize();
    const std::string saved = Stored();
    ASSERT_EQ(saved, std::string("[{\"value\":\"5\",\"IdVariable\":\"") + ids::Days + "\"}]");
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 6);   // dirty, its timer running
    ASSERT_TRUE(SaveController::TimerRunning());

    eng::Resources::UnloadAll();
    const auto hook = std::make_shared<WriteBackWhenLogged>("has no valid GUID");
    eng::Log::AddSink(hook);
    SaveManager::RestartCollection();
    eng::Log::RemoveSink(hook);
    hook->Join();

    ASSERT_TRUE(hook->fired.load());
    EXPECT_EQ(Stored(), saved);
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 5);
    EXPECT_EQ(Controller()->UserValuesCount(), 1u);
}

}  // namespace
}  // namespace bm::test

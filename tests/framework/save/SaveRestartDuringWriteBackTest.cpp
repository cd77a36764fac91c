#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::test {
namespace {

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

using SaveRestartDuringWriteBack = SaveTest;

// A restart that loads the definitions record afresh (its cache dropped, as a scene reload does)
// holds an empty list until the save is read; a timed write-back in that moment must not store it.
TEST_F(SaveRestartDuringWriteBack, ATimedWriteBackWhileTheStoreRestartsKeepsTheSave) {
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

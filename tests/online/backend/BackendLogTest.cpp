/*
 * Covers the manager's own text log and the way finished backend tasks are reported. DebugLog
 * appends a line to logText, drops the oldest lines once the limit is passed, and also writes to
 * the engine log; LogTaskCompletion turns a task's end state into log lines and a success flag. No
 * development backend is started here.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/online/backend/BackendTestSupport.h"

namespace {

using bm::FirebaseManager;

class BackendLog : public onlinetest::OnlineWorld {
protected:
    void SetUp() override {
        OnlineWorld::SetUp();
        manager = eng::GameObject::Create("Backend")->AddComponent<FirebaseManager>();
    }
    FirebaseManager* manager = nullptr;
};

TEST_F(BackendLog, KeepsAtMostTheLimitDroppingOldLinesWhole) {
    const size_t limit = FirebaseManager::kMaxLogSize;
    const std::string first(100, 'a');
    manager->DebugLog(first);
    // The first line takes 101 characters with its break and the filler limit - 121, which makes
    // limit - 20 together.
    const std::string filler(limit - 101 - 21, 'b');   // with its line break, 20 characters under the limit
    manager->DebugLog(filler);
    EXPECT_EQ(manager->logText.size(), limit - 20);
    // 37 characters and a break exceed the limit by 18. The whole first line of 101 goes, not just
    // 18 characters of it.
    manager->DebugLog("a new line that is longer than twenty");
    EXPECT_LE(manager->logText.size(), limit);
    EXPECT_EQ(manager->logText, filler + "\na new line that is longer than twenty\n");
    EXPECT_EQ(log->Count("a new line that is longer than twenty"), 1);
}

TEST_F(BackendLog, TheNewestLineStaysEvenWhenItAloneIsTooLong) {
    manager->DebugLog("old");
    // With its break this is 11 over the limit. Older text is dropped, but the newest line is
    // neither cut nor removed.
    const std::string huge(FirebaseManager::kMaxLogSize + 10, 'x');
    manager->DebugLog(huge);
    EXPECT_EQ(manager->logText, huge + "\n");
}

struct TaskCase {
    const char* name;
    eng::BackendTask task;
    bool result;
    std::vector<std::string> lines;
};
void PrintTo(const TaskCase& c, std::ostream* os) { *os << c.name; }

class TaskCompletion : public BackendLog, public ::testing::WithParamInterface<TaskCase> {};

TEST_P(TaskCompletion, IsLoggedByHowTheTaskEnded) {
    EXPECT_EQ(manager->LogTaskCompletion(GetParam().task, "SubscribeAsync"), GetParam().result);
    std::vector<std::string> lines;
    for (const auto& e : log->Entries()) lines.push_back(e.text);
    // Compares the entire log, so anything logged during SetUp would fail each case.
    EXPECT_EQ(lines, GetParam().lines);
}

// Only a completed task returns true. A faulted one logs a headline and then each of its errors on
// a line of its own, in order.
INSTANTIATE_TEST_SUITE_P(
    Table, TaskCompletion,
    ::testing::Values(TaskCase{"Completed", eng::BackendTask::Done(), true, {"SubscribeAsync completed"}},
                      TaskCase{"Canceled", {eng::BackendTask::State::Canceled, {}}, false, {"SubscribeAsync canceled."}},
                      TaskCase{"Faulted",
                               {eng::BackendTask::State::Faulted, {"HTTP 503", "try later"}},
                               false,
                               {"SubscribeAsync encounted an error.", "HTTP 503", "try later"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

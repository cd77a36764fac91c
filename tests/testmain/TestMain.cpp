#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

namespace {

// Every test starts from the process-wide state a new process has, whatever ran before it.
class FreshProcessState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { eng::ProcessState::ResetAll(); }
};

}  // namespace

// Tests capture the log themselves; the console copy would only bury gtest's own report.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    eng::Log::SetConsoleEnabled(false);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return RUN_ALL_TESTS();
}

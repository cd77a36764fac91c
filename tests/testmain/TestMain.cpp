#include <gtest/gtest.h>

#include "platform/core/Log.h"

// Tests capture the log themselves; the console copy would only bury gtest's own report.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    eng::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}

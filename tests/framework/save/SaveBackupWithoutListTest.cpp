#include <gtest/gtest.h>

#include <string>

#include "SaveTestSupport.h"

namespace bm::test {
namespace {

using eng::LogLevel;

using SaveBackupWithoutList = SaveTest;

// An empty snapshot file or a cloud copy that came back empty: it must not wipe the save.
TEST_F(SaveBackupWithoutList, ABackupThatHoldsNoListLeavesTheSaveIntact) {
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 5);
    SaveManager::Serialize();
    const std::string before = Stored();
    int restored = 0;
    SaveManager::OnSaveRestoreBackUp().Add([&] { ++restored; });
    for (const char* text : {"", "   ", "null", " null "}) {
        log->Clear();
        EXPECT_FALSE(SaveManager::RestoreBackup(text)) << '"' << text << '"';
        EXPECT_EQ(Stored(), before) << '"' << text << '"';
        EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 5) << '"' << text << '"';
        EXPECT_EQ(log->Count(LogLevel::Error, "not a readable save; the current save is kept"), 1) << '"' << text << '"';
    }
    EXPECT_EQ(restored, 0);

    // The backup of an empty save is a list, and restores as one.
    EXPECT_TRUE(SaveManager::RestoreBackup("[]"));
    EXPECT_EQ(Stored(), "[]");
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 7);
    EXPECT_EQ(restored, 1);
}

}  // namespace
}  // namespace bm::test

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SaveTestSupport.h"

namespace bm::test {
namespace {

using eng::PlayerPrefs;

const std::string kOld =
    "{\"DataBase\":{\"m_keys\":[\"Player\"],\"m_values\":[{\"Collection\":{\"m_keys\":[\"Days\"],"
    "\"m_values\":[{\"Type\":0,\"defaultData\":\"12\",\"idData\":\"\"}]}}]}}";

using OldSaveAccessStartsStore = SaveTest;

// The old-save accessors start the store first, like every operation of the store, so they answer
// after the start-up has migrated the old save.
TEST_F(OldSaveAccessStartsStore, TheOldSaveAccessorsAnswerAfterTheMigration) {
    struct Case {
        const char* what;
        std::function<bool()> answersMigrated;
    };
    const std::vector<Case> cases = {
        {"CheckCollection", [] { return !SaveManager::CheckCollection(); }},
        {"OldSavePlayerPref", [] { return SaveManager::OldSavePlayerPref().empty(); }},
        {"OldSaveBackup", [] { return SaveManager::OldSaveBackup() == kOld; }},
    };
    for (const Case& c : cases) {
        Restart();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("Collection", kOld);
        ASSERT_FALSE(SaveManager::Initialized()) << c.what;
        EXPECT_TRUE(c.answersMigrated()) << c.what;
        EXPECT_TRUE(SaveManager::Initialized()) << c.what;
        EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 12) << c.what;
    }
}

}  // namespace
}  // namespace bm::test

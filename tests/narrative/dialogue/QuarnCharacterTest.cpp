/*
 * Checks how character assets are loaded from JSON records: the fields read, the defaults for
 * absent ones, the sharing of one object per record, and the dependence on a running engine. The
 * fixture points the resource root at a temporary folder, writes two records there and puts the
 * old root back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "narrative/dialogue/QuarnCharacter.h"
#include "platform/engine/Resources.h"
#include "tests/platform/flowchart/FlowchartTestSupport.h"
#include "tests/testmain/TestKit.h"

namespace {

// Character records written by the test into a data folder of its own.
class QuarnCharacterRecords : public flowcharttest::FlowchartWorld {
protected:
    void SetUp() override {
        FlowchartWorld::SetUp();
        // The data root is static and outlives the test, so it is kept here and put back in
        // TearDown.
        previousRoot = eng::Resources::DataRoot();
        eng::Resources::SetDataRoot(dir.path());
        Put("FlowvineCharacters/Marla",
            R"({"name": "Marla", "nameText": "Marla", "nameColor": "#9A3A6E", "isSaveManagerValue": true,
                "characterNameText": "{$KeeperName}"})");
        Put("FlowvineCharacters/Plain", R"({"name": "Plain"})");
    }
    void TearDown() override {
        // Loaded records are dropped before the root changes back, so nothing read from the
        // temporary folder is left for a later test.
        eng::Resources::UnloadAll();
        eng::Resources::SetDataRoot(previousRoot);
        FlowchartWorld::TearDown();
    }
    void Put(const std::string& path, const std::string& json) { eng::test::WriteFile(dir.path() / (path + ".json"), json); }

    // As a member it outlives TearDown, so the data root no longer points at this folder when it
    // is destroyed.
    eng::test::TempDir dir{"bm-characters"};
    std::filesystem::path previousRoot;
};

TEST_F(QuarnCharacterRecords, ReadTheGamesFieldsBesideThePackagesOwn) {
    bm::QuarnCharacter* marla = bm::QuarnCharacter::Asset("FlowvineCharacters/Marla");
    ASSERT_NE(marla, nullptr);
    EXPECT_EQ(marla->NameText(), "Marla");
    EXPECT_TRUE(marla->IsSaveManagerValue());
    EXPECT_EQ(marla->CharacterNameText(), "{$KeeperName}");
    bm::QuarnCharacter* plain = bm::QuarnCharacter::Asset("FlowvineCharacters/Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsSaveManagerValue());
    EXPECT_EQ(plain->CharacterNameText(), "");
    EXPECT_EQ(plain->NameText(), "Plain") << "the package's default: its object's name";
}

// Asking twice gives the same pointer, so callers share one object. It stays inactive even after
// two frames, and for that reason neither the search by name nor the list of active characters
// finds it.
TEST_F(QuarnCharacterRecords, OneDormantCharacterPerRecord) {
    bm::QuarnCharacter* first = bm::QuarnCharacter::Asset("FlowvineCharacters/Marla");
    EXPECT_EQ(bm::QuarnCharacter::Asset("FlowvineCharacters/Marla"), first);
    Frames(2);
    EXPECT_FALSE(first->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(eng::Character::Find("Marla"), nullptr) << "a record's character never speaks";
    EXPECT_TRUE(eng::Character::ActiveCharacters().empty());

    EXPECT_EQ(bm::QuarnCharacter::Asset("FlowvineCharacters/Nobody"), nullptr);
    EXPECT_EQ(logs->Count(eng::LogLevel::Error, "FlowvineCharacters/Nobody"), 2) << "the resources and the refusal";
}

TEST_F(QuarnCharacterRecords, ANewEngineMakesThemAgain) {
    bm::QuarnCharacter* first = bm::QuarnCharacter::Asset("FlowvineCharacters/Marla");
    ASSERT_NE(first, nullptr);
    // With the engine gone, Asset refuses with null and an error instead of handing out the
    // earlier character. The old pointer is not used after this step; the new engine gets a
    // character read afresh from the record.
    engine.reset();
    EXPECT_EQ(bm::QuarnCharacter::Asset("FlowvineCharacters/Marla"), nullptr);
    EXPECT_EQ(logs->Count(eng::LogLevel::Error, "no engine is running"), 1);
    engine = std::make_unique<eng::Engine>();
    bm::QuarnCharacter* again = bm::QuarnCharacter::Asset("FlowvineCharacters/Marla");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->CharacterNameText(), "{$KeeperName}");
}

}  // namespace

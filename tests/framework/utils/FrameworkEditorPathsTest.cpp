#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "framework/utils/DesignAttributes.h"
#include "framework/utils/Zorv_FrameworkEditorPaths.h"
#include "platform/core/Log.h"

namespace {

using bm::Zorv_FrameworkEditorPaths;
namespace fs = std::filesystem;

// A scratch project folder per test; folders are given with "/" and made below it.
class FrameworkEditorPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("bm_editor_paths_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    void MakeFolders(std::initializer_list<const char*> folders) {
        for (const char* folder : folders) fs::create_directories(root / fs::path(folder));
    }

    fs::path root;
};

TEST_F(FrameworkEditorPathsTest, FindsBothFrameworkFolders) {
    MakeFolders({"Assets/Art/Sprites", "Assets/Plugins/Zorv Framework/EditorResources/Icons",
                 "Assets/Plugins/Zorv Framework/Scripts/Runtime"});
    std::ofstream(root / "Assets" / "Plugins" / "Zorv Framework" / "Scripts.txt") << "a file, not a folder";
    EXPECT_EQ(Zorv_FrameworkEditorPaths::EditorResourcesPath(root), "Assets/Plugins/Zorv Framework/EditorResources");
    EXPECT_EQ(Zorv_FrameworkEditorPaths::ScriptsPath(root), "Assets/Plugins/Zorv Framework/Scripts");
}

TEST_F(FrameworkEditorPathsTest, FoldersWithADotAreNotSearched) {
    MakeFolders({"Assets/Cache.old/Zorv Framework/Scripts", "Assets/Zorv Framework.bak/Scripts",
                 "Assets/Zorv Framework/Scripts.v1"});
    EXPECT_EQ(Zorv_FrameworkEditorPaths::ScriptsPath(root), "");
    MakeFolders({"Assets/Tools/Zorv Framework/Scripts"});
    EXPECT_EQ(Zorv_FrameworkEditorPaths::ScriptsPath(root), "Assets/Tools/Zorv Framework/Scripts");
}

TEST_F(FrameworkEditorPathsTest, FirstFolderDepthFirstWins) {
    MakeFolders({"Assets/A/Deep/Zorv Framework/Scripts", "Assets/B/Zorv Framework/Scripts"});
    EXPECT_EQ(Zorv_FrameworkEditorPaths::ScriptsPath(root), "Assets/A/Deep/Zorv Framework/Scripts");
}

TEST_F(FrameworkEditorPathsTest, NothingFoundGivesEmptyText) {
    MakeFolders({"Assets/Scripts", "Assets/Zorv/Framework/Scripts", "Assets/ZorvFramework/EditorResources"});
    auto capture = eng::LogCapture::Start();
    EXPECT_EQ(Zorv_FrameworkEditorPaths::ScriptsPath(root), "");
    EXPECT_EQ(Zorv_FrameworkEditorPaths::EditorResourcesPath(root), "");
    EXPECT_EQ(capture->Entries().size(), 0u);
    capture->Stop();
}

TEST_F(FrameworkEditorPathsTest, FolderThatCannotBeReadIsLogged) {
    // No "Assets" folder at all: the search cannot read where it starts.
    auto capture = eng::LogCapture::Start();
    EXPECT_EQ(Zorv_FrameworkEditorPaths::ScriptsPath(root), "");
    const auto entries = capture->Entries();
    capture->Stop();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "Directory Assets couldn't be read from.");
}

TEST(DesignAttributes, HeaderSpacingIsEightUnlessGiven) {
    const bm::CustomHeaderAttribute plain("Audio");
    EXPECT_EQ(plain.text, "Audio");
    EXPECT_EQ(plain.spacing, 8.f);
    const bm::CustomHeaderAttribute spaced("Audio", 2.f, bm::CustomHeaderAttribute::FontStyle::Bold);
    EXPECT_EQ(spaced.spacing, 2.f);
    EXPECT_EQ(spaced.style, bm::CustomHeaderAttribute::FontStyle::Bold);
}

}  // namespace

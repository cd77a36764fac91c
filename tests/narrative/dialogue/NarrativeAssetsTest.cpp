/*
 * Checks how dialogs, characters and flowcharts are made on demand by key, kept for later
 * requests, and dropped or rebuilt when their scene goes. SetUp fills a temporary folder with JSON
 * records and templates and makes it the data root, so each lookup through NarrativeAssets reads
 * only what the test put there. Tests then ask for keys, compare the instances returned, and
 * advance frames where destruction or unloading has to finish. The cached instances and the data
 * root are static state, which TearDown puts back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/dialogue/QuarnCharacter.h"
#include "narrative/dialogue/QuarnFlowchart.h"
#include "narrative/dialogue/QuarnMenuDialog.h"
#include "narrative/dialogue/QuarnSayDialog.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "tests/platform/flowchart/FlowchartTestSupport.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::NarrativeAssets;

// Designer data of the test's own: the four records, default dialogs, a named say dialog, two
// characters of one shown name and a temporary one, and flowcharts in a folder and a subfolder.
class Assets : public flowcharttest::FlowchartWorld {
protected:
    // The old data root is remembered before it is replaced, since TearDown has to restore it for
    // later tests.
    void SetUp() override {
        FlowchartWorld::SetUp();
        NarrativeAssets::ResetForTests();
        previousRoot = eng::Resources::DataRoot();
        eng::Resources::SetDataRoot(dir.path());
        // The writing speed of 10 serves as a mark: a dialog whose writer has it was made from
        // this default template.
        Put("Prefabs/SayDialog", R"({"name": "SayDialog", "components": [{"type": "Writer", "writingSpeed": 10},
            {"type": "DialogInput"}, {"type": "QuarnSayDialog"}]})");
        Put("Prefabs/MenuDialog", R"({"name": "MenuDialog", "components": [{"type": "QuarnMenuDialog"}]})");
        Put("SayDialogs/SayDialogRecord", R"({"assetRegistry": []})");
        // The file is called "Fancy" but the object "FancyDialog", and the tests use the object's
        // name as key. The record beside it is empty, so the name has to come from the folder.
        Put("SayDialogs/Fancy", R"({"name": "FancyDialog", "components": [{"type": "QuarnSayDialog"}]})");
        Put("FlowvineMenuDialog/MenuDialogRecord", R"({"assetRegistry": []})");
        // Starts out of step with the folder on purpose: "PipToo" is missing from it, and the
        // temporary "Ghost TEMP" is listed.
        Put("FlowvineCharacters/CharactersRecord", R"({"assetRegistry": [
            {"key": "Pip", "path": "FlowvineCharacters/Pip"}, {"key": "Ghost TEMP", "path": "FlowvineCharacters/Ghost"}]})");
        Put("FlowvineCharacters/Pip", R"({"name": "Pip", "nameText": "Pip", "isSaveManagerValue": true})");
        Put("FlowvineCharacters/PipToo", R"({"name": "PipToo", "nameText": "Pip"})");
        Put("FlowvineCharacters/Ghost", R"({"name": "Ghost", "nameText": "Ghost TEMP"})");
        Put("FlowvineFlowcharts/FlowchartRecord", R"({"assetRegistry": []})");
        // The long waits keep both blocks running until a test stops them. The child is the one
        // started by the id 1, the number at the end of its name.
        Put("FlowvineFlowcharts/Talk", R"({"name": "Talk", "blocks": [{"name": "Init", "commands": [{"type": "Wait", "duration": 9}]}],
            "children": [{"name": "Flowchart_1", "blocks": [{"name": "Init", "commands": [{"type": "Wait", "duration": 9}]}]}]})");
        Put("FlowvineFlowcharts/Nested/Deep", R"({"name": "Deep"})");
    }
    // Instances go first, then the loaded assets, then the root. Anything still cached would
    // otherwise be served to a later test from this folder.
    void TearDown() override {
        NarrativeAssets::ResetForTests();
        eng::Resources::UnloadAll();
        eng::Resources::SetDataRoot(previousRoot);
        FlowchartWorld::TearDown();
    }
    void Put(const std::string& path, const std::string& json) { eng::test::WriteFile(dir.path() / (path + ".json"), json); }
    // Removes only the file; an asset already loaded from it stays usable until Resources unloads
    // it.
    void Drop(const std::string& path) { std::filesystem::remove(dir.path() / (path + ".json")); }

    eng::test::TempDir dir{"bm-narrative-assets"};
    std::filesystem::path previousRoot;
};

TEST_F(Assets, AKeyGivesItsOneInstanceUntilTheSceneAssetsAreCleaned) {
    bm::QuarnSayDialog* first = NarrativeAssets::GetSayDialogue("_DefaultSay_");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(NarrativeAssets::GetSayDialogue("_DefaultSay_"), first);
    bm::QuarnMenuDialog* menu = NarrativeAssets::GetMenuDialog("_DefaultMenu_");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(NarrativeAssets::GetMenuDialog("_DefaultMenu_"), menu);
    bm::QuarnFlowchart* talk = NarrativeAssets::GetActiveFlowchart("Talk");
    ASSERT_NE(talk, nullptr);
    bm::QuarnCharacter* pip = NarrativeAssets::GetCharacter("Pip");
    ASSERT_NE(pip, nullptr);

    // The reference turns false once its object is destroyed, which the plain pointer cannot show.
    // The id is read now, while the object is alive.
    const eng::Ref<bm::QuarnSayDialog> old(first);
    const int32_t firstId = first->GetInstanceID();
    NarrativeAssets::CleanSceneNarrativeAssets();
    EXPECT_TRUE(NarrativeAssets::ActiveDialogKeys().empty());
    // The keys are forgotten at once, but the objects only go as the frame runs.
    Frames(1);
    EXPECT_FALSE(old) << "the scene's instances are destroyed";
    bm::QuarnSayDialog* second = NarrativeAssets::GetSayDialogue("_DefaultSay_");
    ASSERT_NE(second, nullptr);
    // Compares ids, not addresses, because a new dialog may be placed in the memory the old one
    // left.
    EXPECT_NE(second->GetInstanceID(), firstId);
    EXPECT_NE(NarrativeAssets::GetActiveFlowchart("Talk"), nullptr);
    EXPECT_EQ(NarrativeAssets::GetCharacter("Pip"), pip) << "characters are kept";
}

TEST_F(Assets, UnknownSayDialogKeysGetADefaultDialogEachAndKnownOnesTheirTemplate) {
    bm::QuarnSayDialog* a = NarrativeAssets::GetSayDialogue("Nobody");
    bm::QuarnSayDialog* b = NarrativeAssets::GetSayDialogue("NobodyElse");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    for (bm::QuarnSayDialog* d : {a, b}) {
        // A dialog made from the default keeps the plain template name and starts inactive, while
        // one found by its key is named with "(Clone)".
        EXPECT_EQ(d->gameObject()->name, "SayDialog");
        EXPECT_FALSE(d->gameObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(d->GetWriter()->writingSpeed, 10.f) << "made from the default template";
    }
    bm::QuarnSayDialog* fancy = NarrativeAssets::GetSayDialogue("FancyDialog");
    ASSERT_NE(fancy, nullptr);
    EXPECT_EQ(fancy->gameObject()->name, "FancyDialog(Clone)");
    // Only templates from the folder are listed; the unknown keys served above do not join them.
    EXPECT_EQ(NarrativeAssets::GetDialogNames(), (std::vector<std::string>{"FancyDialog"}));
    EXPECT_EQ(NarrativeAssets::GetDefaultMenuDialog("Other")->gameObject()->name, "MenuDialog");
}

// A dialog whose scene went is made again rather than handed out dead.
TEST_F(Assets, AnInstanceGoneWithItsSceneIsMadeAgain) {
    eng::SceneManager::RegisterScene("Talking", -1, [](eng::Scene&) {});
    // Loading additively keeps the first scene, so a place remains for the new dialog after
    // "Talking" is unloaded. Making "Talking" active is what puts the first dialog into it.
    const auto load = eng::SceneManager::LoadSceneAsync("Talking", eng::LoadSceneMode::Additive);
    ASSERT_TRUE(engine->StepUntil([&load] { return load->isDone(); }, 20));
    eng::Scene* talking = eng::SceneManager::GetSceneByName("Talking");
    ASSERT_NE(talking, nullptr);
    ASSERT_TRUE(eng::SceneManager::SetActiveScene(*talking));
    bm::QuarnSayDialog* made = NarrativeAssets::GetSayDialogue("_DefaultSay_");
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->gameObject()->scene(), talking);
    eng::SceneManager::UnloadSceneAsync("Talking");
    Frames(3);
    bm::QuarnSayDialog* again = NarrativeAssets::GetSayDialogue("_DefaultSay_");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->gameObject()->scene() != nullptr);
    // The new dialog takes over the entry of the dead one, so the key is still listed once.
    EXPECT_EQ(NarrativeAssets::ActiveDialogKeys(), (std::vector<std::string>{"_DefaultSay_"}));
}

TEST_F(Assets, CharactersAreFoundByTheirShownNameAndATemporaryNameNever) {
    EXPECT_EQ(NarrativeAssets::GetCharacter("Ghost TEMP"), nullptr) << "not even through the stored record";
    bm::QuarnCharacter* pip = NarrativeAssets::GetCharacter("Pip");
    ASSERT_NE(pip, nullptr);
    EXPECT_TRUE(pip->IsSaveManagerValue());
    EXPECT_EQ(eng::Character::Find("Pip"), pip) << "an instance speaks";

    bm::CharactersAssetRecord* record = NarrativeAssets::Characters();
    ASSERT_NE(record, nullptr);
    record->GetAssets();   // the first rebuilds the registry from the folder
    EXPECT_EQ(record->GetKeys(), (std::vector<std::string>{"Pip"})) << "of two equal names the first is kept";
    EXPECT_EQ(record->Entries().front().path, "FlowvineCharacters/Pip");

    // These are the stored assets, not the speaking instances: the same object that Asset returns
    // for the path, and inactive in the scene.
    const auto dormant = bm::CharactersAssetRecord::GetQuarnAssets();
    ASSERT_TRUE(dormant.has_value());
    ASSERT_EQ(dormant->size(), 1u);
    EXPECT_EQ(dormant->front(), bm::QuarnCharacter::Asset("FlowvineCharacters/Pip"));
    EXPECT_FALSE(dormant->front()->gameObject()->ActiveInHierarchy());
}

TEST_F(Assets, FlowchartsAreMadeByNameFromTheWholeFolderAndTheLastOneStopsWithItsChildren) {
    EXPECT_EQ(NarrativeAssets::GetActiveFlowchart("Missing"), nullptr);
    EXPECT_NE(NarrativeAssets::GetActiveFlowchart("Deep"), nullptr) << "subfolders count";
    // Keys are the flowcharts' own names, without the subfolder: "Nested/Deep" is listed as
    // "Deep".
    EXPECT_EQ(NarrativeAssets::Flowcharts()->GetKeys(), (std::vector<std::string>{"Deep", "Talk"}));

    NarrativeAssets::StopAllBlocksInLastFlowcharts();   // none remembered: nothing happens
    bm::QuarnFlowchart* talk = NarrativeAssets::GetActiveFlowchart("Talk");
    talk->ExecuteBlock("Init");
    eng::Flowchart* child = talk->ExecuteFlowchartById(1);
    ASSERT_TRUE(child->HasExecutingBlocks());
    // Stopping reaches only the flowchart remembered here and its children, and it is forgotten
    // afterwards.
    NarrativeAssets::AssignLastFlowchart(talk);
    NarrativeAssets::StopAllBlocksInLastFlowcharts();
    EXPECT_FALSE(talk->HasExecutingBlocks());
    EXPECT_FALSE(child->HasExecutingBlocks());
    EXPECT_EQ(NarrativeAssets::LastFlowchart(), nullptr);
}

TEST_F(Assets, ResettingTheDialogsStopsTheLineBeingTyped) {
    bm::QuarnSayDialog* dialog = NarrativeAssets::GetSayDialogue("_DefaultSay_");
    bool done = false;
    dialog->Say("A rather long line to type", true, true, true, true, false, {}, [&done] { done = true; });
    Frames(2);
    ASSERT_TRUE(dialog->GetWriter()->IsWriting());
    NarrativeAssets::ResetAllActiveSayDialogs();
    Frames(2);
    EXPECT_FALSE(dialog->GetWriter()->IsWriting());
    // Stopping abandons the line rather than finishing it, so the completion callback is not
    // called.
    EXPECT_FALSE(done);
}

TEST_F(Assets, WithoutRecordsTheDefaultsServeAndWithoutDefaultsThereIsNoDialog) {
    Drop("SayDialogs/SayDialogRecord");
    Drop("FlowvineMenuDialog/MenuDialogRecord");
    NarrativeAssets::ResetForTests();
    // No record gives no list at all, which differs from a record with an empty list.
    EXPECT_EQ(NarrativeAssets::GetDialogNames(), std::nullopt);
    EXPECT_NE(NarrativeAssets::GetSayDialogue("FancyDialog"), nullptr) << "the default";
    EXPECT_EQ(NarrativeAssets::GetSayDialogue("FancyDialog")->gameObject()->name, "SayDialog");
    EXPECT_NE(NarrativeAssets::GetMenuDialog("Any"), nullptr);

    Drop("Prefabs/SayDialog");
    Drop("Prefabs/MenuDialog");
    // The default templates were loaded above, so deleting their files is not enough: the loaded
    // copies must go too, and the reset drops the dialogs already made.
    eng::Resources::UnloadAll();
    NarrativeAssets::ResetForTests();
    EXPECT_EQ(NarrativeAssets::GetSayDialogue("Another"), nullptr);
    EXPECT_EQ(NarrativeAssets::GetMenuDialog("Another"), nullptr);
}

}  // namespace

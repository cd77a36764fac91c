/*
 * Writes a small set of stage, pose and expression records to the test's data folder, loads them
 * through the booth's catalogue and checks lookups, new-item counts, the cheats and the finder
 * used for stored pictures. SetUp writes the records before the load routine runs and sets the
 * owned amounts after it, and the tests rely on the resulting list order. Refresh has to run
 * before the new-item counts are read, because the refresh routine works them out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "activities/catalogues/ActivityCatalogues.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/pictures/PictureRecordFinder.h"
#include "tests/shell/ShellTestSupport.h"

namespace bm::test {
namespace {

// Entries e0..e9 (at most 5 each); stages on e0 (owned) and e1, poses on e2 (owned) and e3,
// expressions on e4 (owned), in folders named as the catalogue reads them.
class BoothCatalogue : public ShellWorld {
protected:
    nlohmann::json ExtraDefinitions() const override {
        return {Definition("7c0d5e00-0000-4000-8000-000000000200", "User", "PhotoboothNewItemCounter", 0, "0")};
    }
    void SetUp() override {
        ShellWorld::SetUp();
        Write("Stage/Stage_Forest_Glade", "PhotoboothStageData", 0, "stage-a");
        Write("Stage/Stage_Meadow_Sunset", "PhotoboothStageData", 1, "stage-b");
        Write("TL_Pose/Pose_Hello_Wave", "PhotoboothTLPoseData", 2, "pose-a", 7);
        Write("TL_Pose/Pose_Jump_High", "PhotoboothTLPoseData", 3, "pose-b", 8);
        Write("TL_Expression/Expression_Smile_Happy", "PhotoboothTLExpressionData", 4, "face-a", 3);
        // This record lies in Stages while the catalogue reads Stage, so it must not turn up in
        // the list; the size check of 2 below would become 3.
        WriteRecord("ScriptableObjectsRuntime/Photobooth/Stages/Stage_Old_Folder", "PhotoboothStageData", 5, "stage-old");
        engine = std::make_unique<eng::Engine>();
        eng::GameObject* root = eng::GameObject::Create("Databases");
        hub = root->AddComponent<ItemDatabaseManager>();
        catalogue = root->AddComponent<PhotoboothActivityDatabaseManager>();
        // The components are built in code here, so the link from the hub to the catalogue is set
        // by hand before anything goes through the hub.
        hub->photoboothActivityDatabaseManager = catalogue;
        const eng::RoutineHandle load = catalogue->StartRoutine(catalogue->LoadDataEnumerator());
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 10));
        // One piece each of e0, e2 and e4 makes those three owned. e1 and e3 stay at zero, which
        // the counter and cheat tests depend on.
        Entry(0)->SetAmount(1);
        Entry(2)->SetAmount(1);
        Entry(4)->SetAmount(1);
    }
    void TearDown() override {
        // The engine was made last in SetUp and goes first, before the base world under it is
        // taken down.
        engine.reset();
        ShellWorld::TearDown();
    }
    // Writes one record tied to entry "e" plus the number, so 3 becomes "e3". With the default
    // index of -1 the record gets no animationIndex at all, which is how the stages are written.
    void Write(const std::string& path, const std::string& type, int entry, const std::string& id, int index = -1) {
        nlohmann::json record = {{"$type", type},
                                 {"uniqueID", id},
                                 {"inventoryData", "e" + std::to_string(entry)},
                                 {"thumbnailSelectedResourcePath", "Thumbnails/" + id}};
        if (index >= 0) record["animationIndex"] = index;
        WriteData("ScriptableObjectsRuntime/Photobooth/" + path, record);
    }
    void Refresh() {
        // The count fields are filled by a routine, so it is stepped to its end here; a caller may
        // read them right after Refresh returns.
        const eng::RoutineHandle refresh = catalogue->StartRoutine(catalogue->RefreshRecentlyUnlocked());
        ASSERT_TRUE(engine->StepUntil([&refresh] { return refresh.Done(); }, 10));
    }

    std::unique_ptr<eng::Engine> engine;
    ItemDatabaseManager* hub = nullptr;
    PhotoboothActivityDatabaseManager* catalogue = nullptr;
};

TEST_F(BoothCatalogue, LoadsEachKindFromItsOwnFolderInOrder) {
    ASSERT_EQ(catalogue->StageDataList().size(), 2u) << "the old folder name is not read";
    EXPECT_EQ(catalogue->StageDataList()[0]->name, "Stage_Forest_Glade");
    // Index 0 is the forest and index 1 the meadow, likewise the waving pose before the jumping
    // one. The other tests address records by these positions, so a new record that sorts between
    // them would shift their expectations.
    EXPECT_EQ(catalogue->StageDataList()[1]->name, "Stage_Meadow_Sunset");
    ASSERT_EQ(catalogue->PoseDataList().size(), 2u);
    EXPECT_EQ(catalogue->PoseDataList()[1]->AnimationIndex(), 8);
    ASSERT_EQ(catalogue->ExpressionDataList().size(), 1u);
    EXPECT_EQ(catalogue->ExpressionDataList()[0]->AnimationIndex(), 3);
    EXPECT_EQ(catalogue->ExpressionDataList()[0]->thumbnailSelectedResourcePath, "Thumbnails/face-a");
}

// One row of the lookup table. The check is a function because the table is built before any
// fixture exists; it gets the loaded catalogue only when the test body runs.
struct Lookup {
    const char* name;
    std::function<bool(const PhotoboothActivityDatabaseManager&)> found;
};
// Lets the test framework print a row by its name instead of dumping the bytes of the struct.
void PrintTo(const Lookup& l, std::ostream* os) { *os << l.name; }

class BoothLookups : public BoothCatalogue, public ::testing::WithParamInterface<Lookup> {};

TEST_P(BoothLookups, FindTheFirstRecordOfTheKindOrNone) { EXPECT_TRUE(GetParam().found(*catalogue)) << GetParam().name; }

using C = const PhotoboothActivityDatabaseManager&;
// Most rows compare pointers with the loaded lists, so a lookup has to return the list's own
// record. Some ask for a value that exists under another kind: "pose-a" as a stage,
// "Pose_Jump_High" as a stage name and e2, a pose's entry, as an expression. Each must give null.
INSTANTIATE_TEST_SUITE_P(
    Table, BoothLookups,
    ::testing::Values(Lookup{"StageByUniqueID", [](C c) { return c.GetStageByUniqueID("stage-b") == c.StageDataList()[1]; }},
                      Lookup{"PoseByUniqueID", [](C c) { return c.GetPoseByUniqueID("pose-a") == c.PoseDataList()[0]; }},
                      Lookup{"ExpressionByUniqueID", [](C c) { return c.GetExpressionByUniqueID("face-a") != nullptr; }},
                      Lookup{"UnknownUniqueID", [](C c) { return c.GetStageByUniqueID("stage-z") == nullptr; }},
                      Lookup{"EmptyUniqueID", [](C c) { return c.GetStageByUniqueID("") == nullptr && c.GetPoseByUniqueID("") == nullptr; }},
                      Lookup{"OtherKindsIdIsNotAStage", [](C c) { return c.GetStageByUniqueID("pose-a") == nullptr; }},
                      Lookup{"PoseByName", [](C c) { return c.GetPoseByName("Pose_Jump_High") == c.PoseDataList()[1]; }},
                      Lookup{"ExpressionByName", [](C c) { return c.GetExpressionByName("Expression_Smile_Happy") != nullptr; }},
                      Lookup{"UnknownName", [](C c) { return c.GetStageByName("Pose_Jump_High") == nullptr; }},
                      Lookup{"StageByInventory", [](C c) { return c.GetStageByInventoryUniqueID("e1") == c.StageDataList()[1]; }},
                      Lookup{"PoseByInventory", [](C c) { return c.GetPoseByInventoryUniqueID("e3") == c.PoseDataList()[1]; }},
                      Lookup{"ExpressionByInventory", [](C c) { return c.GetExpressionByInventoryUniqueID("e2") == nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoothCatalogue, ANewUnownedRecordCountsInItsKindButNotInTheGlobalCounter) {
    catalogue->StageDataList()[1]->SetRecentlyUnlocked(true);   // e1: not owned
    catalogue->PoseDataList()[0]->SetRecentlyUnlocked(true);    // e2: owned
    // The argument form sets the counter. Starting from 0 proves that the 1 read at the end comes
    // from the refresh.
    hub->GlobalPhotoboothNewItemCounter(0);
    Refresh();
    EXPECT_EQ(catalogue->NewStageCount, 1);
    EXPECT_TRUE(catalogue->HasNewStage());
    EXPECT_EQ(catalogue->NewPoseCount, 1);
    EXPECT_EQ(catalogue->NewExpressionCount, 0);
    EXPECT_FALSE(catalogue->HasNewExpression());
    EXPECT_EQ(hub->GlobalPhotoboothNewItemCounter(), 1) << "only the owned new pose";
}

// The two calls together add two to each entry: e1 and e3 go from 0 to 2, and e0, which already
// had one, goes to 3.
TEST_F(BoothCatalogue, GivingEverythingTwiceGivesEveryRecordTwoAndResettingTakesAllAway) {
    catalogue->CheatGiveAll(true);
    catalogue->CheatGiveAll(false);
    for (int e : {1, 3}) EXPECT_EQ(Entry(e)->GetAmount(), 2) << e;
    EXPECT_EQ(Entry(0)->GetAmount(), 3);
    EXPECT_TRUE(catalogue->StageDataList()[1]->IsRecentlyUnlocked());
    catalogue->CheatResetAll();
    // The reset covers the entries owned since SetUp as well as those the cheat gave, and it
    // clears the new flag and the first unlock date along with the amount.
    for (int e : {0, 1, 2, 3, 4}) {
        EXPECT_EQ(Entry(e)->GetAmount(), 0) << e;
        EXPECT_FALSE(Entry(e)->GetIsRecentlyUnlock()) << e;
        EXPECT_EQ(Entry(e)->GetFirstUnlockDate(), "") << e;
    }
}

TEST_F(BoothCatalogue, StoredPicturesFindTheirStagePoseAndExpressionHere) {
    // No catalogue is handed to the finder; it has to reach the one built in SetUp. The same
    // pointer must come back, not an equal record, and an identity of another kind gives null.
    EXPECT_EQ(PictureRecordFinder::Find(PictureRecordFinder::Kind::Stage, "stage-a"), catalogue->StageDataList()[0]);
    EXPECT_EQ(PictureRecordFinder::Find(PictureRecordFinder::Kind::Pose, "pose-b"), catalogue->PoseDataList()[1]);
    EXPECT_EQ(PictureRecordFinder::Find(PictureRecordFinder::Kind::Expression, "face-a"), catalogue->ExpressionDataList()[0]);
    EXPECT_EQ(PictureRecordFinder::Find(PictureRecordFinder::Kind::Stage, "pose-b"), nullptr);
    EXPECT_EQ(PictureRecordFinder::Find(PictureRecordFinder::Kind::Clothing, "stage-a"), nullptr) << "no clothing catalogue here";
}

}  // namespace
}  // namespace bm::test

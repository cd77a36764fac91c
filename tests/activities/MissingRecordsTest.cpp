/*
 * Checks what is logged when record files are absent from the game's data. Each case deletes its
 * files from a private copy of the data, loads the catalogues through the hub twice and then
 * resolves the bundle items. The error entries collected from the log must match the case's list
 * in number and order, and each must contain all the fragments listed for it. Nothing in the
 * shipped data folder is changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "tests/activities/GameCatalogueSet.h"
#include "tests/testmain/TestKit.h"

namespace bm {
namespace {

// A copy of the game's data with some record files taken away, and what the one error line about
// each must name.
struct MissingRecordCase {
    // Also becomes the suffix of the test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::vector<std::string> removed;          // record paths, without ".json"
    std::vector<std::vector<std::string>> lines;   // per expected error line: the fragments it holds
};
// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const MissingRecordCase& c, std::ostream* os) { *os << c.name; }

const std::string Wearables = "ScriptableObjectsRuntime/CharacterCustomization/";

class MissingRecords : public ::testing::TestWithParam<MissingRecordCase> {
protected:
    void SetUp() override {
        // The recursive option is needed to bring the subfolders along. The removals below then
        // touch nothing but the copy.
        std::filesystem::copy(BM_TEST_DATA_DIR, Data(), std::filesystem::copy_options::recursive);
        // remove returns false when there was no such file, so a misspelt or outdated path fails
        // here instead of leaving the data whole.
        for (const std::string& path : GetParam().removed) ASSERT_TRUE(std::filesystem::remove(Data() / (path + ".json"))) << path;
        eng::Resources::SetDataRoot(Data());
        log = eng::LogCapture::Start();
        engine = std::make_unique<eng::Engine>();
        const test::GameCatalogueSet set(*eng::GameObject::Create("Databases"));
        hub = set.hub;
        bundles = set.bundles;
    }
    // A failed ASSERT leaves this helper but not the test that called it.
    void Load() {
        const eng::RoutineHandle load = hub->StartRoutine(hub->LoadDatabaseEnumerator());
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 100));
        ASSERT_EQ(load.Status(), eng::RoutineStatus::Finished);
    }
    // The texts keep the order in which they were logged, which the test relies on when it pairs
    // them with the expected lines.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& entry : log->Entries())
            if (entry.level == eng::LogLevel::Error) errors.push_back(entry.text);
        return errors;
    }
    std::filesystem::path Data() const { return dir.path() / "data"; }

    // There is no TearDown. Members are destroyed in reverse order, so the engine goes first and
    // the two folders last.
    eng::test::TempDir dir{"bm-missing-records"};
    eng::test::SaveFolderScope folder{"bm-missing-records-save"};
    std::shared_ptr<eng::LogCapture> log;
    std::unique_ptr<eng::Engine> engine;
    ItemDatabaseManager* hub = nullptr;
    DressUpBundlesDatabaseManager* bundles = nullptr;
};

TEST_P(MissingRecords, EachIsReportedOnceNamingItsFileAndWhatNamesIt) {
    Load();
    // The game looks again (a second load, a bundle opening its items): nothing more is said.
    Load();
    for (const auto& bundle : bundles->DressUpBundlesList())
        for (const auto& item : bundle->bundleItems) item.Get();

    const std::vector<std::string> errors = Errors();
    // The sizes must agree before the loop, since it uses the same index for both lists. A record
    // reported again by the second load would show up here as one error too many.
    ASSERT_EQ(errors.size(), GetParam().lines.size()) << ::testing::PrintToString(errors);
    for (size_t i = 0; i < errors.size(); ++i)
        for (const std::string& fragment : GetParam().lines[i])
            EXPECT_NE(errors[i].find(fragment), std::string::npos) << errors[i] << "\nlacks: " << fragment;
}

// The first case is the baseline: whole data gives no error at all. The last one removes the shelf
// before the chair but expects the chair's line first, so the order of the reports does not follow
// the order of removal.
INSTANTIATE_TEST_SUITE_P(
    Data, MissingRecords,
    ::testing::Values(
        MissingRecordCase{"NothingMissing", {}, {}},
        MissingRecordCase{"ATopABundleHolds",
                          {Wearables + "Clothing/Top/StripedTop"},
                          {{"\"" + Wearables + "Clothing/Top/StripedTop.json\" is missing", "item \"top-striped\"",
                            "the bundle \"SummerBundle\", the item database's \"TopClothing\" inventory and the store \"DressUpStore\""}}},
        MissingRecordCase{"AFurniturePiece",
                          {"ScriptableObjectsRuntime/Furniture/WallShelf"},
                          {{"no record file for \"WallShelf\"", "item \"furniture-shelf\"",
                            "under \"ScriptableObjectsRuntime/Furniture\"", "the item database's \"Furniture\" inventory",
                            "the store \"FurnitureStore\""}}},
        MissingRecordCase{"APoseWhoseFileNameDiffersFromItsItem",
                          {"ScriptableObjectsRuntime/Photobooth/TL_Pose/Pose_Jump_High"},
                          {{"no record file for \"JumpPose\"", "under \"ScriptableObjectsRuntime/Photobooth/TL_Pose\""}}},
        MissingRecordCase{"TwoRecords",
                          {"ScriptableObjectsRuntime/Furniture/WallShelf", "ScriptableObjectsRuntime/Furniture/AcornChair"},
                          {{"\"AcornChair\""}, {"\"WallShelf\""}}}),
    [](const ::testing::TestParamInfo<MissingRecordCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bm

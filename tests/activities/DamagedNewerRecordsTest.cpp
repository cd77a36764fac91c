/*
 * Checks that a removed or wrong-kind data record is reported by exactly one error line, even when
 * the load runs twice. Each case gives a file, a damage, a load and the text the line must hold.
 * The test copies the data twice, damages one copy and runs ErrorsOf on both, so errors the sound
 * data already gives are told apart from the new one. ErrorsOf resets the data root, the inventory
 * database and the loaded resources around each run, since these outlive a single engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "activities/gardening/GardeningSceneController.h"
#include "activities/inroom/EatingActivityDatabaseManager.h"
#include "activities/inroom/PlantingActivity.h"
#include "framework/inventory/InventoryDatabase.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "tests/testmain/TestKit.h"

namespace bm {
namespace {

// What the game does that reads the record: the feeding's food catalogue, the planting scene's
// seeds, the say dialog's template, the gardening scene.
using Load = std::function<void(eng::Engine&)>;

// The load is a routine that needs the engine to step; the limit of 100 turns a load that does not
// finish into a failure.
void LoadFoods(eng::Engine& engine) {
    auto* foods = eng::GameObject::Create("Foods")->AddComponent<EatingActivityDatabaseManager>();
    const eng::RoutineHandle load = foods->StartRoutine(foods->LoadDataEnumerator());
    ASSERT_TRUE(engine.StepUntil([&load] { return load.Done(); }, 100));
}
void BuildPlanting(eng::Engine&) { BuildPlantingScene(); }
void MakeSayDialog(eng::Engine&) {
    if (const auto dialog = eng::Resources::Load<eng::Template>("Prefabs/SayDialog")) eng::Instantiate(*dialog);
    else ADD_FAILURE() << "the say dialog's template does not load";
}
void BuildGardening(eng::Engine&) { BuildGardeningScene(); }

// Remove deletes the file; OtherKind leaves one that is still valid JSON but whose $type is
// PlantData.
enum class Damage { Remove, OtherKind };

struct DamagedCase {
    const char* name;
    std::string file;   // under the data folder, without ".json"
    Damage damage;
    Load load;
    std::vector<std::string> fragments;   // what the one error line holds
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

// Every damage is set beside the same load over the data as it stands: the damaged load says
// exactly one error line more, naming the file, and saying it again when the game looks again.
class DamagedNewerRecords : public ::testing::TestWithParam<DamagedCase> {
protected:
    std::vector<std::string> ErrorsOf(const std::filesystem::path& data) {
        eng::Resources::SetDataRoot(data);
        InventoryDatabase::ResetForTests();
        const auto log = eng::LogCapture::Start();
        {
            // The inner block ends the engine before the log stops, so errors raised while it is
            // torn down count too.
            eng::Engine engine;
            GetParam().load(engine);
            // A report repeated on this second load would make two naming lines and fail the test.
            GetParam().load(engine);   // the scene opened again
            engine.Step();
        }
        log->Stop();
        std::vector<std::string> errors;
        for (const auto& e : log->Entries())
            if (e.level == eng::LogLevel::Error || e.level == eng::LogLevel::Exception) errors.push_back(e.text);
        // Drops what was loaded, so the next call reads its own folder and not this one's records.
        eng::Resources::UnloadAll();
        return errors;
    }

    eng::test::TempDir dir{"bm-damaged-newer-records"};
    eng::test::SaveFolderScope folder{"bm-damaged-newer-records-save"};
};

TEST_P(DamagedNewerRecords, AreNamedInOneErrorLine) {
    const DamagedCase& c = GetParam();
    const std::filesystem::path sound = dir.path() / "sound", damaged = dir.path() / "damaged";
    std::filesystem::copy(BM_TEST_DATA_DIR, sound, std::filesystem::copy_options::recursive);
    std::filesystem::copy(BM_TEST_DATA_DIR, damaged, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = damaged / (c.file + ".json");
    // Removing a missing file is no error to the filesystem library, so without this a mistyped
    // path would leave the copy undamaged.
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    if (c.damage == Damage::Remove) std::filesystem::remove(file);
    else eng::test::WriteFile(file, R"({"$type": "PlantData", "uniqueID": "rec-plant-stray"})");

    // A line names the record by its file's stem (the folder and the stem, or the whole path).
    const std::string stem = std::filesystem::path(c.file).filename().string();
    // For Food the stem is "Apple". The sound run must not mention it, or the count below would
    // include lines the damage did not cause.
    const std::vector<std::string> before = ErrorsOf(sound);
    for (const std::string& e : before) {
        EXPECT_EQ(e.find(stem), std::string::npos) << e;
        // rfind from position 0 can match only at the start, so this rejects just the lines that
        // begin with the prefix.
        EXPECT_NE(e.rfind("Designer data:", 0), 0u) << "the sound data lacks nothing: " << e;
    }
    const std::vector<std::string> after = ErrorsOf(damaged);
    std::vector<std::string> naming;
    for (const std::string& e : after) {
        if (e.find(stem) != std::string::npos) naming.push_back(e);
        else EXPECT_NE(std::find(before.begin(), before.end(), e), before.end()) << "a line the sound data does not give: " << e;
    }
    // Stops the test when no line names the record, before naming[0] is read from an empty list.
    ASSERT_EQ(naming.size(), 1u) << ::testing::PrintToString(after);
    for (const std::string& fragment : c.fragments)
        EXPECT_NE(naming[0].find(fragment), std::string::npos) << naming[0] << "\nlacks: " << fragment;
    // The root still points into the temporary folder, so it is set back for the tests that
    // follow.
    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
}

const std::string Food = "ScriptableObjectsRuntime/Food/Apple";
const std::string Seed = "ScriptableObjectsRuntime/Seeds/DaisySeed";
const std::string SayAnimator = "Animators/SayDialogAnimator";
const std::string Gacha = "Gardening/GachaAnimator";

// Each record appears once per damage, because the two give different text: a missing food is
// named by its stem and folder, a food of another kind by its whole path. GoogleTest needs the
// names from the lambda to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedNewerRecords,
    ::testing::Values(
        DamagedCase{"AFoodRemoved", Food, Damage::Remove, LoadFoods,
                    {"no record file for \"Apple\"", "(item \"food-apple\")", "under \"ScriptableObjectsRuntime/Food\"",
                     "the item database's"}},
        DamagedCase{"AFoodOfAnotherKind", Food, Damage::OtherKind, LoadFoods,
                    {"\"" + Food + ".json\" holds no record of the kind", "(item \"food-apple\")"}},
        DamagedCase{"ASeedRemoved", Seed, Damage::Remove, BuildPlanting,
                    {"no record file for \"DaisySeed\"", "(item \"seed-daisy\")", "under \"ScriptableObjectsRuntime/Seeds\""}},
        DamagedCase{"ASeedOfAnotherKind", Seed, Damage::OtherKind, BuildPlanting,
                    {"\"" + Seed + ".json\" holds no record of the kind", "(item \"seed-daisy\")"}},
        DamagedCase{"TheSayDialogAnimatorRemoved", SayAnimator, Damage::Remove, MakeSayDialog,
                    {"\"" + SayAnimator + ".json\" is missing", "the Animator of", "in the template \"SayDialog\""}},
        DamagedCase{"TheSayDialogAnimatorOfAnotherKind", SayAnimator, Damage::OtherKind, MakeSayDialog,
                    {"\"" + SayAnimator + "\" is not an animator record", "in the template \"SayDialog\""}},
        DamagedCase{"TheGachaAnimatorRemoved", Gacha, Damage::Remove, BuildGardening,
                    {"\"" + Gacha + ".json\" is missing", "the gardening scene's \"growthAnimator\""}},
        DamagedCase{"TheGachaAnimatorOfAnotherKind", Gacha, Damage::OtherKind, BuildGardening,
                    {"\"" + Gacha + "\" is not an animator record", "the gardening scene's \"growthAnimator\""}}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bm

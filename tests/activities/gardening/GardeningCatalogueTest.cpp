/*
 * Pins down the behaviour of three things without opening a garden scene: the plot record, the
 * plant catalogue and the watering can. The record tests drive plain values with fixed dates and
 * compare the stored text. The catalogue tests load the real plant data through a routine that
 * needs a running engine, on a save reset before and after each test. The can tests build a small
 * object tree by hand and step the first frame themselves, because that frame is where the can
 * hides and lets go of its jet and drops.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "activities/catalogues/ActivityCatalogues.h"
#include "framework/clock/NTimeManager.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/save/SaveManager.h"
#include "partner/controller/WaterCan.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderers.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Resources.h"
#include "shell/items/GardeningPlantSaveData.h"
#include "shell/items/TuftlingInventoryItemData.h"
#include "shell/widgets/JuiceEffects.h"
#include "tests/testmain/TestKit.h"

namespace bm {
namespace {

// ---- The plot record -------------------------------------------------------------------------

TEST(GardeningPlotRecord, ANewRecordIsStoredByteForByte) {
    // Comparing the whole text fixes the field order and the seven-digit fraction of the dates as
    // well as the values. An empty plot is seed -1, and a count of 0 means nothing has been
    // planted yet.
    EXPECT_EQ(eng::RecordJson::ToJson(GardeningPlantSaveData{}),
              R"({"version":"1.0","startTime":"0001-01-01 00:00:00.0000000","finishTime":"0001-01-01 00:00:00.0000000","seed":-1,"count":0})");
}

// SetTimes raises the count, here from 0 to 1, while SetSeed touches the seed alone. That is why
// writing NoSeed afterwards leaves both dates and the count in the text.
TEST(GardeningPlotRecord, AHarvestKeepsTheDatesAndTheCountAndEmptiesThePlot) {
    const eng::DateTime start(2026, 12, 31, 10, 0, 0);
    GardeningPlantSaveData plot;
    plot.SetSeed(static_cast<int>(GardeningSeed::Red));
    plot.SetTimes(start, start.AddSeconds(30));
    plot.SetSeed(GardeningPlantSaveData::NoSeed);   // what the harvest writes
    EXPECT_EQ(eng::RecordJson::ToJson(plot),
              R"({"version":"1.0","startTime":"2026-12-31 10:00:00.0000000","finishTime":"2026-12-31 10:00:30.0000000","seed":-1,"count":1})");
    // The record must survive a trip through its own text, since that text is what the save holds.
    // Both dates have to come back equal, not merely close.
    const auto back = eng::RecordJson::FromJson<GardeningPlantSaveData>(eng::RecordJson::ToJson(plot));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->StartTime(), start);
    EXPECT_EQ(back->FinishTime(), start.AddSeconds(30));
    EXPECT_EQ(back->Count(), 1);
    EXPECT_FALSE(back->Planted());
}

// The count stops at the largest int, because adding one to it would be signed overflow, which is
// undefined in C++. From max - 1 the first SetTimes gives max and the second stays there; from max
// both calls leave it as it is.
TEST(GardeningPlotRecord, ThePlantingCountSaturatesAtTheLargestValue) {
    const eng::DateTime start(2026, 12, 31, 10, 0, 0);
    struct Case {
        int stored;
        int after;
    };
    for (const Case c : {Case{std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()},
                         Case{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}) {
        // The starting count goes in through the stored text, so each case also proves that a
        // number as large as the int limit can be read back.
        auto plot = eng::RecordJson::FromJson<GardeningPlantSaveData>(
            R"({"version":"1.0","startTime":"0001-01-01 00:00:00.0000000","finishTime":"0001-01-01 00:00:00.0000000","seed":-1,"count":)" +
            std::to_string(c.stored) + "}");
        ASSERT_TRUE(plot.has_value());
        plot->SetTimes(start, start.AddSeconds(30));
        EXPECT_EQ(plot->Count(), c.after) << c.stored;
        plot->SetTimes(start, start.AddSeconds(30));
        EXPECT_EQ(plot->Count(), std::numeric_limits<int>::max()) << c.stored;
    }
}

// Two SetTimes calls give a count of 2 and leave the second pair of dates, 700 and 1300. Finish
// then pulls the end from 1300 to 800 and leaves the start and count alone. Reset clears seed and
// dates but keeps the 2.
TEST(GardeningPlotRecord, FinishingEarlyMovesOnlyTheFinishAndResetLeavesTheCount) {
    const eng::DateTime start(2026, 12, 31, 10, 0, 0);
    GardeningPlantSaveData plot;
    plot.SetSeed(1);
    plot.SetTimes(start, start.AddSeconds(600));
    plot.SetTimes(start.AddSeconds(700), start.AddSeconds(1300));
    plot.Finish(start.AddSeconds(800));
    EXPECT_EQ(plot.StartTime(), start.AddSeconds(700));
    EXPECT_EQ(plot.FinishTime(), start.AddSeconds(800));
    EXPECT_EQ(plot.Count(), 2);
    plot.Reset();
    EXPECT_EQ(eng::RecordJson::ToJson(plot),
              R"({"version":"1.0","startTime":"0001-01-01 00:00:00.0000000","finishTime":"0001-01-01 00:00:00.0000000","seed":-1,"count":2})");
}

// The ready rule and the growth share, at a moment `now` seconds after a planting's start.
struct ReadyCase {
    const char* name;
    // -1 stands for an empty plot, which is not ready even long after its finish date.
    int seed;
    double growSeconds;   // finish minus start
    // May be negative, for a clock that reads earlier than the start.
    double now;
    bool ready;
    float progress;
};
// GoogleTest finds this by argument lookup and prints the case name in a failure instead of the
// struct's raw bytes.
void PrintTo(const ReadyCase& c, std::ostream* os) { *os << c.name; }

class ReadyRule : public ::testing::TestWithParam<ReadyCase> {};

// Ready needs a seed and a moment at or past the finish, so 60 of 60 seconds already counts. The
// share is elapsed time over growing time, held between 0 and 1: 29 of 30 seconds gives 1 - 1/30,
// and a minute before the start gives 0. When start and finish coincide the share is 1, with no
// division by zero, yet the plot is still not ready five seconds before that moment.
TEST_P(ReadyRule, ReadinessAndGrowthFollowTheFinishTime) {
    const ReadyCase c = GetParam();
    const eng::DateTime start(2026, 12, 31, 10, 0, 0);
    GardeningPlantSaveData plot;
    plot.SetTimes(start, start.AddSeconds(c.growSeconds));
    plot.SetSeed(c.seed);
    EXPECT_EQ(plot.IsReady(start.AddSeconds(c.now)), c.ready);
    EXPECT_FLOAT_EQ(plot.GrowthProgress(start.AddSeconds(c.now)), c.progress);
}
INSTANTIATE_TEST_SUITE_P(Plot, ReadyRule,
                         ::testing::Values(ReadyCase{"RedOneSecondPast", 2, 30, 31, true, 1.f},
                                           ReadyCase{"RedOneSecondAhead", 2, 30, 29, false, 1.f - 1.f / 30.f},
                                           ReadyCase{"AtTheFinish", 0, 60, 60, true, 1.f},
                                           ReadyCase{"HalfwayThrough", 1, 600, 300, false, 0.5f},
                                           ReadyCase{"BeforeTheStart", 1, 600, -60, false, 0.f},
                                           ReadyCase{"EmptyPlotPastItsDates", -1, 30, 3600, false, 1.f},
                                           ReadyCase{"StartAtTheFinish", 2, 0, 0, true, 1.f},
                                           ReadyCase{"StartAtTheFinishSeenEarlier", 2, 0, -5, false, 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both ways of having no usable record end in a new plot: nothing stored under the key, and text
// that is not JSON. In the second case the message handed to Read is logged once as a warning.
TEST(GardeningPlotRecord, ReadingAnEmptyOrUnreadableTextGivesANewPlot) {
    SaveManager::ResetForTests();
    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    eng::test::SaveFolderScope folder{"bm-gardening-plot"};
    auto log = eng::LogCapture::Start();
    const std::string key = "User:GardeningPlantData";
    EXPECT_FALSE(GardeningPlantSaveData::Read(key, "unreadable").Planted());
    SaveManager::SetPersistentVariable<std::string>(std::string_view(key), std::string("{not json"));
    const GardeningPlantSaveData plot = GardeningPlantSaveData::Read(key, "Gardening record unreadable");
    EXPECT_EQ(plot.Count(), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "Gardening record unreadable"), 1);
    log->Stop();
    SaveManager::ResetForTests();
}

// ---- The catalogue ---------------------------------------------------------------------------

// The game's plants, loaded as the start-up loads them, on a fresh save.
class GardeningCatalogue : public ::testing::Test {
protected:
    // The log capture starts before the engine so that messages from the load are caught too. The
    // load is a routine and advances only while the engine steps, hence the bounded wait. If that
    // assertion fails, GoogleTest skips the test body but still runs TearDown.
    void SetUp() override {
        SaveManager::ResetForTests();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        log = eng::LogCapture::Start();
        engine = std::make_unique<eng::Engine>();
        catalogue = eng::GameObject::Create("Databases")->AddComponent<GardeningActivityDatabaseManager>();
        const eng::RoutineHandle load = catalogue->StartRoutine(catalogue->LoadDataEnumerator());
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 20));
    }
    // The engine goes first, so its objects are gone before the inventory and data assets they
    // work with are reset.
    void TearDown() override {
        engine.reset();
        log->Stop();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        SaveManager::ResetForTests();
    }
    // Gives null for a name not in the list. The callers dereference the result directly, so the
    // names they use must exist in the game's data.
    std::shared_ptr<GardeningPlantData> Plant(const std::string& name) const {
        for (const auto& plant : catalogue->plantDataList)
            if (plant->name == name) return plant;
        return nullptr;
    }

    eng::test::SaveFolderScope folder{"bm-gardening-catalogue"};
    std::shared_ptr<eng::LogCapture> log;
    std::unique_ptr<eng::Engine> engine;
    // Not owned here: the component belongs to the "Databases" object, so the pointer is of no use
    // once TearDown has dropped the engine.
    GardeningActivityDatabaseManager* catalogue = nullptr;
};

TEST_F(GardeningCatalogue, EverySeedColourHasAPlantAndEveryPlantItsEntryTemplateAndThumbnail) {
    std::map<GardeningSeed, int> perSeed;
    for (const auto& plant : catalogue->plantDataList) {
        ++perSeed[plant->seed];
        EXPECT_NE(plant->InventoryData(), nullptr) << plant->name;
        EXPECT_NE(plant->InstanceablePrefab(), nullptr) << plant->name;
        EXPECT_NE(plant->Thumbnail(), nullptr) << plant->name;
        EXPECT_FLOAT_EQ(plant->cameraRendererSize, 0.36f) << plant->name;
    }
    // Indexing the map with a colour no plant has yields 0, so a missing colour fails these checks
    // instead of passing unseen.
    EXPECT_GE(perSeed[GardeningSeed::Green], 2);
    EXPECT_GE(perSeed[GardeningSeed::Yellow], 2);
    EXPECT_EQ(perSeed[GardeningSeed::Red], 1) << "one colour grows exactly one plant";
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0) << (log->Entries().empty() ? "" : log->Entries().front().text);
}

TEST_F(GardeningCatalogue, AColourWithOnePlantAlwaysGivesItAndOneWithNoneGivesNothing) {
    for (int i = 0; i < 20; ++i) EXPECT_EQ(catalogue->GetRandomPlantData(GardeningSeed::Red), Plant("Tulip"));
    EXPECT_EQ(catalogue->GetRandomPlantData(GardeningSeed::None), nullptr);
    // The draw reads the list as it is at the call, so removing the red plants takes effect at
    // once, without another load.
    std::erase_if(catalogue->plantDataList, [](const auto& p) { return p->seed == GardeningSeed::Red; });
    EXPECT_EQ(catalogue->GetRandomPlantData(GardeningSeed::Red), nullptr);
}

// A fixed random seed makes the draws repeatable. With two green plants and 200 draws each should
// come up about 100 times; the limit of 60 leaves wide room for chance but would catch a draw that
// favours owned plants.
TEST_F(GardeningCatalogue, AColourDrawsEachOfItsPlantsOwnedOrNot) {
    eng::Random::InitState(37);
    Plant("Radish")->AddItemToInventory(1, false);
    std::map<std::string, int> drawn;
    for (int i = 0; i < 200; ++i) {
        const auto plant = catalogue->GetRandomPlantData(GardeningSeed::Green);
        ASSERT_NE(plant, nullptr);
        EXPECT_EQ(plant->seed, GardeningSeed::Green);
        ++drawn[plant->name];
    }
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_GT(drawn["Clover"], 60) << "an unowned plant is as likely";
    EXPECT_GT(drawn["Radish"], 60);
}

// The expected list is built by walking the catalogue, so the order in which plants were acquired
// plays no part. The sunflower, owned twice, still appears once. The comparison is between
// pointers: the result must hold the catalogue's own objects, not copies.
TEST_F(GardeningCatalogue, UnlockedPlantsAreTheOwnedOnesInListOrder) {
    EXPECT_TRUE(catalogue->GetUnlockedPlants().empty()) << "a fresh save owns none";
    Plant("Tulip")->AddItemToInventory(1, false);
    Plant("Sunflower")->AddItemToInventory(2, true);
    std::vector<std::shared_ptr<GardeningPlantData>> expected;
    for (const auto& plant : catalogue->plantDataList)
        if (plant->name == "Tulip" || plant->name == "Sunflower") expected.push_back(plant);
    EXPECT_EQ(catalogue->GetUnlockedPlants(), expected);
    catalogue->CheatResetAll();
    EXPECT_TRUE(catalogue->GetUnlockedPlants().empty());
    catalogue->CheatGiveAll(false);
    EXPECT_EQ(catalogue->GetUnlockedPlants().size(), catalogue->plantDataList.size());
}

// Starting the routine empties the list straight away, before any engine step, and later frames
// fill it again. Without that emptying a second load would double the size. Code that reads the
// list during a load can find it empty.
TEST_F(GardeningCatalogue, LoadingAgainKeepsEachPlantOnce) {
    const size_t plants = catalogue->plantDataList.size();
    const eng::RoutineHandle again = catalogue->StartRoutine(catalogue->LoadDataEnumerator());
    EXPECT_TRUE(catalogue->plantDataList.empty()) << "emptied before the end of the frame";
    ASSERT_TRUE(engine->StepUntil([&again] { return again.Done(); }, 20));
    EXPECT_EQ(catalogue->plantDataList.size(), plants);
}

// ---- The watering can ------------------------------------------------------------------------

class CountingJuice : public JuiceEffect {
public:
    // Raised by Play alone; On and Off leave it untouched.
    int plays = 0;
    void On() override {}
    void Off() override {}
    void Play() override { ++plays; }
};

// A can in the partner's hand, its jet and drops inside it as its template puts them.
class WateringCan : public ::testing::Test {
protected:
    // The hand stands away from the origin, the jet sits above the can and the line starts with
    // four points. The zero position and zero point count checked later can therefore only come
    // from the can's own work. No frame is stepped here; each test does that itself.
    void SetUp() override {
        engine = std::make_unique<eng::Engine>();
        hand = eng::GameObject::Create("RightHand");
        hand->transform().SetPosition({1.f, 2.f, 3.f});
        canObject = eng::GameObject::Create("WaterCan", hand);
        can = canObject->AddComponent<WaterCan>();
        can->meshRenderer = canObject->AddComponent<eng::Renderer>();
        juice = canObject->AddComponent<CountingJuice>();
        can->squashJuiceEffect = juice;
        eng::GameObject* jet = eng::GameObject::Create("Jet", canObject);
        jet->transform().localPosition = {0.f, 0.5f, 0.f};
        can->lineRenderer = jet->AddComponent<eng::LineRenderer>();
        can->lineRenderer->SetPositionCount(4);
        can->particleSystem = eng::GameObject::Create("Drops", canObject)->AddComponent<eng::ParticleSystem>();
        can->waterStartPoint = &eng::GameObject::Create("Spout", canObject)->transform();
    }

    std::unique_ptr<eng::Engine> engine;
    eng::GameObject* hand = nullptr;
    eng::GameObject* canObject = nullptr;
    WaterCan* can = nullptr;
    CountingJuice* juice = nullptr;
};

TEST_F(WateringCan, OnItsFirstFrameItHidesAndSendsItsJetAndDropsToTheSceneRoot) {
    EXPECT_TRUE(can->meshRenderer->enabled());
    engine->Step();
    EXPECT_FALSE(can->meshRenderer->enabled()) << "invisible until shown";
    for (eng::GameObject* part : {can->lineRenderer->gameObject(), can->particleSystem->gameObject()}) {
        EXPECT_EQ(part->transform().parent(), nullptr) << part->name;
        EXPECT_EQ(part->transform().position(), eng::Vector3{}) << part->name;
        EXPECT_EQ(part->transform().rotation(), eng::Quaternion::identity()) << part->name;
    }
    EXPECT_EQ(can->lineRenderer->positionCount(), 0);
    EXPECT_EQ(can->WaterStartPoint()->parent(), &canObject->transform()) << "the spout stays on the can";
    EXPECT_EQ(juice->plays, 0);
    can->Show();
    EXPECT_TRUE(can->meshRenderer->enabled());
    EXPECT_EQ(juice->plays, 1);
}

// A missing renderer stops Show before the squash effect, so the play count stays at 0.
TEST_F(WateringCan, ShowWithoutAMeshRendererDoesNothing) {
    engine->Step();
    can->meshRenderer = nullptr;
    can->Show();
    EXPECT_EQ(juice->plays, 0);
}

// After the first frame the jet and drops hang at the scene root and are no longer children of the
// can. Destroying the can's object would not reach them, so DestroyMe has to remove them itself.
// The references turn false once their objects are gone, which is checked after one more step.
TEST_F(WateringCan, DestroyingItTakesItsJetAndDropsAlong) {
    engine->Step();
    const eng::Ref<eng::GameObject> jet(can->LineRenderer()->gameObject());
    const eng::Ref<eng::GameObject> drops(can->ParticleSystem()->gameObject());
    const eng::Ref<eng::GameObject> self(canObject);
    can->DestroyMe();
    engine->Step();
    EXPECT_FALSE(jet);
    EXPECT_FALSE(drops);
    EXPECT_FALSE(self);
    EXPECT_TRUE(eng::Ref<eng::GameObject>(hand)) << "the hand stays";
}

}  // namespace
}  // namespace bm

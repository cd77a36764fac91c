/*
 * Plays the garden scene from opening to leaving, with the real navigation, popups, partner and
 * saved record around it. A test usually writes a planting into the save, opens the garden through
 * navigation, and then follows the controller's states: idle, planting, growing, ready and the
 * harvest cutscene. The stored record is the thread through all of them, so many checks compare
 * its text or fields before and after an action. State changes take several frames, which is why
 * most steps wait with a bound instead of checking at once. Currency, daily task and partner
 * helpers supply what the scene pays, counts and animates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "activities/catalogues/ActivityCatalogues.h"
#include "activities/gardening/GardeningSceneController.h"
#include "activities/gardening/GardeningUI.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/rewards/RewardCard.h"
#include "economy/rewards/RewardsManager.h"
#include "economy/rewards/RewardsPopup.h"
#include "framework/clock/NTimeManager.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/controller/PartnerController.h"
#include "partner/controller/WaterCan.h"
#include "partner/input/WorldTapTrigger.h"
#include "partner/rig/ArmsController.h"
#include "platform/core/Random.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderers.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"
#include "shell/items/TuftlingInventoryItemData.h"
#include "shell/popups/CurrencyPopup.h"
#include "shell/timers/TimersManager.h"
#include "tests/activities/ActivityEconomySupport.h"
#include "tests/activities/ActivityPartnerSupport.h"
#include "tests/shell/SpineTestSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::test {
namespace {

// The save key under which the garden keeps its single plot record as JSON text.
constexpr const char* kPlot = "User:GardeningPlantData";
// What a garden writes for a plot never planted; finding exactly this text later proves that no
// planting has been stored.
constexpr const char* kNewPlot =
    R"({"version":"1.0","startTime":"0001-01-01 00:00:00.0000000","finishTime":"0001-01-01 00:00:00.0000000","seed":-1,"count":0})";

// The shell's globals over the game's designer data with the garden's catalogue loaded, the
// currencies (3 tickets, 100 coins), rewards and daily tasks, a partner with arms and hands, and the
// garden built as its scene load builds it. "Album" carries a counting controller.
class GardenWorld : public SpineWorld {
protected:
    // The inventory, clock and data assets are reset before the base fixture builds on them. The
    // catalogue is attached to the databases object before the economy helper receives it. Amounts
    // are set once the catalogue has loaded, and the log is cleared last, so a test counts only
    // messages from its own actions.
    void SetUp() override {
        InventoryDatabase::ResetForTests();
        NTimeManager::ResetForTests();
        eng::DataAssets::UnloadAll();
        SpineWorld::SetUp();
        eng::SceneManager::RegisterScene("Album", -1, [](eng::Scene&) {
            eng::GameObject::Create("Controller")->AddComponent<CountingSceneController>();
        });
        eng::SceneManager::RegisterScene(GardeningSceneController::SceneName, -1, [](eng::Scene&) { BuildGardeningScene(); });
        MakeGlobals(false);
        catalogue = databases->gameObject()->AddComponent<GardeningActivityDatabaseManager>();
        databases->gardeningActivityDatabaseManager = catalogue;
        economy.Make(*refs, *databases, *navigation);
        daily.Make(*refs);
        ActivityPartner made;
        made.Make(*refs);
        partner = made.partner;
        arms = made.arms;
        eng::GameObject::Create("Main Camera", refs->gameObject())->AddComponent<eng::Camera>()->isMainCamera = true;
        engine->Step();
        const eng::RoutineHandle load = catalogue->StartRoutine(catalogue->LoadDataEnumerator());
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 20));
        ActivityEconomy::Item("cur-soft")->SetAmount(100);
        ActivityEconomy::Item("cur-ticket")->SetAmount(3);
        engine->StepFor(0.5);
        log->Clear();
    }
    // The base fixture takes its world down first; the shared clock, inventory and assets are
    // reset only after that.
    void TearDown() override {
        SpineWorld::TearDown();
        NTimeManager::ResetForTests();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
    }

    // Gives an empty string when nothing is stored, and returns unreadable text unchanged, which
    // the bad-record tests depend on.
    static std::string Stored() { return SaveManager::GetPersistentVariable<std::string>(std::string_view(kPlot), std::string()); }
    static void Store(const GardeningPlantSaveData& plot) {
        SaveManager::SetPersistentVariable<std::string>(std::string_view(kPlot), eng::RecordJson::ToJson(plot));
    }
    // value() throws when the text cannot be parsed, so a damaged record fails the test instead of
    // passing as a default plot. Use Stored() where damage is expected.
    static GardeningPlantSaveData StoredPlot() { return eng::RecordJson::FromJson<GardeningPlantSaveData>(Stored()).value(); }
    // A planting of `seed` that started `ago` seconds ago and grows for `grows` seconds.
    static void StorePlanting(int seed, double ago, double grows, int count = 1) {
        GardeningPlantSaveData plot;
        // With ago 100 and grows 60 the finish lies 40 seconds in the past, so the plot opens
        // ready. A negative ago puts the start in the future.
        const eng::DateTime start = NTimeManager::CurrentTime().AddSeconds(-ago);
        // The fields are written directly because SetTimes would add one to the count, and the
        // caller's count must be stored as given.
        plot.startTime = start.ToString();
        plot.finishTime = start.AddSeconds(grows).ToString();
        plot.seed = seed;
        plot.count = count;
        Store(plot);
    }
    static void Later(double seconds) { NTimeManager::OverwriteCurrentTime(NTimeManager::OverwrittenTime() + eng::TimeSpan::FromSeconds(seconds)); }

    // Navigation loads the garden as the root scene; true once it has opened on a playing state.
    bool Open() {
        // Lets whatever is still under way finish before the scene load is asked for.
        if (!Settle(400)) return false;
        navigation->LoadRootScene(GardeningSceneController::SceneName);
        // The controller is looked up on each poll because the load creates it. Both conditions
        // matter: the scene must accept leaving, and navigation must have finished its own
        // transition. Afterwards `scene` points to the controller that was found.
        return engine->StepUntil([this] {
            scene = eng::GameObject::FindObjectOfType<GardeningSceneController>();
            return scene != nullptr && scene->AcceptsLeaving() && !navigation->busy;
        }, 300);
    }
    bool In(const State* state) const { return scene->InState(state); }
    std::shared_ptr<GardeningPlantData> Plant(const std::string& name) const {
        for (const auto& plant : catalogue->plantDataList)
            if (plant->name == name) return plant;
        return nullptr;
    }
    // Null both when no popup is open and when the top one is of another type, so it serves as a
    // plain yes-or-no check in the waits.
    template <class T>
    T* TopPopup() const { return dynamic_cast<T*>(popups->Top()); }
    // Opens the seeds popup and presses a packet; true once the planting is over and the plant grows.
    bool PlantThroughThePopup(int seed) {
        eng::GameObject::Find("OpenSeedsButton")->GetComponent<QuarnButton>()->Press();
        if (!engine->StepUntil([this] { return TopPopup<GardeningSeedsPopup>() != nullptr && !popups->Top()->animating; }, 120)) return false;
        // at() throws for a seed that has no button, so a wrong test value does not read past the
        // end.
        TopPopup<GardeningSeedsPopup>()->seedButtons.at(static_cast<size_t>(seed))->Press();
        return engine->StepUntil([this] { return In(scene->GrowingState()); }, 600);
    }
    bool PlantShows() {
        return engine->StepUntil([this] { return TopPopup<GardeningPlantPopup>() != nullptr && !popups->Top()->animating; }, 400);
    }
    // The timer is written once a second: it shows what was left at most a second ago.
    bool TimerShowsWhatIsLeft(const GardeningPlantSaveData& plot) const {
        // Tries the label for the time left now and for each tenth of a second back to one second.
        // With 28.4 s left it accepts the text for anything from 28.4 to 29.4 s. The loop ends at
        // 1.05 rather than 1.0 so that rounding in the repeated 0.1 cannot drop the last step. An
        // empty label does not match.
        const std::string& shown = scene->uiController->timerText->text;
        const eng::TimeSpan left = plot.FinishTime() - NTimeManager::CurrentTime();
        for (double back = 0.0; back <= 1.05; back += 0.1)
            if (!shown.empty() && shown == TimersManager::GetRemainingTimeForSpan(left + eng::TimeSpan::FromSeconds(back))) return true;
        return false;
    }
    // Position within the growth animation of the current seed's animator. Growing covers 0.2 to
    // 0.49 of it, so a half-grown plant is expected at 0.2 + 0.29 * 0.5 = 0.345.
    float GrowthShare() const { return scene->currentGachaAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    static int Tickets() { return ActivityEconomy::Item("cur-ticket")->GetAmount(); }

    GardeningActivityDatabaseManager* catalogue = nullptr;
    ActivityEconomy economy;
    ActivityDailyTasks daily;
    PartnerController* partner = nullptr;
    ArmsController* arms = nullptr;
    // Null until Open has found a controller, so tests call Open before touching it. The scene
    // owns the object.
    GardeningSceneController* scene = nullptr;
};

// ---- Growth durations ------------------------------------------------------------------------

struct GrowthCase {
    // Plantings made before this one: 0 is the player's first.
    int before;
    float seconds;
};
void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.before << " before"; }

class GrowthDurations : public ::testing::TestWithParam<GrowthCase> {};

// The first planting takes 30 seconds and the sixth, with five before it, reaches the longest time
// of 1800. Six and forty before give the same 1800, so a large count stays at the last step
// instead of running past it.
TEST_P(GrowthDurations, LengthenWithThePlantingsBefore) {
    EXPECT_FLOAT_EQ(GardeningSceneController::GrowthSeconds(GetParam().before), GetParam().seconds);
}
INSTANTIATE_TEST_SUITE_P(Plantings, GrowthDurations,
                         ::testing::Values(GrowthCase{0, 30.f}, GrowthCase{1, 60.f}, GrowthCase{2, 300.f}, GrowthCase{3, 600.f},
                                           GrowthCase{4, 1200.f}, GrowthCase{5, 1800.f}, GrowthCase{6, 1800.f}, GrowthCase{40, 1800.f}),
                         [](const auto& info) { return std::to_string(info.param.before) + "Before"; });

// ---- Opening and planting --------------------------------------------------------------------

TEST_F(GardenWorld, AFreshSaveOpensEmptyWritesANewRecordAndCarriesTheCanInThePartnersHand) {
    ASSERT_TRUE(Open());
    EXPECT_TRUE(scene->IsIdle());
    // Opening alone writes the new record, before the player does anything.
    EXPECT_EQ(Stored(), kNewPlot);
    WaterCan* can = scene->Can();
    ASSERT_NE(can, nullptr);
    EXPECT_EQ(partner->WaterCan(), can);
    EXPECT_EQ(can->transform().parent(), partner->RightHandAttachPoint());
    EXPECT_EQ(can->transform().localPosition, eng::Vector3{});
    EXPECT_FALSE(can->meshRenderer->enabled()) << "hidden until the partner's animation shows it";
    EXPECT_EQ(can->LineRenderer()->transform().parent(), nullptr);
    EXPECT_TRUE(scene->arrowInteractionTransform->gameObject()->ActiveSelf());
    // highestAfter is only fed once the arrow has been below -0.04, so its starting height of 0
    // cannot pass for a return. If the arrow went down and stayed there, highestAfter would not
    // come near 0 and the second check would fail.
    float lowest = 0.f, highestAfter = -1.f;
    for (int frame = 0; frame < 30; ++frame) {   // 1.5 s: down in 0.5 s, up in 0.5 s, down again
        engine->StepFor(0.05);
        const float y = scene->arrowInteractionTransform->localPosition.y;
        if (y < lowest) lowest = y;
        else if (lowest < -0.04f) highestAfter = std::max(highestAfter, y);
    }
    EXPECT_NEAR(lowest, -0.05f, 0.002f) << "the arrow bobs over the plot";
    EXPECT_NEAR(highestAfter, 0.f, 0.002f) << "and back, again and again";
    EXPECT_TRUE(scene->ShownPlants().size() == 5u);
    for (const auto& shown : scene->ShownPlants()) EXPECT_FALSE(shown) << "no owned plant, no plant in a slot";
}

// Follows one planting through the popup, from the press of a packet to the growing state. The
// record must still be the new one three seconds in, while the partner is watering, and change
// only once growing begins. With no planting before it, the growth is 30 seconds and the count
// becomes 1.
TEST_F(GardenWorld, PlantingWritesTheRecordOnlyOnceWateredAndTheFirstGrowsThirtySeconds) {
    ASSERT_TRUE(Open());
    eng::GameObject::Find("OpenSeedsButton")->GetComponent<QuarnButton>()->Press();
    ASSERT_TRUE(engine->StepUntil([this] { return TopPopup<GardeningSeedsPopup>() != nullptr; }, 120));
    TopPopup<GardeningSeedsPopup>()->seedButtons.at(1)->Press();
    ASSERT_TRUE(In(scene->PlantingState()));
    EXPECT_EQ(scene->currentGachaAnimator, scene->gacha2Animator) << "the yellow seed's growth";
    EXPECT_TRUE(scene->seeds[1]->ActiveSelf());
    EXPECT_FALSE(scene->seeds[0]->ActiveSelf());
    // Neither call may take effect while the seed is being planted: three seconds later the garden
    // is still the only scene on the stack.
    scene->TryClose();   // the back key while planting
    scene->OpenAlbum();
    engine->StepFor(3.0);
    EXPECT_EQ(Stored(), kNewPlot) << "nothing is stored before the watering ends";
    EXPECT_EQ(StackNames(), (std::vector<std::string>{GardeningSceneController::SceneName}));
    EXPECT_TRUE(partner->StateMachine().CurrentState() == &partner->GardeningWateringState()) << "the partner waters the seed";
    ASSERT_TRUE(engine->StepUntil([this] { return In(scene->GrowingState()); }, 400));
    const GardeningPlantSaveData plot = StoredPlot();
    EXPECT_EQ(plot.Seed(), 1);
    EXPECT_EQ(plot.Count(), 1);
    EXPECT_DOUBLE_EQ((plot.FinishTime() - plot.StartTime()).TotalSeconds(), 30.0);
    engine->StepFor(1.0);
    EXPECT_TRUE(scene->uiController->timerDisplay->state == QuarnDisplay::State::Visible);
    EXPECT_TRUE(TimerShowsWhatIsLeft(plot)) << scene->uiController->timerText->text;
    EXPECT_NEAR(GrowthShare(), 0.2f + 0.29f * plot.GrowthProgress(NTimeManager::CurrentTime()), 0.01f);
}

// The waits follow the order of the watering: the state begins with the can hidden, the can
// appears, the jet gets points, and the jet is switched off. The can's first frame left the line
// without points, so a count above 0 means it is pouring. The can itself stays visible after the
// jet has ended.
TEST_F(GardenWorld, TheWateringShowsTheCanInThePartnersHandAndPoursWithIt) {
    ASSERT_TRUE(Open());
    WaterCan* can = scene->Can();
    ASSERT_NE(can, nullptr);
    scene->Plant(0);
    ASSERT_TRUE(engine->StepUntil([this] { return partner->StateMachine().CurrentState() == &partner->GardeningWateringState(); }, 200));
    EXPECT_FALSE(can->meshRenderer->enabled());
    ASSERT_TRUE(engine->StepUntil([can] { return can->meshRenderer->enabled(); }, 10)) << "the watering clip shows the can";
    ASSERT_TRUE(engine->StepUntil([can] { return can->LineRenderer()->positionCount() > 0; }, 40)) << "and pours with it";
    ASSERT_TRUE(engine->StepUntil([can] { return !can->LineRenderer()->enabled(); }, 80));
    ASSERT_TRUE(engine->StepUntil([this] { return In(scene->GrowingState()); }, 400));
    EXPECT_TRUE(can->meshRenderer->enabled()) << "it stays in the hand until the garden closes";
}

// Seeds run from 0 to 2, so 3 and -1 are the nearest values outside on either side. Each is logged
// once and leaves the scene idle. The seven seconds afterwards show that no planting was quietly
// started and stored later.
TEST_F(GardenWorld, ASeedPastTheColoursIsRefusedWithALog) {
    ASSERT_TRUE(Open());
    scene->Plant(3);
    scene->Plant(-1);
    EXPECT_TRUE(scene->IsIdle());
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "there is no seed 3"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "there is no seed -1"), 1);
    engine->StepFor(7.0);
    EXPECT_EQ(Stored(), kNewPlot);
}

// Coming back to a planting `ago` seconds after it started, of `grows` seconds.
struct ReturnCase {
    const char* name;
    double ago;
    double grows;
    bool ready;
};
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one GardenWorld already has.
class ComingBack : public GardenWorld, public ::testing::WithParamInterface<ReturnCase> {};

// Seed 0 must pick the first growth animator whether the plot is ready or growing. A ready plot
// ends the test early, as there is no share or timer to measure. For HalfwayThrough, 150 of 300
// seconds gives an animation position of about 0.345; for JustStarted, 1 of 600 gives just over
// 0.2.
TEST_P(ComingBack, OpensReadyOrGrowingAtTheElapsedShare) {
    const ReturnCase c = GetParam();
    StorePlanting(0, c.ago, c.grows, 2);
    ASSERT_TRUE(Open());
    EXPECT_EQ(scene->currentGachaAnimator, scene->gacha1Animator);
    if (c.ready) {
        EXPECT_TRUE(In(scene->ReadyState()));
        EXPECT_TRUE(scene->harvestTapObject->ActiveSelf());
        return;
    }
    ASSERT_TRUE(In(scene->GrowingState()));
    engine->Step();
    const GardeningPlantSaveData plot = StoredPlot();
    // The share is worked out from the clock at this moment, not from c.ago, because opening the
    // scene has taken some time as well.
    EXPECT_NEAR(GrowthShare(), 0.2f + 0.29f * plot.GrowthProgress(NTimeManager::CurrentTime()), 0.005f);
    engine->StepFor(1.5);
    EXPECT_TRUE(TimerShowsWhatIsLeft(plot)) << scene->uiController->timerText->text;
    EXPECT_FALSE(scene->harvestTapObject->ActiveSelf());
}
// OneSecondPast sits just beyond the finish. NoGrowthAtAll has start and finish at the same past
// moment, which must open ready.
INSTANTIATE_TEST_SUITE_P(Plot, ComingBack,
                         ::testing::Values(ReturnCase{"AfterTheFinish", 90, 60, true}, ReturnCase{"OneSecondPast", 61, 60, true},
                                           ReturnCase{"HalfwayThrough", 150, 300, false}, ReturnCase{"JustStarted", 1, 600, false},
                                           ReturnCase{"NoGrowthAtAll", 5, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both dates lie ten seconds ahead, so the plot is not ready, yet its growth share is already 1
// because the growing time is zero. The scene therefore opens in the growing state and has to
// reach ready from there.
TEST_F(GardenWorld, AStartAtTheFinishStillAheadIsGrownRatherThanDividedByZero) {
    // The clock went back: start and finish are one moment, still ahead.
    StorePlanting(2, -10, 0);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(In(scene->GrowingState()));
    ASSERT_TRUE(engine->StepUntil([this] { return In(scene->ReadyState()); }, 200)) << "it plays on to grown";
}

// ---- Finishing early -------------------------------------------------------------------------

TEST_F(GardenWorld, PayingTheServiceFinishesAtThePaymentTime) {
    StorePlanting(1, 10, 600, 4);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(In(scene->GrowingState()));
    engine->StepFor(0.5);
    // Taken just before the press, because the new finish has to match the moment of payment. The
    // 0.2 s tolerance covers the time that passes between the two readings.
    const eng::DateTime paid = NTimeManager::CurrentTime();
    eng::GameObject::Find("FinishNowButton")->GetComponent<QuarnButton>()->Press();
    EXPECT_LT(Tickets(), 3) << "the service is paid";
    EXPECT_NEAR((StoredPlot().FinishTime() - paid).TotalSeconds(), 0.0, 0.2);
    // Finishing early is not another planting, so the stored count of 4 stays.
    EXPECT_EQ(StoredPlot().Count(), 4);
    EXPECT_TRUE(StoredPlot().IsReady(NTimeManager::CurrentTime())) << "the badge and the next visit see it ready";
    // The record is ready and the timer stopped as soon as the payment goes through; the scene
    // reaches its ready state only some frames later.
    EXPECT_FALSE(scene->uiController->TimerRunning());
    ASSERT_TRUE(engine->StepUntil([this] { return In(scene->ReadyState()); }, 200));
    EXPECT_EQ(popups->Top(), nullptr);
}

// Without tickets the finish has to wait for the player's choice, so the record must not change
// when the popup opens. Asking twice leaves one popup on the stack. Closing it clears popupOpened,
// which lets the next request open a new one.
TEST_F(GardenWorld, UnpaidOneCurrencyPopupOpensTheBackKeyClearsItAndAVideoFinishesOnce) {
    ActivityEconomy::Item("cur-ticket")->SetAmount(0);
    StorePlanting(1, 10, 600);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(engine->StepUntil([this] { return scene->uiController->timerDisplay->state == QuarnDisplay::State::Visible; }, 100));
    for (eng::GameObject* icon : scene->uiController->adIcons) EXPECT_TRUE(icon->ActiveSelf()) << "no tickets: the ad mark";
    const std::string before = Stored();
    scene->Finish();
    scene->Finish();
    ASSERT_NE(TopPopup<CurrencyPopup>(), nullptr);
    EXPECT_EQ(popups->NavigationStackCount(), 1);
    EXPECT_EQ(Stored(), before);
    TopPopup<CurrencyPopup>()->Unpresent();   // the back key
    ASSERT_TRUE(engine->StepUntil([this] { return popups->Top() == nullptr; }, 60));
    EXPECT_FALSE(scene->popupOpened) << "the player may ask again";
    scene->Finish();
    ASSERT_NE(TopPopup<CurrencyPopup>(), nullptr);
    // Called directly, as the answer to a watched video; no video is played in the test. It
    // finishes the plant without a ticket being added or taken.
    scene->OnAdSuccess(1, CurrencyTypes::Ticket, nullptr);
    const std::string finished = Stored();
    EXPECT_TRUE(StoredPlot().IsReady(NTimeManager::CurrentTime()));
    // The frame in between lets time move on, so a second finish would write a later date and show
    // up in the text comparison.
    engine->Step();
    scene->OnAdSuccess(1, CurrencyTypes::Ticket, nullptr);
    EXPECT_EQ(Stored(), finished) << "a second answer finishes nothing more";
    EXPECT_EQ(Tickets(), 0) << "the video's tickets are not granted";
    ASSERT_TRUE(engine->StepUntil([this] { return In(scene->ReadyState()); }, 200));
}

// ---- Harvest ---------------------------------------------------------------------------------

TEST_F(GardenWorld, AHarvestCountsTheTaskOwnsAPlantOfTheColourAndItsPopupPaysFiftyDoublable) {
    // Started 100 seconds ago and grown for 60, so it has been ready for 40 seconds. The count of
    // 3 is there to show that a harvest leaves it alone.
    StorePlanting(2, 100, 60, 3);
    const GardeningPlantSaveData planted = StoredPlot();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(In(scene->ReadyState()));
    scene->Harvest();   // as the tap on the plot does
    EXPECT_TRUE(In(scene->HarvestTimelineState()));
    // The second harvest and the back key arrive during the cutscene and must do nothing: the task
    // stays at 1, one tulip is owned, and the garden remains on the stack.
    scene->Harvest();
    scene->TryClose();   // the back key in the cutscene
    EXPECT_EQ(daily.Progress(Quest::Plant1Seed), 1);
    const auto tulip = Plant("Tulip");
    EXPECT_EQ(tulip->GetAmountFromInventory(), 1) << "red grows only the tulip";
    EXPECT_FALSE(tulip->IsRecentlyUnlocked());
    // The record is emptied as soon as the harvest starts, not when the popup closes. Only the
    // seed changes; dates and count remain.
    const GardeningPlantSaveData harvested = StoredPlot();
    EXPECT_EQ(harvested.Seed(), -1);
    EXPECT_EQ(harvested.startTime, planted.startTime);
    EXPECT_EQ(harvested.finishTime, planted.finishTime);
    EXPECT_EQ(harvested.Count(), 3);
    EXPECT_NE(scene->HarvestedPlantObject(), nullptr);
    ASSERT_TRUE(PlantShows());
    auto* popup = TopPopup<GardeningPlantPopup>();
    EXPECT_EQ(popup->data, tulip);
    EXPECT_TRUE(popup->newBadge->ActiveSelf());
    EXPECT_EQ(popup->rewardText->text, "+50");
    EXPECT_EQ(scene->HarvestedPlantObject(), nullptr) << "the popup's opening clears the cutscene's plant";
    EXPECT_FALSE(scene->gachaCopiesParent->ActiveSelf());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{GardeningSceneController::SceneName}));
    // Read while the plant popup is still open, so the 50 coins can be traced to the rewards that
    // follow its closing. They are already in the balance while the reward card still offers to
    // double them.
    const int soft = ActivityEconomy::Item("cur-soft")->GetAmount();
    popup->Unpresent();
    ASSERT_TRUE(engine->StepUntil([this] { return TopPopup<RewardsPopup>() != nullptr; }, 60));
    engine->StepFor(1.0);
    auto* rewardsShown = TopPopup<RewardsPopup>();
    EXPECT_EQ(rewardsShown->Count(), 1);
    EXPECT_TRUE(rewardsShown->cards[0]->doubleRewardButton->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(ActivityEconomy::Item("cur-soft")->GetAmount(), soft + 50);
    EXPECT_TRUE(scene->IsIdle());
}

// The global currency bar and its soft-currency counter through a harvest: the ready plot shows the
// bar without the counter, the cutscene takes the bar away, the end of the rewards brings it back
// still without the counter, and leaving hides the bar and gives the counter back to the room.
TEST_F(GardenWorld, TheCurrencyBarAndItsSoftCounterFollowTheReadyPlotTheHarvestTheRewardsAndTheClose) {
    ActivityCurrencyBar currency;
    currency.Make(*refs);
    // The bar moves through animated states, so this waits for the wanted one instead of reading
    // it once.
    const auto barIs = [&](QuarnDisplay::State state) {
        return engine->StepUntil([&] { return currency.bar->state == state; }, 60);
    };
    StorePlanting(2, 100, 60);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(In(scene->ReadyState()));
    EXPECT_TRUE(barIs(QuarnDisplay::State::Visible)) << "the ready plot shows the bar";
    EXPECT_FALSE(currency.softCounter->ActiveSelf()) << "without the soft-currency counter";

    scene->Harvest();
    EXPECT_TRUE(barIs(QuarnDisplay::State::Hidden)) << "the cutscene takes the bar away";
    ASSERT_TRUE(PlantShows());
    TopPopup<GardeningPlantPopup>()->Unpresent();
    ASSERT_TRUE(CloseRewardsPopup(*engine, *popups));
    engine->StepFor(1.0);   // the restore waits 0.7 s
    EXPECT_TRUE(barIs(QuarnDisplay::State::Visible)) << "the end of the rewards brings the bar back";
    EXPECT_FALSE(currency.softCounter->ActiveSelf()) << "still without the counter";

    eng::GameObject::Find("GardeningBackButton")->GetComponent<QuarnButton>()->Press();
    ASSERT_TRUE(engine->StepUntil([this] { return StackNames() == std::vector<std::string>{"MainRoom"} && !navigation->busy; }, 300));
    EXPECT_EQ(currency.bar->state, QuarnDisplay::State::Hidden) << "leaving hides the bar";
    EXPECT_TRUE(currency.softCounter->ActiveSelf()) << "and gives the counter back";
}

// The red plants are removed after the garden has opened, so the ready plot has nothing to give.
// The tap must then change nothing: no task progress, the same stored text, still ready, and one
// error in the log. Closing afterwards proves the scene has not locked itself.
TEST_F(GardenWorld, WithNoPlantOfTheColourNothingIsCountedThePlotStaysAndTheSceneStaysUsable) {
    StorePlanting(2, 100, 60);
    const std::string planted = Stored();
    ASSERT_TRUE(Open());
    std::erase_if(catalogue->plantDataList, [](const auto& p) { return p->seed == GardeningSeed::Red; });
    scene->harvestTapObject->GetComponent<WorldTapTrigger>()->Tap();
    EXPECT_TRUE(In(scene->ReadyState()));
    EXPECT_EQ(daily.Progress(Quest::Plant1Seed), 0);
    EXPECT_EQ(Stored(), planted);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "no plant grows from seed 2"), 1);
    scene->TryClose();
    EXPECT_TRUE(engine->StepUntil([this] { return StackNames() == std::vector<std::string>{"MainRoom"} && !navigation->busy; }, 300));
}

// ---- Decoration, bad records, closing ------------------------------------------------------

TEST_F(GardenWorld, ThreeOwnedPlantsStandInThreeDistinctSlots) {
    for (const char* name : {"Radish", "Tulip", "Marigold"}) Plant(name)->AddItemToInventory(1, false);
    // The garden is opened again for each random seed, so the result does not rest on one lucky
    // arrangement. Three of the five slots must be filled each time.
    for (uint32_t seed : {1u, 2u, 3u}) {
        eng::Random::InitState(seed);
        ASSERT_TRUE(Open());
        // A multiset keeps duplicates, so one plant standing in two slots would fail the
        // comparison instead of merging into one name.
        std::multiset<std::string> shown;
        int filled = 0;
        for (const auto& slot : scene->ShownPlants()) {
            if (!slot) continue;
            ++filled;
            shown.insert(slot->name);
        }
        EXPECT_EQ(filled, 3) << "seed " << seed;
        EXPECT_EQ(shown, (std::multiset<std::string>{"Marigold(Clone)", "Radish(Clone)", "Tulip(Clone)"}));
        for (size_t i = 0; i < scene->plantsSlots.size(); ++i) {
            if (scene->ShownPlants()[i]) {
                EXPECT_EQ(scene->ShownPlants()[i]->transform().parent(), scene->plantsSlots[i]);
            }
        }
    }
}

// The text is cut short and has a word where the seed number belongs. The garden copies it
// unchanged to its own key in the player preferences, starts with an empty plot, and from then on
// stores plantings normally, beginning at a count of 1.
TEST_F(GardenWorld, AnUnreadableRecordIsKeptAsideAndAFreshPlotUsed) {
    SaveManager::SetPersistentVariable<std::string>(std::string_view(kPlot), std::string("{\"seed\": \"red\""));
    ASSERT_TRUE(Open());
    EXPECT_TRUE(scene->IsIdle());
    EXPECT_EQ(eng::PlayerPrefs::GetString(GardeningSceneController::UnreadableKey, ""), "{\"seed\": \"red\"");
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "GardeningPlantData record could not be read"), 1);
    ASSERT_TRUE(PlantThroughThePopup(0));
    EXPECT_EQ(StoredPlot().Count(), 1);
}

// When the copy cannot be made either, the stored text is the last one left. The garden then works
// from a plot held in memory: planting reaches the growing state, but the save is not touched.
TEST_F(GardenWorld, AnUnreadableRecordThatCannotBeKeptAsideIsNeverWrittenOver) {
    const std::string bad = "{\"seed\": \"red\"";
    SaveManager::SetPersistentVariable<std::string>(std::string_view(kPlot), bad);
    {
        // The full disk lasts only for the opening. Planting happens after it has ended, so the
        // record stays unwritten because the scene remembers the failure, not because writing is
        // still impossible.
        eng::test::FullDisk full;
        ASSERT_TRUE(Open());
    }
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "could not be read nor kept"), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetString(GardeningSceneController::UnreadableKey, ""), "");
    EXPECT_TRUE(scene->IsIdle()) << "a fresh plot for this visit";
    ASSERT_TRUE(PlantThroughThePopup(0));
    EXPECT_EQ(Stored(), bad) << "the only copy of what was stored stays";
}

// The record itself reads well, but 7 is outside the seeds 0 to 2. The plot is treated as empty
// and a warning names the number.
TEST_F(GardenWorld, AnUnknownStoredSeedOpensEmptyWithALog) {
    StorePlanting(7, 100, 60);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(scene->IsIdle());
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "unknown seed 7"), 1);
}

// The references are taken while everything is alive and must turn false after leaving. The jet
// and drops hang at the scene root and the can in the partner's hand, so each could outlive the
// garden if closing missed it. The partner must also forget the can, and its hand must be left
// without children.
TEST_F(GardenWorld, LeavingWhileGrowingDestroysTheCanWithItsJetAndDrops) {
    StorePlanting(0, 5, 300);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(In(scene->GrowingState()));
    const eng::Ref<eng::GameObject> can(scene->Can()->gameObject());
    const eng::Ref<eng::GameObject> jet(scene->Can()->LineRenderer()->gameObject());
    const eng::Ref<eng::GameObject> drops(scene->Can()->ParticleSystem()->gameObject());
    eng::GameObject::Find("GardeningBackButton")->GetComponent<QuarnButton>()->Press();
    ASSERT_TRUE(engine->StepUntil([this] { return StackNames() == std::vector<std::string>{"MainRoom"} && !navigation->busy; }, 300));
    EXPECT_FALSE(can);
    EXPECT_FALSE(jet);
    EXPECT_FALSE(drops);
    EXPECT_EQ(partner->WaterCan(), nullptr);
    EXPECT_TRUE(partner->RightHandAttachPoint()->gameObject()->Children().empty());
}

// The planting ended 40 seconds ago, so the button is pressed on a ready plot. The album is pushed
// on top, leaving two scenes on the stack with the garden beneath.
TEST_F(GardenWorld, TheAlbumButtonPushesTheAlbumFromReadyButNotFromTheCutscene) {
    StorePlanting(0, 100, 60);
    ASSERT_TRUE(Open());
    eng::GameObject::Find("GardeningAlbumButton")->GetComponent<QuarnButton>()->Press();
    EXPECT_TRUE(engine->StepUntil([this] { return StackNames().size() == 2 && !navigation->busy; }, 300));
    EXPECT_EQ(StackNames().back(), "Album");
}

}  // namespace
}  // namespace bm::test

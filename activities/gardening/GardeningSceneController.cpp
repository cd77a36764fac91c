/*
 * Runs the garden as a state machine in which each state starts a routine or drives the plant's
 * pose, and the routines, taps and cutscene marks change the state. Loading leads to opening,
 * which reads the plot record and goes to idle, growing or ready; from idle the cycle is planting,
 * growing, ready, harvest, plant popup and idle again. The states share the controller's plot
 * record and its current growth object. SetGacha must therefore choose that object before a state
 * that poses it is entered.
 */
#include "activities/gardening/GardeningSceneController.h"

#include <algorithm>

#include "activities/catalogues/ActivityCatalogues.h"
#include "activities/common/ActivityScene.h"
#include "activities/gardening/GardeningUI.h"
#include "economy/dailytasks/DailyTasksManager.h"
#include "economy/quests/Quest.h"
#include "economy/shop/IAPPopup.h"
#include "economy/trading/NStoreObject.h"
#include "framework/clock/NTimeManager.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/controller/PartnerController.h"
#include "partner/controller/WaterCan.h"
#include "partner/rig/ArmsController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/popups/CurrencyPopup.h"
#include "shell/registry/SaveDataManager.h"
#include "shell/widgets/TransitionBackground.h"
#include "shell/world/WorldBackgroundController.h"

namespace bm {
namespace {

using activityscene::AirDragTrail;
using activityscene::Cues;
using activityscene::GlobalCurrencyDisplay;
using activityscene::Navigation;
using activityscene::HideCurtain;
using activityscene::Show;
using activityscene::SoftCurrencyCounter;

constexpr const char* Grow = "Grow";

// Null is accepted here and in the overload below, so callers can pass optional scene parts
// without checking them.
void Shown(eng::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void Shown(eng::Component* component, bool shown) {
    if (component != nullptr) component->gameObject()->SetActive(shown);
}

// Holds the growth object's pose at a share of its "Grow" clip.
void HoldGrow(eng::Animator* animator, float normalizedTime) {
    // Play restarts the clip at the given share, so the pose holds only while this is called each
    // frame. Once the calls stop, the clip runs on from the last share, which is how the growing
    // state plays its ending. An inactive animator is skipped.
    if (animator != nullptr && animator->IsActiveAndEnabled()) animator->Play(Grow, 0, normalizedTime);
}

// Accepts 0, 1 and 2. Plant, SetGacha and Open_IEnumerator ask it before a seed is used as an
// array index.
bool IsColour(int seed) { return seed >= 0 && seed < GardeningSceneController::Colours; }

}  // namespace

// ---- States ----------------------------------------------------------------------------------

void GardeningLoadingState::Enter() {
    activityscene::SwitchBackground(sceneController->backgroundData);
    sceneController->StartRoutine(sceneController->Load_IEnumerator());
    if (ProjectAudioManager* cues = Cues()) {
        cues->PlayActivityMusic();
        cues->PlayGardeningSounscape();
    }
}

void GardeningOpeningState::Enter() { sceneController->StartRoutine(sceneController->Open_IEnumerator()); }

void GardeningClosingState::Enter() {
    // This relies on the state machine having recorded the state being left before Enter runs.
    // Closing from any other state leaves the plant's animator alone.
    animatePlant = sceneController->StateMachine()->PreviousState() == sceneController->GrowingState();
    // The share is read once, at the start of closing. LogicUpdate then keeps applying it, because
    // the growing state no longer does and the clip would otherwise run on to the grown plant in
    // view of the player.
    if (animatePlant && sceneController->currentGachaAnimator != nullptr)
        plantAnimationNormalizedTime = sceneController->currentGachaAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    sceneController->StartRoutine(sceneController->Close_IEnumerator());
}

void GardeningClosingState::LogicUpdate() {
    if (animatePlant) HoldGrow(sceneController->currentGachaAnimator, plantAnimationNormalizedTime);
}

void GardeningIdleState::Enter() {
    SoftCurrencyCounter(false);
    GlobalCurrencyDisplay(true);
    if (GardeningUIController* ui = sceneController->uiController)
        for (QuarnDisplay* display : {ui->backDisplay, ui->albumDisplay, ui->openSeedsDisplay}) Show(display, true);
    eng::Transform* arrow = sceneController->arrowInteractionTransform;
    if (arrow == nullptr) return;
    arrow->gameObject()->SetActive(true);
    // Any earlier tween on the arrow is stopped first, so two loops never pull at it together.
    eng::Tweens::KillTarget(*arrow->gameObject());
    // The arrow sinks 0.05 in half a second and rises in another half, and repeats without end.
    // The id is that of the arrow's object, which is what Exit uses to stop the loop.
    eng::Tweens::NewSequence()
        .SetId(eng::IdOf(*arrow->gameObject()))
        .Append(eng::Tweens::LocalMove(*arrow, {0.f, -0.05f, 0.f}, 0.5f).SetEase(eng::Ease::InOutSine))
        .Append(eng::Tweens::LocalMove(*arrow, {0.f, 0.f, 0.f}, 0.5f).SetEase(eng::Ease::InOutSine))
        .SetLoops(-1);
}

void GardeningIdleState::Exit() {
    eng::Transform* arrow = sceneController->arrowInteractionTransform;
    if (arrow == nullptr) return;
    eng::Tweens::KillTarget(*arrow->gameObject());
    arrow->gameObject()->SetActive(false);
}

void GardeningPlantingState::Enter() {
    if (sceneController->uiController != nullptr) sceneController->uiController->HideAll();
    GlobalCurrencyDisplay(false);
    // State objects are reused for each planting. A lerpPlant left at 1 from the last one would
    // end the sprouting on its first frame.
    lerpPlant = 0.f;
    animatePlant = false;
    if (ProjectAudioManager* cues = Cues()) cues->PlaySelectSeedPacket();
    sceneController->StartRoutine(sceneController->Planting_IEnumerator());
}

void GardeningPlantingState::LogicUpdate() {
    // Planting_IEnumerator raises the flag once the watering is over; until then the growth object
    // is not posed.
    if (!animatePlant) return;
    // At 4 per second the sprout takes a quarter of a second.
    lerpPlant = std::clamp(lerpPlant + 4.f * eng::Time::DeltaTime(), 0.f, 1.f);
    // The sprout covers the clip from 0 to 0.2, and the growing state starts at 0.2, so the pose
    // does not jump when the state changes.
    HoldGrow(sceneController->currentGachaAnimator, 0.2f * lerpPlant);
    if (lerpPlant >= 1.f) sceneController->StateMachine()->ChangeState(*sceneController->GrowingState());
}

void GardeningGrowingState::Enter() {
    lerp = 0.f;
    // Cleared before the routine starts, because Growing_IEnumerator reads it to decide whether
    // the timer still belongs on screen.
    isTimeFinished = false;
    sceneController->StartRoutine(sceneController->Growing_IEnumerator());
    if (sceneController->uiController != nullptr) sceneController->uiController->StartTimer();
    const GardeningPlantSaveData& plot = sceneController->plantSaveData;
    totalSeconds = static_cast<float>((plot.FinishTime() - plot.StartTime()).TotalSeconds());
}

void GardeningGrowingState::LogicUpdate() {
    // The record's own share: a growth of no length counts as grown, not as a division by zero.
    lerp = sceneController->plantSaveData.GrowthProgress(NTimeManager::CurrentTime());
    eng::Animator* animator = sceneController->currentGachaAnimator;
    if (!isTimeFinished) {
        if (lerp >= 1.f) {
            isTimeFinished = true;
            if (GardeningUIController* ui = sceneController->uiController) {
                ui->StopTimer();
                Show(ui->timerDisplay, false);
            }
        }
        // Growth covers the clip from 0.2 to 0.49: at half the time the pose is 0.2 + 0.29 * 0.5 =
        // 0.345. On the frame the time runs out the pose is held once more, and from the next
        // frame the clip plays on.
        HoldGrow(animator, 0.2f + 0.29f * lerp);
        return;
    }
    // Played on from the held pose; without a growth object there is nothing to wait for.
    if (animator == nullptr || !animator->IsActiveAndEnabled() || animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 0.99f)
        sceneController->StateMachine()->ChangeState(*sceneController->ReadyState());
}

void GardeningGrowingState::Finish() {
    isTimeFinished = true;
    if (GardeningUIController* ui = sceneController->uiController) {
        ui->StopTimer();
        Show(ui->timerDisplay, false);
    }
    sceneController->plantSaveData.Finish(NTimeManager::CurrentTime());
    // The new finish is written at once, before the closing animation has played, so a garden left
    // during it does not go back to the old time.
    sceneController->WritePlantData();
}

void GardeningReadyState::Enter() {
    // This state is also entered straight from opening, when the plant finished while the player
    // was away, so it cannot assume that the "Grow" clip has just played.
    if (sceneController->currentGachaAnimator != nullptr) sceneController->currentGachaAnimator->SetTrigger("Idle");
    SoftCurrencyCounter(false);
    GlobalCurrencyDisplay(true);
    if (GardeningUIController* ui = sceneController->uiController)
        for (QuarnDisplay* display : {ui->backDisplay, ui->albumDisplay}) Show(display, true);
    if (sceneController->handTapAnimator != nullptr) sceneController->handTapAnimator->SetTrigger("PlayLoop");
    Shown(sceneController->harvestTapObject, true);
}

void GardeningReadyState::Exit() {
    Shown(sceneController->harvestTapObject, false);
    // A trigger that no transition has used stays set. Clearing it here keeps it from firing
    // later, during the harvest or the next growth of this colour.
    if (sceneController->currentGachaAnimator != nullptr) sceneController->currentGachaAnimator->ResetTrigger("Idle");
}

void GardeningHarvestTimelineState::Enter() {
    GardeningSceneController& scene = *sceneController;
    // Taking the plant out of pendingHarvest leaves the field empty, so one draw is handed over
    // once.
    const std::shared_ptr<GardeningPlantData> plant = std::exchange(scene.pendingHarvest, nullptr);
    if (DailyTasksManager* tasks = DailyTasksManager::Registered()) tasks->UpdateTask(Quest::Plant1Seed);
    GlobalCurrencyDisplay(false);
    if (scene.uiController != nullptr) scene.uiController->HideAll();
    if (scene.handTapAnimator != nullptr) scene.handTapAnimator->SetTrigger("Stop");
    if (ProjectAudioManager* cues = Cues()) {
        cues->ToggleToLowVolumeMusic(false);
        cues->PlayCelebrateActivity();
        cues->PlayActivityVupoMusic();
    }
    if (!plant) return;   // Harvest lets no empty harvest through
    // Has to be asked before the plant is added; afterwards the plant would count as owned and no
    // harvest would be marked as new.
    scene.ShowingPlantState()->markAsNew = !plant->ExistsInInventory();
    plant->AddItemToInventory(1, false);
    // Kept for ShowPlant_IEnumerator, which hands it to the popup after the cutscene.
    scene.plantData = plant;
    // Clears a plant left over from an earlier harvest, so no two stand on the spawn point.
    if (scene.harvestedPlant) eng::Destroy(scene.harvestedPlant.Get());
    scene.harvestedPlant.Reset();
    const std::shared_ptr<const eng::Template> prefab = plant->InstanceablePrefab();
    // Without a template or a spawn point the plant is owned all the same; just its object is
    // missing from the cutscene.
    if (prefab != nullptr && scene.plantSpawnPoint != nullptr)
        scene.harvestedPlant = eng::Instantiate(*prefab, scene.plantSpawnPoint->gameObject(), false);
    // From here the cutscene's marks lead on: the growth object plays its harvest, its copy takes
    // its place, and ShowPlant moves to the next state.
    if (scene.playableDirector != nullptr) scene.playableDirector->Play();
    // The plot is emptied and written as the cutscene starts, not when it ends. Leaving in the
    // middle therefore does not bring the same plant back for a second harvest.
    scene.plantSaveData.SetSeed(GardeningPlantSaveData::NoSeed);
    scene.WritePlantData();
}

void GardeningShowingPlantState::Enter() { sceneController->StartRoutine(sceneController->ShowPlant_IEnumerator()); }

// ---- Controller ------------------------------------------------------------------------------

GardeningSceneController::GardeningSceneController() = default;
GardeningSceneController::~GardeningSceneController() = default;

// Steps up from half a minute to half an hour: a first planting takes 30 seconds, the fifth (4
// before it) 1200, and from the sixth on 1800. A negative count would also fall to the default.
float GardeningSceneController::GrowthSeconds(int plantingsBefore) {
    switch (plantingsBefore) {
        case 0: return 30.f;
        case 1: return 60.f;
        case 2: return 300.f;
        case 3: return 600.f;
        case 4: return 1200.f;
        default: return 1800.f;
    }
}

State* GardeningSceneController::LoadingState() { return loadingState.get(); }
State* GardeningSceneController::OpeningState() { return openingState.get(); }
State* GardeningSceneController::ClosingState() { return closingState.get(); }
State* GardeningSceneController::IdleState() { return idleState.get(); }
State* GardeningSceneController::ShowingTutorialState() { return showingTutorialState.get(); }
State* GardeningSceneController::ShowingPopupState() { return showingPopupState.get(); }

// Planting is not among these states: its seed and times are stored only at the end of
// Planting_IEnumerator.
bool GardeningSceneController::AcceptsLeaving() const {
    return IsIdle() || InState(growingState.get()) || InState(readyState.get());
}

WaterCan* GardeningSceneController::Can() const { return waterCan.Get(); }

GardeningActivityDatabaseManager* GardeningSceneController::Catalogue() {
    ItemDatabaseManager* hub = activityscene::Databases();
    // Null covers a missing hub, a hub without a garden catalogue and one of another type, so
    // callers need a single check.
    return hub != nullptr ? dynamic_cast<GardeningActivityDatabaseManager*>(hub->GardeningActivity()) : nullptr;
}

PartnerController* GardeningSceneController::Partner() { return activityscene::Partner(); }

void GardeningSceneController::Init() {
    loadingState = std::make_unique<GardeningLoadingState>(*this);
    openingState = std::make_unique<GardeningOpeningState>(*this);
    closingState = std::make_unique<GardeningClosingState>(*this);
    idleState = std::make_unique<GardeningIdleState>(*this);
    // These two are plain GardeningState objects: the garden adds no Enter or LogicUpdate for
    // them, so the plot rests while one is current.
    showingTutorialState = std::make_unique<GardeningState>(*this);
    showingPopupState = std::make_unique<GardeningState>(*this);
    plantingState = std::make_unique<GardeningPlantingState>(*this);
    growingState = std::make_unique<GardeningGrowingState>(*this);
    readyState = std::make_unique<GardeningReadyState>(*this);
    harvestTimelineState = std::make_unique<GardeningHarvestTimelineState>(*this);
    showingPlantState = std::make_unique<GardeningShowingPlantState>(*this);
    stateMachine = bm::StateMachine();
    // The names must match the marks in the cutscene's data, as each is tied to a method by its
    // text.
    activityscene::BindMarkers<GardeningSceneController>(playableDirector, *this,
                                                         {{"PlayGachaHarvestAnimation", &GardeningSceneController::PlayGachaHarvestAnimation},
                                                          {"SwitchGacha", &GardeningSceneController::SwitchGacha},
                                                          {"ShowPlant", &GardeningSceneController::ShowPlant}});
    // Comes last, since loading leads on to the other states and they must exist by then.
    stateMachine.ChangeState(*loadingState);
}

void GardeningSceneController::Update() {
    if (State* state = stateMachine.CurrentState()) state->LogicUpdate();
}

void GardeningSceneController::OnCloseRewardsPopup() {
    std::vector<QuarnDisplay*> displays;
    // These are the same three panels the idle state shows. Without an interface the list stays
    // empty and the music still resumes.
    if (uiController != nullptr) displays = {uiController->backDisplay, uiController->albumDisplay, uiController->openSeedsDisplay};
    StartRoutine(activityscene::RestoreAfterRewards(std::move(displays)));
    activityscene::ResumeActivityMusic();
    if (ProjectAudioManager* cues = Cues()) cues->PlayGardeningSounscape();
}

void GardeningSceneController::OpenSeedsPopup() {
    if (!IsIdle()) return;
    RegisterGardeningTemplateTypes();
    PopupNavigationController* popups = Quarn::PopUp();
    auto* popup = popups != nullptr ? popups->GetPopup<GardeningSeedsPopup>(SeedsPopupName) : nullptr;
    if (popup == nullptr) {
        eng::Log::Warning("Gardening: the seeds popup cannot be had");
        return;
    }
    // Set before Present, so the popup already has its controller when it appears.
    popup->sceneController = this;
    popup->Present();
}

// ---- The plot --------------------------------------------------------------------------------

void GardeningSceneController::SetGacha(int seed) {
    for (eng::GameObject* copy : gachaCopies) Shown(copy, false);
    // Any other value leaves the current growth object and its visibility as they are.
    if (!IsColour(seed)) return;
    const std::array<eng::Animator*, Colours> animators{gacha1Animator, gacha2Animator, gacha3Animator};
    for (int i = 0; i < Colours; ++i) {
        Shown(animators[static_cast<size_t>(i)], i == seed);
        // Seed 1 makes gacha2Animator current and activates the second copy. That copy stays
        // unseen while its parent is hidden, until SwitchGacha shows the parent.
        Shown(gachaCopies[static_cast<size_t>(i)], i == seed);
    }
    currentGachaAnimator = animators[static_cast<size_t>(seed)];
}

void GardeningSceneController::Plant(int seed) {
    // Turns away a second choice, since the first one has already left the idle state.
    if (!IsIdle()) return;
    if (!IsColour(seed)) {
        eng::Log::Warning("<color=red>Gardening: there is no seed " + std::to_string(seed) + "; nothing is planted</color>");
        return;
    }
    for (int i = 0; i < Colours; ++i) {
        Shown(seeds[static_cast<size_t>(i)], i == seed);
        Shown(seedPackets[static_cast<size_t>(i)], i == seed);
    }
    // Must come before the state change: the planting state poses the current growth object, and
    // HoldGrow ignores one that is inactive.
    SetGacha(seed);
    plantSaveData.SetSeed(seed);   // stored once the watering is done
    stateMachine.ChangeState(*plantingState);
}

void GardeningSceneController::Finish() {
    if (!InState(growingState.get())) return;
    // A missing store or service ends in the currency popup, just as a refused purchase does.
    const ServiceObject* service = store ? store->GetServiceByName(ServiceName) : nullptr;
    if (service != nullptr && store->buyService(service, 1)) growingState->Finish();
    else OpenCurrencyPopup();
}

void GardeningSceneController::OpenCurrencyPopup() { activityscene::OpenTicketPopup(*this); }

void GardeningSceneController::OnAdSuccess(int, CurrencyTypes, eng::GameObject*) {
    // Cleared ahead of the check below, so the flag drops even when the plant has ripened in the
    // meantime.
    popupOpened = false;
    // A second answer, or one after the plant grew, finishes nothing more.
    if (InState(growingState.get()) && !growingState->isTimeFinished) growingState->Finish();
}

void GardeningSceneController::Harvest() {
    if (!InState(readyState.get())) return;
    GardeningActivityDatabaseManager* catalogue = Catalogue();
    const int seed = plantSaveData.Seed();
    // The random draw is made before the state changes, so a failed one leaves the ready state and
    // the stored seed untouched. The harvest state's Enter collects the result.
    pendingHarvest = catalogue != nullptr ? catalogue->GetRandomPlantData(static_cast<GardeningSeed>(seed)) : nullptr;
    if (!pendingHarvest) {
        // Nothing can come of it: the plot stays as it is, ready, rather than stuck in a cutscene.
        eng::Log::Error("<color=red>Gardening: no plant grows from seed " + std::to_string(seed) +
                        "; the harvest waits and nothing is counted</color>");
        return;
    }
    stateMachine.ChangeState(*harvestTimelineState);
}

void GardeningSceneController::PlayGachaHarvestAnimation() {
    if (currentGachaAnimator != nullptr) currentGachaAnimator->SetTrigger("Harvest");
}

void GardeningSceneController::SwitchGacha() {
    if (currentGachaAnimator != nullptr) {
        // The same animator serves the next plant of this colour, so an unused "Harvest" trigger
        // must not stay set on it.
        currentGachaAnimator->ResetTrigger("Harvest");
        Shown(currentGachaAnimator, false);
    }
    Shown(gachaCopiesParent, true);
}

void GardeningSceneController::ShowPlant() {
    // The check drops a mark that arrives after the scene has left the harvest, for example
    // because it is closing.
    if (InState(harvestTimelineState.get())) stateMachine.ChangeState(*showingPlantState);
}

// While plotWritable is false the garden still plays, but planting, finishing and harvesting
// change the record in memory only.
void GardeningSceneController::WritePlantData() {
    if (!plotWritable) return;   // the unreadable text is the only copy of what was there
    rawPlantData.Value(eng::RecordJson::ToJson(plantSaveData));
}

// The current growth object stays selected, merely hidden; the next SetGacha chooses and shows one
// again.
void GardeningSceneController::HideGrowthObjects() {
    for (eng::Animator* animator : {gacha1Animator, gacha2Animator, gacha3Animator}) Shown(animator, false);
    for (eng::GameObject* copy : gachaCopies) Shown(copy, false);
    Shown(gachaCopiesParent, false);
}

// ---- The states' routines --------------------------------------------------------------------

eng::Routine GardeningSceneController::Load_IEnumerator() {
    co_await eng::NextFrame{};
    PartnerController* partner = Partner();
    // The can needs its template, a partner and a hand to hold it. If one is missing, the garden
    // loads without a can.
    if (waterCanPrefab != nullptr && partner != nullptr && partner->RightHandAttachPoint() != nullptr) {
        eng::GameObject* can = eng::Instantiate(*waterCanPrefab, partner->RightHandAttachPoint()->gameObject(), false);
        if (can != nullptr) {
            // Zeroing the local pose puts the can exactly on the hand's attach point, whatever
            // pose its template carries.
            can->transform().localPosition = eng::Vector3{};
            can->transform().localRotation = eng::Quaternion::identity();
            waterCan = can->GetComponent<WaterCan>();
            partner->SetWaterCan(waterCan.Get());
        }
    }
    if (partner != nullptr) partner->OnEnterGardeningActivity();
    if (uiController != nullptr) uiController->sceneController = this;
    HideGrowthObjects();
    Shown(harvestTapObject, false);
    if (arrowInteractionTransform != nullptr) arrowInteractionTransform->gameObject()->SetActive(false);
    // Awaited before the opening state, whose routine picks the next state from this record.
    co_await ReadPlantData();
    co_await DecorateScene();
    stateMachine.ChangeState(*openingState);
}

eng::Routine GardeningSceneController::ReadPlantData() {
    const std::string text = rawPlantData.Value();
    if (text.empty()) {
        // An empty save means no plot has been stored yet, so a default record is made and written
        // back.
        plantSaveData = GardeningPlantSaveData{};
        co_await eng::WaitForEndOfFrame{};
        WritePlantData();
        co_return;
    }
    const StoredRecord<GardeningPlantSaveData> stored = ReadStoredRecord<GardeningPlantSaveData>(text, UnreadableKey, "GardeningPlantData");
    plantSaveData = stored.record.value_or(GardeningPlantSaveData{});
    // When the old text could be neither read nor kept aside, this turns writing off, and the text
    // in the save is not overwritten by the default record used in its place.
    plotWritable = stored.kept;
    co_await eng::WaitForEndOfFrame{};
}

eng::Routine GardeningSceneController::DecorateScene() {
    for (const eng::Ref<eng::GameObject>& shown : shownPlants)
        if (shown) eng::Destroy(shown.Get());
    // One entry per slot, at the slot's own index; slots that get no plant keep an empty Ref.
    shownPlants.assign(plantsSlots.size(), eng::Ref<eng::GameObject>());
    GardeningActivityDatabaseManager* catalogue = Catalogue();
    if (catalogue == nullptr || plantsSlots.empty()) co_return;
    const auto owned = catalogue->GetUnlockedPlants();
    // Three owned plants and eight slots place 3; ten plants and four slots place 4.
    const size_t n = std::min(owned.size(), plantsSlots.size());
    std::vector<bool> slotUsed(plantsSlots.size(), false);
    std::vector<bool> plantShown(owned.size(), false);
    for (size_t placed = 0; placed < n; ++placed) {
        // Draws again until it hits a free slot, and the same for the plant. Both loops can end
        // because placed is below n, and n exceeds neither list, so at least one free entry
        // remains in each.
        size_t slot = 0;
        do slot = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(plantsSlots.size())));
        while (slotUsed[slot]);
        size_t plant = 0;
        do plant = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(owned.size())));
        while (plantShown[plant]);
        // Marked before the template is looked at, so a plant without one uses up its turn and its
        // slot stays empty.
        slotUsed[slot] = true;
        plantShown[plant] = true;
        const std::shared_ptr<const eng::Template> prefab = owned[plant]->InstanceablePrefab();
        if (prefab != nullptr && plantsSlots[slot] != nullptr)
            shownPlants[slot] = eng::Instantiate(*prefab, plantsSlots[slot]->gameObject(), false);
        // Placing one plant per frame spreads the cost of creating them. Loading waits for this
        // routine, so the curtain lifts after the last one.
        co_await eng::NextFrame{};
    }
}

eng::Routine GardeningSceneController::Open_IEnumerator() {
    AirDragTrail(false);
    co_await HideCurtain();
    const int seed = plantSaveData.Seed();
    // Tested before IsColour, so an ordinary empty plot opens without the warning for unknown
    // seeds.
    if (seed == GardeningPlantSaveData::NoSeed) {
        stateMachine.ChangeState(*idleState);
        co_return;
    }
    if (!IsColour(seed)) {
        eng::Log::Warning("<color=red>Gardening: the plot holds the unknown seed " + std::to_string(seed) +
                          "; it opens empty</color>");
        // Changed in memory only; the save keeps the unknown seed until the next write.
        plantSaveData.SetSeed(GardeningPlantSaveData::NoSeed);
        stateMachine.ChangeState(*idleState);
        co_return;
    }
    SetGacha(seed);
    // A 30-second plant opened 40 seconds after planting goes straight to ready. Opened after 10
    // seconds it goes to growing, a third of the way, with its pose near 0.297.
    if (plantSaveData.RemainingSeconds(NTimeManager::CurrentTime()) <= 0.f) stateMachine.ChangeState(*readyState);
    else stateMachine.ChangeState(*growingState);
}

// Sound, watering and animation are matched by fixed waits: the seed lands at about 1.82 seconds,
// the partner starts watering at 2.67, the seed reacts at 3.67 and hides at 5.67, and the sprout
// starts at 5.83. Changing one wait shifts the steps after it.
eng::Routine GardeningSceneController::Planting_IEnumerator() {
    if (seedAnimator != nullptr) seedAnimator->SetTrigger("Drop");
    co_await eng::WaitForSeconds{1.8166667f};
    if (ProjectAudioManager* cues = Cues()) cues->PlayDropSeed();
    co_await eng::WaitForSeconds{0.85f};
    if (PartnerController* partner = Partner(); partner != nullptr && wateringTarget != nullptr)
        partner->StartWatering(wateringTarget->position());
    if (ProjectAudioManager* cues = Cues()) cues->PlayWaterSeed();
    co_await eng::WaitForSeconds{1.f};
    if (seedAnimator != nullptr) seedAnimator->SetTrigger("Watering");
    co_await eng::WaitForSeconds{2.f};
    if (seedAnimator != nullptr) seedAnimator->SetTrigger("Hide");
    co_await eng::WaitForSeconds{0.16666667f};
    // No wait separates this flag from the times set below, so the planting state cannot reach
    // growing with the times of an earlier plant.
    plantingState->animatePlant = true;
    const eng::DateTime now = NTimeManager::CurrentTime();
    // Growth is counted from the end of the watering, not from the choice of seed. A Count of 2
    // gives 300 seconds, so the plant finishes five minutes from now.
    plantSaveData.SetTimes(now, now.AddSeconds(GrowthSeconds(plantSaveData.Count())));
    WritePlantData();
}

eng::Routine GardeningSceneController::Growing_IEnumerator() {
    if (uiController != nullptr)
        for (QuarnDisplay* display : {uiController->backDisplay, uiController->albumDisplay}) Show(display, true);
    GlobalCurrencyDisplay(true);
    co_await eng::WaitForSeconds{ProjectDefinitions::DISPLAY_SHOW_DURATION};
    // Checked again after the wait, because the plant may have been finished or the scene left
    // meanwhile, and the timer would then appear over a state that has no use for it.
    if (uiController == nullptr || !InState(growingState.get()) || growingState->isTimeFinished) co_return;
    uiController->EvaluateTicketCurrency();
    Show(uiController->timerDisplay, true);
}

eng::Routine GardeningSceneController::ShowPlant_IEnumerator() {
    co_await eng::WaitForEndOfFrame{};
    RegisterGardeningTemplateTypes();
    PopupNavigationController* popups = Quarn::PopUp();
    auto* popup = popups != nullptr ? popups->GetPopup<GardeningPlantPopup>(PlantPopupName) : nullptr;
    if (popup == nullptr) {
        // The plant is owned already; without its popup the garden goes on.
        eng::Log::Warning("Gardening: the plant popup cannot be had; the garden goes back to idle");
        HideGrowthObjects();
        stateMachine.ChangeState(*idleState);
        co_return;
    }
    // The popup may outlive the garden, so its callbacks hold a Ref and do nothing once the
    // controller is gone.
    const eng::Ref<GardeningSceneController> alive(this);
    // The cutscene's leftovers are cleared as the popup opens, which hides the copies' parent
    // again and leaves the plot bare for the next planting.
    popup->SetCustomOnOpen([alive] {
        if (!alive) return;
        if (alive->currentGachaAnimator != nullptr) Shown(alive->currentGachaAnimator, false);
        for (eng::GameObject* copy : alive->gachaCopies) Shown(copy, false);
        Shown(alive->gachaCopiesParent, false);
        if (alive->harvestedPlant) eng::Destroy(alive->harvestedPlant.Get());
        alive->harvestedPlant.Reset();
    });
    // Closing the popup is what returns the garden to idle, so this has to be set before Present.
    popup->SetCustomOnClose([alive] {
        if (alive) alive->StateMachine()->ChangeState(*alive->IdleState());
    });
    // Both values were set by the harvest state when the cutscene began.
    popup->SetPopup(plantData, showingPlantState->markAsNew);
    popup->Present();
}

eng::Routine GardeningSceneController::Close_IEnumerator() {
    PartnerController* partner = Partner();
    if (partner != nullptr && partner->ArmsController() != nullptr) partner->ArmsController()->HardRelease();
    if (uiController != nullptr) uiController->HideAll();
    // The can and the timer are dealt with after this wait, so the can does not vanish from the
    // partner's hand while the garden is still in view.
    co_await activityscene::CloseOverRoom();
    // The partner's can is cleared only if it is still this garden's, so one set by another scene
    // stays. This comes before the destruction, so the partner does not keep a destroyed can.
    if (partner != nullptr && partner->WaterCan() == waterCan.Get()) partner->SetWaterCan(nullptr);
    if (waterCan) waterCan->DestroyMe();
    waterCan.Reset();
    if (uiController != nullptr) uiController->StopTimer();
    FinishClosing();
}

}  // namespace bm

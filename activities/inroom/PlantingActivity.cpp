/*
 * Runs the planting activity, from a seed button's tap to a reaped plant. A tapped button asks the
 * controller to drop a pooled seed packet on the selected patch, and the player's stock is charged
 * once that succeeds. Tapping the packet enters the watering state, whose routine creates the
 * plant, saves it, returns the packet to its pool and goes back to idle. Patches, the saved plant
 * list and the state machine are shared by these steps, and dropping or watering is accepted in
 * the idle state only. Loading rebuilds the plants from the save; closing gives back packets that
 * were never watered.
 */
#include "activities/inroom/PlantingActivity.h"

#include <algorithm>
#include <string>

#include "activities/common/ActivityScene.h"
#include "activities/common/OwedActivityRewards.h"
#include "activities/inroom/ConsumablePools.h"
#include "activities/inroom/InRoomScene.h"
#include "activities/inroom/WorldPlanting.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/dailytasks/DailyTasksManager.h"
#include "economy/levels/LevelManager.h"
#include "economy/quests/Quest.h"
#include "economy/trading/NStoreObject.h"
#include "partner/controller/PartnerController.h"
#include "partner/controller/WaterCan.h"
#include "partner/rig/ArmsController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/registry/SaveDataManager.h"
#include "shell/widgets/TransitionBackground.h"
#include "shell/world/WorldBackgroundController.h"

namespace bm {
namespace {

using activityscene::Cues;
using activityscene::Curtain;
using inroomscene::Analytics;
using inroomscene::Partner;

constexpr const char* kGardeningTag = "<color=orange>[GARDENING ACTIVITY CONTROLLER]</color> ";
constexpr const char* kSeedTag = "<color=orange>[SEED ACTIVITY CONTROLLER]</color> ";
constexpr const char* kOldTag = "<color=orange>[OLD GARDENING ACTIVITY CONTROLLER]</color> ";

const eng::Vector3 kUp{0.f, 1.f, 0.f};

// A world position tweened on the object, ending quietly when the object goes.
eng::Tween MoveTo(eng::GameObject& object, eng::Vector3 end, float duration) {
    // The tween outlives this call, so it holds a Ref that it can test at each step; a plain
    // reference would dangle once the object is destroyed.
    const eng::Ref<eng::GameObject> self(&object);
    return eng::Tweens::To([self] { return self ? self->transform().position() : eng::Vector3{}; },
                           [self](eng::Vector3 v) {
                               if (self) self->transform().SetPosition(v);
                           },
                           end, duration);
}

}  // namespace

// ---- States ----------------------------------------------------------------------------------

void TempGardeningActivityLoadingState::Enter() {
    controller->StartRoutine(controller->LoadingRoutine());
    if (ProjectAudioManager* cues = Cues()) cues->PlayActivityMusic();
}

void TempGardeningActivityOpeningState::Enter() { controller->StartRoutine(controller->OpeningRoutine()); }

// Watering hides the panels, so coming back from it has to show them again; after opening they are
// already up. This also works when a level-up interrupted the watering: LevelUpPause makes
// watering current again before it replays the change to idle, so the previous state seen here is
// still watering.
void TempGardeningActivityIdleState::Enter() {
    if (controller->StateMachine()->PreviousState() == controller->WateringState()) controller->ShowPanels();
}

void TempGardeningActivityWateringState::Enter() { controller->StartRoutine(controller->WateringRoutine()); }

void TempGardeningActivityClosingState::Enter() { controller->StartRoutine(controller->ClosingRoutine()); }

// ---- Controller ------------------------------------------------------------------------------

TempGardeningActivityController::TempGardeningActivityController() = default;
TempGardeningActivityController::~TempGardeningActivityController() = default;

void TempGardeningActivityController::Init() {
    // The machine is replaced before the states are, so it does not keep a pointer to a state that
    // the assignments below destroy.
    stateMachine = bm::StateMachine();
    loadingState = std::make_unique<TempGardeningActivityLoadingState>(*this);
    openingState = std::make_unique<TempGardeningActivityOpeningState>(*this);
    closingState = std::make_unique<TempGardeningActivityClosingState>(*this);
    idleState = std::make_unique<TempGardeningActivityIdleState>(*this);
    showingPopupState = std::make_unique<TempGardeningActivityState>(*this);
    wateringState = std::make_unique<TempGardeningActivityWateringState>(*this);
    // Last, because entering the loading state starts a routine that goes on to use the other
    // states.
    stateMachine.ChangeState(*loadingState);
}

// One particle system serves every puff. It is moved before it plays, so the burst starts at the
// new place.
void TempGardeningActivityController::PlayPuff(eng::Vector3 position) {
    if (puffParticleSystem == nullptr) return;
    puffParticleSystem->transform().SetPosition(position);
    puffParticleSystem->Play();
}

// ---- Patches ---------------------------------------------------------------------------------

bool TempGardeningActivityController::IsThereAnyDirtPatchAvailable() const {
    return std::any_of(dirtPatches.begin(), dirtPatches.end(), [](const WorldInteractiveDirtPatch* p) { return p != nullptr && p->IsAvailable(); });
}

// The position in `dirtPatches` is what the save stores for a plant, so reordering that list would
// move saved plants to other patches. A null or unlisted patch gives -1, which callers treat as an
// error.
int32_t TempGardeningActivityController::GetPatchIndex(const WorldInteractiveDirtPatch* patch) const {
    if (patch == nullptr) return -1;
    const auto it = std::find(dirtPatches.begin(), dirtPatches.end(), patch);
    return it != dirtPatches.end() ? static_cast<int32_t>(it - dirtPatches.begin()) : -1;
}

// Keeps the current choice while it can still take a seed, otherwise takes the first free patch in
// list order. With no free patch the old choice is left in place, and the arrow refresh hides the
// arrow because that patch is taken.
void TempGardeningActivityController::SelectNextAvailableDirtyPatch() {
    if (!(selectedPatch && selectedPatch->IsAvailable()))
        for (WorldInteractiveDirtPatch* patch : dirtPatches)
            if (patch != nullptr && patch->IsAvailable()) {
                selectedPatch = patch;
                break;
            }
    RefreshPointingArrow();
}

void TempGardeningActivityController::OnSelectedPatch(WorldInteractiveDirtPatch& patch) {
    if (selectedPatch.Get() == &patch) return;
    selectedPatch = &patch;
    RefreshPointingArrow();
}

void TempGardeningActivityController::RefreshPointingArrow() {
    if (arrowPointerTransform == nullptr) return;
    // The running loop is ended by its id first; otherwise two endless sequences would pull the
    // arrow between two patches.
    eng::Tweens::Kill(std::string(ArrowTweenId));
    WorldInteractiveDirtPatch* patch = selectedPatch.Get();
    // A taken patch is no target either: the arrow shows only over a patch the next seed can take.
    if (patch == nullptr || !patch->IsAvailable()) {
        arrowPointerTransform->gameObject()->SetActive(false);
        return;
    }
    arrowPointerTransform->gameObject()->SetActive(true);
    // For a patch at height 0 the arrow bobs between 0.10 and 0.11, taking 0.35 seconds each way,
    // until the sequence is killed by its id.
    const eng::Vector3 at = patch->transform().position() + kUp * 0.1f;
    arrowPointerTransform->SetPosition(at);
    eng::GameObject& arrow = *arrowPointerTransform->gameObject();
    eng::Tweens::NewSequence()
        .SetId(std::string(ArrowTweenId))
        .Append(MoveTo(arrow, at + kUp * 0.01f, 0.35f).SetEase(eng::Ease::InOutSine))
        .Append(MoveTo(arrow, at, 0.35f).SetEase(eng::Ease::InOutSine))
        .SetLoops(-1);
}

// ---- Seeds -----------------------------------------------------------------------------------

bool TempGardeningActivityController::OnSelectConsumable(const std::shared_ptr<OldConsumableData>& record) {
    // Returning true is what allows the button to charge the player, so each check that can fail
    // comes before the packet is taken from its pool.
    if (!InState(idleState.get()) || !record) return false;
    // The patch the player chose wins if it is still free; otherwise the first free one in list
    // order is used. The old choice is cleared first, so a null afterwards means that no patch is
    // free.
    if (!(selectedPatch && selectedPatch->IsAvailable())) {
        selectedPatch.Reset();
        for (WorldInteractiveDirtPatch* patch : dirtPatches)
            if (patch != nullptr && patch->IsAvailable()) {
                selectedPatch = patch;
                break;
            }
        if (!selectedPatch) {
            eng::Log::Error(std::string(kGardeningTag) + "<color=red> All patches are busy</color>");
            return false;
        }
    }
    // The shared button interface passes the base record, while the pools are keyed by seed
    // records; the cast gives null for another kind of consumable.
    const SeedRecord seed = std::dynamic_pointer_cast<SeedConsumableData>(record);
    if (!seed) {
        eng::Log::Error(std::string(kSeedTag) + "[" + record->name + "]<color=red> is not type SeedConsumableData</color>");
        return false;
    }
    const auto it = seedDictionary.find(seed);
    if (it == seedDictionary.end()) {
        eng::Log::Error(std::string(kSeedTag) + "<color=red>Missing key for: </color>[" + seed->name + "]");
        return false;
    }
    // An emptied pool is refused here, because the dequeue below would return without a word and
    // the button would still spend a seed.
    if (it->second.Empty()) {
        eng::Log::Error(std::string(kSeedTag) + "<color=red>No packet of </color>[" + seed->name + "]<color=red> is left to drop</color>");
        return false;
    }
    DequeueConsumableGameObject(seed);
    return true;
}

void TempGardeningActivityController::DequeueConsumableGameObject(const SeedRecord& seed) {
    const auto it = seedDictionary.find(seed);
    WorldInteractiveSeed* object = it != seedDictionary.end() ? it->second.Take() : nullptr;
    if (object == nullptr) return;
    // SpawnRoutine works on `selectedPatch`, so the packet is handed to it before the next free
    // patch is looked for.
    StartRoutine(SpawnRoutine(object));
    SelectNextAvailableDirtyPatch();
}

// Drops the packet in three moves. With the ground at height 0 it appears at 0.5, rises to 0.65 in
// 0.35 seconds and falls to 0 in another 0.15. The patch squashes at 0.45 seconds, just before the
// landing at 0.5, and the packet can be tapped from 0.7 on.
eng::Routine TempGardeningActivityController::SpawnRoutine(WorldInteractiveSeed* seedObject) {
    // Held as Refs because the routine waits several times and either object may be destroyed
    // meanwhile; each is tested again after a wait before it is used.
    const eng::Ref<WorldInteractiveSeed> seed(seedObject);
    const eng::Ref<WorldInteractiveDirtPatch> patch(selectedPatch.Get());
    if (!seed || !patch) co_return;
    // The patch is marked taken and dropped from the selection before the first wait, so a second
    // seed tapped during the animation cannot land on it.
    patch->IsAvailable(false);
    patch->SetSeed(seed.Get());
    selectedPatch.Reset();
    const eng::Vector3 ground = patch->transform().position();
    PlayPuff(ground + kUp * 0.5f);
    seed->Detach();
    seed->transform().SetPosition(ground + kUp * 0.5f);
    // The link back to the patch is what Consume later uses to find the patch index.
    seed->SetPatch(patch.Get());
    seed->OnSpawn();
    // Dropped, not yet tappable.
    seed->EnableInteraction(false);
    MoveTo(*seed->gameObject(), ground + kUp * 0.65f, 0.35f).SetEase(eng::Ease::OutSine);
    co_await eng::WaitForSeconds{0.35f};
    if (!seed) co_return;
    MoveTo(*seed->gameObject(), ground, 0.15f).SetEase(eng::Ease::InSine);
    co_await eng::WaitForSeconds{0.1f};
    if (patch) patch->PlaySquash();
    co_await eng::WaitForSeconds{0.25f};
    if (seed) seed->EnableInteraction(true);
}

// Used both to fill the pools and to take back a watered packet. A seed whose record has no pool
// is left as it is; otherwise it is put in the pool and parked under the enqueue point, if there
// is one.
void TempGardeningActivityController::EnqueueSeedGameObject(WorldInteractiveSeed& seed) {
    const auto it = seedDictionary.find(seed.Data());
    if (it == seedDictionary.end()) return;
    it->second.Put(seed);
    if (enqueuePoint != nullptr) seed.Attach(*enqueuePoint);
}

// ---- Watering and reaping --------------------------------------------------------------------

bool TempGardeningActivityController::Consume(WorldInteractiveSeed& seed) {
    // While a level-up shows, the popup state is current instead of idle, so a tap is refused then
    // as well as during watering.
    if (!InState(idleState.get())) return false;
    const std::string name = seed.Data() ? seed.Data()->name : seed.gameObject()->name;
    if (!seedDictionary.contains(seed.Data())) {
        eng::Log::Error(std::string(kOldTag) + "<color=red>Dictionary no contains a key for: </color>[" + name + "]");
        return false;
    }
    // Stored in a member because the watering routine writes it into the save. Both checks are
    // made before the state changes, so a refused tap leaves the activity idle.
    selectedDirtyPatchIndex = GetPatchIndex(seed.DirtPatch());
    if (selectedDirtyPatchIndex == -1) {
        eng::Log::Error(std::string(kOldTag) + "<color=red>Dirty patch index undefined: </color>[" + name + "]");
        return false;
    }
    engagedSeedGameObject = &seed;
    // A direct change is enough here: idle was found to be current above, so no level-up is
    // holding the machine.
    stateMachine.ChangeState(*wateringState);
    return true;
}

// Collects the catalogue plants whose names are listed for this seed and picks one at random. A
// name missing from the catalogue is passed over, and a name listed twice counts twice, so with
// the list A, A, B plant A has two chances in three.
std::shared_ptr<PlantData> TempGardeningActivityController::PlantFor(const SeedConsumableData& seed) const {
    std::vector<std::shared_ptr<PlantData>> candidates;
    if (const auto it = seedPlants.find(seed.name); it != seedPlants.end())
        for (const std::string& name : it->second)
            for (const auto& plant : plantCatalogue)
                if (plant && plant->name == name) candidates.push_back(plant);
    if (candidates.empty()) return nullptr;
    // The result is used as an index, so the range's upper end must be exclusive: three candidates
    // give 0, 1 or 2. The empty case has already returned above.
    return candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
}

std::shared_ptr<PlantData> TempGardeningActivityController::PlantById(const std::string& uniqueId) const {
    for (const auto& plant : plantCatalogue)
        if (plant && plant->UniqueID() == uniqueId) return plant;
    return nullptr;
}

// Makes the plant and tells it its patch, but leaves the patch itself unchanged: both callers call
// the patch's SetPlant themselves. Null means that nothing was left in the scene.
WorldInteractivePlant* TempGardeningActivityController::CreatePlant(const std::shared_ptr<PlantData>& record, WorldInteractiveDirtPatch& patch) {
    const std::shared_ptr<const eng::Template> prefab = record ? record->InstanceablePrefab() : nullptr;
    if (!prefab) return nullptr;
    eng::GameObject* parent = patch.PlantPosition() != nullptr ? patch.PlantPosition()->gameObject() : patch.gameObject();
    eng::GameObject* copy = eng::Instantiate(*prefab, parent, false);
    auto* plant = copy != nullptr ? copy->GetComponent<WorldInteractivePlant>() : nullptr;
    if (plant == nullptr) {
        // A template without the plant component would otherwise leave a stray object standing on
        // the patch.
        if (copy != nullptr) eng::Destroy(copy);
        return nullptr;
    }
    plant->SetPlant(patch, record, *this);
    return plant;
}

// Turns the engaged packet into a plant over firstWateringSeconds plus two waits of 2 seconds. The
// plant is created before anything is saved or hidden, so a seed with no plant can return to idle
// with the packet still in place.
eng::Routine TempGardeningActivityController::WateringRoutine() {
    const eng::Ref<WorldInteractiveSeed> seed(engagedSeedGameObject.Get());
    WorldInteractiveDirtPatch* patch = seed ? seed->DirtPatch() : nullptr;
    const std::shared_ptr<PlantData> record = seed && seed->Data() ? PlantFor(*seed->Data()) : nullptr;
    WorldInteractivePlant* plant = patch != nullptr && record ? CreatePlant(record, *patch) : nullptr;
    if (plant == nullptr) {
        // Nothing can grow from it: the packet stays on its patch, tappable again.
        eng::Log::Error(std::string(kOldTag) + "<color=red>No plant grows from </color>[" + (seed && seed->Data() ? seed->Data()->name : std::string()) + "]");
        if (seed) seed->EnableInteraction(true);
        engagedSeedGameObject.Reset();
        ChangeTo(*idleState);
        co_return;
    }
    // The first step: the plant is put down and listed, and the partner waters.
    growingPlant = plant;
    // The plant stays unavailable while it grows and is released at the end of the routine.
    plant->IsAvailable(false);
    patch->SetPlant(plant);
    for (WorldInteractiveDirtPatch* other : dirtPatches)
        if (other != nullptr && other != patch && other->Seed() != nullptr) other->Seed()->EnableInteraction(false);
    // Saved before the first wait, so a run that ends during the animation still finds the plant
    // in its list, and RestorePlants puts it up already grown.
    gardeningSaveData.plants.push_back({record->UniqueID(), record->name, selectedDirtyPatchIndex});
    SaveData();
    // The packet is planted: it no longer waits to go back to the player.
    if (seed && seed->Data()) OwedActivityRewards::SeedTaken(seed->Data()->InventoryUniqueID());
    if (DailyTasksManager* tasks = DailyTasksManager::Registered()) tasks->UpdateTask(Quest::Plant1Seed);
    // The panels are not shown again here; the idle state does that when it is entered from
    // watering.
    HidePanels();
    if (PartnerController* partner = Partner()) partner->StartWatering(patch->transform().position());
    co_await eng::WaitForSeconds{firstWateringSeconds};

    if (seed) seed->StartBeat();
    co_await eng::WaitForSeconds{2.f};

    // The other packets react again from here, but Consume still refuses them until the activity
    // is back in idle.
    for (WorldInteractiveDirtPatch* other : dirtPatches)
        if (other != nullptr && other != patch && other->Seed() != nullptr) {
            other->Seed()->EnableInteraction(true);
            other->Seed()->PlayTapIndicator();
        }
    if (seed) {
        // The puff comes first because returning the packet to the pool may move it away from the
        // patch.
        PlayPuff(seed->transform().position());
        seed->Germinate();
        seed->SetPatch(nullptr);
        EnqueueSeedGameObject(*seed.Get());
    }
    if (patch != nullptr) patch->SetSeed(nullptr);
    // Read through the Ref after each wait instead of through the local pointer, which would
    // dangle if the plant were destroyed in between.
    if (WorldInteractivePlant* grown = growingPlant.Get()) grown->Grow();
    co_await eng::WaitForSeconds{2.f};

    // The boost can bring on a level-up, which is why the change below goes through ChangeTo: it
    // is then queued and made when the level-up ends.
    if (experienceBooster != nullptr) experienceBooster->Boost();
    if (WorldInteractivePlant* grown = growingPlant.Get()) grown->IsAvailable(true);
    growingPlant.Reset();
    engagedSeedGameObject.Reset();
    ChangeTo(*idleState);
}

// Frees the patch, then pays for the plant if the save lists it with the same id and patch index.
// A plant without a matching entry clears its patch but pays nothing.
void TempGardeningActivityController::OnReapPlant(WorldInteractivePlant& plant) {
    WorldInteractiveDirtPatch* patch = plant.DirtPatch();
    const int32_t index = GetPatchIndex(patch);
    const std::string name = plant.Data() ? plant.Data()->name : plant.gameObject()->name;
    if (index == -1) {
        eng::Log::Error(std::string(kGardeningTag) + "<color=red>Dirty patch index undefined: </color>[" + name + "]");
        return;
    }
    patch->ClearPatch();
    const std::string id = plant.Data() ? plant.Data()->UniqueID() : std::string();
    auto& plants = gardeningSaveData.plants;
    // Counts down without wrapping the unsigned index: three entries are visited as 2, 1, 0, and
    // an empty list is not entered at all.
    for (size_t i = plants.size(); i-- > 0;) {
        if (plants[i].plantUniqueId != id || plants[i].dirtyPatchIndex != index) continue;
        if (CurrencyManager* currencies = CurrencyManager::Registered())
            currencies->AddSoftCurrencyFromWorld(plant.transform().position(), currencyReward);
        // The erase invalidates positions behind it, but the loop breaks right after, so one
        // reaping removes one entry and pays once.
        plants.erase(plants.begin() + static_cast<std::ptrdiff_t>(i));
        SaveData();
        break;
    }
    // The freed patch may be the only one open, so the selection and the arrow are refreshed now.
    SelectNextAvailableDirtyPatch();
}

// ---- Saved plants ----------------------------------------------------------------------------

void TempGardeningActivityController::SaveData() { rawGardeningSaveData.Value(eng::RecordJson::ToJson(gardeningSaveData)); }

// Begins with an empty record, which stays in use when nothing is stored or when the text yields
// no record.
void TempGardeningActivityController::ReadSaveData() {
    gardeningSaveData = GardeningSaveData{};
    const std::string text = rawGardeningSaveData.Value();
    if (text.empty()) return;
    StoredRecord<GardeningSaveData> stored = ReadStoredRecord<GardeningSaveData>(text, UnreadableKey, "DELETEGardeningSaveData", RecordReading::Strict);
    if (stored.record) gardeningSaveData = std::move(*stored.record);
}

// Puts each saved plant back on its patch if its id is known, its index is in range and the patch
// is still free. With four patches, indexes -1 and 4 are left out; if two entries name patch 2,
// the first stands and the second is left out because the first has taken it.
void TempGardeningActivityController::RestorePlants() {
    std::vector<PlantIdentity> standing;
    bool dropped = false;
    for (const PlantIdentity& entry : gardeningSaveData.plants) {
        const std::shared_ptr<PlantData> record = PlantById(entry.plantUniqueId);
        const bool inRange = entry.dirtyPatchIndex >= 0 && entry.dirtyPatchIndex < static_cast<int32_t>(dirtPatches.size());
        WorldInteractiveDirtPatch* patch = inRange ? dirtPatches[static_cast<size_t>(entry.dirtyPatchIndex)] : nullptr;
        WorldInteractivePlant* plant = record && patch != nullptr && patch->IsAvailable() ? CreatePlant(record, *patch) : nullptr;
        if (plant == nullptr) {
            eng::Log::Error("<color=red>The saved plant " + entry.plantName + " (" + entry.plantUniqueId + ") on patch " +
                            std::to_string(entry.dirtyPatchIndex) + " cannot stand in the room; it is left out</color>");
            dropped = true;
            continue;
        }
        // Taken at once, so that a later entry in this same loop sees the patch as occupied.
        patch->IsAvailable(false);
        patch->SetPlant(plant);
        plant->IsAvailable(true);
        // A restored plant goes straight to idling and can be reaped, without the growth shown
        // after watering.
        plant->Idle();
        standing.push_back(entry);
    }
    // With nothing left out, the list in memory already equals the stored one and no write is
    // needed.
    if (!dropped) return;
    // The whole list is kept aside first; without that copy the stored text is not replaced.
    const std::string text = rawGardeningSaveData.Value();
    if (eng::PlayerPrefs::SetString(UnreadableKey, text)) {
        eng::Log::Error(std::string("<color=red>The saved plants are kept under ") + UnreadableKey + " and the ones that stand are stored</color>");
        gardeningSaveData.plants = standing;
        SaveData();
    } else {
        gardeningSaveData.plants = standing;
        eng::Log::Error(std::string("<color=red>The saved plants could not be kept under ") + UnreadableKey + "; the stored list is left as it is</color>");
    }
}

void TempGardeningActivityController::FillPools() {
    // Without an enqueue point the pooled packets are made under the controller's own object.
    eng::GameObject& parent = enqueuePoint != nullptr ? *enqueuePoint->gameObject() : *gameObject();
    const auto offered = FillConsumablePools(seedCatalogue, seedDictionary, poolSizePerSeed, parent, *this,
                                             [this](WorldInteractiveSeed& seed) { EnqueueSeedGameObject(seed); }, kSeedTag);
    // Appended to the list, not assigned, so this is meant to run once per scene. The list is what
    // the seed buttons are made from later.
    seedAvailableList.insert(seedAvailableList.end(), offered.begin(), offered.end());
}

// ---- The states' routines --------------------------------------------------------------------

eng::Routine TempGardeningActivityController::LoadingRoutine() {
    if (puffParticleSystem != nullptr) puffParticleSystem->Stop();
    co_await eng::WaitForEndOfFrame{};
    // The order matters from here on: the save is read before plants are restored from it, and the
    // free patch is chosen after the restored plants have taken theirs.
    ReadSaveData();
    co_await eng::WaitForEndOfFrame{};
    FillPools();
    RestorePlants();
    SelectNextAvailableDirtyPatch();
    PartnerController* partner = Partner();
    if (partner != nullptr && waterCanPrefab && partner->RightHandAttachPoint() != nullptr) {
        eng::GameObject* copy = eng::Instantiate(*waterCanPrefab, partner->RightHandAttachPoint()->gameObject(), false);
        if (WaterCan* can = copy != nullptr ? copy->GetComponent<WaterCan>() : nullptr) {
            // Cleared so that the can sits exactly at the hand's attach point, whatever offset its
            // template holds.
            can->transform().localPosition = eng::Vector3{};
            can->transform().localRotation = eng::Quaternion::identity();
            // Kept so that the closing routine can destroy the can, which hangs on the partner and
            // not on this scene's objects.
            waterCanInstance = can;
            partner->SetWaterCan(can);
        }
    }
    SwitchBackground();
    // Needs the list filled by FillPools above; earlier it would make no buttons.
    ReloadButtons(seedAvailableList);
    stateMachine.ChangeState(*openingState);
}

eng::Routine TempGardeningActivityController::OpeningRoutine() {
    if (PartnerController* partner = Partner()) partner->OnEnterGardeningActivity();
    co_await OpenToIdle();
}

// Hands and panels are released first, then the curtain covers the room, and only then are packets
// and the can cleared away, out of sight. FinishClosing comes last, after the inventory has been
// settled.
eng::Routine TempGardeningActivityController::ClosingRoutine() {
    co_await ReleaseHandsAndHidePanels();
    if (TransitionBackground* curtain = Curtain()) {
        curtain->Show();
        co_await eng::WaitForSeconds{curtain->ShowDuration()};
    }
    // A packet dropped but never watered goes back to the player's seeds.
    for (WorldInteractiveDirtPatch* patch : dirtPatches)
        if (patch != nullptr && patch->Seed() != nullptr && patch->Plant() == nullptr && patch->Seed()->Data()) {
            // A patch with a plant is skipped because its seed was already used up when watering
            // began. For the others the seed is added back and then struck from the owed list, so
            // the next start does not give it a second time.
            patch->Seed()->Data()->AddItemToInventory(1, false);
            OwedActivityRewards::SeedTaken(patch->Seed()->Data()->InventoryUniqueID());
        }
    if (WaterCan* can = waterCanInstance.Get()) can->DestroyMe();
    waterCanInstance.Reset();
    FinishClosing();
}

// ---- Seed button -----------------------------------------------------------------------------

void SeedButton::OnButtonOnTap() {
    // Settles how the seed is paid for before it is placed: a seed in stock is used first, then a
    // rewarded video if the record uses ads, then the store. Without a controller, a record or a
    // free moment to plant, the button shakes and nothing is charged.
    ProjectAudioManager* cues = ProjectAudioManager::Registered();
    if (activityController == nullptr || !activityController->CanSelectConsumable() || !data) {
        if (cues != nullptr) cues->PlayWrongAction();
        HoritzontalShakeEffect();
        return;
    }
    if (amount <= 0) {
        if (data->UsesAds()) {
            // Returns here because the video ends later; OnAdCompleted carries on from that point.
            ShowRewardedVideo();
            return;
        }
        if (!data->TryBuyingItemFromStore(store.get())) {
            FailPurchase();
            return;
        }
        CallPurchasedAnalytic();
    }
    SetSeedInScene();
}

// Places the packet first and charges for it afterwards. If the controller refuses, the button
// shakes and the inventory is untouched, so a seed just bought or earned is not lost.
void SeedButton::SetSeedInScene() {
    if (activityController == nullptr || !activityController->OnSelectConsumable(data)) {
        HoritzontalShakeEffect();
        return;
    }
    if (ProjectAudioManager* cues = ProjectAudioManager::Registered()) cues->PlayPurchaseConsumable();
    // The packet in the room is the player's seed: it leaves the inventory as it is dropped.
    data->SpendItemFromInventory(1);
    // Stored in the same write: until it is watered the packet is still the player's, and a run
    // that ends first gives it back at the next start.
    OwedActivityRewards::SeedWaits(data->InventoryUniqueID());
    // The floor matters when the shown amount is already 0, as after a video: 0 - 1 becomes 0 and
    // not -1.
    amount = std::max(0, amount - 1);
    RefreshMidPlanting();
    VerticalShakeEffect();
}

// Updates just the part of the button that changed: at 0 it switches to the video or the buy look,
// and above 0 it rewrites the number.
void SeedButton::RefreshMidPlanting() {
    if (!data) return;
    if (amount <= 0) {
        if (data->UsesAds()) ShowVideoLook();
        else ShowBuyLook();
        return;
    }
    if (availableTextGtx != nullptr) availableTextGtx->text = std::to_string(amount);
}

// An unfinished video gives nothing and reports a failed purchase. A finished one adds the seed to
// the inventory, and SetSeedInScene spends it again if the packet can be dropped; if the activity
// is no longer idle, the seed simply stays with the player.
void SeedButton::OnAdCompleted(PlacementReward, bool completed) {
    if (!completed || !data) {
        CallAdAnalytic(false);
        onFailToBuy.Invoke();
        return;
    }
    CallAdAnalytic(true);
    data->AddItemToInventory(1, false);
    SetSeedInScene();
}

// Sends the record's name along, so it needs a record as well as the analytics manager; without
// either, nothing is sent.
void SeedButton::CallAdAnalytic(bool completed) {
    if (PartnerAnalyticsManager* analytics = Analytics(); analytics != nullptr && data)
        analytics->Send_Ad_Watched_BuySeed_Analytic(data->name, completed);
}

void SeedButton::CallPurchasedAnalytic() {
    if (PartnerAnalyticsManager* analytics = Analytics()) analytics->Send_Seed_Item_Purchased_Analytic();
}

}  // namespace bm

/*
 * Builds the object tree of the in-room planting from one JSON document and registers the template
 * types it uses. BuildPlantingScene creates the controller first, fills its values and catalogues,
 * then hangs the room, the patches and the interface under the same root. The controller is the
 * shared hub: the helpers receive it, and a patch's selection event leads back to it. Missing JSON
 * entries mostly fall back to defaults written here, while a missing document stops the build
 * before any object exists.
 */
#include <mutex>
#include <string>

#include "activities/common/ScenePieces.h"
#include "activities/inroom/ActivityData.h"
#include "activities/inroom/PlantingActivity.h"
#include "activities/inroom/WorldPlanting.h"
#include "activities/photobooth/SceneDataValues.h"
#include "economy/levels/LevelManager.h"
#include "economy/trading/NStoreObject.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "framework/ui/QuarnTemplateTypes.h"
#include "partner/controller/WaterCan.h"
#include "platform/core/Log.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderers.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTemplateTypes.h"
#include "rooms/decoration/DecorationRecords.h"
#include "shell/databases/MissingRecords.h"
#include "shell/widgets/JuiceEffects.h"

namespace bm {
namespace {

using scenedata::Number;

constexpr const char* SceneData = "scenes/PlantingActivity";

// Accepts only an array of exactly three numbers; anything else gives the whole fallback, never a
// mix of both. So [1, 0] or [1, "0", 2] yields the fallback, and [1, 0, 2] yields (1, 0, 2).
eng::Vector3 Position(const eng::Json& value, eng::Vector3 fallback) {
    if (!value.is_array() || value.size() != 3) return fallback;
    for (const auto& v : value)
        if (!v.is_number()) return fallback;
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// Makes one tappable patch at a local position under the parent. The index only goes into the
// object's name; the caller's push order decides the patch's place in dirtPatches.
WorldInteractiveDirtPatch* BuildPatch(TempGardeningActivityController& controller, eng::GameObject* parent, int index, eng::Vector3 at) {
    eng::GameObject* object = eng::GameObject::Create("DirtPatch_" + std::to_string(index), parent);
    object->transform().localPosition = at;
    auto* patch = object->AddComponent<WorldInteractiveDirtPatch>();
    auto* box = object->AddComponent<eng::BoxCollider>();
    box->layer = WorldTapLayers::RoomsAndStores;
    box->size = {0.5f, 0.1f, 0.5f};
    patch->triggerCollider = box;
    // A child object, so whatever is placed at this point follows the patch's own position.
    patch->plantPosition = &eng::GameObject::Create("PlantPosition", object)->transform();
    // The handlers outlive this function, so they capture Refs and test them before each use
    // instead of keeping raw pointers.
    const eng::Ref<WorldInteractiveDirtPatch> self(patch);
    auto* trigger = object->AddComponent<WorldTapTrigger>();
    trigger->onPointerDown.Add([self] { if (self) self->OnPointerDown(); });
    trigger->onPointerUp.Add([self] { if (self) self->OnPointerUp(); });
    trigger->onTap.Add([self] { if (self) self->OnSelected(); });
    const eng::Ref<TempGardeningActivityController> scene(&controller);
    // The patch itself knows nothing of the controller; this link forwards its selection to
    // OnSelectedPatch.
    patch->onSelect.Add([scene, self] {
        if (scene && self) scene->OnSelectedPatch(*self.Get());
    });
    return patch;
}

// A missing button template is only logged: the interface is still returned, with seedButtonPrefab
// null.
TempGardeningActivityUIController* BuildInterface(TempGardeningActivityController& controller, eng::GameObject* root, const eng::Json& data) {
    auto* ui = inroomscene::BuildInterface<TempGardeningActivityUIController>(controller, *root, data, "PlantingCanvas",
                                                                              "PlantingBackButton", "SeedButtons");
    ui->seedButtonPrefab = eng::Resources::Load<eng::Template>(data.value("seedButton", std::string("InRoom/Prefabs/SeedButton")));
    if (!ui->seedButtonPrefab) eng::Log::Error("<color=red>The planting has no seed button template</color>");
    return ui;
}

}  // namespace

// May be called repeatedly: the once_flag lets the registrations run a single time per process.
void RegisterGardeningInRoomTemplateTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        inroomscene::RegisterPanelTemplateTypes();
        RegisterPlantingTemplateTypes();
        RegisterWaterCanTemplateType();
        inroomscene::RegisterButtonTemplateType<SeedButton>();
    });
}

// Leaves the scene untouched when the document is absent or is not a JSON object, since the check
// comes before the first Create.
void BuildPlantingScene() {
    const auto loaded = eng::Resources::LoadJson(SceneData);
    if (loaded == nullptr || !loaded->is_object()) {
        eng::Log::Error(std::string("<color=red>Planting scene data is missing at ") + SceneData + "</color>");
        return;
    }
    // Done ahead of the template loads below, so the type names those templates may use are
    // already known.
    RegisterGardeningInRoomTemplateTypes();
    const eng::Json& data = *loaded;
    eng::GameObject* root = eng::GameObject::Create("PlantingActivityController");
    auto* controller = root->AddComponent<TempGardeningActivityController>();
    inroomscene::SetActivityValues(*controller, data);
    // The cast drops the fraction, so 2.9 in the data gives 2 objects per seed.
    controller->poolSizePerSeed = static_cast<int>(Number(data, "poolSizePerSeed", 2.f));
    controller->firstWateringSeconds = Number(data, "firstWateringSeconds", 1.f);
    controller->seedCatalogue = eng::DataAssets::LoadAll<SeedConsumableData>(data.value("seeds", std::string("ScriptableObjectsRuntime/Seeds")));
    controller->plantCatalogue = eng::DataAssets::LoadAll<PlantData>(data.value("plants", std::string("ScriptableObjectsRuntime/RoomPlants")));
    // The folders are loaded whole: a seed or plant whose file is gone or of another kind is named
    // here. Seeds and plants share one inventory, so both lists answer for it.
    std::vector<std::shared_ptr<SellablePartnerItemData>> records(controller->seedCatalogue.begin(), controller->seedCatalogue.end());
    // The combined list holds base-class pointers that share ownership with the two catalogues;
    // the records are not copied.
    records.insert(records.end(), controller->plantCatalogue.begin(), controller->plantCatalogue.end());
    ReportMissingRecordsOf(records);
    // Kept in a named local because items() refers to the object it walks, which must live until
    // the loop ends.
    const eng::Json seedPlants = data.value("seedPlants", eng::Json::object());
    // Non-string plants are skipped, and a seed gains a map entry only with its first string:
    // {"a": ["x", 3, "y"], "b": [3]} gives a with x and y, and no b.
    for (const auto& [seed, plants] : seedPlants.items())
        for (const auto& plant : plants)
            if (plant.is_string()) controller->seedPlants[seed].push_back(plant.get<std::string>());
    controller->waterCanPrefab = eng::Resources::Load<eng::Template>(data.value("waterCan", std::string("Gardening/Prefabs/WaterCan")));
    root->AddComponent<PartnerActivitiesManager>()->Load();

    const eng::Json spots = data.value("spots", eng::Json::object());
    eng::GameObject* room = eng::GameObject::Create("Room", root);
    controller->enqueuePoint = &scenepieces::Spot("EnqueuePoint", room, spots, {0.f, -5.f, 0.f})->transform();
    eng::GameObject* arrow = eng::GameObject::Create("ArrowPointer", room);
    arrow->SetActive(false);
    controller->arrowPointerTransform = &arrow->transform();
    controller->puffParticleSystem = eng::GameObject::Create("Puff", room)->AddComponent<eng::ParticleSystem>();
    controller->experienceBooster = inroomscene::BuildExperienceBooster(room, data, spots);
    const eng::Json patches = data.value("patches", eng::Json::array());
    int index = 0;
    // An entry with a bad position still produces a patch, so the following ones keep their
    // indexes. The fallback spreads patches along x by the collider's width: index 2 lands at (1,
    // 0, -1).
    for (const auto& at : patches) {
        controller->dirtPatches.push_back(BuildPatch(*controller, room, index, Position(at, {0.5f * static_cast<float>(index), 0.f, -1.f})));
        ++index;
    }
    controller->uiController = BuildInterface(*controller, root, data);
}

}  // namespace bm

/*
 * Builds the feeding scene in code from one JSON resource: a root object carrying the controller,
 * the food catalogue and the partner activities manager, a room of named points, and the canvas
 * with its buttons. The scene values go into the controller first, then the room's points, then
 * the interface, which is given the finished controller. Missing numbers fall back to the defaults
 * written at each call, so the data needs to name just what differs. The template types must be
 * registered before a food button can be made from its template, so the interface builder does
 * that itself.
 */
#include <mutex>
#include <string>

#include "activities/common/ScenePieces.h"
#include "activities/inroom/ActivityData.h"
#include "activities/inroom/EatingActivity.h"
#include "activities/inroom/EatingActivityDatabaseManager.h"
#include "activities/inroom/WorldInteractiveFoodConsumable.h"
#include "activities/photobooth/SceneDataValues.h"
#include "economy/levels/LevelManager.h"
#include "economy/trading/NStoreObject.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "framework/ui/QuarnTemplateTypes.h"
#include "platform/core/Log.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTemplateTypes.h"
#include "rooms/decoration/DecorationRecords.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/widgets/JuiceEffects.h"

namespace bm {
namespace {

using scenepieces::Spot;
using scenedata::Number;

constexpr const char* SceneData = "scenes/EatingActivity";

eng::ParticleSystem* Particles(const char* name, eng::GameObject* parent) {
    return eng::GameObject::Create(name, parent)->AddComponent<eng::ParticleSystem>();
}

// The shared builder makes the canvas, back button and button row; what is added here is the food
// button's template. A missing template is logged and the interface is still returned, so the rest
// of the scene stands without it.
TempEatingActivityUIController* BuildInterface(TempEatingActivityController& controller, eng::GameObject* root, const eng::Json& data) {
    auto* ui = inroomscene::BuildInterface<TempEatingActivityUIController>(controller, *root, data, "EatingCanvas", "EatingBackButton",
                                                                           "FoodButtons");
    // Registered before the load, so that the types named by the button's template are known by
    // the time it is used.
    RegisterEatingTemplateTypes();
    ui->foodButtonPrefab = eng::Resources::Load<eng::Template>(data.value("foodButton", std::string("InRoom/Prefabs/FoodButton")));
    if (!ui->foodButtonPrefab) eng::Log::Error("<color=red>The feeding has no food button template</color>");
    return ui;
}

}  // namespace

// May be called again for each scene built: the once flag lets the registrations run a single
// time, and a concurrent caller waits until they are done.
void RegisterEatingTemplateTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        inroomscene::RegisterPanelTemplateTypes();
        RegisterFoodTemplateTypes();
        inroomscene::RegisterButtonTemplateType<FoodButton>();
    });
}

void BuildEatingScene() {
    const auto loaded = eng::Resources::LoadJson(SceneData);
    // Checked before any object is created, so bad data leaves no half-built scene behind.
    if (loaded == nullptr || !loaded->is_object()) {
        eng::Log::Error(std::string("<color=red>Feeding scene data is missing at ") + SceneData + "</color>");
        return;
    }
    // A reference into the loaded document, so `loaded` has to stay alive until the end of the
    // function.
    const eng::Json& data = *loaded;
    eng::GameObject* root = eng::GameObject::Create("EatingActivityController");
    auto* controller = root->AddComponent<TempEatingActivityController>();
    inroomscene::SetActivityValues(*controller, data);
    // The cast drops any fraction: 2.9 in the data gives a pool of 2.
    controller->poolSizePerFood = static_cast<int>(Number(data, "poolSizePerFood", 2.f));
    controller->catalogue = root->AddComponent<EatingActivityDatabaseManager>();
    root->AddComponent<PartnerActivitiesManager>()->Load();

    const eng::Json spots = data.value("spots", eng::Json::object());
    eng::GameObject* room = eng::GameObject::Create("Room", root);
    controller->leftHandPoint = Spot("LeftHandPoint", room, spots, {-0.25f, 1.05f, -0.3f});
    controller->rightHandPoint = Spot("RightHandPoint", room, spots, {0.25f, 1.05f, -0.3f});
    controller->dequeuePoint = &Spot("DequeuePoint", room, spots, {0.f, 0.9f, -0.8f})->transform();
    controller->enqueuePoint = &Spot("EnqueuePoint", room, spots, {0.f, -5.f, 0.f})->transform();
    controller->experienceBooster = inroomscene::BuildExperienceBooster(room, data, spots);
    // Both particle systems are children of the dequeue point, so that point has to exist before
    // these lines.
    controller->spawnParticleSystem = Particles("SpawnParticles", controller->dequeuePoint->gameObject());
    controller->availableConsumableParticleSystem = Particles("AvailableParticles", controller->dequeuePoint->gameObject());
    controller->uiController = BuildInterface(*controller, root, data);
}

}  // namespace bm

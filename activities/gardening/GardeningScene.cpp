/*
 * Builds the garden's object tree at run time from a JSON asset and hands its parts to a
 * GardeningSceneController. BuildGardeningScene loads the data and creates the controller, then
 * one helper fills in the plot and another builds the canvas. Control comes back through taps and
 * buttons, whose handlers call the controller's public methods. The controller's Init binds the
 * marks of the cutscene built here, so the director has to be assigned before Init runs.
 */
#include <string>

#include "activities/common/ScenePieces.h"
#include "activities/gardening/GardeningSceneController.h"
#include "activities/gardening/GardeningUI.h"
#include "activities/photobooth/SceneDataValues.h"
#include "economy/trading/NStoreObject.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/controller/WaterCan.h"
#include "partner/input/WorldTapTrigger.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rooms/decoration/DecorationRecords.h"

namespace bm {
namespace {

using scenepieces::Spot;
using scenepieces::Panel;
using scenepieces::Picture;

constexpr const char* SceneData = "scenes/GardeningActivity";
// The index is the seed number: seed 0 is Green, 1 is Yellow, 2 is Red. The growth objects, their
// copies, the seeds and the packets are built in this same order, so reordering the names changes
// which objects a stored seed shows.
constexpr const char* ColourNames[GardeningSceneController::Colours] = {"Green", "Yellow", "Red"};

QuarnButton* Button(const std::string& name, eng::GameObject* parent, eng::Vector2 size, eng::Vector2 position = {}) {
    return scenepieces::Button(name, parent, size, position, "Gardening");
}

// The data's controllerKey wins over the fallback path. When no controller can be loaded, the
// object and its Animator are still created and returned, just without a controller.
eng::Animator* AnimatedObject(const std::string& name, eng::GameObject* parent, const eng::Json& data, const char* controllerKey,
                              const char* fallbackController) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    auto* animator = object->AddComponent<eng::Animator>();
    if (auto controller = eng::LoadAnimatorController(data.value(controllerKey, std::string(fallbackController)),
                                                      std::string("the gardening scene's \"") + controllerKey + "\""))
        animator->SetController(controller);
    return animator;
}

void BuildPlot(GardeningSceneController& c, eng::GameObject* root, const eng::Json& data) {
    const eng::Json spots = data.value("spots", eng::Json::object());
    eng::GameObject* plot = Spot("Plot", root, spots, {0.f, 0.f, 0.8f});
    c.wateringTarget = &Spot("WateringTarget", plot, spots, {0.f, 0.05f, 0.f})->transform();
    c.plantSpawnPoint = &Spot("PlantSpawnPoint", plot, spots, {0.f, 0.1f, 0.f})->transform();
    eng::Animator* growth[GardeningSceneController::Colours] = {};
    // The three growth objects read the same "growthAnimator" key, so they share one controller
    // asset and differ here in name only.
    for (int i = 0; i < GardeningSceneController::Colours; ++i)
        growth[i] = AnimatedObject(std::string("Gacha") + ColourNames[i], plot, data, "growthAnimator", "Gardening/GachaAnimator");
    // SetGacha lists these three fields as indices 0, 1 and 2, so they must be filled in the order
    // of ColourNames.
    c.gacha1Animator = growth[0];
    c.gacha2Animator = growth[1];
    c.gacha3Animator = growth[2];
    // The copies share a parent with its own active flag. SetGacha can pick a copy while the
    // parent is hidden, and SwitchGacha then reveals it by switching on the parent.
    c.gachaCopiesParent = eng::GameObject::Create("HarvestGachas", plot);
    for (int i = 0; i < GardeningSceneController::Colours; ++i)
        c.gachaCopies[static_cast<size_t>(i)] = eng::GameObject::Create(std::string("HarvestGacha") + ColourNames[i], c.gachaCopiesParent);
    c.seedAnimator = AnimatedObject("Seed", plot, data, "seedAnimator", "Gardening/SeedAnimator");
    for (int i = 0; i < GardeningSceneController::Colours; ++i) {
        c.seeds[static_cast<size_t>(i)] = eng::GameObject::Create(std::string(ColourNames[i]) + "Seed", c.seedAnimator->gameObject());
        c.seedPackets[static_cast<size_t>(i)] = eng::GameObject::Create(std::string(ColourNames[i]) + "SeedPacket", c.seedAnimator->gameObject());
    }
    // The ready plant takes a tap anywhere on the plot.
    eng::GameObject* tap = eng::GameObject::Create("HarvestTrigger", plot);
    auto* box = tap->AddComponent<eng::BoxCollider>();
    // With a height of 0.8 and a centre at 0.4, the box reaches from 0 to 0.8 above the plot's
    // origin, so it stands on the plot instead of sinking halfway into it.
    box->size = {0.8f, 0.8f, 0.8f};
    box->center = {0.f, 0.4f, 0.f};
    box->layer = WorldTapLayers::RoomsAndStores;
    // The handler keeps a Ref and tests it on each tap, since the trigger could still fire after
    // the controller is gone.
    const eng::Ref<GardeningSceneController> scene(&c);
    tap->AddComponent<WorldTapTrigger>()->onTap.Add([scene] {
        if (scene) scene->Harvest();
    });
    c.harvestTapObject = tap;
    // The hint hangs under the tap object, so the ready state shows and hides both by switching
    // that one object.
    c.handTapAnimator = AnimatedObject("HandTapHint", tap, data, "handAnimator", "Gardening/HandTapAnimator");
    // The arrow is a child of ArrowPoint and not the spot itself: the idle state moves it between
    // local heights 0 and -0.05, which would pull the spot down to the plot's origin if the spot
    // were the thing moved.
    c.arrowInteractionTransform = &eng::GameObject::Create("InteractionArrow", Spot("ArrowPoint", plot, spots, {0.f, 0.9f, 0.f}))->transform();

    eng::GameObject* slots = eng::GameObject::Create("PlantSlots", root);
    int index = 0;
    for (const auto& at : data.value("plantSlots", eng::Json::array())) {
        eng::GameObject* slot = eng::GameObject::Create("PlantSlot_" + std::to_string(++index), slots);
        // An entry that is not an array of three still yields a slot, left at its default
        // position, so the number of slots equals the number of entries.
        if (at.is_array() && at.size() == 3) slot->transform().localPosition = {at[0].get<float>(), at[1].get<float>(), at[2].get<float>()};
        c.plantsSlots.push_back(&slot->transform());
    }
}

GardeningUIController* BuildInterface(GardeningSceneController& controller, eng::GameObject* root) {
    eng::GameObject* canvas = scenepieces::Canvas("GardeningCanvas", root);
    auto* ui = canvas->AddComponent<GardeningUIController>();
    const eng::Ref<GardeningSceneController> scene(&controller);

    ui->backDisplay = Panel("BackDisplay", canvas, {160.f, 160.f}, {-440.f, 860.f});
    Button("GardeningBackButton", ui->backDisplay->gameObject(), {140.f, 140.f})->onClick.Add([scene] {
        if (scene) scene->GoMainRoom();
    });
    ui->albumDisplay = Panel("AlbumDisplay", canvas, {160.f, 160.f}, {440.f, 860.f});
    Button("GardeningAlbumButton", ui->albumDisplay->gameObject(), {140.f, 140.f})->onClick.Add([scene] {
        if (scene) scene->OpenAlbum();
    });
    ui->openSeedsDisplay = Panel("OpenSeedsDisplay", canvas, {320.f, 180.f}, {0.f, -760.f});
    Button("OpenSeedsButton", ui->openSeedsDisplay->gameObject(), {300.f, 160.f})->onClick.Add([scene] {
        if (scene) scene->OpenSeedsPopup();
    });
    // The timer takes the same place as the seeds button. The idle state shows one and the growing
    // state the other, with the planting state hiding the panels in between.
    ui->timerDisplay = Panel("TimerDisplay", canvas, {600.f, 200.f}, {0.f, -760.f});
    eng::GameObject* text = eng::GameObject::Create("TimerText", ui->timerDisplay->gameObject());
    scenepieces::Rect(text, {300.f, 120.f}, {-140.f, 0.f});
    ui->timerText = text->AddComponent<eng::Text>();
    QuarnButton* finish = Button("FinishNowButton", ui->timerDisplay->gameObject(), {240.f, 160.f}, {170.f, 0.f});
    finish->onClick.Add([scene] {
        if (scene) scene->Finish();
    });
    eng::GameObject* adIcon = Picture("AdIcon", finish->gameObject(), {60.f, 60.f}, "Icons/Ads")->gameObject();
    adIcon->GetComponent<eng::RectTransform>()->anchoredPosition = {100.f, 50.f};
    ui->adIcons.push_back(adIcon);
    // Panels start hidden because the controller's states decide which of them to bring in.
    for (QuarnDisplay* display : ui->Panels()) display->isVisibleOnStart = false;
    return ui;
}

}  // namespace

// Without usable data it logs an error and returns before creating any object, so there is no
// half-built garden and no controller.
void BuildGardeningScene() {
    const auto loaded = eng::Resources::LoadJson(SceneData);
    if (loaded == nullptr || !loaded->is_object()) {
        eng::Log::Error(std::string("<color=red>Gardening scene data is missing at ") + SceneData + "</color>");
        return;
    }
    const eng::Json& data = *loaded;
    eng::GameObject* root = eng::GameObject::Create("GardeningController");
    auto* controller = root->AddComponent<GardeningSceneController>();
    // A background that cannot be loaded leaves backgroundData as the controller initialised it,
    // and the build goes on.
    if (auto background = eng::DataAssets::Load<BackgroundData>(data.value("background", std::string())))
        controller->backgroundData = background->Pattern();
    controller->store = eng::DataAssets::Load<NStoreObject>(data.value("store", std::string("Stores/ActivitiesStore")));
    RegisterWaterCanTemplateType();
    controller->waterCanPrefab = eng::Resources::Load<eng::Template>(data.value("waterCan", std::string("Gardening/Prefabs/WaterCan")));
    BuildPlot(*controller, root, data);
    controller->playableDirector = scenepieces::Cutscene("HarvestCutscene", root, data.value("cutscene", eng::Json::object()));
    // The interface does not know its controller yet; Load_IEnumerator sets that back pointer.
    controller->uiController = BuildInterface(*controller, root);
}

}  // namespace bm

/*
 * Builds the dress-up store's object tree from one scene record. BuildDressUpStoreScene reads the
 * record first, then copies its values onto a controller, a sliders handler and one shelf per
 * slider entry. Stand templates are loaded next, and BuildInterface comes last because the buttons
 * it creates call back into the controller. The code here only creates and connects objects; stock
 * and stands are filled in later by the handler.
 */
#include <string>
#include <vector>

#include "economy/trading/TradingManager.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/VirtualCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rooms/dressupstore/DressUpStoreController.h"
#include "rooms/dressupstore/DressUpStoreSlidersHandler.h"
#include "rooms/dressupstore/DressUpStoreUIController.h"
#include "rooms/dressupstore/MannequinStands.h"
#include "rooms/stores/StandSliderController.h"
#include "shell/widgets/TuftButton.h"

namespace bm {

namespace {

constexpr const char* SceneData = "scenes/DressUpStore";

// The designer values of one slider.
struct SceneSlider {
    std::string name;
    DressUpSliderType type = DressUpSliderType::MainBody;
    // Hours a stock lasts. The handler adds it to the current time at a restock, so 12 with a
    // restock at 08:00 gives a reload time of 20:00.
    int reloadTimeInHours = 12;
    float depth = 0.f;   // world z of the shelf
};
ENG_RECORD(SceneSlider, name, type, reloadTimeInHours, depth);

// Resource paths of the stand templates.
struct SceneMannequins {
    std::string bust, feet, hands, legs, torso, bundleOutfit;
};
ENG_RECORD(SceneMannequins, bust, feet, hands, legs, torso, bundleOutfit);

// The defaults matter when no record can be read: the slider list is then empty, so the controller
// gets no shelves, yet the camera and the interface are still built.
struct DressUpStoreSceneData {
    std::string storeName = "DressUpStore";
    // A layer index, not a mask, so it must be below 32: the scene builder shifts 1 by it, and 9
    // becomes the mask 512.
    int standLayer = 9;
    std::vector<SceneSlider> sliders;
    // List order counts in these four lists: a restock walks the entries from first to last and
    // appends the picks in that order.
    std::vector<MainBodyStandStruct> mainBodyStandTypesToAdd;
    std::vector<LimbStandStruct> limbStandTypesToAdd;
    std::vector<HeadStandStruct> headStandTypeToAdd;
    std::vector<BundleStandStruct> bundlesStandTypeToAdd;
    SceneMannequins mannequins;
};
ENG_RECORD(DressUpStoreSceneData, storeName, standLayer, sliders, mainBodyStandTypesToAdd, limbStandTypesToAdd,
           headStandTypeToAdd, bundlesStandTypeToAdd, mannequins);

// The rect transform and canvas group go on first, so they are already present when the display
// component is created.
QuarnDisplay* Panel(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    object->AddComponent<eng::RectTransform>();
    object->AddComponent<eng::CanvasGroup>();
    return object->AddComponent<QuarnDisplay>();
}

TuftButton* AnimatedButton(const std::string& name, eng::GameObject* parent) {
    return AddTuftButton(*eng::GameObject::Create(name, parent));
}

QuarnButton* MenuButton(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    object->AddComponent<eng::RectTransform>();
    return object->AddComponent<QuarnButton>();
}

// An empty path means "no template" and gives null quietly, while a path that fails to load gives
// null with an error in the log. Null is a legal result for the handler, which then makes no stand
// from that template.
std::shared_ptr<const eng::Template> Mannequin(const std::string& path) {
    if (path.empty()) return nullptr;
    // Comes before the load so that the stand component types are known when the template is read.
    // It runs once per non-empty path, so up to six times for one scene.
    RegisterMannequinTemplateTypes();
    auto made = eng::Resources::Load<eng::Template>(path);
    if (made == nullptr) eng::Log::Error("<color=red>DressUpStore has no mannequin at " + path + "</color>");
    return made;
}

void BuildInterface(DressUpStoreController& controller, eng::GameObject& canvas) {
    auto* ui = canvas.AddComponent<DressUpStoreUIController>();
    ui->storeController = &controller;
    ui->backButton = AnimatedButton("BackButton", &canvas);
    ui->resetTimerButton = AnimatedButton("ReloadButton", &canvas);
    QuarnDisplay* storeSwitch = Panel("StoreSwitchDisplay", &canvas);
    ui->storeSwitchDisplay[0] = storeSwitch;
    QuarnButton* furniture = MenuButton("FurnitureStoreButton", storeSwitch->gameObject());
    ui->timerGtx.push_back(eng::GameObject::Create("TimerGtx", ui->resetTimerButton->gameObject())->AddComponent<eng::Text>());
    ui->menuGradientDisplay = Panel("MenuGradient", &canvas);
    QuarnDisplay* menu = Panel("MenuButtons", &canvas);
    ui->menuButtonsDisplay = menu;
    ui->mainBodySliderButton = MenuButton("MainBodySliderButton", menu->gameObject());
    ui->limbsBodySliderButton = MenuButton("LimbsSliderButton", menu->gameObject());
    ui->headBodySliderButton = MenuButton("HeadSliderButton", menu->gameObject());
    ui->bundlesButton = MenuButton("BundlesSliderButton", eng::GameObject::Create("BundlesButtonGroup", menu->gameObject()));
    eng::GameObject* loading = eng::GameObject::Create("LoadingScreen", &canvas);
    // Starts hidden. A bundle stand's hideLoadingScreen callback turns it off again through the UI
    // controller.
    loading->SetActive(false);
    ui->loadingScreen = loading;
    controller.uIController = ui;

    // The click handlers keep a Ref and test it on each click, because a button may outlive the
    // controller; a captured plain reference would dangle then.
    const eng::Ref<DressUpStoreController> store(&controller);
    ui->backButton->onClick.Add([store] { if (store) store->BackButton(); });
    ui->resetTimerButton->onClick.Add([store] { if (store) store->OpenReloadPopup(); });
    furniture->onClick.Add([store] { if (store) store->GoFurnitureStore(); });
    // The inner lambda copies both the Ref and the type, so it stays valid after this helper and
    // BuildInterface have returned.
    const auto focus = [store](QuarnButton* button, DressUpSliderType type) {
        button->onClick.Add([store, type] { if (store) store->FocusSlider(type); });
    };
    focus(ui->mainBodySliderButton.Get(), DressUpSliderType::MainBody);
    focus(ui->limbsBodySliderButton.Get(), DressUpSliderType::Limbs);
    focus(ui->headBodySliderButton.Get(), DressUpSliderType::Head);
    focus(ui->bundlesButton.Get(), DressUpSliderType::Bundles);
}

}  // namespace

void BuildDressUpStoreScene() {
    DressUpStoreSceneData data;
    // A resource that loads but does not convert to the record leaves the defaults in place, just
    // as a missing one does.
    if (auto json = eng::Resources::LoadJson(SceneData)) {
        if (auto read = eng::RecordJson::FromJson<DressUpStoreSceneData>(json->dump())) data = *read;
    } else {
        eng::Log::Error(std::string("<color=red>DressUpStore scene data is missing at ") + SceneData + "</color>");
    }

    eng::GameObject* root = eng::GameObject::Create("DressUpStoreController");
    auto* controller = root->AddComponent<DressUpStoreController>();
    auto* handler = root->AddComponent<DressUpStoreSlidersHandler>();
    controller->slidersHandler = handler;
    eng::GameObject* camera = eng::GameObject::Create("StoreCamera", root);
    camera->AddComponent<eng::VirtualCamera>()->priority = 20;
    controller->virtualCamera = camera;

    // Looked up once and shared by the sliders. The handler still passes no store to the stands of
    // the bundles slider.
    NStoreObject* store = TradingManager::GetStore(data.storeName);
    for (const SceneSlider& entry : data.sliders) {
        eng::GameObject* object = eng::GameObject::Create(entry.name, root);
        // The shelves share one parent and differ in position only by their z.
        object->transform().localPosition = {0.f, 0.f, entry.depth};
        auto* shelf = object->AddComponent<StandSliderController>();
        shelf->sliderTransform = &object->transform();
        shelf->standLayerMask = 1 << data.standLayer;
        DressUpStoreSlider slider;
        slider.slider = shelf;
        slider.type = entry.type;
        slider.store = store;
        slider.reloadTimeInHours = entry.reloadTimeInHours;
        // Stores a copy, so later changes to the local have no effect. outOfStock keeps its
        // default of false until the handler has set up the slider.
        controller->sliders.push_back(slider);
    }
    controller->mainBodyStandTypesToAdd = data.mainBodyStandTypesToAdd;
    controller->limbStandTypesToAdd = data.limbStandTypesToAdd;
    controller->headStandTypeToAdd = data.headStandTypeToAdd;
    controller->bundlesStandTypeToAdd = data.bundlesStandTypeToAdd;

    handler->bustMannequin = Mannequin(data.mannequins.bust);
    handler->feetMannequin = Mannequin(data.mannequins.feet);
    handler->handsMannequin = Mannequin(data.mannequins.hands);
    handler->legsMannequin = Mannequin(data.mannequins.legs);
    handler->torsoMannequin = Mannequin(data.mannequins.torso);
    handler->bundleOutfitMannequin = Mannequin(data.mannequins.bundleOutfit);

    eng::GameObject* canvas = eng::GameObject::Create("DressUpStoreCanvas", root);
    canvas->AddComponent<eng::RectTransform>();
    BuildInterface(*controller, *canvas);
}

}  // namespace bm

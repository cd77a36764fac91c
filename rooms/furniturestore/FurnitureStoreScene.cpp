/*
 * Builds the furniture store's object tree in code, taking its settings from one JSON record.
 * BuildFurnitureStoreScene creates the controller, camera, slider and shelf, then hangs the stands
 * on the shelf and ends with the canvas and its buttons. Stands go through BuildStand, which
 * leaves them inactive, and then Wake, which activates them once their references are filled in;
 * that order has to be kept. Tap handlers capture an eng::Ref and test it before calling, so a
 * handler whose target is gone does nothing.
 */
#include <string>

#include "economy/trading/TradingManager.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/input/WorldTapTrigger.h"
#include "platform/core/Log.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/VirtualCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rooms/decoration/DecorationSlots.h"
#include "rooms/furniturestore/FurnitureStoreController.h"
#include "rooms/stores/StandSliderController.h"
#include "shell/widgets/JuiceEffects.h"
#include "shell/widgets/TuftButton.h"

namespace bm {

namespace {

constexpr const char* SceneData = "scenes/FurnitureStore";

// The store's designer values.
struct FurnitureStoreSceneData {
    std::string store = "FurnitureStore";   // the store of the trading catalogue
    std::string background;                 // the background record shown behind the store
    int reloadTimeInHours = 12;
    float standPosOffset = 1.5f;
    float standHeight = 0.f;
    float shelfDepth = 0.f;
    int defaultStandFocusIndex = 0;   // the stand the shelf centres when it is filled
};
// The list decides which fields are read from JSON, so a field added to the struct has to be added
// here as well or it keeps its default.
ENG_RECORD(FurnitureStoreSceneData, store, background, reloadTimeInHours, standPosOffset, standHeight, shelfDepth,
           defaultStandFocusIndex);

// Markers start inactive, so a fresh stand shows no sold, price, out-of-stock or ad sign until
// something switches one on.
eng::GameObject* Marker(const char* name, eng::GameObject& stand) {
    eng::GameObject* marker = eng::GameObject::Create(name, &stand);
    marker->SetActive(false);
    return marker;
}

// The parts every stand shares: its group with the bounce, the markers and their labels, the pop-in,
// the tap box and the bindings of the world tap input's three moments.
template <class Stand>
Stand* BuildStand(const char* name, eng::GameObject& shelf, float height) {
    eng::GameObject* object = eng::GameObject::Create(name, &shelf);
    object->SetActive(false);   // wakes once its markers are set
    // Only the height differs from the shelf's origin. The stands all start at x 0, and the
    // spacing value goes to the slider instead.
    object->transform().localPosition = {0.f, height, 0.f};
    eng::GameObject* group = eng::GameObject::Create("StandGroup", object);
    auto* squash = group->AddComponent<SquashJuiceEffect>();
    // Scale steps per axis: first wide and low (1.1 across, 0.9 high), then narrow and tall (0.95
    // across, 1.05 high). The last step is 1 on each axis, so the group ends at its normal size.
    squash->scaleSequence = {{1.1f, 0.9f, 1.1f}, {0.95f, 1.05f, 0.95f}, {1.f, 1.f, 1.f}};
    squash->duration = 0.25f;
    object->AddComponent<PopJuiceEffect>();

    eng::GameObject* sold = Marker("SoldMarker", *object);
    // The child names come from the controller's own constants because the stand looks for its
    // labels under the markers when it wakes. Changing a name on one side alone would break that
    // lookup.
    eng::GameObject::Create(BaseStandController::SoldImageName, sold)->AddComponent<eng::Image>()->sprite = "Icons/Store/Sold";
    eng::GameObject* price = Marker("PriceMarker", *object);
    eng::GameObject::Create(BaseStandController::PriceLabelName, price)->AddComponent<eng::Text>();
    eng::GameObject::Create(BaseStandController::PriceImageName, price)->AddComponent<eng::Image>()->sprite = "Icons/Currencies/Soft";

    auto* box = object->AddComponent<eng::BoxCollider>();
    box->size = {1.2f, 1.2f, 1.2f};
    // The slider's standLayerMask is built from this same layer. A box moved to another layer
    // would fall outside that mask.
    box->layer = WorldTapLayers::RoomsAndStores;

    auto* stand = object->AddComponent<Stand>();
    // The stand is still inactive at this point, so these references are in place before it first
    // wakes.
    stand->standGroupObject = group;
    stand->soldMarker = sold;
    stand->priceMarker = price;
    stand->outOfStockMarker = Marker("OutOfStockMarker", *object);
    stand->adMarker = Marker("AdMarker", *object);
    const eng::Ref<Stand> self(stand);
    stand->onTap.Add([self] { if (self) self->OnTap(); });
    stand->onPointerDown.Add([self] { if (self) self->OnPointerDown(); });
    stand->onPointerUp.Add([self] { if (self) self->OnPointerUp(); });
    return stand;
}

// The stand wakes and finds its labels under the markers.
template <class Stand>
Stand* Wake(Stand* stand) {
    stand->gameObject()->SetActive(true);
    return stand;
}

FurnitureStandController* FurnitureStand(const char* name, eng::GameObject& shelf, float height) {
    auto* stand = BuildStand<FurnitureStandController>(name, shelf, height);
    // The front spawn point stays where it is created, at the stand's origin, while the back one
    // is moved 0.5 along z. Both must exist before Wake.
    stand->frontSpawnPoint = &eng::GameObject::Create("FrontSpawnPoint", stand->gameObject())->transform();
    eng::GameObject* back = eng::GameObject::Create("BackSpawnPoint", stand->gameObject());
    back->transform().localPosition = {0.f, 0.f, 0.5f};
    stand->backSpawnPoint = &back->transform();
    return Wake(stand);
}

DecorationRendererStandController* RendererStand(const char* name, eng::GameObject& shelf, float height) {
    auto* stand = BuildStand<DecorationRendererStandController>(name, shelf, height);
    const auto renderer = [stand](const char* part) {
        auto* r = eng::GameObject::Create(part, stand->gameObject())->AddComponent<eng::Renderer>();
        r->mesh = "Store/DecorationPanel";
        // Both panels start disabled, so a stand that has not been given a decoration shows no
        // empty panel.
        r->SetEnabled(false);
        return r;
    };
    stand->frontMeshRenderer = renderer("FrontMesh");
    stand->backMeshRenderer = renderer("BackMesh");
    return Wake(stand);
}

TuftButton* Button(const char* name, eng::GameObject& parent, eng::Vector2 at) {
    eng::GameObject* object = eng::GameObject::Create(name, &parent);
    object->AddComponent<eng::RectTransform>()->anchoredPosition = at;
    object->AddComponent<eng::Image>();
    // The tuft button is added last, when the object already has its rect and its image.
    return AddTuftButton(*object);
}

void BuildInterface(FurnitureStoreController& store) {
    // The canvas is created without a parent, so unlike the camera and the shelf it does not hang
    // under the store's root object.
    eng::GameObject* canvas = eng::GameObject::Create("FurnitureStoreCanvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
    auto* ui = canvas->AddComponent<FurnitureStoreUIController>();
    ui->backButton = Button("StoreBackButton", *canvas, {-440.f, 860.f});
    ui->resetTimerButton = Button("RestockButton", *canvas, {380.f, -760.f});
    // The countdown text is a child of the restock button, so it moves with the button and
    // disappears when the button's object is deactivated.
    ui->timerGtx.emplace_back(eng::GameObject::Create("RestockTimer", ui->resetTimerButton->gameObject())->AddComponent<eng::Text>());
    eng::GameObject* switchPanel = eng::GameObject::Create("StoreSwitchPanel", canvas);
    switchPanel->AddComponent<eng::RectTransform>()->anchoredPosition = {-380.f, -760.f};
    switchPanel->AddComponent<eng::CanvasGroup>();
    // The dress-up store button sits inside this panel, so showing or hiding the panel's display
    // takes the button with it.
    ui->storeSwitchDisplay[0] = switchPanel->AddComponent<QuarnDisplay>();
    TuftButton* dressUpStore = Button("DressUpStoreButton", *switchPanel, {});
    store.uIController = ui;

    const eng::Ref<FurnitureStoreController> self(&store);
    ui->backButton->onTap.Add([self] { if (self) self->BackButton(); });
    ui->resetTimerButton->onTap.Add([self] { if (self) self->OpenReloadPopup(); });
    dressUpStore->onTap.Add([self] { if (self) self->GoDressUpStore(); });
}

}  // namespace

void BuildFurnitureStoreScene() {
    RegisterRoomTemplateTypes();
    // These defaults stay in force when the record is missing or does not parse, so the store is
    // still built, for example with a 12 hour reload and stands 1.5 apart. The error below is
    // logged just for the missing case.
    FurnitureStoreSceneData data;
    if (auto json = eng::Resources::LoadJson(SceneData)) {
        if (auto read = eng::RecordJson::FromJson<FurnitureStoreSceneData>(json->dump())) data = *read;
    } else {
        eng::Log::Error(std::string("<color=red>FurnitureStore scene data is missing at ") + SceneData + "</color>");
    }

    eng::GameObject* root = eng::GameObject::Create("FurnitureStoreController");
    auto* store = root->AddComponent<FurnitureStoreController>();
    store->store = TradingManager::GetStore(data.store);
    store->reloadTimeInHours = data.reloadTimeInHours;
    // A background that does not load leaves backgroundData untouched, and the build goes on.
    if (auto background = eng::DataAssets::Load<BackgroundData>(data.background)) store->backgroundData = background->Pattern();

    eng::GameObject* camera = eng::GameObject::Create("StoreCamera", root);
    camera->AddComponent<eng::VirtualCamera>();
    store->virtualCamera = camera;

    eng::GameObject* sliderObject = eng::GameObject::Create("StandSlider", root);
    auto* slider = sliderObject->AddComponent<StandSliderController>();
    // The slider is handed the shelf's transform, and the stands are children of the shelf, so
    // moving that one transform carries the whole row.
    eng::GameObject* shelf = eng::GameObject::Create("Shelf", sliderObject);
    shelf->transform().localPosition = {0.f, 0.f, data.shelfDepth};
    slider->sliderTransform = &shelf->transform();
    // A mask has one bit per layer, so the layer number becomes a shift: layer 3, for instance,
    // would give 8.
    slider->standLayerMask = 1 << WorldTapLayers::RoomsAndStores;
    slider->standPosOffset = data.standPosOffset;
    slider->defaultStandFocusIndex = data.defaultStandFocusIndex;
    store->sliderController = slider;

    const float h = data.standHeight;
    // Small, large, wall and out-of-stock stands are furniture stands with spawn points, while
    // floors and backgrounds get renderer stands with a front and a back panel. A stand of the
    // wrong kind would not fit the type its field expects.
    store->premiumSmallStand = FurnitureStand("PremiumSmallStand", *shelf, h);
    store->premiumLargeStand = FurnitureStand("PremiumLargeStand", *shelf, h);
    store->premiumWallStand = FurnitureStand("PremiumWallStand", *shelf, h);
    store->premiumBackgroundStand = RendererStand("PremiumBackgroundStand", *shelf, h);
    store->premiumFloorStand = RendererStand("PremiumFloorStand", *shelf, h);
    store->premiumOutOfStockStand = FurnitureStand("PremiumOutOfStockStand", *shelf, h);
    store->smallStand = FurnitureStand("SmallStand", *shelf, h);
    store->largeStand = FurnitureStand("LargeStand", *shelf, h);
    store->wallStand = FurnitureStand("WallStand", *shelf, h);
    store->floorStand = RendererStand("FloorStand", *shelf, h);
    store->backgroundStand = RendererStand("BackgroundStand", *shelf, h);

    BuildInterface(*store);
}

}  // namespace bm

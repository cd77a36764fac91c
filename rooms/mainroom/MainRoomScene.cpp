/*
 * Builds the main room's objects in code from one JSON scene record. The record is read into plain
 * structs; then come the scene controller with the room's ids and default records, the canvas with
 * its buttons and reward bubble, and the world object with the decorator, its slots and selectors.
 * Click handlers capture eng::Ref handles and test them before use, so a tap whose target is gone
 * does nothing. The slot icons and the reward bubble are assembled on inactive objects and
 * switched on once the fields they read on waking are set.
 */
#include <string>
#include <vector>

#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/input/WorldTapTrigger.h"
#include "platform/core/Log.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rooms/bubble/BubbleTapReward.h"
#include "rooms/decoration/DecorationSlotPopup.h"
#include "rooms/decoration/RoomDecoratorController.h"
#include "rooms/layout/RoomsLayoutSaveDataManager.h"
#include "rooms/mainroom/MainRoomController.h"
#include "rooms/tapreward/TapRewardsScene.h"
#include "shell/widgets/JuiceEffects.h"
#include "shell/widgets/TuftButton.h"

namespace bm {

namespace {

constexpr const char* SceneData = "scenes/MainRoom";

// The room's designer values: its record and its decoration slots.
struct SceneRoom {
    std::string uniqueID;
    std::string sceneName;
    std::string defaultBackground;   // resource paths of the records
    std::string defaultFloor;
    bool enableDecoration = true;
};
// The macro sees just the members named here, so a member added to the struct must be added to
// this list as well.
ENG_RECORD(SceneRoom, uniqueID, sceneName, defaultBackground, defaultFloor, enableDecoration);

struct SceneSlot {
    std::string uniqueID;
    DecorationType decorationType = DecorationType::Furniture;
    FurniturePlacementType furniturePlacementType = FurniturePlacementType::None;
    // Position is relative to the slots' container. Rotation holds Euler angles for the slot's
    // rotation handle, not for the slot itself.
    RoomsLayoutSaveDataManager::SavedVector position;
    RoomsLayoutSaveDataManager::SavedVector rotation;
};
ENG_RECORD(SceneSlot, uniqueID, decorationType, furniturePlacementType, position, rotation);

// The reward bubble's motion and the x of the two ends of its sway.
struct SceneBubble {
    // These defaults stay in force when the scene record can't be read. The ends at -400 and 400
    // then give a sway 800 units wide, centred on the bubble's parent object.
    float hoursToReload = 24.f;
    float sinAmplitude = 100.f;
    float sinFrecuency = 1.f;
    float translationSpeed = 0.05f;
    float pointA = -400.f;
    float pointB = 400.f;
};
ENG_RECORD(SceneBubble, hoursToReload, sinAmplitude, sinFrecuency, translationSpeed, pointA, pointB);

// The root of the scene record. Left at its defaults it describes a room with no decoration slots
// and with decoration enabled.
struct MainRoomSceneData {
    SceneRoom room;
    std::vector<SceneSlot> slots;
    SceneBubble bubble;
};
ENG_RECORD(MainRoomSceneData, room, slots, bubble);

eng::Vector3 Vector(const RoomsLayoutSaveDataManager::SavedVector& v) { return {v.x, v.y, v.z}; }

// A panel that slides and fades.
QuarnDisplay* Panel(const char* name, eng::GameObject* parent) {
    // The rect and the canvas group go on before the display, so both are already on the object
    // when the display is added.
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    object->AddComponent<eng::RectTransform>();
    object->AddComponent<eng::CanvasGroup>();
    return object->AddComponent<QuarnDisplay>();
}

// A button whose badge object and text follow its badge events.
// A finger takes it at `at`, over its clear graphic.
QuarnButton* BadgedButton(const char* name, eng::GameObject* parent, eng::Vector2 at) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<eng::RectTransform>();
    rect->sizeDelta = {160.f, 160.f};
    rect->anchoredPosition = at;
    object->AddComponent<eng::Image>()->color = eng::Color::clear();
    auto* button = object->AddComponent<QuarnButton>();
    eng::GameObject* badge = eng::GameObject::Create("Badge", object);
    auto* text = badge->AddComponent<eng::Text>();
    // The badge starts hidden and waits for the button's badge-on event.
    badge->SetActive(false);
    // The handlers keep handles rather than raw pointers, because the button's events may fire
    // after the badge has been destroyed.
    const eng::Ref<eng::GameObject> shown = badge;
    const eng::Ref<eng::Text> label = text;
    // Visibility and text are separate: on and off toggle the badge object, while a change of
    // value just rewrites the text. A new value therefore doesn't bring up a hidden badge by
    // itself.
    button->onBadgeOn.Add([shown] { if (shown) shown->SetActive(true); });
    button->onBadgeOff.Add([shown] { if (shown) shown->SetActive(false); });
    button->onBadgeChanged.Add([label](const std::string& value) { if (label) label->text = value; });
    return button;
}

// The box the world tap input hits, on the layer of the rooms' and stores' tap triggers.
eng::Collider* TapArea(eng::GameObject& object) {
    // Slots and selectors share this one box size and layer, so a change here alters the tap area
    // of both.
    auto* box = object.AddComponent<eng::BoxCollider>();
    box->size = {0.8f, 0.8f, 0.8f};
    box->layer = WorldTapLayers::RoomsAndStores;
    return box;
}

// Makes one slot as a small tree. The slot object carries the controller and the tap box, and its
// children hold the furniture rotation, the icons, the indicator and the slot's own camera.
DecorationSlotController* BuildSlot(const SceneSlot& data, eng::GameObject& parent) {
    eng::GameObject* object = eng::GameObject::Create("Slot_" + data.uniqueID, &parent);
    object->transform().localPosition = Vector(data.position);
    auto* slot = object->AddComponent<DecorationSlotController>();
    slot->uniqueID = data.uniqueID;
    slot->decorationType = data.decorationType;
    slot->furniturePlacementType = data.furniturePlacementType;
    slot->triggerCollider = TapArea(*object);
    const eng::Ref<DecorationSlotController> tapped(slot);
    // The slot raises its own tap event, so it needs no separate WorldTapTrigger as the selectors
    // do.
    slot->onTap.Add([tapped] { if (tapped) tapped->OnSelected(); });
    eng::GameObject* handle = eng::GameObject::Create("RotationHandle", object);
    // The saved rotation goes on this child alone, so turned furniture leaves the tap box, icons
    // and indicator unrotated.
    handle->transform().SetLocalEulerAngles(Vector(data.rotation));
    slot->furnitureRotationHandler = handle;
    eng::GameObject* icons = eng::GameObject::Create("Icons", object);
    // Hidden until decoration mode shows the slot: the effect reads startOff as it wakes.
    icons->SetActive(false);
    slot->iconsPopJuiceEffect = icons->AddComponent<PopV2JuiceEffect>();
    slot->iconsPopJuiceEffect->startOff = true;
    // Switching the object back on has to come after startOff is set; otherwise the effect would
    // wake with the default value.
    icons->SetActive(true);
    slot->addIcon = eng::GameObject::Create("AddIcon", icons);
    slot->editIcon = eng::GameObject::Create("EditIcon", icons);
    slot->slotIndicator = eng::GameObject::Create("Indicator", object);
    eng::GameObject* camera = eng::GameObject::Create("SlotCamera", object);
    // The camera object starts switched off and the slot keeps a handle to it, so building a room
    // with many slots doesn't leave many cameras active.
    camera->SetActive(false);
    slot->virtualCamera = camera;
    return slot;
}

// Shared by the background and floor selectors. A type used here must offer triggerCollider,
// popJuiceEffect and OnSelected under these exact names.
template <class Selector>
Selector* BuildSelector(const char* name, eng::GameObject& parent) {
    eng::GameObject* object = eng::GameObject::Create(name, &parent);
    auto* selector = object->AddComponent<Selector>();
    selector->triggerCollider = TapArea(*object);
    const eng::Ref<Selector> tapped(selector);
    // The box alone only gives the tap something to hit; this trigger turns the tap into the
    // OnSelected call.
    object->AddComponent<WorldTapTrigger>()->onTap.Add([tapped] { if (tapped) tapped->OnSelected(); });
    selector->popJuiceEffect = object->AddComponent<PopJuiceEffect>();
    selector->popJuiceEffect->startOff = true;
    return selector;
}

// Fills in the decorator's references in two parts: first the world objects under the room, then
// the decoration interface under the canvas. The decorator must already exist, since its buttons
// are wired to it at the end.
void BuildDecorator(RoomDecoratorController& decorator, eng::GameObject& room, eng::GameObject& canvas,
                    const MainRoomSceneData& data) {
    decorator.furnitureContainer = eng::GameObject::Create("FurnitureContainer", &room);
    eng::GameObject* slots = eng::GameObject::Create("DecorationSlots", &room);
    // The controllers that BuildSlot returns are not kept. The decorator is given the container
    // that holds them instead.
    for (const SceneSlot& slot : data.slots) BuildSlot(slot, *slots);
    decorator.slotsContainer = slots;
    decorator.backgroundSelectorController = BuildSelector<BackgroundSelectorController>("BackgroundSelector", room);
    decorator.floorSelectorController = BuildSelector<FloorSelectorController>("FloorSelector", room);
    eng::GameObject* floor = eng::GameObject::Create("Floor", &room);
    auto* floorController = floor->AddComponent<FloorController>();
    floorController->floorMeshRenderer = floor->AddComponent<eng::Renderer>();
    floorController->floorMeshRenderer->mesh = "Room/Floor";
    decorator.floorController = floorController;
    eng::GameObject* camera = eng::GameObject::Create("DecorationCamera", &room);
    decorator.virtualCamera = camera;

    eng::GameObject* buttons = eng::GameObject::Create("DecoratorButtons", &canvas);
    auto* ui = buttons->AddComponent<RoomDecoratorUIController>();
    // At the right edge, where the room's own buttons stand while they hide. Its clear graphic
    // slides with it: off the screen while hidden, so it covers nothing then.
    eng::GameObject* shop = eng::GameObject::Create("FurnitureShopButton", buttons);
    auto* shopRect = shop->AddComponent<eng::RectTransform>();
    shopRect->sizeDelta = {160.f, 160.f};
    shopRect->anchoredPosition = {440.f, 420.f};
    ui->furnitureShopButton = AddTuftButton(*shop);
    // The sliding container gets the same size as the button's outer rect, so the touch area
    // matches the 160 by 160 space reserved for it.
    ui->furnitureShopButton->containerRectTransform->sizeDelta = shopRect->sizeDelta;
    ui->furnitureShopButton->containerRectTransform->gameObject()->AddComponent<eng::Image>()->color = eng::Color::clear();
    // Set before the hide call below, which should already know where to put the container.
    // Measured from the button at x 440, a shift of 300 puts the hidden container at about x 740.
    ui->furnitureShopButton->hidePosition = {300.f, 0.f};
    ui->furnitureShopButton->HideWithoutAnimation();
    // Being out of sight is not enough: the button also refuses presses until something makes it
    // interactable again.
    ui->furnitureShopButton->SetInteractable(false);
    QuarnDisplay* back = Panel("DecoratorBackPanel", buttons);
    back->isVisibleOnStart = false;
    ui->backButton = back;
    // In the top left corner, where every scene keeps its way back.
    eng::GameObject* backObject = eng::GameObject::Create("DecoratorBackButton", back->gameObject());
    auto* backRect = backObject->AddComponent<eng::RectTransform>();
    backRect->sizeDelta = {160.f, 160.f};
    backRect->anchoredPosition = {-440.f, 860.f};
    backObject->AddComponent<eng::Image>()->color = eng::Color::clear();
    // The back button is a child of the panel, so showing or hiding the panel takes the button
    // with it.
    auto* backButton = backObject->AddComponent<QuarnButton>();
    decorator.uiController = ui;
    // One handle serves both the shop and the back button; each lambda holds its own copy.
    eng::Ref<RoomDecoratorController> target = &decorator;
    ui->furnitureShopButton->onClick.Add([target] { if (target) target->OpenFurnitureStore(); });
    backButton->onClick.Add([target] { if (target) target->Close(); });
}

// The reward bubble over the room's interface; a tap on it asks for its video.
BubbleTapReward* BuildBubble(eng::GameObject& canvas, const SceneBubble& data) {
    eng::GameObject* object = eng::GameObject::Create("BubbleTapReward", &canvas);
    object->SetActive(false);   // it hides its bubble as it wakes
    object->AddComponent<eng::RectTransform>()->anchoredPosition = {0.f, 500.f};
    auto* reward = object->AddComponent<BubbleTapReward>();
    reward->canvasGroup = object->AddComponent<eng::CanvasGroup>();
    reward->hoursToReload = data.hoursToReload;
    reward->sinAmplitude = data.sinAmplitude;
    reward->sinFrecuency = data.sinFrecuency;
    reward->translationSpeed = data.translationSpeed;
    // Makes one end of the sway as a child of the bubble's root. With the defaults the ends lie at
    // x -400 and 400, level with the root, which itself stands at y 500.
    const auto end = [object](const char* name, float x) {
        eng::GameObject* point = eng::GameObject::Create(name, object);
        point->transform().localPosition = {x, 0.f, 0.f};
        return point->AddComponent<eng::RectTransform>();
    };
    reward->pointA = end("PointA", data.pointA);
    reward->pointB = end("PointB", data.pointB);
    eng::GameObject* bubble = eng::GameObject::Create("BubbleButton", object);
    // The moving bubble is a sibling of the two end points, not their parent, so moving it leaves
    // the ends where they are.
    reward->bubble = bubble->AddComponent<eng::RectTransform>();
    reward->bubble->sizeDelta = {180.f, 180.f};
    bubble->AddComponent<eng::Image>();
    const eng::Ref<BubbleTapReward> target = reward;
    bubble->AddComponent<eng::Button>()->onClick.Add([target] { if (target) target->ShowVideo(); });
    // Last step on purpose: by now the canvas group, both ends and the bubble are assigned, so
    // nothing the component touches as it wakes is still null.
    object->SetActive(true);
    return reward;
}

}  // namespace

// Creates the scene in dependency order. The controller comes first because the buttons call it,
// and the canvas comes before the decorator because the decorator adds its own buttons to that
// canvas.
void BuildMainRoomScene() {
    RegisterRoomTemplateTypes();
    RegisterDecorationPopupTemplateTypes();
    MainRoomSceneData data;
    // Building goes on whether or not the record can be read. A missing file is logged, and data
    // then keeps its defaults, so the room still gets its controller, buttons and bubble, but no
    // slots.
    if (auto json = eng::Resources::LoadJson(SceneData)) {
        // FromJson takes text, so the loaded JSON is written back to a string first. Data is
        // replaced as a whole or not at all.
        if (auto read = eng::RecordJson::FromJson<MainRoomSceneData>(json->dump())) data = *read;
    } else {
        eng::Log::Error(std::string("<color=red>MainRoom scene data is missing at ") + SceneData + "</color>");
    }

    eng::GameObject* root = eng::GameObject::Create("MainRoomController");
    auto* controller = root->AddComponent<MainRoomController>();
    controller->roomData.uniqueID = data.room.uniqueID;
    controller->roomData.sceneName = data.room.sceneName;
    // The record stores resource paths, while the controller needs the loaded records, so both
    // defaults are resolved here.
    controller->roomData.defaultBackground = eng::DataAssets::Load<BackgroundData>(data.room.defaultBackground);
    controller->roomData.defaultFloor = eng::DataAssets::Load<FloorData>(data.room.defaultFloor);
    controller->roomData.enableDecoration = data.room.enableDecoration;

    eng::GameObject* canvas = eng::GameObject::Create("MainRoomCanvas");
    canvas->AddComponent<eng::Canvas>();
    auto* ui = canvas->AddComponent<MainRoomUIController>();
    // The four action buttons are children of this one panel, so the room's interface can show or
    // hide them together.
    QuarnDisplay* actions = Panel("ActionButtons", canvas);
    ui->actionButtonsDisplay = actions;
    // A column at the right edge, clear of the partner in the middle.
    ui->dressUpButton = BadgedButton("DressUpButton", actions->gameObject(), {440.f, 600.f});
    // The buttons step down by 180, from y 600 to 420, 240 and 60. At 160 high that leaves a gap
    // of 20 between neighbours, so their touch areas don't overlap.
    ui->decorateButton = BadgedButton("DecorateButton", actions->gameObject(), {440.f, 420.f});
    // The two store buttons are kept in locals, as the interface controller has fields for the
    // dress-up and decorate buttons alone.
    auto* dressUpStore = BadgedButton("DressUpStoreButton", actions->gameObject(), {440.f, 240.f});
    auto* furnitureStore = BadgedButton("FurnitureStoreButton", actions->gameObject(), {440.f, 60.f});
    controller->uiController = ui;
    controller->bubbleTapReward = BuildBubble(*canvas, data.bubble);

    // Each handler copies this handle, so a late click after the room has been destroyed is
    // ignored.
    eng::Ref<MainRoomController> room = controller;
    ui->dressUpButton->onClick.Add([room] { if (room) room->OpenDressUp(); });
    ui->decorateButton->onClick.Add([room] { if (room) room->EnterDecorationMode(); });
    dressUpStore->onClick.Add([room] { if (room) room->OpenDressUpStore(); });
    furnitureStore->onClick.Add([room] { if (room) room->OpenFurnitureStore(); });

    eng::GameObject* world = eng::GameObject::Create("Room");
    auto* decorator = world->AddComponent<RoomDecoratorController>();
    // The decorator is filled in before the controller receives it.
    BuildDecorator(*decorator, *world, *canvas, data);
    controller->roomDecorator = decorator;
    BuildTapRewards(*world);
}

}  // namespace bm

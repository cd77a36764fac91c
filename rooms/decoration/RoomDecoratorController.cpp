/*
 * Runs the decoration mode of a room as a state machine whose transition states start timed
 * routines, each ending by changing to the next state. A tap on a slot or selector leads from idle
 * through the way in to the selected state, and UnSelectSlot leads back through the way out. Item
 * changes go into the room's local layout first, and SaveRoomLayout copies that into the saved
 * one. Init must run before LoadEnumerator, because furniture is placed by looking up the slots
 * that Init collects, and saving stays blocked until the load has finished.
 */
#include "rooms/decoration/RoomDecoratorController.h"

#include <algorithm>

#include "framework/ui/QuarnDisplay.h"
#include "platform/core/Log.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "rooms/decoration/DecorationSlotPopup.h"
#include "rooms/layout/RoomsLayoutSaveDataManager.h"
#include "rooms/mainroom/MainRoomController.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/registry/ProjectReferencesManager.h"
#include "shell/world/WorldBackgroundController.h"
#include "shell/widgets/TuftButton.h"

namespace bm {

namespace {

// Both the machine and its idle state may be absent; then the global state is left as it is.
void GlobalStateToIdle() {
    if (GlobalGameStateManager::StateMachine() != nullptr && GlobalGameStateManager::IdleState() != nullptr)
        GlobalGameStateManager::StateMachine()->ChangeState(*GlobalGameStateManager::IdleState());
}

// Depth-first walk, an object's own slots before those of its children. An inactive child is
// skipped with its whole subtree, so FindSlot can't find slots below it and furniture saved for
// them is not placed. The root is exempt: its own active flag does not matter.
void CollectSlots(eng::GameObject& object, bool isRoot, std::vector<eng::Ref<DecorationSlotController>>& out) {
    if (!isRoot && !object.ActiveSelf()) return;
    for (DecorationSlotController* slot : object.GetComponents<DecorationSlotController>()) out.emplace_back(slot);
    for (eng::GameObject* child : object.Children()) CollectSlots(*child, false, out);
}

}  // namespace

void RoomDecoratorUIController::ShowUI() {
    if (furnitureShopButton) furnitureShopButton->Show();
    if (backButton) backButton->Show();
}

void RoomDecoratorUIController::HideUI() {
    if (furnitureShopButton) furnitureShopButton->Hide();
    if (backButton) backButton->Hide();
}

// After ClosingRoutine the buttons and slots are already hidden, so there is nothing to do. On the
// other ways in, from Init or OpenFurnitureStore, no closing has run and the hiding happens here.
void RoomDecoratorStandByState::Enter() {
    if (controller->StateMachine().PreviousState() == controller->ClosingState()) return;
    if (controller->UIController() != nullptr) controller->UIController()->HideUI();
    controller->HideDecorationSlots();
}

void RoomDecoratorOpeningState::Enter() { controller->StartRoutine(controller->OpeningRoutine()); }
void RoomDecoratorClosingState::Enter() { controller->StartRoutine(controller->ClosingRoutine()); }
void RoomDecoratorSlotSelectedTransitionInState::Enter() {
    // The handle is kept because UnSelectSlot may have to stop this routine halfway.
    controller->transitionInRoutine = controller->StartRoutine(controller->TransitionInRoutine());
}
void RoomDecoratorSlotSelectedTransitionOutState::Enter() { controller->StartRoutine(controller->TransitionOutRoutine()); }

// Builds the states, enters stand-by, then collects the slots and hands this decorator to them and
// to the selectors. It places no furniture; that is left to LoadEnumerator.
void RoomDecoratorController::Init(MainRoomController* room) {
    roomController = room;
    // Keeps SaveRoomLayout from writing until LoadEnumerator sets it to true.
    finishedInitializing = false;
    standByState = std::make_unique<RoomDecoratorStandByState>(*this);
    openingState = std::make_unique<RoomDecoratorOpeningState>(*this);
    closingState = std::make_unique<RoomDecoratorClosingState>(*this);
    idleState = std::make_unique<RoomDecoratorIdleState>(*this);
    slotSelectedState = std::make_unique<RoomDecoratorSlotSelectedState>(*this);
    slotSelectedTransitionInState = std::make_unique<RoomDecoratorSlotSelectedTransitionInState>(*this);
    slotSelectedTransitionOutState = std::make_unique<RoomDecoratorSlotSelectedTransitionOutState>(*this);
    // The assignments above destroy the states of an earlier Init, so a machine still pointing at
    // them must not be kept. The fresh one also has no closing state behind it, so entering
    // stand-by does its hiding.
    stateMachine = bm::StateMachine();
    stateMachine.ChangeState(*standByState);
    if (virtualCamera) virtualCamera->SetActive(false);
    availableSlots.clear();
    if (slotsContainer) CollectSlots(*slotsContainer, true, availableSlots);
    if (backgroundSelectorController) backgroundSelectorController->Init(this);
    if (floorSelectorController) floorSelectorController->Init(this);
    for (const auto& slot : availableSlots)
        if (slot) slot->Init(this);
}

// Places what the local layout names. AssignBackground and AssignFloor also call SaveRoomLayout,
// but that returns early while finishedInitializing is false, so a half-loaded room never
// overwrites the saved layout. A null background or floor is replaced by the room's default, which
// also goes into the local layout.
eng::Routine RoomDecoratorController::LoadEnumerator() {
    RoomLayoutData& local = roomController->LocalRoomLayoutData();
    AssignBackground(local.background);
    AssignFloor(local.floor);
    // An empty list would skip the loop and its waits; this keeps the routine at least one frame
    // long.
    if (local.furniture.empty()) co_await eng::NextFrame{};
    // One piece per frame: a wait for the end of the frame alone would place the next piece in
    // the same frame when the first was placed before it. Placing never edits the list.
    const std::vector<FurnitureRoomLayoutData> entries = local.furniture;
    // With three entries the pieces come in three successive frames, and the flag below is set one
    // frame after the last. An entry that cannot be placed still uses up its frame.
    for (const FurnitureRoomLayoutData& entry : entries) {
        InstantiateFurniture(entry, false);
        co_await eng::NextFrame{};
    }
    finishedInitializing = true;
}

// The back key goes one step back: from a selected slot to idle, or from idle out of decoration
// mode. During the opening, closing and transition states it does nothing here.
void RoomDecoratorController::Update() {
    if (!eng::Input::GetBackKeyDown()) return;
    PopupNavigationController* popups = Quarn::PopUp();
    if (popups != nullptr && popups->NavigationStackCount() != 0) return;   // the popup takes the key
    if (InState(slotSelectedState.get())) UnSelectSlot();
    else if (InState(idleState.get())) Close();
}

void RoomDecoratorController::Open() {
    if (InState(standByState.get())) stateMachine.ChangeState(*openingState);
}

void RoomDecoratorController::Close() {
    if (InState(idleState.get())) stateMachine.ChangeState(*closingState);
}

// Before the popup has been presented, a call during the way in is ignored and the way in goes on.
void RoomDecoratorController::UnSelectSlot() {
    if (InState(slotSelectedState.get())) {
        stateMachine.ChangeState(*slotSelectedTransitionOutState);
    } else if (InState(slotSelectedTransitionInState.get()) && popupPresented) {
        // The popup went during the wait after it was presented: finishing the way in would leave
        // the slot selected with nothing on screen, so the way out starts at once.
        StopRoutine(transitionInRoutine);
        // The routine must be stopped first; left running, it would switch to the selected state
        // after its wait, in the middle of the way out.
        stateMachine.ChangeState(*slotSelectedTransitionOutState);
    }
}

// The idle check means a second tap during a transition is refused, so one selection can't replace
// another halfway. The selection is stored before the state change because the way in started by
// it reads both fields.
bool RoomDecoratorController::SelectSlot(DecorationSlotController* slot) {
    if (!InState(idleState.get())) return false;
    selectedSlotController = slot;
    slotDecorationTypeSelected = DecorationType::Furniture;
    stateMachine.ChangeState(*slotSelectedTransitionInState);
    return true;
}

bool RoomDecoratorController::SelectBackgroundSelector() {
    if (!InState(idleState.get())) return false;
    // With no slot selected, HideDecorationSlots spares none of them, and the way out has no slot
    // camera to switch off.
    selectedSlotController = nullptr;
    slotDecorationTypeSelected = DecorationType::Background;
    stateMachine.ChangeState(*slotSelectedTransitionInState);
    return true;
}

bool RoomDecoratorController::SelectFloorSelector() {
    if (!InState(idleState.get())) return false;
    selectedSlotController = nullptr;
    slotDecorationTypeSelected = DecorationType::Floor;
    stateMachine.ChangeState(*slotSelectedTransitionInState);
    return true;
}

void RoomDecoratorController::ShowDecorationSlots() {
    if (backgroundSelectorController) backgroundSelectorController->Show();
    if (floorSelectorController) floorSelectorController->Show();
    for (const auto& slot : availableSlots)
        if (slot) slot->Show();
}

// The selected slot is left as it is, so the one being edited keeps its look while the rest
// disappear. SelectSlot must therefore have set the selection before the way in calls this.
void RoomDecoratorController::HideDecorationSlots() {
    if (backgroundSelectorController) backgroundSelectorController->Hide();
    if (floorSelectorController) floorSelectorController->Hide();
    for (const auto& slot : availableSlots)
        if (slot && slot.Get() != selectedSlotController.Get()) slot->Hide();
}

// Copies the local layout over the room's saved one, then hands that to the keeper. Without a
// keeper the saved layout in memory is still updated and only a warning is logged.
void RoomDecoratorController::SaveRoomLayout() {
    if (!finishedInitializing || !roomController) return;
    RoomLayoutData& saved = roomController->SavedRoomLayoutData();
    saved.CopyFrom(roomController->LocalRoomLayoutData());
    if (RoomsLayoutSaveDataManager* keeper = RoomsLayoutSave()) keeper->SetRoomsLayoutAndSave(saved);
    else eng::Log::Warning("<color=red>ROOM DECORATOR: no rooms layout keeper; the layout is not saved.</color>");
}

// Puts one entry's model into its slot and links the two. It never edits the layout:
// AssignFurniture adds its entry beforehand, and during loading the entry is already there. Each
// failure logs and returns, leaving the slot's current item reference untouched.
void RoomDecoratorController::InstantiateFurniture(const FurnitureRoomLayoutData& entry, bool setAsDecorationMode) {
    if (entry.slotUniqueID.empty()) {
        eng::Log::Info("<color=red>ROOM DECORATOR: InstantiateFurniture missing slot.</color>");
        return;
    }
    DecorationSlotController* slot = FindSlot(entry.slotUniqueID);
    if (slot == nullptr) {
        eng::Log::Info("<color=red>ROOM DECORATOR: Slot unique ID null => " + entry.slotUniqueID + "</color>");
        return;
    }
    // An entry whose record is unknown (a saved id the catalogue no longer has) cannot be placed;
    // it stays in the layout like the entries of a missing slot.
    std::shared_ptr<const eng::Template> model = entry.furnitureData ? entry.furnitureData->InstanceablePrefab() : nullptr;
    if (!model) {
        eng::Log::Info("<color=red>ROOM DECORATOR: Furniture without a model => " +
                       (entry.furnitureData ? entry.furnitureData->UniqueID() : std::string("unknown record")) + "</color>");
        return;
    }
    eng::GameObject* instance = eng::Instantiate(*model, furnitureContainer.Get());
    // The pose comes from the slot, not from the position and rotation stored in the entry, so a
    // slot moved in the room takes its furniture along at the next load. The rotation handler,
    // when there is one, decides the rotation instead of the slot itself.
    instance->transform().SetPosition(slot->transform().position());
    eng::Transform* handle = slot->FurnitureRotationHandler();
    instance->transform().SetRotation(handle != nullptr ? handle->rotation() : slot->transform().rotation());
    auto* item = instance->GetComponent<FurnitureItemController>();
    if (item == nullptr) {
        // The instance already exists in the room at this point, so it has to be destroyed or it
        // would stand there with no slot holding it.
        eng::Destroy(instance);
        eng::Log::Info("<color=red>ROOM DECORATOR: Furniture prefab doesnt't have an FurnitureItemController component.</color>");
        return;
    }
    if (setAsDecorationMode) item->SetDecorationModeOn();
    else item->SetRoomModeOn();
    // The decoration part is optional. Without it the piece still stands in the slot, but it is
    // not listed in instanciatedFurniture, so the lookups by record id don't see it.
    if (FurnitureItemDecorationModeController* part = item->FurnitureDecorationItem()) {
        part->SetItem(entry, slot);
        instanciatedFurniture.emplace_back(part);
    }
    slot->SetItem(item);
}

// Only the list is edited here; destroying the instance is a separate step for the caller.
// References to objects that are already gone are swept out in the same pass.
void RoomDecoratorController::DropItem(FurnitureItemController& item) {
    FurnitureItemDecorationModeController* part = item.FurnitureDecorationItem();
    instanciatedFurniture.erase(std::remove_if(instanciatedFurniture.begin(), instanciatedFurniture.end(),
                                               [part](const auto& ref) { return !ref || ref.Get() == part; }),
                                instanciatedFurniture.end());
}

// Matches by record id, not by slot. Callers must have checked roomController, which is used here
// without a test.
void RoomDecoratorController::RemoveLocalEntries(const std::string& furnitureUniqueID) {
    auto& furniture = roomController->LocalRoomLayoutData().furniture;
    furniture.erase(std::remove_if(furniture.begin(), furniture.end(),
                                   [&furnitureUniqueID](const FurnitureRoomLayoutData& e) {
                                       // Entries with an unknown record never match, so they stay
                                       // in the layout.
                                       return e.furnitureData && e.furnitureData->UniqueID() == furnitureUniqueID;
                                   }),
                    furniture.end());
}

// Swaps the selected slot's furniture. If the slot holds a chair and a table is chosen, the chair
// leaves the list, its layout entry goes, its object is destroyed, then the table's entry is
// added, the table is placed and the layout is saved. Without a selected slot, a record or a room
// nothing changes.
void RoomDecoratorController::AssignFurniture(const std::shared_ptr<FurnitureData>& data) {
    DecorationSlotController* slot = selectedSlotController.Get();
    if (slot == nullptr || !data || !roomController) return;
    if (FurnitureItemController* old = slot->ItemController()) {
        FurnitureItemDecorationModeController* part = old->FurnitureDecorationItem();
        // Held as a shared pointer copy, so the record and its id outlive the removal of the
        // layout entries that refer to it.
        const std::shared_ptr<FurnitureData> oldData = part != nullptr ? part->Data() : nullptr;
        if (oldData == data) return;   // already standing here: nothing to save
        DropItem(*old);
        if (oldData) RemoveLocalEntries(oldData->UniqueID());
        eng::Destroy(old->gameObject());
    }
    // Records the slot's present pose, with the rotation taken from the handler when there is one,
    // the same source InstantiateFurniture uses.
    FurnitureRoomLayoutData entry;
    entry.furnitureData = data;
    entry.slotUniqueID = slot->UniqueID();
    entry.itemPositionInRoom = slot->transform().position();
    eng::Transform* handle = slot->FurnitureRotationHandler();
    entry.itemRotation = handle != nullptr ? handle->eulerAngles() : slot->transform().eulerAngles();
    roomController->LocalRoomLayoutData().furniture.push_back(entry);
    InstantiateFurniture(entry, true);
    SaveRoomLayout();
}

// Empties the selected slot. A slot that holds nothing returns early, without saving.
void RoomDecoratorController::RemoveFurnitureFromSelectedSlot() {
    DecorationSlotController* slot = selectedSlotController.Get();
    if (slot == nullptr || slot->ItemController() == nullptr || !roomController) return;
    FurnitureItemController* item = slot->ItemController();
    DropItem(*item);
    FurnitureItemDecorationModeController* part = item->FurnitureDecorationItem();
    if (part != nullptr && part->Data()) {
        // The id is copied first because the part that leads to it belongs to the object destroyed
        // on the next line.
        const std::string id = part->Data()->UniqueID();
        eng::Destroy(item->gameObject());
        slot->SetItem(nullptr);
        RemoveLocalEntries(id);
    }
    SaveRoomLayout();
}

// Null means the default floor. ResetFloor calls back here only with a default that is not null,
// so the two can't call each other endlessly.
void RoomDecoratorController::AssignFloor(const std::shared_ptr<FloorData>& floorData) {
    if (!floorData) {
        ResetFloor();
        return;
    }
    if (roomController) roomController->LocalRoomLayoutData().floor = floorData;
    if (floorController) floorController->SwapFloor(floorData);
    SaveRoomLayout();
}

void RoomDecoratorController::ResetFloor() {
    // Without a default the floor stays as it is; the room's record must name one.
    if (!roomController || !roomController->Room().DefaultFloor()) {
        eng::Log::Error("<color=red>ROOM DECORATOR: the room has no default floor.</color>");
        return;
    }
    AssignFloor(roomController->Room().DefaultFloor());
}

// Works like AssignFloor, but draws through the shared world background. If that is absent, the
// choice is still recorded and saved.
void RoomDecoratorController::AssignBackground(const std::shared_ptr<BackgroundData>& background) {
    if (!background) {
        ResetBackground();
        return;
    }
    if (roomController) roomController->LocalRoomLayoutData().background = background;
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    if (WorldBackgroundController* world = refs != nullptr ? refs->WorldBackground() : nullptr)
        world->SwitchPattern(background->Pattern());
    SaveRoomLayout();
}

void RoomDecoratorController::ResetBackground() {
    if (!roomController || !roomController->Room().DefaultBackground()) {
        eng::Log::Error("<color=red>ROOM DECORATOR: the room has no default background.</color>");
        return;
    }
    AssignBackground(roomController->Room().DefaultBackground());
}

// Goes straight to stand-by without ClosingRoutine, so entering stand-by hides the buttons and
// slots. The state changes before the room is asked to open the store.
void RoomDecoratorController::OpenFurnitureStore() {
    if (!InState(idleState.get()) && !InState(slotSelectedState.get())) return;
    stateMachine.ChangeState(*standByState);
    if (roomController) roomController->OpenFurnitureStore();
}

// The first match in collection order wins, so slot ids need to be unique within the room. Null
// means that no collected slot has the id.
DecorationSlotController* RoomDecoratorController::FindSlot(const std::string& slotID) const {
    for (const auto& slot : availableSlots)
        if (slot && slot->UniqueID() == slotID) return slot.Get();
    return nullptr;
}

// Compares record ids only: a piece counts as placed whichever slot it stands in.
bool RoomDecoratorController::IsFurniturePlacedInRoom(const FurnitureRoomLayoutData& layoutData) const {
    if (!layoutData.furnitureData) return false;
    for (const auto& part : instanciatedFurniture)
        if (part && part->Data() && part->Data()->UniqueID() == layoutData.furnitureData->UniqueID()) return true;
    return false;
}

// An entry without a record is compared as well, and counts as found when the list also has an
// entry without one.
bool RoomDecoratorController::IsFurnitureMissingFromList(const FurnitureRoomLayoutData& layoutData,
                                                         const std::vector<FurnitureRoomLayoutData>& furnitureList) const {
    const std::string id = layoutData.furnitureData ? layoutData.furnitureData->UniqueID() : std::string();
    for (const FurnitureRoomLayoutData& entry : furnitureList)
        if ((entry.furnitureData ? entry.furnitureData->UniqueID() : std::string()) == id) return false;
    return true;
}

// Applies to each listed piece with the same record id. The layout is neither changed nor saved
// here.
void RoomDecoratorController::EditInstanciatedFurniture(const FurnitureRoomLayoutData& layoutData) {
    if (!layoutData.furnitureData) return;
    for (const auto& part : instanciatedFurniture)
        if (part && part->Data() && part->Data()->UniqueID() == layoutData.furnitureData->UniqueID())
            part->SetPositionAndRotation(layoutData.itemPositionInRoom, layoutData.itemRotation);
}

// Goes through the slots rather than instanciatedFurniture, so items without a decoration part are
// switched too.
void RoomDecoratorController::SetFurnitureDecorationLook(bool decorationLook) {
    for (const auto& slot : availableSlots) {
        FurnitureItemController* item = slot ? slot->ItemController() : nullptr;
        if (item == nullptr) continue;
        if (decorationLook) item->SetDecorationModeOn();
        else item->SetRoomModeOn();
    }
}

// Slots are shown at once, but idle comes only after the wait; until then SelectSlot and Close
// refuse.
eng::Routine RoomDecoratorController::OpeningRoutine() {
    if (uiController) uiController->ShowUI();
    ShowDecorationSlots();
    SetFurnitureDecorationLook(true);
    co_await eng::WaitForSeconds{ProjectDefinitions::DISPLAY_SHOW_DURATION};
    stateMachine.ChangeState(*idleState);
    GlobalStateToIdle();
}

// Hides the buttons, waits for them to go, presents the popup for the selection, and enters the
// selected state half a second later.
eng::Routine RoomDecoratorController::TransitionInRoutine() {
    // Cleared on each way in, or the value left from the last popup would let UnSelectSlot cut
    // this one short too early.
    popupPresented = false;
    if (uiController) uiController->HideUI();
    co_await eng::WaitForSeconds{ProjectDefinitions::DISPLAY_HIDE_DURATION};
    PopupNavigationController* popups = Quarn::PopUp();
    DecorationSlotPopup* popup = popups != nullptr ? popups->GetPopup<DecorationSlotPopup>(SlotPopupName) : nullptr;
    if (popup == nullptr) {
        // Only the buttons are hidden so far, and the way out shows them again. The slots are
        // hidden after this check for the same reason.
        stateMachine.ChangeState(*slotSelectedTransitionOutState);
        co_return;
    }
    HideDecorationSlots();
    // A slot passes its own decoration type and placement type, while a selector passes itself and
    // no placement type. The popup is loaded here, before it is presented.
    switch (slotDecorationTypeSelected) {
        case DecorationType::Background:
            popup->SetAndLoadPopup(DecorationType::Background, FurniturePlacementType::None, nullptr,
                                   backgroundSelectorController.Get(), nullptr);
            break;
        case DecorationType::Furniture:
            if (DecorationSlotController* slot = selectedSlotController.Get()) {
                if (slot->VirtualCamera() != nullptr) slot->VirtualCamera()->SetActive(true);
                popup->SetAndLoadPopup(slot->DecorationType(), slot->FurniturePlacementType(), slot, nullptr, nullptr);
            }
            break;
        case DecorationType::Floor:
            popup->SetAndLoadPopup(DecorationType::Floor, FurniturePlacementType::None, nullptr, nullptr,
                                   floorSelectorController.Get());
            break;
        case DecorationType::None: break;
    }
    // Set before presenting, so a popup that closes right away can already start the way out
    // through UnSelectSlot.
    popupPresented = true;
    popups->PresentNavigationItem(popup);
    co_await eng::WaitForSeconds{SlotTransitionSeconds};
    stateMachine.ChangeState(*slotSelectedState);
}

// Undoes the way in: slot camera off, a wait of half a second, then buttons and slots again. Idle
// comes after the show duration, so new taps are refused until everything is back.
eng::Routine RoomDecoratorController::TransitionOutRoutine() {
    if (slotDecorationTypeSelected == DecorationType::Furniture) {
        DecorationSlotController* slot = selectedSlotController.Get();
        if (slot != nullptr && slot->VirtualCamera() != nullptr) slot->VirtualCamera()->SetActive(false);
        // Cleared only after its camera has been switched off, since the camera is reached through
        // the selection. Background and floor selections have already set it to null.
        selectedSlotController = nullptr;
    }
    SetFurnitureDecorationLook(true);
    co_await eng::WaitForSeconds{SlotTransitionSeconds};
    if (uiController) uiController->ShowUI();
    ShowDecorationSlots();
    co_await eng::WaitForSeconds{ProjectDefinitions::DISPLAY_SHOW_DURATION};
    stateMachine.ChangeState(*idleState);
}

// Hides everything and returns the furniture to its room look before the wait, then puts the room
// in its idle mode. Stand-by comes last and directly from the closing state, which is how its
// Enter knows that the hiding is done.
eng::Routine RoomDecoratorController::ClosingRoutine() {
    if (uiController) uiController->HideUI();
    if (virtualCamera) virtualCamera->SetActive(false);
    HideDecorationSlots();
    SetFurnitureDecorationLook(false);
    co_await eng::WaitForSeconds{ProjectDefinitions::DISPLAY_HIDE_DURATION};
    if (roomController) roomController->ChangeToIdleMode();
    stateMachine.ChangeState(*standByState);
}

}  // namespace bm

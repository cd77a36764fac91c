/*
 * Fills the popup that offers owned decorations for a slot, the background or the floor, and
 * carries a tap back to the room. SetAndLoadPopup binds the popup to its opener's decorator, then
 * LoadData filters the catalogue and hands the result to the list controller. The recycling
 * scroller asks that controller for cells, and a cell's button is marked as placed by looking its
 * record up in the room's layout. A tap runs through the button to Place, which tells the
 * decorator first and then reloads the list, so the cells pick up the changed layout.
 */
#include "rooms/decoration/DecorationSlotPopup.h"

#include <mutex>

#include "framework/ui/QuarnDisplay.h"
#include "framework/ui/QuarnTemplateTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTemplateTypes.h"
#include "rooms/decoration/DecorationSlots.h"
#include "rooms/decoration/RoomDecoratorController.h"
#include "rooms/decoration/RoomDecoratorDatabaseManager.h"
#include "rooms/layout/RoomsLayoutSaveDataManager.h"
#include "rooms/mainroom/MainRoomController.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/onboarding/OnboardingManager.h"
#include "shell/popups/ShellPopupTypes.h"
#include "shell/registry/ProjectReferencesManager.h"
#include "shell/widgets/JuiceEffects.h"

namespace bm {

namespace {

// Null when there are no global references, so callers test the result before playing a sound.
ProjectAudioManager* Audio() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->Audio() : nullptr;
}

// Owning means a count above zero: a record with 1 or 5 pieces passes, one with 0 does not.
bool Owned(SellablePartnerItemData& record) { return record.GetAmountFromInventory() > 0; }

}  // namespace

// ---- Item buttons ----------------------------------------------------------------------------

template <class Data>
void DecorationBaseButton<Data>::SetSelectedView() {
    // Both parts are optional. The RectTransform is filled in by SetButton, so before the first
    // binding a change of view recolours the body but cannot resize the button.
    if (bodyImage != nullptr) bodyImage->color = selectedBodyColor;
    if (buttonRectTransform != nullptr) buttonRectTransform->sizeDelta = selectedSize;
    InvokeOnSeletionOn();
}

template <class Data>
void DecorationBaseButton<Data>::SetUnselectedView() {
    if (bodyImage != nullptr) bodyImage->color = unselectedBodyColor;
    if (buttonRectTransform != nullptr) buttonRectTransform->sizeDelta = unselectedSize;
    InvokeOnSeletionOff();
}

// Binds the button to a record. A recycled cell can bring the same button here again with another
// record, so the placed flag, the popup and the look are set afresh. The RectTransform must be
// fetched before UpdateSelected, because the two views resize through it.
template <class Data>
void DecorationBaseButton<Data>::SetButton(std::shared_ptr<Data> record, DecorationSlotPopup* parent, bool placed) {
    gameObject()->SetActive(true);
    data = std::move(record);
    isPlaced = placed;
    popup = parent;
    buttonRectTransform = GetComponent<eng::RectTransform>();
    selected = placed;
    UpdateSelected();
}

// onSuccess fires on a placed record too; only the placing is skipped. Place comes last because it
// reloads the list, which may bind this very button again.
template <class Data>
void DecorationBaseButton<Data>::OnButtonOnTap() {
    OnSuccess();
    if (!isPlaced) Place();
}

// The member pointer picks which of the layout's lookups to ask, so the three button kinds share
// this test. Without a popup, a room layout or a record the answer is false, and the button counts
// as not placed.
template <class Data>
bool DecorationBaseButton<Data>::InLayout(bool (RoomLayoutData::*contains)(const std::string&) const) const {
    const RoomLayoutData* layout = popup ? popup->LocalLayout() : nullptr;
    return layout != nullptr && data && (layout->*contains)(data->UniqueID());
}

// Only the step from placed to not placed changes the look. GetCellView works out its placed flag
// with the same layout lookup, so straight after a binding the two agree and the look set by
// SetButton stands.
template <class Data>
void DecorationBaseButton<Data>::ApplyRefresh(bool stillPlaced) {
    if (stillPlaced) {
        isPlaced = true;   // the look stays as it is
        return;
    }
    isPlaced = false;
    selected = false;
    UpdateSelected();
}

// The template's members are defined in this source file, so other sources can link only against
// the kinds instantiated here. A new kind of record needs its own line.
template class DecorationBaseButton<BackgroundData>;
template class DecorationBaseButton<FloorData>;
template class DecorationBaseButton<FurnitureData>;

namespace {

// The image is given the resource path, while the loaded thumbnail only decides whether it is
// enabled. With no thumbnail the image is switched off, so a recycled cell does not go on showing
// an icon for the wrong record.
template <class Button, class Data>
void ShowThumbnail(Button& button, const std::shared_ptr<Data>& record) {
    if (button.iconImage != nullptr && record) {
        const auto thumbnail = record->Thumbnail();
        button.iconImage->sprite = record->thumbnailResourcePath;
        button.iconImage->SetEnabled(thumbnail != nullptr);
    }
}

}  // namespace

void BackgroundButton::SetButton(std::shared_ptr<BackgroundData> record, DecorationSlotPopup* parent, bool placed) {
    // The base call must come first: it stores the record and popup that Refresh needs for its
    // layout lookup. The record is copied rather than moved into it, because ShowThumbnail still
    // uses it afterwards.
    DecorationBaseButton::SetButton(record, parent, placed);
    ShowThumbnail(*this, record);
    Refresh();
}
void BackgroundButton::Refresh() { ApplyRefresh(InLayout(&RoomLayoutData::ConstainsBackground)); }
void BackgroundButton::Place() {
    if (popup) popup->Place(data);
}

void FloorButton::SetButton(std::shared_ptr<FloorData> record, DecorationSlotPopup* parent, bool placed) {
    DecorationBaseButton::SetButton(record, parent, placed);
    ShowThumbnail(*this, record);
    Refresh();
}
void FloorButton::Refresh() { ApplyRefresh(InLayout(&RoomLayoutData::ConstainsFloor)); }
void FloorButton::Place() {
    if (popup) popup->Place(data);
}

void FurnitureButton::SetButton(std::shared_ptr<FurnitureData> record, DecorationSlotPopup* parent, bool placed) {
    DecorationBaseButton::SetButton(record, parent, placed);
    ShowThumbnail(*this, record);
    Refresh();
}
void FurnitureButton::Refresh() { ApplyRefresh(InLayout(&RoomLayoutData::ContainsFurniture)); }
void FurnitureButton::Place() {
    if (popup) popup->Place(data);
}

// ---- The list --------------------------------------------------------------------------------

void DecorationRollvaneController::SetScrollerDelegateAndParentPopup(DecorationSlotPopup* popup) {
    if (scroller) scroller->Delegate = this;
    parentPopup = popup;
}

void DecorationRollvaneController::SetScrollerData(std::vector<std::shared_ptr<SellablePartnerItemData>> data) {
    scrollData = std::move(data);
    // This has to happen before the reload so that the scroller lays out its cells with the right
    // setting. With 5 items looping goes off; with 6 the scroller keeps whatever setting it has.
    if (scroller && scrollData.size() <= MaxItemsWithoutLoop) scroller->loop = false;
    RefreshScroller();
}

void DecorationRollvaneController::RefreshScroller() {
    if (scroller) scroller->ReloadData(0.f);
}

int DecorationRollvaneController::GetNumberOfCells(eng::RecyclingScroller&) { return static_cast<int>(scrollData.size()); }

float DecorationRollvaneController::GetCellViewSize(eng::RecyclingScroller&, int) { return CellSize; }

namespace {

// Takes a view from the scroller and binds it to the record. A view that lacks the expected cell
// component is still returned, only unbound, and a null view is passed on as null.
template <class Cell, class Data>
eng::GameObject* MakeCell(eng::RecyclingScroller& list, const std::shared_ptr<const eng::Template>& prefab,
                          const std::shared_ptr<Data>& record, DecorationSlotPopup* popup, bool placed) {
    eng::GameObject* view = list.GetCellView(prefab);
    Cell* cell = view != nullptr ? view->GetComponent<Cell>() : nullptr;
    if (cell != nullptr) cell->SetButton(record, popup, placed);
    return view;
}

}  // namespace

eng::GameObject* DecorationRollvaneController::GetCellView(eng::RecyclingScroller& list, int dataIndex, int) {
    // An index outside the list gives no cell instead of reading past the end: with 3 items, 0 to
    // 2 are valid and 3 is refused.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(scrollData.size())) return nullptr;
    const std::shared_ptr<SellablePartnerItemData>& record = scrollData[static_cast<size_t>(dataIndex)];
    DecorationSlotPopup* popup = parentPopup.Get();
    const RoomLayoutData* layout = popup != nullptr ? popup->LocalLayout() : nullptr;
    // Looks the record up by its unique ID in whichever part of the layout the caller names. With
    // no layout the record counts as not placed.
    const auto holds = [layout, &record](bool (RoomLayoutData::*contains)(const std::string&) const) {
        return layout != nullptr && (layout->*contains)(record->UniqueID());
    };
    // The list holds base pointers, so the record's real type chooses the prefab and the cell
    // class. A record that is neither floor, background nor furniture gets no cell.
    if (auto floor = std::dynamic_pointer_cast<FloorData>(record))
        return MakeCell<FloorCellView>(list, floorCellPrefab, floor, popup, holds(&RoomLayoutData::ConstainsFloor));
    if (auto background = std::dynamic_pointer_cast<BackgroundData>(record))
        return MakeCell<BackgroundCellView>(list, backgroundCellPrefab, background, popup,
                                            holds(&RoomLayoutData::ConstainsBackground));
    auto furniture = std::dynamic_pointer_cast<FurnitureData>(record);
    if (!furniture) return nullptr;
    const bool placed = holds(&RoomLayoutData::ContainsFurniture);
    if (placed && popup != nullptr) {
        FurnitureRoomLayoutData entry;
        entry.furnitureData = furniture;
        if (DecorationSlotController* slot = popup->GetSlotController()) {
            entry.slotUniqueID = slot->UniqueID();
            entry.itemPositionInRoom = slot->transform().position();
            entry.itemRotation = slot->transform().eulerAngles();
        }
        popup->selectedFurnitureData = entry;
    }
    return MakeCell<FurnitureCellView>(list, furnitureCellPrefab, furniture, popup, placed);
}

// ---- The popup -------------------------------------------------------------------------------

void DecorationSlotPopup::Start() {
    ProjectPopup::Start();
    if (rollvaneController) rollvaneController->SetScrollerDelegateAndParentPopup(this);
}

// Returns the address of the room's own layout, not a copy, so changes made by the decorator show
// at the next lookup. It is null without a decorator or a room, and callers must test it.
RoomLayoutData* DecorationSlotPopup::LocalLayout() const {
    MainRoomController* room = roomDecoratorController ? roomDecoratorController->RoomController() : nullptr;
    return room != nullptr ? &room->LocalRoomLayoutData() : nullptr;
}

void DecorationSlotPopup::SetAndLoadPopup(bm::DecorationType type, bm::FurniturePlacementType placementType,
                                          DecorationSlotController* slot, BackgroundSelectorController* backgroundSelector,
                                          FloorSelectorController* floorSelector) {
    decorationType = type;
    furniturePlacementType = placementType;
    slotController = slot;
    backgroundSelectorController = backgroundSelector;
    floorSelectorController = floorSelector;
    // The decorator comes from whichever opener was passed. If several were, the floor selector
    // wins over the background selector, and that over the slot; if none was, the previous
    // decorator stays. This must be settled before LoadData, which reaches the room's layout
    // through it.
    if (slot != nullptr) roomDecoratorController = slot->RoomDecorator();
    if (backgroundSelector != nullptr) roomDecoratorController = backgroundSelector->RoomDecorator();
    if (floorSelector != nullptr) roomDecoratorController = floorSelector->RoomDecorator();
    LoadData();
}

// Rebuilds the item list from the catalogue for the current decoration type, then sets the buttons
// and the scroller to match. A missing catalogue gives an empty list, just like owning nothing
// suitable.
void DecorationSlotPopup::LoadData() {
    std::vector<std::shared_ptr<SellablePartnerItemData>> items;
    RoomDecoratorDatabaseManager* catalogue = DecorationCatalogue();
    if (catalogue != nullptr) {
        switch (decorationType) {
            case bm::DecorationType::Background:
                for (const auto& background : catalogue->Backgrounds())
                    if (background && Owned(*background)) items.push_back(background);
                break;
            case bm::DecorationType::Floor:
                for (const auto& floor : catalogue->Floors())
                    if (floor && Owned(*floor)) items.push_back(floor);
                break;
            case bm::DecorationType::Furniture: {
                const RoomLayoutData* layout = LocalLayout();
                RoomsLayoutSaveDataManager* layouts = RoomsLayoutSave();
                // Without a slot the ID is empty.
                const std::string slotId = slotController ? slotController->UniqueID() : std::string();
                for (const auto& furniture : catalogue->Furniture()) {
                    if (!furniture || furniture->PlacementType() != furniturePlacementType || !Owned(*furniture)) continue;
                    // For example, an owned wall lamp standing in slot A is listed when A is
                    // opened but not when slot B of the same room is. Put away, it is listed for
                    // both, unless the save data finds it in another room. When the layout or the
                    // save data is missing, that last check cannot be made and the piece is
                    // listed.
                    const std::string& id = furniture->UniqueID();
                    // One slot at a time: where it stands, or, standing nowhere, every fitting slot.
                    const bool fits = layout != nullptr && layout->ContainsFurniture(id)
                                          ? layout->FurnitureIsPlacedInSlot(slotId, id)
                                          : layouts == nullptr || layout == nullptr ||
                                                !layouts->FurnitureExistsInOtherRooms(id, layout->roomUniqueID);
                    if (fits) items.push_back(furniture);
                }
                break;
            }
            // This adds nothing, so the list stays empty and the store button is shown.
            case bm::DecorationType::None: break;
        }
    }
    scrollData = items;
    // The two buttons take turns: put-away appears when there is something to list, the store
    // button when there is not. Both branches set both buttons, because the popup may be loaded
    // again with a different result.
    if (!items.empty()) {
        HideFurnitureStoreButton();
        ShowPutAwayButton();
    } else {
        ShowFurnitureStoreButton();
        HidePutAwayButton();
        if (OnboardingManager* onboarding = Onboarding())
            onboarding->PlayPointerHand(handWaypoint ? &handWaypoint->transform() : nullptr, PointerHandFlip, eng::Vector3{});
    }
    if (rollvaneController) {
        // The decorator loads the popup in the frame it is fetched, before its first frame.
        if (rollvaneController->parentPopup.Get() != this) rollvaneController->SetScrollerDelegateAndParentPopup(this);
        // The items are moved away here, so the copy for scrollData and the empty test have to
        // come earlier.
        rollvaneController->SetScrollerData(std::move(items));
    }
}

// The decorator must assign the record before the reload, because the cells ask the layout again
// which record is placed. The three overloads differ only in the decorator call.
void DecorationSlotPopup::Place(const std::shared_ptr<BackgroundData>& data) {
    if (ProjectAudioManager* audio = Audio()) audio->PlayPlaceFurniture();
    if (roomDecoratorController) roomDecoratorController->AssignBackground(data);
    RefreshScroller();
}

void DecorationSlotPopup::Place(const std::shared_ptr<FloorData>& data) {
    if (ProjectAudioManager* audio = Audio()) audio->PlayPlaceFurniture();
    if (roomDecoratorController) roomDecoratorController->AssignFloor(data);
    RefreshScroller();
}

// Only the record is passed on; which slot it goes into is left to the decorator.
void DecorationSlotPopup::Place(const std::shared_ptr<FurnitureData>& data) {
    if (ProjectAudioManager* audio = Audio()) audio->PlayPlaceFurniture();
    if (roomDecoratorController) roomDecoratorController->AssignFurniture(data);
    RefreshScroller();
}

// The decoration type decides what is undone: furniture leaves the selected slot, while a floor or
// background is reset.
void DecorationSlotPopup::RemoveDecorationItem() {
    if (ProjectAudioManager* audio = Audio()) audio->PlayRemoveFurniture();
    if (roomDecoratorController) {
        switch (decorationType) {
            case bm::DecorationType::Furniture: roomDecoratorController->RemoveFurnitureFromSelectedSlot(); break;
            case bm::DecorationType::Floor: roomDecoratorController->ResetFloor(); break;
            case bm::DecorationType::Background: roomDecoratorController->ResetBackground(); break;
            case bm::DecorationType::None: break;
        }
    }
    // This reloads the cells but does not filter the catalogue again, so a piece just put away
    // stays in the list.
    RefreshScroller();
}

void DecorationSlotPopup::OpenFurnitureStore() {
    if (roomDecoratorController) roomDecoratorController->OpenFurnitureStore();
}

void DecorationSlotPopup::Close() {
    // Stops the hand that LoadData may have started for an empty list. The call is made whether or
    // not one was started.
    if (OnboardingManager* onboarding = Onboarding()) onboarding->StopPointerHand();
    ProjectPopup::Close();
    if (roomDecoratorController) roomDecoratorController->UnSelectSlot();
}

void DecorationSlotPopup::RefreshScroller() {
    if (rollvaneController) rollvaneController->RefreshScroller();
}

void DecorationSlotPopup::ShowPutAwayButton() {
    if (putAwayButton) putAwayButton->Show();
}
void DecorationSlotPopup::HidePutAwayButton() {
    if (putAwayButton) putAwayButton->Hide();
}
void DecorationSlotPopup::ShowFurnitureStoreButton() {
    if (furnitureStoreButton) furnitureStoreButton->Show();
}
void DecorationSlotPopup::HideFurnitureStoreButton() {
    if (furnitureStoreButton) furnitureStoreButton->Hide();
}
void DecorationSlotPopup::ShowBackButton() {
    if (backButton) backButton->Show();
}
void DecorationSlotPopup::HideBackButton() {
    if (backButton) backButton->Hide();
}
void DecorationSlotPopup::ShowScrollerDisplayButton() {
    if (scrollerDisplay) scrollerDisplay->Show();
}
void DecorationSlotPopup::HideScrollerDisplayButton() {
    if (scrollerDisplay) scrollerDisplay->Hide();
}
void DecorationSlotPopup::ShowAllUI() {
    ShowPutAwayButton();
    ShowBackButton();
    ShowFurnitureStoreButton();
    ShowScrollerDisplayButton();
}
void DecorationSlotPopup::HideAllUI() {
    HidePutAwayButton();
    HideBackButton();
    HideFurnitureStoreButton();
    HideScrollerDisplayButton();
}

// ---- Templates -------------------------------------------------------------------------------

namespace {

// Reads a resource path from the template values and loads the cell prefab from it. An empty path
// gives null instead of a load attempt.
std::shared_ptr<const eng::Template> CellTemplate(const eng::TemplateValues& v, const char* key) {
    std::string path;
    v.Read(key, path);
    return path.empty() ? nullptr : eng::Resources::Load<eng::Template>(path);
}

// Registers a button type and the cell type that holds it under the names templates use. The cell
// finds its button through the "button" value; if that finds nothing, SetButton on the cell skips
// the button.
template <class Cell, class Button>
void RegisterCell(const char* cellName, const char* buttonName) {
    eng::TemplateTypes::Register<Button>(buttonName, [](Button& b, const eng::TemplateValues& v) { ReadTuftButtonOption(b, v); });
    eng::TemplateTypes::Register<Cell>(cellName, [](Cell& c, const eng::TemplateValues& v) { c.button = v.Find<Button>("button"); });
}

void RegisterAll() {
    // The popup's templates are also built from shared UI, popup and widget types, so those are
    // registered along with the types defined for this popup.
    eng::RegisterUiTemplateTypes();
    RegisterShellPopupTypes();
    RegisterQuarnTemplateTypes();
    RegisterWidgetTemplateTypes();
    eng::TemplateTypes::Register<eng::RecyclingScroller>("RecyclingScroller", [](eng::RecyclingScroller& s, const eng::TemplateValues& v) {
        v.Read("viewportSize", s.viewportSize);
        v.Read("loop", s.loop);
    });
    RegisterCell<BackgroundCellView, BackgroundButton>("BackgroundCellView", "BackgroundButton");
    RegisterCell<FloorCellView, FloorButton>("FloorCellView", "FloorButton");
    RegisterCell<FurnitureCellView, FurnitureButton>("FurnitureCellView", "FurnitureButton");
    eng::TemplateTypes::Register<DecorationRollvaneController>(
        "DecorationRollvaneController", [](DecorationRollvaneController& r, const eng::TemplateValues& v) {
            r.furnitureCellPrefab = CellTemplate(v, "furnitureCellPrefab");
            r.backgroundCellPrefab = CellTemplate(v, "backgroundCellPrefab");
            r.floorCellPrefab = CellTemplate(v, "floorCellPrefab");
            r.scroller = v.Find<eng::RecyclingScroller>("scroller");
        });
    eng::TemplateTypes::Register<DecorationSlotPopup>("DecorationSlotPopup", [](DecorationSlotPopup& p, const eng::TemplateValues& v) {
        p._closeButton = v.Find<eng::Button>("_closeButton");
        p.rollvaneController = v.Find<DecorationRollvaneController>("rollvaneController");
        p.handWaypoint = v.Object("handWaypoint");
        p.backButton = v.Find<QuarnDisplay>("backButton");
        p.putAwayButton = v.Find<TuftButton>("putAwayButton");
        p.furnitureStoreButton = v.Find<TuftButton>("furnitureStoreButton");
        p.scrollerDisplay = v.Find<DisplayJuiceEffect2D>("scrollerDisplay");
        // The tap handlers capture a Ref and test it before the call, instead of holding a bare
        // pointer to a popup that may be gone by then.
        const eng::Ref<DecorationSlotPopup> self(&p);
        if (p.putAwayButton) p.putAwayButton->onTap.Add([self] { if (self) self->RemoveDecorationItem(); });
        if (p.furnitureStoreButton) p.furnitureStoreButton->onTap.Add([self] { if (self) self->OpenFurnitureStore(); });
    });
}

}  // namespace

// The once flag lets several callers ask for registration, even from different threads, while
// RegisterAll runs a single time.
void RegisterDecorationPopupTemplateTypes() {
    static std::once_flag once;
    std::call_once(once, RegisterAll);
}

}  // namespace bm

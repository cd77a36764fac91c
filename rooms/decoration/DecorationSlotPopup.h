#pragma once
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RecyclingScroller.h"
#include "rooms/decoration/DecorationRecords.h"
#include "rooms/layout/RoomLayoutData.h"
#include "services/project/ProjectSettings.h"
#include "shell/popups/ProjectPopup.h"
#include "shell/widgets/TuftButton.h"

namespace eng {
struct Template;
class Transform;
}  // namespace eng

namespace bm {

class DecorationSlotController;
class BackgroundSelectorController;
class FloorSelectorController;
class RoomDecoratorController;
class DecorationSlotPopup;
class DisplayJuiceEffect2D;
class QuarnDisplay;

// An item button of the slot popup's list. A tap fires onSuccess and places the record unless it
// already stands in the room; the selected look marks the placed record.
template <class Data>
class DecorationBaseButton : public TuftButtonOption {
public:
    bool showActionEvents = true;   // nothing reads it
    eng::Event<> onSuccess;
    eng::Event<> onFail;            // never invoked
    std::shared_ptr<Data> data;
    bool isPlaced = false;
    eng::Ref<DecorationSlotPopup> popup;

    void SetSelectedView() override;
    void SetUnselectedView() override;
    virtual void SetButton(std::shared_ptr<Data> record, DecorationSlotPopup* parent, bool placed);
    virtual void OnSuccess() { onSuccess.Invoke(); }
    virtual bool HasData(const std::shared_ptr<Data>& record) const { return record == data; }
    // Follows the room's layout: a record no longer in it shows unselected.
    virtual void Refresh() = 0;
    virtual void Place() = 0;

    // A placed record's button still reaches the tap (the option base would swallow it).
    void OnButtonOnClick() override {
        if (CanClick()) InvokeOnTap();
    }
    void OnButtonOnTap() override;

protected:
    // Whether the main room's layout holds the record.
    bool InLayout(bool (RoomLayoutData::*contains)(const std::string&) const) const;
    void ApplyRefresh(bool stillPlaced);
};

class BackgroundButton : public DecorationBaseButton<BackgroundData> {
public:
    void SetButton(std::shared_ptr<BackgroundData> record, DecorationSlotPopup* parent, bool placed) override;
    void Refresh() override;
    void Place() override;
};

class FloorButton : public DecorationBaseButton<FloorData> {
public:
    void SetButton(std::shared_ptr<FloorData> record, DecorationSlotPopup* parent, bool placed) override;
    void Refresh() override;
    void Place() override;
};

class FurnitureButton : public DecorationBaseButton<FurnitureData> {
public:
    void SetButton(std::shared_ptr<FurnitureData> record, DecorationSlotPopup* parent, bool placed) override;
    void Refresh() override;
    void Place() override;
};

// One cell of the list: it hands its record to its button.
template <class Data, class Button>
class DecorationCellView : public BaseRollvaneCellView<std::shared_ptr<Data>, DecorationSlotPopup, Button> {
public:
    void SetButton(std::shared_ptr<Data> record, DecorationSlotPopup* popup, bool isPlaced) {
        this->data = record;
        this->parent = popup;
        if (this->button) this->button->SetButton(std::move(record), popup, isPlaced);
    }
    void RefreshButton() {   // nothing calls it
        if (this->button) this->button->Refresh();
    }
};

class BackgroundCellView : public DecorationCellView<BackgroundData, BackgroundButton> {};
class FloorCellView : public DecorationCellView<FloorData, FloorButton> {};
class FurnitureCellView : public DecorationCellView<FurnitureData, FurnitureButton> {};

// Feeds the popup's recycling list from its items.
class DecorationRollvaneController : public eng::Component, public eng::ScrollerDelegate {
public:
    static constexpr float CellSize = 162.f;
    static constexpr size_t MaxItemsWithoutLoop = 5;

    std::shared_ptr<const eng::Template> furnitureCellPrefab;
    std::shared_ptr<const eng::Template> backgroundCellPrefab;
    std::shared_ptr<const eng::Template> floorCellPrefab;
    eng::Ref<eng::RecyclingScroller> scroller;
    std::vector<std::shared_ptr<SellablePartnerItemData>> scrollData;
    eng::Ref<DecorationSlotPopup> parentPopup;
    eng::Ref<RoomDecoratorController> roomDecoratorController;   // nothing sets it

    void SetScrollerDelegateAndParentPopup(DecorationSlotPopup* popup);
    // Five items or fewer switch looping off; nothing here switches it back on.
    void SetScrollerData(std::vector<std::shared_ptr<SellablePartnerItemData>> data);
    void RefreshScroller();   // from the start

    int GetNumberOfCells(eng::RecyclingScroller& list) override;
    float GetCellViewSize(eng::RecyclingScroller& list, int dataIndex) override;
    eng::GameObject* GetCellView(eng::RecyclingScroller& list, int dataIndex, int cellIndex) override;
};

// Lists the owned items that may go in the tapped slot or selector; a tap places one, the put-away
// button takes the placed one away, and when nothing fits it offers the furniture store with the
// onboarding's pointer hand on that button.
class DecorationSlotPopup : public ProjectPopup {
public:
    static constexpr int PointerHandFlip = 1;

    eng::Ref<DecorationRollvaneController> rollvaneController;
    eng::Ref<eng::GameObject> handWaypoint;
    eng::Ref<QuarnDisplay> backButton;
    eng::Ref<TuftButton> putAwayButton;
    eng::Ref<TuftButton> furnitureStoreButton;
    eng::Ref<DisplayJuiceEffect2D> scrollerDisplay;
    bm::DecorationType decorationType = bm::DecorationType::None;
    bm::FurniturePlacementType furniturePlacementType = bm::FurniturePlacementType::None;
    std::vector<std::shared_ptr<SellablePartnerItemData>> scrollData;
    eng::Ref<DecorationSlotController> slotController;
    eng::Ref<BackgroundSelectorController> backgroundSelectorController;
    eng::Ref<FloorSelectorController> floorSelectorController;
    FurnitureRoomLayoutData selectedFurnitureData;   // nothing reads it
    eng::Ref<bm::RoomDecoratorController> roomDecoratorController;

    bm::RoomDecoratorController* RoomDecoratorController() const { return roomDecoratorController.Get(); }
    DecorationSlotController* GetSlotController() const { return slotController.Get(); }
    // The main room's layout being shown, or nothing outside a room.
    RoomLayoutData* LocalLayout() const;

    virtual void SetAndLoadPopup(bm::DecorationType type, bm::FurniturePlacementType placementType,
                                 DecorationSlotController* slot, BackgroundSelectorController* backgroundSelector,
                                 FloorSelectorController* floorSelector);
    void LoadData();
    void Place(const std::shared_ptr<BackgroundData>& data);
    void Place(const std::shared_ptr<FloorData>& data);
    void Place(const std::shared_ptr<FurnitureData>& data);
    void RemoveDecorationItem();   // the put-away button
    void OpenFurnitureStore();     // the store button
    // However the popup closes: the pointer hand stops and the decorator leaves the slot.
    void Close() override;
    void RefreshScroller();
    void SetSelectedFurnitureData(const FurnitureRoomLayoutData& furniture) { selectedFurnitureData = furniture; }

    // For binding; nothing calls them.
    void ShowPutAwayButton();
    void HidePutAwayButton();
    void ShowFurnitureStoreButton();
    void HideFurnitureStoreButton();
    void ShowBackButton();
    void HideBackButton();
    void ShowScrollerDisplayButton();
    void HideScrollerDisplayButton();
    void ShowAllUI();
    void HideAllUI();

protected:
    void Start() override;
};

// Lets the popup's templates name its components. Safe to call again.
void RegisterDecorationPopupTemplateTypes();

}  // namespace bm

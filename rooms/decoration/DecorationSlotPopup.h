#pragma once
#include "platform/engine/Ref.h"
#include "rooms/decoration/DecorationRecords.h"
#include "services/popups/NavigationItem.h"

namespace bm {

class DecorationSlotController;
class BackgroundSelectorController;
class FloorSelectorController;

// The slot popup's entry point as the decorator opens it: what is being decorated, for which slot
// or selector. Its list and buttons belong to the popup itself.
class DecorationSlotPopup : public NavigationItem {
public:
    virtual void SetAndLoadPopup(DecorationType type, FurniturePlacementType placementType, DecorationSlotController* slot,
                                 BackgroundSelectorController* backgroundSelector, FloorSelectorController* floorSelector) {
        decorationType = type;
        furniturePlacementType = placementType;
        slotController = slot;
        backgroundSelectorController = backgroundSelector;
        floorSelectorController = floorSelector;
    }

    DecorationType decorationType = DecorationType::None;
    FurniturePlacementType furniturePlacementType = FurniturePlacementType::None;
    eng::Ref<DecorationSlotController> slotController;
    eng::Ref<BackgroundSelectorController> backgroundSelectorController;
    eng::Ref<FloorSelectorController> floorSelectorController;
};

}  // namespace bm

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/events/GameEvent.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "rooms/decoration/DecorationRecords.h"
#include "partner/input/WorldTapTrigger.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Physics.h"
#include "shell/widgets/JuiceEffects.h"
#include "rooms/layout/RoomLayoutData.h"

namespace bm {

class RoomDecoratorController;
class FurnitureItemController;

// A place in the room where one piece of furniture can stand. The world tap input taps it; its tap
// event is bound to OnSelected.
class DecorationSlotController : public WorldTapTrigger {
public:
    const std::string& UniqueID() const { return uniqueID; }
    bm::DecorationType DecorationType() const { return decorationType; }
    bm::FurniturePlacementType FurniturePlacementType() const { return furniturePlacementType; }
    eng::Transform* FurnitureRotationHandler() const;
    eng::GameObject* VirtualCamera() const { return virtualCamera.Get(); }
    RoomDecoratorController* RoomDecorator() const { return roomDecoratorController.Get(); }
    FurnitureItemController* ItemController() const { return itemController.Get(); }
    bool IsAvailable() const { return isAvailable; }
    // The tap collider follows it.
    void IsAvailable(bool value);

    void Init(RoomDecoratorController* decorator);
    // Add icon while empty, edit icon while holding furniture.
    void SetItem(FurnitureItemController* item);
    void Show();
    void Hide();
    // The tap: when available and the decorator takes the slot, it stops taking taps.
    void OnSelected();

    std::string uniqueID;
    bm::DecorationType decorationType = bm::DecorationType::Furniture;
    bm::FurniturePlacementType furniturePlacementType = bm::FurniturePlacementType::None;
    std::vector<DecorationTag> decorationTag;   // nothing reads it
    eng::Ref<eng::Collider> triggerCollider;
    eng::Ref<eng::GameObject> furnitureRotationHandler;
    eng::Ref<PopV2JuiceEffect> iconsPopJuiceEffect;
    eng::Ref<eng::GameObject> addIcon;
    eng::Ref<eng::GameObject> editIcon;
    eng::Ref<eng::GameObject> slotIndicator;
    eng::Ref<eng::GameObject> virtualCamera;   // the slot's close-up camera object
    eng::Ref<RoomDecoratorController> roomDecoratorController;
    bool isAvailable = true;   // until Init
    eng::Ref<FurnitureItemController> itemController;
};

// The tappable points that choose the room's background and floor; they differ only in what they
// ask of the decorator.
class DecorationSelectorController : public eng::Component {
public:
    static constexpr float SquashDuration = 0.35f;

    RoomDecoratorController* RoomDecorator() const { return roomDecoratorController.Get(); }
    bool IsAvailable() const { return isAvailable; }
    void IsAvailable(bool value);

    void Init(RoomDecoratorController* decorator);
    void Show();
    void Hide();
    void OnSelected();
    void PlaySquash();

    eng::Ref<PopJuiceEffect> popJuiceEffect;
    eng::Ref<eng::Collider> triggerCollider;
    GameEvent* openDecorationPopupGameEvent = nullptr;    // nothing sends them
    GameEvent* closeDecorationPopupGameEvent = nullptr;
    eng::Event<> onSelect;                                // nothing invokes it
    eng::Ref<RoomDecoratorController> roomDecoratorController;
    bool isAvailable = true;

protected:
    virtual bool AskDecorator(RoomDecoratorController& decorator) = 0;
};

class BackgroundSelectorController : public DecorationSelectorController {
protected:
    bool AskDecorator(RoomDecoratorController& decorator) override;
};

class FloorSelectorController : public DecorationSelectorController {
protected:
    bool AskDecorator(RoomDecoratorController& decorator) override;
};

// Tweens the target's local scale through the sequence, each step an equal share of the duration,
// even steps easing in and odd ones out (sine).
void Play3DCustomSquash(eng::Transform& target, float duration, const std::vector<eng::Vector3>& scaleSequence,
                        eng::Vector3 originalScale, bool setOriginalScaleBeforePlay);

// Draws the chosen floor through the renderer's per-object values; the shared material is kept.
class FloorController : public eng::Component {
public:
    static constexpr const char* Uv0Property = "_UV0Texture";
    static constexpr const char* Uv1Property = "_UV1Texture";

    void SwapFloor(const std::shared_ptr<FloorData>& floor);

    eng::Ref<eng::Renderer> floorMeshRenderer;
};

class FurnitureItemDecorationModeController;

// A placed piece of furniture: its look in the room and its look in decoration mode.
class FurnitureItemController : public eng::Component {
public:
    FurnitureItemDecorationModeController* FurnitureDecorationItem() const { return decorationMode.Get(); }
    void SetDecorationModeOn();
    void SetRoomModeOn();

    eng::Ref<eng::GameObject> roomMode;
    eng::Ref<FurnitureItemDecorationModeController> decorationMode;
};

class FurnitureItemDecorationModeController : public eng::Component {
public:
    const std::shared_ptr<FurnitureData>& Data() const { return data; }
    const FurnitureRoomLayoutData& SavedData() const { return savedData; }
    DecorationSlotController* Slot() const { return slotController.Get(); }

    void SetItem(const FurnitureRoomLayoutData& entry, DecorationSlotController* slot);
    void SetPositionAndRotation(eng::Vector3 newPos, eng::Vector3 newRot);
    // Destroys the whole furniture instance (the parent of this object).
    virtual void DestroyMe();

    std::shared_ptr<FurnitureData> data;
    eng::Vector3 savedPosition;
    eng::Vector3 savedRotation;
    FurnitureRoomLayoutData savedData;
    eng::Ref<DecorationSlotController> slotController;
};

// Lets furniture models name FurnitureItemController and FurnitureItemDecorationModeController.
// Safe to call again.
void RegisterRoomTemplateTypes();

}  // namespace bm

/*
 * Drives the tappable spots of a room being decorated and the objects that show the result. Slots
 * and selectors are disabled in Init, become tappable in Show, and pass a tap to the decorator
 * given to Init, which may turn it down. Furniture pieces switch between a room look and a
 * decoration look, and the floor takes its textures from the chosen record. The registration at
 * the end lets furniture templates name their components.
 */
#include "rooms/decoration/DecorationSlots.h"

#include "platform/core/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "rooms/decoration/RoomDecoratorController.h"

namespace bm {

namespace {

void SetActive(const eng::Ref<eng::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

void SetColliderEnabled(const eng::Ref<eng::Collider>& collider, bool value) {
    if (collider) collider->SetEnabled(value);
}

}  // namespace

eng::Transform* DecorationSlotController::FurnitureRotationHandler() const {
    return furnitureRotationHandler ? &furnitureRotationHandler->transform() : nullptr;
}

// Keeps the flag and the trigger collider in step. Change availability through here: setting the
// flag alone would leave a collider that disagrees with what OnSelected accepts.
void DecorationSlotController::IsAvailable(bool value) {
    isAvailable = value;
    SetColliderEnabled(triggerCollider, value);
}

// Starts the slot as empty and not tappable: the add icon is chosen, the indicator is off, and
// Show must run before a tap counts.
void DecorationSlotController::Init(RoomDecoratorController* decorator) {
    IsAvailable(false);
    roomDecoratorController = decorator;
    SetActive(addIcon, true);
    SetActive(editIcon, false);
    SetActive(slotIndicator, false);
}

// The icons follow the item: add for an empty slot, edit for a filled one. Passing null empties
// the slot again.
void DecorationSlotController::SetItem(FurnitureItemController* item) {
    itemController = item;
    SetActive(addIcon, item == nullptr);
    SetActive(editIcon, item != nullptr);
}

void DecorationSlotController::Show() {
    IsAvailable(true);
    if (iconsPopJuiceEffect) iconsPopJuiceEffect->On();
    SetActive(slotIndicator, true);
}

void DecorationSlotController::Hide() {
    IsAvailable(false);
    if (iconsPopJuiceEffect) iconsPopJuiceEffect->Off();
    SetActive(slotIndicator, false);
}

void DecorationSlotController::OnSelected() {
    // The decorator is asked last and may refuse; the slot then stays available. Once accepted,
    // the slot stops taking taps and its icons go, but unlike in Hide the indicator stays on.
    if (!isAvailable || !roomDecoratorController || !roomDecoratorController->SelectSlot(this)) return;
    IsAvailable(false);
    if (iconsPopJuiceEffect) iconsPopJuiceEffect->Off();
}

void DecorationSelectorController::IsAvailable(bool value) {
    isAvailable = value;
    SetColliderEnabled(triggerCollider, value);
}

void DecorationSelectorController::Init(RoomDecoratorController* decorator) {
    IsAvailable(false);
    roomDecoratorController = decorator;
}

void DecorationSelectorController::Show() {
    IsAvailable(true);
    if (popJuiceEffect) popJuiceEffect->On();
}

void DecorationSelectorController::Hide() {
    IsAvailable(false);
    if (popJuiceEffect) popJuiceEffect->Off();
}

void DecorationSelectorController::OnSelected() {
    // AskDecorator is the one step that differs between background and floor. If it refuses, the
    // selector stays tappable and no squash plays.
    if (!isAvailable || !roomDecoratorController || !AskDecorator(*roomDecoratorController)) return;
    IsAvailable(false);
    PlaySquash();
}

void DecorationSelectorController::PlaySquash() {
    // The second step stretches the height to twice its size, as designed.
    static const std::vector<eng::Vector3> scales = {{1.15f, 0.8f, 1.15f}, {0.8f, 2.f, 0.8f}, {1.05f, 0.9f, 1.05f}, {1.f, 1.f, 1.f}};
    // The last scale is the same as the original one, so a squash that runs to its end leaves the
    // selector at normal size.
    Play3DCustomSquash(transform(), SquashDuration, scales, eng::Vector3::one(), true);
}

bool BackgroundSelectorController::AskDecorator(RoomDecoratorController& decorator) {
    return decorator.SelectBackgroundSelector();
}

bool FloorSelectorController::AskDecorator(RoomDecoratorController& decorator) { return decorator.SelectFloorSelector(); }

// Plays the scales one after another, giving each an equal share of the duration: 4 scales over
// 0.4 seconds take 0.1 each. Resetting the scale first keeps a half-finished squash from becoming
// the new starting point.
void Play3DCustomSquash(eng::Transform& target, float duration, const std::vector<eng::Vector3>& scaleSequence,
                        eng::Vector3 originalScale, bool setOriginalScaleBeforePlay) {
    if (setOriginalScaleBeforePlay) target.localScale = originalScale;
    eng::Sequence sequence = eng::Tweens::NewSequence().SetId(eng::IdOf(*target.gameObject()));
    // Leaving here on an empty list also keeps the division below from dividing by zero.
    if (scaleSequence.empty()) return;
    const float step = duration / static_cast<float>(scaleSequence.size());
    for (size_t i = 0; i < scaleSequence.size(); ++i)
        sequence.Append(eng::Tweens::Scale(target, scaleSequence[i], step).SetEase(i % 2 == 0 ? eng::Ease::InSine : eng::Ease::OutSine));
}

void FloorController::SwapFloor(const std::shared_ptr<FloorData>& floor) {
    if (!floor) {
        eng::Log::Info("<color=red>::: ### Floor Controller - SwapFloor - Floor to Swap is Null ### :::</color>");
        return;
    }
    if (!floorMeshRenderer) return;
    eng::MaterialPropertyBlock block;
    // Starts from the renderer's current block, so other properties held in it are written back
    // along with the two textures.
    floorMeshRenderer->GetPropertyBlock(block);
    block.SetTexture(Uv0Property, floor->Uv0Texture());
    block.SetTexture(Uv1Property, floor->Uv1Texture());
    floorMeshRenderer->SetPropertyBlock(block);
}

void FurnitureItemController::SetDecorationModeOn() {
    SetActive(roomMode, false);
    if (decorationMode) decorationMode->gameObject()->SetActive(true);
}

void FurnitureItemController::SetRoomModeOn() {
    SetActive(roomMode, true);
    if (decorationMode) decorationMode->gameObject()->SetActive(false);
}

// Only records the entry and its slot. The object does not move until SetPositionAndRotation is
// called, which works in the parent's space.
void FurnitureItemDecorationModeController::SetItem(const FurnitureRoomLayoutData& entry, DecorationSlotController* slot) {
    data = entry.furnitureData;
    savedPosition = entry.itemPositionInRoom;
    savedRotation = entry.itemRotation;
    savedData = entry;
    slotController = slot;
}

void FurnitureItemDecorationModeController::SetPositionAndRotation(eng::Vector3 newPos, eng::Vector3 newRot) {
    transform().localPosition = newPos;
    transform().SetLocalEulerAngles(newRot);
}

// Destroys the parent object, and this one with it as its child. Without a parent nothing happens.
void FurnitureItemDecorationModeController::DestroyMe() {
    if (eng::GameObject* parent = gameObject()->Parent()) eng::Destroy(parent);
}

void RegisterRoomTemplateTypes() {
    eng::TemplateTypes::Register<FurnitureItemController>(
        "FurnitureItemController", [](FurnitureItemController& item, const eng::TemplateValues& values) {
            item.roomMode = values.Object("roomMode");
            item.decorationMode = values.Find<FurnitureItemDecorationModeController>("decorationMode");
        });
    eng::TemplateTypes::Register<FurnitureItemDecorationModeController>("FurnitureItemDecorationModeController");
}

}  // namespace bm

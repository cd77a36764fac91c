/*
 * Puts furniture, floors and backgrounds on the stands of a store. Furniture is shown as copies of
 * its model at the spawn points, while floors and backgrounds are shown by writing textures and
 * colours into a property block for the stand's renderers. Both SetStand methods follow one order:
 * base set-up, state back to Selling, ClearStand, then either out of stock or the new display and
 * the way to buy it.
 */
#include "rooms/furniturestore/FurnitureStands.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "rooms/decoration/DecorationSlots.h"

namespace bm {

namespace {

// A copy of the furniture's model at the spawn point, in its room look.
eng::GameObject* SpawnModel(FurnitureData& furniture, eng::Transform& spawnPoint) {
    const std::shared_ptr<const eng::Template> model = furniture.InstanceablePrefab();
    // Furniture without a model gives null, and the stand then holds no instance at that point.
    if (!model) return nullptr;
    eng::GameObject* instance = eng::Instantiate(*model, spawnPoint.gameObject(), false);
    if (auto* item = instance->GetComponent<FurnitureItemController>()) item->SetRoomModeOn();
    return instance;
}

eng::Color AsColor(const RgbaColor& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// The unnamed last argument is ignored and the base is given false, so a lock asked for by the
// caller has no effect here.
void FurnitureStandController::SetStand(std::shared_ptr<SellablePartnerItemData> item, NStoreObject* itemStore,
                                        BaseSliderStoreController* owner, StandSliderController* slider, bool) {
    BasePrefabStandController::SetStand(std::move(item), itemStore, owner, slider, false);
    // A restock replaces what a sold stand kept showing.
    currentState = StandState::Selling;
    ClearStand();
    // The item was moved into the base call and is empty by now, so the furniture is fetched
    // through the stand.
    const std::shared_ptr<FurnitureData> furniture = Furniture();
    if (!furniture) {
        SetAsOutOfStock();
        return;
    }
    if (frontSpawnPoint != nullptr) frontPrefabInstance = SpawnModel(*furniture, *frontSpawnPoint);
    // A Wall piece with both points set gets two copies, front and back; other placements get the
    // front one only.
    if (furniture->PlacementType() == FurniturePlacementType::Wall && backSpawnPoint != nullptr)
        backPrefabInstance = SpawnModel(*furniture, *backSpawnPoint);
    SetBuyMethod();
}

void DecorationRendererStandController::SetStand(std::shared_ptr<SellablePartnerItemData> item, NStoreObject* itemStore,
                                                 BaseSliderStoreController* owner, StandSliderController* slider, bool) {
    BaseRendererStandController::SetStand(std::move(item), itemStore, owner, slider, false);
    currentState = StandState::Selling;
    ClearStand();
    if (!data) {
        SetAsOutOfStock();
        return;
    }
    if (GetAsFloor()) SetFloor();
    else if (GetAsBackground()) SetBackground();
    SetBuyMethod();
}

void DecorationRendererStandController::ShowWith(eng::Renderer* renderer, const eng::MaterialPropertyBlock& block) {
    // Lets SetBackground pass the front renderer without checking that it is assigned.
    if (renderer == nullptr) return;
    renderer->SetEnabled(true);
    renderer->SetPropertyBlock(block);
}

void DecorationRendererStandController::SetFloor() {
    const std::shared_ptr<FloorData> floor = GetAsFloor();
    if (floor && frontMeshRenderer) {
        // Starts from the renderer's present block so that its other properties are kept when the
        // block is set back with the new texture.
        frontMeshRenderer->GetPropertyBlock(materialPropertyBlock);
        materialPropertyBlock.SetTexture(FloorTextureProperty, floor->Uv0Texture());
        ShowWith(frontMeshRenderer.Get(), materialPropertyBlock);
    }
    SetBuyMethod();
}

void DecorationRendererStandController::SetBackground() {
    const std::shared_ptr<BackgroundData> background = GetAsBackground();
    if (background) {
        // The block is a member shared with SetFloor, so it is emptied first; otherwise a floor
        // texture set earlier would be carried along.
        materialPropertyBlock.Clear();
        materialPropertyBlock.SetColor(BackgroundColorProperty, AsColor(background->backgroundColor));
        materialPropertyBlock.SetTexture(GradientTextureProperty, background->GradientSprite());
        materialPropertyBlock.SetColor(GradientColorProperty, AsColor(background->gradientColor));
        materialPropertyBlock.SetTexture(PatternTextureProperty, background->Texture());
        materialPropertyBlock.SetColor(PatternColorProperty, AsColor(background->patternColor));
        // The block holds four-float values as colours: the scroll speed is (x, y, 0, 0).
        materialPropertyBlock.SetColor(SpeedProperty, eng::Color{background->UvRectSpeed().x, background->UvRectSpeed().y, 0.f, 0.f});
        // A premium background goes on both renderers from the same block, any other on the front
        // one only.
        if (background->IsPremium() && backMeshRenderer) ShowWith(backMeshRenderer.Get(), materialPropertyBlock);
        ShowWith(frontMeshRenderer.Get(), materialPropertyBlock);
    }
    SetBuyMethod();
}

}  // namespace bm

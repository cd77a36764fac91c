/*
 * Controls a clothing model that may carry a regular and a short skin. The flag
 * isShortVersionActive records which one is in use, and GetRenderer turns it into a renderer for
 * SetPool. Bones and skin colours go to both skins, so either can be shown later without being set
 * up again.
 */
#include "partner/wearables/ClothingGameObject.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Template.h"

namespace bm {

// Destroyed bones are skipped. Bones named Hip, Arm, Hip give two entries, the second Hip followed
// by Arm, so the result can be shorter than the source list.
void ClothingGameObject::RetargetBonesSkinnedMeshRenderer(const eng::SkinnedMeshRenderer* from) {
    if (from == nullptr) return;
    std::vector<std::pair<std::string, eng::Ref<eng::GameObject>>> byName;
    for (const auto& bone : from->bones) {
        eng::GameObject* alive = bone.Get();
        if (alive == nullptr) continue;
        auto it = std::find_if(byName.begin(), byName.end(), [alive](const auto& e) { return e.first == alive->name; });
        if (it != byName.end()) it->second = bone;
        else byName.emplace_back(alive->name, bone);
    }
    std::vector<eng::Ref<eng::GameObject>> bones;
    for (const auto& entry : byName) bones.push_back(entry.second);
    if (meshRenderer) meshRenderer->bones = bones;
    if (shortMeshRenderer) shortMeshRenderer->bones = bones;
}

// Falls back to the regular skin when the short one is gone, even with the flag set; the result
// can still be null.
eng::SkinnedMeshRenderer* ClothingGameObject::GetRenderer() const {
    if (isShortVersionActive && shortMeshRenderer) return shortMeshRenderer.Get();
    return meshRenderer.Get();
}

void ClothingGameObject::SwitchModel(bool shortVersion) {
    if (shortVersion) SwitchToShortVersion();
    else SwitchToRegularVersion();
}

void ClothingGameObject::SwitchToShortVersion() {
    // Leaves before the flag changes, so a model without a short skin keeps its regular one
    // visible.
    if (!shortMeshRenderer) return;
    isShortVersionActive = true;
    if (meshRenderer) meshRenderer->SetEnabled(false);
    shortMeshRenderer->SetEnabled(true);
}

void ClothingGameObject::SwitchToRegularVersion() {
    isShortVersionActive = false;
    if (meshRenderer) meshRenderer->SetEnabled(true);
    if (shortMeshRenderer) shortMeshRenderer->SetEnabled(false);
}

void ClothingGameObject::SetPool(Pool pool) {
    clothingPool = std::move(pool);
    // The earlier subscription is dropped before the early return, so an empty pool also ends the
    // watching.
    invisibleSubscription = {};
    eng::SkinnedMeshRenderer* renderer = GetRenderer();
    if (renderer == nullptr || !clothingPool) return;
    invisibleSubscription = renderer->becameInvisible.Subscribe([this] {
        if (clothingPool) clothingPool(*this);
    });
}

void ClothingGameObject::ApplySkinColors(eng::MaterialPropertyBlock& block, eng::Color skin, eng::Color lines) const {
    // Both models take the colours: a sleeve can switch the gloves to their short model after they are worn.
    for (eng::SkinnedMeshRenderer* renderer : {meshRenderer.Get(), shortMeshRenderer.Get()}) {
        if (renderer == nullptr) continue;
        // Loading the renderer's present overrides first keeps its other properties when the block
        // is written back.
        renderer->GetPropertyBlock(block);
        block.SetColor("_SkinColor", skin);
        block.SetColor("_LinesColor", lines);
        renderer->SetPropertyBlock(block);
    }
}

// The returned value exists so that the header's inline constant can run the registration during
// static initialisation.
bool RegisterClothingTemplateType() {
    eng::TemplateTypes::Register<ClothingGameObject>("ClothingGameObject", [](ClothingGameObject& c, const eng::TemplateValues& v) {
        c.meshRenderer = v.Find<eng::SkinnedMeshRenderer>("meshRenderer");
        c.shortMeshRenderer = v.Find<eng::SkinnedMeshRenderer>("shortMeshRenderer");
    });
    return true;
}

}  // namespace bm

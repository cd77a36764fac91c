#pragma once
#include <functional>

#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Color.h"

namespace bm {

// The component on each clothing model: its regular skin and, for gloves and shoes, a short one
// worn where a sleeve or trouser leg would clip the regular one.
class ClothingGameObject : public eng::Component {
public:
    using Pool = std::function<void(ClothingGameObject&)>;   // takes the instance back

    eng::Ref<eng::SkinnedMeshRenderer> meshRenderer;
    eng::Ref<eng::SkinnedMeshRenderer> shortMeshRenderer;   // may be absent
    bool isShortVersionActive = false;

    // Both skins follow the bones of `from`, matched by bone name (a later bone of a name replaces
    // an earlier one in its place). Nothing without a renderer.
    void RetargetBonesSkinnedMeshRenderer(const eng::SkinnedMeshRenderer* from);
    eng::SkinnedMeshRenderer* GetRenderer() const;
    void SwitchModel(bool shortVersion);
    void SwitchToShortVersion();
    void SwitchToRegularVersion();
    // Once the instance's renderer is seen by no camera, it goes back to the pool.
    void SetPool(Pool pool);
    // The skin colours on both models' overrides, so a later switch of model keeps them.
    void ApplySkinColors(eng::MaterialPropertyBlock& block, eng::Color skin, eng::Color lines) const;

private:
    Pool clothingPool;
    eng::Subscription invisibleSubscription;
};

// Registers ClothingGameObject for clothing models ("meshRenderer", "shortMeshRenderer" by path).
bool RegisterClothingTemplateType();
inline const bool clothingTemplateTypeRegistered = RegisterClothingTemplateType();

}  // namespace bm

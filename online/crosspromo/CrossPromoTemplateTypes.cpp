/*
 * Teaches the template system to build the cross-promotion item and the two scalers from template
 * values. Each type is registered under the name templates use, with a reader that copies the
 * values into the new component and, for the item, binds its buttons.
 */
#include "online/crosspromo/CrossPromoTemplateTypes.h"

#include <mutex>
#include <vector>

#include "online/crosspromo/CrossPromoItem.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTemplateTypes.h"

namespace bm {
namespace {

// The item's controls: close buttons hide it, click buttons open the promoted app's page.
void ReadItem(CrossPromoItem& item, const eng::TemplateValues& v) {
    item.promoImage = v.Find<eng::Image>("promoImage");
    // Without an animator in the template the item keeps the one it has; promoImage is assigned
    // either way.
    if (auto* animator = v.Find<eng::Animator>("animatorController")) item.animatorController = animator;
    // The handlers hold this reference and test it at each click, since a button may outlive the
    // item.
    const eng::Ref<CrossPromoItem> self(&item);
    for (eng::GameObject* go : v.Objects("closeButtons"))
        if (auto* button = go->GetComponent<eng::Button>())
            button->onClick.Add([self] {
                if (self) self->HideItem();
            });
    for (eng::GameObject* go : v.Objects("clickButtons"))
        if (auto* button = go->GetComponent<eng::Button>())
            button->onClick.Add([self] {
                if (self) self->GoToGame();
            });
}

void ReadScaler(CrossPromoScaler& scaler, const eng::TemplateValues& v) {
    std::vector<float> size;
    v.Read("originalSize", size);
    // Only a pair is taken: [1080, 1920] sets both sides, while [1080] or a missing value leaves
    // originalSize as it was.
    if (size.size() == 2) {
        scaler.originalSize[0] = size[0];
        scaler.originalSize[1] = size[1];
    }
}

void RegisterAll() {
    eng::RegisterUiTemplateTypes();
    eng::TemplateTypes::Register<CrossPromoItem>("CrossPromoItem", ReadItem);
    eng::TemplateTypes::Register<CrossPromoScaler>("CrossPromoScaler", ReadScaler);
    eng::TemplateTypes::Register<eng::CanvasScaler>("CanvasScaler", [](eng::CanvasScaler& c, const eng::TemplateValues& v) {
        v.Read("matchWidthOrHeight", c.matchWidthOrHeight);
    });
}

}  // namespace

void RegisterCrossPromoTemplateTypes() {
    static std::once_flag once;
    // A second caller on another thread waits here until the first has finished, so on return the
    // types are registered.
    std::call_once(once, RegisterAll);
}

}  // namespace bm

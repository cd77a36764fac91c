#include "online/crosspromo/CrossPromoManager.h"

#include "platform/engine/Transform.h"

namespace bm {

eng::Ref<CrossPromoManager> CrossPromoManager::instance;

void CrossPromoManager::Awake() { instance = this; }

void CrossPromoManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

bool CrossPromoManager::ShowFullscreen(eng::Transform* newParent) {
    const std::vector<eng::CrossPromoCampaign> campaigns = eng::CrossPromotion::Campaigns();
    if (campaigns.empty()) return false;
    if (!fullscreenItem) {
        eng::GameObject* parent = newParent != nullptr ? newParent->gameObject() : gameObject();
        fullscreenItem = eng::GameObject::Create("CrossPromoFullscreen", parent)->AddComponent<CrossPromoItem>();
    }
    fullscreenItem->Show(campaigns.front(), CrossPromoItem::SlideDirection::None);
    return true;
}

}  // namespace bm

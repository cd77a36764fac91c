#pragma once
#include "online/crosspromo/CrossPromoItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bm {

// Shows offers of the maker's other apps from the cross-promotion service.
class CrossPromoManager : public eng::Component {
public:
    static CrossPromoManager* Instance() { return instance.Get(); }

    // Makes the full-screen item once, under `newParent` (under this manager when none), and shows
    // the service's first campaign in it. False, and nothing shown, when the service has none.
    bool ShowFullscreen(eng::Transform* newParent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<CrossPromoManager> instance;
    eng::Ref<CrossPromoItem> fullscreenItem;
};

}  // namespace bm

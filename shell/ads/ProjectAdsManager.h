#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "services/ads/ToolAdsManager.h"

namespace bm {

// The game's rewarded-video placements: each operation names its placement and hands the request
// to the ads facade, whose callback answers once.
class ProjectAdsManager : public eng::Component {
public:
    using Callback = ToolAdsManager::VideoEndCallback;

    void ShowDoubleReward(Callback callback) { Show(std::move(callback), "DoubleReward"); }
    void ShowCurrency(Callback callback, const std::string& name) { Show(std::move(callback), "Currency_" + name); }
    void ShowStoreBuy(Callback callback, const std::string& name) { Show(std::move(callback), "Buy_" + name); }
    void ShowSliderReload(Callback callback, const std::string& name) { Show(std::move(callback), "Reload_" + name); }
    void ShowConsumable(Callback callback, const std::string& name) { Show(std::move(callback), "Consumable_" + name); }
    void ShowTapReward(Callback callback) { Show(std::move(callback), "BubbleTapReward"); }
    bool IsAdAvailable() const;

private:
    static void Show(Callback callback, const std::string& placementName);
};

}  // namespace bm

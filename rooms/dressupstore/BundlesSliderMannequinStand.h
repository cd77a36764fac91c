#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "partner/wearables/DressUpBundleData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "rooms/dressupstore/BaseMannequinStand.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace eng {
class GameObject;
class Template;
class Text;
}  // namespace eng

namespace bm {

class FaceAnimatorController;
class FaceController;
class SkinController;

// The bundle stand: a whole mannequin in the player's own saved skin, face and hair wearing the
// bundle on top, with the bundle's item icons. Taking the bundle grants what the player lacks of it;
// a bundle whose every item the player has is sold out.
class BundlesSliderMannequinStand : public BaseMannequinStand {
public:
    static constexpr const char* IconImageName = "icon_symbol";
    static constexpr const char* PriceSymbolName = "PriceSymbol";
    static constexpr const char* CurrencyIconName = "CurrencyIcon";
    static constexpr float ChangeSlidersDelay = 1.f;

    // Designer-set; the skin, face and hair controllers are the partner's kinds so that they read
    // the player's saved look.
    eng::Ref<SkinController> skinController;
    eng::Ref<FaceController> faceController;
    eng::Ref<FaceAnimatorController> faceAnimatorController;
    std::shared_ptr<eng::Template> iconPrefab;
    eng::Ref<eng::GameObject> iconsParent;
    eng::Ref<eng::Text> bundleTitle;
    eng::Ref<eng::Text> timer;

    // Set by the store that makes the stand: its loading overlay's hide and its slider focus.
    std::function<void()> hideLoadingScreen;
    std::function<void(DressUpSliderType)> focusSlider;

    // Runtime.
    std::shared_ptr<DressUpBundleData> dressUpBundleData;
    std::vector<eng::Ref<eng::GameObject>> icons;
    std::vector<std::string> thumbnails;   // sprite paths of the bundle's items

    eng::Text* Timer() const { return timer.Get(); }

    void OnTap() override;
    void SetStand(std::shared_ptr<SellablePartnerItemData> data, NStoreObject* store,
                  BaseSliderStoreController* storeController, StandSliderController* sliderController,
                  bool isLocked) override;
    void SetBuyMethod() override;

    // Shows the price panel.
    void SetSelected();
    void GiveBundle();
    void SetIcons();

private:
    eng::Routine DressMannequin();
    eng::Routine ChangeSliders();
    void DestroyIcons();
};

}  // namespace bm

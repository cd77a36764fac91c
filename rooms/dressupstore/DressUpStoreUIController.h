#pragma once
#include "platform/engine/Ref.h"
#include "rooms/stores/SliderStoreUIController.h"

namespace eng {
class GameObject;
}

namespace bm {

class DressUpStoreController;
class QuarnButton;
class QuarnDisplay;

// The dress-up store's interface: the base panels, the menu of the four slider buttons over its
// gradient, and a loading overlay.
class DressUpStoreUIController : public SliderStoreUIController {
public:
    eng::Ref<DressUpStoreController> storeController;
    eng::Ref<QuarnDisplay> menuGradientDisplay;
    eng::Ref<QuarnDisplay> menuButtonsDisplay;
    eng::Ref<QuarnButton> mainBodySliderButton;
    eng::Ref<QuarnButton> limbsBodySliderButton;
    eng::Ref<QuarnButton> headBodySliderButton;
    eng::Ref<QuarnButton> bundlesButton;
    eng::Ref<eng::GameObject> loadingScreen;

    QuarnDisplay* MenuGradientDisplay() const { return menuGradientDisplay.Get(); }
    QuarnButton* MainBodySliderButton() const { return mainBodySliderButton.Get(); }
    QuarnButton* LimbsBodySliderButton() const { return limbsBodySliderButton.Get(); }
    QuarnButton* HeadBodySliderButton() const { return headBodySliderButton.Get(); }
    QuarnButton* BundlesButton() const { return bundlesButton.Get(); }

    // The base panels, the menu; the bundles button's group only while a bundle is left to sell; the
    // restock button unless the focused slider is out of stock.
    void ShowAllUI() override;
    void HideAllUI() override;
    // For binding.
    void ToggleLoadingScreen(bool show);
    // The restock button shown (animated) or hidden.
    void ShowRestockButton(bool show);
};

}  // namespace bm

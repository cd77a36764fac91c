/*
 * Shows and hides the dress-up store's interface and decides which parts of it are offered.
 * ShowAllUI reads two outside states each time it runs: the bundles database, for the bundles
 * button, and the slider handler's focus, for the restock button. Parts that are not assigned are
 * skipped rather than dereferenced.
 */
#include "rooms/dressupstore/DressUpStoreUIController.h"

#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/wearables/DressUpBundlesDatabaseManager.h"
#include "platform/engine/GameObject.h"
#include "rooms/dressupstore/DressUpStoreController.h"
#include "rooms/dressupstore/DressUpStoreSlidersHandler.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/widgets/TuftButton.h"

namespace bm {

namespace {

// A missing link in the chain, or a bundles manager of another type, counts as nothing to sell.
bool BundlesLeftToSell() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    ItemDatabaseManager* hub = refs != nullptr ? refs->Databases() : nullptr;
    auto* bundles = hub != nullptr ? dynamic_cast<DressUpBundlesDatabaseManager*>(hub->Bundles()) : nullptr;
    return bundles != nullptr && bundles->HaveBundlesToSell();
}

}  // namespace

void DressUpStoreUIController::ShowAllUI() {
    if (backButton) backButton->Show();
    for (const auto& display : storeSwitchDisplay)
        if (display) display->Show();
    if (menuGradientDisplay) menuGradientDisplay->Show();
    if (menuButtonsDisplay) menuButtonsDisplay->Show();
    // The button's parent is switched off, so whatever else sits in that group goes with it.
    if (!BundlesLeftToSell() && bundlesButton && bundlesButton->gameObject()->Parent() != nullptr)
        bundlesButton->gameObject()->Parent()->SetActive(false);
    DressUpStoreSlidersHandler* handler = storeController ? storeController->SlidersHandler() : nullptr;
    // With no handler or no focused slider yet, this stays null and the restock button is shown
    // below.
    const DressUpStoreSlider* focused = handler != nullptr ? handler->SelectedSlider() : nullptr;
    // Bundles never restock by video, so their slider hides the button too.
    ShowRestockButton(focused == nullptr || (!focused->outOfStock && focused->type != DressUpSliderType::Bundles));
}

void DressUpStoreUIController::HideAllUI() {
    SliderStoreUIController::HideAllUI();
    if (menuGradientDisplay) menuGradientDisplay->Hide();
    if (menuButtonsDisplay) menuButtonsDisplay->Hide();
}

void DressUpStoreUIController::ToggleLoadingScreen(bool show) {
    if (loadingScreen) loadingScreen->SetActive(show);
}

void DressUpStoreUIController::ShowRestockButton(bool show) {
    if (!resetTimerButton) return;
    if (show) resetTimerButton->Show();
    else resetTimerButton->Hide();
}

}  // namespace bm

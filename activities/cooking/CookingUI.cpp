/*
 * Connects the kitchen's widgets to the scene controller and fills the creation popup. At load,
 * catalogue ingredients are dealt out to buttons; a tap goes from the button to the UI controller
 * and on to the scene, whose two slots then decide whether the cook button or the balloon shows.
 * The slots belong to the scene, and the UI only reads them back after each tap. The popup keeps
 * the cooked record and names the activity whose owed reward it stands for.
 */
#include "activities/cooking/CookingUI.h"

#include <mutex>

#include "activities/catalogues/ActivityCatalogues.h"
#include "activities/common/ActivityScene.h"
#include "activities/common/OwedActivityRewards.h"
#include "activities/cooking/CookingSceneController.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/levels/LevelManager.h"
#include "economy/rewards/RewardsManager.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "framework/ui/QuarnTemplateTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTemplateTypes.h"
#include "services/localization/Localization.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/popups/ShellPopupTypes.h"

namespace bm {
namespace {

void Shown(eng::GameObject* object, bool shown) {
    // Null is accepted here and in Show below, so a panel, lock or icon that is not wired up is
    // skipped.
    if (object != nullptr) object->SetActive(shown);
}

void Show(QuarnDisplay* display, bool show) {
    if (display == nullptr) return;
    if (show) display->Show();
    else display->Hide();
}

}  // namespace

// ---- Ingredient buttons ----------------------------------------------------------------------

void CookingIngredientButtonHandler::SetIngredient(std::shared_ptr<FoodIngredientData> ingredient, CookingUIController* ui) {
    data = std::move(ingredient);
    controller = ui;
    // A null ingredient leaves the button with no data, which makes SelectIngredient do nothing;
    // the thumbnails keep whatever they showed before.
    if (!data) return;
    data->Thumbnail();
    for (eng::Image* image : thumbnails)
        if (image != nullptr) image->sprite = data->thumbnailResourcePath;
}

void CookingIngredientButtonHandler::SelectIngredient() {
    if (!data) return;
    // The mark is cleared on the ingredient as well as on the button, because
    // LoadIngredientsButtons reads it to decide whether to show the badge again.
    data->SetRecentlyUnlocked(false);
    if (button != nullptr) button->EnableBadge(false);
    if (controller != nullptr) controller->OnIngredientSelected(data);
}

// ---- Panels ----------------------------------------------------------------------------------

std::vector<QuarnDisplay*> CookingUIController::Panels() const {
    // Entries may be null, so callers check each one. A panel added here also gets the project's
    // durations and is hidden when the scene closes.
    return {backDisplay, albumDisplay, ingredientsDisplay, cookDisplay, balloonDisplay};
}

void CookingUIController::SetDurations() {
    for (QuarnDisplay* display : Panels())
        if (display != nullptr) {
            display->showDuration = ProjectDefinitions::DISPLAY_SHOW_DURATION;
            display->hideDuration = ProjectDefinitions::DISPLAY_HIDE_DURATION;
        }
}

void CookingUIController::LoadIngredientsButtons() {
    // All buttons are hidden first, so those left without an ingredient, or all of them when there
    // is no catalogue, stay out of sight.
    for (CookingIngredientButtonHandler* handler : buttonHandlers)
        if (handler != nullptr) handler->gameObject()->SetActive(false);
    size_t next = 0;
    if (CookingActivityDatabaseManager* catalogue = CookingSceneController::Catalogue()) {
        // Null handlers are skipped without using up an ingredient: with handlers H0, null, H2 and
        // three ingredients, the first goes to H0, the second to H2 and the third gets none. A
        // null ingredient ends the loop instead of being skipped.
        for (const auto& ingredient : catalogue->ingredientsDataList) {
            while (next < buttonHandlers.size() && buttonHandlers[next] == nullptr) ++next;
            if (next >= buttonHandlers.size() || !ingredient) break;
            CookingIngredientButtonHandler* handler = buttonHandlers[next++];
            handler->gameObject()->SetActive(true);
            handler->SetIngredient(ingredient, this);
            if (handler->button == nullptr) continue;
            handler->button->EnableBadge(false);
            // Ownership is checked first, so an ingredient the player does not own never shows the
            // badge, even if it is marked as recently unlocked.
            if (!ingredient->ExistsInInventory()) handler->button->SetInteractable(false);
            else if (ingredient->IsRecentlyUnlocked()) handler->button->EnableBadge(true);
        }
    }
    const LevelManager* levels = LevelManager::Instance();
    // Without a level manager the level counts as 0 and every lock stays. The checks add up: level
    // 4 hides the locks for 3 and 4 and leaves the one for 5.
    const int level = levels != nullptr ? levels->Level() : 0;
    if (level >= 3) Shown(level3Unlock, false);
    if (level >= 4) Shown(level4Unlock, false);
    if (level >= 5) Shown(level5Unlock, false);
}

void CookingUIController::RefreshAdIcons() {
    const CurrencyManager* currencies = CurrencyManager::Registered();
    // A missing currency manager counts as having no tickets, so the icons show in that case too.
    const bool noTickets = currencies == nullptr || currencies->TicketCurrency() == 0;
    for (eng::GameObject* icon : adIcons) Shown(icon, noTickets);
}

void CookingUIController::OnIngredientSelected(const std::shared_ptr<FoodIngredientData>& ingredient) {
    if (sceneController != nullptr) sceneController->OnIngredientSelected(ingredient);
    // The slots are read after the scene has handled the tap, so this sees the new pick. The first
    // ingredient leaves the balloon up; the second swaps it for the cook button, with the ad icons
    // updated just before it appears.
    const bool both = sceneController != nullptr && sceneController->ingredient1Data && sceneController->ingredient2Data;
    if (both) RefreshAdIcons();
    Show(cookDisplay, both);
    Show(balloonDisplay, !both);
}

void CookingUIController::Cook() {
    if (sceneController != nullptr) sceneController->Cook();
    Show(cookDisplay, false);
    Show(balloonDisplay, false);
}

// ---- Creation popup --------------------------------------------------------------------------

void CookingCreationPopup::SetPopup(std::shared_ptr<FoodCreationData> creation, bool markAsNew) {
    // The record is stored before the analytics check, because the popup needs it even when no
    // analytics manager exists.
    data = std::move(creation);
    isNew = markAsNew;
    PartnerAnalyticsManager* analytics = activityscene::Analytics();
    if (analytics == nullptr || !data) return;
    if (isNew) analytics->SendUnlockNewFoodCreation();
    // This is called for repeat creations as well; nothing here checks whether it is the first of
    // the day.
    analytics->SendDaysFirstFoodCreation(data->name);
}

// The pointer is borrowed from the popup's shared record and is null until SetPopup has supplied
// one.
SellablePartnerItemData* CookingCreationPopup::Record() const { return data.get(); }
// This has to be the key StartActivity used when it recorded the owed reward, so that both refer
// to the same debt.
const char* CookingCreationPopup::OwedActivity() const { return OwedActivityRewards::Cooking; }

// ---- Template types --------------------------------------------------------------------------

void RegisterCookingTemplateTypes() {
    static std::once_flag once;
    // The creation state calls this each time it is entered; call_once turns every call after the
    // first into a no-op. The shared popup base types are registered ahead of the popup built on
    // them.
    std::call_once(once, [] {
        RegisterActivityPopupBaseTypes();
        RegisterResultPopupType<CookingCreationPopup>("CookingCreationPopup");
    });
}

}  // namespace bm

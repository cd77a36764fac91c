/*
 * Turns presses on the navigation menu into root scene loads and works out the badges.
 * CheckBadges() sets `otherBadgesCount` to zero, lets the photo-booth and gardening checks each
 * add one when they have news, and then sets the menu button's badge from the total. Missing
 * buttons, managers or scene names leave the affected step undone.
 */
#include "shell/navigation/ProjectNavigationMenuController.h"

#include "framework/clock/NTimeManager.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnNavigation.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"

namespace bm {

void ProjectNavigationMenuController::Start() {
    if (QuarnButton* first = Button(0)) first->MarkAsSelected(true);
}

// Null for a missing bar or an index outside its list, so callers must test the result.
QuarnButton* ProjectNavigationMenuController::Button(int index) const {
    const QuarnNavigationBar* bar = navigationBar.Get();
    if (bar == nullptr || index < 0 || index >= static_cast<int>(bar->buttonList.size())) return nullptr;
    return bar->buttonList[static_cast<size_t>(index)];
}

void ProjectNavigationMenuController::OnChange(int index) {
    if (index < 0 || index >= static_cast<int>(sceneNames.size())) return;
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    if (refs != nullptr && refs->SceneNavigation() != nullptr)
        refs->SceneNavigation()->LoadRootScene(sceneNames[static_cast<size_t>(index)]);
}

void ProjectNavigationMenuController::CheckBadges() {
    // Must come before the two checks, which only add to it; 5 new photo-booth items still count
    // as 1 button.
    otherBadgesCount = 0;
    CheckPhotoboothButtonBadgeCounter();
    CheckGardeningButtonBadgeTime();
    if (!navigationMenuButton) return;
    navigationMenuButton->EnableCustomBadge(NewsBadge, otherBadgesCount > 0);
}

void ProjectNavigationMenuController::CheckPhotoboothButtonBadgeCounter() {
    QuarnButton* button = Button(PhotoboothButton);
    if (button == nullptr) return;
    // Cleared first, so a return below leaves no badge from an earlier check.
    button->EnableBadge(false);
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    const ItemDatabaseManager* hub = refs != nullptr ? refs->Databases() : nullptr;
    const int newItems = hub != nullptr ? hub->GlobalPhotoboothNewItemCounter() : 0;
    if (newItems <= 0) return;
    button->EnableBadge(true);
    button->ChangeBadgeValue(newItems);
    ++otherBadgesCount;
}

void ProjectNavigationMenuController::CheckGardeningButtonBadgeTime() {
    QuarnButton* button = Button(GardeningButton);
    if (button == nullptr) return;
    button->DisableCustomBadge(NewsBadge);
    if (!GardeningPlantSaveData().IsReady(NTimeManager::CurrentTime())) return;
    button->EnableCustomBadge(NewsBadge);
    ++otherBadgesCount;
}

// The type needs its `bm::` here because the method of the same name hides it inside the class.
bm::GardeningPlantSaveData ProjectNavigationMenuController::GardeningPlantSaveData() const {
    return bm::GardeningPlantSaveData::Read(gardeningPlantDataVariable, "Gardening record unreadable; no gardening badge");
}

}  // namespace bm

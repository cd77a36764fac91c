#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "shell/items/GardeningPlantSaveData.h"

namespace bm {

class QuarnButton;
class QuarnNavigationBar;

// The bottom navigation menu: each of its buttons loads one of the main scenes as the only scene,
// and its badges tell of a ready plant and of new photo-booth items; the menu button shows a badge
// while any of them does.
class ProjectNavigationMenuController : public eng::Component {
public:
    static constexpr int GardeningButton = 1;
    static constexpr int PhotoboothButton = 2;
    static constexpr int NewsBadge = 0;   // the custom badge that tells of news

    std::string gardeningPlantDataVariable;   // key of the saved text holding the plot's record
    eng::Ref<QuarnButton> navigationMenuButton;
    eng::Ref<QuarnNavigationBar> navigationBar;
    std::vector<std::string> sceneNames;   // the scene of the button of the same index
    int otherBadgesCount = 0;               // buttons showing a badge at the last check

    // The chosen button's index, from the navigation menu's change event.
    void OnChange(int index);
    // Called each time the game becomes idle.
    void CheckBadges();
    void CheckPhotoboothButtonBadgeCounter();
    void CheckGardeningButtonBadgeTime();

protected:
    void Start() override;

private:
    bm::GardeningPlantSaveData GardeningPlantSaveData() const;
    QuarnButton* Button(int index) const;
};

}  // namespace bm

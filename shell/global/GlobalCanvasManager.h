#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace bm {

class QuarnDisplay;
class ProjectNavigationMenuController;

// Durations shared by the panels that stay across scenes.
struct ProjectDefinitions {
    static constexpr float DISPLAY_SHOW_DURATION = 0.35f;
    static constexpr float DISPLAY_HIDE_DURATION = 0.35f;
    // The text shared with a picture: the keys file's default share text.
    static const std::string& GENERAL_TEXT_SHARE();
};

// Holds the interface panels that stay on screen across scenes. The currency bar's and the HUD's
// controllers belong to later subsystems and are kept as plain components.
class GlobalCanvasManager : public eng::Component {
public:
    QuarnDisplay* navigationDisplay = nullptr;
    QuarnDisplay* dailyTasksDisplay = nullptr;
    QuarnDisplay* hUDDisplay = nullptr;
    QuarnDisplay* currencyDisplay = nullptr;
    eng::Component* currencyUIController = nullptr;
    eng::Component* hUDUIController = nullptr;
    ProjectNavigationMenuController* navigationMenuController = nullptr;

    QuarnDisplay* NavigationDisplay() const { return navigationDisplay; }
    QuarnDisplay* DailyTasksDisplay() const { return dailyTasksDisplay; }
    QuarnDisplay* HUDDisplay() const { return hUDDisplay; }
    QuarnDisplay* CurrencyDisplay() const { return currencyDisplay; }
    eng::Component* Currency() const { return currencyUIController; }
    eng::Component* HUD() const { return hUDUIController; }
    ProjectNavigationMenuController* NavigationMenu() const { return navigationMenuController; }

protected:
    void Start() override;
};

}  // namespace bm

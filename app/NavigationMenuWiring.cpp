/*
 * Builds the navigation menu by code, with the scene list read from designer data.
 * BuildNavigationMenu reads the names, creates the panel, the menu button, the bar and one button
 * per name, then links them to the menu and its controller and publishes the panel and controller
 * on the canvas. The menu's change event reaches the controller as an index, so the order of the
 * names has to match the order of the buttons. The panel is switched on last, when the links are
 * in place.
 */
#include "app/NavigationMenuWiring.h"

#include <string>
#include <vector>

#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "framework/ui/QuarnNavigation.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/navigation/ProjectNavigationMenuController.h"

namespace bm::app {
namespace {

constexpr const char* kDesignerData = "scenes/NavigationMenu";

// An object under `parent` that its button's events switch on and off.
eng::GameObject* Marker(const char* name, eng::GameObject* parent, eng::Event<>& on, eng::Event<>& off) {
    eng::GameObject* marker = eng::GameObject::Create(name, parent);
    // Starts hidden, whatever the button's state, until an event shows it.
    marker->SetActive(false);
    ShowWhile(*marker, on, off);
    return marker;
}

// A menu button with its number badge and its news badge (custom badge 0).
// A finger takes it at `at` over its clear graphic.
QuarnButton* MenuButton(const std::string& name, eng::GameObject* parent, eng::Vector2 at = {}) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<eng::RectTransform>();
    rect->sizeDelta = {110.f, 110.f};
    rect->anchoredPosition = at;
    object->AddComponent<eng::Image>()->color = eng::Color::clear();
    auto* button = object->AddComponent<QuarnButton>();
    eng::GameObject* badge = Marker("Badge", object, button->onBadgeOn, button->onBadgeOff);
    const eng::Ref<eng::Text> label = badge->AddComponent<eng::Text>();
    // The handler keeps a Ref to the label and tests it on each change, so a badge text that is
    // gone is skipped.
    button->onBadgeChanged.Add([label](const std::string& value) { if (label) label->text = value; });
    // Each list gets its one slot first, because Marker below takes element 0 by reference.
    button->onCustomBadgesOn.resize(1);
    button->onCustomBadgesOff.resize(1);
    Marker("News", object, button->onCustomBadgesOn[0], button->onCustomBadgesOff[0]);
    return button;
}

}  // namespace

void BuildNavigationMenu(GlobalCanvasManager& canvas) {
    std::string plotVariable;
    std::vector<std::string> sceneNames;
    const auto designer = eng::Resources::LoadJson(kDesignerData);
    // Absent data, or a sceneNames that is not an array, ends in the error branch with both values
    // empty, and the menu is still built with its menu button alone. Entries that are not strings
    // are skipped and close up the order: "A", 5, "B" gives A index 0 and B index 1.
    if (designer != nullptr && designer->contains("sceneNames") && (*designer)["sceneNames"].is_array()) {
        for (const auto& name : (*designer)["sceneNames"])
            if (name.is_string()) sceneNames.push_back(name.get<std::string>());
        if (designer->contains("gardeningPlantDataVariable") && (*designer)["gardeningPlantDataVariable"].is_string())
            plotVariable = (*designer)["gardeningPlantDataVariable"].get<std::string>();
    } else {
        eng::Log::Error(std::string("<color=red>Navigation menu data is missing at ") + kDesignerData + "</color>");
    }

    // Built switched off, so the bar finds its buttons when it wakes.
    eng::GameObject* panel = eng::GameObject::Create("NavigationDisplay", canvas.gameObject());
    panel->SetActive(false);
    panel->AddComponent<eng::RectTransform>()->anchoredPosition = {0.f, -860.f};
    panel->AddComponent<eng::CanvasGroup>();
    canvas.navigationDisplay = panel->AddComponent<QuarnDisplay>();

    QuarnButton* menuButton = MenuButton("NavigationMenuButton", panel);
    eng::GameObject* barObject = eng::GameObject::Create("NavigationBar", panel);
    barObject->AddComponent<eng::RectTransform>();
    barObject->AddComponent<eng::CanvasGroup>();
    eng::GameObject* content = eng::GameObject::Create("Buttons", barObject);
    // The scenes' buttons in a row above the menu button.
    const float middle = (static_cast<float>(sceneNames.size()) - 1.f) * 0.5f;
    // Centres the row on x = 0 with a step of 115, which leaves 5 between buttons 110 wide. Five
    // names give a middle of 2 and x from -230 to 230; two names give 0.5 and x of -57.5 and 57.5.
    for (size_t i = 0; i < sceneNames.size(); ++i)
        MenuButton("NavigationButton_" + sceneNames[i], content, {(static_cast<float>(i) - middle) * 115.f, 160.f});
    auto* bar = barObject->AddComponent<QuarnNavigationBar>();
    bar->content = content;

    auto* menu = panel->AddComponent<QuarnNavigationMenu>();
    menu->quarnButton = menuButton;
    menu->navigationBar = bar;
    auto* controller = panel->AddComponent<ProjectNavigationMenuController>();
    controller->gardeningPlantDataVariable = plotVariable;
    controller->navigationMenuButton = menuButton;
    controller->navigationBar = bar;
    // Same list and order as the buttons made above, so one index means the same scene in both.
    controller->sceneNames = sceneNames;
    const eng::Ref<ProjectNavigationMenuController> target = controller;
    menu->onChange.Add([target](int index) { if (target) target->OnChange(index); });
    canvas.navigationMenuController = controller;
    panel->SetActive(true);
}

}  // namespace bm::app

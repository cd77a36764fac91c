#pragma once

namespace bm {
class GlobalCanvasManager;
}

namespace bm::app {

// The global canvas's bottom navigation menu in its panel: the menu button unfolds a bar with one
// button per main scene, which "scenes/NavigationMenu" names in button order.
void BuildNavigationMenu(GlobalCanvasManager& canvas);

}  // namespace bm::app

/*
 * Gives the store's panels the shared display durations on start, and shows or hides them
 * together.
 */
#include "rooms/stores/SliderStoreUIController.h"

#include "framework/ui/QuarnDisplay.h"
#include "shell/global/GlobalCanvasManager.h"

namespace bm {

void SliderStoreUIController::Start() {
    for (const eng::Ref<QuarnDisplay>& display : storeSwitchDisplay) {
        // A slot may be empty: the array always has three entries, but a scene need not fill them
        // all.
        if (!display) continue;
        display->showDuration = ProjectDefinitions::DISPLAY_SHOW_DURATION;
        display->hideDuration = ProjectDefinitions::DISPLAY_HIDE_DURATION;
    }
}

void SliderStoreUIController::ShowAllUI() {
    for (const eng::Ref<QuarnDisplay>& display : storeSwitchDisplay)
        if (display) display->Show();
}

void SliderStoreUIController::HideAllUI() {
    for (const eng::Ref<QuarnDisplay>& display : storeSwitchDisplay)
        if (display) display->Hide();
}

}  // namespace bm

#include "shell/global/GlobalCanvasManager.h"

#include "framework/ui/QuarnDisplay.h"

namespace bm {

void GlobalCanvasManager::Start() {
    for (QuarnDisplay* display : {navigationDisplay, dailyTasksDisplay, hUDDisplay, currencyDisplay}) {
        if (display == nullptr) continue;
        display->showDuration = ProjectDefinitions::DISPLAY_SHOW_DURATION;
        display->hideDuration = ProjectDefinitions::DISPLAY_HIDE_DURATION;
    }
}

}  // namespace bm

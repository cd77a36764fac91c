/*
 * Start gives each assigned display panel the shared show and hide durations, passing over the
 * ones left null, and GENERAL_TEXT_SHARE answers the keys file's text by reference.
 */
#include "shell/global/GlobalCanvasManager.h"

#include "framework/tools/KeysFile.h"
#include "framework/ui/QuarnDisplay.h"

namespace bm {

const std::string& ProjectDefinitions::GENERAL_TEXT_SHARE() { return KeysFile::DefaultShareText(); }

void GlobalCanvasManager::Start() {
    for (QuarnDisplay* display : {navigationDisplay, dailyTasksDisplay, hUDDisplay, currencyDisplay}) {
        if (display == nullptr) continue;
        display->showDuration = ProjectDefinitions::DISPLAY_SHOW_DURATION;
        display->hideDuration = ProjectDefinitions::DISPLAY_HIDE_DURATION;
    }
}

}  // namespace bm

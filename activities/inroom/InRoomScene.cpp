#include "activities/inroom/InRoomScene.h"

#include "framework/ui/QuarnDisplay.h"
#include "partner/controller/PartnerController.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"

namespace bm::inroomscene {

PartnerController* Partner() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? dynamic_cast<PartnerController*>(refs->Partner()) : nullptr;
}

void GlobalUI(bool show) {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    GlobalCanvasManager* canvas = refs != nullptr ? refs->GlobalCanvas() : nullptr;
    if (canvas == nullptr) return;
    for (QuarnDisplay* display : {canvas->currencyDisplay, canvas->hUDDisplay}) {
        if (display == nullptr) continue;
        if (show) display->Show();
        else display->Hide();
    }
}

}  // namespace bm::inroomscene

/*
 * Waits for the game-data event, then has the face redraw its eyebrows, eyes, mouth and pupils in
 * each late update.
 */
#include "partner/bubble/FaceAnimatorController.h"

#include "framework/events/GameEvent.h"
#include "partner/face/FaceController.h"

namespace bm {

void FaceAnimatorController::Start() {
    // With no event assigned nothing is subscribed, and the face stays untouched until
    // OnGameDataLoaded is called directly.
    if (onGameDataLoaded != nullptr) loadedSubscription = onGameDataLoaded->Subscribe([this] { OnGameDataLoaded(); });
}

void FaceAnimatorController::LateUpdate() {
    FaceController* face = faceController.Get();
    if (!isActive || face == nullptr) return;
    face->RefreshLeftEyebrowTile();
    face->RefreshRightEyebrowTile();
    face->RefreshLeftEyeTile();
    face->RefreshRightEyeTile();
    face->RefreshMouthTile();
    face->RefreshPupilsOffset();
    face->RefreshPupilsScale();
}

}  // namespace bm

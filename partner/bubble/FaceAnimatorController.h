#pragma once
#include "partner/face/FaceRecords.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bm {

class FaceController;
class GameEvent;

// Relay between the face animator and the face: the animator's clips write the tile indexes, pupil
// offsets and scales below; once the game data has loaded, the face redraws from them late in
// every frame. The look-at rig adds its own pupil offsets.
class FaceAnimatorController : public eng::Component {
public:
    eng::Ref<FaceController> faceController;
    eng::Ref<eng::Animator> animator;
    GameEvent* onGameDataLoaded = nullptr;   // set in the scene data; mannequins call OnGameDataLoaded themselves

    // Animated by the face animator's clips.
    EyeTileIndex leftEyeIndex = EyeTileIndex::Opened;
    EyeTileIndex rightEyeIndex = EyeTileIndex::Opened;
    EyebrowTileIndex leftEyebrowIndex = EyebrowTileIndex::Neutral;
    EyebrowTileIndex rightEyebrowIndex = EyebrowTileIndex::Neutral;
    MouthTileIndex mouthIndex = MouthTileIndex::SmileClosed;
    float leftPupilScale = 1.f;
    float rightPupilScale = 1.f;
    eng::Vector2 leftPupilOffset;
    eng::Vector2 rightPupilOffset;

    eng::Animator* Animator() const { return animator.Get(); }
    bool IsActive() const { return isActive; }

    void OnGameDataLoaded() { isActive = true; }
    eng::Vector2 LeftPupilOffsetWithLookAt() const { return leftPupilOffset + leftLookAtPupilOffset; }
    eng::Vector2 RightPupilOffsetWithLookAt() const { return rightPupilOffset + rightLookAtPupilOffset; }
    void SetPupilsLookAtOffset(eng::Vector2 left, eng::Vector2 right) {
        leftLookAtPupilOffset = left;
        rightLookAtPupilOffset = right;
    }
    eng::Vector2 LeftLookAtPupilOffset() const { return leftLookAtPupilOffset; }
    eng::Vector2 RightLookAtPupilOffset() const { return rightLookAtPupilOffset; }

protected:
    void Start() override;

private:
    void LateUpdate() override;

    eng::Vector2 leftLookAtPupilOffset;
    eng::Vector2 rightLookAtPupilOffset;
    bool isActive = false;
    eng::Subscription loadedSubscription;
};

}  // namespace bm

#pragma once
#include <memory>

#include "framework/kit/State.h"
#include "framework/kit/StateMachine.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/LineRenderers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace eng {
class RectTransform;
}

namespace bm {

class WorldTapInput;
class WorldTapTrigger;
class ArmsController;
class RigController;

class WorldTapInputState : public State {
public:
    explicit WorldTapInputState(WorldTapInput& input) : input(input) {}

protected:
    WorldTapInput& input;
};

// Waits for a press that lands outside the interface.
class WorldTapInputStandByState : public WorldTapInputState {
public:
    using WorldTapInputState::WorldTapInputState;
    void LogicUpdate() override;
};

// The finger is down and has not moved more than 5 pixels: a release taps the pressed trigger.
class WorldTapInputReadyState : public WorldTapInputState {
public:
    using WorldTapInputState::WorldTapInputState;
    void Enter() override;
    void LogicUpdate() override;
    WorldTapTrigger* PressedTrigger() const { return trigger.Get(); }

private:
    eng::Ref<WorldTapTrigger> trigger;
};

// The finger moves over the world: the trail follows it, the partner reaches and looks.
class WorldTapInputDragState : public WorldTapInputState {
public:
    using WorldTapInputState::WorldTapInputState;
    void Enter() override;
    void LogicUpdate() override;
};

// The player's finger on the 3D world: taps on tappable objects, a finger the partner grabs and a
// point it looks at. Nothing runs before the game data has loaded.
class WorldTapInput : public eng::Component {
public:
    static constexpr float RayLength = 100.f;
    static constexpr float DragThreshold = 5.f;   // pixels

    WorldTapInput();
    ~WorldTapInput() override;

    int targetLayer = -1;
    eng::Animator* fingerSnapParticleAnimator = nullptr;
    eng::RectTransform* fingerSnapParticleRectTransform = nullptr;
    eng::TrailRenderer* airDragTrailRenderer = nullptr;
    eng::Camera* mainCamera = nullptr;
    eng::Vector3 rawStartInputMousePosition;
    eng::Vector3 rawCurrentInputMousePosition;

    int TargetLayer() const { return targetLayer; }
    eng::Animator* FingerSnapParticleAnimator() const { return fingerSnapParticleAnimator; }
    eng::RectTransform* FingerSnapParticleRectTransform() const { return fingerSnapParticleRectTransform; }
    eng::TrailRenderer* AirDragTrailRenderer() const { return airDragTrailRenderer; }
    eng::Camera* MainCamera() const { return mainCamera; }
    bm::StateMachine& StateMachine() { return *stateMachine; }
    WorldTapInputStandByState& StandByState() { return *standByState; }
    WorldTapInputReadyState& ReadyState() { return *readyState; }
    WorldTapInputDragState& DragState() { return *dragState; }

    // True when no interface element is under the pointer.
    bool IsTapValid() const;
    // Stores the pointer as the current position; the world point under it on the plane the
    // camera's distance away (z = 0 for a camera on the z axis looking along +z).
    eng::Vector3 ScreenToWorldInputMousePosition();

    // The partner's hands and rig, through the registry's partner.
    ArmsController* Arms() const;
    RigController* Rig() const;

protected:
    void Awake() override;

private:
    void Update() override;

    std::unique_ptr<WorldTapInputStandByState> standByState;
    std::unique_ptr<WorldTapInputReadyState> readyState;
    std::unique_ptr<WorldTapInputDragState> dragState;
    std::unique_ptr<bm::StateMachine> stateMachine;
};

}  // namespace bm

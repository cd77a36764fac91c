#pragma once
#include "platform/ui/Button.h"
#include "shell/navigation/SceneController.h"

namespace bm {

// The main room's scene controller: room music on opening; the dress-up button, while the room
// is idle, opens the dress-up scene.
class MainRoomController : public ExampleSceneController {
public:
    static constexpr const char* DressUpScene = "DressUp";

    eng::Button* dressUpButton = nullptr;   // set in the scene data

    bool IsIdle() { return stateMachine.CurrentState() != nullptr && stateMachine.CurrentState() == IdleState(); }
    void Init() override;

private:
    void OnDressUpButton();
    eng::Subscription dressUpClick;
    eng::Subscription openingSubscription;
};

// Builds the main room scene's objects.
void BuildMainRoomScene();

}  // namespace bm

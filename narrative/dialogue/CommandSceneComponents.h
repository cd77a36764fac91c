#pragma once
#include <string>
#include <vector>

#include "framework/kit/State.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "shell/tutorial/TutorialManager.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace bm {

// A tutorial step shown by objects of the scene, finished with its OK button.
class BasicTutorialBlock : public TutorialBlockBase {
public:
    eng::Ref<eng::Button> okButton;
    std::vector<eng::Ref<eng::GameObject>> objectsToShow;

    void OnTrigger() override;
    void OnFinish() override;
    void OnOkButtonPress();

protected:
    void Awake() override;
};

// Switches an object on and off and plays its sounds, for interface events and animations.
class EnableDisableGameObject : public eng::Component {
public:
    eng::Ref<eng::GameObject> objectToChange;
    std::string openSFX;
    std::string closeSFX;

    void EnableGO();
    void DisableGO();
    void EnterSound();
    void ExitSound();
};

// Raises one of its events by index, for animations.
class VantorEventSummoner : public eng::Component {
public:
    std::vector<eng::Event<>*> events;   // an entry may be empty

    void RaiseEventWithIndex(int idx);
};

// An interface state that does nothing of its own.
class UIAvailableState : public State {};

// The kinds and operations above that flowcharts may call by name; registering again changes nothing.
void RegisterTutorialComponents();

}  // namespace bm

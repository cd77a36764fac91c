#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace eng {
class Canvas;
class RectTransform;
}  // namespace eng

namespace bm {

class ConversationsService;
class QuarnButton;

// What the conversations scene's controller offers the bubble; it registers itself when its scene
// loads.
class ConversationsScenePlayer {
public:
    virtual ~ConversationsScenePlayer() = default;
    // Shows the next conversation when the scene is idle and not cooling down; else nothing.
    virtual void PlayNextConversation() = 0;
};

// The speech bubble over the partner. In the main room it asks once a second whether a daily
// conversation waits and then shows the pulsing conversation button; in the conversations scene,
// during a cool-down, it shows the miscellaneous button. A tap on the partner while it shows opens
// the conversation.
class BubbleController : public eng::Component {
public:
    static constexpr const char* ConversationsScene = "Conversations";
    static constexpr const char* BobTweenId = "BubbleController";
    static constexpr const char* PulseTweenId = "BubbleControllerConversationIcons";

    eng::Ref<eng::GameObject> follow;
    eng::Vector3 followOffset;
    eng::Ref<eng::Canvas> canvas;
    eng::Ref<QuarnButton> button;
    eng::Ref<QuarnButton> miscButton;
    eng::Ref<eng::RectTransform> conversationAvailableIcon;
    ConversationsService* conversations = nullptr;   // none: the registry's

    bool IsActive() const { return isActive; }
    bool IsConversationAvailable() const { return isConversationAvailable; }
    bool IsCheckingStatus() const { return !statusCheck.Done(); }

    // Showing a shown bubble changes nothing; hiding kills both tweens and stops the status check.
    void SetActive(bool value);
    void StartCheckingStatus();
    void SwitchToConversationAvailable();
    void SwitchToMisc();
    // Plays the next conversation, or loads the conversations scene; false when the game has no
    // such scene, so the tap is left to the partner.
    bool GoToConversationsScene();

    // The scene's controller counts only while it is alive.
    template <class Controller>
    void SetConversationsSceneController(Controller* controller) {
        conversationsSceneController = controller;
        scenePlayer = controller;
    }

protected:
    void Start() override;

private:
    void LateUpdate() override;
    eng::Routine CheckStatus();
    void StopCheckingStatus();
    void SetCanvas(bool on);
    void Bob(eng::RectTransform* rect);
    ConversationsService* Conversations() const;

    eng::Ref<eng::RectTransform> buttonRectTransform;
    eng::Ref<eng::RectTransform> miscButtonRectTransform;
    bool isActive = false;
    bool isConversationAvailable = false;
    eng::Ref<eng::Component> conversationsSceneController;
    ConversationsScenePlayer* scenePlayer = nullptr;
    eng::RoutineHandle statusCheck;
};

}  // namespace bm

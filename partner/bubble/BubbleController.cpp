/*
 * Keeps a bubble placed over a followed object and switches it between a conversation button and a
 * miscellaneous one. A routine polls the conversations service and drives the canvas, the active
 * flag and the switch to the conversation button; the switch to the miscellaneous button ends that
 * polling. Both looks share one bobbing tween id, so each switch kills the old bob before starting
 * its own. A tap either plays a conversation in the loaded scene or navigates to that scene.
 */
#include "partner/bubble/BubbleController.h"

#include "framework/ui/QuarnButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/registry/GameServices.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm {
namespace {

eng::RectTransform* RectOf(QuarnButton* button) {
    return button != nullptr ? button->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
}

void ShowButton(QuarnButton* button, bool on) {
    if (button != nullptr) button->gameObject()->SetActive(on);
}

void PlayBalloonCue() {
    if (ProjectAudioManager* audio = ProjectAudioManager::Registered()) audio->PlayDialogueBalloonPopup();
}

}  // namespace

// Bob needs these cached rects and does nothing while they are empty, so a switch made before
// Start shows its button without the bobbing.
void BubbleController::Start() {
    buttonRectTransform = RectOf(button.Get());
    miscButtonRectTransform = RectOf(miscButton.Get());
}

// Placed late in the frame so that the bubble uses the position the target reached in this frame's
// updates.
void BubbleController::LateUpdate() {
    if (eng::GameObject* target = follow.Get()) gameObject()->transform().SetPosition(target->transform().position() + followOffset);
}

// A directly assigned service wins. The registry is asked again on each call, so a service
// registered later is still picked up.
ConversationsService* BubbleController::Conversations() const {
    if (conversations != nullptr) return conversations;
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->Conversations() : nullptr;
}

void BubbleController::SetCanvas(bool on) {
    if (eng::Canvas* c = canvas.Get()) c->SetEnabled(on);
}

void BubbleController::SetActive(bool value) {
    // Only repeated showing is skipped; a repeated hide still runs the whole clean-up.
    if (isActive && value) return;
    isActive = value;
    SetCanvas(value);
    if (!value) {
        eng::Tweens::Kill(std::string(BobTweenId));
        eng::Tweens::Kill(std::string(PulseTweenId));
        // Without this the routine's next pass could turn the canvas back on after the bubble was
        // hidden.
        StopCheckingStatus();
    }
}

void BubbleController::StopCheckingStatus() {
    if (statusCheck.IsValid()) StopRoutine(statusCheck);
    statusCheck = {};
}

// Stops the earlier routine first, so restarting never leaves two polls running side by side.
void BubbleController::StartCheckingStatus() {
    StopCheckingStatus();
    statusCheck = StartRoutine(CheckStatus());
}

eng::Routine BubbleController::CheckStatus() {
    while (true) {
        const ConversationsService* service = Conversations();
        if (service != nullptr && service->ShouldShowConversationBubble()) {
            SetCanvas(true);
            isActive = true;
            // Called on each positive pass, but it returns early once the conversation look is up,
            // so the sound and the tweens start once and not every second.
            SwitchToConversationAvailable();
        } else {
            // The tweens run on until the bubble is hidden or switched.
            isActive = false;
            // Clearing this lets the next waiting conversation play its cue and rebuild the look.
            isConversationAvailable = false;
            SetCanvas(false);
        }
        co_await eng::WaitForSeconds{1.f};
    }
}

// Drifts the rect down 0.05 and back, 2 seconds each way, in an endless 4-second loop. Callers
// kill BobTweenId first, because the button and the miscellaneous button use the same id.
void BubbleController::Bob(eng::RectTransform* rect) {
    if (rect == nullptr) return;
    rect->anchoredPosition = {0.f, 0.f};
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::AnchorPos(*rect, {0.f, -0.05f}, 2.f).SetEase(eng::Ease::Linear))
        .Append(eng::Tweens::AnchorPos(*rect, {0.f, 0.f}, 2.f).SetEase(eng::Ease::Linear))
        .SetLoops(-1)
        .SetId(std::string(BobTweenId));
}

void BubbleController::SwitchToConversationAvailable() {
    if (isConversationAvailable) return;
    PlayBalloonCue();
    eng::Tweens::Kill(std::string(BobTweenId));
    ShowButton(miscButton.Get(), false);
    ShowButton(button.Get(), true);
    if (eng::RectTransform* rect = buttonRectTransform.Get()) rect->sizeDelta = {0.35f, 0.35f};
    isConversationAvailable = true;
    if (QuarnButton* b = button.Get()) {
        b->EnableCustomBadge(1);
        b->DisableCustomBadge(0);
    }
    eng::Tweens::Kill(std::string(PulseTweenId));
    if (eng::RectTransform* icon = conversationAvailableIcon.Get()) {
        eng::Transform& scaled = icon->gameObject()->transform();
        // A pulse killed halfway leaves the icon enlarged, so the scale is reset before the new
        // loop: up to 1.25 in 0.25 s, back to 1 in 0.5 s.
        scaled.localScale = eng::Vector3::one();
        eng::Tweens::NewSequence()
            .Append(eng::Tweens::Scale(scaled, {1.25f, 1.25f, 1.25f}, 0.25f).SetEase(eng::Ease::Linear))
            .Append(eng::Tweens::Scale(scaled, eng::Vector3::one(), 0.5f).SetEase(eng::Ease::Linear))
            .SetLoops(-1)
            .SetId(std::string(PulseTweenId));
    }
    Bob(buttonRectTransform.Get());
}

void BubbleController::SwitchToMisc() {
    if (eng::RectTransform* rect = buttonRectTransform.Get()) rect->sizeDelta = {0.25f, 0.25f};
    if (QuarnButton* b = button.Get()) {
        b->EnableCustomBadge(0);
        b->DisableCustomBadge(1);
    }
    isConversationAvailable = false;
    // The poll has to end here, or within about a second it would hide the canvas or bring the
    // conversation button back.
    StopCheckingStatus();
    ShowButton(miscButton.Get(), true);
    eng::Tweens::Kill(std::string(BobTweenId));
    eng::Tweens::Kill(std::string(PulseTweenId));
    Bob(miscButtonRectTransform.Get());
    ShowButton(button.Get(), false);
    PlayBalloonCue();
}

// True means the tap is used up, even when nothing visible follows, as with no navigation manager
// or with the conversations scene already current.
bool BubbleController::GoToConversationsScene() {
    // scenePlayer is a raw pointer to the same object as the Ref. The Ref is tested first because
    // it tells whether that object is still alive.
    if (conversationsSceneController && scenePlayer != nullptr) {
        scenePlayer->PlayNextConversation();
        return true;
    }
    // A game without the conversations scene keeps the tap for the partner.
    if (!eng::SceneManager::IsRegistered(ConversationsScene)) return false;
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    SceneNavigationManager* navigation = refs != nullptr ? refs->SceneNavigation() : nullptr;
    if (navigation == nullptr) return true;
    const auto& current = navigation->CurrentScene();
    if (current && current->sceneName == ConversationsScene) return true;
    navigation->LoadRootScene(ConversationsScene);
    return true;
}

}  // namespace bm

/*
 * Moves a popup on and off the popup stack and runs the callbacks its caller attached. Present and
 * Unpresent go through the stack's controller, while the callbacks run from Open and Close.
 * Unpresent then clears them unless they were replaced meanwhile. Update and LateUpdate share a
 * flag that ties the back key to the popup that was on top when the previous frame ended.
 */
#include "shell/popups/ProjectPopup.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Input.h"
#include "services/Quarn.h"
#include "services/popups/ButtonBinding.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"

namespace bm {

// Null when the registry or its audio manager is not set, so callers test the result.
ProjectAudioManager* ProjectPopup::Cues() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->Audio() : nullptr;
}

void ProjectPopup::Awake() {
    NavigationItem::Awake();
    closeHash = eng::Animator::StringToHash("close");
}

// Unlike the modal popup's, no opening sound: Present plays the popup's own cue.
void ProjectPopup::OnEnable() { NavigationItem::OnEnable(); }

void ProjectPopup::Start() {
    ModalWithClosePopup::Start();
    if (_acceptButton) BindClick<ProjectPopup, &ProjectPopup::Unpresent>(*_acceptButton, this);
    if (_closeButton) BindClick<ProjectPopup, &ProjectPopup::Unpresent>(*_closeButton, this);
}

void ProjectPopup::Open() {
    NavigationItem::Open();
    // A copy: the callback may replace itself.
    if (const CustomCallback callback = customOnOpen) callback();
}

void ProjectPopup::Close() {
    NavigationItem::Close();
    // Copied as in Open: a SetCustomOnClose call from inside would otherwise destroy the function
    // while it runs.
    if (const CustomCallback callback = customOnClose) callback();
}

void ProjectPopup::SetCustomOnClose(CustomCallback callback) {
    customOnClose = std::move(callback);
    ++callbacksVersion;
}

void ProjectPopup::SetCustomOnOpen(CustomCallback callback) {
    customOnOpen = std::move(callback);
    ++callbacksVersion;
}

void ProjectPopup::Present() {
    if (PopupNavigationController* popups = Quarn::PopUp()) popups->PresentNavigationItem(this);
    PlayOpenSFX();
}

void ProjectPopup::Unpresent() {
    PopupNavigationController* popups = Quarn::PopUp();
    if (popups == nullptr) return;
    // Read before the pop, which can change the top. A popup that is covered or animating keeps
    // its callbacks.
    const bool closesThis = popups->Top() == this && !animating;
    const uint64_t version = callbacksVersion;
    popups->PopPresentedNavigationItem();
    // A setter called during the pop raises the version, say from 2 to 3, and the new callback
    // survives.
    if (!closesThis || version != callbacksVersion) return;
    customOnClose = nullptr;
    customOnOpen = nullptr;
}

void ProjectPopup::PlayOpenSFX() {
    if (ProjectAudioManager* cues = Cues()) cues->PlayOpenPopup();
}

void ProjectPopup::Update() {
    // One press closes one popup: the one below becomes the top in the same frame, but it was not
    // the top when the frame began.
    if (!eng::Input::GetBackKeyDown() || !topAtFrameEnd) return;
    PopupNavigationController* popups = Quarn::PopUp();
    if (popups != nullptr && popups->GetPopupIfIsOnTop(gameObject()->name) == this) Unpresent();
}

void ProjectPopup::LateUpdate() {
    PopupNavigationController* popups = Quarn::PopUp();
    topAtFrameEnd = popups != nullptr && popups->Top() == this;
}

void ProjectPopup::OnDisable() {
    // A popup shown again must pass one LateUpdate on top before the back key can close it.
    topAtFrameEnd = false;
    ModalWithClosePopup::OnDisable();
}

}  // namespace bm

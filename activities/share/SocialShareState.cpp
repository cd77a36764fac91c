/*
 * Sends a message and a texture, encoded as PNG, to the system share sheet and brings the answer
 * back through OnResult, which a minor's refusal also goes through. It also keeps the player's
 * sharing switch, cached in memory over PlayerPrefs. All of its state is static and so shared by
 * every caller.
 */
#include "activities/share/SocialShareState.h"

#include "framework/utils/PrivacyFlags.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Texture.h"
#include "platform/services/MainThread.h"
#include "platform/ui/CanvasGroup.h"

namespace bm {

std::optional<bool> SocialShareState::cachedEnabled;
eng::Ref<eng::CanvasGroup> SocialShareState::canvasToDisable;

void SocialShareState::ShareMedia(const std::string& message, const eng::Texture& texture, eng::CanvasGroup* toDisable,
                                  ResultCallback resultCallback) {
    eng::Log::Info("ShareMedia");
    // Each call replaces the one held group, null included; OnResult hides whichever is held when
    // the answer arrives.
    canvasToDisable = toDisable;
    if (PrivacyFlags::IsMinor()) {
        // Children share nothing from the game: the sheet stays closed, as if the player had declined.
        eng::Log::Info("ShareMedia: no share sheet for a minor");
        // The callback is captured by copy, as the answer may come after this call has returned.
        eng::services::AnswerOnMainThread([resultCallback] { OnResult(eng::ShareResult::NotShared, resultCallback); });
        return;
    }
    eng::ShareRequest request;
    request.text = message;
    request.imageName = ImageName;
    request.imageBytes = texture.EncodeToPNG();
    eng::ShareSheet::Share(std::move(request), [resultCallback](eng::ShareResult result) { OnResult(result, resultCallback); });
}

void SocialShareState::OnResult(eng::ShareResult result, const ResultCallback& resultCallback) {
    if (eng::CanvasGroup* group = canvasToDisable.Get()) {
        group->alpha = 0.f;
        group->interactable = false;
    }
    if (resultCallback) resultCallback(result);
}

bool SocialShareState::socialShareEnabled() {
    // An empty optional means not read yet, which a plain false could not tell apart from switched
    // off. With no stored key, 0 is written and the answer is false; only a stored 1 counts as on.
    if (!cachedEnabled) {
        if (!eng::PlayerPrefs::HasKey(SOCIAL_SHARE_ENABLED_KEY)) eng::PlayerPrefs::SetInt(SOCIAL_SHARE_ENABLED_KEY, 0);
        cachedEnabled = eng::PlayerPrefs::GetInt(SOCIAL_SHARE_ENABLED_KEY, 0) == 1;
    }
    return *cachedEnabled;
}

void SocialShareState::socialShareEnabled(bool value) {
    // Cache and preference change together, otherwise the getter would go on returning the old
    // value.
    cachedEnabled = value;
    eng::PlayerPrefs::SetInt(SOCIAL_SHARE_ENABLED_KEY, value ? 1 : 0);
}

void SocialShareState::ResetForTests() {
    // Only memory is cleared; the stored preference stays, and the next read takes it up again.
    cachedEnabled.reset();
    canvasToDisable.Reset();
}

}  // namespace bm

/*
 * Passes screenshot requests to the component set for each kind, and given textures to
 * SocialShareState. A request whose component is not set takes no shot. Both ways of sharing a
 * texture end in Share, which also sends the analytics event.
 */
#include "activities/share/ShareManager.h"

#include "activities/share/SocialShareState.h"
#include "activities/share/VupoTakeScreenshotAndShare.h"
#include "economy/trading/TradingAnalytics.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"

namespace bm {

std::string ShareManager::DisplayText() const { return gameObject()->name + " (ShareManager)"; }

void ShareManager::TakeFullScreenshoot() {
    if (VupoTakeScreenshotAndShare* shot = mainScreenshot.Get()) shot->TakeScreenshot();
}

void ShareManager::TakeRectTransformScreenshoot() {
    if (VupoTakeScreenshotAndShare* shot = rectTransform.Get()) shot->TakeRectScreenshot();
}

void ShareManager::TakeSecondCameraScreenshoot() {
    if (eng::Camera* camera = secondCamera.Get()) camera->SetEnabled(true);
    // The main camera is looked up after the second one is enabled and may be that same camera;
    // without the comparison it would be switched off again just before the shot.
    if (eng::Camera* main = eng::Camera::main(); main != nullptr && main != secondCamera.Get()) main->SetEnabled(false);
    if (VupoTakeScreenshotAndShare* shot = secondCameraVupo.Get()) shot->TakeSecondCameraScreenShot();
}

void ShareManager::ShareMediaDefaultMessage(const eng::Texture& texture, int ID) {
    const VupoTakeScreenshotAndShare* shot = mainScreenshot.Get();
    Share(shot != nullptr ? shot->toShare : std::string(), texture, ID);
}

void ShareManager::ShareMediaCustomMessage(const std::string& text, const eng::Texture& texture, int ID) { Share(text, texture, ID); }

void ShareManager::Share(const std::string& text, const eng::Texture& texture, int ID) {
    eng::Log::Info(DisplayText() + "-ShareMedia");
    SocialShareState::ShareMedia(text, texture, nullptr, nullptr);
    // No result callback is passed above, so the event counts requests, not completed shares; it
    // is sent for a minor too, although no sheet opens.
    BackendAnalytics::SendEvents(ShareIntentEvent, {{"UIToShare", static_cast<int64_t>(ID)}});
}

}  // namespace bm

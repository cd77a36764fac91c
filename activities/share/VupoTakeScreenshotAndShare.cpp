/*
 * Takes a picture by one of three routes and hands it to SocialShareState::ShareMedia with a
 * caption. The full-screen and rectangle routes change the interface in Prepare, let ScreenTaker
 * capture, and meet again in ImageTaken, whose routine plays the flash, undoes Prepare through
 * Restore and shares. The second-camera route skips Prepare and Restore and reads its pixels back
 * from a render texture. Each Prepare needs a matching Restore, also when no capture can start.
 */
#include "activities/share/VupoTakeScreenshotAndShare.h"

#include <cmath>

#include "activities/share/FlashEffect.h"
#include "activities/share/ScreenTaker.h"
#include "activities/share/SocialShareState.h"
#include "framework/tools/KeysFile.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "services/localization/Localization.h"

namespace bm {

VupoTakeScreenshotAndShare::VupoTakeScreenshotAndShare() : toShare(KeysFile::DefaultShareText()) {}

std::string VupoTakeScreenshotAndShare::DisplayText() const { return gameObject()->name + " (VupoTakeScreenshotAndShare)"; }

void VupoTakeScreenshotAndShare::Start() {
    messagesScreen.clear();
    messagesDiary.clear();
    // Keys count from 1 and list positions from 0, so position 0 holds the text of Share_Screen_1
    // and position 4 that of Share_Screen_5.
    for (int i = 1; i <= ScreenMessages; ++i) messagesScreen.push_back(Localization::Get("Share_Screen_" + std::to_string(i)));
    for (int i = 1; i <= DiaryMessages; ++i) messagesDiary.push_back(Localization::Get("Share_Diary_" + std::to_string(i)));
    mainCamera = eng::Camera::main();
}

void VupoTakeScreenshotAndShare::Prepare(bool logged) {
    const std::string tag = DisplayText() + "-TakeScreenshot ";
    if (logged) eng::Log::Info(tag + "A");
    for (const auto& object : goToHide)
        if (object) object->SetActive(false);
    if (logged) eng::Log::Info(tag + "B");
    for (const auto& object : goToShow)
        if (object) object->SetActive(true);
    if (logged) eng::Log::Info(tag + "C");
    for (const auto& group : canvasToHide) {
        if (!group) continue;
        group->alpha = 0.f;
        group->interactable = false;
    }
    if (logged) {
        eng::Log::Info(tag + "D");
        eng::Log::Info(tag + "E");
    }
}

void VupoTakeScreenshotAndShare::Restore() {
    for (const auto& object : goToHide)
        if (object) object->SetActive(true);
    for (const auto& object : goToShow)
        if (object) object->SetActive(false);
    for (const auto& group : canvasToHide) {
        if (!group) continue;
        group->alpha = 1.f;
        group->interactable = true;
    }
}

void VupoTakeScreenshotAndShare::TakeScreenshot() {
    Prepare(true);
    ScreenTaker* taker = ScreenTaker::instance.Get();
    if (taker == nullptr) {
        eng::Log::Error(DisplayText() + ": no ScreenTaker in the loaded scenes; the shot is not taken");
        Restore();
        return;
    }
    // The picture arrives through a callback, so the component is held by a Ref that is tested
    // before use; it may be gone by then.
    const eng::Ref<VupoTakeScreenshotAndShare> self(this);
    taker->CaptureScreen([self](std::shared_ptr<eng::Texture> t) { if (self) self->ImageTaken(std::move(t)); },
                         eng::TextureFormat::RGB24);
}

void VupoTakeScreenshotAndShare::TakeRectScreenshot() {
    Prepare(false);
    ScreenTaker* taker = ScreenTaker::instance.Get();
    // The area is dereferenced below, so an unset one has to stop here. Prepare has already run,
    // which is why this exit calls Restore.
    if (taker == nullptr || !screeenShotArea) {
        eng::Log::Error(DisplayText() + ": no ScreenTaker or no area to capture; the shot is not taken");
        Restore();
        return;
    }
    const eng::Ref<VupoTakeScreenshotAndShare> self(this);
    taker->CaptureRect(*screeenShotArea, [self](std::shared_ptr<eng::Texture> t) { if (self) self->ImageTaken(std::move(t)); },
                       eng::TextureFormat::RGB24, mainCamera.Get());
}

void VupoTakeScreenshotAndShare::ImageTaken(std::shared_ptr<eng::Texture> texture) {
    eng::Log::Info(DisplayText() + "-ImageTaken");
    StartRoutine(ImageTakenCo(std::move(texture)));
}

// Holds the picture by shared pointer, which keeps it alive while the routine waits for the flash.
eng::Routine VupoTakeScreenshotAndShare::ImageTakenCo(std::shared_ptr<eng::Texture> texture) {
    eng::Log::Info(DisplayText() + "-ImageTakenCo A");
    if (FlashEffect* flash = FlashEffect::instance.Get()) co_await flash->MakeFlashCo();
    eng::Log::Info(DisplayText() + "-ImageTakenCo B");
    // Comes before the test for a missing picture, so the interface returns after a failed capture
    // too.
    Restore();
    if (!texture) co_return;   // the capture took nothing: there is nothing to share
    SocialShareState::ShareMedia(Caption(), *texture, toDisableAtEnd.Get(), nullptr);
}

std::string VupoTakeScreenshotAndShare::Caption() const {
    const int pick = eng::Random::Range(0, ScreenMessages);
    // Before Start the list is empty, so every pick fails the size test and the caption is just a
    // space followed by toShare.
    const std::string message = pick < static_cast<int>(messagesScreen.size()) ? messagesScreen[static_cast<size_t>(pick)] : std::string();
    return message + " " + toShare;
}

void VupoTakeScreenshotAndShare::TakeSecondCameraScreenShot() {
    eng::Log::Info(DisplayText() + "-TakeSecondCameraScreenShot");
    eng::Camera* camera = screenshotCamera.Get();
    if (camera == nullptr) {
        eng::Log::Error(DisplayText() + ": no screenshot camera; the shot is not taken");
        return;
    }
    const int w = camera->pixelWidth();
    const int h = camera->pixelHeight();
    camera->gameObject()->SetActive(true);
    renderTexture = eng::RenderTexture::Create(w, h, 100, "SecondCameraShot");
    camera->targetTexture = renderTexture;
    camera->orthographicSize = static_cast<float>(std::abs(h));
    StartRoutine(SecondCameraTakenCo(w, h));
}

eng::Routine VupoTakeScreenshotAndShare::SecondCameraTakenCo(int w, int h) {
    eng::Log::Info(DisplayText() + "-SecondCameraTakenCo A");
    if (FlashEffect* flash = FlashEffect::instance.Get()) co_await flash->MakeFlashCo();
    // The camera has to finish drawing into the render texture before its pixels are read.
    co_await eng::WaitForEndOfFrame{};
    eng::Log::Info(DisplayText() + "-SecondCameraTakenCo B");
    eng::Texture shot(w, h, eng::TextureFormat::RGB24);
    // ReadPixels takes from the active render texture, so this one is made active just for the
    // read.
    eng::RenderTexture::SetActive(renderTexture);
    shot.ReadPixels(0.f, 0.f, w, h, 0, 0);
    eng::RenderTexture::SetActive(nullptr);
    eng::Log::Info(DisplayText() + "-SecondCameraTakenCo C");
    eng::Log::Info(DisplayText() + "-SecondCameraTakenCo D");
    SocialShareState::ShareMedia(Caption(), shot, nullptr, nullptr);
    eng::Log::Info(DisplayText() + "-SecondCameraTakenCo E");
    // Both cameras are looked up again through their Refs, as either may have gone during the
    // waits. The target is taken off the camera before renderTexture lets go of it.
    if (eng::Camera* camera = screenshotCamera.Get()) {
        camera->targetTexture.reset();
        camera->SetEnabled(false);
    }
    renderTexture.reset();
    if (eng::Camera* camera = mainCamera.Get()) camera->SetEnabled(true);
}

}  // namespace bm

/*
 * Shows an image and hides it two frames later, as a routine started on its own or one the caller
 * awaits.
 */
#include "activities/share/FlashEffect.h"

#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace bm {

eng::Ref<FlashEffect> FlashEffect::instance;

void FlashEffect::Start() {
    instance = this;
    if (!spriteIMG) spriteIMG = GetComponent<eng::Image>();
}

void FlashEffect::ShowImage() {
    if (eng::Image* image = spriteIMG.Get()) image->SetEnabled(true);
}

void FlashEffect::MakeFlash() {
    ShowImage();
    StartRoutine(DisableFlash(spriteIMG));
}

eng::Routine FlashEffect::MakeFlashCo() {
    ShowImage();
    co_await DisableFlash(spriteIMG);
}

eng::Routine FlashEffect::DisableFlash(eng::Ref<eng::Image> image) {
    eng::Log::Info("FLASHING SOUND");
    co_await eng::NextFrame{};
    co_await eng::NextFrame{};
    // The reference is tested after the waits because the image may have been destroyed in the
    // meantime.
    if (image) image->SetEnabled(false);
}

}  // namespace bm

#include "devtools/samples/ScreenTakerExample.h"

#include "activities/share/ScreenTaker.h"
#include "platform/core/Log.h"
#include "platform/engine/Input.h"

namespace bm {

void ScreenTakerExample::PaintPicture(std::shared_ptr<eng::Texture> shotTexture) {
    if (shotTexture == nullptr) return;
    mainTexture = std::move(shotTexture);
}

void ScreenTakerExample::Update() {
    ScreenTaker* taker = ScreenTaker::instance.Get();
    const eng::Ref<ScreenTakerExample> self(this);
    auto paint = [self](std::shared_ptr<eng::Texture> shot) {
        if (ScreenTakerExample* example = self.Get()) example->PaintPicture(std::move(shot));
    };
    if (eng::Input::GetKeyDown(' ') && taker != nullptr && rect) {
        taker->CaptureRect(*rect, paint, eng::TextureFormat::RGB24, nullptr);
        eng::Log::Info("Rect taken");
    }
    if (eng::Input::GetKeyDown('P') && taker != nullptr) {
        taker->CaptureScreen(paint, eng::TextureFormat::RGB24);
        eng::Log::Info("screen taken");
    }
}

}  // namespace bm

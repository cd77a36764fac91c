#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "shell/pictures/MediaSharer.h"

namespace eng {
class Camera;
class Texture;
}  // namespace eng

namespace bm {

class VupoTakeScreenshotAndShare;

// The root object's share service (Quarn::Share): the three kinds of screenshot, and sharing a
// given texture with the "ShareIntent" analytics event.
class ShareManager : public eng::Component, public MediaSharer {
public:
    static constexpr const char* ShareIntentEvent = "ShareIntent";

    eng::Ref<VupoTakeScreenshotAndShare> mainScreenshot;    // full-screen shots; its text is the default message
    eng::Ref<VupoTakeScreenshotAndShare> rectTransform;     // shots of its interface area
    eng::Ref<VupoTakeScreenshotAndShare> secondCameraVupo;  // shots through the second camera
    eng::Ref<eng::Camera> secondCamera;

    void TakeFullScreenshoot();
    void TakeRectTransformScreenshoot();
    void TakeSecondCameraScreenshoot();

    void ShareMediaDefaultMessage(const eng::Texture& texture, int ID);
    void ShareMediaCustomMessage(const std::string& text, const eng::Texture& texture, int ID) override;

    std::string DisplayText() const;

private:
    void Share(const std::string& text, const eng::Texture& texture, int ID);
};

}  // namespace bm

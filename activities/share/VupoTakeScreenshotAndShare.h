#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace eng {
class Camera;
class CanvasGroup;
class GameObject;
class RectTransform;
class Texture;
struct RenderTexture;
}  // namespace eng

namespace bm {

// Takes a screenshot and shares it with a random caption: it readies the interface for the shot
// (hides and shows objects, fades groups out), captures, flashes, puts the interface back and opens
// the share sheet. Second-camera shots render a camera into a picture of its own instead.
class VupoTakeScreenshotAndShare : public eng::Component {
public:
    static constexpr int ScreenMessages = 5;
    static constexpr int DiaryMessages = 3;

    std::vector<eng::Ref<eng::GameObject>> goToHide;
    std::vector<eng::Ref<eng::GameObject>> goToShow;
    std::vector<eng::Ref<eng::CanvasGroup>> canvasToHide;
    eng::Ref<eng::RectTransform> screeenShotArea;
    std::string toShare;   // suffix of every caption; the keys file's default share text
    std::vector<std::string> messagesScreen;   // filled on the first frame
    std::vector<std::string> messagesDiary;
    eng::Ref<eng::CanvasGroup> toDisableAtEnd;
    eng::Ref<eng::Camera> screenshotCamera;
    eng::Ref<eng::Camera> mainCamera;

    VupoTakeScreenshotAndShare();

    void TakeScreenshot();
    void TakeRectScreenshot();
    void TakeSecondCameraScreenShot();

    std::string DisplayText() const;

protected:
    void Start() override;

private:
    void Prepare(bool logged);
    void Restore();
    void ImageTaken(std::shared_ptr<eng::Texture> texture);
    eng::Routine ImageTakenCo(std::shared_ptr<eng::Texture> texture);
    eng::Routine SecondCameraTakenCo(int w, int h);
    std::string Caption() const;

    std::shared_ptr<eng::RenderTexture> renderTexture;
};

}  // namespace bm

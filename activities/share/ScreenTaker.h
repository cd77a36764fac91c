#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"

namespace eng {
class Camera;
class RectTransform;
}  // namespace eng

namespace bm {

// Copies what the screen shows into a new texture, the whole screen or the area under an interface
// rectangle, and hands it to a callback once the frame has been drawn. Each capture runs as its own
// routine; the texture belongs to the callback's receiver. A capture whose area has no size on the
// screen makes no texture: it logs and hands the callback nothing (nullptr), so callers can undo
// what they prepared for the shot.
class ScreenTaker : public eng::Component {
public:
    using TextureCallback = std::function<void(std::shared_ptr<eng::Texture>)>;

    // The first ScreenTaker made; a later one neither replaces it nor goes away.
    static eng::Ref<ScreenTaker> instance;

    void CaptureScreen(TextureCallback onShotComplete, eng::TextureFormat format);
    // The area of an interface rectangle, its corners mapped through the main camera (the camera
    // argument is not used).
    void CaptureRect(const eng::RectTransform& screenArea, TextureCallback onShotComplete, eng::TextureFormat format,
                     eng::Camera* camera);
    // The same, the corners mapped by the interface's world-to-screen conversion for `camera`.
    void CaptureRectPerspective(const eng::RectTransform& screenArea, TextureCallback onShotComplete,
                                eng::TextureFormat format, eng::Camera* camera);
    // An area already in screen pixels (lower-left and upper-right corners); the camera is not used.
    void CaptureRect(eng::Vector2 screenMin, eng::Vector2 screenMax, TextureCallback onShotComplete,
                     eng::TextureFormat format, eng::Camera* camera);

    // The component's text in the log: its object's name and its type.
    std::string DisplayText() const;

protected:
    void Awake() override;

private:
    eng::Routine ScreenCapture(TextureCallback onShotComplete, eng::TextureFormat format);
    eng::Routine RectCapture(const eng::RectTransform* screenArea, TextureCallback onShotComplete, eng::TextureFormat format);
    eng::Routine RectCapturePerspective(const eng::RectTransform* screenArea, TextureCallback onShotComplete,
                                        eng::TextureFormat format, eng::Camera* camera);
    eng::Routine PixelRectCapture(eng::Vector2 screenMin, eng::Vector2 screenMax, TextureCallback onShotComplete,
                                  eng::TextureFormat format);
    // Reads the area at the end of this frame and hands the texture over; tags the log as asked.
    eng::Routine ReadArea(eng::Vector2 screenMin, eng::Vector2 screenMax, TextureCallback onShotComplete,
                          eng::TextureFormat format, bool tagged);
};

// A vector as the log shows it: "(1.00, 2.50, 0.00)".
std::string VectorText(eng::Vector3 v);
std::string VectorText(eng::Vector2 v);

}  // namespace bm

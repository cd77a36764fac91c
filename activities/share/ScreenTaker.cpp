/*
 * Each public capture call starts a routine, and the routines for an area work out its two
 * opposite corners in screen pixels and then converge on ReadArea, which cuts the area to the
 * screen, makes the texture and fills it. Pixels are read in a fixed order that ScreenCapture and
 * ReadArea both keep: request them, wait for the end of the frame, then copy. The callback is
 * moved down the chain and called at most once per capture, with an empty callback being allowed.
 */
#include "activities/share/ScreenTaker.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScreenPixels.h"
#include "platform/ui/InterfaceScreen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"

namespace bm {

eng::Ref<ScreenTaker> ScreenTaker::instance;

std::string VectorText(eng::Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
std::string VectorText(eng::Vector2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }

std::string ScreenTaker::DisplayText() const { return gameObject()->name + " (ScreenTaker)"; }

void ScreenTaker::Awake() {
    if (!instance) instance = this;
    // Reads of the screen see the interface as it is drawn.
    eng::InterfaceScreen::Install();
}

void ScreenTaker::CaptureScreen(TextureCallback onShotComplete, eng::TextureFormat format) {
    eng::Log::Info(DisplayText() + "-CaptureScreen");
    StartRoutine(ScreenCapture(std::move(onShotComplete), format));
}

void ScreenTaker::CaptureRect(const eng::RectTransform& screenArea, TextureCallback onShotComplete, eng::TextureFormat format,
                              eng::Camera*) {
    eng::Log::Info(DisplayText() + "-CaptureRect");
    // The rectangle travels as a raw pointer, and a coroutine keeps the pointer alive, not what it
    // points to. RectCapture reads the corners before its own first co_await and does not touch
    // the rectangle after it.
    StartRoutine(RectCapture(&screenArea, std::move(onShotComplete), format));
}

void ScreenTaker::CaptureRectPerspective(const eng::RectTransform& screenArea, TextureCallback onShotComplete,
                                         eng::TextureFormat format, eng::Camera* camera) {
    StartRoutine(RectCapturePerspective(&screenArea, std::move(onShotComplete), format, camera));
}

void ScreenTaker::CaptureRect(eng::Vector2 screenMin, eng::Vector2 screenMax, TextureCallback onShotComplete,
                              eng::TextureFormat format, eng::Camera*) {
    StartRoutine(PixelRectCapture(screenMin, screenMax, std::move(onShotComplete), format));
}

eng::Routine ScreenTaker::ScreenCapture(TextureCallback onShotComplete, eng::TextureFormat format) {
    eng::Log::Info(DisplayText() + "-ScreenCapture");
    // The size is read once, so the texture and the area copied into it have the same dimensions
    // even if the screen changes during the wait.
    const int w = eng::Screen::width();
    const int h = eng::Screen::height();
    auto texture = std::make_shared<eng::Texture>(w, h, format);
    // The request has to come before the wait, since the copy below is made as soon as the frame
    // ends.
    eng::ScreenPixels::Request();
    co_await eng::WaitForEndOfFrame{};
    texture->ReadPixels(0.f, 0.f, w, h, 0, 0);
    if (onShotComplete) onShotComplete(std::move(texture));
}

eng::Routine ScreenTaker::RectCapture(const eng::RectTransform* screenArea, TextureCallback onShotComplete,
                                      eng::TextureFormat format) {
    eng::Log::Info(DisplayText() + "-RectCapture A");
    const std::array<eng::Vector3, 4> corners = eng::UiGeometry::WorldCorners(*screenArea);
    eng::Log::Info(DisplayText() + "-RectCapture B");
    eng::Log::Info(VectorText(corners[0]));
    eng::Log::Info(VectorText(corners[2]));
    const eng::Camera* camera = eng::Camera::main();
    // Corners 0 and 2 are used as the lower-left and upper-right ones, which is enough for an
    // upright rectangle. With no main camera the world corners are taken as screen pixels
    // unchanged.
    const eng::Vector3 lower = camera != nullptr ? camera->WorldToScreenPoint(corners[0]) : corners[0];
    const eng::Vector3 upper = camera != nullptr ? camera->WorldToScreenPoint(corners[2]) : corners[2];
    const eng::Vector2 screenMin{lower.x, lower.y};
    const eng::Vector2 screenMax{upper.x, upper.y};
    eng::Log::Info(VectorText(screenMin));
    eng::Log::Info(VectorText(screenMax));
    eng::Log::Info(DisplayText() + "-RectCapture C");
    co_await ReadArea(screenMin, screenMax, std::move(onShotComplete), format, true);
}

eng::Routine ScreenTaker::RectCapturePerspective(const eng::RectTransform* screenArea, TextureCallback onShotComplete,
                                                 eng::TextureFormat format, eng::Camera* camera) {
    eng::Log::Info(DisplayText() + "-RectCapturePerspective");
    const std::array<eng::Vector3, 4> corners = eng::UiGeometry::WorldCorners(*screenArea);
    // The camera is handed on as given, null included; the main camera is not tried in its place,
    // unlike in RectCapture.
    const eng::Vector2 screenMin = eng::UiGeometry::WorldToScreenPoint(camera, corners[0]);
    const eng::Vector2 screenMax = eng::UiGeometry::WorldToScreenPoint(camera, corners[2]);
    co_await ReadArea(screenMin, screenMax, std::move(onShotComplete), format, false);
}

eng::Routine ScreenTaker::PixelRectCapture(eng::Vector2 screenMin, eng::Vector2 screenMax, TextureCallback onShotComplete,
                                           eng::TextureFormat format) {
    eng::Log::Info(DisplayText() + "-RectCapture " + VectorText(screenMin) + " " + VectorText(screenMax));
    co_await ReadArea(screenMin, screenMax, std::move(onShotComplete), format, false);
}

eng::Routine ScreenTaker::ReadArea(eng::Vector2 screenMin, eng::Vector2 screenMax, TextureCallback onShotComplete,
                                   eng::TextureFormat format, bool tagged) {
    // An area reaching past the screen is cut to the screen, so that only what is shown is read.
    const float w = static_cast<float>(eng::Screen::width());
    const float h = static_cast<float>(eng::Screen::height());
    // On a screen 1080 wide, x from -20 to 500 becomes 0 to 500. An area wholly to the right, 1100
    // to 1300, becomes 1080 to 1080 and so has width 0, which the size check below turns away.
    const eng::Vector2 lo{std::clamp(screenMin.x, 0.f, w), std::clamp(screenMin.y, 0.f, h)};
    const eng::Vector2 hi{std::clamp(screenMax.x, 0.f, w), std::clamp(screenMax.y, 0.f, h)};
    if (!(lo == screenMin) || !(hi == screenMax))
        eng::Log::Warning(DisplayText() + "-RectCapture: the area " + VectorText(screenMin) + " " + VectorText(screenMax) +
                          " reaches past the screen; only the part on it is taken");
    // The difference is rounded, not each corner: 10.2 to 110.6 gives 100.4 and so 100 pixels. A
    // sliver of 0.4 pixels rounds to 0 and counts as having no size.
    const int width = eng::Mathf::RoundToInt(hi.x - lo.x);
    const int height = eng::Mathf::RoundToInt(hi.y - lo.y);
    // Negative sizes come from swapped corners, such as 300 to 200 giving -100. Leaving here keeps
    // such sizes from reaching the texture, and the callback still runs so the caller is not left
    // waiting.
    if (width <= 0 || height <= 0) {
        eng::Log::Error(DisplayText() + "-RectCapture: the area " + VectorText(screenMin) + " " + VectorText(screenMax) +
                        " has no size on the screen; nothing is taken");
        if (onShotComplete) onShotComplete(nullptr);
        co_return;
    }
    auto texture = std::make_shared<eng::Texture>(width, height, format);
    eng::ScreenPixels::Request();
    co_await eng::WaitForEndOfFrame{};
    texture->ReadPixels(lo.x, lo.y, width, height, 0, 0);
    // Only RectCapture asks for the tags, which complete its A to C lines; E appears once the
    // callback has returned, so a log ending at D points to the callback.
    if (tagged) eng::Log::Info(DisplayText() + "-RectCapture D");
    if (onShotComplete) onShotComplete(std::move(texture));
    if (tagged) eng::Log::Info(DisplayText() + "-RectCapture E");
}

}  // namespace bm

/*
 * Holds the display's size and the requested orientation as process-wide atomics, so each value
 * can be read or set from any thread without a lock. The values start at 1080 x 1920 portrait and
 * change only through the setters. A reset hook registered with ProcessState puts those defaults
 * back.
 */
#include "platform/engine/Screen.h"
#include "platform/core/ProcessState.h"

#include <algorithm>
#include <atomic>

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::Screen", [] { eng::Screen::ResetForTests(); });

}  // namespace

namespace eng {
namespace {

constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
std::atomic<int> screenWidth{kDefaultWidth};
std::atomic<int> screenHeight{kDefaultHeight};
std::atomic<ScreenOrientation> screenOrientation{ScreenOrientation::Portrait};

}  // namespace

int Screen::width() { return screenWidth.load(); }
int Screen::height() { return screenHeight.load(); }

void Screen::SetResolution(int width, int height) {
    // Both sides are raised to at least one pixel, so images can be sized from them:
    // SetResolution(0, -5) stores 1 x 1.
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

ScreenOrientation Screen::orientation() { return screenOrientation.load(); }
void Screen::SetOrientation(ScreenOrientation orientation) { screenOrientation = orientation; }

const char* ToString(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case ScreenOrientation::AutoRotation: return "AutoRotation";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

void Screen::ResetForTests() {
    SetResolution(kDefaultWidth, kDefaultHeight);
    SetOrientation(ScreenOrientation::Portrait);
}

}  // namespace eng

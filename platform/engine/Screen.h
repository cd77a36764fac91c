#pragma once

namespace eng {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
const char* ToString(ScreenOrientation orientation);

// The display's size in pixels. A phone held upright by default; tests and the device set it.
class Screen {
public:
    static int width();
    static int height();
    // Sizes below 1 pixel are taken as 1.
    static void SetResolution(int width, int height);
    // The orientation the game asks the phone for; upright until set.
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static void ResetForTests();   // back to 1080 x 1920, upright
};

}  // namespace eng

#pragma once

namespace eng {

// The display's size in pixels. A phone held upright by default; tests and the device set it.
class Screen {
public:
    static int width();
    static int height();
    // Sizes below 1 pixel are taken as 1.
    static void SetResolution(int width, int height);
    static void ResetForTests();   // back to 1080 x 1920
};

}  // namespace eng

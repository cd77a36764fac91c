#pragma once
#include <cstddef>
#include <functional>

namespace eng {

class Texture;
namespace detail {
struct EngineState;
}

// What the screen shows, for the reads at the end of a frame (Texture::ReadPixels). The screen is
// painted once a frame, after the cameras and the interface were drawn, and only in frames where a
// read was asked for (Request) or happens: headless, nothing else needs pixels.
class ScreenPixels {
public:
    // Paints the whole screen into `screen` (Screen::width() x height(), RGB24, rows bottom up),
    // which starts black. The screen is opaque, so it keeps no alpha: a read into RGBA32 gets 255. The interface toolkit installs the one the game uses.
    using Painter = std::function<void(Texture& screen)>;
    static void SetPainter(Painter painter);   // an empty painter leaves the screen black

    // This frame's screen will be read: it is painted as the frame draws.
    static void Request();
    // Frames whose screen was painted since the process began.
    static long PaintCount();
    // Bytes the painted screen holds now: only within the frame that read it.
    static size_t HeldBytes();
};

namespace detail {
// The frame's drawing step for pixels: cameras with a render texture clear it, and the screen is
// painted when a read was asked for this frame.
void DrawPixels(EngineState& s);
// After the frame's last end-of-frame routine: the painted screen is let go.
void ReleaseScreen(EngineState& s);
}  // namespace detail

}  // namespace eng

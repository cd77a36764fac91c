#pragma once
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

class GameObject;
class Graphic;
class Texture;

// The interface as the screen shows it. Headless, the screen is a deterministic picture of the
// interface model: each image and raw image is its rectangle in its colour, times its sprite or
// texture (nearest texel) when that picture is in the resources, its alpha times its groups' alpha,
// blended over what lies below; text and the world draw nothing.
class InterfaceScreen {
public:
    // Graphics of the active root canvases in drawing order, the last on top: canvases by sorting
    // order (engine order among equals), then each canvas depth-first, a parent before its children.
    static std::vector<Graphic*> DrawOrder();
    // The top element under the point that takes pointer hits: an active, enabled graphic with
    // raycastTarget whose groups do not stop raycasts. nullptr when there is none.
    static GameObject* ElementAt(Vector2 screen);
    // Every such element under the point, the top one first.
    static std::vector<GameObject*> ElementsAt(Vector2 screen);
    // Paints the interface over `screen` (RGBA32 or RGB24, the screen's size).
    static void Paint(Texture& screen);
    // Makes Paint the screen's painter for end-of-frame reads.
    static void Install();
};

}  // namespace eng

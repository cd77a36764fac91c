#pragma once
#include "platform/engine/Screen.h"

namespace bm {

// Landscape means wider than tall; a square screen counts as portrait.
inline bool IsLandscape(int width, int height) { return height < width; }
inline bool IsLandscape() { return IsLandscape(eng::Screen::width(), eng::Screen::height()); }

}  // namespace bm

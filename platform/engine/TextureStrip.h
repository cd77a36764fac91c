#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Texture.h"

namespace eng {

// Loads each resource path in order into one list; a path that does not load leaves an empty entry
// (with the loader's error line), so every texture keeps the position of its path.
std::vector<std::shared_ptr<const Texture>> LoadTextureStrip(const std::vector<std::string>& paths);

// The entry at `index`; nullptr outside the strip.
std::shared_ptr<const Texture> TextureAt(const std::vector<std::shared_ptr<const Texture>>& strip, int index);

}  // namespace eng

/*
 * Loads a list of pictures through the shared texture cache and looks them up by position.
 */
#include "platform/engine/TextureStrip.h"

#include "platform/engine/TextureResources.h"

namespace eng {

std::vector<std::shared_ptr<const Texture>> LoadTextureStrip(const std::vector<std::string>& paths) {
    std::vector<std::shared_ptr<const Texture>> strip;
    strip.reserve(paths.size());
    for (const std::string& path : paths) strip.push_back(TextureResources::Load(path));
    return strip;
}

std::shared_ptr<const Texture> TextureAt(const std::vector<std::shared_ptr<const Texture>>& strip, int index) {
    // The negative check comes before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(strip.size())) return nullptr;
    return strip[static_cast<size_t>(index)];
}

}  // namespace eng

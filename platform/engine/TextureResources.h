#pragma once
#include <memory>
#include <string_view>

#include "platform/engine/Texture.h"

namespace eng {

// Pictures in the resources: "Thumbnails/StripedTop" is <data root>/Thumbnails/StripedTop.png.
// Loaded textures are cached and shared until unloaded. Thread-safe.
class TextureResources {
public:
    // nullptr, with an error log line, when the file is missing, outside the data folder or not a PNG.
    static std::shared_ptr<const Texture> Load(std::string_view path);
    // Drops the cached texture of `path`; holders keep theirs, the next Load reads the file again.
    static void Unload(std::string_view path);
    static void UnloadAll();
    static int LoadCount();   // files read since the process (or the last UnloadAll) began
};

}  // namespace eng

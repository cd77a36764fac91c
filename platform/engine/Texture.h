#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class TextureFormat { RGB24, RGBA32 };

// An image in memory: rows from the bottom up (row 0 is the bottom row), 8 bits per channel.
class Texture {
public:
    Texture() = default;
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    int width() const { return w; }
    int height() const { return h; }
    TextureFormat format() const { return fmt; }
    int BytesPerPixel() const { return fmt == TextureFormat::RGB24 ? 3 : 4; }
    std::vector<uint8_t>& Pixels() { return pixels; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }

    // PNG bytes of the image; empty for an empty texture or when encoding fails (logged).
    std::string EncodeToPNG() const;
    // Takes a PNG's size and pixels (RGBA32 when it has alpha, else RGB24), or a JPEG's (RGB24).
    // False, with the texture unchanged, when the bytes are neither a readable PNG nor JPEG, or the
    // image is wider or taller than `maxSide` pixels.
    static constexpr int MaxImageSide = 16384;
    bool LoadImage(std::string_view imageBytes, int maxSide = MaxImageSide);

    // Copies pixels of what is read now into this texture, its lower-left corner at (destX, destY):
    // the active render texture when one is set (see RenderTexture::SetActive), else the screen,
    // which can be read only at the end of a frame (the routines waiting for it), after everything
    // was drawn. The source area starts at the pixel holding (x, y). Parts of the area outside the
    // source or this texture are left out with a warning. False, with an error, when nothing can be
    // read (the screen outside the end of a frame, no engine).
    bool ReadPixels(float x, float y, int width, int height, int destX, int destY);

private:
    int w = 0;
    int h = 0;
    TextureFormat fmt = TextureFormat::RGBA32;
    std::vector<uint8_t> pixels;
};

}  // namespace eng

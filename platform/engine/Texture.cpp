#include "platform/engine/Texture.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/core/Log.h"

namespace eng {
namespace {

// Larger images are refused on reading so that a hostile file cannot ask for gigabytes.
constexpr png_uint_32 kMaxSide = 16384;

}  // namespace

Texture::Texture(int width, int height, TextureFormat format) : w(std::max(width, 0)), h(std::max(height, 0)), fmt(format) {
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(BytesPerPixel()), 0);
}

std::string Texture::EncodeToPNG() const {
    if (w == 0 || h == 0) return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = fmt == TextureFormat::RGB24 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // Screenshots are encoded while the player waits: less effort, a somewhat larger file.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // A negative stride tells libpng the rows are stored bottom-up.
    const png_int_32 stride = -static_cast<png_int_32>(w * BytesPerPixel());
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), stride, nullptr)) {
        Log::Error(std::string("PNG encoding failed: ") + image.message);
        png_image_free(&image);
        return {};
    }
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), stride, nullptr)) {
        Log::Error(std::string("PNG encoding failed: ") + image.message);
        png_image_free(&image);
        return {};
    }
    out.resize(size);
    return out;
}

bool Texture::LoadImage(std::string_view pngBytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (pngBytes.empty() || !png_image_begin_read_from_memory(&image, pngBytes.data(), pngBytes.size())) {
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        return false;
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const int bpp = alpha ? 4 : 3;
    std::vector<uint8_t> read(PNG_IMAGE_SIZE(image));
    const png_int_32 stride = -static_cast<png_int_32>(image.width * static_cast<png_uint_32>(bpp));
    if (!png_image_finish_read(&image, nullptr, read.data(), stride, nullptr)) {
        png_image_free(&image);
        return false;
    }
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    fmt = alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    pixels = std::move(read);
    return true;
}

}  // namespace eng

#include "platform/engine/Texture.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <limits>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/core/Log.h"

namespace eng {
namespace {

// libjpeg reports an error through a callback that must not return: it jumps back to the decoder.
// A file that ends early is only a warning to it (the rest is painted grey); here it is no image.
struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf back;
    bool cutShort = false;
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->back, 1);
}

void OnJpegMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<JpegError*>(info->err)->cutShort = true;
}

bool IsJpeg(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8 &&
           static_cast<unsigned char>(bytes[2]) == 0xFF;
}

// The RGB rows of a JPEG no larger than maxSide on either side, bottom row first, into `pixels`
// (which belongs to the caller, so nothing of this frame is left to a jump); false when it does
// not decode.
bool DecodeJpeg(std::string_view bytes, int maxSide, int& width, int& height, std::vector<uint8_t>& pixels) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = &OnJpegError;
    error.base.emit_message = &OnJpegMessage;
    if (setjmp(error.back) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0 ||
        info.image_width > static_cast<JDIMENSION>(maxSide) || info.image_height > static_cast<JDIMENSION>(maxSide)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const size_t stride = static_cast<size_t>(info.output_width) * 3;
    pixels.assign(stride * info.output_height, 0);
    while (info.output_scanline < info.output_height) {
        // The file's first row is the top one; the texture's row 0 is the bottom one.
        JSAMPROW row = pixels.data() + stride * (info.output_height - 1 - info.output_scanline);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    if (error.cutShort) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    return true;
}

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
    // One pass into a buffer of libpng's bound: asking for the size first would compress twice.
    // The buffer is left unset, since libpng writes every byte it reports.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    const std::unique_ptr<char[]> buffer(new char[size]);
    if (!png_image_write_to_memory(&image, buffer.get(), &size, 0, pixels.data(), stride, nullptr)) {
        Log::Error(std::string("PNG encoding failed: ") + image.message);
        png_image_free(&image);
        return {};
    }
    return std::string(buffer.get(), size);
}

bool Texture::LoadImage(std::string_view imageBytes, int maxSide) {
    // Larger images are refused before anything is decoded, so a hostile file cannot ask for gigabytes.
    maxSide = std::clamp(maxSide, 1, MaxImageSide);
    if (IsJpeg(imageBytes)) {
        int width = 0, height = 0;
        std::vector<uint8_t> read;
        if (!DecodeJpeg(imageBytes, maxSide, width, height, read)) return false;
        w = width;
        h = height;
        fmt = TextureFormat::RGB24;
        pixels = std::move(read);
        return true;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (imageBytes.empty() || !png_image_begin_read_from_memory(&image, imageBytes.data(), imageBytes.size())) {
        png_image_free(&image);
        return false;
    }
    const auto side = static_cast<png_uint_32>(maxSide);
    if (image.width == 0 || image.height == 0 || image.width > side || image.height > side) {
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

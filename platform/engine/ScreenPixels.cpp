/*
 * Paints the screen into a memory image on demand and copies areas of it, or of a render texture,
 * into a Texture. Request marks the current frame, DrawPixels then paints if the mark matches, and
 * ReadPixels takes from the active render texture or else from the screen, painting late if nobody
 * asked ahead. ReleaseScreen ends the image's life. The images and frame marks live in the
 * EngineState, while the painter and the paint count belong to the process.
 */
#include "platform/engine/ScreenPixels.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace eng {
namespace {

std::mutex painterMutex;
// Built on first use, so a painter can be installed during static initialisation. Callers hold
// painterMutex while they touch the returned reference.
ScreenPixels::Painter& CurrentPainter() {
    static ScreenPixels::Painter painter;
    return painter;
}
std::atomic<long> paintCount{0};

void Fill(Texture& image, const uint8_t rgba[4]) {
    std::vector<uint8_t>& px = image.Pixels();
    const int bpp = image.BytesPerPixel();
    // Copies the first bpp bytes of the colour into each pixel, so a three-byte image takes red,
    // green and blue and leaves out alpha.
    for (size_t i = 0; i + static_cast<size_t>(bpp) <= px.size(); i += static_cast<size_t>(bpp))
        std::memcpy(&px[i], rgba, static_cast<size_t>(bpp));
}

void PaintScreen(detail::EngineState& s) {
    const int w = Screen::width();
    const int h = Screen::height();
    detail::PixelState& p = s.pixels;
    if (!p.screen || p.screen->width() != w || p.screen->height() != h)
        // Three bytes a pixel: a full 1080 x 1920 read takes 6.2 MB where four took 8.3.
        p.screen = std::make_unique<Texture>(w, h, TextureFormat::RGB24);
    static const uint8_t black[4] = {0, 0, 0, 255};
    // An image kept from an earlier paint still holds its old pixels, so it is cleared before the
    // painter runs.
    Fill(*p.screen, black);
    ScreenPixels::Painter painter;
    {
        // The painter is copied under the lock and called after it is released: a painter that
        // calls SetPainter does not deadlock, and replacing it elsewhere does not destroy the
        // function while it runs.
        std::lock_guard lock(painterMutex);
        painter = CurrentPainter();
    }
    if (painter) detail::Lifecycle::Guard("Screen painter", {}, [&] { painter(*p.screen); });
    // Later reads in the same frame see this mark and use the image as it is.
    p.paintedFrame = s.time.frameCount;
    ++paintCount;
}

}  // namespace

void ScreenPixels::SetPainter(Painter painter) {
    std::lock_guard lock(painterMutex);
    CurrentPainter() = std::move(painter);
}

void ScreenPixels::Request() {
    // The mark is a frame number, so it lapses by itself when the count moves on. Without a
    // current engine the request is dropped.
    if (detail::EngineState* s = detail::CurrentState()) s->pixels.wantedFrame = s->time.frameCount;
}

long ScreenPixels::PaintCount() { return paintCount.load(); }

size_t ScreenPixels::HeldBytes() {
    const detail::EngineState* s = detail::CurrentState();
    return s != nullptr && s->pixels.screen ? s->pixels.screen->Pixels().capacity() : 0;
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depth, std::string name) {
    auto target = std::make_shared<RenderTexture>();
    target->name = std::move(name);
    target->width = std::max(width, 1);
    target->height = std::max(height, 1);
    target->depth = depth;
    target->pixels = std::make_shared<Texture>(target->width, target->height, TextureFormat::RGBA32);
    // The engine lists targets weakly: the list does not keep a texture alive, and DrawPixels
    // removes the expired entries.
    if (detail::EngineState* s = detail::CurrentState()) s->pixels.targets.push_back(target);
    return target;
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) {
    // The engine shares ownership of the active target until another replaces it; null sends reads
    // back to the screen.
    if (detail::EngineState* s = detail::CurrentState()) s->pixels.activeTarget = std::move(target);
}

std::shared_ptr<RenderTexture> RenderTexture::Active() {
    const detail::EngineState* s = detail::CurrentState();
    return s != nullptr ? s->pixels.activeTarget : nullptr;
}

// Returns false only when there is no source to read or the corner is not finite. An area partly
// or wholly outside the picture still returns true, with a warning.
bool Texture::ReadPixels(float x, float y, int width, int height, int destX, int destY) {
    detail::EngineState* s = detail::CurrentState();
    if (s == nullptr) {
        Log::Error("ReadPixels needs a running engine");
        return false;
    }
    const Texture* source = nullptr;
    if (const std::shared_ptr<RenderTexture>& target = s->pixels.activeTarget) {
        if (!target->pixels) {
            Log::Error("ReadPixels: the active render texture " + target->name + " holds no pixels");
            return false;
        }
        source = target->pixels.get();
    } else {
        if (s->phase != detail::Phase::EndOfFrame) {
            Log::Error("ReadPixels: the screen can be read only at the end of a frame");
            return false;
        }
        // The image is also checked because it may have been released while the frame number still
        // matches.
        if (s->pixels.paintedFrame != s->time.frameCount || !s->pixels.screen) PaintScreen(*s);
        source = s->pixels.screen.get();
    }
    // Checked before the casts below, since converting NaN or infinity to an integer is undefined.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        Log::Error("ReadPixels: the area's corner is not a number");
        return false;
    }
    // The area in source pixels, then cut to what both images hold.
    const long sx = static_cast<long>(std::floor(x));
    // Rounds down on both sides of zero: -0.5 becomes row -1, where a plain cast would give 0.
    const long sy = static_cast<long>(std::floor(y));
    // The limits are all in source pixels; sx - destX is the column that lands on destination
    // column 0. With x 1000, width 200 and destX 0, a 1080-wide source and a 256-wide destination,
    // x0 is 1000 and x1 is min(1200, 1080, 1256) = 1080, so 80 columns are read.
    long x0 = std::max({sx, 0L, sx - destX});
    long y0 = std::max({sy, 0L, sy - destY});
    long x1 = std::min({sx + static_cast<long>(width), static_cast<long>(source->width()),
                        sx + static_cast<long>(w) - destX});
    long y1 = std::min({sy + static_cast<long>(height), static_cast<long>(source->height()),
                        sy + static_cast<long>(h) - destY});
    const bool clipped = x0 != sx || y0 != sy || x1 != sx + width || y1 != sy + height;
    if (clipped) Log::Warning("ReadPixels: the area reaches past the picture; only the part inside is read");
    // Must come before the row pointers are formed, as an empty range may start outside either
    // image.
    if (x1 <= x0 || y1 <= y0) return true;
    const int srcBpp = source->BytesPerPixel();
    const int dstBpp = BytesPerPixel();
    const std::vector<uint8_t>& from = source->Pixels();
    for (long row = y0; row < y1; ++row) {
        const uint8_t* in = &from[(static_cast<size_t>(row) * static_cast<size_t>(source->width()) + static_cast<size_t>(x0)) *
                                  static_cast<size_t>(srcBpp)];
        uint8_t* out = &pixels[(static_cast<size_t>(row - sy + destY) * static_cast<size_t>(w) +
                                static_cast<size_t>(x0 - sx + destX)) * static_cast<size_t>(dstBpp)];
        const long count = x1 - x0;
        if (srcBpp == dstBpp) {
            std::memcpy(out, in, static_cast<size_t>(count) * static_cast<size_t>(srcBpp));
            continue;
        }
        // Pixel sizes differ, so each pixel is converted: alpha is dropped going from four bytes
        // to three and set to 255 going from three to four.
        for (long i = 0; i < count; ++i, in += srcBpp, out += dstBpp) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            if (dstBpp == 4) out[3] = srcBpp == 4 ? in[3] : 255;
        }
    }
    return true;
}

namespace detail {

void DrawPixels(EngineState& s) {
    // Pruned first, so that once the last render texture is gone the search for cameras is
    // skipped.
    std::erase_if(s.pixels.targets, [](const std::weak_ptr<RenderTexture>& t) { return t.expired(); });
    if (!s.pixels.targets.empty()) {
        for (Camera* camera : FindObjectsOfType<Camera>()) {
            if (!camera->IsActiveAndEnabled() || !camera->targetTexture || !camera->targetTexture->pixels) continue;
            Fill(*camera->targetTexture->pixels, camera->backgroundColor);
        }
    }
    if (s.pixels.wantedFrame == s.time.frameCount) PaintScreen(s);
}

// Reads of the screen are whole by the end of their frame: the full-screen image (6 MB at
// 1080 x 1920) is not kept for the next one.
void ReleaseScreen(EngineState& s) { s.pixels.screen.reset(); }

}  // namespace detail
}  // namespace eng

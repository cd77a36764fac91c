// A full 1080 x 1920 capture of a photo-booth-like screen and its PNG, beside what it is made of:
// a copy of the frame's bytes, and libpng encoding the same bytes straight from memory.
#include <benchmark/benchmark.h>

#include <png.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "activities/share/ScreenTaker.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// The booth's screen: a full backdrop, a gradient, a 4 x 4 grid of cells with icons, a tab bar and
// a few buttons, some of them faded.
struct Booth {
    Booth() {
        eng::Log::SetConsoleEnabled(false);
        eng::Screen::ResetForTests();
        eng::GameObject* canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
        Box(canvas, 0, 0, 1080, 1920, {0.98f, 0.88f, 0.93f, 1.f});
        Box(canvas, 0, 0, 1080, 1000, {0.95f, 0.7f, 0.85f, 0.6f});
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                Box(canvas, 90 + col * 230, 100 + row * 220, 180, 180, {1.f, 1.f, 1.f, 1.f});
                Box(canvas, 110 + col * 230, 120 + row * 220, 140, 140, {0.2f + 0.05f * col, 0.5f, 0.3f + 0.1f * row, 1.f});
            }
        for (int tab = 0; tab < 4; ++tab) Box(canvas, 40 + tab * 260, 1000, 220, 140, {0.4f, 0.3f, 0.8f, 0.9f});
        eng::GameObject* faded = eng::GameObject::Create("Faded", canvas);
        faded->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
        faded->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
        Box(faded, 20, 1760, 140, 140, {1.f, 0.8f, 0.2f, 1.f});
        Box(faded, 920, 1760, 140, 140, {0.2f, 0.8f, 1.f, 1.f});
        taker = eng::GameObject::Create("ScreenTaker")->AddComponent<bm::ScreenTaker>();
        engine.Step();
    }
    void Box(eng::GameObject* parent, float x, float y, float w, float h, eng::Color color) {
        eng::GameObject* o = eng::GameObject::Create("Box", parent);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->sizeDelta = {w, h};
        rt->anchoredPosition = {x + w / 2 - 540.f, y + h / 2 - 960.f};
        o->AddComponent<eng::Image>()->color = color;
    }
    eng::Engine engine;
    bm::ScreenTaker* taker = nullptr;
};

Booth& TheBooth() {
    static Booth booth;
    return booth;
}

// The shot as the share flow takes it: the capture read at the end of its frame.
std::shared_ptr<eng::Texture> TakeShot(Booth& booth) {
    std::shared_ptr<eng::Texture> shot;
    booth.taker->CaptureScreen([&shot](std::shared_ptr<eng::Texture> t) { shot = std::move(t); }, eng::TextureFormat::RGB24);
    booth.engine.Step();
    return shot;
}

png_image RgbImage(int w, int h, png_uint_32 flags) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    image.flags = flags;
    return image;
}

std::string EncodeRaw(const std::vector<uint8_t>& rgb, int w, int h, png_uint_32 flags) {
    png_image image = RgbImage(w, h, flags);
    // One call into a buffer of libpng's bound: the least an in-memory encode of these bytes costs.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    const std::unique_ptr<char[]> buffer(new char[size]);
    if (!png_image_write_to_memory(&image, buffer.get(), &size, 0, rgb.data(), -w * 3, nullptr)) std::abort();
    png_image_free(&image);
    return std::string(buffer.get(), size);
}

// The shot, then its PNG.
void BM_CaptureAndEncodeFullScreen(benchmark::State& state) {
    Booth& booth = TheBooth();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::shared_ptr<eng::Texture> shot = TakeShot(booth);
        const std::string png = shot->EncodeToPNG();
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CaptureAndEncodeFullScreen)->Unit(benchmark::kMillisecond);

// The capture alone, without the PNG.
void BM_CaptureFullScreen(benchmark::State& state) {
    Booth& booth = TheBooth();
    for (auto _ : state) {
        const std::shared_ptr<eng::Texture> shot = TakeShot(booth);
        benchmark::DoNotOptimize(shot->Pixels().data());
    }
}
BENCHMARK(BM_CaptureFullScreen)->Unit(benchmark::kMillisecond);

// Baseline: copying the frame's bytes.
void BM_BaselineMemcpyFrame(benchmark::State& state) {
    const std::vector<uint8_t> frame(1080 * 1920 * 3, 0x5a);
    std::vector<uint8_t> copy(frame.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), frame.data(), frame.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BaselineMemcpyFrame)->Unit(benchmark::kMillisecond);

// Baselines: libpng encoding the very bytes the capture read, straight from memory, with the game's
// faster setting and with libpng's default effort.
void EncodeTheShot(benchmark::State& state, png_uint_32 flags) {
    const std::shared_ptr<eng::Texture> shot = TakeShot(TheBooth());
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string png = EncodeRaw(shot->Pixels(), shot->width(), shot->height(), flags);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
void BM_BaselineLibpngFastEncodeOfTheSameBytes(benchmark::State& state) { EncodeTheShot(state, PNG_IMAGE_FLAG_FAST); }
BENCHMARK(BM_BaselineLibpngFastEncodeOfTheSameBytes)->Unit(benchmark::kMillisecond);
void BM_BaselineLibpngDefaultEncodeOfTheSameBytes(benchmark::State& state) { EncodeTheShot(state, 0); }
BENCHMARK(BM_BaselineLibpngDefaultEncodeOfTheSameBytes)->Unit(benchmark::kMillisecond);

// The form the texture's encode had before: a first call only for the size, which compresses the
// whole image, then the encode. Kept to show what one call saves.
void BM_BaselineLibpngSizeThenEncode(benchmark::State& state) {
    const std::shared_ptr<eng::Texture> shot = TakeShot(TheBooth());
    const int w = shot->width(), h = shot->height();
    for (auto _ : state) {
        png_image image = RgbImage(w, h, PNG_IMAGE_FLAG_FAST);
        png_alloc_size_t size = 0;
        png_image_write_to_memory(&image, nullptr, &size, 0, shot->Pixels().data(), -w * 3, nullptr);
        std::string out(size, '\0');
        png_image_write_to_memory(&image, out.data(), &size, 0, shot->Pixels().data(), -w * 3, nullptr);
        png_image_free(&image);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_BaselineLibpngSizeThenEncode)->Unit(benchmark::kMillisecond);

// The texture's own encode timed beside one libpng call over the very same bytes, in turn, with the
// game's setting; the two files must be the same bytes.
void BM_EncodeToPngBesideLibpng(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::shared_ptr<eng::Texture> shot = TakeShot(TheBooth());
    double measured = 0, baseline = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        const std::string mine = shot->EncodeToPNG();
        const Clock::time_point t1 = Clock::now();
        const std::string theirs = EncodeRaw(shot->Pixels(), shot->width(), shot->height(), PNG_IMAGE_FLAG_FAST);
        const Clock::time_point t2 = Clock::now();
        if (mine != theirs) {
            state.SkipWithError("the texture's PNG differs from libpng's");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        measured += std::chrono::duration<double>(t1 - t0).count();
        baseline += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["encode_ms"] = measured / n * 1e3;
    state.counters["libpng_once_ms"] = baseline / n * 1e3;
    state.counters["vs_libpng"] = baseline > 0 ? measured / baseline : 0;
}
BENCHMARK(BM_EncodeToPngBesideLibpng)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

#pragma once
#include <cstdint>

namespace eng {

// A colour with straight (not premultiplied) alpha, each channel in [0, 1].
struct Color {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 0.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }

    constexpr bool operator==(const Color&) const = default;
};

// A colour as four bytes, red, green, blue, alpha: the form vertex colours are kept in.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}

    // Each channel clamped to [0, 1] and rounded to the nearest byte.
    static constexpr Color32 From(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

    constexpr bool operator==(const Color32&) const = default;

private:
    static constexpr uint8_t Byte(float v) {
        const float clamped = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
        return static_cast<uint8_t>(clamped * 255.f + 0.5f);
    }
};

}  // namespace eng

/*
 * Converts between HTML colour text and float channels. Parsing goes to ParseHex after a "#" and
 * to an exact, case-sensitive name table otherwise. Writing sends each channel through Color32, so
 * it is clamped and rounded to a byte, and the text parsed again with "#" in front gives the same
 * bytes.
 */
#include "platform/ui/HtmlColor.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace eng {
namespace {

// -1 marks a character that is no hex digit; ParseHex then refuses the whole text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHex(std::string_view digits) {
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    std::array<int, 8> values{};
    for (size_t i = 0; i < n; ++i) {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0) return std::nullopt;
    }
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 1 and is overwritten only by the four-channel forms.
    std::array<float, 4> out{0.f, 0.f, 0.f, 1.f};
    for (size_t c = 0; c < channels; ++c) {
        // A short digit stands for itself twice, and 17 * d equals 16 * d + d: "A" gives 170, as
        // "AA" does.
        const int byte = shortForm ? values[c] * 17 : values[2 * c] * 16 + values[2 * c + 1];
        out[c] = static_cast<float>(byte) / 255.f;
    }
    return Color{out[0], out[1], out[2], out[3]};
}

std::string HexByte(float channel) {
    // Only the red slot is used, to borrow Color32's clamping and rounding: 0.5 gives 128, written
    // "80".
    const Color32 bytes = Color32::From(Color{channel, 0.f, 0.f, 0.f});
    char text[3];
    std::snprintf(text, sizeof text, "%02X", bytes.r);
    return text;
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') return ParseHex(text.substr(1));
    static const std::array<std::pair<std::string_view, Color>, 10> names{{
        {"red", {1.f, 0.f, 0.f, 1.f}},
        {"green", {0.f, 128.f / 255.f, 0.f, 1.f}},
        {"blue", {0.f, 0.f, 1.f, 1.f}},
        {"white", {1.f, 1.f, 1.f, 1.f}},
        {"black", {0.f, 0.f, 0.f, 1.f}},
        {"yellow", {1.f, 1.f, 0.f, 1.f}},
        {"cyan", {0.f, 1.f, 1.f, 1.f}},
        {"magenta", {1.f, 0.f, 1.f, 1.f}},
        {"grey", {128.f / 255.f, 128.f / 255.f, 128.f / 255.f, 1.f}},
        {"clear", {0.f, 0.f, 0.f, 0.f}},
    }};
    for (const auto& [name, color] : names)
        if (name == text) return color;
    return std::nullopt;
}

std::string ToHtmlStringRGB(Color color) { return HexByte(color.r) + HexByte(color.g) + HexByte(color.b); }
std::string ToHtmlStringRGBA(Color color) { return ToHtmlStringRGB(color) + HexByte(color.a); }

}  // namespace eng

#pragma once
#include <optional>
#include <string_view>

#include "platform/ui/Color.h"

namespace eng {

// Colours written as HTML text: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits of either
// case; alpha 1 when not given) or one of the basic colour names ("red", "white", ...). Nothing for
// any other text, a missing "#" included.
std::optional<Color> ParseHtmlColor(std::string_view text);

// Six hex digits (eight with alpha), upper case and without "#": the form colours are saved in.
std::string ToHtmlStringRGB(Color color);
std::string ToHtmlStringRGBA(Color color);

}  // namespace eng

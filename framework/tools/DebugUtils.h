#pragma once
#include <string>
#include <string_view>

namespace bm {

// Rich-text colour tags around log text.
class DebugUtils {
public:
    // "<color=red><b>text</b></color>"; `color` is any colour name or code the rich text accepts.
    static std::string Colorize(std::string_view text, std::string_view color, bool bold);
};

}  // namespace bm

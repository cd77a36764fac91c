#pragma once
#include <string_view>

namespace bm {

// The designers' inspector tip of a field of the flying icons; the game never reads it.
struct IconInfoAttribute {
    std::string_view tooltip;
};

}  // namespace bm

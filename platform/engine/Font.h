#pragma once
#include <string>

#include "platform/core/RecordJson.h"

namespace eng {

// A font face the engine draws text with, loaded by resource path (Resources::Load<Font>).
struct Font {
    std::string name;
};
ENG_RECORD(Font, name);

// A font asset of the text package: a face baked into a distance-field atlas, by resource path.
struct TextFont {
    std::string name;
};
ENG_RECORD(TextFont, name);

}  // namespace eng

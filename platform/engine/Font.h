#pragma once
#include <string>
#include <string_view>

#include "platform/core/RecordJson.h"

namespace eng {

// A font face the engine draws text with, loaded by resource path (Resources::Load<Font>).
struct Font {
    std::string name;
};
ENG_RECORD(Font, name);

// A font asset of the text package: a face baked into a distance-field atlas, by resource path.
// `characters` is its character table, the UTF-8 characters the atlas holds.
struct TextFont {
    std::string name;
    std::string characters;

    bool HasCharacter(std::string_view utf8Character) const { return characters.find(utf8Character) != std::string::npos; }
};
ENG_RECORD(TextFont, name, characters);

}  // namespace eng

#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "framework/save/UserVariableBase.h"

namespace bm {

// Reading of the stored list's JSON text: member names in any letter case, other members ignored,
// GUIDs in either case (kept in lowercase hyphenated form), a missing or null "value" as no text.
class SaveList {
public:
    struct Parsed {
        std::vector<UserVariableBase> entries;
        bool readable = true;   // false: not a JSON array (nor empty, nor null)
        bool list = false;      // the text is a JSON array, not a text that reads as nothing
        size_t dropped = 0;     // entries that could not be read (not an object, no GUID, no text)
    };
    static Parsed Parse(std::string_view text);
};

}  // namespace bm

#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace eng {

// A label. With richText its tags (<color>, <b>, ...) are kept in `text` and read as markup.
class Text : public Graphic {
public:
    std::string text;
    bool richText = true;
};

}  // namespace eng

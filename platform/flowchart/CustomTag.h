#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace eng {

// A text tag of the designers' own: say commands replace its start and end symbols in their lines
// while it is active.
class CustomTag : public Component {
public:
    std::string tagStartSymbol;
    std::string tagEndSymbol;
    std::string replaceTagStartWith;
    std::string replaceTagEndWith;

    // Enabled tags on active objects, in the order they became active.
    static const std::vector<CustomTag*>& ActiveCustomTags();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng

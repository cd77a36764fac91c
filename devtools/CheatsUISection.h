#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace bm {

// Base of every section of the cheat menu: its label and its result channel.
class CheatsUISection : public eng::Component {
public:
    // The section's label in the menu (hides the object's own name, as the template sets it).
    std::string name;
    eng::Event<std::string> onResultChanged;

    virtual void Enable();    // shows the section
    virtual void Disable();   // hides it

protected:
    CheatsUISection() = default;
    void NotifyResult(const std::string& result);
};

}  // namespace bm

#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"

namespace bm {

// Base of every section of the cheat menu: its label and its result channel. From its creation a
// section also passes on what the cheat service reports to every section, until it is destroyed.
class CheatsUISection : public eng::Component {
public:
    // The section's label in the menu (hides the object's own name, as the template sets it).
    std::string name;
    eng::Event<std::string> onResultChanged;

    virtual void Enable();    // shows the section
    virtual void Disable();   // hides it

protected:
    CheatsUISection() = default;
    // Sections that override it run it as part of theirs.
    void Awake() override;
    void NotifyResult(const std::string& result);

private:
    eng::Subscription serviceResults;
};

}  // namespace bm

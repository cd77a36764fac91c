#pragma once
#include <string>
#include <vector>

#include "devtools/CheatsUISection.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace bm {

// The cheat menu inside its popup: one selector entry per section, one section shown at a time,
// the last result on the result line, and the toggle that gives this device the menu button.
class CheatsController : public eng::Component {
public:
    static constexpr const char* ResultPrefix = "Cheat Result: ";

    eng::Ref<eng::Dropdown> sectionsDropdown;
    eng::Ref<eng::Text> resultText;
    eng::Ref<eng::Toggle> ShowOnMenu;   // optional

    // Raised as the popup opens and closes.
    using OnShowCheatsPopupEvent = eng::Event<>;
    using OnCloseCheatsPopupEvent = eng::Event<>;
    static OnShowCheatsPopupEvent& OnShow();
    static OnCloseCheatsPopupEvent& OnClose();

    void OnSectionDropdownChanged(int sectionIndex);
    void OnSectionResultChanged(const std::string& result);
    void OnMenuToggleChanged(bool selection);

    const std::vector<eng::Ref<CheatsUISection>>& Sections() const { return sections; }
    CheatsUISection* LastOpenedSection() const { return lastOpenedSection.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Ref<CheatsUISection> lastOpenedSection;
    std::vector<eng::Ref<CheatsUISection>> sections;
};

// A component type of the cheat popup with no fields and no behaviour.
class CheatResponse : public eng::Component {};

}  // namespace bm

#pragma once
#include <map>
#include <optional>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

namespace bm {

// Opens the links of the rich-text label it sits on: a press and a release on the same link open
// the link's id as an address and mark the link used. The hovered and pressed links are tracked;
// their colours change only when a caller paints them with SetLinkColor.
class LinkOpener : public eng::PointerHandler {
public:
    eng::Color32 hoveredColor{0, 89, 255, 255};
    eng::Color32 pressedColor{0, 0, 183, 255};
    eng::Color32 usedColor{255, 0, 255, 255};
    eng::Color32 usedHoveredColor{253, 94, 253, 255};
    eng::Color32 usedPressedColor{207, 0, 207, 255};
    std::vector<std::vector<eng::VertexColors>> startColors;
    eng::Ref<eng::Text> glyphtext;
    std::map<int, bool> usedLinks;
    int hoveredLinkIndex = -1;
    int pressedLinkIndex = -1;
    eng::Ref<eng::Camera> mainCamera;

    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;

    // Paints every character of the link with `color`, refreshes the label and returns each
    // character's previous colours. The label has no underline quads, so only characters change.
    std::vector<eng::VertexColors> SetLinkColor(int linkIndex, eng::Color32 color);
    void ResetLinkColor(int linkIndex, const std::vector<eng::VertexColors>& colors);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    int LinkAt(eng::Vector2 screenPosition) const;
    std::optional<eng::TextLink> Link(int linkIndex) const;   // nothing for an index without a link
};

}  // namespace bm

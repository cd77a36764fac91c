/*
 * Resolves pointer positions to link indices of the label, with -1 for no link, and opens a link
 * on a completed press. Awake fetches the label and picks the camera that LinkAt hands to each hit
 * test. Link turns an index back into its record, and the painting methods use it to find the
 * link's character range. SetLinkColor returns the colours that ResetLinkColor needs to undo the
 * paint.
 */
#include "services/settings/LinkOpener.h"

#include "platform/engine/Input.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Canvas.h"

namespace bm {

void LinkOpener::Awake() {
    glyphtext = GetComponent<eng::Text>();
    mainCamera = nullptr;
    const eng::Canvas* canvas = gameObject()->GetComponentInParent<eng::Canvas>();
    // An overlay canvas leaves mainCamera null, so hit tests run without a camera. Otherwise the
    // canvas's own camera wins over the scene's main one.
    if (canvas != nullptr && canvas->renderMode == eng::Canvas::RenderMode::ScreenSpaceOverlay) return;
    if (canvas != nullptr && canvas->worldCamera) mainCamera = canvas->worldCamera;
    else mainCamera = eng::Camera::main();
}

int LinkOpener::LinkAt(eng::Vector2 screenPosition) const {
    if (!glyphtext) return -1;
    return glyphtext->FindIntersectingLink(screenPosition, mainCamera.Get());
}

std::optional<eng::TextLink> LinkOpener::Link(int linkIndex) const {
    if (!glyphtext) return std::nullopt;
    const std::vector<eng::TextLink>& links = glyphtext->Links();
    if (linkIndex < 0 || linkIndex >= static_cast<int>(links.size())) return std::nullopt;
    return links[static_cast<size_t>(linkIndex)];
}

void LinkOpener::OnPointerDown(eng::PointerEventData& eventData) {
    pressedLinkIndex = LinkAt(eventData.position);
    if (pressedLinkIndex != -1) hoveredLinkIndex = pressedLinkIndex;
}

void LinkOpener::OnPointerUp(eng::PointerEventData& eventData) {
    const int released = LinkAt(eventData.position);
    // The -1 test matters because a press and a release both off any link would compare equal.
    // Pressing link 2 and releasing on link 3 opens nothing.
    if (pressedLinkIndex != -1 && released == pressedLinkIndex) {
        usedLinks[released] = true;
        eng::UrlOpener::OpenURL(Link(released)->id);
    }
    pressedLinkIndex = -1;
}

// Runs each frame, so the hover value set by a press lasts until the next LateUpdate.
void LinkOpener::LateUpdate() { hoveredLinkIndex = LinkAt(eng::Input::PointerPosition()); }

std::vector<eng::VertexColors> LinkOpener::SetLinkColor(int linkIndex, eng::Color32 color) {
    std::vector<eng::VertexColors> previous;
    const std::optional<eng::TextLink> link = Link(linkIndex);
    if (!link) return previous;
    for (int c = link->firstCharacterIndex; c <= link->lastCharacterIndex; ++c) {
        eng::VertexColors& quad = glyphtext->CharacterColors(c);
        // The copy is taken before the fill because quad refers to the label's own colours. The
        // range includes its last character: a link from 4 to 6 returns three entries.
        previous.push_back(quad);
        quad.fill(color);
    }
    glyphtext->UpdateVertexData();
    return previous;
}

void LinkOpener::ResetLinkColor(int linkIndex, const std::vector<eng::VertexColors>& colors) {
    const std::optional<eng::TextLink> link = Link(linkIndex);
    if (!link) return;
    size_t k = 0;
    // Stops at the shorter of the link and the saved list, so an empty list changes no colour.
    for (int c = link->firstCharacterIndex; c <= link->lastCharacterIndex && k < colors.size(); ++c, ++k)
        glyphtext->CharacterColors(c) = colors[k];
    glyphtext->UpdateVertexData();
}

}  // namespace bm

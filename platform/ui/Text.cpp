/*
 * Lays text out into one cell per visible character, lazily: the queries call Refresh first, which
 * returns at once unless an input differs from the copy in `built`. Cells, link ranges and both
 * colour arrays share the same character index. Callers paint into `painted` through
 * CharacterColors, and UpdateVertexData copies it to `drawn`. A new layout resets both to the
 * label's colour, so custom colours must be painted again after any change.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace eng {
namespace {

constexpr float Advance = 0.5f;
constexpr float LineHeight = 1.2f;

// The lead byte of a UTF-8 sequence tells its length: 0xC3 gives 2, 0xE2 gives 3. ASCII and stray
// continuation bytes count as 1, so the scan always moves forward.
size_t CodePointLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The link id of a tag body such as link="id", link='id' or link=id; false for any other tag.
bool LinkId(std::string_view tag, std::string& id) {
    constexpr std::string_view prefix = "link=";
    if (tag.substr(0, prefix.size()) != prefix) return false;
    std::string_view value = tag.substr(prefix.size());
    // Quotes are removed only as a matching pair; the length check keeps a lone quote from
    // counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    id = std::string(value);
    return true;
}

}  // namespace

void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    TextChanged().Invoke(this);
}

Event<const Text*>& Text::TextChanged() {
    // One event shared by all labels, created at the first call; handlers tell labels apart by the
    // pointer passed.
    static Event<const Text*> changed;
    return changed;
}

void Text::ForceMeshUpdate() {
    // Needed for changes that Refresh does not compare, such as `font`.
    built.valid = false;
    Refresh();
}

float Text::PreferredHeight() {
    Refresh();
    return static_cast<float>(lineCount) * LineHeight * fontSize;
}

Rect Text::LayoutRect() const {
    if (const RectTransform* rt = GetComponent<RectTransform>()) return rt->rect();
    return {};
}

void Text::Refresh() {
    const Rect rect = LayoutRect();
    if (built.valid && built.text == text && built.richText == richText && built.fontSize == fontSize &&
        built.rect == rect && built.color == color)
        return;
    // Stored in full before the layout, as the fields are public and can change without notice;
    // the next call compares against this copy.
    built = {text, richText, fontSize, rect, color, true};
    cells.clear();
    links.clear();

    const float width = Advance * fontSize;
    const float height = LineHeight * fontSize;
    float x = rect.xMin();
    int line = 0;
    const auto newLine = [&] {
        x = rect.xMin();
        ++line;
    };
    const auto closeLink = [&] {
        // -2 marks a link still open. One opened at character 3 and closed with nothing shown ends
        // at 2, below its first index.
        if (!links.empty() && links.back().lastCharacterIndex == -2)
            links.back().lastCharacterIndex = static_cast<int>(cells.size()) - 1;
    };

    const std::string_view s = text;
    size_t i = 0;
    size_t literalEnd = 0;   // inside <noparse>: no tag is read before this index
    bool closingNoparse = false;
    while (i < s.size()) {
        // The closing tag has to be stepped over here, as the tag branch below would look up to
        // the next > and knows no such tag by name, but also must not show it.
        if (closingNoparse && i == literalEnd) {
            i += std::string_view("</noparse>").size();
            closingNoparse = false;
            continue;
        }
        if (richText && s[i] == '<' && i >= literalEnd) {
            const size_t end = s.find('>', i + 1);
            if (end != std::string_view::npos) {
                const std::string_view tag = s.substr(i + 1, end - i - 1);
                std::string id;
                if (LinkId(tag, id)) {
                    closeLink();   // links do not nest: a new one ends the open one
                    links.push_back({id, static_cast<int>(cells.size()), -2});
                } else if (tag == "/link") {
                    closeLink();
                } else if (tag == "br") {
                    newLine();
                } else if (tag == "noparse") {
                    // Everything up to the closing tag is shown as written, tags included.
                    const size_t close = s.find("</noparse>", end + 1);
                    // Without a closing tag the rest of the text is literal.
                    literalEnd = close == std::string_view::npos ? s.size() : close;
                    closingNoparse = close != std::string_view::npos;
                }
                // Unknown tags land here too and are hidden without effect. A < with no > after it
                // falls through and is shown as a character.
                i = end + 1;
                continue;
            }
        }
        if (s[i] == '\n') {
            newLine();
            ++i;
            continue;
        }
        // At font size 20 a cell is 10 wide, so a rect of 100 holds ten and the eleventh wraps.
        // The first test keeps one cell per line in a narrower rect; the small tolerance absorbs
        // rounding in the summed x.
        if (rect.width > 0.f && x > rect.xMin() && x + width > rect.xMax() + 1e-4f) newLine();
        // Cells store their lower-left corner, hence line + 1: at font size 20 the first line's
        // cells start 24 below the top.
        cells.push_back({x, rect.yMax() - static_cast<float>(line + 1) * height, width, height});
        x += width;
        i += CodePointLength(static_cast<unsigned char>(s[i]));
    }
    // A link never closed in the text runs to the last character.
    closeLink();
    lineCount = s.empty() ? 0 : line + 1;

    const Color32 start = Color32::From(color);
    painted.assign(cells.size(), VertexColors{start, start, start, start});
    drawn = painted;
}

int Text::CharacterCount() {
    Refresh();
    return static_cast<int>(cells.size());
}

const std::vector<TextLink>& Text::Links() {
    Refresh();
    return links;
}

Rect Text::CharacterRect(int index) {
    Refresh();
    if (index < 0 || index >= static_cast<int>(cells.size())) return {};
    return cells[static_cast<size_t>(index)];
}

VertexColors& Text::CharacterColors(int index) {
    Refresh();
    // The shared `scratch` lets callers write without checking the index. A reference into
    // `painted` holds only until the next new layout.
    if (index < 0 || index >= static_cast<int>(painted.size())) return scratch;
    return painted[static_cast<size_t>(index)];
}

VertexColors Text::DrawnColors(int index) {
    Refresh();
    if (index < 0 || index >= static_cast<int>(drawn.size())) return {};
    return drawn[static_cast<size_t>(index)];
}

void Text::UpdateVertexData() {
    Refresh();
    drawn = painted;
}

int Text::FindIntersectingLink(Vector2 screenPosition, const Camera* camera) {
    Refresh();
    const Transform& own = transform();
    Vector3 world{screenPosition.x, screenPosition.y, own.position().z};
    if (camera != nullptr) {
        const Vector3 eye = camera->transform().position();
        const float halfHeight = camera->orthographic
                                     ? camera->orthographicSize
                                     : std::max(0.f, world.z - eye.z) * std::tan(camera->fieldOfView * 0.5f * Quaternion::kDegToRad);
        // An orthographicSize of 5 on a 1000 pixel high screen gives 0.01 units per pixel, so a
        // point 100 pixels right of the centre lies 1 unit right of the camera.
        const float unitsPerPixel = 2.f * halfHeight / static_cast<float>(Screen::height());
        world.x = eye.x + (screenPosition.x - static_cast<float>(Screen::width()) * 0.5f) * unitsPerPixel;
        world.y = eye.y + (screenPosition.y - static_cast<float>(Screen::height()) * 0.5f) * unitsPerPixel;
    }
    // Cells are in the label's local space, so the point is brought there before the test.
    const Vector3 local = own.InverseTransformPoint(world);
    for (size_t c = 0; c < cells.size(); ++c) {
        const Rect& cell = cells[c];
        // Right and top edges are excluded, so a point on a shared edge hits one cell, not two.
        if (local.x < cell.xMin() || local.x >= cell.xMax() || local.y < cell.yMin() || local.y >= cell.yMax()) continue;
        const int index = static_cast<int>(c);
        for (size_t l = 0; l < links.size(); ++l)
            if (index >= links[l].firstCharacterIndex && index <= links[l].lastCharacterIndex) return static_cast<int>(l);
        return -1;
    }
    return -1;
}

}  // namespace eng

#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Font.h"
#include "platform/engine/Math.h"
#include "platform/ui/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace eng {

class Camera;

// A link of a rich-text label: <link="id">shown text</link>. The indexes count visible characters
// (tags left out); a link that shows nothing has lastCharacterIndex below firstCharacterIndex.
struct TextLink {
    std::string id;
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1;
};

// Where a label's lines sit in its rectangle, horizontally and vertically. Headless, the alignment is
// kept for the code that reads and mirrors it; the glyph layout below always starts top left.
enum class TextAlignment {
    TopLeft, Top, TopRight, TopJustified,
    Left, Center, Right, Justified,
    BottomLeft, Bottom, BottomRight, BottomJustified,
};

// The four vertex colours of one character's quad: bottom left, top left, top right, bottom right.
using VertexColors = std::array<Color32, 4>;

// A label. With richText its tags (<color>, <b>, <link="id">, ...) are kept in `text` and read as
// markup: every <...> is hidden, <br> and a line feed start a new line, link tags mark links, and
// <noparse>...</noparse> shows what it holds as written.
//
// Glyph layout, fixed so hit tests are exact: every visible character (a UTF-8 code point, blanks
// included) takes a cell 0.5 × fontSize wide and 1.2 × fontSize high. Cells run left to right from
// the top-left corner of the RectTransform's rect and wrap to the next line at the rect's width
// (per character, no word breaks; a line always holds at least one cell; no width means no wrap).
// Characters have no underline or other extra quads.
//
// The layout, the links and the vertex colours are made again from the text, the size, the rect and
// `color` whenever one of those has changed; painted colours are drawn only at UpdateVertexData.
class Text : public Graphic {
public:
    std::string text;
    bool richText = true;
    float fontSize = 20.f;
    TextAlignment alignment = TextAlignment::TopLeft;
    std::shared_ptr<const TextFont> font;   // the face it is drawn with; none: the package's default
    std::string fontSharedMaterial;         // resource path of the material shared by labels of a face

    // Replaces the text and, when it changed, raises TextChanged with this label.
    void SetText(std::string value);
    // Raised for every label whose text SetText changed (writing `text` itself raises nothing).
    static Event<const Text*>& TextChanged();
    // Makes the layout again from the current face and values, as after a change of font asset.
    void ForceMeshUpdate();
    // The height the laid-out lines take: lines × 1.2 × fontSize (0 for an empty text).
    float PreferredHeight();

    int CharacterCount();
    const std::vector<TextLink>& Links();
    Rect CharacterRect(int index);   // in the label's local space; empty for an index out of range

    // The colours being painted (out of range: a scratch quad that is never drawn).
    VertexColors& CharacterColors(int index);
    // The colours on screen.
    VertexColors DrawnColors(int index);
    // Refresh: draws the painted colours.
    void UpdateVertexData();

    // The link under a screen position (pixels, origin bottom left), -1 when none. `camera` is the
    // canvas's camera, nullptr for a screen-overlay canvas whose units are screen pixels. A camera is
    // taken as unrotated and looking along +z: orthographic ones show 2 × orthographicSize units over
    // the screen's height, perspective ones fieldOfView degrees at the label's depth.
    int FindIntersectingLink(Vector2 screenPosition, const Camera* camera);

private:
    void Refresh();
    Rect LayoutRect() const;

    struct Built {
        std::string text;
        bool richText = true;
        float fontSize = 0.f;
        Rect rect;
        Color color;
        bool valid = false;
    } built;
    std::vector<Rect> cells;
    int lineCount = 0;
    std::vector<TextLink> links;
    std::vector<VertexColors> painted;
    std::vector<VertexColors> drawn;
    VertexColors scratch{};
};

}  // namespace eng

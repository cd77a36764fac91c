/*
 * Registers the interface components under the names templates use, with functions that copy a
 * template's values into a component. Readers let TemplateValues::Read fill plain fields in place;
 * where a field is an enum, sits behind a setter or has another shape than the stored value, a
 * local is read and then written back. References to other components come from Find instead.
 * ReadColor and ReadTextEntry hold the parts that several readers share.
 */
#include "platform/ui/UiTemplateTypes.h"

#include <array>

#include "platform/engine/SortingGroup.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Physics2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace eng {
namespace {

void ReadColor(const TemplateValues& v, Color& out) {
    // The array starts as the current colour, so a channel that Read leaves alone goes back
    // unchanged. The stored order is r, g, b, a.
    std::array<float, 4> rgba{out.r, out.g, out.b, out.a};
    v.Read("color", rgba);
    out = {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// Takes the base TextEntry, so InputField and RichTextInputField read these fields alike and add
// only their own keyboard flag.
void ReadTextEntry(const TemplateValues& v, TextEntry& f) {
    v.Read("text", f.text);
    v.Read("characterLimit", f.characterLimit);
    v.Read("interactable", f.interactable);
    int contentType = static_cast<int>(f.contentType);
    v.Read("contentType", contentType);   // Standard 0, IntegerNumber 1, DecimalNumber 2
    // Casting any number would let in values that name no content type, so 3 or -1 is dropped and
    // the entry keeps the type it had.
    if (contentType >= 0 && contentType <= 2) f.contentType = static_cast<TextEntry::ContentType>(contentType);
    // Assigned outright: whatever Find returns replaces a placeholder set earlier.
    f.placeholder = v.Find<Text>("placeholder");
}

}  // namespace

// The readers capture nothing and work only on the component and values handed to them, so they
// carry no state from one component to the next. Template data depends on the strings, not on the
// C++ names: a field can be renamed freely, but its key cannot.
void RegisterUiTemplateTypes() {
    TemplateTypes::Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, const TemplateValues& v) {
        v.Read("layer", c.layer);
        v.Read("offset", c.offset);
        v.Read("size", c.size);
    });
    TemplateTypes::Register<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, const TemplateValues& v) {
        v.Read("layer", c.layer);
        v.Read("offset", c.offset);
        v.Read("radius", c.radius);
    });
    TemplateTypes::Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& r, const TemplateValues& v) {
        std::string sprite;
        v.Read("sprite", sprite);
        // An empty name keeps the current sprite and asks Load for nothing.
        if (!sprite.empty()) r.sprite = Sprite::Load(sprite);
        ReadColor(v, r.color);
        v.Read("sortingOrder", r.sortingOrder);
    });
    // Has no reader, so no template values are copied to it here.
    TemplateTypes::Register<EventTrigger>("EventTrigger");
    TemplateTypes::Register<SortingGroup>("SortingGroup",
                                          [](SortingGroup& g, const TemplateValues& v) { v.Read("sortingOrder", g.sortingOrder); });
    TemplateTypes::Register<RectTransform>("RectTransform", [](RectTransform& r, const TemplateValues& v) {
        v.Read("anchorMin", r.anchorMin);
        v.Read("anchorMax", r.anchorMax);
        v.Read("pivot", r.pivot);
        v.Read("anchoredPosition", r.anchoredPosition);
        v.Read("sizeDelta", r.sizeDelta);
    });
    // Only the sorting values are read; renderMode, worldCamera and planeDistance, which
    // UiGeometry::WorldCorners depends on, are left as the component has them.
    TemplateTypes::Register<Canvas>("Canvas", [](Canvas& c, const TemplateValues& v) {
        v.Read("sortingLayerName", c.sortingLayerName);
        v.Read("sortingOrder", c.sortingOrder);
    });
    TemplateTypes::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const TemplateValues& v) {
        v.Read("alpha", g.alpha);
        v.Read("interactable", g.interactable);
        v.Read("blocksRaycasts", g.blocksRaycasts);
        v.Read("ignoreParentGroups", g.ignoreParentGroups);
    });
    TemplateTypes::Register<Slider>("Slider", [](Slider& s, const TemplateValues& v) {
        v.Read("minValue", s.minValue);
        v.Read("maxValue", s.maxValue);
        v.Read("wholeNumbers", s.wholeNumbers);
        v.Read("interactable", s.interactable);
        // The limits and wholeNumbers are already in place when the value reaches the setter, so
        // keep their reads above this. The value has a getter and a setter rather than a field for
        // Read to fill, hence the local.
        float value = s.value();
        v.Read("value", value);
        s.SetValueWithoutNotify(value);
    });
    TemplateTypes::Register<Image>("Image", [](Image& i, const TemplateValues& v) {
        ReadColor(v, i.color);
        v.Read("raycastTarget", i.raycastTarget);
        v.Read("sprite", i.sprite);
        v.Read("fillAmount", i.fillAmount);
    });
    TemplateTypes::Register<RawImage>("RawImage", [](RawImage& i, const TemplateValues& v) {
        ReadColor(v, i.color);
        v.Read("raycastTarget", i.raycastTarget);
        v.Read("texture", i.texture);
        // The stored order is x, y, width, height.
        std::array<float, 4> uv{i.uvRect.x, i.uvRect.y, i.uvRect.width, i.uvRect.height};
        v.Read("uvRect", uv);
        i.uvRect = {uv[0], uv[1], uv[2], uv[3]};
    });
    TemplateTypes::Register<AspectRatioFitter>("AspectRatioFitter",
                                               [](AspectRatioFitter& f, const TemplateValues& v) { v.Read("aspectRatio", f.aspectRatio); });
    TemplateTypes::Register<Text>("Text", [](Text& t, const TemplateValues& v) {
        ReadColor(v, t.color);
        v.Read("raycastTarget", t.raycastTarget);
        v.Read("text", t.text);
        v.Read("richText", t.richText);
        v.Read("fontSize", t.fontSize);
        int alignment = static_cast<int>(t.alignment);
        v.Read("alignment", alignment);   // TextAlignment by number, TopLeft 0 to BottomJustified 11
        // With 11 as the last alignment, 12 is ignored and the text keeps its current one.
        if (alignment >= 0 && alignment <= static_cast<int>(TextAlignment::BottomJustified))
            t.alignment = static_cast<TextAlignment>(alignment);
    });
    TemplateTypes::Register<Toggle>("Toggle", [](Toggle& t, const TemplateValues& v) {
        // Starting from t.isOn() means a state that Read leaves alone is set back as it was.
        bool isOn = t.isOn();
        v.Read("isOn", isOn);
        t.SetIsOnWithoutNotify(isOn);
    });
    TemplateTypes::Register<ScrollRect>("ScrollRect", [](ScrollRect& s, const TemplateValues& v) {
        // Both references are replaced by what Find gives, even when one was set before.
        s.content = v.Find<RectTransform>("content");
        s.viewport = v.Find<RectTransform>("viewport");
        v.Read("horizontal", s.horizontal);
        v.Read("vertical", s.vertical);
        v.Read("inertia", s.inertia);
        int movement = static_cast<int>(s.movementType);
        v.Read("movementType", movement);   // Unrestricted 0, Elastic 1, Clamped 2
        if (movement >= 0 && movement <= 2) s.movementType = static_cast<ScrollRect::MovementType>(movement);
    });
    TemplateTypes::Register<InputField>("InputField", [](InputField& f, const TemplateValues& v) {
        ReadTextEntry(v, f);
        v.Read("shouldHideMobileInput", f.shouldHideMobileInput);
    });
    TemplateTypes::Register<RichTextInputField>("RichTextInputField", [](RichTextInputField& f, const TemplateValues& v) {
        ReadTextEntry(v, f);
        v.Read("shouldHideSoftKeyboard", f.shouldHideSoftKeyboard);
    });
    TemplateTypes::Register<Dropdown>("Dropdown", [](Dropdown& d, const TemplateValues& v) {
        d.captionText = v.Find<Text>("captionText");
        v.Read("interactable", d.interactable);
    });
    TemplateTypes::Register<LayoutElement>("LayoutElement", [](LayoutElement& e, const TemplateValues& v) {
        v.Read("minWidth", e.minWidth);
        v.Read("minHeight", e.minHeight);
        v.Read("preferredWidth", e.preferredWidth);
        v.Read("preferredHeight", e.preferredHeight);
    });
    TemplateTypes::Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, const TemplateValues& v) {
        v.Read("cellSize", g.cellSize);
        v.Read("spacing", g.spacing);
        // All four sides share one key here, unlike the two layout groups below, which have a key
        // per side.
        std::array<int, 4> padding{g.padding.left, g.padding.right, g.padding.top, g.padding.bottom};
        v.Read("padding", padding);   // left, right, top, bottom
        g.padding = {padding[0], padding[1], padding[2], padding[3]};
    });
    TemplateTypes::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", [](HorizontalLayoutGroup& g, const TemplateValues& v) {
        v.Read("spacing", g.spacing);
        // Only the left side is read; the other three keep their values.
        int left = g.padding.left;
        v.Read("paddingLeft", left);
        g.padding.left = left;
    });
    TemplateTypes::Register<VerticalLayoutGroup>("VerticalLayoutGroup", [](VerticalLayoutGroup& g, const TemplateValues& v) {
        v.Read("spacing", g.spacing);
        // The vertical layout starts its first child at the top padding, while the bottom padding
        // matters only to PreferredHeight.
        int top = g.padding.top, bottom = g.padding.bottom;
        v.Read("paddingTop", top);
        v.Read("paddingBottom", bottom);
        g.padding.top = top;
        g.padding.bottom = bottom;
    });
    TemplateTypes::Register<Button>("Button", [](Button& b, const TemplateValues& v) { v.Read("interactable", b.interactable); });
}

}  // namespace eng

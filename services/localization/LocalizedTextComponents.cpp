/*
 * Puts language-dependent content into text and picture components. Labels take the font and
 * material from the localisation record before their text is set, and flip their side alignment to
 * suit the reading direction. Another component picks its text by the device's language,
 * independently of the language selected in the record. The growing text box works in two steps: a
 * text change records the wanted height, and the late update applies it. The font check splits
 * UTF-8 text into characters and collects those a font lacks.
 */
#include "services/localization/LocalizedTextComponents.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/engine/Resources.h"
#include "platform/services/DeviceLocale.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/splash/BasicSetupData.h"

namespace bm {

// The kind decides which one of number, real and text is read; the other two are ignored.
std::string TextParameter::ToText() const {
    switch (kind) {
        case Kind::Int: return eng::NumberText::FormatInt(number);
        case Kind::Float: return eng::NumberText::FormatFloat(real);
        case Kind::Text: break;
    }
    return text;
}

// ---- Alignment -----------------------------------------------------------------------------------

bool IsAlignmentLeft(eng::TextAlignment a) {
    return a == eng::TextAlignment::TopLeft || a == eng::TextAlignment::Left || a == eng::TextAlignment::BottomLeft;
}

bool IsAlignmentRight(eng::TextAlignment a) {
    return a == eng::TextAlignment::TopRight || a == eng::TextAlignment::Right || a == eng::TextAlignment::BottomRight;
}

// An alignment in neither of the two groups above is never opposite, so it stays put in both
// directions.
bool IsOppositeDirection(eng::TextAlignment alignment, LanguageDirection direction) {
    return (direction == LanguageDirection::RightToLeft && IsAlignmentLeft(alignment)) ||
           (direction == LanguageDirection::LeftToRight && IsAlignmentRight(alignment));
}

eng::TextAlignment MirrorAlignment(eng::TextAlignment a) {
    using A = eng::TextAlignment;
    switch (a) {
        case A::TopLeft: return A::TopRight;
        case A::TopRight: return A::TopLeft;
        case A::Left: return A::Right;
        case A::Right: return A::Left;
        case A::BottomLeft: return A::BottomRight;
        case A::BottomRight: return A::BottomLeft;
        default: return a;
    }
}

// ---- Labels --------------------------------------------------------------------------------------

namespace {

// The font and the material at `materialId` of the selected language (or the fallback's).
void ApplyLanguageFont(eng::Text& text, int materialId, bool fallback) {
    text.ForceMeshUpdate();
    // Instance() loads the record on first use, so HasInstance() is asked first: setting a label's
    // font never triggers that load, and without a record the font stays as it was.
    Localization* record = Localization::HasInstance() ? Localization::Instance() : nullptr;
    if (record == nullptr) return;
    std::shared_ptr<const eng::TextFont> font;
    std::shared_ptr<const FontMaterialPack> pack;
    if (fallback) {
        // The fallback assets are loaded by their paths because the record's current ones follow
        // the selected language.
        font = eng::Resources::Load<eng::TextFont>(record->FallbackGtxFont);
        pack = eng::Resources::Load<FontMaterialPack>(record->FallbackFontMaterial);
    } else {
        font = record->CurrentGtxFont();
        pack = record->CurrentFontMaterial();
    }
    text.font = font;
    // GetMaterial answers an id outside the pack with the first material, so only a missing or
    // empty pack leaves the label's material unchanged.
    if (pack)
        if (const std::optional<std::string> material = pack->GetMaterial(materialId)) text.fontSharedMaterial = *material;
}

}  // namespace

void LocalizedGlyphLabel::SetText(eng::Text* text, const std::string& value, bool fallbackText) {
    if (text == nullptr) return;
    ApplyLanguageFont(*text, MaterialId, fallbackText);
    text->SetText(value);
}

// Judges the alignment the label has now, so repeating a call changes nothing: for right-to-left,
// Left becomes Right, and a second call no longer finds it opposite. A later left-to-right call
// turns it back to Left.
void LocalizedGlyphLabel::UpdateAlignment(eng::Text* text, LanguageDirection direction) {
    if (text != nullptr && IsOppositeDirection(text->alignment, direction)) text->alignment = MirrorAlignment(text->alignment);
}

void LocalizeQuarnTextFont::SetFont() {
    if (text != nullptr) ApplyLanguageFont(*text, MaterialId, false);
}

// ---- Title picture -------------------------------------------------------------------------------

eng::Routine LocalizedTittle::DrawAfterASecond() {
    // The coroutine uses this again after the wait, so the component must still exist when it
    // resumes.
    co_await eng::WaitForSeconds{1.f};
    DrawTittle();
}

void LocalizedTittle::DrawTittle() {
    if (picture == nullptr) return;
    // Only the first entry is ever drawn. If it is missing or empty the picture's whole object is
    // switched off, not just the sprite.
    if (!Tittles.empty() && !Tittles.front().empty()) {
        picture->sprite = Tittles.front();
    } else {
        picture->gameObject()->SetActive(false);
    }
}

// ---- Text by device language ---------------------------------------------------------------------

namespace {

void ReplaceAll(std::string& text, const std::string& before, const std::string& after) {
    // An empty search text is found at every position, so the loop below would never end.
    if (before.empty()) return;
    // The search resumes behind the inserted text, so a replacement may contain the search text:
    // with "a" to "aa", "ba" becomes "baa" and the loop ends.
    for (size_t at = text.find(before); at != std::string::npos; at = text.find(before, at + after.size()))
        text.replace(at, before.size(), after);
}

}  // namespace

std::string LocalizationString::ChooseText() const {
    // The first entry is the default whatever its language; only the entries after it are compared
    // with the device's.
    std::string text = mydata.empty() ? std::string() : mydata.front().textValue;
    const std::optional<eng::DeviceLocale::Locale> locale = eng::DeviceLocale::Current();
    if (locale && mydata.size() > 1) {
        const auto found = std::find_if(mydata.begin() + 1, mydata.end(),
                                        [&](const LocalizationData& d) { return d.lang == locale->language; });
        // The first entry for the language decides: if its text is empty the default stays, even
        // when a later entry has the same language.
        if (found != mydata.end() && !found->textValue.empty()) text = found->textValue;
    }
    if (text.find("{GameName}") != std::string::npos) {
        if (const auto names = eng::Resources::Load<BasicSetupData>(GameNamePath)) {
            ReplaceAll(text, "{GameName}", names->gameName);
        } else {
            eng::Log::Warning(MissingGameNameWarning);
        }
    }
    // Runs after the game name is filled in, so these pairs can change that too. Each pair works
    // on the result of the one before: "a" to "b", then "b" to "c", turns "a" into "c".
    for (const ReplaceString& r : replaceStrings) ReplaceAll(text, r.before, r.after);
    return text;
}

void LocalizationString::Awake() {
    if (myText == nullptr) myText = GetComponent<eng::Text>();
    if (myText != nullptr) myText->SetText(ChooseText());
}

// ---- Growing text box ----------------------------------------------------------------------------

void ResizeGlyphtx::OnEnable() {
    // The handler captures this, so the subscription is kept in a member and given up in
    // OnDisable.
    changedSubscription = eng::Text::TextChanged().Subscribe([this](const eng::Text* changed) { OnTextChanged(changed); });
}

void ResizeGlyphtx::OnDisable() { changedSubscription = {}; }

void ResizeGlyphtx::OnTextChanged(const eng::Text* changed) {
    // The event is shared between texts, so changes of others are dropped. The null test matters
    // when text itself is unset: null would equal null and be dereferenced below.
    if (changed == nullptr || changed != text) return;
    // Needs a maxHeight of at least 0, as std::clamp requires ordered bounds. With a maximum of
    // 120, a preferred height of 180 gives 120.
    newHeight = std::clamp(text->PreferredHeight(), 0.f, maxHeight);
}

// Several text changes in a frame cost one resize, to the last height recorded. The exact
// comparison works because oldHeight is a plain copy, taken only once the size has been written.
void ResizeGlyphtx::LateUpdate() {
    if (textRectTransform == nullptr || newHeight == oldHeight) return;
    textRectTransform->sizeDelta.y = newHeight;
    oldHeight = newHeight;
}

// ---- Font check ----------------------------------------------------------------------------------

namespace {

// Reads the length of a UTF-8 sequence from its first byte: 0xE4 gives 3. A stray continuation
// byte counts as 1, so a walk over the text still advances.
size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::string Joined(const std::vector<std::string>& characters) {
    std::string out;
    for (const std::string& c : characters) out += c;
    return out;
}

}  // namespace

std::vector<std::string> CheckGlyphtxFont::FindMissingChars(std::string_view chars, const eng::TextFont& font) {
    std::vector<std::string> missing;
    for (size_t i = 0; i < chars.size();) {
        // The length is capped at the bytes left, so a sequence cut off at the end of the text
        // does not carry i past it.
        const size_t length = std::min(CharacterLength(static_cast<unsigned char>(chars[i])), chars.size() - i);
        const std::string character(chars.substr(i, length));
        // Must come before the continue below, or a character the font has would be tested
        // forever.
        i += length;
        if (font.HasCharacter(character)) continue;
        if (std::find(missing.begin(), missing.end(), character) == missing.end()) missing.push_back(character);
    }
    return missing;
}

void CheckGlyphtxFont::Start() {
    const std::pair<const char*, std::vector<std::string>*> lists[] = {
        {"China: ", &missingCharsCN},   {"Japan: ", &missingCharsJP}, {"Korean: ", &missingCharsKO},
        {"Original: ", &missingCharsORG}, {"Russian: ", &missingCharsRU}, {"Thai: ", &missingCharsTH},
        {"Vietnamese: ", &missingCharsVT}};
    for (const auto& [label, list] : lists) {
        list->clear();
        eng::Log::Info(label + Joined(*list));
    }
}

}  // namespace bm

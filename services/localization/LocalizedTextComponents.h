#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/ui/Text.h"
#include "services/localization/ILocalize.h"
#include "services/localization/Localization.h"

namespace eng {
class Image;
class RectTransform;
}

namespace bm {

// A value for a text's format placeholders "{0}", "{1}"...; numbers stay numbers until drawn.
class TextParameter {
public:
    enum class Kind { Int, Float, Text };
    TextParameter(int value) : kind(Kind::Int), number(value) {}             // NOLINT: a parameter is any of these
    TextParameter(float value) : kind(Kind::Float), real(value) {}           // NOLINT
    TextParameter(std::string value) : kind(Kind::Text), text(std::move(value)) {}   // NOLINT

    Kind GetKind() const { return kind; }
    std::string ToText() const;   // invariant number forms

private:
    Kind kind;
    int number = 0;
    float real = 0.f;
    std::string text;
};

// Alignment rules of the localised texts: a left alignment in a right-to-left language, and a right
// one in a left-to-right language, is opposite; mirroring swaps left and right on the same row.
bool IsAlignmentLeft(eng::TextAlignment alignment);
bool IsAlignmentRight(eng::TextAlignment alignment);
bool IsOppositeDirection(eng::TextAlignment alignment, LanguageDirection direction);
eng::TextAlignment MirrorAlignment(eng::TextAlignment alignment);

// A text placed by the designers that shows the localised text of its key: registered with the
// localisation when enabled, drawn then and on every language change with the language's font,
// material and text, its horizontal alignment following the language's direction.
// Unregistered when destroyed, so the language change never reaches a component that is gone.
template <class T>
class LocalizedTextComponent : public eng::Component, public ILocalize {
public:
    T* text = nullptr;
    bool maintainTextAlignment = false;
    std::string key;
    std::vector<TextParameter> parameters;

    void OnLocalize() override {
        // The lookups never fall back on their own; the flag stays for the members' SetText.
        const bool fallbackText = false;
        std::string value;
        if (!parameters.empty()) {
            std::vector<std::string> args;
            args.reserve(parameters.size());
            for (const TextParameter& p : parameters) args.push_back(p.ToText());
            value = Localization::GetFormat(key, args);
        } else {
            value = Localization::GetText(key, false, {});
        }
        SetText(text, value, fallbackText);
        const LanguageDirection direction =
            Localization::HasInstance() && Localization::Instance() != nullptr ? Localization::Instance()->SelectedLanguageDirection()
                                                                              : LanguageDirection::LeftToRight;
        if (text != nullptr && !maintainTextAlignment) UpdateAlignment(text, direction);
    }

    virtual void SetText(T* component, const std::string& value, bool fallbackLanguage) = 0;
    virtual void UpdateAlignment(T* component, LanguageDirection direction) = 0;

    void ClearParameters() { parameters.clear(); }
    void AddParameter(int value) { AddAndDraw(value); }
    void AddParameter(float value) { AddAndDraw(value); }
    void AddParameter(std::string value) { AddAndDraw(std::move(value)); }
    void AddParameter(const char* value) { AddAndDraw(std::string(value)); }

    const std::string& Key() const { return key; }
    void SetKey(std::string value) { key = std::move(value); }
    const std::vector<TextParameter>& Parameters() const { return parameters; }
    bool MaintainTextAlignment() const { return maintainTextAlignment; }
    void SetMaintainTextAlignment(bool value) { maintainTextAlignment = value; }

protected:
    void OnEnable() override { Localization::AddOnLocalizeEvent(this); }
    void OnDestroy() override { Localization::RemoveOnLocalizeEvent(this); }

private:
    void AddAndDraw(TextParameter value) {
        parameters.push_back(std::move(value));
        OnLocalize();
    }
};

// The members of the family: text-package labels, on the interface or placed in the world. Each
// draws with the font and the material at MaterialId of the language's material pack.
class LocalizedGlyphLabel : public LocalizedTextComponent<eng::Text> {
public:
    int MaterialId = 0;

    void SetText(eng::Text* text, const std::string& value, bool fallbackText) override;
    void UpdateAlignment(eng::Text* text, LanguageDirection direction) override;
};

class LocalizeQuarnGlyphtextUGUI : public LocalizedGlyphLabel {};
class LocalizeQuarnGlyphtext : public LocalizedGlyphLabel {};
class LocalizeQuarnTextMeshMesh : public LocalizedGlyphLabel {};

// Puts the selected language's font and material on its text each time it is enabled; it does
// not follow language changes.
class LocalizeQuarnTextFont : public eng::Component {
public:
    eng::Text* text = nullptr;
    int MaterialId = 0;

    void SetFont();

protected:
    void OnEnable() override { SetFont(); }
};

// A title picture: one second after its first frame it shows the first sprite of its list, or
// switches the image off when that sprite is not set.
class LocalizedTittle : public eng::Component {
public:
    eng::Image* picture = nullptr;
    std::vector<std::string> Tittles;   // sprite names

    void DrawTittle();

protected:
    void Start() override { StartRoutine(DrawAfterASecond()); }

private:
    eng::Routine DrawAfterASecond();
};

// A text chosen by the device's language (the first entry is the default), with "{GameName}" and
// designer replacements filled in, shown once at creation.
class LocalizationString : public eng::Component {
public:
    struct LocalizationData {
        std::string lang;   // the language's ISO code, as the device reports it ("en")
        std::string textValue;
    };
    struct ReplaceString {
        std::string before;
        std::string after;
    };
    static constexpr const char* GameNamePath = "BasicPackage/GameNameData";
    static constexpr const char* MissingGameNameWarning =
        "GameNameData not found in Resources/BasicPackage. Please create one using the Marrowick/BasicPackage/Create Game "
        "Name Data menu";

    std::vector<LocalizationData> mydata;
    std::vector<ReplaceString> replaceStrings;
    eng::Text* myText = nullptr;   // the text on the same object when not set

    // The text for the device's language with its replacements made.
    std::string ChooseText() const;

protected:
    void Awake() override;
};

// Grows its rectangle with its text's content, up to maxHeight: the text's preferred height is
// taken on each change of the text and applied late in the frame.
class ResizeGlyphtx : public eng::Component {
public:
    eng::RectTransform* textRectTransform = nullptr;
    eng::Text* text = nullptr;
    float maxHeight = 350.f;

    void OnTextChanged(const eng::Text* changed);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LateUpdate() override;

    float oldHeight = 0.f;
    float newHeight = 0.f;
    eng::Subscription changedSubscription;
};

// A development aid: reports, per language font, the characters of a text that the font lacks.
class CheckGlyphtxFont : public eng::Component {
public:
    std::shared_ptr<const eng::TextFont> fontCN, fontJP, fontKO, fontORG, fontRU, fontTH, fontVT;
    std::shared_ptr<const eng::Font> tempFont;
    std::vector<std::string> missingCharsCN, missingCharsJP, missingCharsKO, missingCharsORG, missingCharsRU,
        missingCharsTH, missingCharsVT;

    // The characters of `chars` (UTF-8) the font's table lacks, in order of first appearance, each once.
    static std::vector<std::string> FindMissingChars(std::string_view chars, const eng::TextFont& font);

protected:
    void Start() override;
};

}  // namespace bm

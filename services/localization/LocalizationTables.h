#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/RecordJson.h"

namespace bm {

enum class LanguageDirection { LeftToRight = 0, RightToLeft = 1 };

// The index of every text key and every language; a key's position is its row in each language
// table and in the parameters table, a language's position is its language index.
class IndexObject {
public:
    struct LanguageDefinition {
        std::string languageCode;   // one or more codes separated by ","; the first is canonical
        std::string languageHeader;
        std::string languageEnName;
        std::string languageOrig;
        std::string languageDirection;   // "rtl" for right-to-left
        std::string fontTTF;
        std::string fontGtx;

        std::string CanonicalCode() const { return languageCode.substr(0, languageCode.find(',')); }
    };

    std::vector<std::string> Keys;
    std::vector<LanguageDefinition> Language;

    std::optional<size_t> Row(std::string_view key) const;
    bool KeyExist(std::string_view key) const { return Row(key).has_value(); }
    std::string GetKey(int index) const;   // empty outside the table
    bool AddKey(std::string key);          // false, logged, when the key is there already
    void AddLanguage();
    void AddLanguage(std::string isoCode);
    void AddLanguage(std::string isoCode, std::string name, std::string origName, std::string languageDirection,
                     std::string fontTTF, std::string fontGtx);

    // The definitions at `supportedLanguages`, in that order; all of them when the list is empty.
    std::vector<std::string> EnglishLanguageNames(const std::vector<int>& supportedLanguages) const;
    std::vector<std::string> LocalizedLanguageNames(const std::vector<int>& supportedLanguages) const;
    std::vector<std::string> LanguageCodes(const std::vector<int>& supportedLanguages) const;

    static bool IsLineBreak(std::string_view currentString);

private:
    std::vector<const LanguageDefinition*> Supported(const std::vector<int>& supportedLanguages) const;
};
ENG_RECORD(IndexObject::LanguageDefinition, languageCode, languageHeader, languageEnName, languageOrig,
           languageDirection, fontTTF, fontGtx);
ENG_RECORD(IndexObject, Keys, Language);

// One language's texts, one per key of the index; an empty text means "not translated".
class LanguageObject {
public:
    LanguageObject() = default;
    explicit LanguageObject(std::string language) : language(std::move(language)) {}

    int index = 0;
    std::string languageCode;
    std::string languageHeader;
    std::string language;
    std::string languageOrig;
    std::string languageDirection;
    std::string fontTTF;
    std::string fontGtx;
    std::vector<std::string> Values;

    std::optional<std::string> GetText(int row) const;   // nothing when empty or beyond the table
    void addText(std::string text) { Values.push_back(std::move(text)); }
    std::string GetAllTexts() const;
    const std::vector<std::string>& GetAllTextsList() const { return Values; }
    // Each distinct character (UTF-8 sequence) of all texts once, in order of first appearance.
    std::vector<std::string> GetAllCharacters() const;
};
ENG_RECORD(LanguageObject, index, languageCode, languageHeader, language, languageOrig, languageDirection, fontTTF,
           fontGtx, Values);

// Named parameters attached to keys: one row per key, parallel to `keys`.
class ParametersObject {
public:
    struct ParameterObject {
        std::vector<std::string> parameters;
    };

    std::vector<std::string> keys;
    std::vector<ParameterObject> parameters;

    void AddHeaderParameters(const std::vector<std::string>& names);
    void AddParameters(std::vector<std::string> row);
    void assignParameter(int index, std::string_view key, std::string parameter);
    const ParameterObject* GetParameters(int index) const;
    // Nothing for a name that `keys` lacks, a missing row or an empty value.
    std::optional<std::string> GetParameter(int index, std::string_view key) const;

private:
    std::optional<size_t> Column(std::string_view key) const;
};
ENG_RECORD(ParametersObject::ParameterObject, parameters);
ENG_RECORD(ParametersObject, keys, parameters);

// The text-package materials (outline, shadow and the like) of one font, by name.
class FontMaterialPack {
public:
    std::vector<std::string> materials;

    // The material at the index; an index outside the pack gives the first. Nothing for an empty pack.
    std::optional<std::string> GetMaterial(int Index) const;
    int GetMaterialIndex(std::string_view matFinalName) const;   // first whose name holds the text, else 0
};
ENG_RECORD(FontMaterialPack, materials);

}  // namespace bm

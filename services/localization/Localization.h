#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Font.h"
#include "services/localization/ILocalize.h"
#include "services/localization/LocalizationTables.h"

namespace bm {

// The game's localisation settings record ("Localization" in the packaged data) and the static
// service around it: texts by key with placeholders, the language choice (stored choice, then the
// device's language, then the fallback) and the redraw event of the text components.
// Main thread only.
class Localization {
public:
    // Designer data.
    // Resource paths of the fallback language's fonts and material pack; these are never unloaded.
    std::string FallbackGtxFont;
    std::string FallbackFont;
    std::string FallbackFontMaterial;
    std::optional<IndexObject> indexLanguage;   // without it the localisation counts as not configured
    std::string fallbackLanguageObject;         // resource path of the fallback language's table
    std::optional<ParametersObject> parametersFile;
    std::vector<int> supportedLanguages;        // empty: all
    int selectedLanguage = 0;
    int fallbackLanguage = 0;

    // Raised after every language change.
    eng::Event<> Localize;

    static constexpr const char* preferenceKey = "Lingrove.SelectedLanguage";
    static constexpr const char* ResourcePath = "Localization";
    static constexpr const char* TablePathPrefix = "Lingrove/language_";
    static constexpr int MaxNesting = 16;   // deepest chain of texts inside texts that is followed

    // Access.
    static Localization* Instance();   // loads on first use; logs and answers nullptr without a record
    static bool HasInstance();
    static void SetInstance(std::shared_ptr<Localization> record);   // as loaded, before first use
    static void ResetForTests();

    // Makes this service the source of the texts the clock and the developer tools read.
    static void RegisterAsTextSource();

    // Languages.
    int SelectedLanguage() const { return selectedLanguage; }
    void SetSelectedLanguage(int value);
    int FallbackLanguage() const { return fallbackLanguage; }
    void SetFallbackLanguage(int value) { fallbackLanguage = value; }
    const std::vector<int>& SupportedLanguages() const { return supportedLanguages; }
    int SelectedLanguageIndex() const;
    LanguageDirection SelectedLanguageDirection() const { return GetLanguageDirection(selectedLanguage); }
    LanguageDirection GetLanguageDirection(int language) const;
    bool IsLanguageSupported(int language) const;
    std::vector<std::string> EnglishLanguageNames() const;
    std::vector<std::string> LocalizedLanguageNames() const;
    std::vector<std::string> LanguageCodes() const;
    static std::string EnglishLanguageName();
    static std::string LocalizedLanguageName();

    void SelectLanguage(int selected);
    static void SelectLanguage(std::string_view selected);   // a known code only; raises OnLanguageChanged on a change
    static eng::Event<>& OnLanguageChanged();
    static int GetLanguageIndex(std::string_view ISOCode);
    static int SetStringAsSystemLanguage(std::string_view language) { return GetLanguageIndex(language); }
    static std::string ConvertOldLanguage(std::string_view Name);

    // Lookups.
    template <class... Texts>
    static std::string Get(std::string_view key, Texts&&... variables) {
        return GetText(key, false, {std::string(std::forward<Texts>(variables))...});
    }
    template <class... Texts>
    static std::string Get(std::string_view key, bool onlyFalback, Texts&&... variables) {
        return GetText(key, onlyFalback, {std::string(std::forward<Texts>(variables))...});
    }
    static std::string GetText(std::string_view key, bool onlyFalback, const std::vector<std::string>& variables);
    // The key's text used as a composite format: "{0}", "{1}" ... take the arguments in turn.
    static std::string GetFormat(std::string_view key, const std::vector<std::string>& arguments = {});
    static bool KeyExist(std::string_view key);
    static std::optional<std::string> GetCommand(std::string_view key, std::string_view command);
    static bool CommandExist(std::string_view key);
    static std::vector<std::string> GetKeys();
    static std::string GetAllText();

    // Placeholders: "{%key}" another text, "{$GUID}" and "{$collection:name}" saved variables,
    // "{$name}" run-time global values, "{$n}" the n-th variable. Texts brought in by "{%key}" are
    // resolved in turn; values from the save, the globals and the variables are put in as they are.
    static std::string SubstituteVariables(std::string_view input, const std::vector<std::string>& variables);
    static std::string SubstituteVariables(std::string_view input, bool fallbackOnly,
                                           const std::vector<std::string>& variables);
    static std::string SubstituteVariables(std::string_view input, const LanguageObject* customLang,
                                           const std::vector<std::string>& variables);

    // Long words get zero-width spaces so that a line can break inside them; blanks become
    // zero-width spaces. Texts of at most maxCharacterLength characters come back unchanged.
    static std::string BreakWithInvisibleSpaces(std::string_view textToBreak, int maxCharacterLength);

    // Text components.
    static void AddOnLocalizeEvent(ILocalize* localize);
    static void RemoveOnLocalizeEvent(ILocalize* localize);
    static void InvokeOnLocalize();

    // Fonts. Each replaces the asset now loaded (unloading it unless it is the fallback's) by the one
    // named by an asset path of a language definition, and returns the new one (none for an empty path).
    std::shared_ptr<const eng::TextFont> LoadGtxFont(const std::shared_ptr<const eng::TextFont>& fontToLoad,
                                                     std::string_view fontPath) const;
    std::shared_ptr<const FontMaterialPack> LoadGtxMaterial(const std::shared_ptr<const FontMaterialPack>& materialToLoad,
                                                            std::string_view fontPath) const;
    std::shared_ptr<const eng::Font> LoadFont(const std::shared_ptr<const eng::Font>& fontToLoad,
                                              std::string_view fontPath) const;
    // "Assets/Resources/Fonts/A/B.ttf" is "Fonts/A/B"; its pack "Fonts/A/MaterialPack". None without "Resources/".
    static std::optional<std::string> FontResourcePath(std::string_view assetPath);
    static std::optional<std::string> MaterialPackPath(std::string_view assetPath);

    std::shared_ptr<const eng::TextFont> CurrentGtxFont() const { return currentGtxFont; }
    std::shared_ptr<const eng::Font> CurrentFont() const { return currentFont; }
    std::shared_ptr<const FontMaterialPack> CurrentFontMaterial() const { return currentFontMaterial; }

    const LanguageObject* SelectedLanguageObject() const { return selectedLanguageObject.get(); }
    const LanguageObject* FallbackLanguageObject() const { return fallbackTable.get(); }

private:
    void Initialize();
    std::shared_ptr<const LanguageObject> LoadTable(int language) const;
    const IndexObject::LanguageDefinition* Definition(int language) const;
    std::optional<std::string> TableText(std::string_view key, bool onlyFallback) const;

    std::shared_ptr<const LanguageObject> selectedLanguageObject;
    std::shared_ptr<const LanguageObject> fallbackTable;
    void LoadFonts(std::string_view fontGtx, std::string_view fontTTF);

    std::shared_ptr<const eng::TextFont> currentGtxFont, fallbackGtxFont;
    std::shared_ptr<const eng::Font> currentFont, fallbackFont;
    std::shared_ptr<const FontMaterialPack> currentFontMaterial, fallbackFontMaterial;
    std::map<ILocalize*, eng::EventHandle> localizeHandles;
};

// The record as designer data: the index and the parameters are in the record; the language
// tables are records of their own, named by path.
ENG_RECORD(Localization, FallbackGtxFont, FallbackFont, FallbackFontMaterial, indexLanguage, fallbackLanguageObject, parametersFile, supportedLanguages, selectedLanguage,
           fallbackLanguage);

}  // namespace bm

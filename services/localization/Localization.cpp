/*
 * Turns text keys into the player's language and keeps the choice of language, with its table and
 * fonts, in one shared record. The record is loaded on first use and initialised once: that fills
 * the code map, loads the fallback assets and picks a language from the stored preference, the
 * device or the fallback. A lookup finds the key's row in the index, reads that row from the
 * selected or fallback table and then expands placeholders. Changing the language swaps fonts and
 * table first and notifies listeners last, so they redraw from the new data.
 */
#include "services/localization/Localization.h"

#include <algorithm>
#include <regex>
#include <fmt/format.h>

#include "framework/clock/LocalizedTextSource.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Utf8.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "services/localization/LanguageDetect.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::Localization", [] { bm::Localization::ResetForTests(); });

}  // namespace

namespace bm {

namespace {

// State shared by the static methods. The code map and the event sit outside the record, so
// subscribers to the event survive a change of record, while Initialize rebuilds the map for the
// new one.
struct Statics {
    std::shared_ptr<Localization> instance;
    std::map<std::string, int, std::less<>> languagesCodes;
    eng::Event<> onLanguageChanged;
};

// A function-local static is built on first use, so callers that run during static initialisation
// of other files still find it constructed.
Statics& S() {
    static Statics statics;
    return statics;
}

// The visible form of a key that has no text: "PLAY" becomes "[PLAY]".
std::string Bracketed(std::string_view key) { return "[" + std::string(key) + "]"; }

// ---- Placeholders ------------------------------------------------------------------------------

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Keys may hold ':' and '$', which NameChar refuses: "{%a:b}" is the key "a:b", while "{$a:b}" is
// the variable b of the collection a.
bool KeyChar(char c) { return c != '{' && c != '}' && c != '%' && !IsSpace(c); }
bool NameChar(char c) { return c != '{' && c != ':' && c != '}' && c != '$' && !IsSpace(c); }

// Upper-case hex digits are refused. Such an id then falls through to the later forms of MatchAt,
// where it can pass as a global's name if it starts with a letter.
bool IsLowerGuid(std::string_view t) {
    if (t.size() != 36) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? t[i] != '-' : !(IsDigit(t[i]) || (t[i] >= 'a' && t[i] <= 'f'))) return false;
    }
    return true;
}

// The views point into the scanned text, so a Placeholder must not outlive that text.
struct Placeholder {
    enum class Kind { Key, Guid, SavedVariable, Global, Number };
    Kind kind = Kind::Key;
    std::string_view first;    // key, GUID, collection, name or number
    std::string_view second;   // the variable of "collection:variable"
    size_t end = 0;            // just past the closing brace
};

// The placeholder that starts at `i`, tried in the order of the forms' precedence.
std::optional<Placeholder> MatchAt(std::string_view t, size_t i) {
    using K = Placeholder::Kind;
    // An opening brace needs a sigil and at least one more character after it; the text at i is
    // otherwise ordinary.
    if (t[i] != '{' || i + 2 >= t.size()) return std::nullopt;
    const size_t s = i + 2;
    auto closes = [&](size_t at) { return at < t.size() && t[at] == '}'; };
    if (t[i + 1] == '%') {
        size_t j = s;
        while (j < t.size() && KeyChar(t[j])) ++j;
        if (j > s && closes(j)) return Placeholder{K::Key, t.substr(s, j - s), {}, j + 1};
        return std::nullopt;
    }
    if (t[i + 1] != '$') return std::nullopt;
    // Tried before the global form, because an id that starts with a letter would also pass as a
    // global's name. The id fills s to s + 35 and the brace sits at s + 36, so scanning resumes at
    // s + 37.
    if (s + 36 <= t.size() && IsLowerGuid(t.substr(s, 36)) && closes(s + 36))
        return Placeholder{K::Guid, t.substr(s, 36), {}, s + 37};
    size_t j = s;
    while (j < t.size() && NameChar(t[j])) ++j;
    if (j > s && j < t.size() && t[j] == ':') {
        size_t k = j + 1;
        while (k < t.size() && NameChar(t[k])) ++k;
        // Both names must be non-empty. In "{$shop:gold}" s is 2, the colon is at j = 6 and the
        // brace at k = 11, which gives "shop", "gold" and an end of 12.
        if (k > j + 1 && closes(k)) return Placeholder{K::SavedVariable, t.substr(s, j - s), t.substr(j + 1, k - j - 1), k + 1};
    }
    // A global's name cannot start with a digit, which leaves "{$1}" to the number form below.
    // "{$2x}" fits neither and stays as plain text.
    if (j > s && !IsDigit(t[s]) && closes(j)) return Placeholder{K::Global, t.substr(s, j - s), {}, j + 1};
    size_t d = s;
    while (d < t.size() && IsDigit(t[d])) ++d;
    if (d > s && closes(d)) return Placeholder{K::Number, t.substr(s, d - s), {}, d + 1};
    return std::nullopt;
}

// Expands placeholders left to right. Texts brought in by "{%key}" are expanded in turn, up to
// MaxNesting deep and never into a key that is being expanded already, so a text that contains
// itself ends. Values from the save, the globals and the variables are outside input (a player's
// name, a partner's name): they go in as they are and are never read for placeholders.
class Expander {
public:
    // Keeps the pointer and the reference without copying, so the table and the variables must
    // outlive the expander.
    Expander(const LanguageObject* table, const std::vector<std::string>& variables)
        : table(table), variables(variables) {}

    // Set once anything has been resolved; Substitute uses it to choose between the expanded text
    // and the untouched input.
    bool substituted = false;
    std::vector<std::string> expanding;   // the keys whose texts are being expanded, outermost first

    // One pass over the bytes. The result of Resolve is appended and scanning goes on behind the
    // placeholder, so inserted values are not read again. Going byte by byte cannot split a
    // character, since '{' never occurs inside a multi-byte UTF-8 sequence.
    std::string Expand(std::string_view text) {
        std::string out;
        out.reserve(text.size());
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '{') {
                if (const std::optional<Placeholder> p = MatchAt(text, i)) {
                    out += Resolve(*p);
                    i = p->end;
                    continue;
                }
            }
            out.push_back(text[i++]);
        }
        return out;
    }

private:
    // What cannot be resolved comes back in square brackets with its sigil, "{$name}" as
    // "[$name]", and leaves `substituted` alone.
    std::string Resolve(const Placeholder& p) {
        using K = Placeholder::Kind;
        switch (p.kind) {
            case K::Key: return ResolveKey(p.first);
            case K::Guid: {
                // Text that fails to parse as an id skips the save lookup and ends in the
                // bracketed form.
                const std::optional<eng::Guid> id = eng::Guid::Parse(p.first);
                if (const VariableBase* v = id ? SaveManager::GetPersistentVariableBase(*id) : nullptr) return Took(v->Value());
                return "[$" + std::string(p.first) + "]";
            }
            case K::SavedVariable:
                if (const VariableBase* v = SaveManager::GetPersistentVariableBase(p.first, p.second)) return Took(v->Value());
                return "[$" + std::string(p.first) + ":" + std::string(p.second) + "]";
            case K::Global:
                if (SaveManager::ExistVar(p.first)) {
                    if (std::optional<std::string> text = SaveManager::GetStringGlobalVar(p.first)) return Took(*text);
                }
                return "[$" + std::string(p.first) + "]";
            // Numbers count from 1: "{$1}" is variables[0], and "{$0}" is left in brackets.
            case K::Number: {
                size_t n = 0;
                for (char c : p.first) {
                    n = n * 10 + static_cast<size_t>(c - '0');
                    if (n > variables.size()) break;   // also keeps a long number from overflowing
                }
                if (n >= 1 && n <= variables.size()) return Took(variables[n - 1]);
                return "[$" + std::string(p.first) + "]";
            }
        }
        return {};
    }

    // Values from the save, the globals and the variables pass through here, so that using one is
    // recorded.
    std::string Took(std::string value) {
        substituted = true;
        return value;
    }

    // The row comes from the shared index but the text from the expander's own table, so any table
    // handed in must keep its rows in the index's order. A row past the end of the table reads as
    // empty text, which still counts as resolved.
    std::string ResolveKey(std::string_view key) {
        const std::string unresolved = "[%" + std::string(key) + "]";
        if (!Localization::HasInstance()) {
            eng::Log::Info("No existe un archivo de configuracion de Lingrove!!!!!");
            return unresolved;
        }
        const Localization* record = Localization::Instance();
        const std::optional<size_t> row = record->indexLanguage ? record->indexLanguage->Row(key) : std::nullopt;
        if (!row || table == nullptr) return unresolved;
        // Set before the nesting check, so a text that contains itself still returns its expanded
        // form: for key A with the text "x {%A}", GetText gives "x [%A]".
        substituted = true;
        const std::string text = *row < table->Values.size() ? table->Values[*row] : std::string();
        if (text.empty()) return {};
        if (expanding.size() >= static_cast<size_t>(Localization::MaxNesting) ||
            std::find(expanding.begin(), expanding.end(), key) != expanding.end()) {
            eng::Log::Warning(fmt::format("The localised text {} contains itself; it is not expanded again", key));
            return unresolved;
        }
        // The key is on the list just while its own text is expanded. Popping it afterwards lets
        // the same key appear twice side by side, as in "{%A} {%A}", without being taken for a
        // loop.
        expanding.emplace_back(key);
        std::string expanded = Expand(text);
        expanding.pop_back();
        return expanded;
    }

    const LanguageObject* table;
    const std::vector<std::string>& variables;
};

// `originKey` names the key the input belongs to, so that a direct reference back to it is caught
// at the first level; it is empty for free text.
std::string Substitute(std::string_view input, const LanguageObject* table, const std::vector<std::string>& variables,
                       std::string_view originKey = {}) {
    Expander expander(table, variables);
    if (!originKey.empty()) expander.expanding.emplace_back(originKey);
    std::string out = expander.Expand(input);
    // If nothing was resolved the input is returned as written, braces included. The bracketed
    // forms therefore show up just in texts where another placeholder did resolve.
    return expander.substituted ? out : std::string(input);
}

// Adapter that lets framework code ask for texts through its own interface; it holds no state and
// forwards to the static lookup.
class TextSource : public LocalizedTextSource {
public:
    std::string Get(std::string_view key) const override { return Localization::Get(key); }
};

// Maps the language names used by the old preference to codes. std::less<> allows lookups by
// string_view without building a string. A code helps Initialize just when the index lists the
// same spelling.
const std::map<std::string, std::string, std::less<>>& OldLanguageCodes() {
    static const std::map<std::string, std::string, std::less<>> codes{
        {"Afrikaans", "af"}, {"Arabic", "ar"},     {"Basque", "eu"},       {"Belarusian", "by"},  {"Bulgarian", "bg"},
        {"Catalan", "ca"},   {"Chinese", "zh"},    {"Czech", "cs"},        {"Danish", "da"},      {"Dutch", "nl"},
        {"English", "en"},   {"Estonian", "et"},   {"Faroese", "fo"},      {"Finnish", "fi"},     {"French", "fr"},
        {"German", "de"},    {"Greek", "el"},      {"Hebrew", "iw"},       {"Hungarian", "hu"},   {"Icelandic", "is"},
        {"Indonesian", "in"}, {"Italian", "it"},   {"Japanese", "ja"},     {"Korean", "ko"},      {"Latvian", "lv"},
        {"Lithuanian", "lt"}, {"Norwegian", "no"}, {"Polish", "pl"},       {"Portuguese", "pt"},  {"Romanian", "ro"},
        {"Russian", "ru"},   {"SerboCroatian", "sh"}, {"Slovak", "sk"},    {"Slovenian", "sl"},   {"Spanish", "es"},
        {"Swedish", "sv"},   {"Thai", "th"},       {"Turkish", "tr"},      {"Ukrainian", "uk"},   {"Vietnamese", "vi"},
        {"ChineseSimplified", "zh-Hans"}, {"ChineseTraditional", "zh-Hant"}};
    return codes;
}

}  // namespace

// ---- Access --------------------------------------------------------------------------------------

bool Localization::HasInstance() {
    // Loads on demand. A failed load leaves the instance empty, so the next call tries again.
    if (S().instance) return true;
    const std::shared_ptr<Localization> loaded = eng::Resources::Load<Localization>(ResourcePath);
    if (!loaded) return false;
    // A copy of its own: the language choice changes it, the resource cache keeps the designer's.
    S().instance = std::make_shared<Localization>(*loaded);
    // The instance is assigned before this call, so a lookup made while it initialises finds this
    // record instead of starting a second load.
    S().instance->Initialize();
    return true;
}

// Returns null, with an error logged, when the record cannot be loaded. The static state owns the
// record, so the pointer is good until SetInstance or ResetForTests replaces it.
Localization* Localization::Instance() {
    if (!HasInstance()) {
        eng::Log::Error("Could not load Localization Settings from Resources");
        return nullptr;
    }
    return S().instance.get();
}

// Uses the given record itself, not a copy, so language changes write into it. Null clears the
// instance, and the next HasInstance loads from the resources again. Handlers added through
// AddOnLocalizeEvent belong to the earlier record and are not carried over.
void Localization::SetInstance(std::shared_ptr<Localization> record) {
    S().instance = std::move(record);
    if (S().instance) S().instance->Initialize();
}

void Localization::ResetForTests() {
    S().instance.reset();
    S().languagesCodes.clear();
    S().onLanguageChanged.Clear();
}

void Localization::RegisterAsTextSource() { LocalizedTextSource::Register(std::make_shared<TextSource>()); }

// The order matters: the code map must be filled before a code is looked up, and the fallback
// assets loaded before SetSelectedLanguage, which compares against them to decide what to unload
// and reuses the fallback table.
void Localization::Initialize() {
    S().languagesCodes.clear();
    if (indexLanguage) {
        for (size_t i = 0; i < indexLanguage->Language.size(); ++i) {
            const std::string& codes = indexLanguage->Language[i].languageCode;
            size_t from = 0;
            // Splits a comma-separated list, so one language can answer to several codes. For
            // "pt,pt-BR" cut is 2, then 8, and both codes map to i; from becomes 9 and the loop
            // ends. Empty parts are skipped, blanks are not trimmed, and a code listed by two
            // languages goes to the later one.
            while (from <= codes.size()) {
                const size_t cut = std::min(codes.find(',', from), codes.size());
                if (cut > from) S().languagesCodes[codes.substr(from, cut - from)] = static_cast<int>(i);
                from = cut + 1;
            }
        }
    }
    fallbackTable = fallbackLanguageObject.empty() ? nullptr : eng::Resources::Load<LanguageObject>(fallbackLanguageObject);
    fallbackGtxFont = FallbackGtxFont.empty() ? nullptr : eng::Resources::Load<eng::TextFont>(FallbackGtxFont);
    fallbackFont = FallbackFont.empty() ? nullptr : eng::Resources::Load<eng::Font>(FallbackFont);
    fallbackFontMaterial = FallbackFontMaterial.empty() ? nullptr : eng::Resources::Load<FontMaterialPack>(FallbackFontMaterial);

    // Carries the old preference, a language name, over to a code under the new key. It has to run
    // before the stored code is read below, and deleting the old keys makes it happen once.
    if (eng::PlayerPrefs::HasKey("currentLanguage")) {
        eng::PlayerPrefs::SetString(preferenceKey, ConvertOldLanguage(eng::PlayerPrefs::GetString("currentLanguage")));
        eng::PlayerPrefs::DeleteKey("currentLanguage");
        eng::PlayerPrefs::DeleteKey("SAVED_LANGUAGE");
    }

    // A stored code wins if the index knows it, then the detected one, then the fallback. Matching
    // is exact, so "en-US" does not find a language that lists just "en".
    int chosen = fallbackLanguage;
    const auto known = [](const std::string& code) { return S().languagesCodes.find(code); };
    const std::string stored = eng::PlayerPrefs::GetString(preferenceKey);
    if (eng::PlayerPrefs::HasKey(preferenceKey) && known(stored) != S().languagesCodes.end()) {
        chosen = known(stored)->second;
    } else if (const std::string detected = LanguageDetect::GetISODetected(); known(detected) != S().languagesCodes.end()) {
        chosen = known(detected)->second;
    }
    SetSelectedLanguage(chosen);

    // SetSelectedLanguage returns early when the record already holds the chosen index, which
    // would leave no table loaded, so the table is fetched here in either case. The fonts here are
    // those named by the table, not by the index's definition.
    if (indexLanguage) {
        selectedLanguageObject = selectedLanguage == fallbackLanguage ? fallbackTable : LoadTable(selectedLanguage);
        if (selectedLanguageObject) LoadFonts(selectedLanguageObject->fontGtx, selectedLanguageObject->fontTTF);
    }
}

// ---- Fonts -------------------------------------------------------------------------------------

namespace {

// Searches for the pattern anywhere in the text. The group is copied out because the match holds
// iterators into the caller's view.
std::optional<std::string> FirstGroup(std::string_view text, const std::regex& pattern) {
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(text.begin(), text.end(), match, pattern)) return std::nullopt;
    return match[1].str();
}

// A cached asset is shared by everything that loaded it: the fallback's stays for the whole run.
template <class T>
void Release(const std::shared_ptr<const T>& current, const std::shared_ptr<const T>& fallback) {
    if (current && current != fallback) eng::Resources::UnloadAsset(current);
}

}  // namespace

// The group is greedy and runs to the last dot: "Assets/Resources/Fonts/Main.v2.asset" gives
// "Fonts/Main.v2". A path without "Resources/" or without a dot behind it gives nothing.
std::optional<std::string> Localization::FontResourcePath(std::string_view assetPath) {
    static const std::regex pattern(R"(Resources/(.*)\.)");
    return FirstGroup(assetPath, pattern);
}

// Swaps the file name for "MaterialPack" in the same folder: "Assets/Resources/Fonts/Main.asset"
// gives "Fonts/MaterialPack". A font lying directly in Resources has no folder to match and gives
// nothing.
std::optional<std::string> Localization::MaterialPackPath(std::string_view assetPath) {
    static const std::regex pattern(R"(Resources/(.*/).*\.asset)");
    const std::optional<std::string> folder = FirstGroup(assetPath, pattern);
    if (!folder) return std::nullopt;
    return *folder + "MaterialPack";
}

std::shared_ptr<const eng::TextFont> Localization::LoadGtxFont(const std::shared_ptr<const eng::TextFont>& fontToLoad,
                                                               std::string_view fontPath) const {
    // The old font is released before the new one is loaded, so the caller must overwrite its
    // pointer with the result, as LoadFonts does. An empty or unusable path gives null, not the
    // fallback.
    Release(fontToLoad, fallbackGtxFont);
    const std::optional<std::string> path = fontPath.empty() ? std::nullopt : FontResourcePath(fontPath);
    return path ? eng::Resources::Load<eng::TextFont>(*path) : nullptr;
}

std::shared_ptr<const FontMaterialPack> Localization::LoadGtxMaterial(
    const std::shared_ptr<const FontMaterialPack>& materialToLoad, std::string_view fontPath) const {
    Release(materialToLoad, fallbackFontMaterial);
    const std::optional<std::string> path = fontPath.empty() ? std::nullopt : MaterialPackPath(fontPath);
    return path ? eng::Resources::Load<FontMaterialPack>(*path) : nullptr;
}

std::shared_ptr<const eng::Font> Localization::LoadFont(const std::shared_ptr<const eng::Font>& fontToLoad,
                                                        std::string_view fontPath) const {
    Release(fontToLoad, fallbackFont);
    const std::optional<std::string> path = fontPath.empty() ? std::nullopt : FontResourcePath(fontPath);
    return path ? eng::Resources::Load<eng::Font>(*path) : nullptr;
}

// The material pack is found through the path of the gtx font, so the two must be replaced
// together.
void Localization::LoadFonts(std::string_view fontGtx, std::string_view fontTTF) {
    currentGtxFont = LoadGtxFont(currentGtxFont, fontGtx);
    currentFontMaterial = LoadGtxMaterial(currentFontMaterial, fontGtx);
    currentFont = LoadFont(currentFont, fontTTF);
}

// ---- Languages ---------------------------------------------------------------------------------

const IndexObject::LanguageDefinition* Localization::Definition(int language) const {
    // The pointer leads into the index's own list and is valid as long as that list is unchanged;
    // null stands for no index or an index out of range.
    if (!indexLanguage || language < 0 || static_cast<size_t>(language) >= indexLanguage->Language.size()) return nullptr;
    return &indexLanguage->Language[static_cast<size_t>(language)];
}

std::shared_ptr<const LanguageObject> Localization::LoadTable(int language) const {
    const IndexObject::LanguageDefinition* definition = Definition(language);
    if (definition == nullptr) return nullptr;
    // The asset name is the prefix plus the languageCode field as it stands, including the commas
    // if it lists several codes.
    return eng::Resources::Load<LanguageObject>(TablePathPrefix + definition->languageCode);
}

// A refused value changes nothing. An accepted one replaces fonts, preference and table, and then
// raises Localize; OnLanguageChanged is left to the SelectLanguage overload that takes a code.
void Localization::SetSelectedLanguage(int value) {
    if (!indexLanguage) {
        eng::Log::Warning("Lingrove is not configurated.");
        return;
    }
    // An index the table does not hold counts as unsupported rather than reading past the table.
    if (!IsLanguageSupported(value) || Definition(value) == nullptr) {
        eng::Log::Warning(std::to_string(value) + " is not a supported language.");
        return;
    }
    // Choosing the current language again neither reloads nor notifies.
    if (value == selectedLanguage) return;
    selectedLanguage = value;
    LoadFonts(Definition(value)->fontGtx, Definition(value)->fontTTF);
    const std::string code = Definition(value)->CanonicalCode();
    // A definition whose code still holds this marker is not stored as the preference, but the
    // switch itself goes on.
    if (code.find("LANGUAGE_CODE") != std::string::npos) {
        eng::Log::Error("LANGUAGE_CODE is missing from localization sheet (WARNING)");
    } else {
        eng::PlayerPrefs::SetString(preferenceKey, code);
        eng::PlayerPrefs::Save();
    }
    // The fallback table is kept, since lookups still turn to it when the selected language lacks
    // a text.
    if (selectedLanguageObject && selectedLanguageObject != fallbackTable) eng::Resources::UnloadAsset(selectedLanguageObject);
    selectedLanguageObject = value == fallbackLanguage ? fallbackTable : LoadTable(value);
    // Comes last, so handlers that read texts or fonts see the new language.
    Localize.Invoke();
}

// The position within the supported list, not the index of the language itself: with {0, 3, 5}
// supported and 3 selected the answer is 1. An empty list returns the language index unchanged,
// and a selection outside the list gives -1.
int Localization::SelectedLanguageIndex() const {
    if (supportedLanguages.empty()) return selectedLanguage;
    const auto it = std::find(supportedLanguages.begin(), supportedLanguages.end(), selectedLanguage);
    return it == supportedLanguages.end() ? -1 : static_cast<int>(it - supportedLanguages.begin());
}

LanguageDirection Localization::GetLanguageDirection(int language) const {
    const IndexObject::LanguageDefinition* definition = Definition(language);
    // Just the exact text "rtl" counts; an unknown language reads left to right.
    return definition != nullptr && definition->languageDirection == "rtl" ? LanguageDirection::RightToLeft
                                                                            : LanguageDirection::LeftToRight;
}

bool Localization::IsLanguageSupported(int language) const {
    // An empty list means that no restriction is set, so any index passes here;
    // SetSelectedLanguage checks the table's bounds separately.
    return supportedLanguages.empty() ||
           std::find(supportedLanguages.begin(), supportedLanguages.end(), language) != supportedLanguages.end();
}

std::vector<std::string> Localization::EnglishLanguageNames() const {
    return indexLanguage ? indexLanguage->EnglishLanguageNames(supportedLanguages) : std::vector<std::string>{};
}

std::vector<std::string> Localization::LocalizedLanguageNames() const {
    return indexLanguage ? indexLanguage->LocalizedLanguageNames(supportedLanguages) : std::vector<std::string>{};
}

std::vector<std::string> Localization::LanguageCodes() const {
    return indexLanguage ? indexLanguage->LanguageCodes(supportedLanguages) : std::vector<std::string>{};
}

// Read from the current table like any other text, so a table without the key gives
// "[LANGUAGE_EN]".
std::string Localization::EnglishLanguageName() { return Get("LANGUAGE_EN"); }

std::string Localization::LocalizedLanguageName() { return Get("MENU_LANGUAGE_THIS"); }

void Localization::SelectLanguage(int selected) {
    // An unsupported index is replaced by the fallback language instead of being refused.
    if (!supportedLanguages.empty() &&
        std::find(supportedLanguages.begin(), supportedLanguages.end(), selected) == supportedLanguages.end())
        selected = fallbackLanguage;
    SetSelectedLanguage(selected);
}

// An unknown code is ignored, without the fallback that the index overload applies.
void Localization::SelectLanguage(std::string_view selected) {
    if (!HasInstance()) return;
    const auto it = S().languagesCodes.find(selected);
    if (it == S().languagesCodes.end()) return;
    // Compared afterwards because SetSelectedLanguage may refuse the index. On a change the
    // Localize handlers have already run by the time this event is raised.
    const int before = S().instance->selectedLanguage;
    S().instance->SetSelectedLanguage(it->second);
    // Only a real change is announced: choosing the language already chosen raises nothing.
    if (S().instance->selectedLanguage != before) S().onLanguageChanged.Invoke();
}

eng::Event<>& Localization::OnLanguageChanged() { return S().onLanguageChanged; }

// An unknown code gives the fallback language, so the result does not tell whether the code was
// known. Without a record the answer is 0.
int Localization::GetLanguageIndex(std::string_view ISOCode) {
    if (!HasInstance()) return 0;
    const auto it = S().languagesCodes.find(ISOCode);
    return it == S().languagesCodes.end() ? S().instance->fallbackLanguage : it->second;
}

// Names are matched with their exact case; an unknown one becomes "en".
std::string Localization::ConvertOldLanguage(std::string_view Name) {
    const auto it = OldLanguageCodes().find(Name);
    return it == OldLanguageCodes().end() ? "en" : it->second;
}

// ---- Lookups -----------------------------------------------------------------------------------

std::optional<std::string> Localization::TableText(std::string_view key, bool onlyFallback) const {
    // Row is dereferenced unchecked: callers must have made sure that the index is set and holds
    // the key, as GetText does.
    const int row = static_cast<int>(*indexLanguage->Row(key));
    // Read even when the fallback is asked for, because its absence decides whether the warning
    // below is logged.
    const std::optional<std::string> selected =
        selectedLanguageObject ? selectedLanguageObject->GetText(row) : std::nullopt;
    if (selected && !onlyFallback) return selected;
    const std::optional<std::string> fallback = fallbackTable ? fallbackTable->GetText(row) : std::nullopt;
    if (!selected)
        eng::Log::Warning(fmt::format("Could not find key {} for current language {}. Falling back to {} with {}", key,
                                      selectedLanguage, fallbackLanguage, fallback.value_or("")));
    return fallback;
}

// The three checks depend on their order, as HasInstance loads the record that the others read.
// Nested "{%key}" texts come from the selected table even when this text itself came from the
// fallback.
std::string Localization::GetText(std::string_view key, bool onlyFalback, const std::vector<std::string>& variables) {
    if (!HasInstance() || !S().instance->indexLanguage || !S().instance->indexLanguage->KeyExist(key)) return Bracketed(key);
    const Localization& record = *S().instance;
    const std::string text = record.TableText(key, onlyFalback).value_or(Bracketed(key));
    return Substitute(text, record.selectedLanguageObject.get(), variables, key);
}

// Placeholders are expanded first, by Get, and then numbered slots are filled. Slots count from 0,
// unlike "{$1}": "{0} of {1}" with "3" and "9" gives "3 of 9". Inserted arguments are not scanned
// again.
std::string Localization::GetFormat(std::string_view key, const std::vector<std::string>& arguments) {
    const std::string text = Get(key);
    // Without arguments the text is returned untouched, so doubled braces stay doubled.
    if (key.empty() || arguments.empty()) return text;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A doubled brace stands for a single one: "{{0}}" comes out as "{0}" and is not taken for
        // a slot.
        if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        if (text[i] == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            out.push_back('}');
            ++i;
            continue;
        }
        if (text[i] == '{') {
            size_t j = i + 1;
            // Reading stops once n exceeds the number of arguments, so a long number cannot
            // overflow. With two arguments "{7}" fails the range test and is copied as text, and
            // so is a slot with anything but digits, such as "{0:N2}".
            size_t n = 0;
            while (j < text.size() && IsDigit(text[j]) && n <= arguments.size()) n = n * 10 + static_cast<size_t>(text[j++] - '0');
            // A slot the arguments do not fill stays as written rather than failing the whole text.
            if (j > i + 1 && j < text.size() && text[j] == '}' && n < arguments.size()) {
                out += arguments[n];
                i = j;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

bool Localization::KeyExist(std::string_view key) {
    return HasInstance() && S().instance->indexLanguage && S().instance->indexLanguage->KeyExist(key);
}

// KeyExist loads the record and proves the row exists, which is what allows Row to be dereferenced
// below. Commands are stored by the key's row, so the parameters file must follow the index's
// order.
std::optional<std::string> Localization::GetCommand(std::string_view key, std::string_view command) {
    if (!KeyExist(key) || !S().instance->parametersFile) return std::nullopt;
    return S().instance->parametersFile->GetParameter(static_cast<int>(*S().instance->indexLanguage->Row(key)), command);
}

bool Localization::CommandExist(std::string_view key) {
    if (!KeyExist(key) || !S().instance->parametersFile) return false;
    return S().instance->parametersFile->GetParameters(static_cast<int>(*S().instance->indexLanguage->Row(key))) != nullptr;
}

// Returns a copy, so the caller may change the list without touching the index.
std::vector<std::string> Localization::GetKeys() {
    if (!HasInstance() || !S().instance->indexLanguage) return {};
    return S().instance->indexLanguage->Keys;
}

std::string Localization::GetAllText() {
    if (!HasInstance() || !S().instance->selectedLanguageObject) return {};
    return S().instance->selectedLanguageObject->GetAllTexts();
}

std::string Localization::SubstituteVariables(std::string_view input, const std::vector<std::string>& variables) {
    return SubstituteVariables(input, false, variables);
}

// The table matters just for "{%key}"; saved variables, globals and numbers resolve without it.
// With no record the table stays null and keys come out unresolved.
std::string Localization::SubstituteVariables(std::string_view input, bool fallbackOnly,
                                              const std::vector<std::string>& variables) {
    const LanguageObject* table = nullptr;
    if (HasInstance())
        table = fallbackOnly ? S().instance->fallbackTable.get() : S().instance->selectedLanguageObject.get();
    return Substitute(input, table, variables);
}

// Lets a caller expand keys from a table that is not the selected one. Null is allowed and leaves
// the keys unresolved.
std::string Localization::SubstituteVariables(std::string_view input, const LanguageObject* customLang,
                                              const std::vector<std::string>& variables) {
    return Substitute(input, customLang, variables);
}

// ---- Line breaking -------------------------------------------------------------------------------

namespace {

// Marks a place where a line may break without drawing anything.
constexpr char32_t kZeroWidthSpace = 0x200B;

// Works in code points so that lengths count characters and a cut cannot fall inside a multi-byte
// sequence. The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9. Input is not validated: a stray byte
// becomes a code point of its own value, and a sequence cut off at the end uses the bytes there
// are.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < length && i + static_cast<size_t>(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(length);
    }
    return out;
}

std::string Encode(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) eng::AppendUtf8(out, cp);
    return out;
}

}  // namespace

std::string Localization::BreakWithInvisibleSpaces(std::string_view textToBreak, int maxCharacterLength) {
    const std::u32string text = Decode(textToBreak);
    // Text that fits, or a limit of zero or less, is returned unchanged, spaces included.
    if (maxCharacterLength <= 0 || text.size() <= static_cast<size_t>(maxCharacterLength)) return std::string(textToBreak);
    const size_t max = static_cast<size_t>(maxCharacterLength);
    std::vector<std::u32string> pieces(1);
    for (char32_t c : text) {
        // Both kinds of space end a piece and neither is kept; the pieces are rejoined with zero
        // width spaces below.
        if (c == U' ' || c == kZeroWidthSpace) pieces.emplace_back();
        else pieces.back().push_back(c);
    }
    std::u32string out;
    for (size_t p = 0; p < pieces.size(); ++p) {
        std::u32string piece = pieces[p];
        // A piece with a brace is never cut, because a mark inside a placeholder would alter the
        // key or name in it.
        const bool braces = piece.find(U'{') != std::u32string::npos || piece.find(U'}') != std::u32string::npos;
        if (!braces && piece.size() > max) {
            // Cuts into n + 1 parts, the last taking the remainder. Ten characters with max 4 give
            // n = 2 and step = 3; marks go in at 3 and then at 7, as the k - 1 marks already
            // inserted shift the text, leaving parts of 3, 3 and 4.
            const size_t n = piece.size() / max;
            const size_t step = piece.size() / (n + 1);
            for (size_t k = 1; k <= n; ++k) piece.insert(piece.begin() + static_cast<std::ptrdiff_t>(k * step + (k - 1)), kZeroWidthSpace);
        }
        if (p > 0 && !braces) out.push_back(kZeroWidthSpace);
        out += piece;
    }
    return Encode(out);
}

// ---- Text components -----------------------------------------------------------------------------

void Localization::AddOnLocalizeEvent(ILocalize* localize) {
    if (localize == nullptr) return;
    if (Localization* record = Instance()) {
        // Removing first keeps one handler per component, however often it registers.
        RemoveOnLocalizeEvent(localize);
        // The handler holds a bare pointer, so the component must call RemoveOnLocalizeEvent
        // before it is destroyed.
        record->localizeHandles[localize] = record->Localize.Add([localize] { localize->OnLocalize(); });
    }
    // Called at once, even without a record, so a new component need not wait for a language
    // change to draw its text.
    localize->OnLocalize();
}

void Localization::RemoveOnLocalizeEvent(ILocalize* localize) {
    // Looks at the instance directly instead of through HasInstance, so a component that
    // unregisters late does not load the record just for that. Removing an unregistered component
    // does nothing.
    if (!S().instance) return;
    Localization& record = *S().instance;
    const auto it = record.localizeHandles.find(localize);
    if (it == record.localizeHandles.end()) return;
    record.Localize.Remove(it->second);
    record.localizeHandles.erase(it);
}

// Makes the registered components redraw without changing the language; it does not load the
// record either.
void Localization::InvokeOnLocalize() {
    if (S().instance) S().instance->Localize.Invoke();
}

}  // namespace bm

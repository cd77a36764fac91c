/*
 * Looks up and edits the localisation tables, which are held as parallel lists. The index turns a
 * key into a row number by a linear search, and the same number picks the text in a language table
 * and the row of parameters, so these lists have to grow in the same order. A lookup that misses
 * gives nothing, an empty string or a null pointer, and an empty text or parameter reads as a
 * missing one. Material lookups instead fall back to the first entry of the pack.
 */
#include "services/localization/LocalizationTables.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace bm {

// Searches from the front, so the cost grows with the number of keys, and the first position wins
// if loaded data holds a key twice.
std::optional<size_t> IndexObject::Row(std::string_view key) const {
    const auto it = std::find(Keys.begin(), Keys.end(), key);
    if (it == Keys.end()) return std::nullopt;
    return static_cast<size_t>(it - Keys.begin());
}

std::string IndexObject::GetKey(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= Keys.size()) return {};
    return Keys[static_cast<size_t>(index)];
}

// Extends the index only. The key's row is the old size of Keys, and until the language tables and
// the parameters get a row at that position, lookups there give nothing.
bool IndexObject::AddKey(std::string key) {
    if (KeyExist(key)) {
        eng::Log::Info("Key " + key + " already exist");
        return false;
    }
    Keys.push_back(std::move(key));
    return true;
}

void IndexObject::AddLanguage() { Language.emplace_back(); }

void IndexObject::AddLanguage(std::string isoCode) {
    LanguageDefinition definition;
    definition.languageCode = std::move(isoCode);
    Language.push_back(std::move(definition));
}

void IndexObject::AddLanguage(std::string isoCode, std::string name, std::string origName,
                              std::string languageDirection, std::string fontTTF, std::string fontGtx) {
    // The fields are filled by position, so this list must follow the member order of
    // LanguageDefinition; the {} leaves languageHeader empty.
    Language.push_back(LanguageDefinition{std::move(isoCode), {}, std::move(name), std::move(origName),
                                          std::move(languageDirection), std::move(fontTTF), std::move(fontGtx)});
}

// The pointers lead into Language and hold only until that vector changes, so callers copy the
// strings out at once.
std::vector<const IndexObject::LanguageDefinition*> IndexObject::Supported(
    const std::vector<int>& supportedLanguages) const {
    std::vector<const LanguageDefinition*> out;
    if (supportedLanguages.empty()) {
        for (const LanguageDefinition& d : Language) out.push_back(&d);
        return out;
    }
    // Indexes outside the table are skipped, so positions can shift: with three languages, {2, 7,
    // 0} gives definitions 2 and 0, and position 1 of the result is language 0.
    for (int index : supportedLanguages)
        if (index >= 0 && static_cast<size_t>(index) < Language.size()) out.push_back(&Language[static_cast<size_t>(index)]);
    return out;
}

std::vector<std::string> IndexObject::EnglishLanguageNames(const std::vector<int>& supportedLanguages) const {
    std::vector<std::string> out;
    for (const LanguageDefinition* d : Supported(supportedLanguages)) out.push_back(d->languageEnName);
    return out;
}

std::vector<std::string> IndexObject::LocalizedLanguageNames(const std::vector<int>& supportedLanguages) const {
    std::vector<std::string> out;
    for (const LanguageDefinition* d : Supported(supportedLanguages)) out.push_back(d->languageOrig);
    return out;
}

std::vector<std::string> IndexObject::LanguageCodes(const std::vector<int>& supportedLanguages) const {
    std::vector<std::string> out;
    for (const LanguageDefinition* d : Supported(supportedLanguages)) out.push_back(d->languageCode);
    return out;
}

bool IndexObject::IsLineBreak(std::string_view currentString) {
    if (currentString.size() == 1) return currentString[0] == '\r' || currentString[0] == '\n';
    return false;   // the platform's line break is a single line feed, never two characters
}

std::optional<std::string> LanguageObject::GetText(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= Values.size()) return std::nullopt;
    const std::string& text = Values[static_cast<size_t>(row)];
    // An empty cell gives the same answer as a row beyond the table, so callers have one case to
    // test.
    if (text.empty()) return std::nullopt;
    return text;
}

std::string LanguageObject::GetAllTexts() const {
    std::string all;
    for (const std::string& text : Values) all += text;
    return all;
}

std::vector<std::string> LanguageObject::GetAllCharacters() const {
    std::vector<std::string> seen;
    const std::string all = GetAllTexts();
    // Walks the joined bytes one UTF-8 sequence at a time. Bytes of the form 10xxxxxx continue a
    // character: 61 C3 A9 61 splits into lengths 1, 2 and 1 and gives "a" and "é", the second "a"
    // being seen already.
    for (size_t i = 0; i < all.size();) {
        size_t length = 1;
        while (i + length < all.size() && (static_cast<unsigned char>(all[i + length]) & 0xC0) == 0x80) ++length;
        std::string character = all.substr(i, length);
        if (std::find(seen.begin(), seen.end(), character) == seen.end()) seen.push_back(std::move(character));
        i += length;
    }
    return seen;
}

std::optional<size_t> ParametersObject::Column(std::string_view key) const {
    const auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) return std::nullopt;
    return static_cast<size_t>(it - keys.begin());
}

// Duplicate names are not refused, but Column finds only the first of them. Rows already there are
// not widened and give nothing for the new names until assignParameter fills them.
void ParametersObject::AddHeaderParameters(const std::vector<std::string>& names) {
    keys.insert(keys.end(), names.begin(), names.end());
}

void ParametersObject::AddParameters(std::vector<std::string> row) { parameters.push_back({std::move(row)}); }

void ParametersObject::assignParameter(int index, std::string_view key, std::string parameter) {
    const std::optional<size_t> column = Column(key);
    if (!column || index < 0 || static_cast<size_t>(index) >= parameters.size()) return;
    std::vector<std::string>& row = parameters[static_cast<size_t>(index)].parameters;
    // A row may be shorter than the header, so it is widened just far enough: for column 3, a row
    // of one value grows to four, and cells 1 and 2 stay empty, which GetParameter reports as
    // nothing.
    if (row.size() <= *column) row.resize(*column + 1);
    row[*column] = std::move(parameter);
}

const ParametersObject::ParameterObject* ParametersObject::GetParameters(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= parameters.size()) return nullptr;
    return &parameters[static_cast<size_t>(index)];
}

std::optional<std::string> ParametersObject::GetParameter(int index, std::string_view key) const {
    const std::optional<size_t> column = Column(key);
    const ParameterObject* row = GetParameters(index);
    if (!column || row == nullptr || *column >= row->parameters.size()) return std::nullopt;
    const std::string& value = row->parameters[*column];
    if (value.empty()) return std::nullopt;
    return value;
}

std::optional<std::string> FontMaterialPack::GetMaterial(int Index) const {
    if (materials.empty()) return std::nullopt;
    // Below zero counts like beyond the end rather than reading before the pack.
    if (Index < 0 || static_cast<size_t>(Index) >= materials.size()) return materials.front();
    return materials[static_cast<size_t>(Index)];
}

// Matches any part of a name, so the pack's order decides between names that share the text. An
// answer of 0 means the first material or no match at all.
int FontMaterialPack::GetMaterialIndex(std::string_view matFinalName) const {
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i].find(matFinalName) != std::string::npos) return static_cast<int>(i);
    return 0;
}

}  // namespace bm

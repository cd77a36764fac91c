/*
 * Keeps named dates in a memory table backed by PlayerPrefs, loaded on the first read or update.
 * Storage has numbered keys that list the names and one key per name that holds the date. Each
 * update rewrites the whole table; AdvancedPlayerPrefs separately stores booleans as integers.
 */
#include "framework/save/DatesManager.h"

#include <algorithm>

#include "framework/save/ValueText.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/PlayerPrefs.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::DatesManager", [] { bm::DatesManager::ResetForTests(); });

}  // namespace

namespace bm {
namespace {

std::string IndexKey(size_t n) { return std::string(DatesManager::DateKey) + std::to_string(n); }
std::string ValueKey(std::string_view name) { return std::string(DatesManager::DateValueKey) + std::string(name); }

}  // namespace

// A function-local static exists from its first use, whatever order other files' statics are built
// in.
std::vector<std::pair<std::string, eng::DateTime>>& DatesManager::dates() {
    static std::vector<std::pair<std::string, eng::DateTime>> table;
    return table;
}

bool& DatesManager::dataLoaded() {
    static bool loaded = false;
    return loaded;
}

void DatesManager::LoadData() {
    auto& table = dates();
    table.clear();
    // Names are numbered from 0 and the walk ends at the first missing number, so a gap would hide
    // all later names.
    for (size_t n = 0; eng::PlayerPrefs::HasKey(IndexKey(n)); ++n) {
        const std::string name = eng::PlayerPrefs::GetString(IndexKey(n));
        // Repeats arise when a skipped entry shortens the table. If B in A, B, C is unreadable,
        // the next save writes A, C over the first two slots and the old C stays in the third.
        const bool known = std::any_of(table.begin(), table.end(), [&](const auto& e) { return e.first == name; });
        if (known) continue;
        // Dates stored by older builds stand under the bare name; they are read, never written there.
        std::string key = ValueKey(name);
        if (!eng::PlayerPrefs::HasKey(key)) key = name;
        if (!eng::PlayerPrefs::HasKey(key)) continue;
        const std::optional<eng::DateTime> date = ValueText::ParseDateTime(eng::PlayerPrefs::GetString(key));
        if (!date) continue;
        // The kind is set to Local on every loaded date, whatever the parsed text gave.
        table.emplace_back(name, date->SpecifyKind(eng::DateTimeKind::Local));
    }
    dataLoaded() = true;
}

void DatesManager::SaveData() {
    const auto& table = dates();
    for (size_t n = 0; n < table.size(); ++n) {
        eng::PlayerPrefs::SetString(IndexKey(n), table[n].first);
        eng::PlayerPrefs::SetString(ValueKey(table[n].first), ValueText::Format(table[n].second));
    }
}

void DatesManager::UpdateDate(std::string_view key, const eng::DateTime& date) {
    // Loading first matters: saving an unloaded table would overwrite the stored name list from
    // slot 0.
    if (!dataLoaded()) LoadData();
    auto& table = dates();
    const auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == key; });
    if (it != table.end()) it->second = date;
    else table.emplace_back(std::string(key), date);
    SaveData();
}

eng::DateTime DatesManager::GetDate(std::string_view key) {
    if (!dataLoaded()) LoadData();
    const auto& table = dates();
    const auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == key; });
    // An unknown name gives the minimum date, so callers need no separate check for a missing
    // entry.
    return it == table.end() ? eng::DateTime::MinValue() : it->second;
}

void DatesManager::ResetForTests() {
    dates().clear();
    // Clearing the flag makes the next access load from PlayerPrefs again; stored keys are left
    // alone.
    dataLoaded() = false;
}

void AdvancedPlayerPrefs::SetBool(std::string_view key, bool value) { eng::PlayerPrefs::SetInt(key, value ? 1 : 0); }

bool AdvancedPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    // Only 1 reads as true; a stored 2 gives false.
    return eng::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

}  // namespace bm

/*
 * Keeps an in-memory list of named dates and mirrors it to the player preferences. The list is
 * read on first use and shared by the whole process. A change goes to memory first, and then the
 * full list is written out again, numbered from 0.
 */
#include "economy/weekly/DateEvents.h"

#include <optional>

#include "framework/save/ValueText.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/PlayerPrefs.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::DateEvents", [] { bm::DateEvents::ResetForTests(); });

}  // namespace

namespace bm {
namespace {

struct Dates {
    bool exists = false;
    bool loaded = false;
    std::vector<std::pair<std::string, eng::DateTime>> entries;   // in the order they are saved

    // The pointer refers into entries and must not be kept across an insertion or a reload.
    eng::DateTime* Find(const std::string& name) {
        for (auto& [key, date] : entries)
            if (key == name) return &date;
        return nullptr;
    }
};

Dates& D() {
    static Dates dates;
    return dates;
}

}  // namespace

std::string DateEvents::DateToString(const eng::DateTime& date) { return ValueText::Format(date); }

std::optional<eng::DateTime> DateEvents::StringToDate(std::string_view text) {
    const auto date = ValueText::ParseDateTime(text);
    if (!date) return std::nullopt;
    return date->SpecifyKind(eng::DateTimeKind::Local);
}

void DateEvents::LoadDateData() {
    Dates& d = D();
    d.entries.clear();
    d.exists = true;
    // Reading stops at the first missing number, so the saved slots must have no gaps.
    for (int i = 0; eng::PlayerPrefs::HasKey(KeyPrefix + std::to_string(i)); ++i) {
        const std::string name = eng::PlayerPrefs::GetString(KeyPrefix + std::to_string(i));
        // This also absorbs leftover slots. If slots A, X, B are read and the date of X is
        // unreadable, the next save writes A, B to slots 0 and 1; slot 2 still says B and is
        // skipped here.
        if (!eng::PlayerPrefs::HasKey(name) || d.Find(name) != nullptr) continue;   // the first entry of a name wins
        // A date that does not read counts as none stored.
        if (const auto date = StringToDate(eng::PlayerPrefs::GetString(name))) d.entries.emplace_back(name, *date);
    }
    d.loaded = true;
}

eng::DateTime DateEvents::GetDate(const std::string& Key) {
    if (!D().loaded) LoadDateData();
    const eng::DateTime* date = D().Find(Key);
    return date != nullptr ? *date : eng::DateTime::MinValue();
}

void DateEvents::UpdateDatePair(const std::string& Key, const eng::DateTime& date) {
    // The stored dates must be in memory before saving. Otherwise the new name would be written to
    // slot 0 over an existing one.
    if (!D().exists) LoadDateData();
    if (eng::DateTime* stored = D().Find(Key)) *stored = date;
    else D().entries.emplace_back(Key, date);
    SaveDates();
}

void DateEvents::SaveDates() {
    int i = 0;
    for (const auto& [name, date] : D().entries) {
        eng::PlayerPrefs::SetString(KeyPrefix + std::to_string(i++), name);
        eng::PlayerPrefs::SetString(name, DateToString(date));
    }
}

// Clears memory only; the preferences stay, and the next call to GetDate or UpdateDatePair reads
// them again.
void DateEvents::ResetForTests() { D() = Dates{}; }

}  // namespace bm

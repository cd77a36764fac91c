/*
 * Holds the current locale behind a lock and looks up the app's texts for it. A locale comes in as
 * two parts or as a tag, which is parsed first and stored only if valid. AppString takes a copy of
 * the locale and tries the resource folders from the most specific to the default, so the lock is
 * not held during the lookup.
 */
#include "platform/services/DeviceLocale.h"

#include <mutex>
#include <utility>

#include "platform/core/ProcessState.h"
#include "platform/engine/Resources.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::DeviceLocale", [] { eng::DeviceLocale::ResetForTests(); });

}  // namespace

namespace eng {

namespace {

struct State {
    std::mutex lock;
    std::optional<DeviceLocale::Locale> locale = DeviceLocale::Locale{"en", "US"};
};

State& S() {
    static State state;
    return state;
}

// Accepts ASCII letters only, whatever the process locale; empty text fails, which is how ParseTag
// refuses "es-".
bool Letters(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

}  // namespace

std::optional<DeviceLocale::Locale> DeviceLocale::Current() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().locale;
}

void DeviceLocale::Set(std::string language, std::string country) {
    std::lock_guard<std::mutex> guard(S().lock);
    S().locale = Locale{std::move(language), std::move(country)};
}

void DeviceLocale::SetNone() {
    std::lock_guard<std::mutex> guard(S().lock);
    S().locale.reset();
}

// The tag is cut at its first dash or underscore: "pt_BR" gives pt and BR, "es" gives es and an
// empty country. "zh-Hans-CN" is refused, since the rest, "Hans-CN", is not all letters. Case is
// kept.
std::optional<DeviceLocale::Locale> DeviceLocale::ParseTag(std::string_view tag) {
    const size_t cut = tag.find_first_of("-_");
    const std::string_view language = tag.substr(0, cut);
    const std::string_view country = cut == std::string_view::npos ? std::string_view() : tag.substr(cut + 1);
    if (!Letters(language) || (cut != std::string_view::npos && !Letters(country))) return std::nullopt;
    return Locale{std::string(language), std::string(country)};
}

bool DeviceLocale::SetFromTag(std::string_view tag) {
    std::optional<Locale> locale = ParseTag(tag);
    if (!locale) return false;
    Set(std::move(locale->language), std::move(locale->country));
    return true;
}

void DeviceLocale::ResetForTests() { Set("en", "US"); }

std::optional<std::string> DeviceLocale::AppString(std::string_view name) {
    const std::shared_ptr<const Json> resources = Resources::LoadJson(ResourcesPath);
    if (!resources || !resources->is_object()) return std::nullopt;
    std::vector<std::string> folders;
    if (const std::optional<Locale> locale = Current()) {
        if (!locale->country.empty()) folders.push_back("values-" + locale->language + "-r" + locale->country);
        folders.push_back("values-" + locale->language);
    }
    folders.push_back("values");
    // For pt and BR the order is values-pt-rBR, values-pt, values. A folder that is missing or
    // lacks this text is passed over, so each name falls back on its own.
    for (const std::string& folder : folders) {
        const auto it = resources->find(folder);
        if (it == resources->end() || !it->is_object()) continue;
        const auto text = it->find(std::string(name));
        if (text != it->end() && text->is_string()) return text->get<std::string>();
    }
    return std::nullopt;
}

}  // namespace eng

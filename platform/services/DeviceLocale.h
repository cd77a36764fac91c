#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The phone's system locale and the app's own per-language string resources. The device and tests
// set the locale; en-US until set. The string resources are designer data under "AppResources/strings":
// an object of resource folders ("values", "values-es", "values-pt-rBR") mapping names to texts,
// chosen the way the phone does: language and region first, then language, then the default folder.
// Thread-safe.
class DeviceLocale {
public:
    struct Locale {
        std::string language;   // "en"
        std::string country;    // "US"; may be empty
    };

    static std::optional<Locale> Current();   // nothing when the phone reports no locale
    static void Set(std::string language, std::string country);
    static void SetNone();
    // "es-ES" or "es_ES" or "es"; nothing for a text that is not letters with an optional region.
    static std::optional<Locale> ParseTag(std::string_view tag);
    static bool SetFromTag(std::string_view tag);   // false, and nothing changes, for a bad tag
    static void ResetForTests();   // en-US

    // The app's string resource of that name for the current locale; nothing when the app's
    // resources cannot be had or hold no such string.
    static std::optional<std::string> AppString(std::string_view name);
    static constexpr const char* ResourcesPath = "AppResources/strings";
};

}  // namespace eng

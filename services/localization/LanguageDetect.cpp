/*
 * Reads a language code from the device locale or from the app's string resources, answering
 * English when the source has none.
 */
#include "services/localization/LanguageDetect.h"

#include "platform/core/Log.h"
#include "platform/services/DeviceLocale.h"

namespace bm {

std::string LanguageDetect::GetISODevice() {
    const auto locale = eng::DeviceLocale::Current();
    if (!locale || locale->language.empty()) {
        eng::Log::Info("locale null");
        return "en";
    }
    // A locale without a country gives the language alone, with no trailing dash.
    return locale->country.empty() ? locale->language : locale->language + "-" + locale->country;
}

std::string LanguageDetect::GetISODetected() {
    const auto code = eng::DeviceLocale::AppString("iso_language_code");
    if (!code) {
        eng::Log::Info("Null res");
        return "en";
    }
    return *code;
}

}  // namespace bm

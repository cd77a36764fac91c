#pragma once
#include <string>

namespace bm {

// The phone's language, as the localisation and the analytics need it.
class LanguageDetect {
public:
    // The system locale as language "-" country ("en-US"); "en", logged, when the phone has none.
    static std::string GetISODevice();
    // The app's own "iso_language_code" string, which the app's resources hold per language so that
    // the phone's locale picks it; "en", logged, when the resources cannot be had.
    static std::string GetISODetected();
};

}  // namespace bm

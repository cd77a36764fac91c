#pragma once
#include <functional>
#include <mutex>
#include <string>

namespace eng {

// The consent-management SDK's answer about the player's ad consent.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ToString(ConsentStatus status);

// The consent-management SDK, headless. A consent request first learns whether consent is needed
// here (the region answer, Required until set); when it is and none was obtained yet, the consent
// form opens and waits for the player: a test or the device's script presses one of its two buttons.
// A form that is not needed answers on the next frame. Answers reach the main thread. Thread-safe.
// The player's decision is kept in the save folder, as the SDK keeps it on the phone, so a later
// launch asks no more; a stored answer that cannot be read is moved aside and asked again.
class ConsentManagement {
public:
    static constexpr const char* StoredAnswerFileName = "consent.json";

    using FormClosed = std::function<void(ConsentStatus status)>;

    static ConsentStatus Status();
    static void SetDebugMode(bool on);
    static bool DebugMode();

    // Updates the status from the region answer, shows the form when it is required, then answers
    // with the status. A second request while the form is open replaces the first one's answer.
    static void LoadAndShowConsentFormIfRequired(FormClosed onClosed);
    // The privacy-options form of a player who already answered; closing it answers with the status.
    static void ShowPrivacyOptionsForm(FormClosed onClosed);

    static bool FormOpen();
    static std::string OpenFormName();   // "consent" or "privacy options"; empty when none is open
    // The player's choice on the open form: either button obtains a decision, and the form stores the
    // ad-technology providers agreed to in the preference "IABTCF_AddtlConsent" (every one for the
    // consent button, none for managed options). False when no form is open.
    static bool PressConsent();
    static bool PressManageOptions();

    // What the region asks for: Required or NotRequired.
    static void SetRegionAnswer(ConsentStatus status);
    // Unknown, region Required, no form, debug mode off; the stored answer is read again, as by a
    // new process.
    static void ResetForTests();
};

}  // namespace eng

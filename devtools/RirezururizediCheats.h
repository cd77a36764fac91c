#pragma once
#include <string>

#include "devtools/CheatMethods.h"

namespace bm {

// The framework's own cheats for testers. Main thread only.
class RirezururizediCheats : public CheatDefinition {
public:
    static constexpr const char* SettingsPath = "Cheats/CheatsSubscription";   // {"mailDomain": ...}

    // Closes every popup and opens the cheat menu as its button does.
    static void OpenCheatsPopup();
    // Sends the cheat-code request for the code and its parameters; the answer is redeemed like a
    // typed code.
    static void RunCheat(std::string cheat, std::string parameter);
    // Subscribes this device to the cheats server with the address (lower case; a bare user name
    // gets the maker's mail domain). An invalid address, or a server that is not reached over
    // HTTPS, sends nothing.
    static void SubscribeUser(std::string email);
    // The 6-character key must read as a 32-bit integer; else a toast and nothing is sent.
    static void VerifyUser(std::string key);
    static void DownloadSnapshot(std::string key);
    // Shows the touch-pointer overlay when hidden and hides it when shown.
    static void ShowPointers(bool withCross);
    // The sale-of-data and data-processing prompts: the first button switches tracking off, the
    // second on.
    static void OpenCCPAPopup();
    static void OpenGDPRPopup();
    static void OpenIronsourceTestSuite();

    // The maker's mail domain, from the settings; empty when the build has none.
    static std::string MailDomain();
    static const CheatClass& Class();

private:
    // Opting out closes the game once the player has read why.
    static void SetCCPATracking(bool value);
    static void SetGDPRTracking(bool value);
    static void QuitApp();
};

}  // namespace bm

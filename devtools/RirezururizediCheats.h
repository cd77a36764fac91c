#pragma once
#include "devtools/CheatMethods.h"

namespace bm {

// The framework's own cheats for testers. Main thread only.
class RirezururizediCheats : public CheatDefinition {
public:
    // Closes every popup and opens the cheat menu as its button does.
    static void OpenCheatsPopup();
    // The sale-of-data prompt: the first button switches tracking off, the second on.
    static void OpenCCPAPopup();

    static const CheatClass& Class();

private:
    // Opting out closes the game once the player has read why.
    static void SetCCPATracking(bool value);
    static void QuitApp();
};

}  // namespace bm

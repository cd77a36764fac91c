#pragma once
#include <string>

namespace eng {

// The device's clipboard, shared with the other apps: headless, a text kept in memory for the run.
// Thread-safe.
class Clipboard {
public:
    static void SetText(std::string text);
    static std::string Text();
};

}  // namespace eng

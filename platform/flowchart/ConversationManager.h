#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"

namespace eng {

// Plays a conversation script: each line is said in turn, "Name: text" by the active character of
// that name (in its say dialog, else the active one), any other line by the speaker before it.
// Empty lines are passed over.
class ConversationManager {
public:
    struct Item {
        std::string speaker;   // empty: the one before
        std::string text;
    };

    bool clearPrevious = true;
    bool waitForInput = true;
    bool fadeWhenDone = true;
    float waitForSeconds = 0.f;   // pause after each line, in game seconds

    static std::vector<Item> Parse(std::string_view script);
    // Says every line of the script and ends after the last.
    Routine DoConversation(std::string script);
};

}  // namespace eng

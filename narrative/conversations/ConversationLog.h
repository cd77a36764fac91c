#pragma once
#include <string>
#include <vector>

#include "platform/core/RecordJson.h"

namespace bm {

// What a row of the dialogue log shows.
enum class DialogueType : int { None = -1, PPDialogue = 0, PlayerAnswer = 1, PPDirectChoiceReply = 2, PPChoiceReply = 3, Separator = 4, DayTitle = 5 };

// One line of a played conversation as the log shows it: a localisation key (or the first part of
// one, which the stored answer completes).
struct Dialogue {
    std::string Key;
    bm::DialogueType DialogueType = bm::DialogueType::None;
    int dayNumber = 0;
    int conversationNumber = 0;
    int replyNumber = 0;
};
ENG_RECORD(Dialogue, Key, DialogueType, dayNumber, conversationNumber, replyNumber);

struct Conversation {
    int ConversationNumber = 0;
    std::vector<Dialogue> Dialogues;
};
ENG_RECORD(Conversation, ConversationNumber, Dialogues);

// The log of one conversation day, designer data beside its day flowchart.
struct Day {
    int DayNumber = 0;
    std::vector<Conversation> Conversations;
};
ENG_RECORD(Day, DayNumber, Conversations);

// One row of the log list and its height.
struct DialogueCellData {
    Dialogue dialogueData;
    float cellSize = 0.f;
};

}  // namespace bm

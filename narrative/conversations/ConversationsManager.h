#pragma once
#include <string>
#include <vector>

#include "framework/save/PersistentVariable.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Component.h"
#include "shell/registry/GameServices.h"

namespace bm {

struct ConversationCooldown {
    std::string conversation;
    double hours = 0.0;
};
ENG_RECORD(ConversationCooldown, conversation, hours);

struct ConversationsSaveData {
    std::string version = "1.0";
    std::vector<ConversationCooldown> cooldowns;
};
ENG_RECORD(ConversationsSaveData, version, cooldowns);

// The conversation progress, read once at start-up.
class ConversationsManager : public eng::Component, public ConversationsService {
public:
    PersistentVariable<std::string> progress{"d7f7e460-1d02-4f4e-8f39-c1706ae56977", "User", "Conversations"};
    std::vector<ConversationCooldown> cooldowns;   // designer-set
    ConversationsSaveData data;

    void Init() override;
    // The one place the partner's bubble learns whether to offer a conversation: only when one is
    // available and the conversations scene is there to play it, so a tap on the partner never
    // asks for a scene the game does not have.
    bool ShouldShowConversationBubble() const override;
    // The first day's conversation waits until progress has been stored; the days after it and
    // the cool-downs come with the conversations themselves.
    bool IsConversationAvailable() const { return progress.Value().empty(); }
};

}  // namespace bm

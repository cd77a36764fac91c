#include "narrative/conversations/ConversationsManager.h"

#include "platform/core/Log.h"

namespace bm {

void ConversationsManager::Init() {
    const std::string text = progress.Value();
    data = ConversationsSaveData{};
    if (!text.empty()) {
        if (auto record = eng::RecordJson::FromJson<ConversationsSaveData>(text)) data = *record;
        else eng::Log::Error("<color=red>Conversations record could not be read; a new one is used</color>");
    }
    data.cooldowns = cooldowns;
}

}  // namespace bm

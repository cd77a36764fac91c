#include "narrative/conversations/ConversationsManager.h"

#include "partner/bubble/BubbleController.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneManager.h"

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

bool ConversationsManager::ShouldShowConversationBubble() const {
    return eng::SceneManager::IsRegistered(BubbleController::ConversationsScene) && IsConversationAvailable();
}

}  // namespace bm

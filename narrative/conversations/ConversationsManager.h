#pragma once
#include <optional>
#include <string>

#include "framework/save/PersistentVariable.h"
#include "narrative/conversations/ConversationsSaveData.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "shell/registry/GameServices.h"

namespace bm {

// The daily conversations' saved progress: whether a conversation may play now and from when, the
// day to play (the next one made when due), the answers given. Every change is saved at once.
// Cool-downs run on the game clock.
class ConversationsManager : public eng::Component, public ConversationsService {
public:
    static constexpr const char* DayFlowchartsPath = "FlowvineFlowcharts/Conversations/DayConversations";
    static constexpr const char* UnreadableKey = "Conversations.Unreadable";

    PersistentVariable<std::string> persistentVariable{"d7f7e460-1d02-4f4e-8f39-c1706ae56977", "User", "Conversations"};
    ConversationsSaveData saveData;

    // Designer-set cool-downs: between days (days), after a day that ended on a later date
    // (hours), between the conversations of a day (seconds).
    int longCoolDown = 1;
    int shortCoolDown = 1;
    int conversationCoolDown = 60;
    // The number of day flowcharts; counted from the resources at Init when not set.
    std::optional<int> dayFlowchartCount;

    void Init() override;
    void Read();
    void Save();

    bool ShouldShowConversationBubble() const override;
    eng::DateTime GetNotificationDate() const override;
    ConversationAvailability ConversationAvailable() const;

    ConversationDay* GetAvailableConversationDay();
    ConversationDay* GetLastDay();
    ConversationDay* GetConversationDay(int dayNumber);
    void UpdateConversationDay(const ConversationDay& day);
    const ConversationChoice* GetConversationChoiceFromDay(int dayNumber, int conversationNumber);

protected:
    void OnDestroy() override;

private:
    bool writable = true;   // false while an unreadable record could not be kept aside
    bool initialized = false;
    eng::Subscription restored;
};

}  // namespace bm

#pragma once
#include <array>
#include <cstdint>

#include "partner/controller/PartnerControllerState.h"

namespace bm {

// The partner in a conversation; the dialogue commands play its talk, question and
// acknowledgement animations.
class PartnerConversationsState : public PartnerControllerState {
public:
    explicit PartnerConversationsState(PartnerController& p);
    void Enter() override;
    void Exit() override;

    void PlayTalk();   // the next of the five talks, with its voice cue
    void PlayQuestion();
    void PlayAknowledge();
    void PlayIdle();   // the hands may follow the finger again; the animation stays
    void PlayParameterId(int32_t id);

    int32_t CurrentParameter() const { return currentParameter; }
    int TalkIndex() const { return talkIndex; }

private:
    const int32_t idle, question, aknowledge;
    const std::array<int32_t, 5> talks;
    int32_t currentParameter;
    int talkIndex = 3;
};

}  // namespace bm

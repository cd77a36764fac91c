/*
 * Plays the partner's side of a dialogue by swapping one trigger at a time on body and face. Enter
 * starts the idle, the Play methods replace it through PlayParameterId, and Exit withdraws
 * whichever trigger was set last. The remembered parameter links these steps, so new animations
 * should go through PlayParameterId too.
 */
#include "partner/controller/PartnerConversationsState.h"

#include "partner/controller/PartnerController.h"
#include "platform/core/Random.h"
#include "partner/controller/GameAudio.h"

namespace bm {
// The current parameter copies idle, which works because idle is declared, and so initialised,
// before it.
PartnerConversationsState::PartnerConversationsState(PartnerController& p)
    : PartnerControllerState(p),
      idle(Hash("ConversationIdle")),
      question(Hash("ConversationQuestion")),
      aknowledge(Hash("ConversationAknowledge")),
      talks{Hash("ConversationTalk01"), Hash("ConversationTalk02"), Hash("ConversationTalk03"),
            Hash("ConversationTalk04"), Hash("ConversationTalk05")},
      currentParameter(idle) {}

void PartnerConversationsState::Enter() {
    talkIndex = eng::Random::Range(1, 6);
    currentParameter = idle;
    SetOnBoth(currentParameter);
    FaceCamera();
    Arms(Arm::Honour, Arm::Honour, Arm::Ignore, Arm::Ignore);
    RigOn();
}

void PartnerConversationsState::Exit() {
    ResetOnBoth(currentParameter);
    RigOff();
}

void PartnerConversationsState::PlayParameterId(int32_t id) {
    ResetOnBoth(currentParameter);
    currentParameter = id;
    SetOnBoth(currentParameter);
}

void PartnerConversationsState::PlayTalk() {
    // The hands stop following the grab finger for the talk and stay that way until PlayIdle or
    // another Arms call honours it again.
    Arms(Arm::Ignore, Arm::Ignore, Arm::Keep, Arm::Keep);
    // The index advances before it is used: after 3 comes talk 4, after 5 comes talk 1. The value
    // drawn in Enter is therefore the talk before the first one heard.
    talkIndex = talkIndex >= 5 ? 1 : talkIndex + 1;
    // The voice lasts about as long as the talk it goes with.
    if (ProjectAudioManager* audio = GameAudio()) {
        switch (talkIndex) {
            case 1: audio->PlayTalk3Sec(); break;
            case 2:
            case 3: audio->PlayTalk2Sec(); break;
            default: audio->PlayTalk1_25Sec(); break;
        }
    }
    // Talks are numbered from 1 and the array from 0, so talk 4 is read from element 3.
    PlayParameterId(talks[static_cast<size_t>(talkIndex - 1)]);
}

void PartnerConversationsState::PlayQuestion() {
    Arms(Arm::Ignore, Arm::Ignore, Arm::Keep, Arm::Keep);
    PlayParameterId(question);
}

void PartnerConversationsState::PlayAknowledge() {
    if (ProjectAudioManager* audio = GameAudio()) audio->PlayCelebrateVoice();
    Arms(Arm::Ignore, Arm::Ignore, Arm::Keep, Arm::Keep);
    PlayParameterId(aknowledge);
}

void PartnerConversationsState::PlayIdle() { Arms(Arm::Honour, Arm::Honour, Arm::Keep, Arm::Keep); }

}  // namespace bm

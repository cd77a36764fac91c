/*
 * Shows the partner's mood while it rests, optionally after one random idle. Enter picks between
 * the two by firstTimeExecuted, LogicUpdate waits for the random idle to near its end, and
 * RefreshMoodAnimation turns the day's task counts into a trigger on body and face. The flag is
 * only cleared here, so a caller that wants the random idle must set it before the state is
 * entered.
 */
#include "partner/controller/PartnerMoodIdleState.h"

#include "partner/controller/PartnerController.h"
#include "partner/bubble/BubbleController.h"
#include "platform/core/Random.h"

namespace bm {
PartnerMoodIdleState::PartnerMoodIdleState(PartnerController& p)
    : PartnerControllerState(p),
      moodHappy(Hash("MoodHappy")),
      moodNeutral(Hash("MoodNeutral")),
      moodSad(Hash("MoodSad")),
      randomIdle(Hash("RandomIdle")),
      randomIdleIndex(Hash("RandomIdleIndex")),
      currentMood(moodNeutral) {}

void PartnerMoodIdleState::Enter() {
    const eng::Animator* body = Body();
    // Taken before any trigger is set, so that LogicUpdate can tell the old animation from the
    // random idle. Without it, the progress of the old animation could end the wait at once.
    stateHashAtEntry = body != nullptr ? body->GetCurrentAnimatorStateInfo(0).fullPathHash : 0;
    FaceCamera();
    RigOn();
    if (bm::BubbleController* bubble = partner.BubbleController()) {
        bubble->SetActive(true);
        bubble->StartCheckingStatus();
    }
    normalizedTime = 0.f;
    if (firstTimeExecuted) {
        // The index goes to the body alone, and before the trigger, so it is in place when the
        // random idle is chosen.
        if (eng::Animator* a = Body()) a->SetFloat(randomIdleIndex, static_cast<float>(eng::Random::Range(0, 9)));
        SetOnBoth(randomIdle);
    } else {
        RefreshMoodAnimation();
    }
}

void PartnerMoodIdleState::Exit() {
    // Either the mood or the random idle may have been triggered last, so both are withdrawn.
    ResetOnBoth(currentMood);
    ResetOnBoth(randomIdle);
    RigOff();
}

void PartnerMoodIdleState::LogicUpdate() {
    if (!firstTimeExecuted) return;
    const eng::Animator* body = Body();
    if (body == nullptr) return;
    const eng::AnimatorStateInfo info = body->GetCurrentAnimatorStateInfo(0);
    // Still in the state that played when the room was entered: the random idle has not begun.
    if (info.fullPathHash == stateHashAtEntry) return;
    normalizedTime = info.normalizedTime;
    // Normalised time counts in lengths of the animation: a 4 s idle hands over after 3.6 s.
    // Clearing the flag makes this happen once.
    if (normalizedTime >= 0.9f) {
        firstTimeExecuted = false;
        RefreshMoodAnimation();
    }
}

void PartnerMoodIdleState::RefreshMoodAnimation() {
    // Has to come before the new mood is stored, because afterwards the old trigger's id is lost.
    ResetOnBoth(currentMood);
    // Stays happy until the onboarding is finished, whatever the tasks say.
    int32_t mood = moodHappy;
    if (OnboardingFinished()) {
        const DailyTasksService* tasks = partner.DailyTasks();
        const int done = tasks != nullptr ? tasks->DailyTasksCount() : 0;
        const int total = tasks != nullptr ? tasks->DailyTotalTasks() : 0;
        // With 3 tasks, 0 done is sad, 1 or 2 neutral and 3 happy. This test comes first, so a day
        // with no tasks, or no task service, also gives sad.
        if (done <= 0) mood = moodSad;
        else if (done < total) mood = moodNeutral;
        else mood = moodHappy;
    }
    currentMood = mood;
    SetOnBoth(currentMood);
}

}  // namespace bm

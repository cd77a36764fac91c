/*
 * Gives a dusty one state class per phase, from spawning to disappearing. Each subclass passes the
 * dusty and its own trigger name to the shared base, which keeps both for Enter and Exit. The
 * subclasses all override Enter and none overrides Exit, so leaving any of them runs the base
 * Exit.
 */
#pragma once
#include <cstdint>
#include <string>

#include "framework/kit/State.h"

namespace bm {

class TapRewardGameObject;

// A dusty's state; each one sets its animator trigger on entry and resets it on exit.
class TapRewardState : public State {
public:
    explicit TapRewardState(TapRewardGameObject* tapReward, std::string trigger = {});
    // An override replaces this one, so the trigger is set for a subclass only if its Enter calls
    // TapRewardState::Enter.
    void Enter() override;
    void Exit() override;

protected:
    TapRewardGameObject* tapReward;
    std::string trigger;
    int32_t animationParameterId = 0;
};

class TapRewardSpawnState : public TapRewardState {
public:
    explicit TapRewardSpawnState(TapRewardGameObject* tapReward) : TapRewardState(tapReward, "Spawn") {}
    void Enter() override;
};

// Hops about until its lifetime ends.
class TapRewardIdleState : public TapRewardState {
public:
    explicit TapRewardIdleState(TapRewardGameObject* tapReward) : TapRewardState(tapReward, "Idle") {}
    void Enter() override;
    void LogicUpdate() override;

    // The hop's progress lives in these members, so a state object entered a second time still has
    // the old values unless they are set again.
    float height = 0.35f;
    float jumpLerp = 0.f;
    float waitLerp = 0.f;
    float sineValue = 0.f;
    float previousSineValue = 0.f;
    float displacement = 0.f;
    float currentDisplacement = 0.f;
    int bouncesCount = 0;
    bool isWaiting = false;
};

class TapRewardSuccessState : public TapRewardState {
public:
    explicit TapRewardSuccessState(TapRewardGameObject* tapReward) : TapRewardState(tapReward, "Success") {}
    void Enter() override;
};

class TapRewardFailState : public TapRewardState {
public:
    explicit TapRewardFailState(TapRewardGameObject* tapReward) : TapRewardState(tapReward, "Fail") {}
    void Enter() override;
};

class TapRewardDisappearState : public TapRewardState {
public:
    explicit TapRewardDisappearState(TapRewardGameObject* tapReward) : TapRewardState(tapReward, "Disappear") {}
    void Enter() override;
};

}  // namespace bm

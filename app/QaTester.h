#pragma once
#include <chrono>
#include <string>

#include "platform/engine/Component.h"

namespace bm::app {

// A tester's hands on the QA device, beside the built-in player: each run, once push messaging has
// its token, it gives the pushes waiting for the device a moment to come in, then logs the cheat
// uses the device keeps and the value of one saved variable; on the first run it also subscribes
// the device to the cheats server, types the QA access code into the code field and then a reward
// code, and logs what the field shows. Made only on the QA device.
class QaTester : public eng::Component {
public:
    enum class Step { WaitField, WaitToken, Listen, Report, WaitSubscribed, TypeAccess, WaitAccess, TypeReward, WaitReward, Done };
    Step step = Step::WaitField;
    std::string mail = "qa@brackenmoor.example";
    std::string accessCode = "ñWarbleQuip";
    std::string rewardCode = "gems50";
    std::string watchedVariable = "User:Days";
    // How long a server answer is waited for, on the wall clock: servers answer in real time,
    // however fast the frames are stepped.
    std::chrono::milliseconds patience{10'000};
    std::chrono::milliseconds listenFor{1'500};   // for pushes waiting on the backend

    static constexpr const char* LogPrefix = "QA tester: ";

protected:
    void Update() override;

private:
    bool Press(const std::string& code);
    void Give(const std::string& why);
    void StartWaiting() { since = std::chrono::steady_clock::now(); }
    bool OutOfPatience() const { return std::chrono::steady_clock::now() - since > patience; }
    std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
};

}  // namespace bm::app

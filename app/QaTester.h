#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bm {
class ModalWithClosePopup;
}

namespace bm::app {

// A tester's hands on the QA device, beside the built-in player: each run, once push messaging has
// its token, it gives the pushes waiting for the device a moment to come in, then logs the cheat
// uses the device keeps, the value of one saved variable and the soft currency; it logs the soft
// currency again as the game quits. The built-in player waits until the report, so between the last
// run's end and the report only the pushes move the balance. On the first run it then subscribes the
// device to the cheats server, confirms it with the key mailed to its mailbox, types the QA access
// code into the code field and then a reward code, and logs what the field shows. On later runs it first opens the cheat menu's time section, enters
// letters and then shifts beyond the bound, logs the clock's offset and the result line after each,
// and resets the clock before closing the menu. Made only on the QA device.
class QaTester : public eng::Component {
public:
    enum class Step { WaitField, WaitToken, Listen, Report, OpenMenu, PickTimeSection, ShiftTime, CloseMenu, WaitMenuClosed,
                      WaitSubscribed, WaitMail, WaitVerified, TypeAccess, WaitAccess, TypeReward, WaitReward, Done };
    Step step = Step::WaitField;
    std::string mail = "qa@brackenmoor.example";
    // The tester's mail: the folder where the cheats server's keys arrive, one file per address
    // holding lines "device DEVICE key KEY" (the backend's --mailbox). Set for the run.
    static inline std::filesystem::path mailbox;
    std::string accessCode = "ñWarbleQuip";
    std::string rewardCode = "gems50";
    std::string watchedVariable = "User:Days";
    // How long a server answer is waited for, on the wall clock: servers answer in real time,
    // however fast the frames are stepped.
    std::chrono::milliseconds patience{10'000};
    std::chrono::milliseconds listenFor{1'500};   // for pushes waiting on the backend

    static constexpr const char* LogPrefix = "QA tester: ";
    // The days and hours entered into the time section, in turn: none of them may move the clock.
    struct Shift {
        std::string days, hours;
    };
    std::vector<Shift> shifts{{"abc", ""}, {"4000", ""}, {"", "-99999"}};

    // While it does, the built-in player waits.
    static bool HoldsTheRoad();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Go(Step next);   // the next step, waited for from now
    void ReleaseTheRoad();
    bool ShiftTimeOnce();   // false once every shift is typed
    bool Press(const std::string& code);
    std::optional<std::string> MailedKey() const;   // the latest key mailed for this device
    void Give(const std::string& why);
    void StartWaiting() { since = std::chrono::steady_clock::now(); }
    bool OutOfPatience() const { return std::chrono::steady_clock::now() - since > patience; }
    std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
    size_t shiftsTyped = 0;
    bool timePicked = false;
    eng::Ref<ModalWithClosePopup> closingMenu;
    int framesInStep = 0;
    bool verified = false, verifyFailed = false;
};

}  // namespace bm::app

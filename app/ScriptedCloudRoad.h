#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "platform/core/Subscription.h"

namespace bm::app {

// The built-in player's cloud road, taken when the phone has a Google account and the game a
// backend. After the onboarding it opens the account screen from the HUD (a player who signed in
// with Google before first waits for the game's start-up sign-in), signs in with Google on the
// sign-in panel (from the create-account panel it first goes back to it; signed in from an earlier
// start without the games service, it logs out first), opens the signed-in panel, which reads the
// cloud save, and then: answers the conflict panel when it asks (keeping the cloud save, the game
// starts again from its first scene; keeping its own, it waits for the upload), reads the error
// when the cloud save cannot be used, or else closes the screen. After its road it uploads its save
// from the signed-in panel, unless the conflict panel asked, the cloud save could not be read or
// signing in failed.
class ScriptedCloudRoad {
public:
    using Tap = std::function<bool(const std::string& objectName)>;
    explicit ScriptedCloudRoad(Tap tap) : tap(std::move(tap)), conflictAnswer(answer) {}

    // What the player answers when the conflict panel asks, for the players made from now on in
    // this process: the cloud's save unless told otherwise.
    enum class ConflictAnswer { KeepCloud, KeepLocal };
    static void AnswerConflicts(ConflictAnswer next) { answer = next; }
    static void ResetForTests() { answer = ConflictAnswer::KeepCloud; }

    // The phone has a Google account and the game talks to a backend.
    static bool Wanted();
    // One step of the sign-in and download, taken between the player's pauses; true once over
    // (at once when the road is not wanted).
    bool SignInAndDownload();
    // One step of the upload; true once over.
    bool Upload();

private:
    enum class Step { OpenScreen, ChoosePanel, WaitSignIn, ShowSignedIn, WaitDownload, WaitKeptLocal, WaitReload, Close, Done };
    enum class UploadStep { OpenScreen, Press, Wait, Close, Done };

    bool Open();      // taps the HUD's account button
    bool Close();     // taps the screen's close button
    // Gives the backend's client a moment to hand over an answer, then whether the wait begun by
    // the last Begin() has run too long.
    bool TimedOut();
    void Begin() { since = std::chrono::steady_clock::now(); }
    void ReadConflict() const;

    static inline ConflictAnswer answer = ConflictAnswer::KeepCloud;

    Tap tap;
    ConflictAnswer conflictAnswer;
    bool waitedForStart = false;
    Step step = Step::OpenScreen;
    UploadStep uploadStep = UploadStep::OpenScreen;
    bool uploadLater = false;
    bool uploaded = false, denied = false;
    std::chrono::steady_clock::time_point since;
    eng::Subscription uploadWatch, deniedWatch;
};

}  // namespace bm::app

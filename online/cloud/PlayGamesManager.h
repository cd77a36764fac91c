#pragma once
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/services/PlayGames.h"

namespace bm {

// The game's only door to the games service: the client's set-up, the sign-ins, the backend
// sign-in with the server code, and the one saved game that holds the cloud envelope.
class PlayGamesManager : public eng::Component {
public:
    static constexpr const char* SAVE_FILE_NAME = "brackenmoor-save";
    static constexpr int MinimumAge = 16;
    using SignInEvent = eng::Event<const void*>;

    static inline SignInEvent OnPlayGamesSignInEvent;

    static void InitPlayGames();
    static bool IsInitialized() { return initialized; }
    static void IsInitialized(bool value) { initialized = value; }
    static bool IsAuthenticated();
    static void AuthenticatePlayGamesOnStart();
    static void AuthenticatePlayGames(bool silent);
    static void OnPlayGamesSignIn(bool success);
    static void LinkFirebase();
    static void ReadPlayGamesSave(std::function<void(const std::string&)> onSuccess, std::function<void()> onError);
    static void SaveDataToPlayGamesCloud(const std::string& text, std::function<void()> onSuccess, std::function<void()> onError);
    static void DeleteGameData();
    static void DeleteSavedGame(eng::SavedGameRequestStatus status, const eng::SavedGameMetadata& game);
    // The device's local time as "MM/dd/yyyy h:mm tt", for the saved game's description.
    static std::string DeviceDate();

    static void ResetForTests();

protected:
    void Awake() override;

private:
    static inline bool initialized = false;
};

// Prepares the client at start-up and, for an adult who signed in with Google before, signs in.
class PlayGamesSetup : public eng::Component {
public:
    // Written when a Google sign-in succeeds, deleted at log-out.
    static constexpr const char* AlreadyLoggedKey = "IsAlreadyLoggedWithGoogle";

protected:
    void Awake() override;
};

}  // namespace bm

/*
 * Signs the player in to the games service, hands its server auth code to the cloud
 * authentication, and reads, writes and deletes the one saved game. The client has to be
 * configured before it is used, so both Awake methods go through InitPlayGames, which a shared
 * flag limits to one run. The saved-game methods are chains of asynchronous callbacks: the file is
 * opened first, and the read, commit or delete follows only when the open succeeded. Reads and
 * writes report to the caller through a success or an error callback, while a deletion reports its
 * failures only to the log.
 */
#include "online/cloud/PlayGamesManager.h"

#include <cstdio>

#include "framework/tools/DebugUtils.h"
#include "online/CCPA.h"
#include "online/backend/FirebaseManager.h"
#include "online/backend/GoogleAuthenticationManager.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/CloudAuth.h"

namespace bm {

using eng::SavedGameRequestStatus;

namespace {
bool Succeeded(SavedGameRequestStatus status) { return status == SavedGameRequestStatus::Success; }
const char* kNoService = "CloudSave. ReadPlayGamesSave savedGameClient is null";
}  // namespace

void PlayGamesManager::Awake() {
    // A missing age reads as 0, which is below 16, so a player who has not given an age is treated
    // like one who is too young.
    if (eng::PlayerPrefs::GetInt(CCPA::PlayerAgeKey, 0) < MinimumAge) return;
    if (!FirebaseManager::IsEnabled()) {
        eng::Log::Error("CloudSave. PlayGamesPlatform disabled");
        return;
    }
    InitPlayGames();
}

void PlayGamesSetup::Awake() {
    // The client is set up whatever the player's age; the conditions below hold back only the
    // sign-in. The stored age is looked for before isMinor is asked, so an unanswered age question
    // never leads to a sign-in here.
    PlayGamesManager::InitPlayGames();
    if (eng::PlayerPrefs::HasKey(AlreadyLoggedKey) && eng::PlayerPrefs::HasKey(CCPA::PlayerAgeKey) && !CCPA::isMinor())
        PlayGamesManager::AuthenticatePlayGamesOnStart();
}

void PlayGamesManager::InitPlayGames() {
    // Two components call this at start-up, in either order. The later call must leave the client
    // alone, since it is already active.
    if (initialized) return;
    eng::PlayGamesClientConfiguration configuration;
    // Saved games and the server auth code are requested here because the save methods and
    // LinkFirebase depend on them later. The configuration has to be handed over before Activate.
    configuration.enableSavedGames = true;
    configuration.requestServerAuthCode = true;
    configuration.forceRefresh = false;
    configuration.requestIdToken = true;
    eng::PlayGamesClient::InitializeInstance(configuration);
    eng::PlayGamesClient::SetDebugLogEnabled(true);
    eng::PlayGamesClient::Activate();
    initialized = true;
}

bool PlayGamesManager::IsAuthenticated() { return eng::PlayGamesClient::IsAuthenticated(); }

// Unlike AuthenticatePlayGames, this only logs the outcome: OnPlayGamesSignIn does not run, so no
// event is raised and no link check starts.
void PlayGamesManager::AuthenticatePlayGamesOnStart() {
    if (IsAuthenticated()) return;
    eng::PlayGamesClient::Authenticate(false, [](eng::SignInStatus status) {
        if (status == eng::SignInStatus::Success) eng::Log::Info("CloudSave. PlayGames authentication at game start TRUE ");
        else eng::Log::Error(std::string("CloudSave. PlayGames authentication at game start failed: ") + eng::ToString(status));
    });
}

void PlayGamesManager::AuthenticatePlayGames(bool silent) {
    if (IsAuthenticated()) {
        // A player who is already signed in takes the same path as a fresh success, so listeners
        // hear the event on each such call, not only on the first.
        OnPlayGamesSignIn(true);
        return;
    }
    eng::PlayGamesClient::Authenticate(silent, [](eng::SignInStatus status) { OnPlayGamesSignIn(status == eng::SignInStatus::Success); });
}

void PlayGamesManager::OnPlayGamesSignIn(bool success) {
    if (!success) {
        eng::Log::Info("CloudSave. PlayGames sign in failed");
        return;
    }
    // The player record is needed only for the greeting. When there is none, the event and the
    // link check below still go ahead.
    if (const auto player = eng::PlayGamesClient::LocalPlayer())
        eng::Log::Info("CloudSave. Play Games Service sign In. Hello, " + player->name + " (" + player->id + ")");
    // The event carries no data, hence the null argument. It is raised before the link check is
    // started.
    OnPlayGamesSignInEvent.Invoke(nullptr);
    GoogleAuthenticationManager::CheckLinkWithPlayGames();
}

// Linking takes two requests in a row: the games service gives a server code, then a credential
// made from that code signs the user in to the cloud authentication. Neither result is returned to
// the caller.
void PlayGamesManager::LinkFirebase() {
    if (!IsAuthenticated()) {
        eng::Log::Info("CloudSave. Play Games isn't authenticated yet, can't link it with Firebase");
        return;
    }
    // The code and the credential made from it stay out of the log.
    eng::PlayGamesClient::GetServerAuthCode([](const std::string& code) {
        // An empty code means the service gave none, so the chain stops before a credential is
        // built from it.
        if (code.empty()) {
            eng::Log::Error("CloudSave. Play Games server auth code is null. Can't link with Firebase");
            return;
        }
        eng::CloudAuth::SignInWithCredential(eng::AuthCredential::PlayGames(code), [](const eng::AuthTask& task) {
            if (task.IsCanceled()) eng::Log::Error("CloudSave. Firebase PlayGames auth was canceled.");
            else if (task.IsFaulted()) eng::Log::Error("CloudSave. Firebase PlayGames auth got error: " + task.Failure());
            else if (task.user)
                eng::Log::Info("CloudSave. Firebase user sign in: " + task.user->displayName + " (" + task.user->uid + ")");
        });
    });
}

void PlayGamesManager::ReadPlayGamesSave(std::function<void(const std::string&)> onSuccess, std::function<void()> onError) {
    // Captures a copy of onError, because the callbacks below may run after this method has
    // returned. An empty callback is skipped, so callers may pass none.
    auto fail = [onError] {
        if (onError) onError();
    };
    eng::SavedGameClient* games = eng::PlayGamesClient::SavedGame();
    if (games == nullptr) {
        eng::Log::Info(kNoService);
        return fail();
    }
    // Network only, so a stale cached copy is not taken for the cloud save. If devices left
    // conflicting versions, the most recently saved one wins without asking the player.
    games->OpenWithAutomaticConflictResolution(
        SAVE_FILE_NAME, eng::DataSource::ReadNetworkOnly, eng::ConflictResolutionStrategy::UseMostRecentlySaved,
        [games, onSuccess, fail](SavedGameRequestStatus status, const eng::SavedGameMetadata& game) {
            if (!Succeeded(status)) {
                eng::Log::Info(std::string("CloudSave. OpenWithAutomaticConflictResolution error, status: ") + eng::ToString(status));
                return fail();
            }
            eng::Log::Info("CloudSave. Game opened: filename is " + game.filename + ", last modified is " + game.LastModifiedText());
            // The open yields only metadata; the bytes need this second request, which can fail on
            // its own and then also ends in onError.
            games->ReadBinaryData(game, [onSuccess, fail](SavedGameRequestStatus read, const std::string& bytes) {
                if (!Succeeded(read)) {
                    eng::Log::Warning(std::string("CloudSave. ReadBinaryData error, status: ") + eng::ToString(read));
                    return fail();
                }
                // The whole envelope holds the whole save: debug output only.
                eng::Log::Debug("CloudSave. ReadGameProgress success, data is " + bytes);
                if (onSuccess) onSuccess(bytes);
            });
        });
}

void PlayGamesManager::SaveDataToPlayGamesCloud(const std::string& text, std::function<void()> onSuccess, std::function<void()> onError) {
    auto fail = [onError] {
        if (onError) onError();
    };
    eng::SavedGameClient* games = eng::PlayGamesClient::SavedGame();
    if (games == nullptr) {
        eng::Log::Info(kNoService);
        return fail();
    }
    // The text is captured by copy, since the caller's string may be gone by the time the file is
    // open. Source and conflict rule match those of ReadPlayGamesSave, so both work on the same
    // version.
    games->OpenWithAutomaticConflictResolution(
        SAVE_FILE_NAME, eng::DataSource::ReadNetworkOnly, eng::ConflictResolutionStrategy::UseMostRecentlySaved,
        [games, text, onSuccess, fail](SavedGameRequestStatus status, const eng::SavedGameMetadata& game) {
            if (!Succeeded(status)) {
                eng::Log::Info(std::string("CloudSave. OpenWithAutomaticConflictResolution error, status: ") + eng::ToString(status));
                return fail();
            }
            // A successful status is not enough here: the commit needs metadata that is still open
            // for writing.
            if (!game.isOpen) {
                eng::Log::Info("CloudSave. SaveDataToPlayGamesCloud rejected, game is not open");
                return fail();
            }
            // Taken once, after the open, so that the log line and the saved game's description
            // show the same time.
            const std::string date = DeviceDate();
            eng::Log::Info("CloudSave. SaveDataToPlayGamesCloud, date: " + date);
            eng::SavedGameUpdate update;
            update.description = "Saved game at " + date;
            games->CommitUpdate(game, update, text, [onSuccess, fail](SavedGameRequestStatus commit, const eng::SavedGameMetadata& written) {
                if (!Succeeded(commit)) {
                    eng::Log::Warning("CloudSave. Failed to write play games data");
                    return fail();
                }
                eng::Log::Info("CloudSave. Play games data has been written to " + written.filename);
                if (onSuccess) onSuccess();
            });
        });
}

void PlayGamesManager::DeleteGameData() {
    eng::SavedGameClient* games = eng::PlayGamesClient::SavedGame();
    if (games == nullptr) return;
    // A cached entry is good enough for a deletion, so this open does not insist on the network as
    // the read and the save do.
    games->OpenWithAutomaticConflictResolution(SAVE_FILE_NAME, eng::DataSource::ReadCacheOrNetwork,
                                               eng::ConflictResolutionStrategy::UseLongestPlaytime, &DeleteSavedGame);
}

void PlayGamesManager::DeleteSavedGame(SavedGameRequestStatus status, const eng::SavedGameMetadata& game) {
    // Passed as a plain function pointer, this method has no captures and has to ask for the
    // client again. It may be null by now, which is logged like a failed open.
    eng::SavedGameClient* games = eng::PlayGamesClient::SavedGame();
    if (Succeeded(status) && games != nullptr) {
        games->Delete(game);
        return;
    }
    eng::Log::Error(DebugUtils::Colorize("There's an error while trying to delete this saved game", "red", true));
}

std::string PlayGamesManager::DeviceDate() {
    const eng::DateTime now = eng::DeviceClock::Now();
    // Hours 0 and 12 both leave remainder 0 and must be written as 12: hour 0 gives 12 AM, 12
    // gives 12 PM and 15 gives 3 PM.
    const int hour12 = now.Hour() % 12 == 0 ? 12 : now.Hour() % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %d:%02d %s", now.Month(), now.Day(), now.Year(), hour12, now.Minute(),
                  now.Hour() < 12 ? "AM" : "PM");
    return text;
}

void PlayGamesManager::ResetForTests() {
    // Lets the next InitPlayGames configure the client again. The platform client itself is not
    // shut down here.
    initialized = false;
    OnPlayGamesSignInEvent.Clear();
}

}  // namespace bm

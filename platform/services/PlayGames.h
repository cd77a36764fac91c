#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace eng {

// How a sign-in to the games service ended.
enum class SignInStatus { Success, UiSignInRequired, Canceled, NetworkError, InternalError, NotInitialized };
const char* ToString(SignInStatus status);

// How a saved-game request ended; only Success counts.
enum class SavedGameRequestStatus { Success = 1, TimeoutError = -1, InternalError = -2, AuthenticationError = -3, BadInputError = -4 };
const char* ToString(SavedGameRequestStatus status);

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
// Which copy wins when the service holds two; the service here keeps one copy per name, so the
// policy is carried for the request and checked only for being one of these.
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseMostRecentlySaved, UseOriginal, UseUnmerged };

struct PlayGamesClientConfiguration {
    bool enableSavedGames = false;
    bool requestServerAuthCode = false;
    bool forceRefresh = false;
    bool requestIdToken = false;
};

struct PlayGamesPlayer {
    std::string id;
    std::string name;
    std::string email;
};

struct SavedGameMetadata {
    std::string filename;
    std::string description;
    int64_t lastModifiedMs = 0;   // since 1970, UTC
    int64_t totalTimePlayedMs = 0;
    bool isOpen = false;          // only an opened saved game can be read, committed or deleted
    // "yyyy-MM-dd HH:mm:ss" UTC, or "never" for a saved game not written yet.
    std::string LastModifiedText() const;
};

struct SavedGameUpdate {
    std::string description;
    std::optional<int64_t> playedTimeMs;
};

// The saved games of the signed-in player. Answers come on the main thread in a later frame; a
// request without an answer inside the transport's time limit ends as TimeoutError.
class SavedGameClient {
public:
    using Opened = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using Read = std::function<void(SavedGameRequestStatus, const std::string& bytes)>;

    void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                             ConflictResolutionStrategy strategy, Opened done);
    void ReadBinaryData(const SavedGameMetadata& game, Read done);
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update, const std::string& bytes, Opened done);
    // Nothing answers; a saved game that is not open is left alone.
    void Delete(const SavedGameMetadata& game);
};

// The device's games-service client. The device's Google account is a setting of the device (none
// until set); a sign-in makes the games service's player of that account this device's, and the
// service keeps that player's saved games, so devices on one account share them. The access token
// is held in memory only and never logged; a silent sign-in works once this save folder has signed
// in interactively before (only the account name is kept for it). Talks over the cloud client's
// connection; without one every request fails.
class PlayGamesClient {
public:
    static constexpr const char* SignedInFileName = "games_account.json";

    static void SetDeviceAccount(std::string account);
    static std::string DeviceAccount();

    static void InitializeInstance(const PlayGamesClientConfiguration& configuration);
    static bool Initialized();
    static PlayGamesClientConfiguration Configuration();
    static void SetDebugLogEnabled(bool enabled);
    static bool DebugLogEnabled();
    // Makes the client the platform's social service.
    static void Activate();
    static bool Activated();

    // Interactive: the account chooser, which a device without an account ends as Canceled.
    static void Authenticate(bool silent, std::function<void(SignInStatus)> done);
    static bool IsAuthenticated();
    static std::optional<PlayGamesPlayer> LocalPlayer();
    // A one-time code / an ID token for the cloud backend; empty when not signed in, not asked
    // for in the configuration, or when the service refuses.
    static void GetServerAuthCode(std::function<void(const std::string& code)> done);
    static void GetIdToken(std::function<void(const std::string& idToken)> done);
    static void SignOut();

    // Nothing unless initialised with saved games.
    static SavedGameClient* SavedGame();

    static void ResetForTests();
};

}  // namespace eng

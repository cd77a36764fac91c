#include "platform/services/PlayGames.h"

#include <ctime>
#include <fstream>
#include <iterator>

#include "platform/core/Base64.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/SafePath.h"
#include "platform/services/CloudBackendClient.h"
#include "platform/services/PlayGamesProtocol.h"

namespace eng {

namespace gw = gameswire;
using detail::CloudClient;
using detail::WireAnswer;

namespace {

struct State {
    std::string deviceAccount;
    bool initialized = false;
    PlayGamesClientConfiguration configuration;
    bool debugLog = false;
    bool activated = false;
    std::optional<PlayGamesPlayer> player;
    std::string accessToken;   // a secret: memory only
    int signIns = 0;           // bumped by every sign-in and sign-out, so late answers are dropped
    SavedGameClient savedGames;
};

State& S() {
    static State state;
    return state;
}

std::filesystem::path SignedInFile() { return Application::PersistentDataPath() / PlayGamesClient::SignedInFileName; }

std::string TextOf(const OrderedJson& object, const char* member) {
    if (!object.is_object()) return {};
    const auto found = object.find(member);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

int64_t NumberOf(const OrderedJson& object, const char* member) {
    const auto found = object.find(member);
    return found != object.end() && found->is_number_integer() ? found->get<int64_t>() : 0;
}

// The account this save folder signed in with before; empty when none. An unreadable record is
// kept aside.
std::string RememberedAccount() {
    std::error_code ec;
    if (!std::filesystem::exists(SignedInFile(), ec)) return {};
    std::ifstream in(SignedInFile(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<OrderedJson> json = ParseOrderedJson(text);
    const std::string account = json ? TextOf(*json, "account") : "";
    if (account.empty()) {
        std::string error;
        const auto aside = SafePath::MoveAside(SignedInFile(), error);
        Log::Error("Play Games: the signed-in account record cannot be read; it was kept aside as " +
                   (aside ? aside->filename().string() : "(not moved: " + error + ")"));
    }
    return account;
}

// `answered` runs on the main thread with the answer and its parsed body (an object, or nothing).
void Call(const char* path, const OrderedJson& body,
          std::function<void(const WireAnswer&, const std::optional<OrderedJson>&)> answered) {
    CloudClient::Get().Call("POST", path, DumpCompact(body), [answered = std::move(answered)](const WireAnswer& wire) {
        detail::PostToMain([answered, wire] {
            std::optional<OrderedJson> json = wire.reached ? ParseOrderedJson(wire.body) : std::nullopt;
            if (json && !json->is_object()) json.reset();
            answered(wire, json);
        });
    });
}

void Later(std::function<void()> step) { detail::PostToMain(std::move(step)); }

SavedGameRequestStatus StatusOf(const WireAnswer& wire, const std::optional<OrderedJson>& json) {
    if (!wire.reached) return SavedGameRequestStatus::TimeoutError;
    if (wire.Ok()) return json ? SavedGameRequestStatus::Success : SavedGameRequestStatus::InternalError;
    if (wire.status == 401) return SavedGameRequestStatus::AuthenticationError;
    if (wire.status == 400) return SavedGameRequestStatus::BadInputError;
    return SavedGameRequestStatus::InternalError;
}

SavedGameMetadata MetadataOf(const OrderedJson& json) {
    SavedGameMetadata m;
    m.filename = TextOf(json, "name");
    m.description = TextOf(json, "description");
    m.lastModifiedMs = NumberOf(json, "lastModified");
    m.totalTimePlayedMs = NumberOf(json, "playedTimeMs");
    m.isOpen = true;
    return m;
}

// A saved-game request of the signed-in player; a player not signed in fails without a request.
void SavedGameCall(const char* path, OrderedJson body,
                   std::function<void(SavedGameRequestStatus, const std::optional<OrderedJson>&)> done) {
    if (S().accessToken.empty()) {
        Later([done] { done(SavedGameRequestStatus::AuthenticationError, std::nullopt); });
        return;
    }
    body["accessToken"] = S().accessToken;
    Call(path, body, [done](const WireAnswer& wire, const std::optional<OrderedJson>& json) {
        const SavedGameRequestStatus status = StatusOf(wire, json);
        done(status, status == SavedGameRequestStatus::Success ? json : std::nullopt);
    });
}

}  // namespace

const char* ToString(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::UiSignInRequired: return "UiSignInRequired";
        case SignInStatus::Canceled: return "Canceled";
        case SignInStatus::NetworkError: return "NetworkError";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::NotInitialized: return "NotInitialized";
    }
    return "InternalError";
}

const char* ToString(SavedGameRequestStatus status) {
    switch (status) {
        case SavedGameRequestStatus::Success: return "Success";
        case SavedGameRequestStatus::TimeoutError: return "TimeoutError";
        case SavedGameRequestStatus::InternalError: return "InternalError";
        case SavedGameRequestStatus::AuthenticationError: return "AuthenticationError";
        case SavedGameRequestStatus::BadInputError: return "BadInputError";
    }
    return "InternalError";
}

std::string SavedGameMetadata::LastModifiedText() const {
    if (lastModifiedMs <= 0) return "never";
    const std::time_t seconds = static_cast<std::time_t>(lastModifiedMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

void SavedGameClient::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource, ConflictResolutionStrategy,
                                                          Opened done) {
    SavedGameCall(gw::kSnapshotOpen, {{"name", filename}}, [done](SavedGameRequestStatus status, const std::optional<OrderedJson>& json) {
        if (done) done(status, json ? MetadataOf(*json) : SavedGameMetadata{});
    });
}

void SavedGameClient::ReadBinaryData(const SavedGameMetadata& game, Read done) {
    if (!game.isOpen) {
        Later([done] {
            if (done) done(SavedGameRequestStatus::BadInputError, "");
        });
        return;
    }
    SavedGameCall(gw::kSnapshotRead, {{"name", game.filename}}, [done](SavedGameRequestStatus status, const std::optional<OrderedJson>& json) {
        std::string bytes;
        if (status == SavedGameRequestStatus::Success) {
            std::optional<std::string> decoded = Base64::Decode(TextOf(*json, "data"));
            if (decoded) bytes = std::move(*decoded);
            else status = SavedGameRequestStatus::InternalError;
        }
        if (done) done(status, bytes);
    });
}

void SavedGameClient::CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update, const std::string& bytes,
                                   Opened done) {
    if (!game.isOpen) {
        Later([done] {
            if (done) done(SavedGameRequestStatus::BadInputError, SavedGameMetadata{});
        });
        return;
    }
    OrderedJson body = {{"name", game.filename},
                        {"description", update.description},
                        {"playedTimeMs", update.playedTimeMs.value_or(game.totalTimePlayedMs)},
                        {"data", Base64::Encode(bytes)}};
    SavedGameCall(gw::kSnapshotCommit, std::move(body), [done](SavedGameRequestStatus status, const std::optional<OrderedJson>& json) {
        if (done) done(status, json ? MetadataOf(*json) : SavedGameMetadata{});
    });
}

void SavedGameClient::Delete(const SavedGameMetadata& game) {
    if (!game.isOpen) return;
    SavedGameCall(gw::kSnapshotDelete, {{"name", game.filename}}, [](SavedGameRequestStatus status, const std::optional<OrderedJson>&) {
        if (status != SavedGameRequestStatus::Success)
            Log::Warning(std::string("Play Games: the saved game could not be deleted: ") + ToString(status));
    });
}

void PlayGamesClient::SetDeviceAccount(std::string account) { S().deviceAccount = std::move(account); }
std::string PlayGamesClient::DeviceAccount() { return S().deviceAccount; }

void PlayGamesClient::InitializeInstance(const PlayGamesClientConfiguration& configuration) {
    S().configuration = configuration;
    S().initialized = true;
}

bool PlayGamesClient::Initialized() { return S().initialized; }
PlayGamesClientConfiguration PlayGamesClient::Configuration() { return S().configuration; }
void PlayGamesClient::SetDebugLogEnabled(bool enabled) { S().debugLog = enabled; }
bool PlayGamesClient::DebugLogEnabled() { return S().debugLog; }
void PlayGamesClient::Activate() { S().activated = true; }
bool PlayGamesClient::Activated() { return S().activated; }

void PlayGamesClient::Authenticate(bool silent, std::function<void(SignInStatus)> done) {
    auto answer = [done](SignInStatus status) {
        Later([done, status] {
            if (done) done(status);
        });
    };
    if (!S().initialized) return answer(SignInStatus::NotInitialized);
    const std::string account = S().deviceAccount;
    if (account.empty()) return answer(silent ? SignInStatus::UiSignInRequired : SignInStatus::Canceled);
    if (silent && RememberedAccount() != account) return answer(SignInStatus::UiSignInRequired);
    const int attempt = ++S().signIns;
    Call(gw::kSignIn, {{"account", account}, {"device", DeviceInfo::UniqueIdentifier()}},
         [done, account, attempt](const WireAnswer& wire, const std::optional<OrderedJson>& json) {
             if (attempt != S().signIns) return;   // signed out or signed in again meanwhile
             SignInStatus status = SignInStatus::Success;
             if (!wire.reached) status = SignInStatus::NetworkError;
             else if (!wire.Ok() || !json) status = SignInStatus::InternalError;
             const OrderedJson player = json && json->contains("player") ? (*json)["player"] : OrderedJson();
             const std::string token = json ? TextOf(*json, "accessToken") : "";
             if (status == SignInStatus::Success && (TextOf(player, "id").empty() || token.empty()))
                 status = SignInStatus::InternalError;
             if (status == SignInStatus::Success) {
                 S().player = PlayGamesPlayer{TextOf(player, "id"), TextOf(player, "name"), TextOf(player, "email")};
                 S().accessToken = token;
                 if (!SafePath::WriteFileAtomic(SignedInFile(), DumpCompact(OrderedJson{{"account", account}})))
                     Log::Warning("Play Games: the signed-in account could not be kept; the next start signs in interactively");
             }
             if (done) done(status);
         });
}

bool PlayGamesClient::IsAuthenticated() { return !S().accessToken.empty(); }
std::optional<PlayGamesPlayer> PlayGamesClient::LocalPlayer() { return S().player; }

namespace {

// A token-like answer of the signed-in player: `member` of the answer, or empty.
void AskForSecret(bool wanted, const char* path, const char* member, std::function<void(const std::string&)> done) {
    if (!wanted || S().accessToken.empty()) {
        Later([done] {
            if (done) done("");
        });
        return;
    }
    Call(path, {{"accessToken", S().accessToken}}, [done, member](const WireAnswer& wire, const std::optional<OrderedJson>& json) {
        if (done) done(wire.Ok() && json ? TextOf(*json, member) : "");
    });
}

}  // namespace

void PlayGamesClient::GetServerAuthCode(std::function<void(const std::string&)> done) {
    AskForSecret(S().configuration.requestServerAuthCode, gw::kServerAuthCode, "authCode", std::move(done));
}

void PlayGamesClient::GetIdToken(std::function<void(const std::string&)> done) {
    AskForSecret(S().configuration.requestIdToken, gw::kIdToken, "idToken", std::move(done));
}

void PlayGamesClient::SignOut() {
    ++S().signIns;
    S().player.reset();
    std::error_code ec;
    std::filesystem::remove(SignedInFile(), ec);
    if (S().accessToken.empty()) return;
    const std::string token = std::move(S().accessToken);
    S().accessToken.clear();
    CloudClient::Get().Call("POST", gw::kSignOut, DumpCompact(OrderedJson{{"accessToken", token}}), nullptr);
}

SavedGameClient* PlayGamesClient::SavedGame() {
    return S().initialized && S().configuration.enableSavedGames ? &S().savedGames : nullptr;
}

void PlayGamesClient::ResetForTests() { S() = State{}; }

}  // namespace eng

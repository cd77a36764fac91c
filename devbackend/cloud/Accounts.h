#pragma once
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devbackend/RouteGroup.h"
#include "devbackend/StateFile.h"

namespace devbackend {

class PlayGames;

// The cloud backend's authentication: users with their providers (e-mail and password, Google,
// Play Games, or none for a guest), sessions with short-lived ID tokens and refresh tokens, and the
// backend's error codes for what it refuses. A Google account is one user: its Google credential
// and its Play Games player's credential sign in to the same user. Passwords and tokens are kept as
// digests only. Five wrong passwords in a row lock an address's sign-in for a minute.
class Accounts : public RouteGroup {
public:
    struct Provider {
        std::string providerId;
        std::string uid;   // the user's id at the provider (the address for "password")
        std::string displayName;
        std::string email;
    };
    struct User {
        std::string uid;
        std::string displayName;
        std::string email;
        bool anonymous = false;
        std::vector<Provider> providers;
        std::string passwordSalt;
        std::string passwordKey;
    };

    static constexpr int kWrongPasswordsBeforeLock = 5;

    void Mount(LoopbackServer& server) override;
    std::vector<std::string> Report() const override;

    // Google and Play Games credentials are checked with the games service.
    void TrustGames(PlayGames& games) { this->games = &games; }
    // Keeps users and sessions in the file from now on, starting from what it holds; an unusable
    // file is moved aside (`notice` says where) and the group starts empty.
    bool UseStateFile(StateFile file, std::string* error = nullptr, std::string* notice = nullptr);

    std::optional<User> UserWithEmail(const std::string& email) const;
    std::optional<User> UserWithId(const std::string& uid) const;
    size_t UserCount() const;
    // The addresses reset mails went to, in order.
    std::vector<std::string> ResetMails() const;

    // How long after a sign-in a deletion still counts as recent (five minutes unless set).
    void SetRecentLoginWindow(std::chrono::seconds window);
    void SetIdTokenLifetime(std::chrono::seconds lifetime);
    void SetLockTime(std::chrono::seconds time);

private:
    using Clock = std::chrono::steady_clock;
    struct Session {
        std::string uid;
        std::chrono::system_clock::time_point signedInAt;
    };
    struct IdToken {
        std::string refreshDigest;   // the session it belongs to
        Clock::time_point expires;
    };
    struct Lock {
        int wrongInARow = 0;
        Clock::time_point until{};
    };
    struct Refusal {
        int code;
        std::string message;
        int status = 400;
    };
    using Json = nlohmann::ordered_json;
    // The outcome of a request: a refusal or the answer's body.
    struct Outcome {
        std::optional<Refusal> refusal;
        Json body;
    };

    Outcome SignUp(const Json& body);
    Outcome SignInWithPassword(const Json& body);
    Outcome SignInAnonymously();
    Outcome SignInWithCredential(const Json& body);
    Outcome Link(const Json& body);
    Outcome Unlink(const Json& body);
    Outcome Reauthenticate(const Json& body);
    Outcome UpdateProfile(const Json& body);
    Outcome Delete(const Json& body);
    Outcome SendPasswordReset(const Json& body);
    Outcome Token(const Json& body);
    Outcome SignOut(const Json& body);

    // All under the lock.
    Outcome SignedIn(const std::string& uid, std::optional<std::chrono::system_clock::time_point> since = std::nullopt);
    Json UserJson(const User& user) const;
    User* FindByEmail(const std::string& email);
    User* FindByProvider(const std::string& providerId, const std::string& providerUid);
    // The user behind the body's ID token (with its session), or the refusal.
    std::optional<Refusal> Authorise(const Json& body, User*& user, std::string* refreshDigest = nullptr);
    // The user a credential names and the provider it gives; a refusal for a credential that is not
    // valid. `user` stays null for a credential no user holds yet.
    std::optional<Refusal> ReadCredential(const Json& credential, Provider& provider, User*& user, bool forSignIn);
    std::optional<Refusal> CheckPassword(User& user, const std::string& password);
    std::string NewUid();
    void Persist();

    mutable std::mutex lock;
    PlayGames* games = nullptr;
    std::map<std::string, User> users;   // by uid
    std::map<std::string, Session> sessions;   // refresh-token digest -> session
    std::map<std::string, IdToken> idTokens;   // ID-token digest -> its session
    std::map<std::string, Lock> locks;         // by lower-case address
    std::vector<std::string> resetMails;
    std::vector<std::string> report;
    std::chrono::seconds recentLogin{300};
    std::chrono::seconds idTokenLifetime{3600};
    std::chrono::seconds lockTime{60};
    StateFile state;
};

}  // namespace devbackend

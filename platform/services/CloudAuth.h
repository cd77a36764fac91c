#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/services/AuthError.h"

namespace eng {

// One sign-in provider of a user: its id ("password", "google.com", "playgames.google.com") and
// the user as that provider knows them.
struct UserInfo {
    std::string providerId;
    std::string uid;
    std::string displayName;
    std::string email;
};

// A user of the cloud backend as its client sees them.
struct AuthUser {
    std::string uid;
    std::string displayName;
    std::string email;
    bool isAnonymous = false;
    std::vector<UserInfo> providerData;
};

// What proves a user to the backend: an address and password, a Google ID token, or a Play Games
// server authorisation code. It holds secrets: never written to the log.
struct AuthCredential {
    std::string providerId;
    std::string email;
    std::string password;
    std::string idToken;
    std::string authCode;

    static AuthCredential EmailAndPassword(std::string email, std::string password);
    static AuthCredential Google(std::string idToken);
    static AuthCredential PlayGames(std::string authCode);
};

// A backend error inside a failed task.
struct AuthException {
    AuthError code = AuthError::Failure;
    std::string message;
};

// How an asynchronous request of the authentication client ended.
struct AuthTask {
    enum class State { Completed, Faulted, Canceled };
    State state = State::Completed;
    std::vector<AuthException> errors;   // a faulted task's inner errors
    std::optional<AuthUser> user;        // the user a completed sign-in or change left signed in

    bool IsCompleted() const { return state == State::Completed; }
    bool IsFaulted() const { return state == State::Faulted; }
    bool IsCanceled() const { return state == State::Canceled; }
    // The failure as text: each inner error's name and message.
    std::string Failure() const;

    static AuthTask Done(std::optional<AuthUser> user = std::nullopt);
    static AuthTask Failed(AuthError code, std::string message);
    static AuthTask Cancelled();
};

// The cloud backend's authentication client. It talks to the backend through the cloud client's
// connection; every answer, and every state change, comes on the main thread in a later frame.
// It keeps its session (the user and a refresh token) across runs in a file of the save folder that
// only its owner can read, and follows the save folder: a device of another folder has its own.
// Without a connection every request fails as a network failure.
class CloudAuth {
public:
    using Done = std::function<void(const AuthTask&)>;
    using TokenDone = std::function<void(const AuthTask&, const std::string& idToken)>;

    static constexpr const char* SessionFileName = "auth_session.json";

    // The signed-in user, restored from the stored session at first use.
    static std::optional<AuthUser> CurrentUser();
    // Raised after every sign-in (also of the user already signed in) and when the user goes.
    static Event<>& StateChanged();

    static void CreateUserWithEmailAndPassword(const std::string& email, const std::string& password, Done done);
    static void SignInWithEmailAndPassword(const std::string& email, const std::string& password, Done done);
    // An anonymous user already signed in answers with itself.
    static void SignInAnonymously(Done done);
    static void SignInWithCredential(const AuthCredential& credential, Done done);
    // The rest need a signed-in user (NoSignedInUser otherwise).
    static void LinkWithCredential(const AuthCredential& credential, Done done);
    static void Unlink(const std::string& providerId, Done done);
    static void Reauthenticate(const AuthCredential& credential, Done done);
    static void UpdateProfile(const std::string& displayName, Done done);
    // The user is gone and signed out.
    static void Delete(Done done);
    static void SendPasswordResetEmail(const std::string& email, Done done);
    // The user's ID token; a fresh one is asked for when forced or when the one held has expired.
    // A session the backend no longer knows ends with a sign-out.
    static void GetIdToken(bool forceRefresh, TokenDone done);
    // Ends the session here and at the backend.
    static void SignOut();

    // Every request still waiting for its answer ends at once as cancelled (the device dropping
    // them); an answer that comes later is ignored.
    static void CancelPending();
    static int Pending();

    static void ResetForTests();
};

}  // namespace eng

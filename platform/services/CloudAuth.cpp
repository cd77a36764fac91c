/*
 * Signs users in against the cloud backend, keeps the session of the save folder on disk and
 * renews its ID token. A public call goes through Request, or through UserRequest when it needs
 * the user's token; the answer is posted back to the main thread, turned into an AuthTask, applied
 * to the session, and then reported to the caller's callback. All of this shares one unlocked
 * State, so calls belong on the main thread. EnsureStarted has to run before the session or its
 * file is used.
 */
#include "platform/services/CloudAuth.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/SafePath.h"
#include "platform/services/CloudAuthProtocol.h"
#include "platform/services/CloudBackendClient.h"

namespace eng {

namespace aw = authwire;
using detail::CloudClient;
using detail::WireAnswer;

namespace {

using Clock = std::chrono::steady_clock;
// A token is renewed a little before the backend would refuse it.
constexpr std::chrono::seconds kTokenMargin{30};
constexpr const char* kNetworkFailure =
    "A network error (such as timeout, interrupted connection or unreachable host) has occurred.";

// The user and the refresh token are stored on disk. The ID token and its expiry live in memory,
// so a restored session begins without them.
struct Session {
    AuthUser user;
    std::string refreshToken;
    std::string idToken;
    Clock::time_point idTokenExpires{};
};

// Has no mutex: answers from the backend are moved to the main thread before they touch it.
struct State {
    bool started = false;
    std::filesystem::path folder;   // the save folder the session belongs to
    std::optional<Session> session;
    Event<> stateChanged;
    std::map<int, std::function<void()>> pending;   // request id -> its cancellation
    int nextRequest = 1;
};

State& S() {
    static State state;
    return state;
}

std::filesystem::path SessionFile() { return S().folder / CloudAuth::SessionFileName; }

OrderedJson UserToJson(const AuthUser& user) {
    OrderedJson providers = OrderedJson::array();
    for (const UserInfo& p : user.providerData)
        providers.push_back({{"providerId", p.providerId}, {"uid", p.uid}, {"displayName", p.displayName}, {"email", p.email}});
    return {{"uid", user.uid}, {"displayName", user.displayName}, {"email", user.email},
            {"isAnonymous", user.isAnonymous}, {"providers", providers}};
}

// A missing member, a non-text value and a non-object all give an empty text instead of an
// exception, so {"uid": 5} reads as no uid.
std::string TextOf(const OrderedJson& object, const char* member) {
    if (!object.is_object()) return {};
    const auto found = object.find(member);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A uid is the one thing required. Other members may be missing and then stay empty, or false for
// isAnonymous.
std::optional<AuthUser> UserFromJson(const OrderedJson& json) {
    if (!json.is_object() || TextOf(json, "uid").empty()) return std::nullopt;
    AuthUser user;
    user.uid = TextOf(json, "uid");
    user.displayName = TextOf(json, "displayName");
    user.email = TextOf(json, "email");
    const auto anonymous = json.find("isAnonymous");
    user.isAnonymous = anonymous != json.end() && anonymous->is_boolean() && anonymous->get<bool>();
    if (const auto providers = json.find("providers"); providers != json.end() && providers->is_array())
        for (const OrderedJson& p : *providers)
            user.providerData.push_back(UserInfo{TextOf(p, "providerId"), TextOf(p, "uid"), TextOf(p, "displayName"),
                                                 TextOf(p, "email")});
    return user;
}

// The provider picks which secrets are sent. Any provider other than password and Google is sent
// with its authCode, so a new kind of credential needs its own branch.
OrderedJson CredentialJson(const AuthCredential& c) {
    if (c.providerId == aw::kPasswordProvider)
        return {{"providerId", c.providerId}, {"email", c.email}, {"password", c.password}};
    if (c.providerId == aw::kGoogleProvider) return {{"providerId", c.providerId}, {"idToken", c.idToken}};
    return {{"providerId", c.providerId}, {"authCode", c.authCode}};
}

void StoreSession() {
    // Needs a session: the optional is dereferenced without a test.
    const Session& s = *S().session;
    const OrderedJson stored = {{"user", UserToJson(s.user)}, {"refreshToken", s.refreshToken}};
    // Only the owner of the save folder may read a refresh token.
    if (!SafePath::WriteFileAtomic(SessionFile(), DumpCompact(stored), true))
        Log::Error("Cloud auth: the session could not be kept; the next run starts signed out");
}

// Does not raise stateChanged; the callers do that once the session is gone.
void ForgetSession() {
    S().session.reset();
    std::error_code ec;
    std::filesystem::remove(SessionFile(), ec);
}

// The session of this save folder, read once per folder.
void EnsureStarted() {
    State& s = S();
    const std::filesystem::path folder = Application::PersistentDataPath();
    // A changed save folder falls through, so the session of the former folder is dropped and the
    // new folder's file is read.
    if (s.started && s.folder == folder) return;
    s.started = true;
    // Must be set before SessionFile is called below, which builds its path from it.
    s.folder = folder;
    s.session.reset();
    std::error_code ec;
    if (!std::filesystem::exists(SessionFile(), ec)) return;
    std::ifstream in(SessionFile(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<OrderedJson> json = ParseOrderedJson(text);
    std::optional<AuthUser> user = json && json->is_object() && json->contains("user") ? UserFromJson((*json)["user"]) : std::nullopt;
    const std::string refresh = json ? TextOf(*json, "refreshToken") : "";
    // A session needs both parts. Moving the file away keeps its content from being overwritten by
    // the next sign-in.
    if (!user || refresh.empty()) {
        std::string error;
        const auto aside = SafePath::MoveAside(SessionFile(), error);
        Log::Error("Cloud auth: the stored session cannot be read; it was kept aside as " +
                   (aside ? aside->filename().string() : "(not moved: " + error + ")") + " and the client starts signed out");
        return;
    }
    // The empty ID token makes WithIdToken fetch a fresh one at the first request that needs it.
    s.session = Session{*user, refresh, "", Clock::time_point{}};
}

// Runs `step` on the main thread in a later frame.
void Later(std::function<void()> step) { detail::PostToMain(std::move(step)); }

// Sorts an answer into network failure, success or a refusal with the backend's code. A completed
// task guarantees that body holds a JSON object, which is why callers may dereference it without a
// test.
AuthTask TaskFromAnswer(const WireAnswer& wire, std::optional<OrderedJson>& body) {
    if (!wire.reached) return AuthTask::Failed(AuthError::NetworkRequestFailed, kNetworkFailure);
    body = ParseOrderedJson(wire.body);
    if (wire.Ok()) {
        if (body && body->is_object()) return AuthTask::Done();
        return AuthTask::Failed(AuthError::Failure, "the backend's answer could not be read");
    }
    // An answer {"error": {"code": 12, "message": "no"}} gives WrongPassword with the message no.
    // A refusal without a whole-number code falls to the general Failure below.
    if (body && body->is_object() && body->contains("error") && (*body)["error"].is_object()) {
        const OrderedJson& error = (*body)["error"];
        const auto code = error.find("code");
        if (code != error.end() && code->is_number_integer())
            return AuthTask::Failed(AuthErrorFromCode(code->get<long>()), TextOf(error, "message"));
    }
    return AuthTask::Failed(AuthError::Failure, "the backend refused the request: " + wire.error);
}

// One request to the backend; `answered` runs on the main thread with the outcome and the answer's
// body, unless the request was cancelled first, when `done` hears of the cancellation instead.
void Request(const char* path, const OrderedJson& body, CloudAuth::Done done,
             std::function<void(AuthTask, const std::optional<OrderedJson>&)> answered) {
    const int id = S().nextRequest++;
    S().pending[id] = [done] {
        if (done) done(AuthTask::Cancelled());
    };
    CloudClient::Get().Call("POST", path, DumpCompact(body), [id, answered = std::move(answered)](const WireAnswer& wire) {
        Later([id, answered, wire] {
            // Erasing claims the request: it works once, so a request ends either in its answer or
            // in its cancellation, never both.
            if (S().pending.erase(id) == 0) return;   // cancelled meanwhile
            std::optional<OrderedJson> json;
            AuthTask task = TaskFromAnswer(wire, json);
            answered(std::move(task), json);
        });
    });
}

// A signed-in answer becomes the session; raises the state change.
AuthTask TakeSession(const OrderedJson& body) {
    std::optional<AuthUser> user = body.contains("user") ? UserFromJson(body["user"]) : std::nullopt;
    const std::string idToken = TextOf(body, "idToken");
    const std::string refresh = TextOf(body, "refreshToken");
    // Checked before anything changes, so an incomplete answer leaves the present session as it
    // was.
    if (!user || idToken.empty() || refresh.empty())
        return AuthTask::Failed(AuthError::Failure, "the backend's sign-in answer could not be read");
    // A missing lifetime counts as 0 and leaves the token already expired, so the next use renews
    // it. With 3600 the token is used for 3570 seconds, the margin of 30 taken off.
    const auto expiresIn = body.contains("expiresIn") && body["expiresIn"].is_number_integer()
                               ? std::chrono::seconds(body["expiresIn"].get<int64_t>())
                               : std::chrono::seconds(0);
    S().session = Session{*user, refresh, idToken, Clock::now() + expiresIn - kTokenMargin};
    StoreSession();
    // Listeners run after the session is set and stored, and before the caller's callback hears of
    // the sign-in.
    S().stateChanged.Invoke();
    return AuthTask::Done(*user);
}

void SignInRequest(const char* path, const OrderedJson& body, CloudAuth::Done done) {
    Request(path, body, done, [done](AuthTask task, const std::optional<OrderedJson>& json) {
        if (task.IsCompleted()) task = TakeSession(*json);
        if (done) done(task);
    });
}

// These two codes are taken to mean that the session is lost. Others, such as
// NetworkRequestFailed, leave the user signed in.
bool SessionIsGone(const AuthTask& task) {
    for (const AuthException& e : task.errors)
        if (e.code == AuthError::InvalidUserToken || e.code == AuthError::UserNotFound) return true;
    return false;
}

// Ends the local session when the backend has said it no longer knows it.
void DropDeadSession(const AuthTask& task) {
    if (!task.IsFaulted() || !SessionIsGone(task) || !S().session) return;
    Log::Warning("Cloud auth: the backend no longer knows the session; signed out");
    ForgetSession();
    S().stateChanged.Invoke();
}

// Hands a valid ID token of the signed-in user to `next`, renewing it first when needed.
void WithIdToken(bool forceRefresh, CloudAuth::TokenDone next) {
    EnsureStarted();
    if (!S().session) {
        // Posted, not called at once, so the callback does not run inside the caller's own call.
        Later([next] { next(AuthTask::Failed(AuthError::NoSignedInUser, "no user is signed in"), ""); });
        return;
    }
    const Session& s = *S().session;
    if (!forceRefresh && !s.idToken.empty() && Clock::now() < s.idTokenExpires) {
        const std::string token = s.idToken;
        Later([next, token] { next(AuthTask::Done(S().session ? std::optional<AuthUser>(S().session->user) : std::nullopt), token); });
        return;
    }
    // Remembered to recognise the user when the answer comes, as another sign-in may have replaced
    // the session in between.
    const std::string uid = s.user.uid;
    // Uses Request directly with the refresh token; going through UserRequest would ask for an ID
    // token and end up here again. A cancellation reaches next with an empty token.
    Request(aw::kToken, {{"refreshToken", s.refreshToken}}, [next](const AuthTask& t) { next(t, ""); },
            [next, uid](AuthTask task, const std::optional<OrderedJson>& json) {
                if (!S().session || S().session->user.uid != uid) {
                    next(AuthTask::Failed(AuthError::NoSignedInUser, "the user signed out meanwhile"), "");
                    return;
                }
                if (!task.IsCompleted()) {
                    DropDeadSession(task);
                    next(task, "");
                    return;
                }
                Session& session = *S().session;
                session.idToken = TextOf(*json, "idToken");
                const auto expiresIn = json->contains("expiresIn") && (*json)["expiresIn"].is_number_integer()
                                           ? std::chrono::seconds((*json)["expiresIn"].get<int64_t>())
                                           : std::chrono::seconds(0);
                session.idTokenExpires = Clock::now() + expiresIn - kTokenMargin;
                if (auto user = json->contains("user") ? UserFromJson((*json)["user"]) : std::nullopt) session.user = *user;
                next(AuthTask::Done(session.user), session.idToken);
            });
}

// A request made with the signed-in user's ID token; `answered` sees only answers of that user.
void UserRequest(const char* path, OrderedJson body, CloudAuth::Done done,
                 std::function<void(AuthTask, const std::optional<OrderedJson>&)> answered) {
    // First gets a token, then sends the request. A failed or cancelled renewal arrives as
    // tokenTask and goes straight to done, without the request being sent.
    WithIdToken(false, [path, body = std::move(body), done, answered](const AuthTask& tokenTask, const std::string& token) mutable {
        if (!tokenTask.IsCompleted()) {
            if (done) done(tokenTask);
            return;
        }
        body["idToken"] = token;
        Request(path, body, done, [answered](AuthTask task, const std::optional<OrderedJson>& json) {
            DropDeadSession(task);
            answered(std::move(task), json);
        });
    });
}

// An answer {"user"} that changes the signed-in user's record.
void TakeUserUpdate(AuthTask& task, const std::optional<OrderedJson>& json) {
    if (!task.IsCompleted()) return;
    std::optional<AuthUser> user = json && json->contains("user") ? UserFromJson((*json)["user"]) : std::nullopt;
    // The uid must match, or a late answer could put one user's record into another's session. The
    // task then stays completed, without the new user.
    if (!user || !S().session || S().session->user.uid != user->uid) return;
    S().session->user = *user;
    StoreSession();
    task.user = *user;
}

}  // namespace

AuthCredential AuthCredential::EmailAndPassword(std::string email, std::string password) {
    AuthCredential c;
    c.providerId = aw::kPasswordProvider;
    c.email = std::move(email);
    c.password = std::move(password);
    return c;
}

AuthCredential AuthCredential::Google(std::string idToken) {
    AuthCredential c;
    c.providerId = aw::kGoogleProvider;
    c.idToken = std::move(idToken);
    return c;
}

AuthCredential AuthCredential::PlayGames(std::string authCode) {
    AuthCredential c;
    c.providerId = aw::kPlayGamesProvider;
    c.authCode = std::move(authCode);
    return c;
}

// Two errors are joined as WrongPassword: first; UserDisabled: second. A completed task has no
// errors and gives an empty text.
std::string AuthTask::Failure() const {
    if (IsCanceled()) return "the request was cancelled";
    std::string text;
    for (const AuthException& e : errors) {
        if (!text.empty()) text += "; ";
        text += ToString(e.code) + ": " + e.message;
    }
    return text;
}

AuthTask AuthTask::Done(std::optional<AuthUser> user) {
    AuthTask t;
    t.user = std::move(user);
    return t;
}

AuthTask AuthTask::Failed(AuthError code, std::string message) {
    AuthTask t;
    t.state = State::Faulted;
    t.errors.push_back(AuthException{code, std::move(message)});
    return t;
}

AuthTask AuthTask::Cancelled() {
    AuthTask t;
    t.state = State::Canceled;
    return t;
}

std::optional<AuthUser> CloudAuth::CurrentUser() {
    EnsureStarted();
    if (!S().session) return std::nullopt;
    return S().session->user;
}

Event<>& CloudAuth::StateChanged() { return S().stateChanged; }

void CloudAuth::CreateUserWithEmailAndPassword(const std::string& email, const std::string& password, Done done) {
    // Sets the folder that StoreSession writes to when the answer succeeds.
    EnsureStarted();
    SignInRequest(aw::kSignUp, {{"email", email}, {"password", password}}, std::move(done));
}

void CloudAuth::SignInWithEmailAndPassword(const std::string& email, const std::string& password, Done done) {
    EnsureStarted();
    SignInRequest(aw::kSignInWithPassword, {{"email", email}, {"password", password}}, std::move(done));
}

void CloudAuth::SignInAnonymously(Done done) {
    EnsureStarted();
    // A user who is already anonymous is kept and no request is sent, so repeated calls do not ask
    // for more accounts. Any other session is replaced when the answer succeeds.
    if (S().session && S().session->user.isAnonymous) {
        const AuthUser user = S().session->user;
        Later([done, user] {
            if (done) done(AuthTask::Done(user));
        });
        return;
    }
    SignInRequest(aw::kSignInAnonymously, OrderedJson::object(), std::move(done));
}

void CloudAuth::SignInWithCredential(const AuthCredential& credential, Done done) {
    EnsureStarted();
    SignInRequest(aw::kSignInWithCredential, {{"credential", CredentialJson(credential)}}, std::move(done));
}

void CloudAuth::LinkWithCredential(const AuthCredential& credential, Done done) {
    // The callback is given twice: UserRequest uses it for a failed token or a cancellation, and
    // the lambda calls it after the answer. One request takes one of these ways.
    UserRequest(aw::kLink, {{"credential", CredentialJson(credential)}}, done,
                [done](AuthTask task, const std::optional<OrderedJson>& json) {
                    TakeUserUpdate(task, json);
                    if (done) done(task);
                });
}

void CloudAuth::Unlink(const std::string& providerId, Done done) {
    UserRequest(aw::kUnlink, {{"providerId", providerId}}, done, [done](AuthTask task, const std::optional<OrderedJson>& json) {
        TakeUserUpdate(task, json);
        if (done) done(task);
    });
}

void CloudAuth::Reauthenticate(const AuthCredential& credential, Done done) {
    UserRequest(aw::kReauthenticate, {{"credential", CredentialJson(credential)}}, done,
                [done](AuthTask task, const std::optional<OrderedJson>& json) {
                    // The answer brings a complete session with new tokens, so it replaces the old
                    // one and raises stateChanged, unlike LinkWithCredential, Unlink and
                    // UpdateProfile, which exchange the user's record.
                    if (task.IsCompleted()) task = TakeSession(*json);
                    if (done) done(task);
                });
}

void CloudAuth::UpdateProfile(const std::string& displayName, Done done) {
    UserRequest(aw::kUpdateProfile, {{"displayName", displayName}}, done,
                [done](AuthTask task, const std::optional<OrderedJson>& json) {
                    TakeUserUpdate(task, json);
                    if (done) done(task);
                });
}

void CloudAuth::Delete(Done done) {
    UserRequest(aw::kDelete, OrderedJson::object(), done, [done](AuthTask task, const std::optional<OrderedJson>&) {
        // The session may have ended while the request was under way; then there is nothing left
        // to remove or announce.
        if (task.IsCompleted() && S().session) {
            ForgetSession();
            S().stateChanged.Invoke();
        }
        if (done) done(task);
    });
}

void CloudAuth::SendPasswordResetEmail(const std::string& email, Done done) {
    EnsureStarted();
    // Goes to Request directly, since a user who forgot the password has no session.
    Request(aw::kSendPasswordReset, {{"email", email}}, done, [done](AuthTask task, const std::optional<OrderedJson>&) {
        if (done) done(task);
    });
}

void CloudAuth::GetIdToken(bool forceRefresh, TokenDone done) {
    WithIdToken(forceRefresh, [done](const AuthTask& task, const std::string& token) {
        if (done) done(task, token);
    });
}

void CloudAuth::SignOut() {
    EnsureStarted();
    if (!S().session) return;
    // Copied before ForgetSession destroys the session that owns it.
    const std::string refresh = S().session->refreshToken;
    ForgetSession();
    // The backend forgets the session too; nothing waits for its answer.
    CloudClient::Get().Call("POST", aw::kSignOut, DumpCompact(OrderedJson{{"refreshToken", refresh}}), nullptr);
    S().stateChanged.Invoke();
}

void CloudAuth::CancelPending() {
    std::map<int, std::function<void()>> cancelled;
    // Emptied by the swap before any callback runs, so a callback may start a new request without
    // disturbing this loop, and that request is not cancelled. Answers that arrive later find
    // their id gone and are ignored.
    cancelled.swap(S().pending);
    for (auto& [id, cancel] : cancelled) cancel();
}

int CloudAuth::Pending() { return static_cast<int>(S().pending.size()); }

void CloudAuth::ResetForTests() {
    // Drops the waiting requests without calling their callbacks. The session file stays on disk
    // and is read again by the next EnsureStarted.
    S().pending.clear();
    S().session.reset();
    S().started = false;
    S().folder.clear();
    S().stateChanged.Clear();
    S().nextRequest = 1;
}

}  // namespace eng

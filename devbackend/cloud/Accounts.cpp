/*
 * Serves the account backend's auth routes over users, sessions and ID tokens kept in memory, with
 * an optional state file behind them. A request is parsed, its step runs under one lock, and the
 * resulting Outcome becomes either the answer or an error object. Sign-in steps end in SignedIn,
 * which opens a session and hands out a refresh token and a shorter-lived ID token; the maps are
 * keyed by the digests of these. Steps on an existing account start with Authorise, which follows
 * ID token to session to user. Users and sessions are written out by Persist, while ID tokens are
 * not, so after a restart a client gets a new one through Token.
 */
#include "devbackend/cloud/Accounts.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "devbackend/Secrets.h"
#include "devbackend/cloud/Wire.h"
#include "devbackend/games/PlayGames.h"
#include "platform/services/AuthError.h"
#include "platform/services/CloudAuthProtocol.h"

namespace devbackend {

namespace {

using Json = nlohmann::ordered_json;
using eng::AuthError;
namespace aw = eng::authwire;

// Counted with size(), so in bytes. It applies where a password is being set (sign-up, linking),
// not where an existing one is checked.
constexpr size_t kShortestPassword = 6;

// A missing member, a member that is not a string and a body that is not an object all read as "".
// Callers therefore test for empty instead of catching JSON type errors.
std::string Text(const Json& body, const char* member) {
    if (!body.is_object()) return {};
    const auto found = body.find(member);
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// above 127 become where char is signed.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// An address the backend takes: one "@", a local part without blanks or brackets, and a domain of
// at least two dot-separated labels of letters, digits and hyphens.
bool ValidEmail(const std::string& email) {
    const size_t at = email.find('@');
    // Refuses no "@", an empty local part, and a second "@" after the first.
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
    for (size_t i = 0; i < at; ++i) {
        const unsigned char c = static_cast<unsigned char>(email[i]);
        if (std::isspace(c) || std::iscntrl(c) || std::string_view("<>()[],;:\\\"").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    }
    const std::string domain = email.substr(at + 1);
    if (domain.find('.') == std::string::npos) return false;
    size_t start = 0;
    // The bound is <= so that a trailing dot is caught. For "a@b." the domain is "b." of size 2;
    // after label "b" start becomes 2, the loop runs once more, and the empty label there refuses
    // the address. With < it would end early and accept.
    while (start <= domain.size()) {
        const size_t dot = domain.find('.', start);
        const std::string label = domain.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (label.empty()) return false;
        for (const char c : label)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return true;
}

// Sessions are stored as whole milliseconds since the epoch, so a time 1.5 s after it becomes
// 1500. UseStateFile turns the number back into a time point; anything finer than a millisecond is
// lost.
int64_t EpochMs(std::chrono::system_clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

}  // namespace

// The registered handlers capture this, so the Accounts object has to outlive the server's use of
// them.
void Accounts::Mount(LoopbackServer& server) {
    using Step = Outcome (Accounts::*)(const Json&);
    // Wraps a step into a POST handler. `server` is captured by reference but used only while
    // Mount runs; the inner handler copies `step`, since the std::function passed in is gone once
    // route returns.
    const auto route = [this, &server](const char* path, std::function<Outcome(const Json&)> step) {
        server.Post(path, [this, step](const httplib::Request& request, httplib::Response& response) {
            const std::optional<Json> body = wire::Body(request, response);
            if (!body) return;
            Outcome outcome;
            {
                // Held for the whole step, so a step sees and changes users, sessions and tokens
                // as one unit. That is why the steps and their helpers do not take the lock
                // themselves. The answer is written after it is released.
                std::lock_guard guard(lock);
                outcome = step(*body);
            }
            if (outcome.refusal) {
                // The status comes from the refusal: those about tokens and sessions pass 401
                // explicitly, the others leave the field at its default.
                response.status = outcome.refusal->status;
                return wire::Answer(response, {{"error", {{"code", outcome.refusal->code},
                                                          {"message", outcome.refusal->message}}}});
            }
            wire::Answer(response, outcome.body);
        });
    };
    const auto bind = [this](Step step) { return [this, step](const Json& body) { return (this->*step)(body); }; };
    route(aw::kSignUp, bind(&Accounts::SignUp));
    route(aw::kSignInWithPassword, bind(&Accounts::SignInWithPassword));
    // A guest sign-in needs nothing from the body, so this step takes no argument and gets its own
    // lambda instead of bind.
    route(aw::kSignInAnonymously, [this](const Json&) { return SignInAnonymously(); });
    route(aw::kSignInWithCredential, bind(&Accounts::SignInWithCredential));
    route(aw::kLink, bind(&Accounts::Link));
    route(aw::kUnlink, bind(&Accounts::Unlink));
    route(aw::kReauthenticate, bind(&Accounts::Reauthenticate));
    route(aw::kUpdateProfile, bind(&Accounts::UpdateProfile));
    route(aw::kDelete, bind(&Accounts::Delete));
    route(aw::kSendPasswordReset, bind(&Accounts::SendPasswordReset));
    route(aw::kToken, bind(&Accounts::Token));
    route(aw::kSignOut, bind(&Accounts::SignOut));
}

namespace {

// The checks an address and a password pass before anything else, in the backend's order.
std::optional<std::pair<int, std::string>> FormRefusal(const std::string& email, const std::string& password,
                                                       bool checkStrength) {
    // The order decides which error a client sees when several apply: an empty form reports the
    // missing address, not the missing password.
    if (email.empty()) return std::make_pair(static_cast<int>(AuthError::MissingEmail), "no e-mail address");
    if (password.empty()) return std::make_pair(static_cast<int>(AuthError::MissingPassword), "no password");
    if (!ValidEmail(email)) return std::make_pair(static_cast<int>(AuthError::InvalidEmail), "the address is not valid");
    // Sign-in passes checkStrength as false, so a short password such as "abc" is compared and
    // answered as wrong, not as weak.
    if (checkStrength && password.size() < kShortestPassword)
        return std::make_pair(static_cast<int>(AuthError::WeakPassword), "the password is shorter than six characters");
    return std::nullopt;
}

}  // namespace

Accounts::Outcome Accounts::SignUp(const Json& body) {
    const std::string email = Lower(Text(body, "email"));
    const std::string password = Text(body, "password");
    // Runs before the lookup, so a malformed form is refused without telling whether the address
    // is taken.
    if (auto refused = FormRefusal(email, password, true)) return {Refusal{refused->first, refused->second}, {}};
    if (FindByEmail(email) != nullptr)
        return {Refusal{static_cast<int>(AuthError::EmailAlreadyInUse), "the address belongs to another account"}, {}};
    User user;
    user.uid = NewUid();
    user.email = email;
    // A new salt per password; the account holds the salt and the derived key, not the password.
    // CheckPassword derives the key again from the same salt.
    user.passwordSalt = secrets::RandomToken(16);
    user.passwordKey = secrets::PasswordKey(password, user.passwordSalt);
    user.providers.push_back(Provider{aw::kPasswordProvider, email, "", email});
    // The user has to be in the map before SignedIn, which reads users[uid] and would otherwise
    // create and store an empty user under that uid.
    users[user.uid] = user;
    report.push_back("auth: " + email + " signs up as " + user.uid);
    return SignedIn(user.uid);
}

// Compares a password with the account's key and keeps the count of wrong tries. The count belongs
// to the lower-cased address, so password sign-in and reauthentication share it. Returns nothing
// when the password is right.
std::optional<Accounts::Refusal> Accounts::CheckPassword(User& user, const std::string& password) {
    Lock& held = locks[Lower(user.email)];
    // Checked before the password, so while the lock lasts even the right password is refused.
    if (held.until > Clock::now())
        return Refusal{static_cast<int>(AuthError::TooManyRequests), "too many wrong passwords; try again later"};
    // An empty key means the account has no password, for example one made through Google. It is
    // refused like a wrong password and counts as a try.
    if (user.passwordKey.empty() || !secrets::SameSecret(secrets::PasswordKey(password, user.passwordSalt), user.passwordKey)) {
        // The try that reaches the limit still answers WrongPassword; the next one gets
        // TooManyRequests. The count returns to zero here, so once the lock has run out the full
        // number of tries is available again.
        if (++held.wrongInARow >= kWrongPasswordsBeforeLock) {
            held.wrongInARow = 0;
            held.until = Clock::now() + lockTime;
        }
        return Refusal{static_cast<int>(AuthError::WrongPassword), "the password is wrong"};
    }
    // A right password clears the earlier wrong ones, so only an unbroken run of them leads to a
    // lock.
    held = Lock{};
    return std::nullopt;
}

Accounts::Outcome Accounts::SignInWithPassword(const Json& body) {
    const std::string email = Lower(Text(body, "email"));
    const std::string password = Text(body, "password");
    // No strength check here, as the password already exists.
    if (auto refused = FormRefusal(email, password, false)) return {Refusal{refused->first, refused->second}, {}};
    User* user = FindByEmail(email);
    if (user == nullptr) return {Refusal{static_cast<int>(AuthError::UserNotFound), "no account has this address"}, {}};
    if (auto refused = CheckPassword(*user, password)) return {refused, {}};
    report.push_back("auth: " + email + " signs in as " + user->uid);
    return SignedIn(user->uid);
}

// Makes a new user on each call, with no address and no provider. Link can later attach a provider
// to it and keep the uid.
Accounts::Outcome Accounts::SignInAnonymously() {
    User user;
    user.uid = NewUid();
    user.anonymous = true;
    users[user.uid] = user;
    report.push_back("auth: a guest signs in as " + user.uid);
    return SignedIn(user.uid);
}

// Turns a credential into a Provider and looks up the user who holds it. No refusal with `user`
// null means a valid credential that belongs to nobody yet. For the password provider the form
// alone is checked, not the password against the account: a caller that signs someone in must
// still run CheckPassword.
std::optional<Accounts::Refusal> Accounts::ReadCredential(const Json& credential, Provider& provider, User*& user,
                                                          bool forSignIn) {
    user = nullptr;
    const std::string providerId = Text(credential, "providerId");
    provider.providerId = providerId;
    if (providerId == aw::kPasswordProvider) {
        const std::string email = Lower(Text(credential, "email"));
        const std::string password = Text(credential, "password");
        // When linking, the password is about to be set, so its strength counts; when signing in
        // again it does not.
        if (auto refused = FormRefusal(email, password, !forSignIn)) return Refusal{refused->first, refused->second};
        provider.uid = email;
        provider.email = email;
        user = FindByEmail(email);
        return std::nullopt;
    }
    if (providerId == aw::kGoogleProvider || providerId == aw::kPlayGamesProvider) {
        const bool google = providerId == aw::kGoogleProvider;
        std::optional<PlayGames::Player> player;
        // Without a PlayGames service `player` stays empty, so Google and Play Games credentials
        // are refused as invalid.
        if (games != nullptr) {
            player = google ? games->VerifyIdToken(Text(credential, "idToken"))
                            : games->RedeemServerAuthCode(Text(credential, "authCode"));
        }
        if (!player) return Refusal{static_cast<int>(AuthError::InvalidCredential), "the credential is not valid"};
        // The two providers know the same player by different ids: the Google id for one, the
        // player id for the other. The address is taken from the Google credential alone.
        provider.uid = google ? player->googleId : player->id;
        provider.displayName = player->name;
        provider.email = google ? player->email : "";
        // One user per Google account, whichever of its two credentials signed in first.
        user = FindByProvider(providerId, provider.uid);
        // Falls back to the sibling provider. A player who first signed in with Google and now
        // comes with Play Games is found by googleId, so no second account is made.
        if (user == nullptr)
            user = google ? FindByProvider(aw::kPlayGamesProvider, player->id)
                          : FindByProvider(aw::kGoogleProvider, player->googleId);
        return std::nullopt;
    }
    return Refusal{static_cast<int>(AuthError::InvalidCredential), "no such provider: " + providerId};
}

Accounts::Outcome Accounts::SignInWithCredential(const Json& body) {
    const Json credential = body.is_object() && body.contains("credential") ? body["credential"] : Json::object();
    // Password credentials go through SignInWithPassword, where the password is really checked;
    // ReadCredential would not do that.
    if (Text(credential, "providerId") == aw::kPasswordProvider) return SignInWithPassword(credential);
    Provider provider;
    User* user = nullptr;
    if (auto refused = ReadCredential(credential, provider, user, true)) return {refused, {}};
    if (user == nullptr) {
        // An address already held by an account is not merged on its own: the user has to sign in
        // the other way and then link. Play Games credentials carry no address and skip this test.
        if (!provider.email.empty() && FindByEmail(provider.email) != nullptr)
            return {Refusal{static_cast<int>(AuthError::AccountExistsWithDifferentCredentials),
                            "an account with this address signs in another way"}, {}};
        User made;
        made.uid = NewUid();
        made.displayName = provider.displayName;
        made.email = provider.email;
        users[made.uid] = made;
        // Points into the map rather than at the local `made`, because the provider is added
        // through this pointer below.
        user = &users[made.uid];
    }
    const bool has = std::any_of(user->providers.begin(), user->providers.end(),
                                 [&](const Provider& p) { return p.providerId == provider.providerId; });
    // True for a user just made, and for one found through the sibling provider, who thereby gains
    // the second one. Name and address are filled in only where empty, so existing values stay.
    if (!has) {
        user->providers.push_back(provider);
        if (user->email.empty()) user->email = provider.email;
        if (user->displayName.empty()) user->displayName = provider.displayName;
        user->anonymous = false;
    }
    report.push_back("auth: " + provider.providerId + " signs in as " + user->uid);
    return SignedIn(user->uid);
}

// Adds a provider to the signed-in user. The uid and the session stay as they are, so a guest
// becomes a full account without losing its identity, and no new tokens are answered.
Accounts::Outcome Accounts::Link(const Json& body) {
    User* user = nullptr;
    if (auto refused = Authorise(body, user)) return {refused, {}};
    const Json credential = body.contains("credential") ? body["credential"] : Json::object();
    Provider provider;
    User* holder = nullptr;
    if (auto refused = ReadCredential(credential, provider, holder, false)) return {refused, {}};
    const bool has = std::any_of(user->providers.begin(), user->providers.end(),
                                 [&](const Provider& p) { return p.providerId == provider.providerId; });
    // One entry per provider id: a second Google account cannot be linked beside the first.
    if (has) return {Refusal{static_cast<int>(AuthError::ProviderAlreadyLinked), "the provider is already linked"}, {}};
    // A holder equal to the user is fine. It happens when a Google user links the Play Games
    // credential of the same player, or a password for the address the account already has.
    if (holder != nullptr && holder != user) {
        if (provider.providerId == aw::kPasswordProvider)
            return {Refusal{static_cast<int>(AuthError::EmailAlreadyInUse), "the address belongs to another account"}, {}};
        return {Refusal{static_cast<int>(AuthError::CredentialAlreadyInUse), "the credential belongs to another account"}, {}};
    }
    if (provider.providerId == aw::kPasswordProvider) {
        user->passwordSalt = secrets::RandomToken(16);
        user->passwordKey = secrets::PasswordKey(Text(credential, "password"), user->passwordSalt);
    }
    user->providers.push_back(provider);
    if (user->email.empty()) user->email = provider.email;
    if (user->displayName.empty()) user->displayName = provider.displayName;
    user->anonymous = false;
    report.push_back("auth: " + user->uid + " links " + provider.providerId);
    Persist();
    return {std::nullopt, {{"user", UserJson(*user)}}};
}

Accounts::Outcome Accounts::Unlink(const Json& body) {
    User* user = nullptr;
    if (auto refused = Authorise(body, user)) return {refused, {}};
    const std::string providerId = Text(body, "providerId");
    const auto found = std::find_if(user->providers.begin(), user->providers.end(),
                                    [&](const Provider& p) { return p.providerId == providerId; });
    if (found == user->providers.end())
        return {Refusal{static_cast<int>(AuthError::NoSuchProvider), "the user has no such provider"}, {}};
    user->providers.erase(found);
    // Without its key the account fails CheckPassword from now on. The address stays on the user,
    // and open sessions go on.
    if (providerId == aw::kPasswordProvider) {
        user->passwordSalt.clear();
        user->passwordKey.clear();
    }
    report.push_back("auth: " + user->uid + " unlinks " + providerId);
    Persist();
    return {std::nullopt, {{"user", UserJson(*user)}}};
}

// Proves the user's identity again and opens a new session with a fresh sign-in time, which is
// what Delete looks at. The client must go on with the new tokens, since the old session keeps its
// old time.
Accounts::Outcome Accounts::Reauthenticate(const Json& body) {
    User* user = nullptr;
    if (auto refused = Authorise(body, user)) return {refused, {}};
    const Json credential = body.contains("credential") ? body["credential"] : Json::object();
    Provider provider;
    User* holder = nullptr;
    if (auto refused = ReadCredential(credential, provider, holder, true)) return {refused, {}};
    if (holder == nullptr && provider.providerId == aw::kPasswordProvider)
        return {Refusal{static_cast<int>(AuthError::UserNotFound), "no account has this address"}, {}};
    // Also catches a valid Google or Play Games credential that no account holds, as `holder` is
    // then null.
    if (holder != user) return {Refusal{static_cast<int>(AuthError::UserMismatch), "the credential is another user's"}, {}};
    // ReadCredential did not compare the password, so it happens here, under the same lock-out as
    // a normal sign-in.
    if (provider.providerId == aw::kPasswordProvider)
        if (auto refused = CheckPassword(*user, Text(credential, "password"))) return {refused, {}};
    report.push_back("auth: " + user->uid + " signs in again with " + provider.providerId);
    return SignedIn(user->uid);
}

Accounts::Outcome Accounts::UpdateProfile(const Json& body) {
    User* user = nullptr;
    if (auto refused = Authorise(body, user)) return {refused, {}};
    // A body without "displayName" reads as "" and so clears the name.
    user->displayName = Text(body, "displayName");
    Persist();
    return {std::nullopt, {{"user", UserJson(*user)}}};
}

Accounts::Outcome Accounts::Delete(const Json& body) {
    User* user = nullptr;
    std::string refresh;
    if (auto refused = Authorise(body, user, &refresh)) return {refused, {}};
    // Authorise has just found this session, so the lookup adds no entry. With a window of 300
    // seconds, a session opened 301 seconds ago is refused and one of 299 passes. Token does not
    // renew signedInAt, so a refreshed ID token does not help; Reauthenticate does.
    if (std::chrono::system_clock::now() - sessions[refresh].signedInAt > recentLogin)
        return {Refusal{static_cast<int>(AuthError::RequiresRecentLogin), "sign in again before deleting"}, {}};
    // Copied first, because erasing the user leaves `user` dangling while the uid is still needed.
    const std::string uid = user->uid;
    users.erase(uid);
    std::erase_if(sessions, [&](const auto& entry) { return entry.second.uid == uid; });
    // Has to follow the erasing of the sessions: a token goes when its session is no longer found.
    std::erase_if(idTokens, [&](const auto& entry) { return sessions.find(entry.second.refreshDigest) == sessions.end(); });
    report.push_back("auth: " + uid + " is deleted");
    Persist();
    return {std::nullopt, Json::object()};
}

Accounts::Outcome Accounts::SendPasswordReset(const Json& body) {
    const std::string email = Lower(Text(body, "email"));
    if (email.empty()) return {Refusal{static_cast<int>(AuthError::MissingEmail), "no e-mail address"}, {}};
    if (!ValidEmail(email)) return {Refusal{static_cast<int>(AuthError::InvalidEmail), "the address is not valid"}, {}};
    if (FindByEmail(email) == nullptr)
        return {Refusal{static_cast<int>(AuthError::UserNotFound), "no account has this address"}, {}};
    // Records the address for ResetMails to show; the password itself is not changed.
    resetMails.push_back(email);
    report.push_back("auth: a password-reset mail goes to " + email);
    return {std::nullopt, Json::object()};
}

// Trades a refresh token for a new ID token. The refresh token stays the same and is echoed back,
// and earlier ID tokens of the session work until they expire. Nothing is persisted, as ID tokens
// are not part of the stored state.
Accounts::Outcome Accounts::Token(const Json& body) {
    const std::string digest = secrets::Digest(Text(body, "refreshToken"));
    const auto found = sessions.find(digest);
    if (found == sessions.end())
        return {Refusal{static_cast<int>(AuthError::InvalidUserToken), "the session is not known", 401}, {}};
    // Can happen with a state file that lists a session but not its user; the leftover session is
    // dropped.
    if (users.find(found->second.uid) == users.end()) {
        sessions.erase(found);
        return {Refusal{static_cast<int>(AuthError::UserNotFound), "the user is gone", 401}, {}};
    }
    const std::string token = secrets::RandomToken();
    idTokens[secrets::Digest(token)] = IdToken{digest, Clock::now() + idTokenLifetime};
    return {std::nullopt, {{"user", UserJson(users[found->second.uid])},
                           {"idToken", token},
                           {"refreshToken", Text(body, "refreshToken")},
                           {"expiresIn", idTokenLifetime.count()}}};
}

Accounts::Outcome Accounts::SignOut(const Json& body) {
    const std::string digest = secrets::Digest(Text(body, "refreshToken"));
    // An unknown refresh token gets the same empty answer, so signing out twice does no harm and
    // does not rewrite the state.
    if (sessions.erase(digest) > 0) {
        std::erase_if(idTokens, [&](const auto& entry) { return entry.second.refreshDigest == digest; });
        Persist();
    }
    return {std::nullopt, Json::object()};
}

// Opens a session for a user already in the map. `since`, when given, becomes the sign-in time in
// place of now. The raw tokens exist only in the answer, so a client that loses them has to sign
// in again.
Accounts::Outcome Accounts::SignedIn(const std::string& uid, std::optional<std::chrono::system_clock::time_point> since) {
    const std::string refresh = secrets::RandomToken();
    const std::string token = secrets::RandomToken();
    const std::string refreshDigest = secrets::Digest(refresh);
    sessions[refreshDigest] = Session{uid, since.value_or(std::chrono::system_clock::now())};
    idTokens[secrets::Digest(token)] = IdToken{refreshDigest, Clock::now() + idTokenLifetime};
    Persist();
    return {std::nullopt, {{"user", UserJson(users[uid])},
                           {"idToken", token},
                           {"refreshToken", refresh},
                           {"expiresIn", idTokenLifetime.count()}}};
}

// Fills `user` with a pointer into the map, good until that user is erased, and `refreshDigest`,
// if asked for, with the key of the session. On a refusal `user` is null.
std::optional<Accounts::Refusal> Accounts::Authorise(const Json& body, User*& user, std::string* refreshDigest) {
    user = nullptr;
    const auto found = idTokens.find(secrets::Digest(Text(body, "idToken")));
    if (found == idTokens.end())
        return Refusal{static_cast<int>(AuthError::InvalidUserToken), "the ID token is not known", 401};
    // A token is already expired at the exact instant stored, hence >=.
    if (Clock::now() >= found->second.expires)
        return Refusal{static_cast<int>(AuthError::UserTokenExpired), "the ID token has expired", 401};
    const auto session = sessions.find(found->second.refreshDigest);
    if (session == sessions.end())
        return Refusal{static_cast<int>(AuthError::InvalidUserToken), "the session has ended", 401};
    const auto owner = users.find(session->second.uid);
    if (owner == users.end()) return Refusal{static_cast<int>(AuthError::UserNotFound), "the user is gone", 401};
    user = &owner->second;
    if (refreshDigest != nullptr) *refreshDigest = found->second.refreshDigest;
    return std::nullopt;
}

// This goes to clients, so the salt and the password key are left out; Persist adds them for the
// state file.
Accounts::Json Accounts::UserJson(const User& user) const {
    Json providers = Json::array();
    for (const Provider& p : user.providers)
        providers.push_back({{"providerId", p.providerId}, {"uid", p.uid}, {"displayName", p.displayName}, {"email", p.email}});
    return {{"uid", user.uid}, {"displayName", user.displayName}, {"email", user.email},
            {"isAnonymous", user.anonymous}, {"providers", providers}};
}

Accounts::User* Accounts::FindByEmail(const std::string& email) {
    // Guests have an empty address; without this line an empty search would match the first of
    // them.
    if (email.empty()) return nullptr;
    // Both sides are lowered because an address from a Google credential is stored as it came,
    // perhaps with capitals.
    for (auto& [uid, user] : users)
        if (Lower(user.email) == Lower(email)) return &user;
    return nullptr;
}

Accounts::User* Accounts::FindByProvider(const std::string& providerId, const std::string& providerUid) {
    for (auto& [uid, user] : users)
        for (const Provider& p : user.providers)
            if (p.providerId == providerId && p.uid == providerUid) return &user;
    return nullptr;
}

// Draws again until the uid is free, since storing under a taken one would overwrite that user.
std::string Accounts::NewUid() {
    std::string uid;
    do uid = secrets::RandomToken(14).substr(0, 28);
    while (users.find(uid) != users.end());
    return uid;
}

std::vector<std::string> Accounts::Report() const {
    std::lock_guard guard(lock);
    return report;
}

// Returns a copy, so the caller can read it after the lock is released; later changes do not show
// in it.
std::optional<Accounts::User> Accounts::UserWithEmail(const std::string& email) const {
    std::lock_guard guard(lock);
    for (const auto& [uid, user] : users)
        if (!email.empty() && Lower(user.email) == Lower(email)) return user;
    return std::nullopt;
}

std::optional<Accounts::User> Accounts::UserWithId(const std::string& uid) const {
    std::lock_guard guard(lock);
    const auto found = users.find(uid);
    if (found == users.end()) return std::nullopt;
    return found->second;
}

size_t Accounts::UserCount() const {
    std::lock_guard guard(lock);
    return users.size();
}

std::vector<std::string> Accounts::ResetMails() const {
    std::lock_guard guard(lock);
    return resetMails;
}

// Delete compares when asked, so a new window also applies to sessions already open.
void Accounts::SetRecentLoginWindow(std::chrono::seconds window) {
    std::lock_guard guard(lock);
    recentLogin = window;
}

// The expiry is stored with the token, so this affects tokens issued from now on.
void Accounts::SetIdTokenLifetime(std::chrono::seconds lifetime) {
    std::lock_guard guard(lock);
    idTokenLifetime = lifetime;
}

// Locks already running keep their end time; the new length counts from the next one.
void Accounts::SetLockTime(std::chrono::seconds time) {
    std::lock_guard guard(lock);
    lockTime = time;
}

// Loads users and sessions from the file, then keeps it for later writes. Loaded entries replace
// those in memory with the same key and leave the others alone. On failure it returns false and
// the state file in use before stays.
bool Accounts::UseStateFile(StateFile file, std::string* error, std::string* notice) {
    std::lock_guard guard(lock);
    std::string setAside;
    const bool read = file.Load([&](const Json& value) {
        if (const auto list = value.find("users"); list != value.end() && list->is_array()) {
            for (const Json& entry : *list) {
                User user;
                user.uid = Text(entry, "uid");
                // Also skips entries that are not objects, since Text gives "" for them;
                // entry.value() below would throw on those.
                if (user.uid.empty()) continue;
                user.displayName = Text(entry, "displayName");
                user.email = Text(entry, "email");
                user.anonymous = entry.value("isAnonymous", false);
                user.passwordSalt = Text(entry, "passwordSalt");
                user.passwordKey = Text(entry, "passwordKey");
                if (const auto providers = entry.find("providers"); providers != entry.end() && providers->is_array())
                    for (const Json& p : *providers)
                        user.providers.push_back(Provider{Text(p, "providerId"), Text(p, "uid"), Text(p, "displayName"),
                                                          Text(p, "email")});
                users[user.uid] = std::move(user);
            }
        }
        if (const auto list = value.find("sessions"); list != value.end() && list->is_array()) {
            for (const Json& entry : *list) {
                const std::string digest = Text(entry, "refreshDigest");
                if (digest.empty()) continue;
                // A missing "signedInAt" reads as 0, which is 1970. The session still works, but
                // Delete will ask for a new sign-in under any ordinary window.
                sessions[digest] = Session{Text(entry, "uid"), std::chrono::system_clock::time_point(
                                                                   std::chrono::milliseconds(entry.value("signedInAt", int64_t{0})))};
            }
        }
    }, error, &setAside);
    if (!read) return false;
    // The load succeeded but left a message; it goes into the report and to the caller's `notice`,
    // which is set to empty when there is none.
    if (!setAside.empty()) report.push_back("auth: " + setAside);
    if (notice != nullptr) *notice = setAside;
    // Moved in only after a successful load, so Persist cannot write over a file that could not be
    // read.
    state = std::move(file);
    return true;
}

// Writes the complete state anew on each call, with the lock already held by the caller.
// Lock-outs, reset mails and the report are not included, so a restart forgets them.
void Accounts::Persist() {
    if (!state.Enabled()) return;
    Json value = {{"users", Json::array()}, {"sessions", Json::array()}};
    for (const auto& [uid, user] : users) {
        Json entry = UserJson(user);
        entry["passwordSalt"] = user.passwordSalt;
        entry["passwordKey"] = user.passwordKey;
        value["users"].push_back(std::move(entry));
    }
    for (const auto& [digest, session] : sessions)
        value["sessions"].push_back({{"refreshDigest", digest}, {"uid", session.uid}, {"signedInAt", EpochMs(session.signedInAt)}});
    std::string error;
    // A failed write does not fail the request: the change holds in memory and the report tells of
    // it.
    if (!state.Store(value, &error)) report.push_back("auth: the state was not kept: " + error);
}

}  // namespace devbackend

/*
 * Plays the part of a games sign-in and saved-game service. Signing in yields an access token,
 * which the other routes require in their JSON body; with it a caller can get a server auth code
 * or an identity token, or work on its own saved games. RedeemServerAuthCode and VerifyIdToken
 * turn those two back into a player for code inside the process. Tokens and codes are kept in
 * memory under their digests, while accounts and saved games also go to the state file once
 * UseStateFile has succeeded. One mutex guards the shared state, and Persist and AccountOf expect
 * the caller to hold it.
 */
#include "devbackend/games/PlayGames.h"

#include <cctype>
#include <functional>

#include "devbackend/Secrets.h"
#include "devbackend/cloud/Wire.h"
#include "platform/services/PlayGamesProtocol.h"

namespace devbackend {

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

constexpr size_t kMaxNameLength = 100;

// Wall-clock time, because it is written to the state file and must still make sense after a
// restart. Expiry uses the steady clock instead, which clock adjustments do not move.
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Decimal digits drawn from a digest, one per hexadecimal digit.
std::string Digits(const std::string& digest, size_t count) {
    std::string out;
    for (size_t i = 0; i < count && i < digest.size(); ++i) {
        const char c = digest[i];
        // Expects lower-case hexadecimal. The letters fold onto 0 to 5: 'c' is 12 and gives '2',
        // while '7' stays '7'. A digest shorter than the count gives a shorter result.
        const int value = c >= 'a' ? c - 'a' + 10 : c - '0';
        out.push_back(static_cast<char>('0' + value % 10));
    }
    return out;
}

// Names the service accepts: letters, digits and "-._", at most 100 of them.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    // The cast is needed because isalnum is undefined for negative values, which bytes beyond
    // ASCII are where char is signed.
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_') return false;
    return true;
}

// A member of another type, null included, counts as absent, so callers have one case to handle.
std::optional<std::string> Text(const Json& body, const char* member) {
    const auto found = body.find(member);
    if (found == body.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// A null pointer describes a saved game that does not exist: empty description, zero times and
// "exists" false.
Json Metadata(const std::string& name, const PlayGames::SavedGame* game) {
    return {{"name", name},
            {"description", game != nullptr ? game->description : ""},
            {"lastModified", game != nullptr ? game->lastModifiedMs : 0},
            {"playedTimeMs", game != nullptr ? game->playedTimeMs : 0},
            {"exists", game != nullptr}};
}

}  // namespace

// Depends on the account alone, so the same account gets the same ids in each run. That is why the
// state file can store bare account names and rebuild the players from them.
PlayGames::Player PlayGames::PlayerOf(const std::string& account) {
    Player player;
    player.account = account;
    // The differing prefixes feed different text to the digest, so the two ids of one account are
    // not simply cuts of the same digits.
    player.id = "g" + Digits(secrets::Digest("player:" + account), 20);
    player.googleId = Digits(secrets::Digest("google:" + account), 21);
    const size_t at = account.find('@');
    // "a@b" gives the name "a" and the email "a@b". "@b" keeps the whole text as its name, so the
    // name is not empty, and "a" gets no email.
    player.name = at == std::string::npos || at == 0 ? account : account.substr(0, at);
    player.email = at == std::string::npos ? "" : account;
    return player;
}

// Takes no lock; the caller must hold it. Tokens are stored by digest, so the one presented is
// digested before the lookup.
std::optional<std::string> PlayGames::AccountOf(const std::string& accessToken) const {
    const auto found = accessTokens.find(secrets::Digest(accessToken));
    if (found == accessTokens.end()) return std::nullopt;
    return found->second;
}

void PlayGames::Mount(LoopbackServer& server) {
    // The account behind the body's access token, with the body; an answer is given when there is none.
    auto authorised = [this](const httplib::Request& request, httplib::Response& response)
        -> std::optional<std::pair<std::string, Json>> {
        std::optional<Json> body = wire::Body(request, response);
        if (!body) return std::nullopt;
        const std::optional<std::string> token = body->is_object() ? Text(*body, "accessToken") : std::nullopt;
        // Released when this lambda returns. The handlers lock the same non-recursive mutex
        // afterwards, so it must not stay held across the return.
        std::lock_guard guard(lock);
        std::optional<std::string> account = token ? AccountOf(*token) : std::nullopt;
        // A body that is not an object, a missing token and an unknown token all end in the same
        // 401.
        if (!account) {
            wire::Fail(response, 401, "the access token is not known");
            return std::nullopt;
        }
        return std::make_pair(*account, std::move(*body));
    };

    server.Post(eng::gameswire::kSignIn, [this](const httplib::Request& request, httplib::Response& response) {
        const std::optional<Json> body = wire::Body(request, response);
        if (!body) return;
        const std::optional<std::string> account = body->is_object() ? Text(*body, "account") : std::nullopt;
        // Also covers a body that is not an object, since the account is then empty; past this
        // line the body is known to be an object.
        if (!account || account->empty()) return wire::Fail(response, 400, "no account to sign in with");
        const std::string device = Text(*body, "device").value_or("");
        const Player player = PlayerOf(*account);
        const std::string token = secrets::RandomToken();
        std::lock_guard guard(lock);
        // Has to be read before the assignment below, which creates the entry. It limits the state
        // file write to new accounts, as a repeated sign-in changes nothing that is stored.
        const bool first = players.find(*account) == players.end();
        players[*account] = player;
        // The client gets the token itself while the map keeps its digest. Earlier tokens of the
        // account stay valid, so several devices can be signed in at once.
        accessTokens[secrets::Digest(token)] = *account;
        report.push_back("games: " + *account + " signs in on " + (device.empty() ? "a device" : device));
        if (first) Persist();
        wire::Answer(response, {{"player", {{"id", player.id}, {"name", player.name}, {"email", player.email}}},
                                {"accessToken", token}});
    });
    // The helper is captured by value because it is a local of Mount, and the handlers go on
    // running after Mount has returned.
    server.Post(eng::gameswire::kSignOut, [this, authorised](const httplib::Request& request, httplib::Response& response) {
        auto who = authorised(request, response);
        if (!who) return;
        std::lock_guard guard(lock);
        // Ends just the token that was sent. Other access tokens of the account, and codes or
        // identity tokens already issued, are left alone.
        accessTokens.erase(secrets::Digest(Text(who->second, "accessToken").value_or("")));
        wire::Answer(response, Json::object());
    });
    server.Post(eng::gameswire::kServerAuthCode, [this, authorised](const httplib::Request& request,
                                                                   httplib::Response& response) {
        auto who = authorised(request, response);
        if (!who) return;
        const std::string code = secrets::RandomToken(24);
        std::lock_guard guard(lock);
        // The moment of expiry is fixed at issue, so SetCodeLifetime affects codes handed out
        // later and not those already out.
        authCodes[secrets::Digest(code)] = Token{who->first, Clock::now() + codeLifetime};
        wire::Answer(response, {{"authCode", code}});
    });
    server.Post(eng::gameswire::kIdToken, [this, authorised](const httplib::Request& request, httplib::Response& response) {
        auto who = authorised(request, response);
        if (!who) return;
        const std::string token = secrets::RandomToken();
        std::lock_guard guard(lock);
        idTokens[secrets::Digest(token)] = Token{who->first, Clock::now() + idTokenLifetime};
        wire::Answer(response, {{"idToken", token}});
    });
    // A saved-game route: the caller's account, the saved game's name and the body, once all check.
    using SavedGameStep = std::function<void(const std::string& account, const std::string& name, const Json& body,
                                             httplib::Response& response)>;
    // The server is captured by reference because this lambda runs only during Mount. The inner
    // handler outlives it and therefore copies the helper and the step.
    auto savedGameRoute = [&server, authorised](const char* path, SavedGameStep step) {
        server.Post(path, [authorised, step](const httplib::Request& request, httplib::Response& response) {
            auto who = authorised(request, response);
            if (!who) return;
            const std::optional<std::string> name = Text(who->second, "name");
            if (!name || !ValidName(*name)) return wire::Fail(response, 400, "the saved game's name is not valid");
            // The step runs without the lock held and takes it itself.
            step(who->first, *name, who->second, response);
        });
    };
    savedGameRoute(eng::gameswire::kSnapshotOpen, [this](const std::string& account, const std::string& name, const Json&,
                                                         httplib::Response& response) {
        std::lock_guard guard(lock);
        // Indexing creates an empty set of games for an account that has none, but not the saved
        // game: the answer then says "exists" false.
        const auto& games = saved[account];
        const auto found = games.find(name);
        wire::Answer(response, Metadata(name, found != games.end() ? &found->second : nullptr));
    });
    savedGameRoute(eng::gameswire::kSnapshotRead, [this](const std::string& account, const std::string& name, const Json&,
                                                         httplib::Response& response) {
        std::lock_guard guard(lock);
        const auto& games = saved[account];
        const auto found = games.find(name);
        // A saved game that does not exist reads as empty data, not as an error; the open route's
        // "exists" tells it from one that is really empty.
        wire::Answer(response, {{"data", found != games.end() ? secrets::Base64Encode(found->second.data) : ""}});
    });
    savedGameRoute(eng::gameswire::kSnapshotCommit, [this](const std::string& account, const std::string& name,
                                                           const Json& body, httplib::Response& response) {
        const std::optional<std::string> data = Text(body, "data");
        SavedGame game;
        // Checked before anything is changed, so a refused commit leaves the earlier saved game as
        // it was.
        if (!data || !secrets::Base64Decode(*data, game.data)) return wire::Fail(response, 400, "the data is not base64");
        game.description = Text(body, "description").value_or("");
        if (const auto played = body.find("playedTimeMs"); played != body.end() && played->is_number_integer())
            game.playedTimeMs = played->get<int64_t>();
        game.lastModifiedMs = NowMs();
        std::lock_guard guard(lock);
        // Replaces the entry whole: a commit without a description clears the one stored before.
        saved[account][name] = game;
        report.push_back("games: " + account + " commits " + name + " (" + std::to_string(game.data.size()) + " bytes)");
        Persist();
        wire::Answer(response, Metadata(name, &game));
    });
    savedGameRoute(eng::gameswire::kSnapshotDelete, [this](const std::string& account, const std::string& name, const Json&,
                                                           httplib::Response& response) {
        std::lock_guard guard(lock);
        // Deleting a name that is not there gets the same empty answer, but adds no report line
        // and writes no file.
        if (saved[account].erase(name) > 0) {
            report.push_back("games: " + account + " deletes " + name);
            Persist();
        }
        wire::Answer(response, Json::object());
    });
}

std::optional<PlayGames::Player> PlayGames::RedeemServerAuthCode(const std::string& code) {
    std::lock_guard guard(lock);
    const auto found = authCodes.find(secrets::Digest(code));
    if (found == authCodes.end()) return std::nullopt;
    // Copied first, since erasing the entry invalidates the iterator.
    const Token token = found->second;
    authCodes.erase(found);   // one use only, also when it came too late
    if (Clock::now() >= token.expires) return std::nullopt;
    return PlayerOf(token.account);
}

// Unlike redeeming a code, this leaves the token in place, so it can be verified again until it
// expires. At the exact moment of expiry it already counts as expired.
std::optional<PlayGames::Player> PlayGames::VerifyIdToken(const std::string& idToken) const {
    std::lock_guard guard(lock);
    const auto found = idTokens.find(secrets::Digest(idToken));
    if (found == idTokens.end() || Clock::now() >= found->second.expires) return std::nullopt;
    return PlayerOf(found->second.account);
}

std::vector<std::string> PlayGames::Report() const {
    std::lock_guard guard(lock);
    return report;
}

// Searches with find at both levels, so asking about an unknown account adds nothing to the map.
std::optional<PlayGames::SavedGame> PlayGames::Saved(const std::string& account, const std::string& name) const {
    std::lock_guard guard(lock);
    const auto games = saved.find(account);
    if (games == saved.end()) return std::nullopt;
    const auto found = games->second.find(name);
    if (found == games->second.end()) return std::nullopt;
    return found->second;
}

// Changes the data and the time of modification; an existing description and played time survive,
// which a commit would replace.
void PlayGames::SetSaved(const std::string& account, const std::string& name, std::string data) {
    std::lock_guard guard(lock);
    SavedGame& game = saved[account][name];
    game.data = std::move(data);
    game.lastModifiedMs = NowMs();
    Persist();
}

// Lists accounts that have ever signed in, including those read from the state file. Signing out
// does not take an account off this list.
std::vector<std::string> PlayGames::SignedInAccounts() const {
    std::lock_guard guard(lock);
    std::vector<std::string> accounts;
    for (const auto& [account, player] : players) accounts.push_back(account);
    return accounts;
}

void PlayGames::SetCodeLifetime(std::chrono::seconds lifetime) {
    std::lock_guard guard(lock);
    codeLifetime = lifetime;
}

// Adds what the file holds to what is already in memory; a saved game of the same account and name
// is overwritten. Entries of an unexpected shape are skipped one by one, so the rest still load.
bool PlayGames::UseStateFile(StateFile file, std::string* error, std::string* notice) {
    std::lock_guard guard(lock);
    std::string setAside;
    const bool read = file.Load([&](const Json& value) {
        if (const auto list = value.find("players"); list != value.end() && list->is_array())
            for (const Json& entry : *list)
                if (entry.is_string()) players[entry.get<std::string>()] = PlayerOf(entry.get<std::string>());
        if (const auto all = value.find("saved"); all != value.end() && all->is_object()) {
            for (const auto& [account, games] : all->items()) {
                if (!games.is_object()) continue;
                for (const auto& [name, entry] : games.items()) {
                    SavedGame game;
                    if (!entry.is_object() || !secrets::Base64Decode(Text(entry, "data").value_or(""), game.data)) continue;
                    game.description = Text(entry, "description").value_or("");
                    game.lastModifiedMs = entry.value("lastModifiedMs", int64_t{0});
                    game.playedTimeMs = entry.value("playedTimeMs", int64_t{0});
                    saved[account][name] = std::move(game);
                }
            }
        }
    }, error, &setAside);
    // On failure the file is not adopted, so Persist does not start writing to a file that could
    // not be read.
    if (!read) return false;
    if (!setAside.empty()) report.push_back("games: " + setAside);
    if (notice != nullptr) *notice = setAside;
    state = std::move(file);
    return true;
}

// Called with the lock held; taking it here would lock the mutex twice. Each call writes the
// complete state, and does nothing while no state file is in use.
void PlayGames::Persist() {
    if (!state.Enabled()) return;
    Json value = {{"players", Json::array()}, {"saved", Json::object()}};
    for (const auto& [account, player] : players) value["players"].push_back(account);
    for (const auto& [account, games] : saved) {
        Json& out = value["saved"][account];
        // Made an object explicitly, so an account without saved games is written as {} and not as
        // null.
        out = Json::object();
        for (const auto& [name, game] : games)
            out[name] = {{"data", secrets::Base64Encode(game.data)},
                         {"description", game.description},
                         {"lastModifiedMs", game.lastModifiedMs},
                         {"playedTimeMs", game.playedTimeMs}};
    }
    std::string error;
    // A failed write shows up in the report and does not fail the request. Memory keeps the
    // change, so the next successful write includes it.
    if (!state.Store(value, &error)) report.push_back("games: the state was not kept: " + error);
}

}  // namespace devbackend

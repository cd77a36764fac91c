#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devbackend/RouteGroup.h"
#include "devbackend/StateFile.h"

namespace devbackend {

// The games service the devices' Google accounts sign in to: a player per account, made at its
// first sign-in, access tokens for the devices, one-time server codes and ID tokens that the cloud
// backend's accounts accept, and each player's saved games by name (the last commit wins, so two
// devices on one account share one copy).
class PlayGames : public RouteGroup {
public:
    struct Player {
        std::string account;   // the Google account ("tester@example.com")
        std::string id;        // the player id ("g" and 20 digits), the same for every sign-in
        std::string name;
        std::string email;
        std::string googleId;   // the Google account's own id, the "sub" of its ID tokens
    };
    struct SavedGame {
        std::string data;   // the bytes as committed
        std::string description;
        int64_t lastModifiedMs = 0;
        int64_t playedTimeMs = 0;
    };

    void Mount(LoopbackServer& server) override;
    std::vector<std::string> Report() const override;

    // Keeps players and saved games in the file from now on, starting from what it holds; an
    // unusable file is moved aside (`notice` says where) and the group starts empty. False, with
    // the reason, when it could not be moved aside.
    bool UseStateFile(StateFile file, std::string* error = nullptr, std::string* notice = nullptr);

    // What the cloud backend asks of it: the player behind a one-time server code (which is used up
    // by the asking), and behind a Google ID token it issued and that has not expired.
    std::optional<Player> RedeemServerAuthCode(const std::string& code);
    std::optional<Player> VerifyIdToken(const std::string& idToken) const;

    // The player of an account as the service derives it, signed in or not.
    static Player PlayerOf(const std::string& account);

    // Tests and the program: what it holds.
    std::optional<SavedGame> Saved(const std::string& account, const std::string& name) const;
    void SetSaved(const std::string& account, const std::string& name, std::string data);
    std::vector<std::string> SignedInAccounts() const;
    void SetCodeLifetime(std::chrono::seconds lifetime);

private:
    struct Token {
        std::string account;
        std::chrono::steady_clock::time_point expires;
    };

    // The account behind an access token; nothing when the token is not known.
    std::optional<std::string> AccountOf(const std::string& accessToken) const;
    void Persist();   // under the lock

    mutable std::mutex lock;
    std::map<std::string, Player> players;   // by account
    std::map<std::string, std::map<std::string, SavedGame>> saved;   // account -> name -> saved game
    std::map<std::string, std::string> accessTokens;   // digest -> account
    std::map<std::string, Token> authCodes;            // digest -> account
    std::map<std::string, Token> idTokens;             // digest -> account
    std::chrono::seconds codeLifetime{300};
    std::chrono::seconds idTokenLifetime{3600};
    std::vector<std::string> report;
    StateFile state;
};

}  // namespace devbackend

#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devbackend/RouteGroup.h"
#include "devbackend/cheats/CheatSigner.h"

namespace devbackend {

class AdminCredential;
class Messaging;

// The cheats server under "/api/v2/cheats": devices subscribe and confirm themselves with a
// six-digit key, codes name cheat bundles (placeholders "%%N%%" filled from "params", left in
// place when missing) that come back signed for the subscribed device asking, snapshots and input
// macros are stored and fetched by id, and a QA tool relays signed bundles to a device by push.
class CheatsService : public RouteGroup {
public:
    static constexpr const char* BasePath = "/api/v2/cheats";
    // POST {"device", "cheats", "cheatCounter"?, "cheatsSignature"?} -> {"delivered": n}: the
    // bundle goes by push to the device (its subscription's token, else its registration's).
    // Only with the backend's admin credential ("Authorization: Bearer ...").
    static constexpr const char* PushPath = "/api/v2/cheats/admin/push";

    struct Device {
        std::string id, description, os, mail, tokenCM, bundleName, resH, resW, framerate;
        bool verified = false;
    };

    void Mount(LoopbackServer& server) override;
    std::vector<std::string> Report() const override;

    // Code answers are signed with this key; without one they go unsigned (and the game drops them).
    void UseSigner(std::shared_ptr<const CheatSigner> signer);
    void UseMessaging(Messaging& messaging) { this->messaging = &messaging; }
    // The push route answers 401 to anyone without it; without one set it answers nobody.
    void UseAdmin(const AdminCredential& credential) { admin = &credential; }
    // Where the verification key of a subscription goes (the tester's mail); by default nowhere.
    void OnVerificationKey(std::function<void(const Device&, const std::string& key)> mail);
    // A mailbox folder stands for the testers' mail: each key goes to the file named by the
    // subscription's address (made for its owner alone), as the line "device DEVICE key KEY".
    void MailKeysTo(const std::filesystem::path& folder);
    static void MailKey(const std::filesystem::path& folder, const Device& device, const std::string& key);
    // The key in a mailbox's file for that address and device; nothing when none came.
    static std::optional<std::string> MailedKey(const std::filesystem::path& folder, const std::string& mail,
                                                const std::string& device);

    // The bundle a code names (codes compare in lower case).
    void SetCode(const std::string& code, std::string bundle);
    // The QA access code "ñwarblequip", "ñtrolleydusk" (opens the cheat menu), "quests" (adds its
    // parameter to the finished quests) and "testcheat" (the test class's operation with two).
    void ServeSampleCodes();

    std::optional<Device> DeviceOf(const std::string& id) const;
    // The codes asked for, in order, as the server read them (lower case).
    std::vector<std::string> Redeemed() const;
    size_t SnapshotCount() const;
    size_t MacroCount() const;

private:
    struct Stored {
        int id = 0;
        std::string device, name, description, version, creationTime, body;
        std::string owner;   // digest of the uploader's push token; empty: none given
    };
    // A snapshot's or a macro's form; `bodyField` holds what is stored.
    static Stored Uploaded(const httplib::Request& request, const char* bodyField);
    nlohmann::ordered_json DeviceJson(const std::string& id) const;   // under the lock

    mutable std::mutex lock;
    std::shared_ptr<const CheatSigner> signer;
    Messaging* messaging = nullptr;
    const AdminCredential* admin = nullptr;
    std::function<void(const Device&, const std::string&)> mail;
    std::map<std::string, Device> devices;
    std::map<std::string, std::string> verificationKeys;   // device -> digest of its key, until confirmed
    std::map<std::string, int> wrongKeys;                  // device -> wrong keys tried since its key was sent
    static constexpr int kMostWrongKeys = 5;
    std::map<std::string, std::string> codes;
    std::vector<std::string> redeemed;
    std::vector<Stored> snapshots;
    std::vector<Stored> macros;
    int pushes = 0;
};

// The reward-code server: POST "/api/claimV2/" (form "uuid", "reward") grants a code's bundles
// once per claimer; and the legacy claim endpoint POST "/api/claim-reward" (form "uuid", "reward",
// "gameName") that answers a promo code's reward record, 404 for a code it does not know.
class RewardCodes : public RouteGroup {
public:
    static constexpr const char* ClaimPath = "/api/claimV2/";
    static constexpr const char* LegacyClaimPath = "/api/claim-reward";

    void Mount(LoopbackServer& server) override;
    std::vector<std::string> Report() const override;

    // A code of `game` whose claim answers `reply` and these bundles ({"reward_type", "quantity", ...}).
    void SetCode(const std::string& code, std::string game, std::string reply, nlohmann::ordered_json bundles);
    void SetLegacyCode(const std::string& code, std::string game, std::string reply);
    // "gems50" and "kidsmode" (an AGEGATE of 12) for the game, "snowgems" of another game, and the
    // legacy promo code "welcome2024".
    void ServeSampleCodes(const std::string& game);

    int Claims(const std::string& code) const;

private:
    struct Code {
        std::string game, reply;
        nlohmann::ordered_json bundles;
        std::vector<std::string> claimedBy;
    };
    mutable std::mutex lock;
    std::map<std::string, Code> codes;
    std::map<std::string, Code> legacy;
    int claims = 0;
};

}  // namespace devbackend

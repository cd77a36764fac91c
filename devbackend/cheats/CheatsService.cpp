/*
 * Serves the HTTP routes behind cheat codes, snapshots, macros, cheat pushes and reward codes,
 * keeping their state in memory. A device subscribes, is sent a six-digit key and confirms it;
 * from then on the bundles it redeems are signed for it, if a signer is set. The push route is
 * separate from that path: it asks for the admin credential and relays a bundle with whatever
 * signature came along. Handlers and accessors take the lock of their object before they touch its
 * shared state, and the push and subscribe routes let go of it before calling out.
 */
#include "devbackend/cheats/CheatsService.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "devbackend/AdminCredential.h"
#include "devbackend/Secrets.h"
#include "devbackend/cloud/Messaging.h"
#include "devbackend/cloud/Wire.h"

namespace devbackend {

namespace {

// Works byte by byte. The cast matters because tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Empty fields are kept so that later parameters keep their number: "5,,x" gives "5", "" and "x",
// and "5," gives "5" and "". Empty text gives no fields, not one empty field.
std::vector<std::string> SplitParameters(const std::string& text) {
    std::vector<std::string> fields;
    if (text.empty()) return fields;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

// "%%N%%" becomes the N-th parameter; a placeholder without one stays, so the game refuses the bundle.
std::string Filled(std::string bundle, const std::vector<std::string>& parameters) {
    // Placeholders have a single digit, so parameters after the ninth are ignored.
    for (size_t n = 1; n <= 9 && n <= parameters.size(); ++n) {
        const std::string mark = "%%" + std::to_string(n) + "%%";
        // The search goes on behind the inserted value. Starting over would never end for a
        // parameter that contains its own placeholder.
        for (size_t at = bundle.find(mark); at != std::string::npos; at = bundle.find(mark, at + parameters[n - 1].size()))
            bundle.replace(at, mark.size(), parameters[n - 1]);
    }
    return bundle;
}

// The common answer shape: success 1 with code 0, or success 0 with an HTTP-like code. insertId
// carries the id of a stored entry and is 0 elsewhere.
nlohmann::ordered_json Response(int success, int code, const std::string& message, int insertId = 0) {
    return {{"success", success}, {"code", code}, {"message", message}, {"insertId", insertId}};
}

std::string SixDigits() {
    const std::string random = secrets::RandomToken(8);
    // Twelve hex digits stay below 2^48 and fit stoull. Adding 1000000 and dropping the first
    // digit keeps leading zeros: a remainder of 42 becomes 1000042 and then "000042".
    return std::to_string(std::stoull(random.substr(0, 12), nullptr, 16) % 1000000 + 1000000).substr(1);
}

}  // namespace

// With a null signer, redeemed bundles go out without a signature.
void CheatsService::UseSigner(std::shared_ptr<const CheatSigner> key) {
    std::lock_guard guard(lock);
    signer = std::move(key);
}

// Replaces the earlier sender. The subscribe route calls it on the server's thread and outside the
// lock, so it may call back into this service.
void CheatsService::OnVerificationKey(std::function<void(const Device&, const std::string&)> sender) {
    std::lock_guard guard(lock);
    mail = std::move(sender);
}

namespace {

// A mail address as a file name of the mailbox: nothing that climbs out of it or hides.
std::string MailboxFile(const std::string& mail) {
    std::string name;
    for (char c : Lower(mail)) name += std::isalnum(static_cast<unsigned char>(c)) || c == '@' || c == '-' || c == '_' || c == '.' ? c : '_';
    if (name.empty() || name.front() == '.') name.insert(name.begin(), '_');
    return name;
}

}  // namespace

// Stands in for sending mail by appending a line to the mailbox file of the address. Older keys
// stay in the file, and MailedKey picks the last one. A failure is not reported to the caller.
void CheatsService::MailKey(const std::filesystem::path& folder, const Device& device, const std::string& key) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Set on each call, so a folder that already existed is narrowed to its owner as well.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    const std::filesystem::path file = folder / MailboxFile(device.mail);
    // Made for its owner alone before the key goes in.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    // MailedKey looks for exactly this wording, so the two have to change together.
    const std::string line = "device " + device.id + " key " + key + "\n";
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

void CheatsService::MailKeysTo(const std::filesystem::path& folder) {
    // The folder is captured by value because the sender outlives this call.
    OnVerificationKey([folder](const Device& device, const std::string& key) { MailKey(folder, device, key); });
}

std::optional<std::string> CheatsService::MailedKey(const std::filesystem::path& folder, const std::string& mail,
                                                    const std::string& device) {
    // A mailbox that does not exist yields no lines, and so no key.
    std::ifstream in(folder / MailboxFile(mail));
    std::optional<std::string> key;
    // The " key " at the end closes the id: the prefix for device "12" does not match a line for
    // device "123".
    const std::string prefix = "device " + device + " key ";
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(prefix)) key = line.substr(prefix.size());   // the latest mail counts
    return key;
}

void CheatsService::SetCode(const std::string& code, std::string bundle) {
    std::lock_guard guard(lock);
    // Stored in lower case because the redeem route lowers what it is asked for. Setting a code
    // again replaces its bundle.
    codes[Lower(code)] = std::move(bundle);
}

// The first two bundles have no placeholders and ignore parameters, "quests" takes one and
// "testcheat" two. Redeeming "testcheat" with params "7,abc" fills in "7" and "abc".
void CheatsService::ServeSampleCodes() {
    SetCode("ñwarblequip", R"({"Variables":[],"Methods":[]})");
    SetCode("ñtrolleydusk",
            R"({"Methods":[{"classGUID":"9D99A232-12D2-4E5C-B411-698E98A24CE7","methodGUID":"C6189084-7BD0-4E3C-9FCC-7B7E8B67E6C4","parameters":[]}]})");
    SetCode("quests", R"({"Variables":[{"idVariable":"a3ab1c68-1a0a-4dc3-bf80-6b4d3bc77013","value":"%%1%%","operation":2}]})");
    SetCode("testcheat",
            R"({"Methods":[{"classGUID":"F95DD097-01B6-49FE-9173-C8303DAE263C","methodGUID":"224A15E3-1B11-46D4-A023-470ACC06A238",)"
            R"("parameters":[{"type":"System.Int32","value":"%%1%%"},{"type":"System.String","value":"%%2%%"}]}]})");
}

// Reads the fields snapshots and macros have in common; bodyField names the one that holds the
// content. The id, and for snapshots the owner, are left to the caller.
CheatsService::Stored CheatsService::Uploaded(const httplib::Request& request, const char* bodyField) {
    Stored entry;
    entry.device = request.get_param_value("deviceUniqueIdentifier");
    entry.name = request.get_param_value("name");
    entry.description = request.get_param_value("description");
    entry.version = request.get_param_value("version");
    entry.creationTime = request.get_param_value("creationTime");
    entry.body = request.get_param_value(bodyField);
    return entry;
}

// Reads devices without locking, so the caller must hold the lock, as both routes that use it do.
nlohmann::ordered_json CheatsService::DeviceJson(const std::string& id) const {
    const auto found = devices.find(id);
    // An unknown device gets the same members with blank values, so the shape of the answer does
    // not change.
    if (found == devices.end()) return {{"email", ""}, {"description", ""}, {"OS", ""}, {"resH", ""}, {"resW", ""}, {"framerate", 0}};
    const Device& d = found->second;
    double framerate = 0;
    // stod throws for empty or non-numeric text, and the frame rate then stays 0.
    try {
        framerate = std::stod(d.framerate);
    } catch (...) {
    }
    return {{"email", d.mail}, {"description", d.description}, {"OS", d.os}, {"resH", d.resH}, {"resW", d.resW},
            {"framerate", framerate}};
}

// The handlers keep a pointer to this service, so it has to outlive the server's use of them.
void CheatsService::Mount(LoopbackServer& server) {
    const std::string base = BasePath;
    server.Post(base + "/game/devices", [this](const httplib::Request& request, httplib::Response& response) {
        Device device;
        device.id = request.get_param_value("deviceUniqueIdentifier");
        if (device.id.empty()) return wire::Answer(response, Response(0, 400, "No device identifier"));
        device.description = request.get_param_value("deviceDescription");
        device.os = request.get_param_value("OS");
        device.mail = request.get_param_value("mailAddress");
        device.tokenCM = request.get_param_value("tokenCM");
        device.bundleName = request.get_param_value("bundleName");
        device.resH = request.get_param_value("resH");
        device.resW = request.get_param_value("resW");
        device.framerate = request.get_param_value("framerate");
        const std::string key = SixDigits();
        std::function<void(const Device&, const std::string&)> send;
        {
            std::lock_guard guard(lock);
            // A new subscription, for whatever mail, waits for its own key again.
            devices[device.id] = device;
            // Only the digest is kept; the key itself goes to the sender alone.
            verificationKeys[device.id] = secrets::Digest(key);
            // A new key starts with a fresh count of wrong tries.
            wrongKeys.erase(device.id);
            // Copied under the lock and called after it is released, so slow delivery does not
            // hold up other requests.
            send = mail;
        }
        if (send) send(device, key);
        wire::Answer(response, Response(1, 0, "Device subscribed; confirm it with the key sent to " + device.mail));
    });
    server.Post(base + "/game/verifyDevice", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string id = request.get_param_value("deviceUniqueIdentifier");
        // Held for the whole check, so that parallel guesses are counted one by one.
        std::lock_guard guard(lock);
        const auto key = verificationKeys.find(id);
        // This also answers a device whose key was already used or has become void, since both
        // erase the entry.
        if (key == verificationKeys.end()) return wire::Answer(response, Response(0, 404, "Unknown device"));
        if (!secrets::SameSecret(key->second, secrets::Digest(request.get_param_value("key")))) {
            // Six digits are few: after a handful of wrong ones the key is void and the device subscribes again.
            if (++wrongKeys[id] >= kMostWrongKeys) {
                verificationKeys.erase(key);
                wrongKeys.erase(id);
            }
            return wire::Answer(response, Response(0, 403, "Wrong key"));
        }
        // A key works once. Confirming again needs a new subscription.
        verificationKeys.erase(key);
        wrongKeys.erase(id);
        devices[id].verified = true;
        wire::Answer(response, Response(1, 0, "Device verified"));
    });
    server.Get(base + "/game/redeem/(.+)", [this](const httplib::Request& request, httplib::Response& response) {
        // The lowered form is used throughout: for the lookup, the list of redeemed codes and the
        // counter that is signed.
        const std::string code = Lower(request.matches[1]);
        const std::string device = request.get_param_value("dui");
        std::lock_guard guard(lock);
        // Recorded before the lookup, so unknown codes show up in Redeemed and in the report too.
        redeemed.push_back(code);
        const auto found = codes.find(code);
        if (found == codes.end()) return wire::Answer(response, Response(0, 404, "Unknown cheat code"));
        const std::string bundle = Filled(found->second, SplitParameters(request.get_param_value("params")));
        nlohmann::ordered_json answer = Response(1, 0, "Cheat " + code);
        // The bundle travels as a string and not as nested JSON, because the signature covers its
        // exact text, with the parameters already filled in.
        answer["bundle"] = {{"json", bundle}};
        // Signed only for a device confirmed with the key mailed to its tester: a device id that
        // anyone may subscribe gets nothing it could apply. Counted under the code it asked for.
        const auto asking = devices.find(device);
        // If one of these conditions fails, the answer still reports success and carries the
        // bundle, just without a signature member.
        if (signer && !device.empty() && asking != devices.end() && asking->second.verified)
            answer["bundle"]["signature"] = signer->Sign(device, bundle, code);
        wire::Answer(response, answer);
    });
    server.Post(base + "/game/snapshots", [this](const httplib::Request& request, httplib::Response& response) {
        Stored entry = Uploaded(request, "json");
        if (entry.body.empty()) return wire::Answer(response, Response(0, 400, "No snapshot"));
        const std::string token = request.get_param_value("tokenCM");
        // Only a digest of the push token is kept. An upload without a token has no owner, and the
        // test below does not let such an entry be updated later.
        entry.owner = token.empty() ? std::string() : secrets::Digest(token);
        std::lock_guard guard(lock);
        // The same device's snapshot of the same name is brought up to date in place, only for the
        // device that made it (its push token); anyone else's upload is stored beside it.
        for (Stored& stored : snapshots)
            if (stored.device == entry.device && stored.name == entry.name && !stored.owner.empty() &&
                secrets::SameSecret(stored.owner, entry.owner)) {
                // The id is taken over before the entry is overwritten, so the snapshot stays
                // reachable under the number given out first.
                entry.id = stored.id;
                stored = entry;
                return wire::Answer(response, Response(1, 0, "Update of snapshot " + std::to_string(entry.id), entry.id));
            }
        // Ids start at 1 and follow the size of the list, so they stay unique as long as entries
        // are replaced in place and not removed.
        entry.id = static_cast<int>(snapshots.size()) + 1;
        snapshots.push_back(entry);
        wire::Answer(response, Response(1, 0, "Snapshot stored", entry.id));
    });
    server.Get(base + R"(/game/snapshots/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
        const int id = std::atoi(request.matches[1].str().c_str());
        std::lock_guard guard(lock);
        for (const Stored& s : snapshots)
            if (s.id == id) {
                nlohmann::ordered_json answer = Response(1, 0, "");
                // The device details are looked up now, so they show its latest subscription and
                // not the state at the time of the upload.
                answer["bundle"] = {{"idSnapshot", s.id},           {"name", s.name},       {"description", s.description},
                                    {"device", DeviceJson(s.device)}, {"version", s.version}, {"creationTime", s.creationTime},
                                    {"json", s.body}};
                return wire::Answer(response, answer);
            }
        wire::Answer(response, Response(0, 404, "No such snapshot"));
    });
    server.Post(base + "/game/macros", [this](const httplib::Request& request, httplib::Response& response) {
        Stored entry = Uploaded(request, "macro");
        if (entry.body.empty()) return wire::Answer(response, Response(0, 400, "No macro"));
        std::lock_guard guard(lock);
        // Macros have no update in place: uploading the same name again makes a second entry with
        // its own id.
        entry.id = static_cast<int>(macros.size()) + 1;
        macros.push_back(entry);
        wire::Answer(response, Response(1, 0, "Macro stored", entry.id));
    });
    server.Get(base + R"(/game/macros/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
        const int id = std::atoi(request.matches[1].str().c_str());
        std::lock_guard guard(lock);
        // The macro itself is returned in "message", where a snapshot uses "bundle"; for an
        // unknown id that member is null.
        for (const Stored& m : macros)
            if (m.id == id)
                return wire::Answer(response, {{"success", 1},
                                               {"code", 0},
                                               {"insertId", 0},
                                               {"message",
                                                {{"idMacro", m.id},           {"name", m.name},       {"description", m.description},
                                                 {"device", DeviceJson(m.device)}, {"version", m.version}, {"creationTime", m.creationTime},
                                                 {"macro", m.body}}}});
        wire::Answer(response, {{"success", 0}, {"code", 404}, {"insertId", 0}, {"message", nullptr}});
    });
    server.Post(PushPath, [this](const httplib::Request& request, httplib::Response& response) {
        // With no admin credential set up, each push is refused.
        if (admin == nullptr || !admin->Allows(request)) return wire::Fail(response, 401, "the admin credential is needed");
        const std::optional<nlohmann::ordered_json> body = wire::Body(request, response);
        if (!body) return;
        if (!body->is_object() || !(*body)["device"].is_string() || !(*body)["cheats"].is_string())
            return wire::Fail(response, 400, "a push needs \"device\" and \"cheats\"");
        const std::string device = (*body)["device"];
        // Only these members are passed on. A counter or signature that is not a string is left
        // out, and the signature is not checked here, so a mismatching one still reaches the game.
        nlohmann::ordered_json data = {{"cheats", (*body)["cheats"]}};
        for (const char* key : {"cheatCounter", "cheatsSignature"})
            if (body->contains(key) && (*body)[key].is_string()) data[key] = (*body)[key];
        std::string token;
        Messaging* to = nullptr;
        {
            // Token and messaging are copied out under the lock, so that the push below runs
            // without it.
            std::lock_guard guard(lock);
            const auto found = devices.find(device);
            if (found != devices.end()) token = found->second.tokenCM;
            to = messaging;
        }
        if (to == nullptr) return wire::Fail(response, 503, "no push messaging");
        // The token given at subscription comes first; the messaging service is asked only when
        // there is none.
        if (token.empty()) token = to->TokenOf(device).value_or("");
        if (token.empty()) return wire::Fail(response, 404, "the device has no push token");
        const int delivered = to->PushToToken(token, {{"from", "cheats"}, {"data", std::move(data)}});
        {
            // Locked again just for the counter, which Report reads.
            std::lock_guard guard(lock);
            pushes += delivered;
        }
        wire::Answer(response, {{"delivered", delivered}});
    });
}

std::optional<CheatsService::Device> CheatsService::DeviceOf(const std::string& id) const {
    std::lock_guard guard(lock);
    const auto found = devices.find(id);
    if (found == devices.end()) return std::nullopt;
    // Returns a copy, so the caller holds nothing that a later subscription could change.
    return found->second;
}

std::vector<std::string> CheatsService::Redeemed() const {
    std::lock_guard guard(lock);
    return redeemed;
}

size_t CheatsService::SnapshotCount() const {
    std::lock_guard guard(lock);
    return snapshots.size();
}

size_t CheatsService::MacroCount() const {
    std::lock_guard guard(lock);
    return macros.size();
}

std::vector<std::string> CheatsService::Report() const {
    std::lock_guard guard(lock);
    return {"cheats: " + std::to_string(devices.size()) + " device(s) subscribed, " + std::to_string(redeemed.size()) +
            " code(s) asked, " + std::to_string(pushes) + " bundle(s) pushed, " + std::to_string(snapshots.size()) +
            " snapshot(s), " + std::to_string(macros.size()) + " macro(s)"};
}

// ---- reward codes

void RewardCodes::SetCode(const std::string& code, std::string game, std::string reply, nlohmann::ordered_json bundles) {
    std::lock_guard guard(lock);
    // Setting a code again also empties its list of claimants, so those who had it can claim it
    // once more.
    codes[Lower(code)] = Code{std::move(game), std::move(reply), std::move(bundles), {}};
}

void RewardCodes::SetLegacyCode(const std::string& code, std::string game, std::string reply) {
    std::lock_guard guard(lock);
    // Kept exactly as written, unlike the codes above: the legacy route compares upper and lower
    // case. These codes carry a reply but no bundles.
    legacy[code] = Code{std::move(game), std::move(reply), nlohmann::ordered_json::array(), {}};
}

void RewardCodes::ServeSampleCodes(const std::string& game) {
    // The samples cover a grant of gems, an age gate, a code that belongs to another game and a
    // legacy code.
    SetCode("gems50", game, "50 gems for you!", nlohmann::ordered_json::array({{{"reply", ""}, {"quantity", 50}, {"reward_type", "GEMS"}, {"reward_name", "gems"}}}));
    SetCode("kidsmode", game, "A gentler game for younger players", nlohmann::ordered_json::array({{{"reply", ""}, {"quantity", 12}, {"reward_type", "AGEGATE"}, {"reward_name", "age"}}}));
    SetCode("snowgems", "Snowpaw", "Gems for another game", nlohmann::ordered_json::array({{{"reply", ""}, {"quantity", 10}, {"reward_type", "GEMS"}, {"reward_name", "gems"}}}));
    SetLegacyCode("welcome2024", game, "Welcome back!");
}

void RewardCodes::Mount(LoopbackServer& server) {
    server.Post(ClaimPath, [this](const httplib::Request& request, httplib::Response& response) {
        const std::string uuid = request.get_param_value("uuid");
        const std::string code = Lower(request.get_param_value("reward"));
        std::lock_guard guard(lock);
        // Counts attempts, refused ones included.
        ++claims;
        const auto found = codes.find(code);
        // A claim without a uuid gets the same answer as an unknown code, since it could not be
        // held to one claim.
        if (found == codes.end() || uuid.empty())
            return wire::Answer(response, {{"success", 0}, {"reply", ""}, {"message", "Unknown code"}, {"game", ""}});
        Code& known = found->second;
        // Each uuid gets a code once. The lock covers both this search and the entry made below,
        // so two claims at the same moment cannot both be granted.
        if (std::find(known.claimedBy.begin(), known.claimedBy.end(), uuid) != known.claimedBy.end())
            return wire::Answer(response, {{"success", 0}, {"reply", ""}, {"message", "Already claimed"}, {"game", known.game}});
        known.claimedBy.push_back(uuid);
        wire::Answer(response, {{"success", 1}, {"reply", known.reply}, {"message", "Granted"}, {"game", known.game}, {"bundles", known.bundles}});
    });
    server.Post(LegacyClaimPath, [this](const httplib::Request& request, httplib::Response& response) {
        const std::string code = request.get_param_value("reward");
        std::lock_guard guard(lock);
        ++claims;
        const auto found = legacy.find(code);
        // gameName only has to be present; it is not compared with the game of the code.
        if (found == legacy.end() || request.get_param_value("gameName").empty())
            return wire::Fail(response, 404, "Unknown promo code");
        // Recorded without looking for an earlier claim, so the same uuid can claim again and is
        // counted each time.
        found->second.claimedBy.push_back(request.get_param_value("uuid"));
        // The slug is lowered even though the lookup was exact, and the token is a new random one
        // for each claim.
        wire::Answer(response, {{"slug", Lower(code)},
                                {"game", found->second.game},
                                {"token", secrets::RandomToken(8)},
                                {"status", "claimed"},
                                {"created", "2026-01-01 00:00:00"},
                                {"reply", found->second.reply},
                                {"bundles", found->second.bundles}});
    });
}

int RewardCodes::Claims(const std::string& code) const {
    std::lock_guard guard(lock);
    int n = 0;
    // Looked up the way each table stores its codes: lowered for the current ones, as given for
    // the legacy ones. A code found in both tables has its claims added together, and one found in
    // neither gives 0.
    if (const auto found = codes.find(Lower(code)); found != codes.end()) n += static_cast<int>(found->second.claimedBy.size());
    if (const auto found = legacy.find(code); found != legacy.end()) n += static_cast<int>(found->second.claimedBy.size());
    return n;
}

std::vector<std::string> RewardCodes::Report() const {
    std::lock_guard guard(lock);
    // This total counts requests on both routes, so it can exceed what Claims gives, which counts
    // granted claims.
    return {"reward codes: " + std::to_string(claims) + " claim(s)"};
}

}  // namespace devbackend

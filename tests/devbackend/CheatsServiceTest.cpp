#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devbackend/DevBackend.h"
#include "devbackend/Secrets.h"
#include "devbackend/cheats/CheatSigner.h"
#include "devbackend/cheats/CheatsCommand.h"
#include "devbackend/cheats/CheatsService.h"
#include "devbackend/cloud/Messaging.h"
#include "platform/services/CloudBackendProtocol.h"
#include "tests/testmain/TestKit.h"

namespace {

using Json = nlohmann::ordered_json;
using devbackend::CheatSigner;
using devbackend::CheatsService;
using devbackend::RewardCodes;

// Whether `signed` ("2.NONCE.ISSUED.SIGNATURE") signs the device, its nonce and time, the counter
// and the bundle with the public key (base64).
bool Verifies(const std::string& publicKey, const std::string& device, const std::string& counter, const std::string& bundle,
              const std::string& signedForm) {
    if (!signedForm.starts_with("2.")) return false;
    const size_t dot1 = signedForm.find('.', 2), dot2 = signedForm.find('.', dot1 + 1);
    if (dot1 == std::string::npos || dot2 == std::string::npos) return false;
    const std::string nonce = signedForm.substr(2, dot1 - 2);
    const int64_t issued = std::stoll(signedForm.substr(dot1 + 1, dot2 - dot1 - 1));
    std::string key, sig;
    if (!devbackend::secrets::Base64Decode(publicKey, key) || !devbackend::secrets::Base64Decode(signedForm.substr(dot2 + 1), sig))
        return false;
    EVP_PKEY* pkey = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.data()), key.size());
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const std::string message = CheatSigner::SignedText(device, nonce, issued, counter, bundle);
    const bool ok = pkey && ctx && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, pkey) == 1 &&
                    EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(sig.data()), sig.size(),
                                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(pkey);
    return ok;
}

class CheatsBackend : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(signer.has_value());
        cheats().ServeSampleCodes();
        cheats().UseSigner(std::make_shared<const CheatSigner>(std::move(*CheatSigner::Load(KeyFile()))));
        cheats().OnVerificationKey([this](const CheatsService::Device& device, const std::string& key) {
            mailed.push_back(device.mail + " " + key);
        });
        codes().ServeSampleCodes("Tuftling");
        ASSERT_TRUE(backend.Start()) << backend.Server().Error();
    }
    std::filesystem::path KeyFile() {
        const std::filesystem::path file = dir.path() / "cheats.key";
        if (!std::filesystem::exists(file)) {
            EXPECT_TRUE(signer->Save(file));
        }
        return file;
    }
    CheatsService& cheats() { return backend.Group<CheatsService>(); }
    RewardCodes& codes() { return backend.Group<RewardCodes>(); }
    Json Form(const std::string& path, const httplib::Params& form, int* status = nullptr) {
        httplib::Client client("127.0.0.1", backend.Server().Port());
        const auto result = client.Post(path, form);
        if (status) *status = result ? result->status : 0;
        return result ? Json::parse(result->body, nullptr, false) : Json();
    }
    Json Get(const std::string& path) {
        httplib::Client client("127.0.0.1", backend.Server().Port());
        const auto result = client.Get(path);
        return result ? Json::parse(result->body, nullptr, false) : Json();
    }
    // Confirms a subscribed device with the key mailed for it.
    Json Confirm(const std::string& device) {
        const std::string key = mailed.back().substr(mailed.back().find(' ') + 1);
        return Form("/api/v2/cheats/game/verifyDevice", {{"deviceUniqueIdentifier", device}, {"key", key}});
    }
    devbackend::PushRequest Push(const std::string& device, const std::string& bundle, std::optional<std::string> cheat,
                                 devbackend::PushSigning how = devbackend::PushSigning::Signed) {
        devbackend::PushRequest push;
        push.backendUrl = backend.BaseUrl();
        push.adminCredential = backend.Admin().Text();
        push.device = device;
        push.bundle = bundle;
        push.cheat = std::move(cheat);
        push.signing = how;
        return push;
    }
    Json Subscribe(const std::string& device, const std::string& token = "") {
        return Form("/api/v2/cheats/game/devices", {{"deviceUniqueIdentifier", device}, {"deviceDescription", "Linux (box)"},
                                                    {"OS", "Android"}, {"mailAddress", "qa@example.com"}, {"tokenCM", token},
                                                    {"bundleName", "com.brackenmoor.tuftling"}, {"resH", "1920"}, {"resW", "1080"},
                                                    {"framerate", "30"}});
    }

    eng::test::TempDir dir{"bm-cheats-backend"};
    std::optional<CheatSigner> signer = CheatSigner::Generate();
    devbackend::DevBackend backend;
    std::vector<std::string> mailed;
};

TEST_F(CheatsBackend, ADeviceSubscribesAndConfirmsItselfWithTheMailedKey) {
    EXPECT_EQ(Subscribe("dev-1")["success"], 1);
    ASSERT_EQ(mailed.size(), 1u);
    const std::string key = mailed[0].substr(mailed[0].find(' ') + 1);
    EXPECT_EQ(key.size(), 6u);
    const std::string wrong = key == "000000" ? "111111" : "000000";
    const Json refused = Form("/api/v2/cheats/game/verifyDevice", {{"deviceUniqueIdentifier", "dev-1"}, {"key", wrong}});
    EXPECT_EQ(refused["success"], 0);
    EXPECT_FALSE(cheats().DeviceOf("dev-1")->verified);
    EXPECT_EQ(Form("/api/v2/cheats/game/verifyDevice", {{"deviceUniqueIdentifier", "dev-1"}, {"key", key}})["success"], 1);
    EXPECT_TRUE(cheats().DeviceOf("dev-1")->verified);
    EXPECT_EQ(Form("/api/v2/cheats/game/verifyDevice", {{"deviceUniqueIdentifier", "nobody"}, {"key", key}})["code"], 404);
    EXPECT_EQ(cheats().DeviceOf("dev-1")->resW, "1080");
}

TEST_F(CheatsBackend, ACodesBundleIsFilledFromItsParametersAndSignedOnlyForAConfirmedDevice) {
    Subscribe("dev-1");
    const std::string ask = "/api/v2/cheats/game/redeem/TestCheat?dui=dev-1&bundleName=b&version=1&lrc=0&params=130,x";
    const Json subscribedOnly = Get(ask);
    ASSERT_EQ(subscribedOnly["success"], 1);
    EXPECT_FALSE(subscribedOnly["bundle"].contains("signature")) << "a device only subscribed gets nothing signed";
    ASSERT_EQ(Confirm("dev-1")["success"], 1);
    const Json filled = Get(ask);
    ASSERT_EQ(filled["success"], 1);
    const std::string bundle = filled["bundle"]["json"];
    EXPECT_NE(bundle.find(R"("value":"130"},{"type":"System.String","value":"x")"), std::string::npos) << bundle;
    ASSERT_TRUE(filled["bundle"].contains("signature"));
    const std::string signedForm = filled["bundle"]["signature"];
    EXPECT_TRUE(Verifies(signer->PublicKeyBase64(), "dev-1", "testcheat", bundle, signedForm)) << "counted under the code";
    EXPECT_FALSE(Verifies(signer->PublicKeyBase64(), "dev-2", "testcheat", bundle, signedForm));
    EXPECT_FALSE(Verifies(signer->PublicKeyBase64(), "dev-1", "renamed", bundle, signedForm));
    EXPECT_NE(Get(ask)["bundle"]["signature"], signedForm) << "each answer has a one-time number of its own";

    const Json missing = Get("/api/v2/cheats/game/redeem/testcheat?dui=dev-1&params=130");
    EXPECT_NE(missing["bundle"]["json"].get<std::string>().find("%%2%%"), std::string::npos) << "a missing parameter stays marked";
    EXPECT_FALSE(Get("/api/v2/cheats/game/redeem/testcheat?dui=stranger")["bundle"].contains("signature"));
    EXPECT_FALSE(Get("/api/v2/cheats/game/redeem/testcheat")["bundle"].contains("signature"));
    EXPECT_EQ(Get("/api/v2/cheats/game/redeem/nothing?dui=dev-1")["success"], 0);
    // An escaped code is read as the tester typed it.
    EXPECT_EQ(Get("/api/v2/cheats/game/redeem/%C3%B1warblequip?dui=dev-1")["success"], 1);
    EXPECT_EQ(cheats().Redeemed().back(), "ñwarblequip");

    // A new subscription of the same device, by anyone, waits for its own key again.
    Subscribe("dev-1");
    EXPECT_FALSE(Get(ask)["bundle"].contains("signature"));
}

TEST_F(CheatsBackend, AKeyIsVoidAfterAFewWrongOnesAndOnceUsed) {
    Subscribe("dev-1");
    const std::string key = mailed.back().substr(mailed.back().find(' ') + 1);
    const std::string wrong = key == "000000" ? "111111" : "000000";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Form("/api/v2/cheats/game/verifyDevice", {{"deviceUniqueIdentifier", "dev-1"}, {"key", wrong}})["success"], 0);
    EXPECT_EQ(Form("/api/v2/cheats/game/verifyDevice", {{"deviceUniqueIdentifier", "dev-1"}, {"key", key}})["success"], 0)
        << "the right key after five wrong ones";
    EXPECT_FALSE(cheats().DeviceOf("dev-1")->verified);
    Subscribe("dev-1");
    EXPECT_EQ(Confirm("dev-1")["success"], 1);
    EXPECT_EQ(Confirm("dev-1")["success"], 0) << "a key confirms once";
}

TEST_F(CheatsBackend, MailedKeysGoToTheTestersMailboxForTheirOwnerAlone) {
    const std::filesystem::path mailbox = dir.path() / "mail";
    cheats().MailKeysTo(mailbox);
    Subscribe("dev-1");
    Subscribe("dev-2");
    const std::optional<std::string> key = CheatsService::MailedKey(mailbox, "QA@example.com", "dev-1");
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->size(), 6u);
    EXPECT_TRUE(CheatsService::MailedKey(mailbox, "qa@example.com", "dev-2").has_value());
    EXPECT_FALSE(CheatsService::MailedKey(mailbox, "qa@example.com", "dev-3").has_value());
    EXPECT_FALSE(CheatsService::MailedKey(mailbox, "other@example.com", "dev-1").has_value());
    const auto perms = std::filesystem::status(mailbox / "qa@example.com").permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all), std::filesystem::perms::none);
    EXPECT_EQ(Form("/api/v2/cheats/game/verifyDevice", {{"deviceUniqueIdentifier", "dev-1"}, {"key", *key}})["success"], 1);
}

TEST_F(CheatsBackend, WithoutAKeyCodeAnswersGoUnsigned) {
    cheats().UseSigner(nullptr);
    Subscribe("dev-1");
    const Json answer = Get("/api/v2/cheats/game/redeem/quests?dui=dev-1&params=5");
    EXPECT_EQ(answer["success"], 1);
    EXPECT_FALSE(answer["bundle"].contains("signature"));
}

TEST_F(CheatsBackend, SnapshotsAndMacrosAreStoredAndFetchedById) {
    Subscribe("dev-1");
    const httplib::Params snapshot = {{"json", R"({"save":1})"}, {"name", "boss"}, {"description", "before"},
                                      {"deviceUniqueIdentifier", "dev-1"}, {"version", "1.0"}, {"bundleName", "b"},
                                      {"creationTime", "2024-03-05 09:30:00.0000000"}, {"tokenCM", "tok-dev-1"}};
    const Json stored = Form("/api/v2/cheats/game/snapshots", snapshot);
    EXPECT_EQ(stored["success"], 1);
    EXPECT_EQ(stored["insertId"], 1);
    httplib::Params again = snapshot;
    again.erase("json");
    again.emplace("json", R"({"save":2})");
    const Json updated = Form("/api/v2/cheats/game/snapshots", again);
    EXPECT_NE(updated["message"].get<std::string>().find("Update"), std::string::npos);
    EXPECT_EQ(cheats().SnapshotCount(), 1u);
    const Json fetched = Get("/api/v2/cheats/game/snapshots/1?bundleName=b&version=1.0&dui=dev-1");
    EXPECT_EQ(fetched["success"], 1);
    EXPECT_EQ(fetched["bundle"]["json"], R"({"save":2})");
    EXPECT_EQ(fetched["bundle"]["device"]["description"], "Linux (box)");
    EXPECT_EQ(fetched["bundle"]["device"]["framerate"], 30.0);
    EXPECT_EQ(Get("/api/v2/cheats/game/snapshots/7")["success"], 0);
    EXPECT_EQ(Form("/api/v2/cheats/game/snapshots", {{"name", "empty"}})["success"], 0);

    EXPECT_EQ(Form("/api/v2/cheats/game/macros", {{"macro", "T 1 2"}, {"name", "m"}, {"deviceUniqueIdentifier", "dev-1"}})["insertId"], 1);
    const Json macro = Get("/api/v2/cheats/game/macros/1");
    EXPECT_EQ(macro["success"], 1);
    EXPECT_EQ(macro["message"]["macro"], "T 1 2");
    EXPECT_EQ(Get("/api/v2/cheats/game/macros/2")["success"], 0);
}

// The device's id is no secret: only its own push token brings its snapshot up to date.
TEST_F(CheatsBackend, ASnapshotIsReplacedOnlyByTheDeviceThatMadeIt) {
    const httplib::Params made = {{"json", R"({"save":1})"}, {"name", "boss"}, {"deviceUniqueIdentifier", "dev-1"},
                                  {"tokenCM", "tok-dev-1"}};
    ASSERT_EQ(Form("/api/v2/cheats/game/snapshots", made)["insertId"], 1);
    for (const char* token : {"tok-stranger", ""}) {
        const Json beside = Form("/api/v2/cheats/game/snapshots", {{"json", R"({"save":"theirs"})"}, {"name", "boss"},
                                                                    {"deviceUniqueIdentifier", "dev-1"}, {"tokenCM", token}});
        EXPECT_EQ(beside["success"], 1);
        EXPECT_EQ(beside["message"], "Snapshot stored") << token;
    }
    EXPECT_EQ(Get("/api/v2/cheats/game/snapshots/1")["bundle"]["json"], R"({"save":1})");
    EXPECT_EQ(cheats().SnapshotCount(), 3u);
    // A snapshot stored without a token is brought up to date by nobody.
    Form("/api/v2/cheats/game/snapshots", {{"json", R"({"save":"again"})"}, {"name", "boss"}, {"deviceUniqueIdentifier", "dev-1"}});
    EXPECT_EQ(Get("/api/v2/cheats/game/snapshots/3")["bundle"]["json"], R"({"save":"theirs"})");
    EXPECT_EQ(cheats().SnapshotCount(), 4u);
}

TEST_F(CheatsBackend, APushGoesToTheDevicesTokenSignedUnsignedOrTampered) {
    // The device's own registration with push messaging gives it a token.
    httplib::Client client("127.0.0.1", backend.Server().Port());
    const auto registered = client.Post(std::string(eng::cloudwire::kMessagingRegister) + "?device=dev-1", "", "application/json");
    ASSERT_TRUE(registered);
    const std::string token = Json::parse(registered->body)["token"];
    const std::string bundle = R"({"Variables":[],"Methods":[]})";
    using devbackend::PushSigning;
    for (PushSigning how : {PushSigning::Signed, PushSigning::Unsigned, PushSigning::Tampered, PushSigning::RenamedCounter}) {
        const devbackend::PushOutcome outcome = devbackend::PushCheats(*signer, Push("dev-1", bundle, "qa", how));
        EXPECT_EQ(outcome.delivered, 1) << outcome.error;
    }
    devbackend::PushRequest twice = Push("dev-1", bundle, "qa");
    twice.copies = 2;
    EXPECT_EQ(devbackend::PushCheats(*signer, twice).delivered, 2);
    const auto inbox = client.Get(std::string(eng::cloudwire::kMessagingInbox) + "?device=dev-1&token=" + token);
    ASSERT_TRUE(inbox);
    const Json messages = Json::parse(inbox->body)["messages"];
    ASSERT_EQ(messages.size(), 6u);
    const Json& good = messages[0]["data"];
    EXPECT_EQ(good["cheats"], bundle);
    EXPECT_EQ(good["cheatCounter"], "qa");
    EXPECT_TRUE(Verifies(signer->PublicKeyBase64(), "dev-1", "qa", good["cheats"], good["cheatsSignature"]));
    EXPECT_FALSE(messages[1]["data"].contains("cheatsSignature"));
    EXPECT_FALSE(Verifies(signer->PublicKeyBase64(), "dev-1", "qa", messages[2]["data"]["cheats"], messages[2]["data"]["cheatsSignature"]));
    const Json& renamed = messages[3]["data"];
    EXPECT_NE(renamed["cheatCounter"], "qa");
    EXPECT_FALSE(Verifies(signer->PublicKeyBase64(), "dev-1", renamed["cheatCounter"], renamed["cheats"], renamed["cheatsSignature"]));
    EXPECT_TRUE(Verifies(signer->PublicKeyBase64(), "dev-1", "qa", renamed["cheats"], renamed["cheatsSignature"]));
    EXPECT_EQ(messages[4]["data"]["cheatsSignature"], messages[5]["data"]["cheatsSignature"]) << "copies of one signed push";
    EXPECT_NE(messages[4]["data"]["cheatsSignature"], good["cheatsSignature"]);

    const devbackend::PushOutcome nobody = devbackend::PushCheats(*signer, Push("dev-9", bundle, std::nullopt));
    EXPECT_EQ(nobody.delivered, 0);
    EXPECT_NE(nobody.error.find("404"), std::string::npos) << nobody.error;
    backend.Stop();
    EXPECT_NE(devbackend::PushCheats(*signer, Push("dev-1", bundle, std::nullopt)).error.find("did not answer"), std::string::npos);
}

TEST_F(CheatsBackend, APushNeedsTheAdminCredential) {
    httplib::Client client("127.0.0.1", backend.Server().Port());
    ASSERT_TRUE(client.Post(std::string(eng::cloudwire::kMessagingRegister) + "?device=dev-1", "", "application/json"));
    for (const char* credential : {"", "not-the-credential"}) {
        devbackend::PushRequest push = Push("dev-1", "{}", std::nullopt);
        push.adminCredential = credential;
        const devbackend::PushOutcome refused = devbackend::PushCheats(*signer, push);
        EXPECT_EQ(refused.delivered, 0);
        EXPECT_NE(refused.error.find("401"), std::string::npos) << refused.error;
    }
    EXPECT_EQ(backend.Group<devbackend::Messaging>().Report().front().find("0 push(es) delivered") != std::string::npos, true);
}

TEST_F(CheatsBackend, AReachableSubscriptionTokenWinsOverTheRegistration) {
    Subscribe("dev-1", "tok-from-subscription");
    const devbackend::PushOutcome outcome = devbackend::PushCheats(*signer, Push("dev-1", "{}", std::nullopt));
    EXPECT_EQ(outcome.delivered, 0) << "no device holds the subscription's token";
    EXPECT_NE(outcome.error.find("reached no device"), std::string::npos) << outcome.error;
}

TEST_F(CheatsBackend, RewardCodesAreGrantedOncePerClaimer) {
    const Json granted = Form("/api/claimV2/", {{"uuid", "u1"}, {"reward", "GEMS50"}});
    EXPECT_EQ(granted["success"], 1);
    EXPECT_EQ(granted["game"], "Tuftling");
    EXPECT_EQ(granted["bundles"][0]["reward_type"], "GEMS");
    EXPECT_EQ(Form("/api/claimV2/", {{"uuid", "u1"}, {"reward", "gems50"}})["message"], "Already claimed");
    EXPECT_EQ(Form("/api/claimV2/", {{"uuid", "u2"}, {"reward", "gems50"}})["success"], 1);
    EXPECT_EQ(codes().Claims("gems50"), 2);
    const Json unknown = Form("/api/claimV2/", {{"uuid", "u1"}, {"reward", "nothing"}});
    EXPECT_EQ(unknown["success"], 0);
    EXPECT_FALSE(unknown.contains("bundles"));

    const Json legacy = Form("/api/claim-reward", {{"uuid", "1111-2222-333344445555-66667777"}, {"reward", "welcome2024"}, {"gameName", "Tuftling"}});
    EXPECT_EQ(legacy["reply"], "Welcome back!");
    EXPECT_EQ(legacy["slug"], "welcome2024");
    int status = 0;
    Form("/api/claim-reward", {{"uuid", "x"}, {"reward", "nothing"}, {"gameName", "Tuftling"}}, &status);
    EXPECT_EQ(status, 404);
}

// --- the key and the command ---------------------------------------------------------------------

TEST(CheatKey, IsKeptForItsOwnerAloneAndReadBack) {
    eng::test::TempDir dir("bm-cheat-key");
    std::optional<CheatSigner> made = CheatSigner::Generate();
    ASSERT_TRUE(made.has_value());
    ASSERT_TRUE(made->Save(dir.path() / "k.pem"));
    const auto perms = std::filesystem::status(dir.path() / "k.pem").permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all), std::filesystem::perms::none);
    std::optional<CheatSigner> read = CheatSigner::Load(dir.path() / "k.pem");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->PublicKeyBase64(), made->PublicKeyBase64());
    EXPECT_EQ(read->SignAt("d", "b", "c", "00ff", 7), made->SignAt("d", "b", "c", "00ff", 7));

    std::string error;
    EXPECT_FALSE(CheatSigner::Load(dir.path() / "missing.pem", &error).has_value());
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    eng::test::WriteFile(dir.path() / "other.pem", "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n");
    EXPECT_FALSE(CheatSigner::Load(dir.path() / "other.pem", &error).has_value());
    EXPECT_NE(error.find("no Ed25519 private key"), std::string::npos);
    {
        eng::test::FullDisk full;
        EXPECT_FALSE(made->Save(dir.path() / "full.pem", &error));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "full.pem"));
}

TEST(CheatsCommand, KeygenWritesAQABuildsAppKeysAndRefusesWhatItCannotDo) {
    eng::test::TempDir dir("bm-cheats-command");
    const std::string in = (dir.path() / "AppKeys.json").string(), out = (dir.path() / "QA.json").string();
    eng::test::WriteFile(in, R"({"ProjectName":"Tuftling","CheatsPublicKey":"old"})");
    const std::string key = (dir.path() / "k.pem").string();
    ASSERT_EQ(devbackend::RunCheatsCommand({"keygen", "--key", key, "--app-keys", in, out}), 0);
    const Json written = Json::parse(eng::test::ReadFile(out));
    EXPECT_EQ(written["ProjectName"], "Tuftling");
    EXPECT_EQ(written["CheatsPublicKey"], CheatSigner::Load(key)->PublicKeyBase64());
    EXPECT_EQ(devbackend::RunCheatsCommand({"sign", "--key", key, "--device", "d", "--bundle-text", "{}"}), 0);

    EXPECT_EQ(devbackend::RunCheatsCommand({"keygen"}), 2);
    EXPECT_EQ(devbackend::RunCheatsCommand({"sign", "--key", key, "--bundle-text", "{}"}), 2) << "no device";
    EXPECT_EQ(devbackend::RunCheatsCommand({"push", "--key", key, "--device", "d", "--bundle-text", "{}"}), 2) << "no backend";
    EXPECT_EQ(devbackend::RunCheatsCommand({"push", "--backend", "http://127.0.0.1:1", "--key", key, "--device", "d", "--bundle-text", "{}"}), 2)
        << "no admin credential";
    EXPECT_EQ(devbackend::RunCheatsCommand({"push", "--backend", "http://127.0.0.1:1", "--admin", (dir.path() / "none").string(), "--key",
                                            key, "--device", "d", "--bundle-text", "{}"}),
              1)
        << "an admin credential file that is not there";
    EXPECT_EQ(devbackend::RunCheatsCommand({"sign", "--key", (dir.path() / "none.pem").string(), "--device", "d", "--bundle-text", "{}"}), 1);
    EXPECT_EQ(devbackend::RunCheatsCommand({"frobnicate", "--key", key}), 2);
    eng::test::WriteFile(in, "not json");
    EXPECT_EQ(devbackend::RunCheatsCommand({"keygen", "--key", key, "--app-keys", in, out}), 1);
}

}  // namespace

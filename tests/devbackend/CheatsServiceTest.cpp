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

// Whether `signature` (base64) signs device + bundle with the public key (base64).
bool Verifies(const std::string& publicKey, const std::string& device, const std::string& bundle, const std::string& signature) {
    std::string key, sig;
    if (!devbackend::secrets::Base64Decode(publicKey, key) || !devbackend::secrets::Base64Decode(signature, sig)) return false;
    EVP_PKEY* pkey = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key.data()), key.size());
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const std::string message = device + bundle;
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

TEST_F(CheatsBackend, ACodesBundleIsFilledFromItsParametersAndSignedOnlyForASubscribedDevice) {
    Subscribe("dev-1");
    const Json filled = Get("/api/v2/cheats/game/redeem/TestCheat?dui=dev-1&bundleName=b&version=1&lrc=0&params=130,x");
    ASSERT_EQ(filled["success"], 1);
    const std::string bundle = filled["bundle"]["json"];
    EXPECT_NE(bundle.find(R"("value":"130"},{"type":"System.String","value":"x")"), std::string::npos) << bundle;
    ASSERT_TRUE(filled["bundle"].contains("signature"));
    EXPECT_TRUE(Verifies(signer->PublicKeyBase64(), "dev-1", bundle, filled["bundle"]["signature"]));
    EXPECT_FALSE(Verifies(signer->PublicKeyBase64(), "dev-2", bundle, filled["bundle"]["signature"]));

    const Json missing = Get("/api/v2/cheats/game/redeem/testcheat?dui=dev-1&params=130");
    EXPECT_NE(missing["bundle"]["json"].get<std::string>().find("%%2%%"), std::string::npos) << "a missing parameter stays marked";
    EXPECT_FALSE(Get("/api/v2/cheats/game/redeem/testcheat?dui=stranger")["bundle"].contains("signature"));
    EXPECT_FALSE(Get("/api/v2/cheats/game/redeem/testcheat")["bundle"].contains("signature"));
    EXPECT_EQ(Get("/api/v2/cheats/game/redeem/nothing?dui=dev-1")["success"], 0);
    // An escaped code is read as the tester typed it.
    EXPECT_EQ(Get("/api/v2/cheats/game/redeem/%C3%B1warblequip?dui=dev-1")["success"], 1);
    EXPECT_EQ(cheats().Redeemed().back(), "ñwarblequip");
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
                                      {"creationTime", "2024-03-05 09:30:00.0000000"}};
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

TEST_F(CheatsBackend, APushGoesToTheDevicesTokenSignedUnsignedOrTampered) {
    // The device's own registration with push messaging gives it a token.
    httplib::Client client("127.0.0.1", backend.Server().Port());
    ASSERT_TRUE(client.Post(std::string(eng::cloudwire::kMessagingRegister) + "?device=dev-1", "", "application/json"));
    const std::string bundle = R"({"Variables":[],"Methods":[]})";
    const std::string url = backend.BaseUrl();
    using devbackend::PushSigning;
    for (PushSigning how : {PushSigning::Signed, PushSigning::Unsigned, PushSigning::Tampered}) {
        const devbackend::PushOutcome outcome = devbackend::PushCheats(url, *signer, "dev-1", bundle, "qa", how);
        EXPECT_EQ(outcome.delivered, 1) << outcome.error;
    }
    const auto inbox = client.Get(std::string(eng::cloudwire::kMessagingInbox) + "?device=dev-1");
    ASSERT_TRUE(inbox);
    const Json messages = Json::parse(inbox->body)["messages"];
    ASSERT_EQ(messages.size(), 3u);
    const Json& good = messages[0]["data"];
    EXPECT_EQ(good["cheats"], bundle);
    EXPECT_EQ(good["cheatCounter"], "qa");
    EXPECT_TRUE(Verifies(signer->PublicKeyBase64(), "dev-1", good["cheats"], good["cheatsSignature"]));
    EXPECT_FALSE(messages[1]["data"].contains("cheatsSignature"));
    EXPECT_FALSE(Verifies(signer->PublicKeyBase64(), "dev-1", messages[2]["data"]["cheats"], messages[2]["data"]["cheatsSignature"]));

    const devbackend::PushOutcome nobody = devbackend::PushCheats(url, *signer, "dev-9", bundle, std::nullopt, PushSigning::Signed);
    EXPECT_EQ(nobody.delivered, 0);
    EXPECT_NE(nobody.error.find("404"), std::string::npos) << nobody.error;
    backend.Stop();
    EXPECT_NE(devbackend::PushCheats(url, *signer, "dev-1", bundle, std::nullopt, PushSigning::Signed).error.find("did not answer"),
              std::string::npos);
}

TEST_F(CheatsBackend, AReachableSubscriptionTokenWinsOverTheRegistration) {
    Subscribe("dev-1", "tok-from-subscription");
    const devbackend::PushOutcome outcome =
        devbackend::PushCheats(backend.BaseUrl(), *signer, "dev-1", "{}", std::nullopt, devbackend::PushSigning::Signed);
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
    EXPECT_EQ(read->Sign("d", "b"), made->Sign("d", "b"));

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
    EXPECT_EQ(devbackend::RunCheatsCommand({"sign", "--key", (dir.path() / "none.pem").string(), "--device", "d", "--bundle-text", "{}"}), 1);
    EXPECT_EQ(devbackend::RunCheatsCommand({"frobnicate", "--key", key}), 2);
    eng::test::WriteFile(in, "not json");
    EXPECT_EQ(devbackend::RunCheatsCommand({"keygen", "--key", key, "--app-keys", in, out}), 1);
}

}  // namespace

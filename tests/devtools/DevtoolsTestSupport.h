#pragma once
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/CheatGate.h"
#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Base64.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/NativeUi.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "tests/testmain/TestKit.h"

namespace devtest {

inline constexpr const char* NameId = "3e0c4b1a-9d7f-4f2a-b6e5-8c1d2a3b4c5d";   // "Player:Name", text

// A fresh save folder with one saved text variable, the device clock frozen at UTC+0, no
// developer offset, and a stepped engine.
class DevWorld : public ::testing::Test {
protected:
    void SetUp() override {
        const nlohmann::json definitions = {
            {"initialDate", 0},
            {"Variables",
             {{{"idVariable", NameId}, {"nameVariable", "Name"}, {"nameCollection", "Player"}, {"owner", 2},
               {"idType", 2}, {"defaultValue", "nobody"}, {"description", ""}}}}};
        eng::test::WriteFile(folder.path() / "data/SaveManager/CollectionsNew.json", definitions.dump());
        bm::SaveManager::ResetForTests();
        eng::Resources::SetDataRoot(folder.path() / "data");
        folder.SimulateClock(eng::DateTime(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc));
        bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
        engine = std::make_unique<eng::Engine>();
    }
    void TearDown() override {
        engine.reset();
        bm::SaveManager::ResetForTests();
        bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
    }

    static std::string PlayerName() { return bm::SaveManager::GetPersistentVariable<std::string>(NameId, "?"); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }

    eng::test::SaveFolderScope folder{"bm_dev"};   // closes the store and frees the clock after TearDown
    std::unique_ptr<eng::Engine> engine;
};

// The tests' own cheat key: a fixed seed, its public half given to the gate in place of the shipped one.
struct TestKey {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, &EVP_PKEY_free};
    explicit TestKey(unsigned char fill) {
        std::vector<unsigned char> seed(32, fill);
        key.reset(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size()));
    }
    std::string PublicBase64() const {
        unsigned char raw[32];
        size_t size = sizeof raw;
        EVP_PKEY_get_raw_public_key(key.get(), raw, &size);
        return eng::Base64::Encode(std::string(reinterpret_cast<char*>(raw), size));
    }
    std::string Sign(const std::string& message) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get());
        unsigned char signature[64];
        size_t size = sizeof signature;
        EVP_DigestSign(ctx.get(), signature, &size, reinterpret_cast<const unsigned char*>(message.data()), message.size());
        return eng::Base64::Encode(std::string(reinterpret_cast<char*>(signature), size));
    }
    // The signed form the cheat gate takes for `device`, counted under `counter`: a new one-time
    // number, issued now on the device clock unless told.
    std::string SignCheat(const std::string& device, const std::string& bundle, const std::string& counter,
                          std::optional<int64_t> issued = std::nullopt) const {
        static long made = 0;
        char nonce[33];
        std::snprintf(nonce, sizeof nonce, "%032ld", ++made);
        const int64_t at = issued.value_or(bm::CheatGate::NowSeconds());
        return "2." + std::string(nonce) + "." + std::to_string(at) + "." +
               Sign(bm::CheatGate::SignedText(device, nonce, at, counter, bundle));
    }
};

// A headless native interface that records toasts and dialogs, and the captured log, while it lasts.
struct UiAndLog {
    std::shared_ptr<eng::HeadlessNativeUi> ui = std::make_shared<eng::HeadlessNativeUi>();
    std::shared_ptr<eng::LogCapture> log;

    void Start() {
        eng::NativeUi::Set(ui);
        log = eng::LogCapture::Start();
    }
    void Stop() {
        log->Stop();
        eng::NativeUi::Set(nullptr);
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const eng::NativeUiCall& call : ui->Calls())
            if (call.kind == eng::NativeUiCall::Kind::Toast) texts.push_back(call.text);
        return texts;
    }
};

}  // namespace devtest

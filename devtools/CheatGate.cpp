#include "devtools/CheatGate.h"

#include <openssl/evp.h>

#include <memory>

#include "devtools/CheatsManager.h"
#include "framework/tools/KeysFile.h"
#include "platform/core/Base64.h"
#include "platform/core/Log.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/PlayerPrefs.h"

namespace bm {

namespace {

std::optional<std::string>& KeyForTests() {
    static std::optional<std::string> key;
    return key;
}

struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

bool Verify(const std::string& publicKey, const std::string& message, const std::string& signature) {
    if (publicKey.size() != 32 || signature.size() != 64) return false;
    const std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.data()), publicKey.size()));
    const std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

}  // namespace

void CheatGate::UsePublicKeyForTests(std::optional<std::string> base64Key) { KeyForTests() = std::move(base64Key); }

bool CheatGate::IsQADevice() {
    return eng::PlayerPrefs::HasKey(CheatsManager::QAMenuKey) &&
           eng::PlayerPrefs::GetString(CheatsManager::QAMenuKey) == eng::DeviceInfo::UniqueIdentifier();
}

bool CheatGate::SignedForThisDevice(std::string_view bundle, std::string_view signature) {
    const std::optional<std::string> key = eng::Base64::Decode(KeyForTests() ? *KeyForTests() : KeysFile::CheatsPublicKey());
    const std::optional<std::string> signatureBytes = eng::Base64::Decode(signature);
    if (!key || !signatureBytes) return false;
    return Verify(*key, eng::DeviceInfo::UniqueIdentifier() + std::string(bundle), *signatureBytes);
}

CheatGate::Verdict CheatGate::Check(std::string_view channel, std::string_view bundle,
                                    const std::optional<std::string>& signature) {
    if (!signature || !SignedForThisDevice(bundle, *signature)) {
        eng::Log::Warning("A cheat bundle from " + std::string(channel) + " was dropped: it is not signed for this device");
        return Verdict::Refused;
    }
    if (!IsQADevice()) {
        eng::Log::Warning("A cheat bundle from " + std::string(channel) + " was dropped: this is not the QA device");
        return Verdict::SignedNotQA;
    }
    return Verdict::Accepted;
}

}  // namespace bm

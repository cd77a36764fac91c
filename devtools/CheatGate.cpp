/*
 * Decides whether a cheat bundle may act on this device. Check is the entry: it has
 * SignedForThisDevice split the signature text, rebuild the signed message around this device's
 * own identifier and verify it, then tests the issue time and the list of nonces already applied.
 * That list lives in PlayerPrefs as JSON and is the state that carries over between runs. The
 * nonce is recorded before the QA test, so a bundle counts as used on either outcome.
 */
#include "devtools/CheatGate.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <vector>

#include "devtools/CheatsManager.h"
#include "framework/tools/KeysFile.h"
#include "platform/core/Base64.h"
#include "platform/core/DateTime.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/PlayerPrefs.h"

namespace bm {

namespace {

// Empty means the key of the keys file is in use. The static inside the function is built on first
// call, so it is ready whenever a test sets it.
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
    // Ed25519 has raw public keys of 32 bytes and signatures of 64, so a decoded value of another
    // length is refused before OpenSSL sees it.
    if (publicKey.size() != 32 || signature.size() != 64) return false;
    const std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.data()), publicKey.size()));
    const std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    // The digest argument stays null because Ed25519 does its own hashing, and OpenSSL refuses a
    // digest set here. For the same reason the message is verified in one call, not in updates.
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // OpenSSL returns 0 for a wrong signature and may return a negative number for other errors,
    // so only a comparison with 1 counts as valid.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

}  // namespace

void CheatGate::UsePublicKeyForTests(std::optional<std::string> base64Key) { KeyForTests() = std::move(base64Key); }

bool CheatGate::IsQADevice() {
    return eng::PlayerPrefs::HasKey(CheatsManager::QAMenuKey) &&
           eng::PlayerPrefs::GetString(CheatsManager::QAMenuKey) == eng::DeviceInfo::UniqueIdentifier();
}

// The lengths keep the borders between parts fixed. Counter "1" with bundle "23" gives "1:12:23",
// counter "12" with bundle "3" gives "2:121:3"; joined plainly both would be "123" and share a
// signature. The signer has to build the same bytes, in the same order and with the same tag.
std::string CheatGate::SignedText(std::string_view device, std::string_view nonce, int64_t issued,
                                  std::string_view cheatCounter, std::string_view bundle) {
    std::string text = "brackenmoor-cheat-2";
    // Named, so it outlives the loop: a temporary in the list would be gone before the first part.
    const std::string issuedText = std::to_string(issued);
    for (std::string_view part : {device, nonce, std::string_view(issuedText), cheatCounter, bundle}) {
        text += std::to_string(part.size());
        text += ':';
        text += part;
    }
    return text;
}

std::optional<CheatGate::SignedForm> CheatGate::ReadSignature(std::string_view text) {
    // "2.NONCE.ISSUED.SIGNATURE"
    if (!text.starts_with("2.")) return std::nullopt;
    text.remove_prefix(2);
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view nonce = text.substr(0, dot);
    text.remove_prefix(dot + 1);
    const size_t second = text.find('.');
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view issued = text.substr(0, second);
    SignedForm form;
    form.nonce = std::string(nonce);
    // Everything after the second dot is kept as base64 text; it is decoded later, in
    // SignedForThisDevice.
    form.signature = std::string(text.substr(second + 1));
    const bool hex = nonce.size() >= 16 && nonce.size() <= 64 &&
                     std::all_of(nonce.begin(), nonce.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    const auto [end, ec] = std::from_chars(issued.data(), issued.data() + issued.size(), form.issued);
    // The issue time must be a number to its last character, so "1700x" and an empty field are
    // refused. This checks form only; whether the time is acceptable is up to Check.
    if (!hex || ec != std::errc() || end != issued.data() + issued.size() || issued.empty() || form.signature.empty())
        return std::nullopt;
    return form;
}

int64_t CheatGate::NowSeconds() {
    constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;
    // Ticks count from year 1, so the ticks at 1970 are taken off first. The integer division
    // drops the started second.
    return (eng::DateTime::UtcNow().Ticks() - kUnixEpochTicks) / eng::TimeSpan::TicksPerSecond;
}

std::optional<CheatGate::SignedForm> CheatGate::SignedForThisDevice(std::string_view bundle, std::string_view cheatCounter,
                                                                    std::string_view signature) {
    const std::optional<SignedForm> form = ReadSignature(signature);
    if (!form) return std::nullopt;
    const std::optional<std::string> key = eng::Base64::Decode(KeyForTests() ? *KeyForTests() : KeysFile::CheatsPublicKey());
    const std::optional<std::string> signatureBytes = eng::Base64::Decode(form->signature);
    if (!key || !signatureBytes) return std::nullopt;
    // The identifier comes from this device and not from the text received, so a bundle signed for
    // another device yields a different message and fails here.
    if (!Verify(*key, SignedText(eng::DeviceInfo::UniqueIdentifier(), form->nonce, form->issued, cheatCounter, bundle),
                *signatureBytes))
        return std::nullopt;
    return form;
}

namespace {

// The nonces applied on this device and their issue times; an unreadable record reads as none
// kept, which only lets a copy within its fresh hour through.
std::map<std::string, int64_t> AppliedNonces() {
    std::map<std::string, int64_t> applied;
    // A device with no record yet reads as an empty object. Entries whose value is not an integer
    // are skipped one by one, and the rest still count.
    const std::optional<eng::Json> json = eng::ParseJson(eng::PlayerPrefs::GetString(CheatGate::AppliedNoncesKey, "{}"));
    if (!json || !json->is_object()) return applied;
    for (const auto& [nonce, issued] : json->items())
        if (issued.is_number_integer()) applied.emplace(nonce, issued.get<int64_t>());
    return applied;
}

void RecordApplied(const CheatGate::SignedForm& form) {
    std::map<std::string, int64_t> applied = AppliedNonces();
    applied[form.nonce] = form.issued;
    if (applied.size() > CheatGate::MaxAppliedNonces) {
        // The earliest issued go first: they are the first to be refused as too old anyway.
        std::vector<std::pair<int64_t, std::string>> byTime;
        for (const auto& [nonce, issued] : applied) byTime.emplace_back(issued, nonce);
        std::sort(byTime.begin(), byTime.end());
        // Erases just the surplus: with 501 entries the condition holds for i = 0 alone. Entries
        // with equal times are ordered by nonce.
        for (size_t i = 0; i + CheatGate::MaxAppliedNonces < byTime.size(); ++i) applied.erase(byTime[i].second);
    }
    eng::Json json = eng::Json::object();
    for (const auto& [nonce, issued] : applied) json[nonce] = issued;
    eng::PlayerPrefs::SetString(CheatGate::AppliedNoncesKey, json.dump());
}

}  // namespace

CheatGate::Verdict CheatGate::Check(std::string_view channel, std::string_view bundle,
                                    const std::optional<std::string>& cheatCounter,
                                    const std::optional<std::string>& signature) {
    const auto drop = [&](const char* why) {
        eng::Log::Warning("A cheat bundle from " + std::string(channel) + " was dropped: " + why);
        return Verdict::Refused;
    };
    // A missing counter is verified as an empty string, so the signer must have signed it as empty
    // too. A missing signature takes the same way out as a wrong one.
    const std::optional<SignedForm> form =
        signature ? SignedForThisDevice(bundle, cheatCounter.value_or(""), *signature) : std::nullopt;
    if (!form) return drop("it is not signed for this device");
    const int64_t now = NowSeconds();
    // Both limits are inclusive. With now at 10000, issue times from 6400 to 10300 pass.
    if (form->issued < now - MaxAgeSeconds) return drop("it is too old");
    if (form->issued > now + MaxAheadSeconds) return drop("it was issued ahead of this device's clock");
    if (AppliedNonces().count(form->nonce) > 0) return drop("this copy was applied before");
    // Must follow the lookup above, or each bundle would find its own nonce and be refused.
    // Refused bundles never reach this line, so they take no room in the list.
    RecordApplied(*form);
    if (!IsQADevice()) {
        eng::Log::Warning("A cheat bundle from " + std::string(channel) + " was dropped: this is not the QA device");
        return Verdict::SignedNotQA;
    }
    return Verdict::Accepted;
}

}  // namespace bm

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/HttpJob.h"
#include "platform/ui/InputField.h"

namespace bm {

// The legacy claim endpoint's answer to a promo code.
struct RewardBundle {
    std::string reward_type;
    int32_t quantity = 0;
};
struct Reward {
    std::string slug, game, token, status, created, reply;
    std::vector<RewardBundle> bundles;
};
ENG_RECORD(RewardBundle, reward_type, quantity);
ENG_RECORD(Reward, slug, game, token, status, created, reply, bundles);

// A secret word of the legacy field, designer data.
struct SecretPassword {
    std::string secret;
    int32_t roomID = 0;
    int32_t secretID = 0;
    std::vector<int32_t> itemIDs;
    std::string answer;
};
ENG_RECORD(SecretPassword, secret, roomID, secretID, itemIDs, answer);

// The outcome of a legacy promo-code claim, for whoever listens. Main thread.
class NetState {
public:
    static eng::Event<const Reward&>& SuccesfullPromoEvent();
    static eng::Event<const std::string&>& FailedPromoEvent();
    // The answer read as a reward; an answer that is no reward is logged and raises nothing.
    static void SuccesfullCall(const std::string& response);
    static void FailedCall(const std::string& error);
    // Lower case, every blank taken out.
    static std::string SlugKey(std::string_view s);
};

// The legacy claim: a promo code posted with this game's name to the claim endpoint.
class QuarnNetActions : public eng::Component {
public:
    static constexpr const char* SettingsPath = "Cheats/LegacyPromo";   // {"claimDomain", "gameName", "cheaterCodes"}
    static constexpr const char* ClaimPath = "api/claim-reward";

    static QuarnNetActions* instance() { return stored.Get(); }
    void CallPromoCode(const std::string& promoCode);
    static void OnPromoLoad(const eng::HttpJob& response);
    // "dddd-dddd-dddddddddddd-dddddddd", each run of four a random number from 1000 to 9999.
    static std::string RandomIdentifier();
    // The claim endpoint's base address, ending in "/": the setting, or the one given here.
    static std::string ClaimDomain();
    static void UseServer(std::optional<std::string> domain);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<QuarnNetActions> stored;
};

// The legacy promo-code field: secret words, the legacy cheater codes, else a claim. It grants
// nothing; it shows what the claim answered.
class QuarnNetInputField : public eng::Component {
public:
    std::vector<SecretPassword> secretKeys;
    eng::Ref<eng::InputField> _inputField;   // found on the same object when not set
    // Settings, read from designer data when the field wakes.
    std::string gameName = "Tuftling";
    std::vector<std::string> cheaterCodes = {"VovazARORoV",      "RestockBonusOffer",   "RestockHallSet",
                                             "RestockSupremeBuys", "RestockExtraPlayKit", "ViewBonzAd"};

    void CallPromoCode();
    void OnRewardSuccess(const Reward& reward);
    void OnRewardFailed(const std::string& data);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Show(const std::string& text);
    eng::EventHandle onSuccess = 0, onFail = 0;
};

}  // namespace bm

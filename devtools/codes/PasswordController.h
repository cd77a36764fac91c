#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devtools/CheatMethods.h"
#include "online/http/RewardResponse.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/services/HttpJob.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace bm {

// The cheats server's answer to a cheat code: the bundle, signed for this device.
struct CheatDefinition::CheatResponse {
    struct jsonMSG {
        std::string json;
        std::optional<std::string> signature;   // the signed form of CheatGate, counted under the code
    };
    int32_t success = 0;
    int32_t code = 0;
    std::string message;
    int32_t insertId = 0;
    std::optional<jsonMSG> bundle;
};
ENG_RECORD(CheatDefinition::CheatResponse::jsonMSG, json, signature);
ENG_RECORD(CheatDefinition::CheatResponse, success, code, message, insertId, bundle);

// The code-entry field and its server calls: a typed code goes to the reward-code server, and a
// code it does not know goes to the cheats server, whose signed bundle the cheat service applies.
// Main thread only.
class HttpPasswordRequest : public eng::Component {
public:
    static constexpr const char* ServerSettingsPath = "Cheats/CheatsServer";   // {"rewardCodesDomain": ...}

    eng::Ref<eng::Button> _acceptButton;
    eng::Ref<eng::InputField> _inputField;
    eng::Ref<eng::InputField> _inputFieldUI;

    // Every reward-code outcome, for every code-entry controller alive.
    static eng::Event<const RewardResponse&>& OnSuccessCheat();
    static eng::Event<>& OnFailCheat();
    // While OnSuccessCheat is raised: the lower-cased code of the claim it answers; empty otherwise.
    static const std::string& ClaimedCode();
    // While OnSuccessCheat is raised: the field whose press sent the claim, while it lives; none otherwise.
    static const HttpPasswordRequest* ClaimingField();
    // Designer-bound outcome fields; the code entry reports through the two events above and
    // raises neither of these.
    OnRewardResponse OnRequestSuccess;
    eng::Event<> OnRequestError;

    std::string inputText() const;
    // Shown as typed text: a server's reply never carries markup into the field.
    void SetInputText(const std::string& text);

    void OnButtonClick();
    static void RedeemCheat(const std::string& code);
    static void CallSafeCodeCheat(const std::string& cheat, const std::string& parameters);
    // Only on the QA device: elsewhere no code reaches the cheats server.
    static void CallQuarnCheat(const std::string& cheat, const std::string& parameters);

    // Code and parameters: a run of code characters, white space, then the rest; else all code.
    static std::pair<std::string, std::string> Split(std::string_view text);
    // The reward-code server's base address, ending with "/"; empty when the build has none.
    static std::string RewardCodesDomain();
    static void UseServer(std::optional<std::string> domain);
    // The "uuid" of a claim: the device's identifier, or for a minor a random one kept per install.
    static std::string ClaimIdentifier();

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void BindAcceptButton();
    eng::EventHandle acceptBinding = 0;
};

// The code entry with a list of local codes, tried before any server.
class PasswordsControllerBase : public HttpPasswordRequest {
public:
    std::vector<std::string> cheats;   // the local codes, designer data

    virtual void OnRewardSuccess(const RewardResponse& reward) = 0;
    virtual void OnRewardFail() = 0;
    // Whether the list holds the code exactly (letter case too).
    virtual bool IsCheat(const std::string& code) const;
    virtual void OnRewardFailed(const std::string& data) = 0;

protected:
    PasswordsControllerBase() = default;
};

// The code entry with local codes and reward handling.
class PasswordController : public PasswordsControllerBase {
public:
    static constexpr const char* CodesUsedKey = "CodesUsed";
    static constexpr const char* ClaimIdKey = "CodesClaimId";
    static constexpr float ClickGap = 0.5f;
    static constexpr float BusySeconds = 2.f;

    static constexpr const char* LocalCodesPath = "Cheats/LocalCodes";   // designer data of the codes below

    std::string gimmeAllCode = "VovazARORoV";
    std::string flipMarkingsCode = "ñFlipMarkings";          // the pointer overlay
    std::string drawBladeMarkingsCode = "ñDrawBladeMarkings";  // the same, with cross pointers
    std::string showAdText = "KeepQz";
    bool isCheatBeingProcessed = false;
    static inline double waitToClick = -1;   // real time of the last accepted press

    void SendReward();
    void OnRewardSuccess(const RewardResponse& reward) override;
    void OnRewardFail() override;
    void OnRewardFailed(const std::string& data) override;
    // The local codes and the texts that pick their effects, from designer data; false when it
    // cannot be read (the controller keeps what it had).
    bool LoadLocalCodes(std::string_view resourcePath = LocalCodesPath);
    virtual void CheckLocalCheats(const std::string& code, const std::string& parameter);
    virtual void CheckExistingRewardBundlesAndDo(const RewardResponse& reward);
    virtual void GimmeAllCheat() {}
    virtual void GiveGems(const RewardResponseData&) {}
    virtual void GiveCoins(const RewardResponseData&) {}
    virtual void DoSpecialReward(int) {}
    void TimeoutCheat() { isCheatBeingProcessed = false; }

    static bool IsValidEmail(std::string_view email);
    // Whether "CodesUsed" holds exactly this code among its entries.
    static bool CodeUsed(const std::string& code);

protected:
    void Awake() override;
    void OnDestroy() override;
    void BindAcceptButton() override;

private:
    eng::Routine Timeout();
    eng::RoutineHandle timeout;
    eng::EventHandle onSuccess = 0, onFail = 0;
};

// The game's code entry.
class TuftlingPasswordController : public PasswordController {
public:
    void CheckExistingRewardBundlesAndDo(const RewardResponse& reward) override;
    void GiveGems(const RewardResponseData& bundle) override;
    void GiveCoins(const RewardResponseData& bundle) override;
    void DoSpecialReward(int quantity) override;
};

}  // namespace bm

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace eng {

// A placement of the offerwall service, as the game holds it.
struct OfferwallPlacement {
    std::string name;
    uint64_t id = 0;
};

// Something the offerwall's content asks of the game (a purchase or a reward); the game marks it
// completed with OfferwallService::CompleteActionRequest.
struct OfferwallActionRequest {
    uint64_t id = 0;
    std::string token;
};

// The second offerwall service, headless. It connects with an SDK key, makes placements, answers
// content requests, shows content that the player (a test or the device's script) plays and
// dismisses, and keeps the player's currency balance: currency earned on an offer is reported as
// earned after the next balance answer. Every answer reaches the main thread `AnswerDelayFrames`
// frames later (1 by default) or, when the service is told so, never. Calls are recorded in order;
// the SDK key is never written anywhere. Main thread only.
class OfferwallService {
public:
    static constexpr const char* CurrencyName = "Gems";

    enum class Answer { Succeeds, Fails, Never };
    enum class Content { Available, NoContent, Fails, Never };

    // Configuration.
    static void SetConnectAnswer(Answer answer);
    static void SetCanCreatePlacements(bool can);
    static void SetContentAnswer(Content content);
    static void SetBalanceAnswer(Answer answer);
    static void SetAnswerDelayFrames(int frames);
    static void SetBalance(int balance);
    static void Earn(int amount);   // the player completed an offer

    // The game's side.
    static bool IsConnected();
    static void Connect(const std::string& sdkKey);
    static std::optional<OfferwallPlacement> CreatePlacement(const std::string& name);
    static void RequestContent(const OfferwallPlacement& placement);
    static void ShowContent(const OfferwallPlacement& placement);
    static void GetCurrencyBalance();
    static void AwardCurrency(int amount);
    static void SpendCurrency(int amount);
    static void CompleteActionRequest(const OfferwallActionRequest& request);

    // The player, on the content shown.
    static bool ContentShowing();
    static void PlayVideo(bool completes);
    static void AskPurchase(const std::string& productId);
    static void AskReward(const std::string& itemId, int quantity);
    static void Dismiss();

    static std::vector<std::string> Calls();   // "connect", "createPlacement offerwall_unit", ...
    static std::vector<uint64_t> CompletedRequests();
    static bool ConnectedWithKey(const std::string& sdkKey);

    // Answers.
    static Event<>& OnConnectSuccess();
    static Event<std::string>& OnConnectFailure();
    static Event<OfferwallPlacement, bool>& OnRequestSuccess();   // with or without content
    static Event<OfferwallPlacement, std::string>& OnRequestFailure();
    static Event<OfferwallPlacement>& OnContentReady();
    static Event<OfferwallPlacement>& OnContentShow();
    static Event<OfferwallPlacement>& OnContentDismiss();
    static Event<OfferwallPlacement, OfferwallActionRequest, std::string>& OnPurchaseRequest();
    static Event<OfferwallPlacement, OfferwallActionRequest, std::string, int>& OnRewardRequest();
    static Event<OfferwallPlacement>& OnVideoStart();
    static Event<OfferwallPlacement, std::string>& OnVideoError();
    static Event<OfferwallPlacement>& OnVideoComplete();
    static Event<std::string, int>& OnGetCurrencyBalanceResponse();
    static Event<std::string>& OnGetCurrencyBalanceFailure();
    static Event<std::string, int>& OnAwardCurrencyResponse();
    static Event<std::string>& OnAwardCurrencyFailure();
    static Event<std::string, int>& OnSpendCurrencyResponse();
    static Event<std::string>& OnSpendCurrencyFailure();
    static Event<std::string, int>& OnEarnedCurrency();

    static void ResetForTests();
};

}  // namespace eng

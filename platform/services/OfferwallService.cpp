/*
 * Plays the part of an offerwall SDK from in-memory state: service calls are logged and recorded,
 * and their outcomes come from answers set beforehand. Connect, the content calls and the currency
 * calls answer through Reply, which waits the set number of frames on the main thread and then
 * raises events. The video, purchase, reward and dismiss calls raise their events at once and do
 * nothing while no placement is showing. A placement needs a completed connection first.
 * ResetForTests starts a new generation, which silences replies still under way.
 */
#include "platform/services/OfferwallService.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/services/MainThread.h"

namespace eng {
namespace {

struct State {
    OfferwallService::Answer connectAnswer = OfferwallService::Answer::Succeeds;
    bool canCreate = true;
    OfferwallService::Content content = OfferwallService::Content::Available;
    OfferwallService::Answer balanceAnswer = OfferwallService::Answer::Succeeds;
    int delayFrames = 1;
    int balance = 0;
    int earned = 0;   // not reported yet
    bool connected = false;
    std::optional<std::string> key;
    // Shared by placements and action requests, so an id is not used for both.
    uint64_t nextId = 1;
    std::optional<OfferwallPlacement> showing;
    std::vector<std::string> calls;
    std::vector<uint64_t> completed;
    // Goes up with each reset; a waiting reply carries the value it was made under.
    uint64_t generation = 0;

    Event<> connectSuccess;
    Event<std::string> connectFailure;
    Event<OfferwallPlacement, bool> requestSuccess;
    Event<OfferwallPlacement, std::string> requestFailure;
    Event<OfferwallPlacement> contentReady, contentShow, contentDismiss;
    Event<OfferwallPlacement, OfferwallActionRequest, std::string> purchaseRequest;
    Event<OfferwallPlacement, OfferwallActionRequest, std::string, int> rewardRequest;
    Event<OfferwallPlacement> videoStart;
    Event<OfferwallPlacement, std::string> videoError;
    Event<OfferwallPlacement> videoComplete;
    Event<std::string, int> balanceResponse;
    Event<std::string> balanceFailure;
    Event<std::string, int> awardResponse;
    Event<std::string> awardFailure;
    Event<std::string, int> spendResponse;
    Event<std::string> spendFailure;
    Event<std::string, int> earnedCurrency;
};

State& S() {
    static State state;
    return state;
}

void Record(std::string call) {
    Log::Info("[offerwall] " + call);
    S().calls.push_back(std::move(call));
}

// Runs `answer` on the main thread `frames` frames from now, unless a reset came first.
void Later(int frames, uint64_t generation, std::function<void()> answer) {
    // Each pass through the main-thread queue takes one frame off: 3 becomes 2, then 1, and the
    // third pass runs the answer. With no engine the passes nest, and the answer has run before
    // Later returns.
    services::AnswerOnMainThread([frames, generation, answer = std::move(answer)]() mutable {
        // Checked on each pass, so a reset in the middle of the wait also stops the answer.
        if (generation != S().generation) return;
        if (frames <= 1) answer();
        else Later(frames - 1, generation, std::move(answer));
    });
}

// Delay and generation are read when the call is made, so changing the delay leaves replies
// already waiting as they are.
void Reply(std::function<void()> answer) { Later(S().delayFrames, S().generation, std::move(answer)); }

}  // namespace

void OfferwallService::SetConnectAnswer(Answer answer) { S().connectAnswer = answer; }
void OfferwallService::SetCanCreatePlacements(bool can) { S().canCreate = can; }
void OfferwallService::SetContentAnswer(Content content) { S().content = content; }
void OfferwallService::SetBalanceAnswer(Answer answer) { S().balanceAnswer = answer; }
// A reply needs at least one pass, so 0 and negative values become 1.
void OfferwallService::SetAnswerDelayFrames(int frames) { S().delayFrames = std::max(frames, 1); }
void OfferwallService::SetBalance(int balance) { S().balance = balance; }

void OfferwallService::Earn(int amount) {
    // Earned currency counts in the balance at once, but is also held here until a balance reply
    // reports it.
    S().earned += amount;
    S().balance += amount;
}

bool OfferwallService::IsConnected() { return S().connected; }

void OfferwallService::Connect(const std::string& sdkKey) {
    Record(sdkKey.empty() ? "connect (no key)" : "connect");
    // Kept whatever the answer is, so ConnectedWithKey can match even when the connection failed
    // or never replied.
    S().key = sdkKey;
    switch (S().connectAnswer) {
        case Answer::Succeeds:
            Reply([] {
                // Set before the event, so a success handler can already create placements.
                S().connected = true;
                S().connectSuccess.Invoke();
            });
            break;
        case Answer::Fails: Reply([] { S().connectFailure.Invoke("The offerwall service could not be reached"); }); break;
        case Answer::Never: break;
    }
}

bool OfferwallService::ConnectedWithKey(const std::string& sdkKey) { return S().key && *S().key == sdkKey; }

std::optional<OfferwallPlacement> OfferwallService::CreatePlacement(const std::string& name) {
    Record("createPlacement " + name);
    // A refused creation is still in the recorded calls, but uses up no id.
    if (!S().canCreate || !S().connected) return std::nullopt;
    return OfferwallPlacement{name, S().nextId++};
}

void OfferwallService::RequestContent(const OfferwallPlacement& placement) {
    Record("requestContent " + placement.name);
    switch (S().content) {
        case Content::Available:
            Reply([placement] {
                // Both events come in the same frame, success first; without content only the
                // success event comes, carrying false.
                S().requestSuccess.Invoke(placement, true);
                S().contentReady.Invoke(placement);
            });
            break;
        case Content::NoContent: Reply([placement] { S().requestSuccess.Invoke(placement, false); }); break;
        case Content::Fails:
            Reply([placement] { S().requestFailure.Invoke(placement, "The content request failed"); });
            break;
        case Content::Never: break;
    }
}

void OfferwallService::ShowContent(const OfferwallPlacement& placement) {
    Record("showContent " + placement.name);
    // Set at once, while the show event waits for its frames; PlayVideo and the Ask calls work
    // from here on.
    S().showing = placement;
    Reply([placement] { S().contentShow.Invoke(placement); });
}

bool OfferwallService::ContentShowing() { return S().showing.has_value(); }

void OfferwallService::PlayVideo(bool completes) {
    if (!S().showing) return;
    // A copy, because a start handler may call Dismiss, which empties showing before the second
    // event.
    const OfferwallPlacement placement = *S().showing;
    S().videoStart.Invoke(placement);
    if (completes) S().videoComplete.Invoke(placement);
    else S().videoError.Invoke(placement, "The video stopped");
}

void OfferwallService::AskPurchase(const std::string& productId) {
    if (!S().showing) return;
    S().purchaseRequest.Invoke(*S().showing, OfferwallActionRequest{S().nextId++, "purchase"}, productId);
}

void OfferwallService::AskReward(const std::string& itemId, int quantity) {
    if (!S().showing) return;
    S().rewardRequest.Invoke(*S().showing, OfferwallActionRequest{S().nextId++, "reward"}, itemId, quantity);
}

void OfferwallService::CompleteActionRequest(const OfferwallActionRequest& request) {
    Record("completed " + request.token);
    // The id is not matched to an earlier request, so completing one twice lists it twice.
    S().completed.push_back(request.id);
}

std::vector<uint64_t> OfferwallService::CompletedRequests() { return S().completed; }

void OfferwallService::Dismiss() {
    if (!S().showing) return;
    const OfferwallPlacement placement = *S().showing;
    // Emptied before the event, so handlers see ContentShowing as false and may show another
    // placement.
    S().showing.reset();
    S().contentDismiss.Invoke(placement);
}

void OfferwallService::GetCurrencyBalance() {
    Record("getCurrencyBalance");
    // The connection and the chosen answer are tested when the call is made; the balance itself is
    // read when the reply runs.
    if (!S().connected) {
        Reply([] { S().balanceFailure.Invoke("Not connected"); });
        return;
    }
    switch (S().balanceAnswer) {
        case Answer::Succeeds:
            Reply([] {
                S().balanceResponse.Invoke(CurrencyName, S().balance);
                // Earned currency is reported once: with a balance of 100, Earn(50) makes this
                // reply give 150 and then 50 earned, and the next one only 150. The exchange
                // zeroes the amount before the event, so a handler that asks again does not get it
                // reported twice.
                if (const int earned = std::exchange(S().earned, 0); earned > 0) S().earnedCurrency.Invoke(CurrencyName, earned);
            });
            break;
        case Answer::Fails: Reply([] { S().balanceFailure.Invoke("The balance could not be read"); }); break;
        case Answer::Never: break;
    }
}

void OfferwallService::AwardCurrency(int amount) {
    Record("awardCurrency " + std::to_string(amount));
    Reply([amount] {
        // The balance changes when the reply runs, not at the call, and the response carries the
        // new total.
        S().balance += amount;
        S().awardResponse.Invoke(CurrencyName, S().balance);
    });
}

void OfferwallService::SpendCurrency(int amount) {
    Record("spendCurrency " + std::to_string(amount));
    Reply([amount] {
        // Judged against the balance at reply time: with 100, two spends of 60 leave 40 after the
        // first reply and fail the second, though both were asked for while 100 was there.
        // Spending the exact balance is allowed.
        if (amount > S().balance) {
            S().spendFailure.Invoke("Not enough currency");
            return;
        }
        S().balance -= amount;
        S().spendResponse.Invoke(CurrencyName, S().balance);
    });
}

std::vector<std::string> OfferwallService::Calls() { return S().calls; }

Event<>& OfferwallService::OnConnectSuccess() { return S().connectSuccess; }
Event<std::string>& OfferwallService::OnConnectFailure() { return S().connectFailure; }
Event<OfferwallPlacement, bool>& OfferwallService::OnRequestSuccess() { return S().requestSuccess; }
Event<OfferwallPlacement, std::string>& OfferwallService::OnRequestFailure() { return S().requestFailure; }
Event<OfferwallPlacement>& OfferwallService::OnContentReady() { return S().contentReady; }
Event<OfferwallPlacement>& OfferwallService::OnContentShow() { return S().contentShow; }
Event<OfferwallPlacement>& OfferwallService::OnContentDismiss() { return S().contentDismiss; }
Event<OfferwallPlacement, OfferwallActionRequest, std::string>& OfferwallService::OnPurchaseRequest() {
    return S().purchaseRequest;
}
Event<OfferwallPlacement, OfferwallActionRequest, std::string, int>& OfferwallService::OnRewardRequest() {
    return S().rewardRequest;
}
Event<OfferwallPlacement>& OfferwallService::OnVideoStart() { return S().videoStart; }
Event<OfferwallPlacement, std::string>& OfferwallService::OnVideoError() { return S().videoError; }
Event<OfferwallPlacement>& OfferwallService::OnVideoComplete() { return S().videoComplete; }
Event<std::string, int>& OfferwallService::OnGetCurrencyBalanceResponse() { return S().balanceResponse; }
Event<std::string>& OfferwallService::OnGetCurrencyBalanceFailure() { return S().balanceFailure; }
Event<std::string, int>& OfferwallService::OnAwardCurrencyResponse() { return S().awardResponse; }
Event<std::string>& OfferwallService::OnAwardCurrencyFailure() { return S().awardFailure; }
Event<std::string, int>& OfferwallService::OnSpendCurrencyResponse() { return S().spendResponse; }
Event<std::string>& OfferwallService::OnSpendCurrencyFailure() { return S().spendFailure; }
Event<std::string, int>& OfferwallService::OnEarnedCurrency() { return S().earnedCurrency; }

void OfferwallService::ResetForTests() {
    // Read before the state is replaced, since a new State starts at 0. Counting on from the old
    // value keeps earlier replies from matching: one made under 0 finds 1 after the reset and
    // drops out.
    const uint64_t generation = S().generation + 1;
    S() = State{};
    S().generation = generation;
}

}  // namespace eng

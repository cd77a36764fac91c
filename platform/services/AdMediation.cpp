#include "platform/services/AdMediation.h"

#include <map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/services/MainThread.h"

namespace eng {
namespace {

struct Placed {
    AdPlacementInfo info;
    bool capped = false;
};

struct State {
    std::map<std::string, Placed, std::less<>> placements;
    bool videoAvailable = true;
    AdVideoOutcome outcome = AdVideoOutcome::Rewarded;
    float videoSeconds = 5.f;
    bool interstitialAvailable = true;
    int offerwallCredit = 0;
    bool offerwallContent = true;
    bool playing = false;
    int shown = 0;
    std::string segment;
    uint64_t generation = 0;   // a reset orphans the playbacks under way

    Event<bool> availability;
    Event<AdPlacementInfo> rewarded;
    Event<> closed;
    Event<AdError> showFailed;
    Event<> interstitialLoaded, interstitialOpened, interstitialClicked, interstitialClosed;
    Event<AdError> interstitialFailed;
    Event<int> credit;
    Event<bool> offerwall;
};

State& S() {
    static State state;
    return state;
}

// One video or interstitial on screen: it counts unscaled frame time and ends itself.
class AdPlayback : public Component {
public:
    enum class Kind { Rewarded, Interstitial };
    Kind kind = Kind::Rewarded;
    AdVideoOutcome outcome = AdVideoOutcome::Rewarded;
    AdPlacementInfo placement;
    float length = 0.f;
    uint64_t generation = 0;

private:
    void Update() override {
        if (generation != S().generation) {
            Destroy(gameObject());
            return;
        }
        elapsed += Time::UnscaledDeltaTime();
        const bool early = outcome == AdVideoOutcome::ClosedWithoutReward && elapsed >= length / 2.f;
        if (outcome == AdVideoOutcome::NeverAnswers || (elapsed < length && !early)) return;
        Destroy(gameObject());
        if (kind == Kind::Interstitial) {
            Log::Info("[ads] interstitial closed");
            S().interstitialClosed.Invoke();
            return;
        }
        S().playing = false;
        if (outcome == AdVideoOutcome::Rewarded) {
            Log::Info("[ads] rewarded video granted " + placement.placementName);
            S().rewarded.Invoke(placement);
        }
        Log::Info("[ads] rewarded video closed");
        S().closed.Invoke();
    }
    float elapsed = 0.f;
};

void StartPlayback(AdPlayback::Kind kind, AdVideoOutcome outcome, AdPlacementInfo placement) {
    GameObject* object = GameObject::Create("AdPlayback");
    DontDestroyOnLoad(object);
    auto* playback = object->AddComponent<AdPlayback>();
    playback->kind = kind;
    playback->outcome = outcome;
    playback->placement = std::move(placement);
    playback->length = S().videoSeconds;
    playback->generation = S().generation;
}

// Runs `answer` on the main thread unless a reset came first.
void Answer(std::function<void()> answer) {
    const uint64_t generation = S().generation;
    services::AnswerOnMainThread([generation, answer = std::move(answer)] {
        if (generation == S().generation) answer();
    });
}

}  // namespace

void AdMediation::ConfigurePlacement(AdPlacementInfo placement, bool capped) {
    std::string name = placement.placementName;
    S().placements[name] = Placed{std::move(placement), capped};
}

std::optional<AdPlacementInfo> AdMediation::Placement(const std::string& name) {
    const auto it = S().placements.find(name);
    if (it == S().placements.end()) return std::nullopt;
    return it->second.info;
}

bool AdMediation::IsPlacementCapped(const std::string& name) {
    const auto it = S().placements.find(name);
    return it != S().placements.end() && it->second.capped;
}

void AdMediation::SetVideoAvailable(bool available) {
    const bool becameReady = available && !S().videoAvailable;
    S().videoAvailable = available;
    if (becameReady) S().availability.Invoke(true);
}

bool AdMediation::IsVideoAvailable() { return S().videoAvailable; }
void AdMediation::SetNextVideoOutcome(AdVideoOutcome outcome) { S().outcome = outcome; }
void AdMediation::SetVideoSeconds(float seconds) { S().videoSeconds = seconds > 0.f ? seconds : 0.f; }
float AdMediation::VideoSeconds() { return S().videoSeconds; }
void AdMediation::SetInterstitialAvailable(bool available) { S().interstitialAvailable = available; }
bool AdMediation::IsInterstitialAvailable() { return S().interstitialAvailable; }
void AdMediation::AddOfferwallCredit(int amount) { S().offerwallCredit += amount; }
void AdMediation::SetOfferwallContent(bool hasContent) { S().offerwallContent = hasContent; }
bool AdMediation::IsVideoPlaying() { return S().playing; }
int AdMediation::ShownVideos() { return S().shown; }
std::string AdMediation::SegmentName() { return S().segment; }

void AdMediation::ShowRewardedVideo(const std::string& placementName) {
    Log::Info("[ads] show rewarded video " + placementName);
    if (S().outcome == AdVideoOutcome::FailsToShow || !S().videoAvailable) {
        Answer([] { S().showFailed.Invoke(AdError{"The video could not be shown", 509}); });
        return;
    }
    ++S().shown;
    S().playing = true;
    AdPlacementInfo placement;
    if (auto known = Placement(placementName)) placement = *known;
    else placement = AdPlacementInfo{"DefaultRewardedVideo", "Reward", 0};
    StartPlayback(AdPlayback::Kind::Rewarded, S().outcome, std::move(placement));
}

void AdMediation::LoadInterstitial() {
    Log::Info("[ads] load interstitial");
    if (S().interstitialAvailable) Answer([] { S().interstitialLoaded.Invoke(); });
    else Answer([] { S().interstitialFailed.Invoke(AdError{"No interstitial to load", 509}); });
}

void AdMediation::ShowInterstitial(const std::string& placementName) {
    Log::Info("[ads] show interstitial " + placementName);
    if (!S().interstitialAvailable) {
        Answer([] { S().interstitialFailed.Invoke(AdError{"The interstitial could not be shown", 509}); });
        return;
    }
    Answer([] { S().interstitialOpened.Invoke(); });
    StartPlayback(AdPlayback::Kind::Interstitial, AdVideoOutcome::Rewarded, AdPlacementInfo{placementName, {}, 0});
}

void AdMediation::QueryOfferwallCredits() {
    const int amount = std::exchange(S().offerwallCredit, 0);
    if (amount != 0) Answer([amount] { S().credit.Invoke(amount); });
}

void AdMediation::ShowOfferwall(const std::string& placementName) {
    Log::Info("[ads] offerwall " + placementName);
    const bool content = S().offerwallContent;
    Answer([content] { S().offerwall.Invoke(content); });
}

void AdMediation::SetSegment(const std::string& name, int level, int age, bool paying) {
    S().segment = name;
    Log::Info("[ads] segment " + name + " level " + std::to_string(level) + " age " + std::to_string(age) +
              (paying ? " paying" : " not paying"));
}

Event<bool>& AdMediation::OnVideoAvailabilityChanged() { return S().availability; }
Event<AdPlacementInfo>& AdMediation::OnVideoRewarded() { return S().rewarded; }
Event<>& AdMediation::OnVideoClosed() { return S().closed; }
Event<AdError>& AdMediation::OnVideoShowFailed() { return S().showFailed; }
Event<>& AdMediation::OnInterstitialLoaded() { return S().interstitialLoaded; }
Event<>& AdMediation::OnInterstitialOpened() { return S().interstitialOpened; }
Event<>& AdMediation::OnInterstitialClicked() { return S().interstitialClicked; }
Event<>& AdMediation::OnInterstitialClosed() { return S().interstitialClosed; }
Event<AdError>& AdMediation::OnInterstitialFailed() { return S().interstitialFailed; }
Event<int>& AdMediation::OnOfferwallCredit() { return S().credit; }
Event<bool>& AdMediation::OnOfferwallContent() { return S().offerwall; }

void AdMediation::ResetForTests() {
    const uint64_t generation = S().generation + 1;
    S() = State{};
    S().generation = generation;
}

}  // namespace eng

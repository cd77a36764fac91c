/*
 * Simulates an ad service in memory: calls are recorded, and results come back as events. One
 * shared State, reached through S(), holds the configuration, the record and the events. Simple
 * results are queued through Answer, while a shown video or interstitial becomes an AdPlayback
 * component that raises its events from its own frame updates. Both remember the generation they
 * started in and fall silent once ResetForTests has raised it. Configuration therefore has to be
 * set before the call it should affect.
 */
#include "platform/services/AdMediation.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/MainThread.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::AdMediation", [] { eng::AdMediation::ResetForTests(); });

}  // namespace

namespace eng {
namespace {

// The cap is kept beside the placement for IsPlacementCapped to report; ShowRewardedVideo does not
// look at it.
struct Placed {
    AdPlacementInfo info;
    bool capped = false;
};

// The adUnit and placement given here are only starting values, since ReportImpression overwrites
// both for each ad.
AdImpression DefaultImpression() {
    AdImpression i;
    i.adNetwork = "headless_network";
    i.instanceName = "Headless Bidding";
    i.instanceId = "0";
    i.adUnit = "rewarded_video";
    i.auctionId = "auction-0";
    i.placement = "DefaultRewardedVideo";
    i.revenue = 0.0125;
    i.lifetimeRevenue = 0.0125;
    return i;
}

// The initialisers are also the values after a reset, because ResetForTests assigns a fresh State.
// A new field needs its default here.
struct State {
    std::map<std::string, Placed, std::less<>> placements;
    bool videoAvailable = true;
    AdVideoOutcome outcome = AdVideoOutcome::Rewarded;
    float videoSeconds = 5.f;
    bool interstitialAvailable = true;
    bool interstitialOnScreen = false;
    // True from the answer to a successful load until the next ShowInterstitial call.
    bool interstitialReady = false;
    // Credit is earned but not yet queried; a successful query moves it into the running total.
    int offerwallCredit = 0;
    int offerwallTotal = 0;
    bool offerwallCreditsFail = false;
    std::optional<AdImpression> impression = DefaultImpression();
    bool initCompletes = true;
    // Covers rewarded videos only. It is set when the show is accepted, before the video opens,
    // and cleared when the video closes.
    bool playing = false;
    int shown = 0;
    int testSuites = 0;
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, std::string>> metadata;
    std::optional<bool> consent;
    std::optional<std::string> userId;
    std::string segment;
    int segmentLevel = 0;
    std::optional<std::string> appKey;
    std::vector<AdUnit> units;
    uint64_t generation = 0;   // a reset orphans the playbacks and answers under way

    Event<> initialized;
    Event<std::string> available;
    Event<> opened;
    Event<AdPlacementInfo> rewarded;
    Event<> closed;
    Event<AdError> showFailed;
    Event<> interstitialLoaded;
    Event<AdError> interstitialLoadFailed;
    Event<> interstitialOpened, interstitialShowSucceeded;
    Event<AdError> interstitialShowFailed;
    Event<> interstitialClicked, interstitialClosed;
    Event<bool> offerwallAvailable;
    Event<> offerwallOpened;
    Event<AdError> offerwallShowFailed;
    Event<std::map<std::string, std::string>> offerwallCredited;
    Event<AdError> offerwallCreditsFailed;
    Event<> offerwallClosed;
    Event<std::optional<AdImpression>> impressionReady;
};

State& S() {
    static State state;
    return state;
}

void Record(std::string call) { S().calls.push_back(std::move(call)); }

// Runs `answer` on the main thread unless a reset came first.
void Answer(std::function<void()> answer) {
    // Taken now and compared when the answer runs: one queued in generation 3 is dropped if a
    // reset has made it 4 by then.
    const uint64_t generation = S().generation;
    services::AnswerOnMainThread([generation, answer = std::move(answer)] {
        if (generation == S().generation) answer();
    });
}

void ReportImpression(const std::string& adUnit, const std::string& placement) {
    // Works on a copy so the configured impression stays as it was set. With none configured the
    // event is still raised, carrying an empty optional.
    std::optional<AdImpression> impression = S().impression;
    if (impression) {
        impression->adUnit = adUnit;
        impression->placement = placement;
    }
    S().impressionReady.Invoke(impression);
}

// One video or interstitial on screen: it opens on its first frame, counts unscaled frame time and
// ends itself.
class AdPlayback : public Component {
public:
    enum class Kind { Rewarded, Interstitial };
    Kind kind = Kind::Rewarded;
    AdVideoOutcome outcome = AdVideoOutcome::Rewarded;
    AdPlacementInfo placement;
    std::string placementName;
    float length = 0.f;
    uint64_t generation = 0;

private:
    void Update() override {
        // After a reset this playback belongs to an earlier state, so it goes away without raising
        // events or touching the new flags.
        if (generation != S().generation) {
            Destroy(gameObject());
            return;
        }
        // Opening takes an update of its own and adds nothing to elapsed, so even an ad of zero
        // length opens in one update and closes in a later one.
        if (!opened) {
            opened = true;
            Open();
            return;
        }
        elapsed += Time::UnscaledDeltaTime();
        // A negative closedAt means the video has not closed yet. One that closed at 5.0 s grants
        // its reward in the first update where elapsed reaches 5.5 s.
        if (closedAt >= 0.f) {
            // Only a late reward keeps a closed video here.
            if (elapsed - closedAt < AdMediation::RewardLateSeconds) return;
            Destroy(gameObject());
            Log::Info("[ads] rewarded video granted " + placement.placementName);
            S().rewarded.Invoke(placement);
            return;
        }
        // An early close comes at half the length: a 5 s video ends once 2.5 s have been counted.
        const bool early = outcome == AdVideoOutcome::ClosedWithoutReward && elapsed >= length / 2.f;
        // With NeverAnswers this returns on every update, so the component stays and
        // IsVideoPlaying remains true until a reset.
        if (outcome == AdVideoOutcome::NeverAnswers || (elapsed < length && !early)) return;
        if (kind == Kind::Interstitial) {
            Destroy(gameObject());
            // Cleared before the event, so a ClickInterstitial call made by a close listener does
            // nothing.
            S().interstitialOnScreen = false;
            Log::Info("[ads] interstitial closed");
            S().interstitialClosed.Invoke();
            return;
        }
        // Cleared before any closing or reward event, so listeners already see that no video is
        // playing, even where the reward comes before the close.
        S().playing = false;
        if (outcome == AdVideoOutcome::RewardedAfterClose) {
            // The component lives on only to deliver the late reward. The next updates take the
            // closedAt branch above, so the close is not raised twice.
            closedAt = elapsed;
            Log::Info("[ads] rewarded video closed");
            S().closed.Invoke();
            return;
        }
        Destroy(gameObject());
        // The reward precedes the close here. ClosedWithoutReward also reaches this point, skips
        // the grant and raises only the close.
        if (outcome == AdVideoOutcome::Rewarded) {
            Log::Info("[ads] rewarded video granted " + placement.placementName);
            S().rewarded.Invoke(placement);
        }
        Log::Info("[ads] rewarded video closed");
        S().closed.Invoke();
    }

    void Open() {
        if (kind == Kind::Interstitial) {
            S().interstitialOnScreen = true;
            S().interstitialOpened.Invoke();
            S().interstitialShowSucceeded.Invoke();
            ReportImpression("interstitial", placementName);
            return;
        }
        // The impression follows the opened event and carries the name the caller asked for, which
        // can differ from the fallback placement used for the reward.
        S().opened.Invoke();
        ReportImpression("rewarded_video", placementName);
    }

    bool opened = false;
    float elapsed = 0.f;
    float closedAt = -1.f;
};

// Length, outcome and generation are copied at the start, so later configuration changes do not
// alter an ad under way. DontDestroyOnLoad lets the playback outlive a scene change.
void StartPlayback(AdPlayback::Kind kind, AdVideoOutcome outcome, AdPlacementInfo placement, std::string name) {
    GameObject* object = GameObject::Create("AdPlayback");
    DontDestroyOnLoad(object);
    auto* playback = object->AddComponent<AdPlayback>();
    playback->kind = kind;
    playback->outcome = outcome;
    playback->placement = std::move(placement);
    playback->placementName = std::move(name);
    playback->length = S().videoSeconds;
    playback->generation = S().generation;
}

bool Has(const std::vector<AdUnit>& units, AdUnit unit) { return std::find(units.begin(), units.end(), unit) != units.end(); }

}  // namespace

// Init writes these names into its record and log line, so changing one changes what Calls
// returns.
const char* ToString(AdUnit unit) {
    switch (unit) {
        case AdUnit::RewardedVideo: return "rewardedVideo";
        case AdUnit::Interstitial: return "interstitial";
        case AdUnit::Offerwall: return "offerwall";
        case AdUnit::Banner: return "banner";
    }
    return "unknown";
}

void AdMediation::ConfigurePlacement(AdPlacementInfo placement, bool capped) {
    // The name is copied first because the placement is moved from on the next line. Configuring
    // the same name again replaces both its reward and its cap.
    std::string name = placement.placementName;
    S().placements[name] = Placed{std::move(placement), capped};
}

std::optional<AdPlacementInfo> AdMediation::Placement(const std::string& name) {
    const auto it = S().placements.find(name);
    if (it == S().placements.end()) return std::nullopt;
    return it->second.info;
}

// A placement that was never configured counts as not capped.
bool AdMediation::IsPlacementCapped(const std::string& name) {
    const auto it = S().placements.find(name);
    return it != S().placements.end() && it->second.capped;
}

void AdMediation::SetVideoAvailable(bool available) {
    // Only a change from false to true raises the event. Availability starts as true, so a first
    // call with true is silent. The flag is stored before the event, so listeners read the new
    // value.
    const bool becameReady = available && !S().videoAvailable;
    S().videoAvailable = available;
    if (becameReady) S().available.Invoke("AdInfo{rewarded_video, headless_network}");
}

bool AdMediation::IsVideoAvailable() { return S().videoAvailable; }
void AdMediation::SetNextVideoOutcome(AdVideoOutcome outcome) { S().outcome = outcome; }
// Negative lengths become 0, and so does NaN, because its comparison is false.
void AdMediation::SetVideoSeconds(float seconds) { S().videoSeconds = seconds > 0.f ? seconds : 0.f; }
float AdMediation::VideoSeconds() { return S().videoSeconds; }
void AdMediation::SetInterstitialAvailable(bool available) { S().interstitialAvailable = available; }
bool AdMediation::IsInterstitialAvailable() { return S().interstitialAvailable; }
void AdMediation::AddOfferwallCredit(int amount) { S().offerwallCredit += amount; }
void AdMediation::SetOfferwallCreditsFail(bool fail) { S().offerwallCreditsFail = fail; }
void AdMediation::SetImpression(std::optional<AdImpression> impression) { S().impression = std::move(impression); }
void AdMediation::SetInitializationCompletes(bool completes) { S().initCompletes = completes; }
bool AdMediation::IsVideoPlaying() { return S().playing; }
int AdMediation::ShownVideos() { return S().shown; }
int AdMediation::TestSuiteLaunches() { return S().testSuites; }
std::string AdMediation::SegmentName() { return S().segment; }
int AdMediation::SegmentLevel() { return S().segmentLevel; }
std::vector<std::string> AdMediation::Calls() { return S().calls; }
std::optional<bool> AdMediation::Consent() { return S().consent; }
std::optional<std::string> AdMediation::UserId() { return S().userId; }
std::optional<std::string> AdMediation::AppKey() { return S().appKey; }
std::vector<AdUnit> AdMediation::InitializedUnits() { return S().units; }

void AdMediation::ClickInterstitial() {
    if (S().interstitialOnScreen) S().interstitialClicked.Invoke();
}

// Each call is recorded, but a known key only has its value replaced in place. Sending A, B, A
// leaves three records and the keys A, B, with the later value for A.
void AdMediation::SetMetaData(const std::string& key, const std::string& value) {
    Record("metadata " + key + "=" + value);
    for (auto& [k, v] : S().metadata)
        if (k == key) {
            v = value;
            return;
        }
    S().metadata.emplace_back(key, value);
}

std::optional<std::string> AdMediation::MetaData(const std::string& key) {
    for (const auto& [k, v] : S().metadata)
        if (k == key) return v;
    return std::nullopt;
}

std::vector<std::string> AdMediation::MetaDataKeys() {
    std::vector<std::string> keys;
    for (const auto& entry : S().metadata) keys.push_back(entry.first);
    return keys;
}

void AdMediation::SetConsent(bool consent) {
    Record(std::string("consent ") + (consent ? "true" : "false"));
    S().consent = consent;
}

void AdMediation::SetUserId(const std::string& userId) {
    Record("userId " + userId);
    S().userId = userId;
}

// The age goes only into the record and the log; name and level are also kept for reading back.
void AdMediation::SetSegment(const std::string& name, int level, int age) {
    Record("segment " + name + " level " + std::to_string(level) + " age " + std::to_string(age));
    S().segment = name;
    S().segmentLevel = level;
    Log::Info("[ads] segment " + name + " level " + std::to_string(level) + " age " + std::to_string(age));
}

void AdMediation::SetClientSideCallbacks(bool on) { Record(std::string("clientSideCallbacks ") + (on ? "true" : "false")); }

void AdMediation::Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) {
    std::string units;
    // Joins the names with commas, for example "rewardedVideo,offerwall"; an empty list gives an
    // empty string.
    for (AdUnit u : adUnits) units += (units.empty() ? "" : ",") + std::string(ToString(u));
    // The key is a setting of the game; the record says only that one was given.
    Record("init " + std::string(appKey.empty() ? "(no key) " : "") + units);
    Log::Info("[ads] initialise " + units);
    // Stored before the completion check, so the key and units can be read back even when
    // initialisation is set never to complete.
    S().appKey = appKey;
    S().units = adUnits;
    if (!S().initCompletes) return;
    // Decided now and captured by value, so a later Init with other units cannot change what this
    // answer reports.
    const bool offerwall = Has(adUnits, AdUnit::Offerwall);
    Answer([offerwall] {
        S().initialized.Invoke();
        if (offerwall) S().offerwallAvailable.Invoke(true);
    });
}

void AdMediation::ValidateIntegration() { Record("validateIntegration"); }

void AdMediation::LaunchTestSuite() {
    Record("launchTestSuite");
    ++S().testSuites;
    Log::Info("[ads] test suite opened");
}

void AdMediation::OnApplicationPause(bool paused) { Record(std::string("applicationPause ") + (paused ? "true" : "false")); }

void AdMediation::ShowRewardedVideo(const std::string& placementName) {
    Record("showRewardedVideo " + placementName);
    Log::Info("[ads] show rewarded video " + placementName);
    // Both causes give the same error. The shown count and the playing flag stay untouched, since
    // no video starts.
    if (S().outcome == AdVideoOutcome::FailsToShow || !S().videoAvailable) {
        Answer([] { S().showFailed.Invoke(AdError{"The video could not be shown", 509}); });
        return;
    }
    // Counts accepted shows at once, before the video opens, so videos that later close without a
    // reward are included.
    ++S().shown;
    S().playing = true;
    AdPlacementInfo placement;
    // A placement that was never configured still plays, but its reward event carries the fallback
    // name and an amount of 0.
    if (auto known = Placement(placementName)) placement = *known;
    else placement = AdPlacementInfo{"DefaultRewardedVideo", "Reward", 0};
    StartPlayback(AdPlayback::Kind::Rewarded, S().outcome, std::move(placement), placementName);
}

void AdMediation::LoadRewardedVideo() { Record("loadRewardedVideo"); }

void AdMediation::LoadInterstitial() {
    Record("loadInterstitial");
    Log::Info("[ads] load interstitial");
    // Availability is read at the time of the call. The ready flag is set only when the answer
    // runs, just before the event, so a load listener already finds the interstitial ready.
    if (S().interstitialAvailable)
        Answer([] {
            S().interstitialReady = true;
            S().interstitialLoaded.Invoke();
        });
    else Answer([] { S().interstitialLoadFailed.Invoke(AdError{"No interstitial to load", 509}); });
}

void AdMediation::ShowInterstitial(const std::string& placementName) {
    Record("showInterstitial " + placementName);
    Log::Info("[ads] show interstitial " + placementName);
    // Cleared even when the show then fails, so another load has to succeed before
    // IsInterstitialReady is true again.
    S().interstitialReady = false;
    if (!S().interstitialAvailable) {
        Answer([] { S().interstitialShowFailed.Invoke(AdError{"The interstitial could not be shown", 509}); });
        return;
    }
    // Rewarded here only makes the ad run its full length; the interstitial branch in AdPlayback
    // returns before any reward is granted.
    StartPlayback(AdPlayback::Kind::Interstitial, AdVideoOutcome::Rewarded, AdPlacementInfo{placementName, {}, 0},
                  placementName);
}

void AdMediation::QueryOfferwallCredits() {
    Record("getOfferwallCredits");
    // Checked before the credit is taken, so a failed query leaves it waiting for a later one.
    if (S().offerwallCreditsFail) {
        Answer([] { S().offerwallCreditsFailed.Invoke(AdError{"The credits could not be read", 1003}); });
        return;
    }
    // Taking the credit at once keeps a second query in the same frame from paying it again. With
    // no credit there is no answer at all.
    const int amount = std::exchange(S().offerwallCredit, 0);
    if (amount == 0) return;
    S().offerwallTotal += amount;
    // Each answer keeps its own figures: after credits of 30 and then 20, queried separately, the
    // second reports credits 20 and totalCredits 50.
    const int total = S().offerwallTotal;
    Answer([amount, total] {
        S().offerwallCredited.Invoke({{"credits", std::to_string(amount)}, {"totalCredits", std::to_string(total)}});
    });
}

bool AdMediation::IsInterstitialReady() { return S().interstitialReady; }

bool AdMediation::IsOfferwallAvailable() { return Has(S().units, AdUnit::Offerwall); }

void AdMediation::ShowOfferwall() {
    Record("showOfferwall");
    // Depends on the units of the last Init, so a later Init without the offerwall makes this fail
    // again.
    if (!IsOfferwallAvailable()) {
        Answer([] { S().offerwallShowFailed.Invoke(AdError{"The offerwall unit is not initialised", 1007}); });
        return;
    }
    Answer([] { S().offerwallOpened.Invoke(); });
}

// Raises the event directly, not through Answer, and adds nothing to Calls: it stands for the
// player's action, not a call by the game.
void AdMediation::CloseOfferwall() { S().offerwallClosed.Invoke(); }

// These accessors return references into the shared State, so subscribing and raising work on the
// same event objects.
Event<>& AdMediation::OnInitializationCompleted() { return S().initialized; }
Event<std::string>& AdMediation::OnVideoAvailable() { return S().available; }
Event<>& AdMediation::OnVideoOpened() { return S().opened; }
Event<AdPlacementInfo>& AdMediation::OnVideoRewarded() { return S().rewarded; }
Event<>& AdMediation::OnVideoClosed() { return S().closed; }
Event<AdError>& AdMediation::OnVideoShowFailed() { return S().showFailed; }
Event<>& AdMediation::OnInterstitialLoaded() { return S().interstitialLoaded; }
Event<AdError>& AdMediation::OnInterstitialLoadFailed() { return S().interstitialLoadFailed; }
Event<>& AdMediation::OnInterstitialOpened() { return S().interstitialOpened; }
Event<>& AdMediation::OnInterstitialShowSucceeded() { return S().interstitialShowSucceeded; }
Event<AdError>& AdMediation::OnInterstitialShowFailed() { return S().interstitialShowFailed; }
Event<>& AdMediation::OnInterstitialClicked() { return S().interstitialClicked; }
Event<>& AdMediation::OnInterstitialClosed() { return S().interstitialClosed; }
Event<bool>& AdMediation::OnOfferwallAvailable() { return S().offerwallAvailable; }
Event<>& AdMediation::OnOfferwallOpened() { return S().offerwallOpened; }
Event<AdError>& AdMediation::OnOfferwallShowFailed() { return S().offerwallShowFailed; }
Event<std::map<std::string, std::string>>& AdMediation::OnOfferwallCredited() { return S().offerwallCredited; }
Event<AdError>& AdMediation::OnOfferwallCreditsFailed() { return S().offerwallCreditsFailed; }
Event<>& AdMediation::OnOfferwallClosed() { return S().offerwallClosed; }
Event<std::optional<AdImpression>>& AdMediation::OnImpressionDataReady() { return S().impressionReady; }

void AdMediation::ResetForTests() {
    // Read before the assignment, which would put the counter back to 0. An answer queued in
    // generation 0 would then match again and run against the fresh state.
    const uint64_t generation = S().generation + 1;
    S() = State{};
    S().generation = generation;
}

}  // namespace eng

/*
 * Wraps the ad-mediation service: it sends the age and consent settings, starts the service and
 * turns its callbacks into this component's own events. Awake sends the settings before Init, and
 * repeats them later if the age was not yet stored. A rewarded video runs from ShowVideo through
 * separate reward and close callbacks, which may come in either order. The flags rewardArrived,
 * videoclosed and reported, together with the show number, let the delayed routines agree on a
 * single end report. Interstitials and the offerwall keep no such state and mostly pass their
 * callbacks on.
 */
#include "services/ads/AdsManager.h"

#include <array>
#include <cmath>
#include <random>
#include <utility>

#include "framework/save/SaveManager.h"
#include "framework/tools/KeysFile.h"
#include "framework/utils/AnalyticsEvents.h"
#include "framework/utils/PrivacyFlags.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/engine/Application.h"
#include "platform/engine/Audio.h"
#include "platform/engine/NativeUi.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/Attribution.h"
#include "platform/services/ConsentManagement.h"

namespace bm {
namespace {

// The id of the ad-technology provider whose consent the service's networks need.
constexpr const char* kConsentProviderId = "2878";

// The hooks are function statics, so they are constructed on first use and can be set from
// start-up code whatever the order of initialisation between files.
AdsManager::SubscriptionCheck& SubscriptionCheckHook() {
    static AdsManager::SubscriptionCheck check;
    return check;
}

std::function<void()>& ImpressionCounterHook() {
    static std::function<void()> counter;
    return counter;
}

// The map is cleared first, so with no check registered the caller gets false and an empty map
// rather than counts left from an earlier call.
bool CheckSubscribeMe(std::map<std::string, int32_t>& cheats) {
    cheats.clear();
    const AdsManager::SubscriptionCheck& check = SubscriptionCheckHook();
    return check && check(cheats);
}

AdPlacement FromService(const eng::AdPlacementInfo& info) {
    return AdPlacement{info.placementName, info.rewardName, info.rewardAmount};
}

AdErrorInfo FromService(const eng::AdError& error) { return AdErrorInfo{error.description, error.code}; }

// Empty parts are kept, and a text without the separator comes back as one part, so the result has
// at least one element. Splitting "2~5.7" at '~' gives "2" and "5.7".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// The child-directed metadata in the order it is sent: key, a minor's value, an adult's value
// (empty: not sent). The service's consent call goes right after "is_child_directed".
struct ChildDirectedKey {
    const char* key;
    const char* minor;
    const char* adult;
};
// The size must match the number of rows: a larger one would leave null pointers at the end, which
// SendChildDirectedSettings dereferences.
constexpr std::array<ChildDirectedKey, 19> kChildDirected{{
    {"HyprMX_ageRestricted", "true", ""},
    {"is_deviceid_optout", "true", ""},
    {"is_child_directed", "true", "false"},
    {"do_not_sell", "true", "false"},
    {"AdColony_COPPA", "true", "false"},
    {"AdColony_APP_Child_Directed", "true", "false"},
    {"AdMob_TFCD", "true", "false"},
    {"AdMob_TFUA", "true", "false"},
    {"Google_Family_Self_Certified_SDKS", "true", ""},
    {"AppLovin_AgeRestrictedUser", "true", "false"},
    {"Chartboost_Coppa", "true", "false"},
    {"DT_IsChild", "true", "false"},
    {"Meta_Mixed_Audience", "true", "false"},
    {"Mintegral_COPPA", "true", "false"},
    {"Pangle_COPPA", "1", "0"},
    {"tapjoy_coppa", "true", "false"},
    {"Tapjoy_optOutAdvertisingID", "true", "false"},
    {"VantorAds_coppa", "true", "false"},
    {"Vungle_coppa", "true", "false"},
}};

// Seven numbers from 1000 to 9999 as 4-4-12-8 digits: a new one every launch.
std::string FreshUserId() {
    static std::mt19937 generator{std::random_device{}()};
    // The lower bound of 1000 keeps every part at four digits, so the groups need no padding.
    std::uniform_int_distribution<int> digits(1000, 9999);
    std::string n[7];
    for (std::string& part : n) part = std::to_string(digits(generator));
    return n[0] + "-" + n[1] + "-" + n[2] + n[3] + n[4] + "-" + n[5] + n[6];
}

}  // namespace

// Each setter replaces the hook registered before; an empty function removes it.
void AdsManager::SetSubscriptionCheck(SubscriptionCheck check) { SubscriptionCheckHook() = std::move(check); }
void AdsManager::SetImpressionCounter(std::function<void()> counter) { ImpressionCounterHook() = std::move(counter); }

bool AdsManager::adReady() const { return eng::AdMediation::IsVideoAvailable(); }
bool AdsManager::interstitialReady() const { return eng::AdMediation::IsInterstitialReady(); }
bool AdsManager::offerwallReady() const { return eng::AdMediation::IsOfferwallAvailable(); }

// These three are static and outlive any one component, so a test would otherwise inherit them
// from the test before it.
void AdsManager::ResetForTests() {
    initialized = false;
    SubscriptionCheckHook() = nullptr;
    ImpressionCounterHook() = nullptr;
}

void AdsManager::Awake() {
    // Read here as well as in ShowVideo, because an interstitial can call RestoreScreen before any
    // video has been shown.
    originalScreenOrientation = eng::Screen::orientation();
    platformAppKey = eng::Application::Platform() == eng::RuntimePlatform::Android ? KeysFile::Ironsource_AndroidNormal()
                                                                                    : KeysFile::Ironsource_IOSNormal();
    eng::Log::Info("...");
    std::map<std::string, int32_t> cheats;
    if (CheckSubscribeMe(cheats)) {
        // OpenTestSuite reads this flag back, and asks the subscription check again before it
        // trusts it.
        SaveManager::SetGlobalVar<bool>(TestSuiteVar, true);
        eng::AdMediation::SetMetaData(TestSuiteVar, "enable");
    }
    eng::AdMediation::SetMetaData("AdMob_MaxContentRating", "MAX_AD_CONTENT_RATING_T");
    const bool minor = TreatAsChild();
    // The settings and the segment go out before Init, so the service already has them when it
    // starts.
    SendChildDirectedSettings(minor);
    CreateSegment(1);
    if (!minor) SetUserIdentity();
    // A first launch starts before the age gate: the service runs child-directed until the age is
    // stored, then hears the player's own flags.
    if (!PrivacyFlags::StoredAge()) StartRoutine(SetUpAgainOnceTheAgeIsKnown());
    eng::AdMediation::SetClientSideCallbacks(true);
    eng::AdMediation::SetMetaData("Facebook_IS_CacheFlag", "IMAGE");
    // Subscribed before Init so that an early answer is not missed. It is held apart from
    // serviceAnswers, which OnDisable clears, so disabling the component does not lose it.
    initAnswer = eng::AdMediation::OnInitializationCompleted().Subscribe([] { initialized = true; });
    eng::AdMediation::Init(platformAppKey, {eng::AdUnit::RewardedVideo, eng::AdUnit::Interstitial});
    eng::Log::Info("...");
    StartRoutine(GetOfferwallCoroutine());
    StartRoutine(CheckForAD());
    eng::AdMediation::ValidateIntegration();
}

void AdsManager::SendChildDirectedSettings(bool minor) {
    for (const ChildDirectedKey& entry : kChildDirected) {
        const char* value = minor ? entry.minor : entry.adult;
        if (*value != '\0') eng::AdMediation::SetMetaData(entry.key, value);
        // The string_view compares characters, where a plain == would compare pointers. The
        // consent call sits inside the loop so that it goes out between this row and the next.
        if (std::string_view(entry.key) != "is_child_directed") continue;
        // A minor's consent is refused without looking at the consent form or the stored consent
        // text.
        if (minor) eng::AdMediation::SetConsent(false);
        else SendConsentDecision();
    }
}

void AdsManager::SendConsentDecision() {
    // Consent counts as given where the form was answered or is not needed; a form still owed is no
    // consent.
    const eng::ConsentStatus status = eng::ConsentManagement::Status();
    const bool statusConsent = status == eng::ConsentStatus::Obtained || status == eng::ConsentStatus::NotRequired;
    const std::string additional = eng::PlayerPrefs::GetString(AdditionalConsentKey, "");
    if (additional.empty()) {
        eng::AdMediation::SetConsent(statusConsent);
        eng::Log::Info(statusConsent ? "true 1" : "false 1");
        return;
    }
    // The first part is a version number, the second the list of provider ids; anything after a
    // second '~' is ignored. For "2~12878.55" the ids are "12878" and "55", so consent is false;
    // for "2~55.2878" it is true.
    const std::vector<std::string> parts = Split(additional, '~');
    // Without a '~' there is no provider list to search, so the form's status decides.
    if (parts.size() < 2) {
        eng::AdMediation::SetConsent(statusConsent);
        eng::Log::Info(statusConsent ? "true 0" : "false 0");
        return;
    }
    // For any other version no consent call is made, and the service keeps what it was told
    // before.
    if (parts[0] != "2" && parts[0] != "1") return;
    // The consented providers are whole ids separated by dots: 12878 is not 2878.
    bool consented = false;
    for (const std::string& id : Split(parts[1], '.')) consented = consented || id == kConsentProviderId;
    eng::AdMediation::SetConsent(consented);
}

// Called for adults only, both at creation and when the age becomes known later.
void AdsManager::SetUserIdentity() {
    eng::AdMediation::SetUserId(FreshUserId());
    eng::PlayerPrefs::SetString(AdIdKey, "");
}

bool AdsManager::TreatAsChild() { return !PrivacyFlags::StoredAge() || PrivacyFlags::IsMinor(); }

eng::Routine AdsManager::SetUpAgainOnceTheAgeIsKnown() {
    // The stored age is read again only when the preference store has changed.
    uint64_t seen = eng::PlayerPrefs::Revision();
    // The predicate updates seen through its reference, so each change of the store costs one look
    // at the age. A change to some other preference is noted and the wait goes on.
    co_await eng::WaitUntil{[&seen] {
        const uint64_t now = eng::PlayerPrefs::Revision();
        if (now == seen) return false;
        seen = now;
        return PrivacyFlags::StoredAge().has_value();
    }};
    // Worked out afresh, since Awake treated the player as a child for want of an age. For an
    // adult this replaces the "true" values with "false" where the table has an adult value, and
    // sends the real consent decision.
    const bool minor = TreatAsChild();
    eng::Log::Info(std::string("[ads] the age is known: set up again as ") + (minor ? "a minor" : "an adult"));
    SendChildDirectedSettings(minor);
    CreateSegment(1);
    if (!minor) SetUserIdentity();
}

// Reads the age at each call, so calling it again after the age is stored moves the player to the
// right segment. With no stored age it sends "minorUsers" and UnknownAge.
void AdsManager::CreateSegment(int level) {
    eng::AdMediation::SetSegment(TreatAsChild() ? "minorUsers" : "adultUsers", level,
                                 eng::PlayerPrefs::GetInt(PrivacyFlags::PlayerAgeKey, PrivacyFlags::UnknownAge));
}

eng::Routine AdsManager::GetOfferwallCoroutine() {
    co_await eng::WaitForSecondsRealtime{1.f};
    GetOfferWallCredits();
}

eng::Routine AdsManager::CheckForAD() {
    co_await eng::WaitForSeconds{1.f};
    eng::AdMediation::ValidateIntegration();
    // The loop has no exit of its own; it polls once straight away and then every
    // AvailabilityPollSeconds.
    while (true) {
        CheckAvailability();
        co_await eng::WaitForSeconds{AvailabilityPollSeconds};
    }
}

void AdsManager::CheckAvailability() {
    const bool ready = adReady();
    // Only a change from not ready to ready is announced. Polls of false, true, true, false, true
    // raise the event at the second and the fifth.
    if (ready == adLastCheckedReady) return;
    adLastCheckedReady = ready;
    if (!ready) return;
    eng::Log::Info("AdAvailable");
    onAdAvaible.Invoke(true);
}

void AdsManager::OnEnable() { Subscribe(); }

void AdsManager::OnDisable() { serviceAnswers.clear(); }

void AdsManager::Subscribe() {
    // Dropping the old subscriptions first keeps a second call from handling every service
    // callback twice.
    serviceAnswers.clear();
    auto& s = serviceAnswers;
    s.push_back(eng::AdMediation::OnVideoOpened().Subscribe([this] { RewardedVideoAdOpenedEvent(); }));
    s.push_back(eng::AdMediation::OnVideoClosed().Subscribe([this] { IronSourceVideoClosed(); }));
    s.push_back(eng::AdMediation::OnVideoRewarded().Subscribe([this](const eng::AdPlacementInfo& p) { AdFinished(p); }));
    s.push_back(eng::AdMediation::OnVideoShowFailed().Subscribe([this](const eng::AdError& e) { IronSourceVideoFailedEnd(e); }));
    s.push_back(eng::AdMediation::OnVideoAvailable().Subscribe([this](const std::string& info) { AdAvailable(info); }));

    s.push_back(eng::AdMediation::OnInterstitialLoaded().Subscribe([this] { onInterstitialLoaded.Invoke(); }));
    s.push_back(eng::AdMediation::OnInterstitialLoadFailed().Subscribe([this](const eng::AdError& e) {
        eng::Log::Info("InterstitialAdLoadFailedEvent");
        // A failed load is reported through the closed event with false and the error, so a
        // listener must not take that event as proof that an ad was on screen.
        onInterstitialClosed.Invoke(false, FromService(e));
        RestoreScreen();
    }));
    s.push_back(eng::AdMediation::OnInterstitialShowSucceeded().Subscribe(
        [] { eng::Log::Info("InterstitialAdShowSucceededEvent"); }));
    s.push_back(eng::AdMediation::OnInterstitialShowFailed().Subscribe([this](const eng::AdError& e) {
        eng::Log::Info("InterstitialAdShowFailedEvent");
        onInterstitialClosed.Invoke(false, FromService(e));
    }));
    s.push_back(eng::AdMediation::OnInterstitialClicked().Subscribe([this] {
        eng::Log::Info("InterstitialAdClickedEvent");
        onInterstitialClicEvent.Invoke();
    }));
    s.push_back(eng::AdMediation::OnInterstitialOpened().Subscribe([this] { onInterstitialOpened.Invoke(); }));
    s.push_back(eng::AdMediation::OnInterstitialClosed().Subscribe([this] {
        eng::Log::Info("InterstitialAdClosedEvent");
        onInterstitialClosed.Invoke(true, std::nullopt);
        RestoreScreen();
    }));

    // The handlers below capture a copy of the name, so their log lines do not need to reach the
    // game object.
    const std::string name = gameObject()->name;
    s.push_back(eng::AdMediation::OnOfferwallClosed().Subscribe([this, name] {
        // Closing the wall says nothing about earnings. The routine reports 0 and false without an
        // error, while credits arrive through their own callback.
        StartRoutine(WaitForFinishOfferwall());
        eng::Log::Info(name + "OfferwallClosedEvent");
    }));
    s.push_back(eng::AdMediation::OnOfferwallOpened().Subscribe([name] { eng::Log::Info(name + " OfferwallOpenedEvent"); }));
    s.push_back(eng::AdMediation::OnOfferwallShowFailed().Subscribe([this, name](const eng::AdError& e) {
        eng::Log::Info(name + " OfferwallShowFailedEvent");
        onOfferwallCreditAvaible.Invoke(0, false, FromService(e));
    }));
    s.push_back(eng::AdMediation::OnOfferwallCredited().Subscribe([this](const std::map<std::string, std::string>& values) {
        const auto credits = values.find("credits");
        // An entry of "50" is reported as 50 and true. A missing or unreadable entry becomes 0 but
        // is still reported with true, so listeners must accept an amount of 0.
        const std::optional<int32_t> amount =
            credits != values.end() ? eng::NumberText::ParseInt(credits->second) : std::optional<int32_t>{};
        if (!amount) eng::Log::Warning("The offerwall credit carries no readable \"credits\" entry");
        totalCreditRewarded = amount.value_or(0);
        onOfferwallCreditAvaible.Invoke(totalCreditRewarded, true, std::nullopt);
    }));
    s.push_back(eng::AdMediation::OnOfferwallCreditsFailed().Subscribe([this, name](const eng::AdError& e) {
        eng::Log::Info(name + "GetOfferwallCreditsFailedEvent");
        onOfferwallCreditAvaible.Invoke(0, false, FromService(e));
    }));
    s.push_back(eng::AdMediation::OnOfferwallAvailable().Subscribe(
        [name](bool) { eng::Log::Info(name + " OfferwallAvailableEvent"); }));

    // Every impression goes on to the analytics report, but only a rewarded one that arrives while
    // adPlaying is set changes videoRevenue, so an interstitial's revenue is not booked to a
    // video.
    s.push_back(eng::AdMediation::OnImpressionDataReady().Subscribe([this](const std::optional<eng::AdImpression>& i) {
        // The revenue the video on screen earned goes with its end report.
        if (i && adPlaying && i->adUnit == "rewarded_video") videoRevenue = i->revenue.value_or(0.0);
        ImpressionSuccessEventIronSourceAnalytics(i);
    }));
}

// This leaves adLastCheckedReady alone, so the poll may announce the same video again; listeners
// have to tolerate repeats.
void AdsManager::AdAvailable(const std::string& adInfo) {
    eng::Log::Info("AdAvailable" + adInfo);
    onAdAvaible.Invoke(true);
}

void AdsManager::ShowVideo(const std::string& requestedName) {
    // The name of the video on screen stays with its report: a request while it plays is dropped.
    if (!adPlaying) placementName = requestedName;
    // The caller gets its answer at once, under NotReadyName instead of the requested name. No
    // show number is used up.
    if (!adReady()) {
        onVideoAdHasEnded.Invoke(AdPlacement{}, false, NotReadyName, std::nullopt);
        return;
    }
    if (adPlaying) return;
    // The new number makes routines left from an earlier show give up. All the per-show state is
    // reset before the service is called, so that a callback cannot meet the last video's flags.
    ++showCount;
    videoclosed = false;
    adPlaying = true;
    rewardArrived = false;
    reported = false;
    videoRevenue = 0.0;
    originalScreenOrientation = eng::Screen::orientation();
    // Saved before the game is muted; RestoreAudio puts it back when the video closes or fails to
    // show.
    audioVolume = eng::AudioListener::volume;
    eng::AudioListener::volume = 0.f;
    eng::AdMediation::ShowRewardedVideo(placementName);
}

void AdsManager::AdFinished(const eng::AdPlacementInfo& placement) {
    adPlaying = false;
    // Forgetting the last poll lets the next one announce a video again if one is still ready,
    // without having to see a "not ready" in between.
    adLastCheckedReady = false;
    eng::Log::Info("AdFinished");
    if (reported) {
        eng::Log::Warning("A rewarded video's reward came after its end was reported; it is not granted");
        return;
    }
    // A second reward callback for the same show is ignored, so only one RewardUser routine runs
    // for it.
    if (rewardArrived) return;
    rewardArrived = true;
    StartRoutine(RewardUser(FromService(placement), showCount));
}

// Waits for the close, then for the delay. A reward at 10 s and a close at 12 s are reported at
// about 12.25 s; a close at 12 s and a reward at 13 s at about 13.25 s. The placement is taken by
// value because the routine outlives the caller's temporary.
eng::Routine AdsManager::RewardUser(AdPlacement placement, uint64_t show) {
    while (!videoclosed) co_await eng::NextFrame{};
    co_await eng::WaitForSeconds{EndReportDelay};
    // Another video may have started, or this one may have been reported, during the waits.
    if (show != showCount || reported) co_return;
    // Set before the event, because a listener may start the next video from inside it, and
    // ShowVideo then clears the flag for the new show.
    reported = true;
    // With no listener the revenue event is skipped too.
    if (onVideoAdHasEnded.Empty()) co_return;
    onVideoAdHasEnded.Invoke(placement, true, placementName, std::nullopt);
    // Revenue is sent as whole millionths, so 0.0123 becomes 12300. Rounding keeps a product that
    // falls just short of a whole number from losing one.
    AnalyticsEvents::SendEvent(RevenueEvent, {{"Micros", static_cast<int64_t>(std::llround(videoRevenue * 1e6))}});
}

void AdsManager::IronSourceVideoClosed() {
    adPlaying = false;
    eng::Log::Info("IronSourceVideoClosed");
    eng::Log::Info("AdFinished");
    // This releases a RewardUser routine that is already waiting for the close.
    videoclosed = true;
    RestoreScreen();
    RestoreAudio();
    // If the reward came first, RewardUser makes the report; otherwise the timer starts, and a
    // reward may still arrive before it runs out.
    if (!rewardArrived && !reported) StartRoutine(AwaitRewardAfterClose(showCount));
}

eng::Routine AdsManager::AwaitRewardAfterClose(uint64_t show) {
    co_await eng::WaitForSecondsRealtime{RewardAfterCloseSeconds};
    // A reward 1.9 s after the close sets rewardArrived, so this routine leaves the report to
    // RewardUser, which makes it at about 2.15 s.
    if (show != showCount || rewardArrived || reported) co_return;
    // Whoever asked hears that the video was not watched, rather than nothing.
    reported = true;
    onVideoAdHasEnded.Invoke(AdPlacement{}, false, placementName, std::nullopt);
}

void AdsManager::IronSourceVideoFailedEnd(const eng::AdError& error) {
    eng::Log::Info("IronSourceVideoFailedEnd");
    adPlaying = false;
    // From here on a late reward for this show is refused by AdFinished.
    reported = true;
    onVideoAdHasEnded.Invoke(AdPlacement{}, false, placementName, FromService(error));
    RestoreScreen();
    RestoreAudio();
}

void AdsManager::RewardedVideoAdOpenedEvent() { eng::Log::Info("RewardedVideoAdOpenedEvent"); }

void AdsManager::RestoreScreen() {
    // The saved orientation is applied first to turn the screen back, and automatic rotation is
    // then allowed again.
    eng::Screen::SetOrientation(originalScreenOrientation);
    eng::Screen::SetOrientation(eng::ScreenOrientation::AutoRotation);
}

void AdsManager::RestoreAudio() { eng::AudioListener::volume = audioVolume; }

void AdsManager::LoadInterstitial() {
    eng::Log::Info(gameObject()->name + ", LoadInterstitial");
    eng::AdMediation::LoadInterstitial();
}

void AdsManager::ShowInsterstitial(const std::string& placement) {
    eng::Log::Info(gameObject()->name + ", ShowInsterstitial");
    eng::AdMediation::ShowInterstitial(placement);
}

void AdsManager::LoadRewardedVideo() {
    eng::Log::Info(gameObject()->name + ", LoadRewardedVideo");
    eng::AdMediation::LoadRewardedVideo();
}

// The answer comes later through the credited or credits-failed callback, and reaches listeners as
// onOfferwallCreditAvaible.
void AdsManager::GetOfferWallCredits() { eng::AdMediation::QueryOfferwallCredits(); }

void AdsManager::ShowOfferwall() {
    // When no wall is available the same event answers at once with 0 and false, so the caller is
    // not left waiting.
    if (offerwallReady()) eng::AdMediation::ShowOfferwall();
    else onOfferwallCreditAvaible.Invoke(0, false, std::nullopt);
}

eng::Routine AdsManager::WaitForFinishOfferwall() {
    co_await eng::WaitForEndOfFrame{};
    onOfferwallCreditAvaible.Invoke(0, false, std::nullopt);
}

void AdsManager::GiveGemsReward() { eng::Log::Info("GiveGemsReward"); }

void AdsManager::OnApplicationPause(bool paused) { eng::AdMediation::OnApplicationPause(paused); }

void AdsManager::ImpressionSuccessEventIronSourceAnalytics(const std::optional<eng::AdImpression>& impressionData) {
    if (!impressionData) return;
    const eng::AdImpression& i = *impressionData;
    // An impression without revenue is still reported, with a value of 0.
    const double revenue = i.revenue.value_or(0.0);
    AnalyticsEvents::SendEvent(ImpressionEvent, {{"ad_platform", "ironSource"},
                                                 {"ad_source", i.adNetwork},
                                                 {"ad_unit_name", i.instanceName},
                                                 {"ad_format", i.adUnit},
                                                 {"currency", "USD"},
                                                 {"value", revenue}});
    eng::Log::Info("Ad Scene cost: " + eng::NumberText::FormatDouble(revenue) + " __ " +
                   eng::NumberText::FormatDouble(i.lifetimeRevenue.value_or(0.0)));
    eng::Log::Info("QA::Ad_Platform: " + i.adNetwork + " Unit_Name: " + i.instanceName);
    eng::Attribution::AdRevenue record;
    record.mediationPlatform = "IronSource";
    record.currency = "USD";
    record.revenue = revenue;
    record.adUnitId = i.instanceId;
    record.adUnitName = i.instanceName;
    record.impressionId = i.auctionId;
    record.networkName = i.adNetwork;
    record.placementName = i.placement;
    record.adType = i.adUnit;
    eng::Attribution::TrackAdRevenue(record);
    // Runs for impressions of all ad units, not just rewarded videos.
    if (const auto& counter = ImpressionCounterHook()) counter();
}

void AdsManager::OpenTestSuite() {
    std::map<std::string, int32_t> cheats;
    // The test suite is for the QA devices the cheats server subscribed, whatever else set the flag.
    if (SaveManager::GetGlobalVar<bool>(TestSuiteVar, false) && CheckSubscribeMe(cheats)) {
        // The suite is launched only after the service has confirmed its initialisation; until
        // then the tester gets a message.
        if (initialized) {
            eng::AdMediation::LaunchTestSuite();
        } else {
            eng::Log::Info("OpenTestSuite: Ironsource isn't initialized");
            eng::NativeUi::Current()->Toast("Ironsource isn't initialized", false);
        }
        return;
    }
    eng::Log::Info("OpenTestSuite: Ironsource isn't in debug mode");
    eng::NativeUi::Current()->Toast("Ironsource isn't in debug mode", false);
    if (!eng::PlayerPrefs::HasKey(CheatUsesKey)) {
        eng::Log::Info("OpenTestSuite: the playerpref CEMS dont exist");
        return;
    }
    // Called only to fill the map; the result is not needed. The check above may have been skipped
    // because the flag was unset, and since the map is cleared first, a second call does not mix
    // in old counts.
    CheckSubscribeMe(cheats);
    eng::Log::Info("------------------");
    for (const auto& [cheat, count] : cheats)
        eng::Log::Info("The cheat \"" + cheat + "\" has been redeemed " + std::to_string(count) + " time(s)");
    eng::Log::Info("------------------");
}

}  // namespace bm

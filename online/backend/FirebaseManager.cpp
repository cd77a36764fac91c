/*
 * Runs the game's side of the cloud backend: a gated start of the services, a queue for early
 * analytics events, and the handlers for push messages and the device's database node. Start waits
 * for a stored age, then InitFirebase asks for a dependency check whose answer leads, through
 * Available, to each enabled service. SendEvents queues events until InitializeAnalytics raises
 * the ready flag and flushes them under the same lock. That mutex is not recursive, so user id and
 * save data are read before it is taken. Remaining process-wide state sits in a second, unlocked
 * struct, and answers reach the manager through references that are checked again on arrival.
 */
#include "online/backend/FirebaseManager.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "framework/save/SaveManager.h"
#include "framework/save/VariableBase.h"
#include "framework/utils/PrivacyFlags.h"
#include "online/CCPA.h"
#include "online/backend/FirebaseErrorHandler.h"
#include "online/backend/PushedCheats.h"
#include "online/cloud/EmailAccounts.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Subscription.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/NativeUi.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Ref.h"
#include "platform/services/CloudRemoteConfig.h"
#include "services/localization/LanguageDetect.h"
#include "shell/tutorial/TutorialBlock.h"
#include "shell/tutorial/TutorialManager.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::FirebaseManager", [] { bm::FirebaseManager::ResetForTests(); });

}  // namespace

namespace bm {

namespace {

using Parameters = FirebaseManager::Parameters;

// The ready flag and the queue are one piece of state: testing the flag, appending to the queue and
// the start's set-flag-then-flush never interleave, so no event is lost, sent twice or reordered.
struct AnalyticsState {
    // Guards every field below. UserID() and AnalyticsInitialized() take it too, so neither may be
    // called by code that already holds it.
    std::mutex lock;
    bool initialized = false;
    std::deque<std::pair<std::string, Parameters>> fifo;
    // Events pushed out of the full queue since the last flush; a flush reports the number and
    // sets it back to zero.
    size_t dropped = 0;
    std::string userId;
};

// A function-local static is built on first use, so the state exists whichever caller comes first,
// even one that runs during static initialisation.
AnalyticsState& A() {
    static AnalyticsState state;
    return state;
}

// The rest of the backend's process-wide state, touched on the main thread only.
struct BackendState {
    bool remoteConfigInitialized = false;
    bool messagingInitialized = false;
    bool databaseInitialized = false;
    // Empty until InitFirebase gets past its minor check.
    std::optional<std::thread::id> taskScheduler;
    std::string sysDeviceId;
    std::string analyticsSesionInfo;
    std::string tokenCM;
    eng::Subscription tutorialFinished;   // the end-of-tutorial handler
    // Stays true after the handler has fired and let go of its subscription, so a repeated
    // InitializeAnalytics does not attach a second one.
    bool tutorialFinishedAttached = false;
};

BackendState& B() {
    static BackendState state;
    return state;
}

bool IsUserAdult() { return FirebaseManager::IsEnabled(); }

// The user id comes in as an argument because reading it takes the analytics lock. Level comes
// from the save, which has a lock of its own, so callers build this list before they lock the
// queue. The time stamp is the moment of this call, not of the later send.
Parameters WithCommonParameters(const Parameters& own, const std::string& userId) {
    Parameters all;
    all.reserve(own.size() + 3);
    all.push_back({"timeStamp", eng::DateTime::Now().ToString()});
    all.push_back({"Level", std::to_string(SaveManager::GetPersistentVariable<int32_t>("System", "Level", 0))});
    all.push_back({"userID", userId});
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

// Builds the text for the log line only; the backend gets the parameter list itself. A value is
// tried as text, then as a whole number, and is otherwise read as a double. A repeated name shows
// once, with its last value.
std::string ParametersJson(const Parameters& parameters) {
    eng::OrderedJson json = eng::OrderedJson::object();
    for (const eng::AnalyticsParameter& p : parameters) {
        if (const auto* text = std::get_if<std::string>(&p.value)) json[p.name] = *text;
        else if (const auto* number = std::get_if<int64_t>(&p.value)) json[p.name] = *number;
        else json[p.name] = std::get<double>(p.value);
    }
    return eng::DumpCompact(json);
}

// Under the analytics lock, so that what the backend receives keeps the order of the sends.
void SendNow(const std::string& name, Parameters parameters) {
    // The text has to be made first, because the next statement moves the parameters away.
    const std::string shown = ParametersJson(parameters);
    eng::CloudAnalytics::LogEvent(name, std::move(parameters));
    eng::Log::Info("Analytic: " + name + " Data: " + shown);
}

// The step of the tutorial that finished last in this run, if any.
std::optional<int> LastFinishedStep() {
    const TutorialBlock* block = TutorialManager::LastFinishedBlock();
    if (block == nullptr) return std::nullopt;
    return block->order;
}

// Stores the current time under the key that AppStartEvent reads back in a later run, then sends
// "FTUE". "complete" travels as the text "true" or "false", and "stepTutorial" is left out when no
// block has finished in this run. The two preferences are written even when SendEvents then drops
// the event for a minor.
void SendTutorialProgress(bool complete) {
    eng::PlayerPrefs::SetString(FirebaseManager::ApplicationQuitPauseKey, eng::DateTime::Now().ToString());
    Parameters parameters = {{"complete", std::string(complete ? "true" : "false")}};
    if (const std::optional<int> step = LastFinishedStep()) parameters.push_back({"stepTutorial", int64_t{*step}});
    eng::PlayerPrefs::SetString(FirebaseManager::TutorialTrackingKey, "true");
    FirebaseManager::SendEvents("FTUE", parameters);
}

// Joins the errors with "; " between them: "a" and "b" give "a; b", and a task without errors
// gives an empty text.
std::string JoinErrors(const eng::BackendTask& task) {
    std::string joined;
    for (const std::string& e : task.errors) joined += (joined.empty() ? "" : "; ") + e;
    return joined;
}

}  // namespace

// Defined here rather than in the class body, since the unique_ptr member needs the full type of
// FirebaseAnalyticsManager to delete it.
FirebaseManager::~FirebaseManager() = default;

// ---- start-up

void FirebaseManager::Start() {
    B().sysDeviceId = eng::DeviceInfo::UniqueIdentifier();
    B().analyticsSesionInfo = eng::EngineAnalytics::SessionUserId();
    // The helpers must exist before StartUp, because Available calls firebaseAnalyticsManager
    // without a null check.
    firebaseAnalyticsManager = std::make_unique<FirebaseAnalyticsManager>();
    errorHandler = std::make_shared<FirebaseErrorHandler>();
    providersManager = std::make_shared<AuthProvidersManager>();
    // Taken before any wait for the age, so the "loadingTime" of AppStartEvent includes the time
    // the player spends on the consent screens.
    startingAppTime = eng::DateTime::Now();
    // An age not yet asked would count as an adult's: on a first launch the backend waits for the
    // consent chain to store one, so a child's device never reaches it.
    if (!PrivacyFlags::StoredAge()) {
        StartRoutine(StartWhenAgeIsKnown());
        return;
    }
    StartUp();
}

// Resumes once an age is stored and then takes the normal path. The minor checks further down
// therefore judge the real age, and a child's answer still ends the start in InitFirebase.
eng::Routine FirebaseManager::StartWhenAgeIsKnown() {
    co_await eng::WaitUntil{[] { return PrivacyFlags::StoredAge().has_value(); }};
    StartUp();
}

void FirebaseManager::StartUp() {
    FirebaseAnalyticsManager::SendVantorAnalitics("AppStart");
    InitFirebase();
}

// For a minor this returns before anything is recorded: TaskScheduler() stays empty and
// dependencyStatus keeps its initial UnavailableOther. Otherwise the thread is noted before the
// request goes out, so it is known by the time an answer arrives.
void FirebaseManager::InitFirebase() {
    if (CCPA::isMinor()) return;
    B().taskScheduler = std::this_thread::get_id();
    const eng::Ref<FirebaseManager> self(this);
    eng::CloudBackend::CheckAndFixDependencies([self](eng::DependencyStatus status) {
        FirebaseManager* manager = self.Get();
        if (manager == nullptr) return;   // gone before the answer came
        manager->dependencyStatus = status;
        if (status == eng::DependencyStatus::Available) {
            manager->Available();
            return;
        }
        eng::Log::Error(std::string("Could not resolve all Firebase dependencies: ") + eng::ToString(status));
    });
}

// Reached only when the dependencies are available. The analytics start completes inside its call,
// so the flag logged at the end already shows its result, while remote configuration may still be
// waiting for its answer.
void FirebaseManager::Available() {
    if (usesRemoteConfig) InitializeRemoteConfig();
    if (usesMessaging) InitializeMessaging();
    if (usesAnalytics) firebaseAnalyticsManager->InitializeAnalytics();
    if (usesDatabase) InitializeDatabase();
    InitializeAuth();
    eng::Log::Info(std::string("its ok: ") + (AnalyticsInitialized() ? "True" : "False"));
}

void FirebaseManager::InitializeRemoteConfig() {
    eng::OrderedJson defaults = eng::OrderedJson::object();
    defaults["config_test_string"] = "default local string";
    defaults["config_test_int"] = 1;
    defaults["config_test_float"] = 1.0;
    defaults["config_test_bool"] = false;
    const eng::Ref<FirebaseManager> self(this);
    eng::CloudRemoteConfig::SetDefaultsAsync(std::move(defaults), [self](const eng::BackendTask&) {
        FirebaseManager* manager = self.Get();
        if (manager == nullptr) return;
        manager->DebugLog("RemoteConfig configured and ready!");
        // Raised in the answer, not when the request is made, so RemoteConfigInitialized() can
        // still be false after Available has returned.
        B().remoteConfigInitialized = true;
    });
}

// The handlers go in before the subscription and permission requests, so a message or token that
// follows from these finds a receiver. The flag at the end means that the requests were made, not
// that they succeeded; their outcomes go to LogTaskCompletion.
void FirebaseManager::InitializeMessaging() {
    if (!IsUserAdult()) return;
    const eng::Ref<FirebaseManager> self(this);
    eng::CloudMessaging::SetHandlers(
        [self](const eng::PushMessage& message) {
            if (FirebaseManager* manager = self.Get()) manager->OnMessageReceived(message);
        },
        [self](const std::string& token) {
            if (FirebaseManager* manager = self.Get()) manager->OnTokenReceived(token);
        });
    listeningToMessages = true;
    tokenRequest = StartRoutine(RerequestToken());
    eng::CloudMessaging::SubscribeAsync(topic, [self](const eng::BackendTask& task) {
        if (FirebaseManager* manager = self.Get()) manager->LogTaskCompletion(task, "SubscribeAsync");
    });
    eng::Log::Info("Firebase Messaging Initialized");
    eng::CloudMessaging::RequestPermissionAsync([self](const eng::BackendTask& task) {
        if (FirebaseManager* manager = self.Get()) manager->LogTaskCompletion(task, "RequestPermissionAsync");
    });
    B().messagingInitialized = true;
}

// A fallback for a token that does not arrive by itself: after 5 seconds it asks for one without a
// toast. OnTokenReceived stops this routine if the token comes sooner.
eng::Routine FirebaseManager::RerequestToken() {
    co_await eng::WaitForSeconds{TokenRequestDelaySeconds};
    GetCMToken(false);
}

void FirebaseManager::InitializeDatabase() {
    if (!IsUserAdult()) return;
    const eng::Ref<FirebaseManager> self(this);
    // The handle is kept for OnDestroy, which treats 0 as "no watch". The path is the prefix plus
    // the device's identifier, so a device "abc" listens to "Users/abc".
    nodeWatch = eng::CloudDatabase::Watch(NodePathPrefix + eng::DeviceInfo::UniqueIdentifier(),
                                          [self](const eng::DatabaseChange& change) {
                                              if (FirebaseManager* manager = self.Get()) manager->HandleValueChanged(change);
                                          });
    B().databaseInitialized = true;
}


void FirebaseManager::OnDestroy() {
    // Only the registered instance lets go of the shared handlers; a duplicate being destroyed
    // must not cut off the one in use. Clearing authStarted, the message flag and the watch handle
    // makes a second call release nothing twice. The base class's part runs in either case.
    if (Registered() == this && authStarted) {
        authStarted = false;
        StopFollowingAuth();
        if (listeningToMessages) eng::CloudMessaging::ClearHandlers();
        listeningToMessages = false;
        if (usesDatabase && nodeWatch != 0) eng::CloudDatabase::Unwatch(nodeWatch);
        nodeWatch = 0;
    }
    Singleton<FirebaseManager>::OnDestroy();
}

bool FirebaseManager::RemoteConfigInitialized() { return B().remoteConfigInitialized; }
bool FirebaseManager::MessagingInitialized() { return B().messagingInitialized; }
bool FirebaseManager::DatabaseInitialized() { return B().databaseInitialized; }
std::optional<std::thread::id> FirebaseManager::TaskScheduler() { return B().taskScheduler; }
std::string FirebaseManager::SysDeviceId() { return B().sysDeviceId; }
std::string FirebaseManager::AnalyticsSesionInfo() { return B().analyticsSesionInfo; }
std::string FirebaseManager::TokenCM() { return B().tokenCM; }

bool FirebaseManager::AnalyticsInitialized() {
    std::lock_guard<std::mutex> guard(A().lock);
    return A().initialized;
}

// ---- messaging

void FirebaseManager::GetCMToken(bool showToast) {
    // The answer captures no manager, only the toast choice, because the token goes into
    // process-wide state. A cancelled or failed request leaves the previous token as it was.
    eng::Log::Info("GetCMToken");
    eng::CloudMessaging::GetTokenAsync([showToast](const eng::BackendTask& task, const std::string& token) {
        if (task.IsCanceled()) {
            eng::Log::Warning("TokenAsync was canceled.");
            return;
        }
        if (task.IsFaulted()) {
            eng::Log::Warning("TokenAsync encountered an error: " + JoinErrors(task));
            return;
        }
        eng::Log::Info("A push registration token was generated");
        if (showToast) eng::NativeUi::Current()->Toast("Firebase Cloud Messaging token generated.", false);
        B().tokenCM = token;
    });
}

void FirebaseManager::SubscribeNotification(const std::string& topicName) {
    eng::CloudMessaging::SubscribeAsync(topicName, [](const eng::BackendTask& task) {
        // Being static, this has no instance to hold on to, so the manager is looked up when the
        // answer arrives and the result goes unlogged if none is registered.
        if (FirebaseManager* manager = Registered()) manager->LogTaskCompletion(task, "SubscribeAsync");
    });
}

void FirebaseManager::UnsubscribeNotification(const std::string& topicName) {
    eng::CloudMessaging::UnsubscribeAsync(topicName, [](const eng::BackendTask& task) {
        if (FirebaseManager* manager = Registered()) manager->LogTaskCompletion(task, "UnsubscribeAsync");
    });
}

void FirebaseManager::ToggleTokenOnInit() {
    eng::CloudMessaging::SetTokenRegistrationOnInitEnabled(!eng::CloudMessaging::TokenRegistrationOnInitEnabled());
}

void FirebaseManager::OnTokenReceived(const std::string& token) {
    // The pending delayed request has nothing left to fetch. Both paths write the same field, so
    // the latest token wins.
    StopRoutine(tokenRequest);
    eng::Log::Info("Received a push registration token");
    B().tokenCM = token;
}

void FirebaseManager::OnMessageReceived(const eng::PushMessage& message) {
    eng::Log::Info("Received a new message");
    if (message.notification) {
        eng::Log::Info("title: " + message.notification->title);
        eng::Log::Info("body: " + message.notification->body);
        if (message.notification->androidChannelId)
            eng::Log::Info("android channel_id: " + *message.notification->androidChannelId);
    }
    if (!message.from.empty()) eng::Log::Info("from: " + message.from);
    if (!message.link.empty()) eng::Log::Info("link: " + message.link);
    if (message.data.empty()) return;
    // Two passes are needed because "cheats" can come before its counter and signature in the
    // data. With the order cheats, cheatCounter, cheatsSignature, a single pass would call Redeem
    // with both still empty. A key that is missing altogether is passed on as an empty optional.
    std::optional<std::string> cheatCounter, cheatsSignature;
    for (const auto& [key, value] : message.data) {
        if (key == "cheatCounter") cheatCounter = value;
        if (key == "cheatsSignature") cheatsSignature = value;
    }
    eng::Log::Info("data:");
    for (const auto& [key, value] : message.data) {
        if (key == "cheats") PushedCheats::Redeem(value, cheatCounter, cheatsSignature);
        // A data value can carry a cheat bundle: its size is logged, never its text.
        eng::Log::Info("  " + key + ": (" + std::to_string(value.size()) + " characters)");
    }
}

// ---- the device's database node

void FirebaseManager::HandleValueChanged(const eng::DatabaseChange& change) {
    if (change.error) {
        eng::Log::Error(*change.error);
        return;
    }
    if (!change.value) return;
    if (!change.value->is_object()) {
        eng::Log::Error("The device's database node is not a set of sections; nothing was stored");
        return;
    }
    const auto section = change.value->find(NodeSection);
    if (section == change.value->end()) return;
    if (!section->is_object()) {
        eng::Log::Error("The device's database section \"Firebase\" is not a set of texts; nothing was stored");
        return;
    }
    for (const auto& [key, entry] : section->items()) {
        if (!entry.is_string()) {
            eng::Log::Error("The device's database entry \"" + key + "\" is not a text; it was not stored");
            continue;
        }
        if (std::find(nodePreferenceKeys.begin(), nodePreferenceKeys.end(), key) == nodePreferenceKeys.end()) {
            eng::Log::Warning("The device's database node may not write the preference \"" + key + "\"; it was refused");
            continue;
        }
        const std::string value = entry.get<std::string>();
        // An unchanged value is neither stored nor reported again, which matters because a change
        // elsewhere in the node brings the same entries back. An absent preference reads as a
        // single space, so a first real value counts as a change.
        if (eng::PlayerPrefs::GetString(key, " ") == value) continue;
        eng::PlayerPrefs::SetString(key, value);
        eng::CloudAnalytics::SetUserProperty(key, value);
    }
}

// ---- the manager's own log

bool FirebaseManager::LogTaskCompletion(const eng::BackendTask& task, std::string_view operation) {
    const std::string name(operation);
    if (task.IsCanceled()) {
        DebugLog(name + " canceled.");
        return false;
    }
    if (task.IsFaulted()) {
        DebugLog(name + " encounted an error.");
        for (const std::string& error : task.errors) DebugLog(error);
        return false;
    }
    DebugLog(name + " completed");
    return true;
}

void FirebaseManager::DebugLog(std::string_view s) {
    eng::Log::Info(s);
    logText.append(s);
    logText.push_back('\n');
    // Whole lines go from the front; the newest line always stays.
    while (logText.size() > kMaxLogSize) {
        const size_t lineEnd = logText.find('\n');
        if (lineEnd == std::string::npos || lineEnd + 1 >= logText.size()) break;
        logText.erase(0, lineEnd + 1);
    }
}

// ---- analytics events

bool FirebaseManager::IsEnabled() { return !CCPA::isMinor(); }

void FirebaseManager::SendEvents(std::string_view eventName, const Parameters& parameters) {
    if (!IsUserAdult()) return;
    // Must stay above the lock: UserID() takes the same mutex, and locking it twice on one thread
    // would hang. It also fixes the time stamp at the moment the event is raised, even if the
    // event then waits in the queue.
    Parameters all = WithCommonParameters(parameters, UserID());
    std::lock_guard<std::mutex> guard(A().lock);
    if (A().initialized) {
        SendNow(std::string(eventName), std::move(all));
        return;
    }
    A().fifo.emplace_back(std::string(eventName), std::move(all));
    eng::Log::Info("analyticsInitialized = false");
    // A backend that never starts must not grow the queue without end.
    if (A().fifo.size() > kMaxQueuedEvents) {
        A().fifo.pop_front();
        if (A().dropped++ == 0)
            eng::Log::Warning("Analytics events wait for the backend, at most " + std::to_string(kMaxQueuedEvents) +
                              ": the oldest are dropped from now on");
    }
}

std::string FirebaseManager::UserID() {
    std::lock_guard<std::mutex> guard(A().lock);
    return A().userId;
}

// Hands out a copy made under the lock, so the caller can walk it while other threads go on
// queuing.
std::vector<std::pair<std::string, Parameters>> FirebaseManager::FIFOEvents() {
    std::lock_guard<std::mutex> guard(A().lock);
    return {A().fifo.begin(), A().fifo.end()};
}

void FirebaseManager::FTUE() { SendTutorialProgress(true); }

void FirebaseManager::TutorialProgress() {
    // Sends nothing once the save says the tutorial is finished, as FTUE reports that, nor when no
    // step has finished in this run.
    if (SaveManager::GetPersistentVariable<bool>(finishedTuto, false) || !LastFinishedStep()) return;
    SendTutorialProgress(false);
}

// Losing focus may be the last notice before the app is closed, so the tutorial's progress is
// reported then and not only at the quit.
void FirebaseManager::OnApplicationFocus(bool focused) {
    if (focused) SendEvents("OnFocusApp");
    else TutorialProgress();
}

void FirebaseManager::OnApplicationPause(bool paused) {
    if (paused) eng::CloudAnalytics::KeepWaitingOnDevice();
}

void FirebaseManager::OnApplicationQuit() {
    // Has to run before the lock below is taken, because it can reach SendEvents, which locks the
    // same mutex.
    TutorialProgress();
    eng::CloudAnalytics::KeepWaitingOnDevice();
    std::lock_guard<std::mutex> guard(A().lock);
    // Still above zero only if no flush followed the drops, since a flush reports and clears the
    // count itself.
    if (A().dropped > 0)
        eng::Log::Warning(std::to_string(A().dropped) + " analytics events were dropped while waiting for the backend");
}

void FirebaseManager::AppStartEvent() {
    // One reading of the clock serves both durations. With Start at 10:04:52, a stored time of
    // 10:00:00 and now 10:05:00, "loadingTime" is 8 and "time_since_last_session" is 300. Without
    // a stored time the default is now, which gives 0.
    const eng::DateTime now = eng::DateTime::Now();
    const std::string stored = eng::PlayerPrefs::GetString(ApplicationQuitPauseKey, now.ToString());
    // A stored time that cannot be read counts as now, as an absent one does.
    const eng::DateTime lastSession = eng::DateTime::Parse(stored).value_or(now);
    SendEvents("appStart", {{"loadingTime", (now - startingAppTime).TotalSeconds()},
                            {"time_since_last_session", (now - lastSession).TotalSeconds()}});
    eng::Log::Info("appStart");
}

// Goes straight to the analytics client: it does not wait in the queue and carries none of the
// common parameters, just the one named value, widened to the double that a parameter holds.
// EventLogin and GroupJoin take the same direct way.
void FirebaseManager::SendEvent(std::string_view eventName, std::string_view subName, float value) {
    if (!IsUserAdult()) return;
    eng::CloudAnalytics::LogEvent(eventName, {{std::string(subName), static_cast<double>(value)}});
}

void FirebaseManager::EventLogin() {
    if (!IsUserAdult()) return;
    eng::CloudAnalytics::LogEvent("login", {});
}

void FirebaseManager::GroupJoin(std::string_view groupName) {
    if (!IsUserAdult()) return;
    eng::CloudAnalytics::LogEvent("join_group", {{"group_id", std::string(groupName)}});
}

void FirebaseManager::SetUserProperty(std::string_view property, std::string_view value) {
    if (!IsUserAdult()) return;
    eng::CloudAnalytics::SetUserProperty(property, value);
}

void FirebaseManager::ResetForTests() {
    {
        // The fields are cleared one by one because the struct holds a mutex and cannot be
        // assigned as a whole, as the backend state below is.
        std::lock_guard<std::mutex> guard(A().lock);
        A().initialized = false;
        A().fifo.clear();
        A().dropped = 0;
        A().userId.clear();
    }
    B() = BackendState{};
    ResetAuthForTests();
}

// ---- the analytics start

void FirebaseAnalyticsManager::InitializeAnalytics() {
    if (!IsUserAdult()) return;
    eng::CloudAnalytics::SetAnalyticsCollectionEnabled(true);
    eng::CloudAnalytics::SetUserProperty(eng::CloudAnalytics::SignUpMethodProperty, "Google");
    eng::CloudAnalytics::SetUserId(FirebaseManager::UserID());
    eng::CloudAnalytics::SetUserProperty("userTimeZone", eng::DeviceClock::UtcOffset().ToString());
    eng::CloudAnalytics::SetUserProperty("Language", LanguageDetect::GetISODevice());
    eng::CloudAnalytics::SetSessionTimeoutDuration(30 * 60);
    // The end-of-tutorial handler goes on before the flag, outside the queue's lock: a save write
    // that raises it may already hold the save's own lock.
    const eng::Guid finished = *eng::Guid::Parse(FirebaseManager::FinishedTutoGuid);
    // Attached only while the saved flag exists and is still false; a player who finished the
    // tutorial in an earlier run gets no handler and so no second "FTUE".
    if (!B().tutorialFinishedAttached && SaveManager::ExistPersistentVariable(finished) &&
        !SaveManager::GetPersistentVariable<bool>(finished, false)) {
        if (VariableBase* variable = SaveManager::GetPersistentVariableBase(finished)) {
            // Sent once, when the flag becomes true; later writes of it send nothing more.
            B().tutorialFinishedAttached = true;
            B().tutorialFinished = variable->ChangeVariableEvent.Subscribe([finished] {
                if (!SaveManager::GetPersistentVariable<bool>(finished, false)) return;
                // Giving up the subscription before sending keeps a further write of the flag from
                // raising the event again. The captured identifier is not used after this point.
                B().tutorialFinished.Reset();
                FirebaseManager::FTUE();
            });
        }
    }
    // Built before the lock for the same reason as in SendEvents: it reads the user id, which
    // needs that mutex, and the save, which must not be entered while the queue is locked.
    Parameters openApp = WithCommonParameters({}, FirebaseManager::UserID());
    std::lock_guard<std::mutex> guard(A().lock);
    if (A().initialized) return;
    A().initialized = true;
    eng::Log::Info("Firebase Analitics Initialized");
    // Sent ahead of the queue: with appStart and OnFocusApp waiting, the backend receives
    // OnOpenApp, appStart, OnFocusApp. Another thread's SendEvents waits on the lock until the
    // flush is done, so its event comes after these.
    SendNow("OnOpenApp", std::move(openApp));
    SendPendingEventsLocked();
}

// For callers that do not hold the lock. InitializeAnalytics already holds it and must call the
// Locked form directly.
void FirebaseAnalyticsManager::SendPendingEvents() {
    std::lock_guard<std::mutex> guard(A().lock);
    SendPendingEventsLocked();
}

// The caller must hold the analytics lock. The common parameters were added when the events were
// queued, so none are added here.
void FirebaseAnalyticsManager::SendPendingEventsLocked() {
    // Sent exactly as queued, with the time stamps of the moments they were raised, then emptied,
    // so that a second flush can never send them again.
    for (auto& [name, parameters] : A().fifo) eng::CloudAnalytics::LogEvent(name, parameters);
    A().fifo.clear();
    if (A().dropped > 0) {
        eng::Log::Warning(std::to_string(A().dropped) + " analytics events were dropped while waiting for the backend");
        // Cleared once reported, so OnApplicationQuit does not report the same losses again.
        A().dropped = 0;
    }
}

// Uses the engine's analytics, which depend on neither the queue nor the ready flag; that is why
// StartUp can send "AppStart" before the backend's dependencies are checked.
void FirebaseAnalyticsManager::SendVantorAnalitics(std::string_view eventName) {
    if (CCPA::isMinor()) return;
    eng::EngineAnalytics::CustomEvent(eventName);
}

void FirebaseAnalyticsManager::SendVantorAnalitics(std::string_view eventName, float x, float y, float z) {
    if (CCPA::isMinor()) return;
    // The coordinates travel as text, since this overload passes the same name and text pairs as
    // the one below.
    eng::EngineAnalytics::CustomEvent(eventName, {{"x", eng::NumberText::FormatFloat(x)},
                                                  {"y", eng::NumberText::FormatFloat(y)},
                                                  {"z", eng::NumberText::FormatFloat(z)}});
}

void FirebaseAnalyticsManager::SendVantorAnalitics(std::string_view eventName,
                                                   const std::vector<std::pair<std::string, std::string>>& data) {
    if (CCPA::isMinor()) return;
    eng::EngineAnalytics::CustomEvent(eventName, data);
}

}  // namespace bm

#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "framework/kit/Singleton.h"
#include "platform/core/DateTime.h"
#include "platform/core/Guid.h"
#include "platform/engine/Routine.h"
#include "platform/services/CloudAnalytics.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/CloudBackend.h"
#include "platform/services/CloudDatabase.h"
#include "platform/services/CloudMessaging.h"

namespace bm {

class FirebaseAnalyticsManager;
class FirebaseErrorHandler;
class AuthProvidersManager;

// What the account events carry: the password-reset hook's address and message slot.
struct AccountEventArgs {
    int value = 0;
    std::string msg;
    std::string msgLabel;
    std::optional<eng::AuthCredential> credential;
};

// The game's connection to the cloud backend. On its first frame it records the device, then,
// unless the player counts as a minor, has the backend's dependencies checked and, when they are
// available, starts in this order remote configuration, push messages, analytics and the listener
// on the device's database node (each by its switch), and then authentication. Nothing of it starts
// on a first launch before the consent chain has stored an age.
// Every analytics event bound for the backend passes SendEvents, which drops a minor's events, puts
// "timeStamp", "Level" and "userID" in front of the caller's parameters and holds events in arrival
// order, at most kMaxQueuedEvents, until analytics has started. The dependency check asks only the
// device, so a backend out of reach at launch still lets every service start; their requests wait
// for it, and the analytics still waiting at a pause or the quit is kept on the device for the next
// launch. Events held before the start (before the age is known) are not kept: until then the
// player may be a child.
// Backend answers come in on the main thread; SendEvents is safe from any thread.
class FirebaseManager : public Singleton<FirebaseManager> {
public:
    using Parameters = std::vector<eng::AnalyticsParameter>;

    static constexpr size_t kMaxLogSize = 16382;
    static constexpr size_t kMaxQueuedEvents = 500;
    static constexpr float TokenRequestDelaySeconds = 5.f;
    static constexpr const char* FinishedTutoGuid = "91e28a3b-9a88-47c6-8d8c-975327751534";
    static constexpr const char* ApplicationQuitPauseKey = "ApplicationQuitPause";
    static constexpr const char* TutorialTrackingKey = "tutorialTracking";
    static constexpr const char* NodeSection = "Firebase";
    static constexpr const char* NodePathPrefix = "Users/";

    // Set by the designers on the scene object.
    bool usesRemoteConfig = false;
    bool usesMessaging = false;
    bool usesAnalytics = true;
    bool usesDatabase = false;
    std::string topic = "TestTopic";
    // The only player preferences the device's database node may write; any other key is refused.
    std::vector<std::string> nodePreferenceKeys = {"Segment"};

    std::string logText;   // the manager's own rolling log, at most kMaxLogSize characters
    eng::Guid finishedTuto = *eng::Guid::Parse(FinishedTutoGuid);
    eng::DateTime startingAppTime;
    eng::DependencyStatus dependencyStatus = eng::DependencyStatus::UnavailableOther;
    eng::RoutineHandle tokenRequest;

    ~FirebaseManager() override;

    // --- start-up and services
    void InitFirebase();
    void InitializeRemoteConfig();
    void InitializeMessaging();
    virtual void InitializeDatabase();
    // The last step of the start: follows the authentication client's user from now on.
    virtual void InitializeAuth();

    static bool RemoteConfigInitialized();
    static bool MessagingInitialized();
    static bool AnalyticsInitialized();
    static bool DatabaseInitialized();
    // The main thread, once the backend start has begun; continuations of its requests run there.
    static std::optional<std::thread::id> TaskScheduler();
    static std::string SysDeviceId();
    static std::string AnalyticsSesionInfo();
    static std::string TokenCM();   // the latest push registration token; never written to the log

    const eng::Guid& FinishedTuto() const { return finishedTuto; }
    FirebaseAnalyticsManager* AnalyticsManager() const { return firebaseAnalyticsManager.get(); }
    // Started, then this time's authentication client (taken at the start's last step).
    bool AuthenticationStarted() const { return authStarted; }

    void GetCMToken(bool showToast);
    static void SubscribeNotification(const std::string& topicName);
    static void UnsubscribeNotification(const std::string& topicName);
    void ToggleTokenOnInit();
    void OnMessageReceived(const eng::PushMessage& message);
    virtual void OnTokenReceived(const std::string& token);
    void HandleValueChanged(const eng::DatabaseChange& change);
    bool LogTaskCompletion(const eng::BackendTask& task, std::string_view operation);
    void DebugLog(std::string_view s);

    // --- analytics events
    static void SendEvents(std::string_view eventName, const Parameters& parameters = {});
    static std::string UserID();   // nothing assigns it, so events carry it empty
    // Events raised before analytics started, as they were raised (common parameters included).
    static std::vector<std::pair<std::string, Parameters>> FIFOEvents();
    // The end-of-tutorial event: "FTUE" with "complete" "true".
    static void FTUE();
    void AppStartEvent();
    static void SendEvent(std::string_view eventName, std::string_view subName, float value);
    static void EventLogin();
    static void GroupJoin(std::string_view groupName);
    static void SetUserProperty(std::string_view property, std::string_view value);
    // Not a minor.
    static bool IsEnabled();

    // --- authentication
    // Handlers take the sender (the object that raised the event).
    using LoginSuccessEvent = eng::Event<>;
    using AuthEvent = eng::Event<const void*>;
    using AccountEvent = eng::Event<const void*, const AccountEventArgs&>;

    static inline std::optional<eng::AuthUser> firebaseUser;
    // Signed in to the cloud / the signed-in user went away; several components listen.
    static inline eng::Event<> AuthOnSignIn;
    static inline eng::Event<> AuthOnSignOut;
    static inline bool waitingCloud = false;
    static inline LoginSuccessEvent OnLoginSuccess, OnLoginError;
    static inline AuthEvent AuthOnSignInCancel, AuthOnSignInFailure, AuthOnCreateCancel, AuthOnCreateFailure;
    static inline AuthEvent OnDeleteCancel, OnDeleteFailure, OnMailSent, OnMailSentError, OnFailedMSG;
    static inline AccountEvent retrieve;

    void AuthStateChanged();
    void GetToken();
    void CallSignInCloud();
    void SignInAnonymously();
    void ChangePass(const std::string& emailAddress, const std::string& msg);
    bool IsLoggedIn() const;
    void SignOut();
    void DeleteAccount();
    void OnServerCommunicationEnd();
    void RaiseEventOnLoginSuccess();
    void RaiseEventOnLoginError();
    void RaiseEventAuthOnCreateCancel(const void* sender);
    void RaiseEventAuthOnCreateFailure(const void* sender);
    void RaiseAuthOnSignInCancel(const void* sender);
    void RaiseAuthOnSignInFailure(const void* sender);
    void RaiseOnOnFailedMSG(const void* sender);
    // "Name (FirebaseManager)": how the log names the manager.
    std::string ToString() const;
    FirebaseErrorHandler* ErrorHandler() const { return errorHandler.get(); }
    AuthProvidersManager* ProvidersManager() const { return providersManager.get(); }

    // Tests: back to a process that never started the backend.
    static void ResetForTests();

protected:
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    // Events still waiting for the backend are kept on the device, for a run that may never resume.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    eng::Routine StartWhenAgeIsKnown();
    eng::Routine RerequestToken();
    void StartUp();
    void Available();
    void TutorialProgress();

    void CloudAuthStateWatch();
    void StopFollowingAuth();
    static void ResetAuthForTests();

    std::unique_ptr<FirebaseAnalyticsManager> firebaseAnalyticsManager;
    std::shared_ptr<FirebaseErrorHandler> errorHandler;
    std::shared_ptr<AuthProvidersManager> providersManager;
    eng::EventHandle authWatch{};
    bool authStarted = false;
    bool listeningToMessages = false;
    int nodeWatch = 0;
};

// The backend's analytics start and the flush of the events that waited for it.
class FirebaseAnalyticsManager {
public:
    // Collection on, the user's properties set, ready flag set, "OnOpenApp" sent, then the waiting
    // events in their order; the queue is emptied. Nothing for a minor.
    void InitializeAnalytics();
    static void SendPendingEvents();
    // The engine's own analytics; nothing for a minor.
    static void SendVantorAnalitics(std::string_view eventName);
    static void SendVantorAnalitics(std::string_view eventName, float x, float y, float z);
    static void SendVantorAnalitics(std::string_view eventName, const std::vector<std::pair<std::string, std::string>>& data);

private:
    static void SendPendingEventsLocked();
};

}  // namespace bm

/*
 * Tests the way from a sign-in request to the cloud: accounts, provider linking, password resets,
 * error texts, and the games service with its automatic sign-in at start. Requests go to a local
 * test backend; their answers change the current user, FirebaseManager raises its events, and the
 * Raised struct counts them so that a test can demand exactly one. FirebaseErrorHandler sits on
 * the failure path and turns error codes into localised texts or analytics reports. Much of the
 * state is static, so tests imitate a new run by resetting the services in question and create
 * their counters at the point from which events should count. The closing tests cover the address
 * check and the nonce helpers, which need no backend.
 */
#include <gtest/gtest.h>

#include <set>

#include "online/backend/CloudUtils.h"
#include "online/backend/FirebaseErrorHandler.h"
#include "online/backend/GoogleAuthenticationManager.h"
#include "online/cloud/EmailAccounts.h"
#include "platform/services/CloudAuthProtocol.h"
#include "platform/services/Http.h"
#include "services/localization/Localization.h"
#include "tests/online/cloud/CloudTestSupport.h"

namespace onlinetest {
namespace {

using bm::FirebaseManager;
using eng::AuthError;
using namespace std::chrono_literals;

// Counts what the manager raises.
struct Raised {
    // Counted per event, since the tests must tell "once" from "twice" and must also notice an
    // event of the wrong kind.
    int signIn = 0, signOut = 0, loginSuccess = 0, loginError = 0, cancel = 0, failure = 0, createFailure = 0,
        failedMsg = 0, mailSent = 0, mailError = 0, secondLogin = 0;
    // Holds the subscriptions for as long as the counters exist. The handlers capture this, so the
    // object has to stay where it was built; tests make it a local and pass it by reference.
    std::vector<eng::Subscription> subs;
    Raised() {
        subs.push_back(FirebaseManager::AuthOnSignIn.Subscribe([this] { ++signIn; }));
        subs.push_back(FirebaseManager::AuthOnSignOut.Subscribe([this] { ++signOut; }));
        subs.push_back(FirebaseManager::OnLoginSuccess.Subscribe([this] { ++loginSuccess; }));
        subs.push_back(FirebaseManager::OnLoginError.Subscribe([this] { ++loginError; }));
        subs.push_back(FirebaseManager::AuthOnSignInCancel.Subscribe([this](const void*) { ++cancel; }));
        subs.push_back(FirebaseManager::AuthOnSignInFailure.Subscribe([this](const void*) { ++failure; }));
        subs.push_back(FirebaseManager::AuthOnCreateFailure.Subscribe([this](const void*) { ++createFailure; }));
        subs.push_back(FirebaseManager::OnFailedMSG.Subscribe([this](const void*) { ++failedMsg; }));
        subs.push_back(FirebaseManager::OnMailSent.Subscribe([this](const void*) { ++mailSent; }));
        subs.push_back(FirebaseManager::OnMailSentError.Subscribe([this](const void*) { ++mailError; }));
        subs.push_back(bm::FirebaseErrorHandler::OnSecondLogin.Subscribe([this] { ++secondLogin; }));
    }
};

class Authentication : public CloudWorld {
protected:
    // Turns a request with a callback into a plain return value by waiting until the callback has
    // filled the optional. Without an answer the test is marked as failed and a cancelled task is
    // returned, so callers never read an empty optional.
    eng::AuthTask Run(const std::function<void(eng::CloudAuth::Done)>& request) {
        std::optional<eng::AuthTask> task;
        request([&](const eng::AuthTask& t) { task = t; });
        EXPECT_TRUE(Until([&] { return task.has_value(); }));
        return task.value_or(eng::AuthTask::Cancelled());
    }
    // Uses one fixed password, which the tests repeat when they sign the same account in again.
    // Creating the account also signs it in.
    void SignUp(const std::string& email) {
        ASSERT_TRUE(Run([&](auto d) { eng::CloudAuth::CreateUserWithEmailAndPassword(email, "hunter22", d); }).IsCompleted());
    }
    // Waits for at least the given number of cloud sign-ins since the counters were made, so it
    // returns at once if they have already happened.
    bool SignedInToCloud(Raised& r, int count = 1) {
        return Until([&] { return r.signIn >= count; });
    }
};

TEST_F(Authentication, ASignInReachesTheCloudOnceAndTheSameUserAgainDoesNothing) {
    Raised r;
    SignUp("ada@example.com");
    ASSERT_TRUE(SignedInToCloud(r));
    EXPECT_EQ(r.loginSuccess, 1);
    EXPECT_TRUE(log->Contains("Firebase: user signed in successfully:  ("));
    EXPECT_TRUE(log->Contains(" - GetToken, CallSignInCloud()"));
    // The same account signs in again while still signed in. The request itself succeeds, yet the
    // user has not changed, so the counters stay at 1.
    ASSERT_TRUE(Run([](auto d) { eng::CloudAuth::SignInWithEmailAndPassword("ada@example.com", "hunter22", d); }).IsCompleted());
    Frames(5);
    EXPECT_EQ(r.loginSuccess, 1);
    EXPECT_EQ(r.signIn, 1);
    EXPECT_EQ(r.signOut, 0);
}

TEST_F(Authentication, ASignOutClearsTheCloudUserBlocksUploadsAndIsReportedOnce) {
    Raised r;
    SignUp("bo@example.com");
    ASSERT_TRUE(SignedInToCloud(r));
    // Copied before the sign-out, after which there is no user left to ask, while the log line
    // must still name this one.
    const std::string uid = FirebaseManager::firebaseUser->uid;
    // User and upload permission are set by hand, so that the sign-out visibly has something to
    // clear.
    cloud->currentUser = bm::User{};
    cloud->canUpload = true;
    firebase->SignOut();
    // No wait is needed here: the sign-out has its full effect before SignOut returns.
    EXPECT_TRUE(log->Contains("Signed out " + uid));
    EXPECT_FALSE(cloud->currentUser);
    EXPECT_FALSE(cloud->canUpload);
    EXPECT_EQ(r.signOut, 1);
    EXPECT_EQ(r.loginSuccess, 1);
    EXPECT_FALSE(firebase->IsLoggedIn());
    EXPECT_FALSE(bm::CloudUtils::IsUserAlreadyLogged());
}

TEST_F(Authentication, AChangeStraightToAnotherUserReportsTheFirstOnesSignOutFirst) {
    Raised r;
    SignUp("first@example.com");
    ASSERT_TRUE(SignedInToCloud(r));
    const std::string first = FirebaseManager::firebaseUser->uid;
    std::vector<std::string> order;
    // Subscribed after the first sign-in, so the list holds nothing but the events of the change.
    // The expected content is "out" followed by "in " with the second user's id.
    auto a = FirebaseManager::AuthOnSignOut.Subscribe([&] { order.push_back("out"); });
    auto b = FirebaseManager::OnLoginSuccess.Subscribe([&] { order.push_back("in " + FirebaseManager::firebaseUser->uid); });
    SignUp("second@example.com");
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "out");
    // Reading the user inside the success handler shows that the new one is already set when the
    // event is raised.
    EXPECT_NE(order[1], "in " + first);
    EXPECT_TRUE(log->Contains("Signed out " + first));
}

// Pairs an error code with the localisation key of its text.
struct Mapping {
    AuthError code;
    const char* key;   // empty: the caller's message stays
};
void PrintTo(const Mapping& m, std::ostream* os) { *os << eng::ToString(m.code); }

class ErrorMessages : public CloudWorld, public ::testing::WithParamInterface<Mapping> {};

TEST_P(ErrorMessages, BecomeThePlayersLocalisedTextOrAreReported) {
    Raised r;
    std::string msg = "caller's text";
    bm::FirebaseErrorHandler::FirebaseErrorMSG(GetParam().code, msg);
    // Tests the first character of the key: an empty key selects the caller's message, any other
    // key its localised text.
    const std::string expected = *GetParam().key ? bm::Localization::Get(GetParam().key) : "caller's text";
    EXPECT_EQ(msg, expected);
    // The text goes two ways, into the caller's string and into the static errorMessage, and both
    // must agree.
    EXPECT_EQ(bm::FirebaseErrorHandler::errorMessage, expected);
    EXPECT_EQ(msg.find("PENDING"), std::string::npos);
    if (*GetParam().key) {
        EXPECT_NE(msg, GetParam().key) << "the key has no text";
    }
    // Raised once per error, whether or not the code has a text of its own.
    EXPECT_EQ(r.failedMsg, 1);
    EXPECT_TRUE(log->Contains(eng::ToString(GetParam().code)));
    // Codes with a text are expected player mistakes and are not reported. A code without one
    // produces a single "CloudException" event that carries the code's name.
    int reported = 0;
    for (const auto& e : eng::CloudAnalytics::LoggedEvents())
        if (e.name == "CloudException") {
            ++reported;
            EXPECT_EQ(Parameter(e, "Exception"), eng::ToString(GetParam().code));
        }
    EXPECT_EQ(reported, *GetParam().key ? 0 : 1);
}

// The last two rows have an empty key: TooManyRequests and NetworkRequestFailed keep the caller's
// text and are reported, while the others are shown in the player's language.
INSTANTIATE_TEST_SUITE_P(
    Codes, ErrorMessages,
    ::testing::Values(Mapping{AuthError::Failure, "on_login_failed"}, Mapping{AuthError::AccountExistsWithDifferentCredentials,
                                                                               "on_account_exists_different_credentials"},
                      Mapping{AuthError::EmailAlreadyInUse, "on_email_in_use"},
                      Mapping{AuthError::RequiresRecentLogin, "on_requires_recent_login"},
                      Mapping{AuthError::InvalidEmail, "on_create_account_invalid_mail"},
                      Mapping{AuthError::WrongPassword, "on_wrong_password"}, Mapping{AuthError::UserNotFound, "on_account_dont_exist"},
                      Mapping{AuthError::ProviderAlreadyLinked, "on_provider_already_linked"},
                      Mapping{AuthError::WeakPassword, "on_weak_password"}, Mapping{AuthError::MissingEmail, "on_create_account_mail_empty"},
                      Mapping{AuthError::MissingPassword, "on_create_account_empty_pass"}, Mapping{AuthError::Cancelled, "on_login_canceled"},
                      Mapping{AuthError::TooManyRequests, ""}, Mapping{AuthError::NetworkRequestFailed, ""}),
    [](const auto& info) { return eng::ToString(info.param.code); });

TEST_F(Authentication, CheckedRequestsEndInOneEventEach) {
    Raised r;
    std::string msg;
    // A cancelled task raises the cancel event and nothing else; in particular it is not treated
    // as an error with a message.
    bm::FirebaseErrorHandler::HandleServerCommunicationErrors(eng::AuthTask::Cancelled(), "SignIn", msg);
    EXPECT_EQ(r.cancel, 1);
    EXPECT_EQ(r.secondLogin, 0);
    EXPECT_EQ(r.failedMsg, 0);
    EXPECT_TRUE(log->Contains("SignIn was canceled."));

    eng::AuthTask failed = eng::AuthTask::Failed(AuthError::WrongPassword, "wrong");
    // A task can carry several errors. Each raises its own message, which makes failedMsg 2, but
    // the request as a whole fails once, which makes failure 1.
    failed.errors.push_back({AuthError::TooManyRequests, "locked"});
    bm::FirebaseErrorHandler::HandleServerCommunicationErrors(failed, "SignIn", msg);
    EXPECT_EQ(r.failedMsg, 2);
    EXPECT_EQ(r.failure, 1);
    EXPECT_TRUE(log->Contains("AuthError.WrongPassword: "));
    EXPECT_TRUE(log->Contains("SignIn encountered an error: "));

    // A completed task ends in the second-login event, and the sign-in itself goes on when the
    // auth state changes. The cancel count must remain at the 1 from above.
    bm::FirebaseErrorHandler::HandleServerCommunicationErrors(eng::AuthTask::Done(), "SignIn", msg);
    EXPECT_EQ(r.secondLogin, 1);
    EXPECT_EQ(r.cancel, 1);
    EXPECT_TRUE(log->Contains("SignIn will continue in AuthStateChanged()"));
}

TEST_F(Authentication, AWrongPasswordAtTheBackendShowsItsMessageAndAnAddressInUseMakesNoProfile) {
    SignUp("cy@example.com");
    firebase->SignOut();
    // Created after the account was made and signed out, so its counters start at zero for the
    // attempts below.
    Raised r;
    auto* accounts = bm::QuarnAuthenticationManager::Instance()->EmailAuthenticationManager();
    accounts->SignInWithEmailAndPasswordAsync("cy@example.com", "not-it", "");
    ASSERT_TRUE(Until([&] { return r.failure == 1; }));
    EXPECT_EQ(bm::FirebaseErrorHandler::errorMessage, bm::Localization::Get("on_wrong_password"));
    EXPECT_EQ(r.failedMsg, 1);

    // The number of profile updates before the attempt. Comparing with it shows that a refused
    // creation does not go on to set a display name.
    const size_t profiles = backend.Server().RequestsTo(eng::authwire::kUpdateProfile).size();
    accounts->CreateUserWithEmailAndPasswordAsync("cy@example.com", "hunter22", "Cy", "");
    ASSERT_TRUE(Until([&] { return r.createFailure == 1; }));
    EXPECT_EQ(r.loginError, 1);
    EXPECT_EQ(bm::FirebaseErrorHandler::errorMessage, bm::Localization::Get("on_email_in_use"));
    Frames(5);
    EXPECT_EQ(backend.Server().RequestsTo(eng::authwire::kUpdateProfile).size(), profiles);
    // The password was sent in several requests by now, and no log line may contain it.
    EXPECT_FALSE(log->Contains("hunter22"));
}

TEST_F(Authentication, ANewAccountGetsItsNameAfterTheCreationLog) {
    Raised r;
    bm::QuarnAuthenticationManager::Instance()->EmailAuthenticationManager()->CreateUserWithEmailAndPasswordAsync(
        "dee@example.com", "hunter22", "Dee", "");
    // Naming the account is a second request after its creation, so this line in the log means
    // that both have finished.
    ASSERT_TRUE(Until([&] { return log->Contains("Done adding display name to user"); }));
    EXPECT_TRUE(log->Contains("Firebase user created successfully:  ("));
    // Read from the backend's account, which proves that the name was stored there.
    EXPECT_EQ(backend.Group<devbackend::Accounts>().UserWithEmail("dee@example.com")->displayName, "Dee");
    EXPECT_TRUE(firebase->ProvidersManager()->CheckIfProviderIsLogged(bm::ProvidersID::Email));
    EXPECT_FALSE(firebase->ProvidersManager()->CheckIfProviderIsLogged(bm::ProvidersID::Google));
    EXPECT_EQ(firebase->ProvidersManager()->GetAllProviders(), 1);
}

TEST_F(Authentication, AGuestHasNoPasswordProviderAndLinkingWithoutAUserCallsNothingBack) {
    Raised r;
    bool linked = false;
    bm::QuarnAuthenticationManager::Instance()->EmailAuthenticationManager()->LinkWithEmailAndPassword(
        "eve@example.com", "hunter22", "", [&] { linked = true; });
    // With nobody signed in there is no account to link to. The failure event is the only answer,
    // and the callback stays silent.
    ASSERT_TRUE(Until([&] { return r.failure == 1; }));
    EXPECT_FALSE(linked);
    firebase->SignInAnonymously();
    ASSERT_TRUE(SignedInToCloud(r));
    EXPECT_TRUE(FirebaseManager::firebaseUser->isAnonymous);
    // A guest has an account but no password provider; the link below adds it.
    EXPECT_FALSE(firebase->ProvidersManager()->CheckIfProviderIsLogged(bm::ProvidersID::Email));
    bm::QuarnAuthenticationManager::Instance()->EmailAuthenticationManager()->LinkWithEmailAndPassword(
        "eve@example.com", "hunter22", "", [&] { linked = true; });
    // The callback runs for the successful link, and the provider check that was false for the
    // guest is now true.
    ASSERT_TRUE(Until([&] { return linked; }));
    EXPECT_TRUE(firebase->ProvidersManager()->CheckIfProviderIsLogged(bm::ProvidersID::Email));
}

TEST_F(Authentication, EachPasswordResetSendsOneMailAndARefusedOneIsShown) {
    SignUp("fay@example.com");
    Raised r;
    // Two calls in a row without waiting. Both have to be sent, because neither replaces or
    // swallows the other.
    firebase->ChangePass("fay@example.com", "");
    firebase->ChangePass("fay@example.com", "");
    ASSERT_TRUE(Until([&] { return r.mailSent == 2; }));
    EXPECT_EQ(backend.Group<devbackend::Accounts>().ResetMails().size(), 2u);
    EXPECT_TRUE(log->Contains("Password reset email sent successfully."));
    firebase->ChangePass("nobody@example.com", "");
    ASSERT_TRUE(Until([&] { return r.mailError == 1; }));
    EXPECT_EQ(bm::FirebaseErrorHandler::errorMessage, bm::Localization::Get("on_account_dont_exist"));
    // Still 2: the refused address produced an error event and no mail.
    EXPECT_EQ(backend.Group<devbackend::Accounts>().ResetMails().size(), 2u);
}

TEST_F(Authentication, ATimedOutSignInStartsNoDownload) {
    Raised r;
    // Short limits make the held request time out within a fraction of a second of real time.
    eng::Http::SetLimits({200ms, 300ms});
    // Holds one password sign-in. Creating the account uses a different endpoint, so the fault is
    // still waiting when the sign-in under test arrives.
    backend.Server().SetFault(eng::authwire::kSignInWithPassword, devbackend::Fault::Hold().Times(1));
    SignUp("gus@example.com");
    firebase->SignOut();
    // With the games service ready, a missing download can be put down to the failed sign-in and
    // not to a missing games account.
    ASSERT_TRUE(PlayGamesSignIn());
    // The account creation above may already have counted a sign-in; from here on only the
    // timed-out attempt matters.
    r.signIn = 0;
    bm::QuarnAuthenticationManager::Instance()->EmailAuthenticationManager()->SignInWithEmailAndPasswordAsync(
        "gus@example.com", "hunter22", "");
    ASSERT_TRUE(Until([&] { return r.failure == 1; }));
    // The short limits are static and would otherwise remain in force. The held request is then
    // let go so that the server is not left waiting on it.
    eng::Http::ResetForTests();
    backend.Server().ReleaseHeld();
    EXPECT_EQ(r.signIn, 0);
    EXPECT_FALSE(log->Contains("- DownloadPlayGamesData"));
    EXPECT_EQ(bm::FirebaseErrorHandler::errorMessage, "");   // a network failure keeps the caller's text
}

TEST_F(Authentication, AFailedTokenRequestRaisesTheFailureAndNoCloudSignIn) {
    Raised r;
    // The sign-up succeeds in spite of this fault, because creating an account does not call the
    // token endpoint. The restored session below has to ask there for its ID token and gets the
    // 500.
    backend.Server().SetFault(eng::authwire::kToken, devbackend::Fault::Status(500));
    SignUp("hal@example.com");
    eng::CloudAuth::ResetForTests();   // the next run: the session is restored without an ID token
    // With the remembered user gone, AuthStateChanged sees the restored session as a new sign-in
    // and requests a token for it.
    FirebaseManager::firebaseUser.reset();
    firebase->AuthStateChanged();
    ASSERT_TRUE(Until([&] { return r.failure == 1; }));
    EXPECT_TRUE(log->Contains("TokenAsync encountered an error: "));
    EXPECT_EQ(r.signIn, 1);   // only the first run's
}

TEST_F(Authentication, PlayGamesSignsTheBackendInAndNeverLogsItsSecrets) {
    backend.Server().KeepContents(true);   // the secrets sent are read back below
    Raised r;
    int games = 0;
    // The games service has an event of its own, counted apart from the sign-in at the auth
    // service.
    auto a = bm::PlayGamesManager::OnPlayGamesSignInEvent.Subscribe([&](const void*) { ++games; });
    auto* google = bm::QuarnAuthenticationManager::Instance()->GoogleAuthenticationManager();
    google->SignInWithGoogle("", nullptr);
    ASSERT_TRUE(SignedInToCloud(r));
    EXPECT_EQ(games, 1);
    // Two log lines are awaited, since the sign-in is complete for this test only when both have
    // been written.
    ASSERT_TRUE(Until([&] { return log->Contains("Usuario autenticado: ") && log->Contains("CloudSave. Firebase user sign in: "); }));
    const std::string player = devbackend::PlayGames::PlayerOf(kAccount).id;
    EXPECT_TRUE(log->Contains("CloudSave. Play Games Service sign In. Hello, tester (" + player + ")"));
    google->SignInWithGoogle("", nullptr);   // signed in already: the event again, registered once
    ASSERT_TRUE(Until([&] { return games == 2; }));
    EXPECT_TRUE(log->Contains("CloudSave. Already linked: "));
    for (const auto& request : backend.Server().Requests()) {
        // Bodies that are not JSON objects have no named fields and are skipped.
        const auto body = eng::ParseOrderedJson(request.body);
        if (!body || !body->is_object()) continue;
        // Looks for four field names at the top level of each request and demands that their
        // values appear nowhere in the log. Empty values are passed over, because an empty text
        // would be found in any line.
        for (const char* secret : {"authCode", "idToken", "accessToken", "refreshToken"})
            if (body->contains(secret) && (*body)[secret].is_string() && !(*body)[secret].get<std::string>().empty()) {
                EXPECT_FALSE(log->Contains((*body)[secret].get<std::string>())) << secret << " was logged";
            }
    }
}

// A Google sign-in is remembered for the next start and forgotten at log-out: the start after it
// signs in with the games service by itself, the start after a log-out does not.
TEST_F(Authentication, AGoogleSignInIsRememberedForTheNextStartUntilTheLogOut) {
    const char* key = bm::PlayGamesSetup::AlreadyLoggedKey;
    auto* google = bm::QuarnAuthenticationManager::Instance()->GoogleAuthenticationManager();
    // Guards the starting point: if the key were already there, finding it after the sign-in would
    // prove nothing.
    ASSERT_FALSE(eng::PlayerPrefs::HasKey(key));
    google->SignInWithGoogle("", nullptr);
    // This line is written after the backend has accepted the sign-in, and by then the key must be
    // stored.
    ASSERT_TRUE(Until([&] { return log->Contains("Usuario autenticado: "); }));
    EXPECT_EQ(eng::PlayerPrefs::GetInt(key, 0), 1);

    // The next start: the games service's client starts signed out.
    const auto restart = [&] {
        eng::PlayGamesClient::ResetForTests();
        bm::PlayGamesManager::ResetForTests();
        eng::PlayGamesClient::SetDeviceAccount(kAccount);
        eng::GameObject::Create("Setup")->AddComponent<bm::PlayGamesSetup>();
    };
    restart();
    ASSERT_TRUE(Until([] { return eng::PlayGamesClient::IsAuthenticated(); }));
    EXPECT_EQ(log->Count("CloudSave. PlayGames authentication at game start TRUE "), 1);

    // The log-out ends the games service session as well as the auth one, and removes the stored
    // mark.
    firebase->SignOut();
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(key));
    EXPECT_FALSE(eng::PlayGamesClient::IsAuthenticated());
    // The earlier sign-ins are in the server's list too, so the second start is judged by whether
    // this number grows.
    const size_t signIns = backend.Server().RequestsTo("/v1/games/signIn").size();
    restart();
    // Nothing is expected to happen, so there is no event to wait for. Twenty frames, each with a
    // 10 ms wait for an answer, give an unwanted sign-in time to show itself.
    for (int i = 0; i < 20; ++i) {
        engine->Step();
        eng::CloudBackend::WaitForAnswer(10ms);
    }
    EXPECT_FALSE(eng::PlayGamesClient::IsAuthenticated());
    EXPECT_EQ(backend.Server().RequestsTo("/v1/games/signIn").size(), signIns);
    EXPECT_EQ(log->Count("CloudSave. PlayGames authentication at game start TRUE "), 1);
}

TEST_F(Authentication, AGoogleSignInTheBackendRefusesIsNotRemembered) {
    backend.Server().SetFault(eng::authwire::kSignInWithCredential, devbackend::Fault::Status(500));
    bm::QuarnAuthenticationManager::Instance()->GoogleAuthenticationManager()->SignInWithGoogle("", nullptr);
    ASSERT_TRUE(Until([&] { return log->Contains("Error al iniciar sesión con Google: "); }));
    // The error is already logged; these frames would reveal a mark that is written late.
    Frames(5);
    // The two sign-ins are separate steps. The games service accepted the player, the backend did
    // not, and the mark depends on the second.
    EXPECT_TRUE(eng::PlayGamesClient::IsAuthenticated()) << "the games service itself signed in";
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(bm::PlayGamesSetup::AlreadyLoggedKey));
}

// The stored state before a start and the outcome expected from it. If age is false no age is
// stored at all, and adult then has no effect.
struct StartCase {
    const char* name;
    bool age, adult, alreadyLogged;
    bool initialisedByManager, signsInAtStart;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class PlayGamesStart : public BackendWorld, public ::testing::WithParamInterface<StartCase> {};

// Adds the manager first and the setup second and checks after each, because they decide
// separately: the manager about initialising early, the setup about signing in.
TEST_P(PlayGamesStart, SignsInOnlyAnAdultWhoSignedInWithGoogleBefore) {
    const StartCase& c = GetParam();
    bm::PlayGamesManager::ResetForTests();
    // Removes a stored age, so that the case without one really starts without one.
    eng::PlayerPrefs::DeleteKey(bm::CCPA::PlayerAgeKey);
    // 30 stands for an adult and 12 for a minor.
    if (c.age) eng::PlayerPrefs::SetInt(bm::CCPA::PlayerAgeKey, c.adult ? 30 : 12);
    if (c.alreadyLogged) eng::PlayerPrefs::SetInt(bm::PlayGamesSetup::AlreadyLoggedKey, 1);
    eng::PlayGamesClient::SetDeviceAccount(kAccount);
    eng::GameObject::Create("Games")->AddComponent<bm::PlayGamesManager>();
    // Checked before the setup exists, so it shows the manager's own decision: of these cases, it
    // initialises for the adults.
    EXPECT_EQ(bm::PlayGamesManager::IsInitialized(), c.initialisedByManager);
    eng::GameObject::Create("Setup")->AddComponent<bm::PlayGamesSetup>();
    // Once the setup is added the service is initialised in each case, including those in which
    // nobody is signed in.
    EXPECT_TRUE(bm::PlayGamesManager::IsInitialized());
    if (c.signsInAtStart) {
        EXPECT_TRUE(Until([] { return eng::PlayGamesClient::IsAuthenticated(); }));
    } else {
        // As no sign-in may happen, time is given for one to appear, and the server's request list
        // is checked as well as the client.
        for (int i = 0; i < 20; ++i) {
            engine->Step();
            eng::CloudBackend::WaitForAnswer(10ms);
        }
        EXPECT_FALSE(eng::PlayGamesClient::IsAuthenticated());
        EXPECT_TRUE(backend.Server().RequestsTo("/v1/games/signIn").empty());
    }
    EXPECT_EQ(log->Contains("CloudSave. PlayGames authentication at game start TRUE "), c.signsInAtStart);
}

// "NeverSignedInWithGoogle" separates the two conditions: an adult gets the early initialisation
// but no sign-in without the stored mark. In "NoAge" and "Minor" the mark is there and the age
// still prevents the sign-in.
INSTANTIATE_TEST_SUITE_P(Preferences, PlayGamesStart,
                         ::testing::Values(StartCase{"AdultWhoSignedInBefore", true, true, true, true, true},
                                           StartCase{"NoAge", false, false, true, false, false},
                                           StartCase{"Minor", true, false, true, false, false},
                                           StartCase{"NeverSignedInWithGoogle", true, true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text and whether it should pass as a mail address.
struct Address {
    const char* text;
    bool valid;
};
void PrintTo(const Address& a, std::ostream* os) { *os << a.text; }

class MailAddresses : public ::testing::TestWithParam<Address> {};

TEST_P(MailAddresses, AreValidOnlyWhenTheWholeTextIsTheAddress) { EXPECT_EQ(bm::CloudUtils::IsValidEmail(GetParam().text), GetParam().valid); }

INSTANTIATE_TEST_SUITE_P(Texts, MailAddresses,
                         ::testing::Values(Address{"a@b.co", true}, Address{"first.last+tag@mail.example.org", true},
                                           Address{"Name <a@b.co>", false}, Address{"<a@b.co>", false}, Address{" a@b.co", false},
                                           Address{"ab.co", false}, Address{"a@", false}, Address{"@b.co", false},
                                           Address{"a..b@c.co", false}, Address{"a b@c.co", false}, Address{"", false}),
                         [](const auto& info) {
                             std::string name;
                             // The cast matters because std::isalnum is undefined for negative
                             // values, which a plain char can have.
                             for (const char c : std::string(info.param.text)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return "N" + std::to_string(info.index) + "_" + name;
                         });

TEST(Nonces, HaveTheAskedLengthFromTheSixtyFourCharactersAndAPositiveLength) {
    try {
        bm::CloudUtils::GenerateRandomString(0);
        // Reached only if no exception was thrown; the call has to refuse the length, not return
        // an empty text.
        FAIL() << "a length of 0 was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Expected nonce to have positive length");
    }
    const std::string nonce = bm::CloudUtils::GenerateRandomString(32);
    ASSERT_EQ(nonce.size(), 32u);
    // The generator's own character set is used for the check, after its size and the missing 'W'
    // have been confirmed.
    const std::string set = bm::CloudUtils::NonceCharacters;
    EXPECT_EQ(set.size(), 64u);
    EXPECT_EQ(set.find('W'), std::string::npos);
    for (const char c : nonce) EXPECT_NE(set.find(c), std::string::npos) << c;
    // With 64 characters and a length of 32 there are 2^192 possible texts, so two equal results
    // would point to a generator that repeats itself.
    EXPECT_NE(bm::CloudUtils::GenerateRandomString(32), nonce);
    // The known SHA-256 digest of "abc", written as 64 lowercase hex digits; it fixes both the
    // hash and its text form.
    EXPECT_EQ(bm::CloudUtils::GenerateSHA256NonceFromRawNonce("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace onlinetest

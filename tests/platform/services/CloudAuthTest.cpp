/*
 * Tests the cloud sign-in client and the games service client against a development backend that
 * runs inside the test. Requests answer through callbacks that arrive while the engine is stepped,
 * so the fixtures wrap each one in a helper that steps until the answer is there and returns it as
 * a plain value. The account tests cover the kept session file, refusals, timeouts and cancelling;
 * the games fixture builds on the same setup and adds sign-in and saved games. Both clients hold
 * static state, and resetting it while the save folder stays is how a test plays the next run of
 * the program. Faults set on the backend's server by path bring about the failures.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "devbackend/DevBackend.h"
#include "devbackend/cloud/Accounts.h"
#include "devbackend/games/PlayGames.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/CloudAuthProtocol.h"
#include "platform/services/CloudBackend.h"
#include "platform/services/Http.h"
#include "platform/services/PlayGames.h"
#include "tests/testmain/CaseNames.h"
#include "tests/testmain/HttpTestKit.h"
#include "tests/testmain/TestKit.h"

namespace {

using eng::AuthError;
using eng::AuthTask;
using eng::CloudAuth;
using namespace std::chrono_literals;

// A stepped engine, a save folder of its own and the development backend, with the client connected.
class Auth : public ::testing::Test {
protected:
    // The reset comes first so that nothing of an earlier test's client is left when the new
    // engine and backend are connected. A fatal failure in here keeps the test body from running.
    void SetUp() override {
        eng::CloudBackend::ResetForTests();
        engine = std::make_unique<eng::Engine>();
        log = eng::LogCapture::Start();
        ASSERT_TRUE(backend.Start());
        ASSERT_TRUE(eng::CloudBackend::Connect(backend.BaseUrl()));
    }
    void TearDown() override {
        eng::CloudBackend::ResetForTests();
        // Some tests shorten the request limits; this puts them back for the next test.
        eng::Http::ResetForTests();
        log->Stop();
        // The engine goes last, after the client that is stepped with it has been reset.
        engine.reset();
    }
    bool Until(const std::function<bool()>& done) { return eng::test::StepUntilAnswered(*engine, done); }

    // Runs one request to its end.
    AuthTask Run(const std::function<void(CloudAuth::Done)>& request) {
        std::optional<AuthTask> task;
        request([&](const AuthTask& t) { task = t; });
        // If no answer comes this marks the test as failed, and the made-up failed task below lets
        // the caller carry on without reading an empty optional.
        EXPECT_TRUE(Until([&] { return task.has_value(); }));
        return task.value_or(AuthTask::Failed(AuthError::Failure, "no answer"));
    }
    // The default password is a fixed word because the session test searches the stored file and
    // the log for it.
    AuthTask SignUp(const std::string& email, const std::string& password = "hunter22") {
        return Run([&](CloudAuth::Done d) { CloudAuth::CreateUserWithEmailAndPassword(email, password, d); });
    }
    std::filesystem::path SessionFile() const { return eng::Application::PersistentDataPath() / CloudAuth::SessionFileName; }

    // The first member, so it is constructed before the engine, log and backend and destroyed
    // after them.
    eng::test::SaveFolderScope folder{"bm-auth"};
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::LogCapture> log;
    devbackend::DevBackend backend;
};

TEST_F(Auth, ASignUpIsTheSessionKeptOwnerOnlyWithoutThePasswordAndRestoredInTheNextRun) {
    int changes = 0;
    // Added before the sign-up, so the count of 1 below covers the whole request: one sign-up is
    // one change.
    CloudAuth::StateChanged().Add([&] { ++changes; });
    const AuthTask task = SignUp("ada@example.com");
    ASSERT_TRUE(task.IsCompleted()) << task.Failure();
    ASSERT_TRUE(CloudAuth::CurrentUser());
    EXPECT_EQ(CloudAuth::CurrentUser()->email, "ada@example.com");
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(CloudAuth::CurrentUser()->providerData.size(), 1u);
    EXPECT_EQ(CloudAuth::CurrentUser()->providerData[0].providerId, "password");

    struct stat info{};
    ASSERT_EQ(::stat(SessionFile().c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions; 0600 is read and
    // write for the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream in(SessionFile());
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored.find("hunter22"), std::string::npos);
    EXPECT_FALSE(log->Contains("hunter22"));

    // A new run: the client knows the user before any request, and a token comes from the kept session.
    const std::string uid = CloudAuth::CurrentUser()->uid;
    // Drops the client's state in memory but leaves the session file, so the user found next can
    // only have come from the file.
    CloudAuth::ResetForTests();
    ASSERT_TRUE(CloudAuth::CurrentUser());
    EXPECT_EQ(CloudAuth::CurrentUser()->uid, uid);
    // An optional tells "no answer yet" from an answer with an empty token, which the check after
    // the wait would catch.
    std::optional<std::string> token;
    CloudAuth::GetIdToken(false, [&](const AuthTask& t, const std::string& idToken) {
        EXPECT_TRUE(t.IsCompleted()) << t.Failure();
        token = idToken;
    });
    ASSERT_TRUE(Until([&] { return token.has_value(); }));
    EXPECT_FALSE(token->empty());
    EXPECT_FALSE(log->Contains(*token));
}

// One refused request and the code it must end with. The request is a function that takes the
// callback, so a case can start any of the client's calls.
struct Refusal {
    const char* name;
    std::function<void(CloudAuth::Done)> request;
    AuthError expected;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class Refusals : public Auth, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, FailWithTheBackendsCode) {
    ASSERT_TRUE(SignUp("taken@example.com").IsCompleted());
    // Signing out serves two checks: the link case needs nobody signed in, and the last line can
    // then show that a refused request signed nobody in.
    CloudAuth::SignOut();
    const AuthTask task = Run(GetParam().request);
    ASSERT_TRUE(task.IsFaulted());
    ASSERT_EQ(task.errors.size(), 1u);
    EXPECT_EQ(task.errors[0].code, GetParam().expected) << task.Failure();
    EXPECT_FALSE(CloudAuth::CurrentUser());
}

INSTANTIATE_TEST_SUITE_P(
    Backend, Refusals,
    ::testing::Values(
        Refusal{"AddressInUse", [](auto d) { CloudAuth::CreateUserWithEmailAndPassword("taken@example.com", "hunter22", d); },
                AuthError::EmailAlreadyInUse},
        Refusal{"WeakPassword", [](auto d) { CloudAuth::CreateUserWithEmailAndPassword("new@example.com", "abc", d); },
                AuthError::WeakPassword},
        Refusal{"WrongPassword", [](auto d) { CloudAuth::SignInWithEmailAndPassword("taken@example.com", "nope-nope", d); },
                AuthError::WrongPassword},
        Refusal{"UnknownAddress", [](auto d) { CloudAuth::SignInWithEmailAndPassword("who@example.com", "hunter22", d); },
                AuthError::UserNotFound},
        Refusal{"LinkWithoutUser",
                [](auto d) { CloudAuth::LinkWithCredential(eng::AuthCredential::EmailAndPassword("x@example.com", "hunter22"), d); },
                AuthError::NoSignedInUser}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Auth, AnUnreachableBackendFailsAsANetworkFailureAndACancelledRequestIgnoresItsLateAnswer) {
    // Short limits make the held request below time out within a fraction of a second.
    eng::Http::SetLimits({200ms, 300ms});
    // The server keeps the first sign-up without answering; Times(1) leaves later requests alone.
    backend.Server().SetFault(eng::authwire::kSignUp, devbackend::Fault::Hold().Times(1));
    const AuthTask timedOut = SignUp("late@example.com");
    ASSERT_TRUE(timedOut.IsFaulted());
    EXPECT_EQ(timedOut.errors.at(0).code, AuthError::NetworkRequestFailed);
    EXPECT_FALSE(CloudAuth::CurrentUser());
    backend.Server().ReleaseHeld();

    // The usual limits return here, because the second half needs an answer that is late but does
    // arrive, not another timeout.
    eng::Http::ResetForTests();
    backend.Server().SetFault(eng::authwire::kSignInAnonymously, devbackend::Fault::Delay(200ms).Times(1));
    std::optional<AuthTask> task;
    CloudAuth::SignInAnonymously([&](const AuthTask& t) { task = t; });
    EXPECT_EQ(CloudAuth::Pending(), 1);
    // Cancelling runs the callback within this call: the task is checked next without a frame in
    // between.
    CloudAuth::CancelPending();
    ASSERT_TRUE(task);
    EXPECT_TRUE(task->IsCanceled());
    // Makes sure the request had reached the server, so that there really is a late answer to
    // ignore.
    ASSERT_TRUE(backend.Server().WaitForRequests(eng::authwire::kSignInAnonymously, 1, 2s));
    // Up to 40 waits of 20 ms, 800 ms in all, against an answer delayed by 200 ms. Stepping in
    // between gives the client its chance to hand the answer on.
    for (int i = 0; i < 40; ++i) {
        engine->Step();
        eng::CloudBackend::WaitForAnswer(20ms);
    }
    EXPECT_FALSE(CloudAuth::CurrentUser()) << "the late answer signed the user in";
}

TEST_F(Auth, AnUnreadableSessionIsKeptAsideWithALogLineAndTheClientStartsSignedOut) {
    {
        // The block closes the stream, so the broken text is on disk before the client looks for
        // it.
        std::ofstream out(SessionFile());
        out << "{\"user\": [broken";
    }
    // The file was written after the client had been connected, so it is this call that reads the
    // session, finds it broken and moves it away.
    EXPECT_FALSE(CloudAuth::CurrentUser());
    EXPECT_FALSE(std::filesystem::exists(SessionFile()));
    // Looks for a file whose name starts with the session file's name and ".corrupt-": rfind with
    // position 0 matches at the start only. What follows the prefix is left open.
    bool aside = false;
    for (const auto& entry : std::filesystem::directory_iterator(eng::Application::PersistentDataPath()))
        aside |= entry.path().filename().string().rfind(std::string(CloudAuth::SessionFileName) + ".corrupt-", 0) == 0;
    EXPECT_TRUE(aside);
    EXPECT_TRUE(log->Contains("the stored session cannot be read"));
}

TEST_F(Auth, ASignOutForgetsTheSessionHereAndAtTheBackend) {
    ASSERT_TRUE(SignUp("bo@example.com").IsCompleted());
    int changes = 0;
    // Added after the sign-up, so the count holds sign-outs only.
    CloudAuth::StateChanged().Add([&] { ++changes; });
    CloudAuth::SignOut();
    EXPECT_FALSE(CloudAuth::CurrentUser());
    EXPECT_FALSE(std::filesystem::exists(SessionFile()));
    EXPECT_EQ(changes, 1);
    // The local session is gone at once, while the backend hears of it by a request of its own
    // that may take a moment.
    EXPECT_TRUE(backend.Server().WaitForRequests(eng::authwire::kSignOut, 1, 2s));
    CloudAuth::SignOut();   // nobody signed in: nothing to report
    EXPECT_EQ(changes, 1);
}

TEST_F(Auth, APasswordResetMailGoesToAKnownAddressOnly) {
    ASSERT_TRUE(SignUp("cy@example.com").IsCompleted());
    EXPECT_TRUE(Run([](auto d) { CloudAuth::SendPasswordResetEmail("cy@example.com", d); }).IsCompleted());
    const AuthTask unknown = Run([](auto d) { CloudAuth::SendPasswordResetEmail("nobody@example.com", d); });
    ASSERT_TRUE(unknown.IsFaulted());
    EXPECT_EQ(unknown.errors.at(0).code, AuthError::UserNotFound);
    // The list holds exactly the known address, so the refused request added no mail.
    EXPECT_EQ(backend.Group<devbackend::Accounts>().ResetMails(), std::vector<std::string>{"cy@example.com"});
}

// The games service's client on the same backend.
class Games : public Auth {
protected:
    // The base setup runs first, because the games client works against the backend connected
    // there.
    void SetUp() override {
        Auth::SetUp();
        eng::PlayGamesClient::InitializeInstance({true, true, false, true});
        eng::PlayGamesClient::SetDeviceAccount("tester@example.com");
    }
    eng::SignInStatus SignIn(bool silent) {
        std::optional<eng::SignInStatus> status;
        eng::PlayGamesClient::Authenticate(silent, [&](eng::SignInStatus s) { status = s; });
        EXPECT_TRUE(Until([&] { return status.has_value(); }));
        return status.value_or(eng::SignInStatus::InternalError);
    }
    // Writes the saved game in two requests: open it, then commit the bytes from inside the open's
    // callback. The status is set only when the open fails or the commit ends, so the wait spans
    // the whole chain. The answer is that of the step that ended it.
    eng::SavedGameRequestStatus Commit(const std::string& bytes) {
        std::optional<eng::SavedGameRequestStatus> status;
        auto* games = eng::PlayGamesClient::SavedGame();
        games->OpenWithAutomaticConflictResolution("brackenmoor-save", eng::DataSource::ReadNetworkOnly,
                                                   eng::ConflictResolutionStrategy::UseMostRecentlySaved,
                                                   [&](eng::SavedGameRequestStatus s, const eng::SavedGameMetadata& m) {
                                                       if (s != eng::SavedGameRequestStatus::Success) {
                                                           status = s;
                                                           return;
                                                       }
                                                       games->CommitUpdate(m, {"Saved game", std::nullopt}, bytes,
                                                                           [&](auto c, const auto&) { status = c; });
                                                   });
        EXPECT_TRUE(Until([&] { return status.has_value(); }));
        return status.value_or(eng::SavedGameRequestStatus::InternalError);
    }
    // Opens and reads in the same chained way as Commit. A failure gives its status with an empty
    // string, so only the status tells a failed read from a save that was never written.
    std::pair<eng::SavedGameRequestStatus, std::string> Read() {
        std::optional<std::pair<eng::SavedGameRequestStatus, std::string>> result;
        auto* games = eng::PlayGamesClient::SavedGame();
        games->OpenWithAutomaticConflictResolution("brackenmoor-save", eng::DataSource::ReadNetworkOnly,
                                                   eng::ConflictResolutionStrategy::UseMostRecentlySaved,
                                                   [&](eng::SavedGameRequestStatus s, const eng::SavedGameMetadata& m) {
                                                       if (s != eng::SavedGameRequestStatus::Success) {
                                                           result = {s, ""};
                                                           return;
                                                       }
                                                       games->ReadBinaryData(m, [&](auto r, const std::string& b) { result = {r, b}; });
                                                   });
        EXPECT_TRUE(Until([&] { return result.has_value(); }));
        return result.value_or(std::make_pair(eng::SavedGameRequestStatus::InternalError, std::string()));
    }
};

TEST_F(Games, SilentSignInNeedsAnEarlierInteractiveOneOnThisFolderAndNoAccountCancelsTheChooser) {
    // Nobody has signed in on this fresh folder yet, so the silent attempt must ask for the
    // interactive one.
    EXPECT_EQ(SignIn(true), eng::SignInStatus::UiSignInRequired);
    ASSERT_EQ(SignIn(false), eng::SignInStatus::Success);
    ASSERT_TRUE(eng::PlayGamesClient::LocalPlayer());
    EXPECT_EQ(eng::PlayGamesClient::LocalPlayer()->id, devbackend::PlayGames::PlayerOf("tester@example.com").id);
    eng::PlayGamesClient::ResetForTests();   // the next run
    // The new run has to be set up again; what lets the silent sign-in succeed now was kept
    // outside the client's memory.
    eng::PlayGamesClient::InitializeInstance({true, true, false, true});
    eng::PlayGamesClient::SetDeviceAccount("tester@example.com");
    EXPECT_EQ(SignIn(true), eng::SignInStatus::Success);
    // Signing out also takes away the right to sign in silently, so the next silent attempt ends
    // as the first one did.
    eng::PlayGamesClient::SignOut();
    EXPECT_FALSE(eng::PlayGamesClient::IsAuthenticated());
    EXPECT_EQ(SignIn(true), eng::SignInStatus::UiSignInRequired);
    eng::PlayGamesClient::SetDeviceAccount("");
    EXPECT_EQ(SignIn(false), eng::SignInStatus::Canceled);
}

TEST_F(Games, TwoDevicesOnOneAccountShareOneSavedGame) {
    ASSERT_EQ(SignIn(false), eng::SignInStatus::Success);
    EXPECT_EQ(Read(), std::make_pair(eng::SavedGameRequestStatus::Success, std::string()));   // never written: empty
    // The escaped bytes are one character in UTF-8, so the read on the other device also shows
    // that text beyond ASCII survives the trip.
    ASSERT_EQ(Commit("from A \xE2\x9C\x93"), eng::SavedGameRequestStatus::Success);

    // A second save folder plays the second device. It ends with the test body, before the
    // fixture's own folder.
    eng::test::SaveFolderScope otherDevice{"bm-auth-b"};
    eng::PlayGamesClient::ResetForTests();
    eng::PlayGamesClient::InitializeInstance({true, true, false, true});
    eng::PlayGamesClient::SetDeviceAccount("tester@example.com");
    // The sign-in is interactive, since this folder has not seen one; the save can then only have
    // come from the backend.
    ASSERT_EQ(SignIn(false), eng::SignInStatus::Success);
    EXPECT_EQ(Read().second, "from A \xE2\x9C\x93");
}

TEST_F(Games, TheServerCodeSignsTheCloudBackendInAsThePlayerAndIsNeverLogged) {
    ASSERT_EQ(SignIn(false), eng::SignInStatus::Success);
    std::optional<std::string> code;
    eng::PlayGamesClient::GetServerAuthCode([&](const std::string& c) { code = c; });
    ASSERT_TRUE(Until([&] { return code.has_value(); }));
    ASSERT_FALSE(code->empty());
    const AuthTask task = Run([&](auto d) { CloudAuth::SignInWithCredential(eng::AuthCredential::PlayGames(*code), d); });
    ASSERT_TRUE(task.IsCompleted()) << task.Failure();
    ASSERT_TRUE(task.user);
    bool playGames = false;
    // A user can have several providers, so one match anywhere in the list is enough.
    for (const auto& p : task.user->providerData) playGames |= p.providerId == eng::authwire::kPlayGamesProvider;
    EXPECT_TRUE(playGames);
    EXPECT_FALSE(log->Contains(*code));
    // A code is good once.
    const AuthTask again = Run([&](auto d) { CloudAuth::SignInWithCredential(eng::AuthCredential::PlayGames(*code), d); });
    EXPECT_TRUE(again.IsFaulted());
}

// A fault for the commit request and the status the write must end with.
struct SavedGameFault {
    const char* name;
    devbackend::Fault fault;
    eng::SavedGameRequestStatus expected;
};
void PrintTo(const SavedGameFault& f, std::ostream* os) { *os << f.name; }

class SavedGameFaults : public Games, public ::testing::WithParamInterface<SavedGameFault> {};

TEST_P(SavedGameFaults, EndTheWriteWithTheirStatusAndKeepTheOldCopy) {
    ASSERT_EQ(SignIn(false), eng::SignInStatus::Success);
    // Written while the server still works, so that there is an old copy to keep.
    ASSERT_EQ(Commit("old"), eng::SavedGameRequestStatus::Success);
    eng::Http::SetLimits({200ms, 300ms});
    // Only the commit path is faulted: the open before it succeeds, and the status comes from the
    // write itself.
    backend.Server().SetFault("/v1/games/snapshots/commit", GetParam().fault);
    EXPECT_EQ(Commit("new"), GetParam().expected);
    // Faults without a Times limit would otherwise stay in force for the rest of the test.
    backend.Server().ClearFaults();
    eng::Http::ResetForTests();
    EXPECT_EQ(Read().second, "old");   // a held write stays held until the server stops
}

// Statuses 400 and 401 have results of their own, while a 500 and a malformed answer both end as
// an internal error. The held request runs into the shortened limits and ends as a timeout.
INSTANTIATE_TEST_SUITE_P(
    Service, SavedGameFaults,
    ::testing::Values(SavedGameFault{"NoAnswer", devbackend::Fault::Hold().Times(1), eng::SavedGameRequestStatus::TimeoutError},
                      SavedGameFault{"ServerError", devbackend::Fault::Status(500), eng::SavedGameRequestStatus::InternalError},
                      SavedGameFault{"UnknownToken", devbackend::Fault::Status(401), eng::SavedGameRequestStatus::AuthenticationError},
                      SavedGameFault{"BadInput", devbackend::Fault::Status(400), eng::SavedGameRequestStatus::BadInputError},
                      SavedGameFault{"Malformed", devbackend::Fault::Malformed(), eng::SavedGameRequestStatus::InternalError}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

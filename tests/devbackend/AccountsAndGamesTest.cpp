/*
 * Runs the development backend in-process and talks to it over local HTTP, checking its answers
 * for accounts and for Play Games sign-in and saved games. The Backend fixture starts a server per
 * test; its helpers post JSON and chain the requests a sign-in needs, while Accounts() and Games()
 * reach into the running server to change time limits or look at stored data. The later tests give
 * both groups state files and check what survives a restart, what happens to a file that cannot be
 * read, and how a failed write is reported.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <string>

#include "devbackend/DevBackend.h"
#include "devbackend/StateFile.h"
#include "devbackend/cloud/Accounts.h"
#include "devbackend/games/PlayGames.h"
#include "platform/services/AuthError.h"
#include "platform/services/CloudAuthProtocol.h"
#include "platform/services/PlayGamesProtocol.h"
#include "tests/testmain/CaseNames.h"
#include "tests/testmain/TestKit.h"

namespace {

using Json = nlohmann::ordered_json;
using eng::AuthError;
namespace aw = eng::authwire;
namespace gw = eng::gameswire;

struct Answer {
    // Stays 0 when no HTTP answer came at all, which no expected status matches.
    int status = 0;
    Json body;
    // Gives 0 when the body has no error object, and -1 when it has one without a code. A body
    // that was not JSON also gives 0, so a success is better checked by status.
    int Code() const { return body.contains("error") && body["error"].is_object() ? body["error"].value("code", -1) : 0; }
};

class Backend : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    // Kept apart from SetUp so that a test can start a second backend in the middle of its run; it
    // replaces the one before.
    void Start() {
        backend = std::make_unique<devbackend::DevBackend>();
        ASSERT_TRUE(backend->Start()) << backend->Server().Error();
    }
    Answer Post(const std::string& path, const Json& body) {
        // The port is asked of the running server for each request, so the helpers keep working
        // after a restart.
        httplib::Client client("127.0.0.1", backend->Server().Port());
        const auto result = client.Post(path, body.dump(), "application/json");
        if (!result) return {};
        // Parsing without exceptions turns a malformed body into a discarded value, and the test
        // goes on to fail at its own check.
        return {result->status, Json::parse(result->body, nullptr, false)};
    }
    // A signed-in answer's ID token, or empty.
    std::string SignUp(const std::string& email, const std::string& password = "secret1") {
        const Answer a = Post(aw::kSignUp, {{"email", email}, {"password", password}});
        return a.status == 200 ? a.body["idToken"].get<std::string>() : "";
    }
    // The device name lets one account be signed in from two phones at a time, as the saved-game
    // test does.
    std::string GamesToken(const std::string& account, const std::string& device = "phone-a") {
        const Answer a = Post(gw::kSignIn, {{"account", account}, {"device", device}});
        return a.status == 200 ? a.body["accessToken"].get<std::string>() : "";
    }
    // Takes two requests: the games token is traded for an ID token, which then serves as the
    // credential. If the first is refused with an error object, an empty token is sent on and the
    // answer returned is that of the second.
    Answer GoogleSignIn(const std::string& gamesToken) {
        const std::string idToken = Post(gw::kIdToken, {{"accessToken", gamesToken}}).body.value("idToken", "");
        return Post(aw::kSignInWithCredential, {{"credential", {{"providerId", aw::kGoogleProvider}, {"idToken", idToken}}}});
    }
    // The same account by the other route, with a server code in place of the ID token. The code
    // is good for one sign-in, so a new one is fetched on each call.
    Answer PlayGamesSignIn(const std::string& gamesToken) {
        const std::string code = Post(gw::kServerAuthCode, {{"accessToken", gamesToken}}).body.value("authCode", "");
        return Post(aw::kSignInWithCredential, {{"credential", {{"providerId", aw::kPlayGamesProvider}, {"authCode", code}}}});
    }
    // Looked up on the current backend at each call; a reference kept from before a restart would
    // point into the old one.
    devbackend::Accounts& Accounts() { return backend->Group<devbackend::Accounts>(); }
    devbackend::PlayGames& Games() { return backend->Group<devbackend::PlayGames>(); }

    std::unique_ptr<devbackend::DevBackend> backend;
};

// What the backend refuses, and with which of its codes.
struct Refusal {
    const char* what;
    const char* path;
    Json body;
    // The code expected in the body. The table's cases share the HTTP status 400, so this is what
    // tells them apart.
    AuthError code;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

class Refusals : public Backend, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, AnswerTheBackendsCode) {
    // Gives the table its one existing account, which the cases for an address in use and for a
    // wrong password depend on.
    ASSERT_FALSE(SignUp("taken@b.co").empty());
    const Answer a = Post(GetParam().path, GetParam().body);
    EXPECT_EQ(a.status, 400);
    EXPECT_EQ(a.Code(), static_cast<int>(GetParam().code)) << a.body.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    ::testing::Values(
        Refusal{"sign-up without an address", aw::kSignUp, {{"email", ""}, {"password", "secret1"}}, AuthError::MissingEmail},
        Refusal{"sign-up without a password", aw::kSignUp, {{"email", "a@b.co"}, {"password", ""}}, AuthError::MissingPassword},
        Refusal{"sign-up with a display name in the address", aw::kSignUp,
                {{"email", "Name <a@b.co>"}, {"password", "secret1"}}, AuthError::InvalidEmail},
        Refusal{"sign-up with a five-letter password", aw::kSignUp, {{"email", "a@b.co"}, {"password", "short"}},
                AuthError::WeakPassword},
        Refusal{"sign-up with an address in use", aw::kSignUp, {{"email", "TAKEN@b.co"}, {"password", "secret1"}},
                AuthError::EmailAlreadyInUse},
        Refusal{"sign-in with a wrong password", aw::kSignInWithPassword, {{"email", "taken@b.co"}, {"password", "nope12"}},
                AuthError::WrongPassword},
        Refusal{"sign-in of an unknown address", aw::kSignInWithPassword, {{"email", "who@b.co"}, {"password", "secret1"}},
                AuthError::UserNotFound},
        Refusal{"reset mail to an unknown address", aw::kSendPasswordReset, {{"email", "who@b.co"}}, AuthError::UserNotFound},
        Refusal{"reset mail without an address", aw::kSendPasswordReset, {{"email", ""}}, AuthError::MissingEmail},
        Refusal{"a Google token it never issued", aw::kSignInWithCredential,
                {{"credential", {{"providerId", "google.com"}, {"idToken", "forged"}}}}, AuthError::InvalidCredential}),
    [](const auto& info) { return eng::test::CaseName(info.param.what); });

TEST_F(Backend, FiveWrongPasswordsLockTheAddressUntilItsTimeIsUp) {
    ASSERT_FALSE(SignUp("a@b.co").empty());
    // The last wrong try is still answered with WrongPassword; the lock shows only from the
    // request after it.
    for (int i = 0; i < devbackend::Accounts::kWrongPasswordsBeforeLock; ++i)
        EXPECT_EQ(Post(aw::kSignInWithPassword, {{"email", "a@b.co"}, {"password", "wrong12"}}).Code(),
                  static_cast<int>(AuthError::WrongPassword));
    // Locked: even the right password is refused.
    EXPECT_EQ(Post(aw::kSignInWithPassword, {{"email", "a@b.co"}, {"password", "secret1"}}).Code(),
              static_cast<int>(AuthError::TooManyRequests));
    // With a lock time of zero the lock is over as soon as it is set. A second address is used, so
    // the result does not depend on the lock already placed on the first.
    Accounts().SetLockTime(std::chrono::seconds(0));
    ASSERT_FALSE(SignUp("c@d.co").empty());
    for (int i = 0; i < devbackend::Accounts::kWrongPasswordsBeforeLock; ++i)
        Post(aw::kSignInWithPassword, {{"email", "c@d.co"}, {"password", "wrong12"}});
    // The tries above went as far as the lock, so the 200 shows that it ran out and not that it
    // was never reached.
    EXPECT_EQ(Post(aw::kSignInWithPassword, {{"email", "c@d.co"}, {"password", "secret1"}}).status, 200);
}

TEST_F(Backend, AGoogleAccountIsOneUserWhicheverOfItsCredentialsComesFirst) {
    const Answer viaGoogle = GoogleSignIn(GamesToken("tester@example.com", "phone-a"));
    ASSERT_EQ(viaGoogle.status, 200) << viaGoogle.body.dump();
    const Answer viaGames = PlayGamesSignIn(GamesToken("tester@example.com", "phone-b"));
    ASSERT_EQ(viaGames.status, 200) << viaGames.body.dump();
    // The two sign-ins use different credentials and devices, so only the account behind them can
    // lead to the same user.
    EXPECT_EQ(viaGoogle.body["user"]["uid"], viaGames.body["user"]["uid"]);
    EXPECT_EQ(viaGames.body["user"]["email"], "tester@example.com");
    // The second sign-in adds its provider to the existing user instead of replacing the first.
    EXPECT_EQ(viaGames.body["user"]["providers"].size(), 2u);

    const Answer other = PlayGamesSignIn(GamesToken("other@example.com"));
    ASSERT_EQ(other.status, 200);
    EXPECT_NE(other.body["user"]["uid"], viaGoogle.body["user"]["uid"]);
    // Three sign-ins were made but only two accounts took part.
    EXPECT_EQ(Accounts().UserCount(), 2u);
}

TEST_F(Backend, AServerCodeSignsInOnceAndAnAddressTakenByPasswordRefusesGoogle) {
    const std::string token = GamesToken("a@b.co");
    const std::string code = Post(gw::kServerAuthCode, {{"accessToken", token}}).body["authCode"];
    // The very same request is sent twice, so the spent code is the only difference between
    // success and InvalidCredential.
    const Json credential = {{"credential", {{"providerId", aw::kPlayGamesProvider}, {"authCode", code}}}};
    EXPECT_EQ(Post(aw::kSignInWithCredential, credential).status, 200);
    EXPECT_EQ(Post(aw::kSignInWithCredential, credential).Code(), static_cast<int>(AuthError::InvalidCredential));

    ASSERT_FALSE(SignUp("mail@b.co").empty());
    // The address already belongs to a user with a password, and the backend refuses the Google
    // sign-in instead of merging the two.
    EXPECT_EQ(GoogleSignIn(GamesToken("mail@b.co")).Code(), static_cast<int>(AuthError::AccountExistsWithDifferentCredentials));
}

TEST_F(Backend, LinkingAndDeletingFollowTheUsersProvidersAndTheAgeOfItsSignIn) {
    const std::string guest = Post(aw::kSignInAnonymously, Json::object()).body["idToken"];
    ASSERT_FALSE(SignUp("taken@b.co").empty());
    const Json taken = {{"providerId", "password"}, {"email", "taken@b.co"}, {"password", "secret1"}};
    // A refused link must leave the guest unchanged, since the same ID token is used for the next
    // one.
    EXPECT_EQ(Post(aw::kLink, {{"idToken", guest}, {"credential", taken}}).Code(), static_cast<int>(AuthError::EmailAlreadyInUse));
    const Json own = {{"providerId", "password"}, {"email", "guest@b.co"}, {"password", "secret1"}};
    const Answer linked = Post(aw::kLink, {{"idToken", guest}, {"credential", own}});
    ASSERT_EQ(linked.status, 200);
    EXPECT_FALSE(linked.body["user"]["isAnonymous"].get<bool>());
    // The guest's address is in use by now as well, but the answer names the linked provider and
    // not the address.
    EXPECT_EQ(Post(aw::kLink, {{"idToken", guest}, {"credential", own}}).Code(), static_cast<int>(AuthError::ProviderAlreadyLinked));
    EXPECT_EQ(Post(aw::kUnlink, {{"idToken", guest}, {"providerId", "google.com"}}).Code(), static_cast<int>(AuthError::NoSuchProvider));

    // A window of -1 second makes even a sign-in from this very moment too old, so the refusal can
    // be tested without waiting.
    Accounts().SetRecentLoginWindow(std::chrono::seconds(-1));
    EXPECT_EQ(Post(aw::kDelete, {{"idToken", guest}}).Code(), static_cast<int>(AuthError::RequiresRecentLogin));
    Accounts().SetRecentLoginWindow(std::chrono::seconds(300));
    EXPECT_EQ(Post(aw::kDelete, {{"idToken", guest}}).status, 200);
    EXPECT_FALSE(Accounts().UserWithEmail("guest@b.co"));
    // The token was accepted until the deletion. With its user gone the answer is 401, not the 400
    // that a refused request body gets.
    EXPECT_EQ(Post(aw::kUpdateProfile, {{"idToken", guest}, {"displayName", "x"}}).status, 401);
}

TEST_F(Backend, AnExpiredIdTokenIsRefusedAndTheRefreshTokenGivesANewOne) {
    // Set before the sign-up, so that the ID token it hands out has expired by the time it is
    // used.
    Accounts().SetIdTokenLifetime(std::chrono::seconds(0));
    const Answer signedUp = Post(aw::kSignUp, {{"email", "a@b.co"}, {"password", "secret1"}});
    EXPECT_EQ(Post(aw::kUpdateProfile, {{"idToken", signedUp.body["idToken"]}, {"displayName", "x"}}).Code(),
              static_cast<int>(AuthError::UserTokenExpired));
    // Raised again before the refresh, or the new ID token would be expired on arrival too.
    Accounts().SetIdTokenLifetime(std::chrono::seconds(3600));
    const Answer refreshed = Post(aw::kToken, {{"refreshToken", signedUp.body["refreshToken"]}});
    ASSERT_EQ(refreshed.status, 200);
    EXPECT_EQ(Post(aw::kUpdateProfile, {{"idToken", refreshed.body["idToken"]}, {"displayName", "Ana"}}).body["user"]["displayName"],
              "Ana");
    ASSERT_EQ(Post(aw::kSignOut, {{"refreshToken", signedUp.body["refreshToken"]}}).status, 200);
    // Signing out ends the refresh token itself, so the token that worked a moment ago gives
    // InvalidUserToken.
    EXPECT_EQ(Post(aw::kToken, {{"refreshToken", signedUp.body["refreshToken"]}}).Code(), static_cast<int>(AuthError::InvalidUserToken));
}

TEST_F(Backend, TwoDevicesOfOneAccountShareOneSavedGameAndTheLastCommitWins) {
    const std::string a = GamesToken("tester@example.com", "phone-a");
    const std::string b = GamesToken("tester@example.com", "phone-b");
    // Opening a name that was never saved is answered with exists false and is not an error.
    EXPECT_FALSE(Post(gw::kSnapshotOpen, {{"accessToken", b}, {"name", "brackenmoor-save"}}).body["exists"].get<bool>());
    ASSERT_EQ(Post(gw::kSnapshotCommit, {{"accessToken", a}, {"name", "brackenmoor-save"}, {"description", "one"},
                                         {"data", "QQ=="}}).status, 200);
    // Written by one phone and read by the other, which shows that the save belongs to the account
    // and not to the device.
    EXPECT_EQ(Post(gw::kSnapshotRead, {{"accessToken", b}, {"name", "brackenmoor-save"}}).body["data"], "QQ==");
    ASSERT_EQ(Post(gw::kSnapshotCommit, {{"accessToken", b}, {"name", "brackenmoor-save"}, {"data", "Qg=="}}).status, 200);
    // The group keeps the decoded bytes, so "Qg==" is stored as "B", while a read over HTTP
    // returns the encoded form. The commit from the second phone has replaced the first without a
    // conflict.
    EXPECT_EQ(Games().Saved("tester@example.com", "brackenmoor-save")->data, "B");

    // An unknown token is answered with 401, a bad name or bad data with 400. The name with "../"
    // must be refused before it could serve as a path.
    EXPECT_EQ(Post(gw::kSnapshotRead, {{"accessToken", "unknown"}, {"name", "brackenmoor-save"}}).status, 401);
    EXPECT_EQ(Post(gw::kSnapshotRead, {{"accessToken", a}, {"name", "../escape"}}).status, 400);
    EXPECT_EQ(Post(gw::kSnapshotCommit, {{"accessToken", a}, {"name", "x"}, {"data", "not base64!"}}).status, 400);
    ASSERT_EQ(Post(gw::kSnapshotDelete, {{"accessToken", a}, {"name", "brackenmoor-save"}}).status, 200);
    EXPECT_FALSE(Games().Saved("tester@example.com", "brackenmoor-save"));
}

TEST_F(Backend, AStateFolderKeepsAccountsSessionsAndSavedGamesAcrossRunsWithoutASecretInTheClear) {
    eng::test::TempDir dir("bm-backend-state");
    // A lambda without a return value, as ASSERT_TRUE needs. It has to run after each Start,
    // because a new backend knows nothing of the files.
    auto useState = [&] {
        ASSERT_TRUE(Accounts().UseStateFile(devbackend::StateFile(dir.path() / "accounts.json")));
        ASSERT_TRUE(Games().UseStateFile(devbackend::StateFile(dir.path() / "games.json")));
    };
    useState();
    const Answer signedUp = Post(aw::kSignUp, {{"email", "a@b.co"}, {"password", "password-in-clear"}});
    const std::string refresh = signedUp.body["refreshToken"];
    const std::string games = GamesToken("tester@example.com");
    ASSERT_EQ(Post(gw::kSnapshotCommit, {{"accessToken", games}, {"name", "brackenmoor-save"}, {"data", "QQ=="}}).status, 200);
    // Stopped before the second backend starts, so that the two do not work on the same files at
    // once.
    backend->Stop();

    Start();
    useState();
    EXPECT_EQ(Post(aw::kSignInWithPassword, {{"email", "a@b.co"}, {"password", "password-in-clear"}}).status, 200);
    // The old refresh token still works although the file does not hold it in readable form, as
    // the search further down shows.
    EXPECT_EQ(Post(aw::kToken, {{"refreshToken", refresh}}).status, 200);
    EXPECT_EQ(Games().Saved("tester@example.com", "brackenmoor-save")->data, "A");

    const std::string kept = eng::test::ReadFile(dir.path() / "accounts.json");
    EXPECT_EQ(kept.find("password-in-clear"), std::string::npos);
    EXPECT_EQ(kept.find(refresh), std::string::npos);
    // The file must also be closed to other users of the machine, so the read bit for others has
    // to be off.
    EXPECT_EQ(std::filesystem::status(dir.path() / "accounts.json").permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
}

// Makes a folder immutable while it lasts: nothing in it can be renamed, linked or removed, even by
// the superuser. Held() is false where the file system or the user cannot set the flag.
class ImmutableFolder {
public:
    // The folder itself is opened, since the flag is set through a descriptor. Each failure on the
    // way leaves held false and throws nothing.
    explicit ImmutableFolder(const std::filesystem::path& folder) : fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        int flags = 0;
        if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) return;
        // The present flags are read first and one bit is added, so the folder's other attributes
        // are kept.
        flags |= FS_IMMUTABLE_FL;
        held = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // The flag has to be taken off again, or the temporary folder around this one could not be
    // deleted. It is cleared only if this object set it, while the descriptor is closed in either
    // case.
    ~ImmutableFolder() {
        int flags = 0;
        if (held && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) ::close(fd);
    }
    // A copy would clear the flag early and close the same descriptor a second time.
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    bool Held() const { return held; }

private:
    int fd = -1;
    bool held = false;
};

struct UnusableStateCase {
    const char* name;
    // The whole content of the state file, compared byte for byte with the file moved aside.
    const char* bytes;
};
void PrintTo(const UnusableStateCase& c, std::ostream* os) { *os << c.name; }

class UnusableState : public Backend, public ::testing::WithParamInterface<UnusableStateCase> {};

// An unusable state file is never written over: it is moved aside under a name of its own (a
// second one beside the first), the group starts empty and keeps its state again.
TEST_P(UnusableState, IsKeptAsideWithANoticeAndTheGroupStartsEmpty) {
    eng::test::TempDir dir("bm-backend-state");
    const auto file = dir.path() / "accounts.json";
    // Takes the first name for files moved aside, so the new one has to go to ".unreadable.1" and
    // the older file must survive.
    eng::test::WriteFile(dir.path() / "accounts.json.unreadable", "an earlier one");
    eng::test::WriteFile(file, GetParam().bytes);
    std::string error, notice;
    // An unusable file is no failure here: the call returns true and tells of the move through the
    // notice.
    ASSERT_TRUE(Accounts().UseStateFile(devbackend::StateFile(file), &error, &notice)) << error;
    const auto aside = dir.path() / "accounts.json.unreadable.1";
    EXPECT_NE(notice.find("kept as " + aside.string()), std::string::npos) << notice;
    EXPECT_EQ(eng::test::ReadFile(aside), GetParam().bytes);
    EXPECT_EQ(eng::test::ReadFile(dir.path() / "accounts.json.unreadable"), "an earlier one");
    // Nothing is written at the start; the file comes back only with the first change, the sign-up
    // below.
    EXPECT_FALSE(std::filesystem::exists(file));
    const auto report = Accounts().Report();
    // The notice also stands in the group's report, where it carries the prefix "auth: ".
    EXPECT_TRUE(std::any_of(report.begin(), report.end(), [&](const std::string& line) { return line == "auth: " + notice; }));

    EXPECT_EQ(Accounts().UserCount(), 0u);
    EXPECT_EQ(Post(aw::kSignUp, {{"email", "a@b.co"}, {"password", "secret1"}}).status, 200);
    EXPECT_NE(eng::test::ReadFile(file).find("a@b.co"), std::string::npos);
    EXPECT_EQ(eng::test::ReadFile(aside), GetParam().bytes);
}

// Valid JSON that is not an object counts as unusable, and so does an empty file, whereas a file
// that does not exist is a normal first start.
INSTANTIATE_TEST_SUITE_P(Files, UnusableState,
                         ::testing::Values(UnusableStateCase{"NotJson", "{broken"}, UnusableStateCase{"NotAnObject", "[1, 2]"},
                                           UnusableStateCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The folder will not let the file go (an immutable folder, which even the superuser cannot change):
// the file stays as it is and the state file is refused.
TEST_F(Backend, AnUnusableStateFileThatCannotBeMovedAsideIsRefusedAndLeftAsItIs) {
    eng::test::TempDir dir("bm-backend-state");
    // A folder inside the temporary one is locked, so that only the state file's surroundings are
    // frozen.
    const auto folder = dir.path() / "locked";
    std::filesystem::create_directory(folder);
    eng::test::WriteFile(folder / "games.json", "{broken");
    // Declared after dir and so destroyed before it, which lifts the flag in time for the folder
    // to be removed.
    ImmutableFolder locked(folder);
    // Setting the flag takes a privilege that ordinary users lack, so the test is skipped there
    // instead of failing.
    if (!locked.Held()) GTEST_SKIP() << "this file system cannot make a folder immutable";
    std::string error, notice;
    EXPECT_FALSE(Games().UseStateFile(devbackend::StateFile(folder / "games.json"), &error, &notice));
    EXPECT_NE(error.find("nor moved aside"), std::string::npos) << error;
    // A notice would claim that the file was kept elsewhere, which did not happen.
    EXPECT_TRUE(notice.empty());
    EXPECT_EQ(eng::test::ReadFile(folder / "games.json"), "{broken");
}

TEST_F(Backend, AStateFileThatCannotBeWrittenIsReportedAndTheAnswerStillComes) {
    eng::test::TempDir dir("bm-backend-state");
    // The folder "gone" is never created. That passes here, as a missing file only means an empty
    // start, and comes to light at the first write.
    ASSERT_TRUE(Accounts().UseStateFile(devbackend::StateFile(dir.path() / "gone" / "accounts.json")));
    // The account exists in memory, so the client gets its 200 even though the write to disk
    // failed; the report is where the failure shows.
    EXPECT_EQ(Post(aw::kSignUp, {{"email", "a@b.co"}, {"password", "secret1"}}).status, 200);
    const auto report = Accounts().Report();
    EXPECT_TRUE(std::any_of(report.begin(), report.end(), [](const std::string& line) {
        return line.find("the state was not kept") != std::string::npos;
    }));
}

}  // namespace

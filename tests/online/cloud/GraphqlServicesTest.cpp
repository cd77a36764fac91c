/*
 * Drives GraphqlServices against an account service on a local HTTPS server and checks the
 * requests sent, the callbacks run and the state left on both sides. The fixture starts the
 * server, points the services at it and issues a token, but a test has to put that token in
 * GraphqlServices::AuthToken itself before its operations send anything. Answers arrive while
 * frames are stepped, so tests wait until a counter moves and then compare exact counts. The last
 * test needs no server and covers the stored device id alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "devbackend/DevBackend.h"
#include "devbackend/TestCertificates.h"
#include "devbackend/accounts/AccountService.h"
#include "online/cloud/GraphqlServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/Http.h"
#include "tests/testmain/CaseNames.h"
#include "tests/online/backend/BackendTestSupport.h"

namespace {

using bm::GraphqlServices;
using devbackend::AccountService;
using nlohmann::ordered_json;

// The backend world (for the backend manager) and the account service on an HTTPS loopback server
// of its own, signed by a test authority the game trusts.
class AccountGraphQL : public onlinetest::BackendWorld {
protected:
    // The order matters: the authority's certificate must be on disk before its path goes to Http,
    // and the base URL is read only once the server has started. Only the url of the resource's
    // config is replaced, so the rest of it is tested as the game loads it.
    void SetUp() override {
        BackendWorld::SetUp();
        ASSERT_TRUE(authority.Valid());
        ASSERT_TRUE(authority.WriteCertificate(folderCa.path() / "ca.pem"));
        eng::Http::SetTrustedAuthorities(folderCa.path() / "ca.pem");
        secure = std::make_unique<devbackend::DevBackend>(authority.Issue({"localhost"}, {"127.0.0.1"}));
        secure->Server().KeepContents(true);   // the tests read the headers sent
        ASSERT_TRUE(secure->Start()) << secure->Server().Error();
        std::optional<eng::GraphQLConfig> config = GraphqlServices::ConfigFromResource(GraphqlServices::ConfigResource);
        ASSERT_TRUE(config);
        config->url = secure->BaseUrl() + AccountService::Path;
        services = eng::GameObject::Create("GraphqlServices")->AddComponent<GraphqlServices>();
        services->config = *config;
        // The token belongs to "uid-7", the id GiveAccount also uses. No account is made here, so
        // a test can hold a valid token without having an account.
        token = Service().IssueToken("uid-7");
    }
    void TearDown() override {
        secure->Stop();
        BackendWorld::TearDown();
    }

    AccountService& Service() { return secure->Group<AccountService>(); }
    size_t Sent() { return secure->Server().RequestsTo(AccountService::Path).size(); }
    // The device id "dev" is shorter than any generated one, so an update that writes the real id
    // is visible. The "export" field is the one that comes back as User::exportText.
    void GiveAccount() {
        Service().SetAccount("uid-7", ordered_json{{"uid", "uid-7"}, {"name", "Ada"}, {"email", "ada@example.com"},
                                                   {"deviceId", "dev"}, {"raw", "{}"}, {"avatar", "a1"}, {"export", "x"}});
    }
    // The counter is taken by reference because the callbacks raise it while Until steps; a copy
    // would stay at 0. It returns at the first callback, so callers compare the exact count
    // afterwards.
    bool Settled(const int& calls) { return Until([&] { return calls > 0; }); }

    devbackend::CertificateAuthority authority{"Account test authority"};
    eng::test::TempDir folderCa{"bm-graphql"};
    std::unique_ptr<devbackend::DevBackend> secure;
    GraphqlServices* services = nullptr;
    std::string token;
};

// Four operations with an empty token must ask for a token once each, which gives the + 4 below,
// and must drop their own request instead of sending it later.
TEST_F(AccountGraphQL, AnEmptyTokenSendsNothingRunsNoCallbackAndAsksForAToken) {
    Manager(false);
    // The backend manager's own line for a token asked for.
    auto asked = [&] {
        // The whole text is compared, so a longer line that merely mentions GetToken does not
        // count.
        int n = 0;
        for (const eng::LogEntry& e : log->Entries()) n += e.text == "GetToken" ? 1 : 0;
        return n;
    };
    // Taken after the manager was made, so token requests from its start are not counted among the
    // four.
    const int askedBefore = asked();
    int calls = 0;
    auto count = [&] { ++calls; };
    services->CurrentUserQuery([&](const bm::User&) { ++calls; }, count);
    services->ChangeUser("Ada", "a@b.c", "", "", count, count);
    services->CreateUserMutation("Ada", "a@b.c", count, count);
    services->ScheduleUserDelete([&](bool) { ++calls; });
    // There is no event to wait for when nothing should happen, so a fixed run of frames gives a
    // stray callback or request time to appear.
    Frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(asked(), askedBefore + 4);
    EXPECT_EQ(GraphqlServices::AuthToken, "");   // the fresh token is not kept here
}

// The header can be read back only because SetUp told the server to keep request contents.
TEST_F(AccountGraphQL, RequestsCarryTheBearerTokenWhichIsNeverLogged) {
    GiveAccount();
    GraphqlServices::AuthToken = token;
    int calls = 0;
    bm::User seen;
    services->CurrentUserQuery(
        [&](const bm::User& user) {
            seen = user;
            ++calls;
        },
        [&] { calls += 100; });
    // Success adds 1 and failure adds 100, so the exact value 1 below means one success and no
    // failure; 101 would mean that both ran.
    ASSERT_TRUE(Settled(calls));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.uid, "uid-7");
    EXPECT_EQ(seen.email, "ada@example.com");
    EXPECT_EQ(seen.exportText, "x");
    const auto requests = secure->Server().RequestsTo(AccountService::Path);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].headers.at("Authorization"), "Bearer " + token);
    EXPECT_TRUE(log->Contains("graphql: User.CurrentUser.Query"));
    for (const eng::LogEntry& e : log->Entries()) EXPECT_EQ(e.text.find(token), std::string::npos) << e.text;
}

// The account exists and the token is not empty, so unlike the empty-token case a request goes out
// and the no-user callback does run.
TEST_F(AccountGraphQL, AnUnknownTokenFindsNoUser) {
    GiveAccount();
    GraphqlServices::AuthToken = "not-issued";
    int noUser = 0;
    services->CurrentUserQuery([&](const bm::User&) { noUser += 100; }, [&] { ++noUser; });
    ASSERT_TRUE(Settled(noUser));
    EXPECT_EQ(noUser, 1);
}

// ChangeUser needs two requests in a fixed order: the user is loaded first, and only its success
// leads to the update. The done callback belongs to the update, so both operations are recorded by
// the time it runs.
TEST_F(AccountGraphQL, ChangeUserLoadsTheUserThenUpdatesItWithTheDeviceId) {
    GiveAccount();
    GraphqlServices::AuthToken = token;
    int done = 0;
    services->ChangeUser("Bea", "bea@example.com", "avatar-2", "{\"level\":3}", [&] { ++done; }, [&] { done += 100; });
    ASSERT_TRUE(Settled(done));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Service().Operations(), (std::vector<std::string>{"CurrentUser", "UpdateUser"}));
    const ordered_json account = *Service().Account("uid-7");
    EXPECT_EQ(account["name"], "Bea");
    EXPECT_EQ(account["avatar"], "avatar-2");
    EXPECT_EQ(account["raw"], "{\"level\":3}");
    EXPECT_EQ(account["deviceId"], GraphqlServices::GetCloudDeviceId());
    EXPECT_TRUE(log->Contains("loaded user with uid: uid-7"));
    EXPECT_TRUE(log->Contains("graphql: User.UpdateUser.Mutation"));
}

// With a valid token but no account, the first query finds nobody and the chain must stop there.
// The extra frames after the callback would let a wrongly sent UpdateUser show up in the list of
// operations.
TEST_F(AccountGraphQL, ChangeUserWithoutAnAccountCallsNoUserAndUpdatesNothing) {
    GraphqlServices::AuthToken = token;
    int noUser = 0;
    services->ChangeUser("Bea", "", "", "", [&] { noUser += 100; }, [&] { ++noUser; });
    ASSERT_TRUE(Settled(noUser));
    Frames(5);
    EXPECT_EQ(noUser, 1);
    EXPECT_EQ(Service().Operations(), std::vector<std::string>{"CurrentUser"});
}

// An empty user name becomes "guest" and the UTC seconds, for create and update alike.
class GuestName : public AccountGraphQL, public ::testing::WithParamInterface<std::string> {};

// Create starts without an account, because an existing one would be refused, while update needs
// one to load first. The pattern checks the form of the name and the equality checks its seconds.
TEST_P(GuestName, AnEmptyNameBecomesGuestAndTheSeconds) {
    GraphqlServices::AuthToken = token;
    int done = 0;
    if (GetParam() == "create") {
        services->CreateUserMutation("", "g@example.com", [&] { ++done; }, [&] { done += 100; });
    } else {
        GiveAccount();
        services->ChangeUser("", "g@example.com", "", "", [&] { ++done; }, [&] { done += 100; });
    }
    ASSERT_TRUE(Settled(done));
    EXPECT_EQ(done, 1);
    const std::string name = (*Service().Account("uid-7"))["name"];
    EXPECT_TRUE(std::regex_match(name, std::regex("guest[0-9]+"))) << name;
    EXPECT_EQ(name, "guest1709631000");   // 2024-03-05 09:30:00 UTC, the frozen clock
}

INSTANTIATE_TEST_SUITE_P(Operations, GuestName, ::testing::Values("create", "update"),
                         [](const auto& info) { return eng::test::CaseName(info.param); });

// The same call is made twice for one token: the first creates the account and the second is
// answered with false, which must reach the failure callback. The answers are logged at Error
// level as "True" and "False", so one of each is expected.
TEST_F(AccountGraphQL, CreateAnswersTheBooleanAndLogsIt) {
    GraphqlServices::AuthToken = token;
    int created = 0;
    int refused = 0;
    services->CreateUserMutation("Ada", "ada@example.com", [&] { ++created; }, [&] { ++refused; });
    ASSERT_TRUE(Settled(created));
    services->CreateUserMutation("Ada", "ada@example.com", [&] { ++created; }, [&] { ++refused; });
    ASSERT_TRUE(Settled(refused));   // the account exists already
    EXPECT_EQ(created, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "True"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "False"), 1);
    EXPECT_TRUE(log->Contains("graphql: User.CreateUser.Mutation, name: Ada, email: ada@example.com"));
}

// The answers are collected in a list rather than counted, so the comparison checks both the value
// and that there was a single answer. The 0 in the expected map is the number of days.
TEST_F(AccountGraphQL, ScheduleDeleteSendsZeroDaysAndAnswersItsBoolean) {
    GiveAccount();
    GraphqlServices::AuthToken = token;
    std::vector<bool> answers;
    services->ScheduleUserDelete([&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(Until([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Service().ScheduledDeletions(), (std::map<std::string, int>{{"uid-7", 0}}));
}

// A failed request reaches each operation's failure callback once and changes nothing.
enum class Failure { Status500, TimeOut, GraphQLErrors };
// Serves failure messages and also the test names built at the end of the suite, so changing a
// text here renames a test.
void PrintTo(Failure f, std::ostream* os) {
    *os << (f == Failure::Status500 ? "HTTP 500" : f == Failure::TimeOut ? "time-out" : "errors answer");
}

class FailedRequest : public AccountGraphQL, public ::testing::WithParamInterface<Failure> {
protected:
    // Called once the account is in place and before any request. A held request gets no answer,
    // so the limits are shortened to let the client give up within the test. The errors case
    // leaves HTTP working and puts the failure in the answer itself.
    void Break() {
        switch (GetParam()) {
            case Failure::Status500:
                secure->Server().SetFault(AccountService::Path, devbackend::Fault::Status(500, "down"));
                break;
            case Failure::TimeOut:
                eng::Http::SetLimits({std::chrono::milliseconds(2000), std::chrono::milliseconds(300)});
                secure->Server().SetFault(AccountService::Path, devbackend::Fault::Hold());
                break;
            case Failure::GraphQLErrors: Service().SetError("service unavailable"); break;
        }
    }
};

// All four operations are started together and each must fail by itself. ChangeUser already fails
// while loading the user, so its update is never reached.
TEST_P(FailedRequest, ReachesTheFailureCallbackOnceAndChangesNothing) {
    GiveAccount();
    // Read before the requests because the first call creates and stores an id; the comparison at
    // the end then shows that the failures left it alone.
    const std::string device = GraphqlServices::GetCloudDeviceId();
    const ordered_json before = *Service().Account("uid-7");
    GraphqlServices::AuthToken = token;
    Break();
    int user = 0, noUser = 0, changed = 0, unchanged = 0, created = 0, notCreated = 0;
    std::vector<bool> deleted;
    services->CurrentUserQuery([&](const bm::User&) { ++user; }, [&] { ++noUser; });
    services->ChangeUser("Bea", "", "", "", [&] { ++changed; }, [&] { ++unchanged; });
    services->CreateUserMutation("Bea", "", [&] { ++created; }, [&] { ++notCreated; });
    services->ScheduleUserDelete([&](bool ok) { deleted.push_back(ok); });
    // A sum of 4 could also come from 2 + 1 + 1 + 0, so the counts are checked one by one below,
    // after ten more frames in which a repeated callback would show.
    ASSERT_TRUE(Until([&] { return noUser + unchanged + notCreated + int(deleted.size()) == 4; }));
    Frames(10);
    EXPECT_EQ(user + changed + created, 0);
    EXPECT_EQ(noUser, 1);
    EXPECT_EQ(unchanged, 1);
    EXPECT_EQ(notCreated, 1);
    EXPECT_EQ(deleted, std::vector<bool>{false});
    EXPECT_EQ(*Service().Account("uid-7"), before);
    EXPECT_TRUE(Service().ScheduledDeletions().empty());
    EXPECT_EQ(GraphqlServices::GetCloudDeviceId(), device);
    EXPECT_EQ(GraphqlServices::AuthToken, token);
    // Only an answer with errors is expected to give this line, and just once, although all four
    // operations failed.
    if (GetParam() == Failure::GraphQLErrors) {
        EXPECT_EQ(log->Count(eng::LogLevel::Error, "there were an issue with deleting user"), 1);
    }
    // Lets go of the requests held in the time-out case before TearDown stops the server; the
    // other two kinds hold none.
    secure->Server().ReleaseHeld();
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailedRequest,
                         ::testing::Values(Failure::Status500, Failure::TimeOut, Failure::GraphQLErrors),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return eng::test::CaseName(name.str());
                         });

// Sixteen bytes make 24 Base64 characters, two of them "=" padding, which leaves 22. Each "+"
// taken out shortens the id further, so the lower bound of 16 leaves room for six of them. A "/"
// may stay, as the pattern allows.
TEST(CloudDeviceId, IsKeptShortWithoutPaddingOrPlusAndNewAfterDeletion) {
    eng::test::SaveFolderScope folder{"bm_device_id"};
    const std::string first = GraphqlServices::GetCloudDeviceId();
    EXPECT_EQ(GraphqlServices::GetCloudDeviceId(), first);
    EXPECT_EQ(eng::PlayerPrefs::GetString(GraphqlServices::CloudDeviceIdKey), first);
    EXPECT_LE(first.size(), 22u);
    EXPECT_GE(first.size(), 16u);   // 22 Base64 letters of 16 bytes, few of them "+"
    EXPECT_TRUE(std::regex_match(first, std::regex("[A-Za-z0-9/]+"))) << first;
    // With the stored value gone the next call must make a new id. An id still remembered in
    // memory would make the second equal the first and fail here.
    eng::PlayerPrefs::DeleteKey(GraphqlServices::CloudDeviceIdKey);
    const std::string second = GraphqlServices::GetCloudDeviceId();
    EXPECT_NE(second, first);
    EXPECT_EQ(GraphqlServices::GetCloudDeviceId(), second);
}

}  // namespace

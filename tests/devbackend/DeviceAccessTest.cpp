/*
 * Starts the development backend on a loopback port and checks over plain HTTP who may do what.
 * Device routes open to the token that registration handed out, while sending pushes and writing
 * the database need the admin credential. The fixture registers one device before each of its
 * tests, so the tests begin with a known device and its valid token. One table of requests covers
 * the device routes, a second test covers the admin routes, and the last checks the credential
 * file without starting a backend.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "devbackend/AdminCredential.h"
#include "devbackend/DevBackend.h"
#include "devbackend/cloud/Database.h"
#include "devbackend/cloud/Messaging.h"
#include "platform/services/CloudBackendProtocol.h"
#include "tests/testmain/CaseNames.h"
#include "tests/testmain/TestKit.h"

namespace {

using Json = nlohmann::ordered_json;
namespace wire = eng::cloudwire;

// The development backend as a local stranger meets it: it knows device ids (they are no secret),
// not a device's token nor the backend's admin credential.
class DeviceAccess : public ::testing::Test {
protected:
    // The first registration of a device needs no token, and its answer is where the token comes
    // from. A fatal failure here keeps the test body from running, so tests may rely on `token`
    // being set.
    void SetUp() override {
        ASSERT_TRUE(backend.Start()) << backend.Server().Error();
        httplib::Client client("127.0.0.1", backend.Server().Port());
        const auto registered = client.Post(std::string(wire::kMessagingRegister) + "?device=dev-1", "{}", "application/json");
        ASSERT_TRUE(registered);
        ASSERT_EQ(registered->status, 200);
        token = Json::parse(registered->body)["token"];
        ASSERT_FALSE(token.empty());
    }
    // An empty credential still yields an Authorization header; leaving the header out takes a
    // call without these headers.
    httplib::Headers Admin(const std::string& credential) const {
        return {{"Authorization", devbackend::AdminCredential::Header(credential)}};
    }

    // GoogleTest builds a new fixture for each test, so registrations, queued pushes and database
    // nodes don't carry over from one row to the next.
    devbackend::DevBackend backend;
    std::string token;
};

struct AccessCase {
    const char* what;
    const char* method;
    std::string target;   // "TOKEN" stands for the device's own token
    bool withToken;       // the device's token in place of TOKEN, else a stranger's guess
    int status;
};
// GoogleTest finds this by its name and prints the description in failures instead of the struct's
// raw bytes.
void PrintTo(const AccessCase& c, std::ostream* os) { *os << c.what; }

class DeviceRoutes : public DeviceAccess, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(DeviceRoutes, AnswerOnlyTheDeviceThatHoldsItsToken) {
    const AccessCase& c = GetParam();
    // Queued before the request under test, so a refused request has something it could wrongly
    // hand out or use up.
    backend.Group<devbackend::Messaging>().PushToToken(token, {{"data", {{"k", "v"}}}});
    std::string target = c.target;
    // The search is case-sensitive, so the query key stays and only its value changes:
    // "&token=TOKEN" becomes "&token=tok-guess" for a stranger. Targets without the placeholder go
    // out as written.
    if (const size_t at = target.find("TOKEN"); at != std::string::npos) target.replace(at, 5, c.withToken ? token : "tok-guess");
    httplib::Client to("127.0.0.1", backend.Server().Port());
    const auto answer = std::string(c.method) == "GET" ? to.Get(target) : to.Post(target, "{}", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status) << answer->body;
    // Both sides are booleans: whether the token shows in the answer, and whether it may. Only a
    // 200 to the token's holder outside the inbox may show it, so "token with its token" expects
    // true and "inbox with its token" false. This relies on the inbox path containing "inbox".
    EXPECT_EQ(answer->body.find(token) != std::string::npos, c.status == 200 && c.withToken && target.find("inbox") == std::string::npos)
        << "the token is given to its device only";
    // A granted inbox read is the one case in which the push may already have been handed over.
    // For the registering row the check below also shows that the old token and the queued push
    // outlive a second registration.
    const bool inboxRead = c.status == 200 && target.find("inbox") != std::string::npos;
    if (!inboxRead) {
        // The push still waits for its device.
        const auto own = to.Get(std::string(wire::kMessagingInbox) + "?device=dev-1&token=" + token);
        ASSERT_TRUE(own);
        EXPECT_NE(own->body.find("\"k\":\"v\""), std::string::npos) << own->body;
    }
}

// A refused inbox read gives 401, while the token and register routes give 403. The unknown dev-9
// gets the same 401 as dev-1 without a token, so the status doesn't tell which devices exist. The
// descriptions contain spaces, which GoogleTest doesn't allow in test names, hence CaseName.
INSTANTIATE_TEST_SUITE_P(
    Requests, DeviceRoutes,
    ::testing::Values(
        AccessCase{"inbox without a token", "GET", std::string(wire::kMessagingInbox) + "?device=dev-1", false, 401},
        AccessCase{"inbox with a guessed token", "GET", std::string(wire::kMessagingInbox) + "?device=dev-1&token=TOKEN", false, 401},
        AccessCase{"inbox with its token", "GET", std::string(wire::kMessagingInbox) + "?device=dev-1&token=TOKEN", true, 200},
        AccessCase{"inbox of an unknown device", "GET", std::string(wire::kMessagingInbox) + "?device=dev-9", false, 401},
        AccessCase{"token without a token", "GET", std::string(wire::kMessagingToken) + "?device=dev-1", false, 403},
        AccessCase{"token with a guessed token", "GET", std::string(wire::kMessagingToken) + "?device=dev-1&token=TOKEN", false, 403},
        AccessCase{"token with its token", "GET", std::string(wire::kMessagingToken) + "?device=dev-1&token=TOKEN", true, 200},
        AccessCase{"registering again without a token", "POST", std::string(wire::kMessagingRegister) + "?device=dev-1", false, 403},
        AccessCase{"registering again with its token", "POST", std::string(wire::kMessagingRegister) + "?device=dev-1&token=TOKEN", true,
                   200}),
    [](const auto& info) { return eng::test::CaseName(info.param.what); });

TEST_F(DeviceAccess, PushesAndDatabaseWritesNeedTheAdminCredential) {
    httplib::Client to("127.0.0.1", backend.Server().Port());
    const Json push = {{"token", token}, {"message", {{"data", {{"k", "v"}}}}}};
    // For the push, the empty string means no Authorization header at all and "not-it" means a
    // wrong one. The database write sends the header in both rounds.
    for (const std::string& credential : {std::string(), std::string("not-it")}) {
        const auto refused = credential.empty() ? to.Post(wire::kMessagingSend, push.dump(), "application/json")
                                                : to.Post(wire::kMessagingSend, Admin(credential), push.dump(), "application/json");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 401);
        const auto write = to.Put(std::string(wire::kDatabase) + "Users/dev-1", Admin(credential), R"({"Firebase":{"k":"x"}})",
                                  "application/json");
        ASSERT_TRUE(write);
        EXPECT_EQ(write->status, 401);
    }
    // Looked up before the permitted write below, so a node found here could only come from a
    // refused one.
    EXPECT_FALSE(backend.Group<devbackend::Database>().Value("Users/dev-1").has_value());

    const std::string admin = backend.Admin().Text();
    const auto sent = to.Post(wire::kMessagingSend, Admin(admin), push.dump(), "application/json");
    ASSERT_TRUE(sent);
    EXPECT_EQ(Json::parse(sent->body)["delivered"], 1);
    const auto written = to.Put(std::string(wire::kDatabase) + "Users/dev-1", Admin(admin), R"({"Firebase":{"k":"x"}})", "application/json");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->status, 200);
    EXPECT_EQ(backend.Group<devbackend::Database>().Value("Users/dev-1"), Json::parse(R"({"Firebase":{"k":"x"}})"));
    // Reading the node stays open: the device reads its own without a credential.
    const auto read = to.Get(std::string(wire::kDatabase) + "Users/dev-1?after=-1");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, 200);
}

TEST(AdminCredentialFile, IsMadeForItsOwnerAloneAndReadBackByTheTools) {
    eng::test::TempDir dir("bm-admin-credential");
    const std::filesystem::path file = dir.path() / "admin";
    devbackend::AdminCredential made;
    ASSERT_TRUE(made.UseFile(file));
    const auto perms = std::filesystem::status(file).permissions();
    // The mask covers the group and other bits, 0077 in octal. Mode 0600 leaves 0 and passes; 0640
    // would leave 0040 and fail.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all), std::filesystem::perms::none);
    EXPECT_EQ(devbackend::AdminCredential::Read(file), made.Text());
    // A later backend on the same file takes the same credential.
    devbackend::AdminCredential later;
    // Two new objects start with different credentials, so the equality after UseFile shows that
    // the file's content replaced the later one's own.
    EXPECT_NE(later.Text(), made.Text());
    ASSERT_TRUE(later.UseFile(file));
    EXPECT_EQ(later.Text(), made.Text());
    std::string error;
    EXPECT_FALSE(devbackend::AdminCredential::Read(dir.path() / "none", &error).has_value());
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    eng::test::WriteFile(dir.path() / "empty", "");
    devbackend::AdminCredential fromEmpty;
    // A file that exists but is empty is an error, not an empty credential.
    EXPECT_FALSE(fromEmpty.UseFile(dir.path() / "empty", &error));
    EXPECT_NE(error.find("holds no admin credential"), std::string::npos);
}

}  // namespace

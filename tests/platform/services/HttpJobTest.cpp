/*
 * Covers the HTTP layer from text to traffic: query escaping, the rule for refusing addresses,
 * form encoding, and jobs run against a server on this machine. A job does nothing until Send, and
 * then has to be polled before it reports a result. Server and jobs meet through real requests, so
 * the tests wait on conditions with a time limit, not on fixed pauses.
 */
#include <gtest/gtest.h>

#include <string>

#include "devbackend/LoopbackServer.h"
#include "platform/services/Http.h"
#include "platform/services/HttpJob.h"
#include "tests/testmain/HttpTestKit.h"

namespace {

using eng::Http;
using eng::HttpJob;
using eng::HttpResult;

struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped;
};
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class QueryEscaping : public ::testing::TestWithParam<EscapeCase> {};

// Letters, digits and "-._~" pass through; other bytes become % and two uppercase hex digits. A
// space is %20 and not +, so a literal plus has to become %2B.
TEST_P(QueryEscaping, EncodesEverythingOutsideTheUnreservedSet) {
    EXPECT_EQ(Http::EscapeQuery(GetParam().text), GetParam().escaped);
}

// Escaping works on UTF-8 bytes, not characters: "ñ" gives two escapes, C3 B1, and "€" gives
// three, E2 82 AC.
INSTANTIATE_TEST_SUITE_P(
    Table, QueryEscaping,
    ::testing::Values(EscapeCase{"Unreserved", "AZaz09-._~", "AZaz09-._~"}, EscapeCase{"Space", "x y", "x%20y"},
                      EscapeCase{"PairAndFragment", "1&b=2#top", "1%26b%3D2%23top"},
                      EscapeCase{"PathAndQuery", "../a?b", "..%2Fa%3Fb"}, EscapeCase{"Plus", "a+b", "a%2Bb"},
                      EscapeCase{"Utf8", "ñ€", "%C3%B1%E2%82%AC"}, EscapeCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct AddressCase {
    const char* name;
    std::string url;
    bool refused;
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class TransportRules : public ::testing::TestWithParam<AddressCase> {};

// RefusalOf gives a reason or nothing; the test compares only whether there is one, not its
// wording.
TEST_P(TransportRules, PlainHttpGoesOnlyToThisMachine) {
    EXPECT_EQ(Http::RefusalOf(GetParam().url).has_value(), GetParam().refused) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TransportRules,
    ::testing::Values(AddressCase{"LoopbackAddress", "http://127.0.0.1:8080/a", false},
                      AddressCase{"OtherLoopbackAddress", "http://127.4.5.6/", false},
                      AddressCase{"LocalhostName", "http://LocalHost:1/x", false},
                      AddressCase{"LoopbackV6", "http://[::1]:9/", false},
                      AddressCase{"HttpsAnywhere", "https://example.com/api", false},
                      AddressCase{"HttpElsewhere", "http://example.com/api", true},
                      AddressCase{"HttpToAnAddressElsewhere", "http://10.0.0.1/", true},
                      AddressCase{"LoopbackLookalikeName", "http://127.0.0.1.example.com/", true},
                      AddressCase{"FileScheme", "file:///etc/passwd", true},
                      AddressCase{"NoAddress", "not a url", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpForm, EncodesFieldsInTheirOrder) {
    eng::HttpForm form;
    form.AddField("name", "a b");
    form.AddField("code", "x&y=z");
    EXPECT_EQ(form.UrlEncoded(), "name=a%20b&code=x%26y%3Dz");
    EXPECT_FALSE(form.HasBinaryData());
    // The explicit length 2 is needed because the data starts with a zero byte, at which a plain
    // literal would end.
    form.AddBinaryData("file", std::string("\0\1", 2));
    EXPECT_TRUE(form.HasBinaryData());
}

class HttpJobs : public ::testing::Test {
protected:
    void SetUp() override {
        // The route is registered before the server starts, so it is there for the first request.
        server.Get("/hello", [](const httplib::Request&, httplib::Response& r) { r.set_content("hi", "text/plain"); });
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override { Http::ResetForTests(); }
    devbackend::LoopbackServer server;
};

TEST_F(HttpJobs, AJobFinishesOnlyOnceSentAndPolled) {
    auto job = HttpJob::Get(server.BaseUrl() + "/hello");
    EXPECT_FALSE(job->isDone());   // not sent
    job->Send();
    // Success is asserted first, so a job that timed out does not go on to the result checks.
    ASSERT_TRUE(eng::test::WaitForJob(*job));
    EXPECT_EQ(job->Result(), HttpResult::Success);
    EXPECT_EQ(job->Code(), 200);
    EXPECT_EQ(job->Text(), "hi");
    EXPECT_EQ(job->Error(), "");
    EXPECT_EQ(HttpJob::Running(), 0);
}

TEST_F(HttpJobs, AnAbortedJobNeverFinishes) {
    // Hold keeps the request waiting at the server, which gives the test a job that is surely
    // under way when it is aborted.
    server.SetFault("/hello", devbackend::Fault::Hold());
    auto job = HttpJob::Get(server.BaseUrl() + "/hello");
    job->Send();
    // The deadline of 10 seconds turns a request that never arrives into a failed assertion below
    // instead of an endless loop.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.HeldCount() == 0 && std::chrono::steady_clock::now() < end) {
        EXPECT_FALSE(job->isDone());
        HttpJob::WaitForTraffic(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(server.HeldCount(), 1);
    job->Abort();
    // Released after the abort, so an answer that comes late must still not finish the job: it
    // stays InProgress, yet no longer counts as running.
    server.ReleaseHeld();
    EXPECT_FALSE(job->isDone());
    EXPECT_EQ(job->Result(), HttpResult::InProgress);
    EXPECT_EQ(HttpJob::Running(), 0);
}

TEST_F(HttpJobs, ARefusedAddressFinishesAtOnceWithoutTraffic) {
    auto job = HttpJob::Get("http://example.com/hello");
    job->Send();
    // Checked straight after Send with no wait, so the refusal has to be settled inside Send
    // itself.
    EXPECT_TRUE(job->isDone());
    EXPECT_EQ(job->Result(), HttpResult::ConnectionError);
    EXPECT_NE(job->Error().find("only to this machine"), std::string::npos) << job->Error();
    EXPECT_EQ(HttpJob::Running(), 0);
}

}  // namespace

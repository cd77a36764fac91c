/*
 * Exercises HttpRequestCore over real sockets, with a server in the same process playing the other
 * end. A test sends through core with the action made by Record(), steps the engine until enough
 * answers have come, then checks the copies in answers. The /echo handler sends back as JSON what
 * reached it, so the method, target, body and sections are checked as they arrived and not as they
 * were asked for. Routes are mounted before the server starts, and faults are set before the
 * request they should hit. Further fixtures add failing servers and TLS with certificates from two
 * authorities.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devbackend/LoopbackServer.h"
#include "devbackend/TestCertificates.h"
#include "online/http/HttpRequestCore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/Http.h"
#include "tests/testmain/HttpTestKit.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::HttpRequestCore;
using eng::HttpResult;

// What an action was handed, copied while the request lived.
struct Answer {
    HttpResult result = HttpResult::InProgress;
    long code = 0;
    std::string error;
    std::string body;
    // Frame in which the action ran, compared with the frame of the call to show that the answer
    // came later.
    int64_t frame = -1;
};

// Answers what it received: method, raw target, body, content type and multipart sections.
void Echo(const httplib::Request& request, httplib::Response& response) {
    nlohmann::json echoed = {{"method", request.method},
                             {"target", request.target},
                             {"body", request.body},
                             {"contentType", request.get_header_value("Content-Type")},
                             {"sections", nlohmann::json::array()}};
    // httplib keeps the sections in a multimap keyed by name, so they are listed by name and not
    // in the order sent: "file" comes before "name" even when "name" was added first.
    for (const auto& [name, section] : request.files)
        echoed["sections"].push_back({{"name", name}, {"fileName", section.filename}, {"data", section.content},
                                      {"contentType", section.content_type}});
    // dump() throws on strings that are not valid UTF-8, so binary test data has to stay valid
    // UTF-8, as the bytes 01 02 00 03 are.
    response.set_content(echoed.dump(), "application/json");
}

class HttpCore : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<eng::Engine>();
        // The pointer is borrowed from the game object. Tests that destroy the object must not use
        // core afterwards.
        core = eng::GameObject::Create("HttpRequestCore")->AddComponent<HttpRequestCore>();
    }
    void TearDown() override {
        // The engine goes first, while answers and any server held by a derived fixture still
        // exist, because members are destroyed only after TearDown. The limits and trusted
        // authorities are set through static calls that no test undoes itself, so the reset
        // belongs here, where it runs for every test.
        engine.reset();
        eng::Http::ResetForTests();
    }

    // Static and given the server as an argument, so that fixtures with a member server and tests
    // with a local one mount the same routes. Call it before Start().
    static void MountEcho(devbackend::LoopbackServer& server) {
        server.Get("/echo", Echo);
        server.Post("/echo", Echo);
        server.Patch("/echo", Echo);
        // An HTTP failure that still carries a body, to show that code and body both reach the
        // action.
        server.Get("/broken", [](const httplib::Request&, httplib::Response& r) {
            r.status = 500;
            r.set_content("{\"error\":\"boom\"}", "application/json");
        });
    }

    // Every action made here appends to the same vector, so the order of answers is the order in
    // which actions ran, whatever the order of sending. The lambda holds this and must not run
    // after the fixture is gone.
    HttpRequestCore::Action Record() {
        return [this](const eng::HttpJob& request) {
            answers.push_back(Answer{request.Result(), request.Code(), request.Error(), request.Text(),
                                     eng::Time::FrameCount()});
        };
    }

    // Steps a fixed number of frames whatever happens. Used after an answer, it gives an unwanted
    // second call the chance to show itself.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }

    // count is the total since the test began, not the number of new answers: after one answer,
    // Answered(2) waits for one more. A surplus also satisfies it, so tests that need exactly one
    // check the size themselves.
    bool Answered(size_t count = 1) {
        return eng::test::StepUntilAnswered(*engine, [&] { return answers.size() >= count; });
    }

    // Throws if the body is not JSON, so it is meant for answers from /echo that arrived whole.
    static nlohmann::json Echoed(const Answer& answer) { return nlohmann::json::parse(answer.body); }

    std::unique_ptr<eng::Engine> engine;
    HttpRequestCore* core = nullptr;
    std::vector<Answer> answers;
};

class HttpCoreOnLoopback : public HttpCore {
protected:
    void SetUp() override {
        HttpCore::SetUp();
        MountEcho(server);
        // A fatal failure in SetUp keeps the test body from running, so no test sends to a server
        // that did not start.
        ASSERT_TRUE(server.Start()) << server.Error();
    }
    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }
    // Destroyed after TearDown has reset the engine, so it outlives the requests a test leaves
    // behind.
    devbackend::LoopbackServer server;
};

struct QueryCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    HttpRequestCore::Parameters parameters;
    std::string query;
};
// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// case.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

// Needs no engine or server, since ProcessParameters is called as a static function on plain data.
class QueryText : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QueryText, JoinsEscapedPairsInTheOrderAdded) {
    EXPECT_EQ(HttpRequestCore::ProcessParameters(GetParam().parameters), GetParam().query);
}

// Pairs keep the order they were added in, and both keys and values are escaped. In "1&admin=1#x"
// the characters &, = and # become %26, %3D and %23, so the text stays one value and cannot start
// another pair or a fragment. A space becomes %20, not a plus sign, and no pairs give no question
// mark.
INSTANTIATE_TEST_SUITE_P(
    Table, QueryText,
    ::testing::Values(QueryCase{"Empty", {}, ""}, QueryCase{"TwoPairs", {{"a", "1"}, {"b", "x y"}}, "?a=1&b=x%20y"},
                      QueryCase{"AddedOrderNotSorted", {{"z", "1"}, {"a", "2"}}, "?z=1&a=2"},
                      QueryCase{"ValueCannotAddPairs", {{"code", "1&admin=1#x"}}, "?code=1%26admin%3D1%23x"},
                      QueryCase{"KeyEscapedToo", {{"a b", "c"}}, "?a%20b=c"},
                      QueryCase{"EmptyValue", {{"a", ""}}, "?a="}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpCoreOnLoopback, AGetSendsItsQueryAndAnswersInALaterFrame) {
    // Read before the call, so the strict comparison below fails if the action runs in the same
    // frame.
    const int64_t asked = eng::Time::FrameCount();
    core->HTTPGET(Url("/echo"), {{"a", "1"}, {"b", "x y"}}, Record());
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(Answered());
    // Three more frames, so that a repeated call of the action would raise the size above one.
    Frames(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_GT(answers[0].frame, asked);
    EXPECT_EQ(answers[0].result, HttpResult::Success);
    EXPECT_EQ(answers[0].code, 200);
    EXPECT_EQ(Echoed(answers[0])["target"], "/echo?a=1&b=x%20y");
    EXPECT_EQ(Echoed(answers[0])["method"], "GET");
}

// Covers an empty parameter list and the overload without one; both must leave the target at
// exactly "/echo".
TEST_F(HttpCoreOnLoopback, AGetWithoutParametersSendsNoQuestionMark) {
    core->HTTPGET(Url("/echo"), {}, Record());
    core->HTTPGET(Url("/echo"), Record());
    ASSERT_TRUE(Answered(2));
    for (const Answer& a : answers) EXPECT_EQ(Echoed(a)["target"], "/echo");
}

TEST_F(HttpCoreOnLoopback, ASendWithoutAnActionStartsNothing) {
    core->HTTPGET(Url("/echo"), {{"a", "1"}}, nullptr);
    core->HTTPPOST(Url("/echo"), eng::HttpForm{}, nullptr);
    core->HTTPPATCH(Url("/echo"), eng::HttpForm{}, nullptr);
    // Checked before any frame is stepped: the three calls must not have started a job at all.
    EXPECT_EQ(eng::HttpJob::Running(), 0);
    // A request sent after them is the first to arrive.
    core->HTTPGET(Url("/echo"), {{"after", "1"}}, Record());
    ASSERT_TRUE(Answered());
    const auto arrived = server.Requests();
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].target, "/echo?after=1");
}

TEST_F(HttpCoreOnLoopback, APostSendsItsFormUrlEncodedAndAPatchChangesTheMethod) {
    eng::HttpForm form;
    form.AddField("code", "A B&c");
    form.AddField("device", "d1");
    core->HTTPPOST(Url("/echo"), form, Record());
    // Waiting here fixes the order, so answers[0] is the POST and answers[1] the PATCH, as the
    // loop below assumes.
    ASSERT_TRUE(Answered());
    core->HTTPPATCH(Url("/echo"), form, Record());
    ASSERT_TRUE(Answered(2));
    for (size_t i = 0; i < 2; ++i) {
        const nlohmann::json echoed = Echoed(answers[i]);
        EXPECT_EQ(echoed["method"], i == 0 ? "POST" : "PATCH");
        // Both sends use the same form object and must give the same body, so sending may not use
        // the form up. "A B&c" becomes A%20B%26c, and the bare & only separates fields.
        EXPECT_EQ(echoed["body"], "code=A%20B%26c&device=d1");
        EXPECT_EQ(echoed["contentType"], "application/x-www-form-urlencoded");
    }
}

TEST_F(HttpCoreOnLoopback, BinaryDataAndSectionsGoAsMultipart) {
    eng::HttpForm form;
    form.AddField("name", "snap");
    // The length is given because the data holds a zero byte; built from the literal alone, the
    // string would end after two bytes.
    form.AddBinaryData("file", std::string("\x01\x02\x00\x03", 4), "snap.txt", "text/plain");
    core->HTTPPOST(Url("/echo"), form, Record());
    ASSERT_TRUE(Answered(1));
    core->HTTPPOST(Url("/echo"), std::vector<eng::MultipartSection>{{"part", "data", "", ""}}, Record());
    ASSERT_TRUE(Answered(2));
    for (const Answer& a : answers) {
        const nlohmann::json echoed = Echoed(a);
        // Only the prefix is compared, as the boundary that follows it is not fixed by the test.
        EXPECT_TRUE(echoed["contentType"].get<std::string>().starts_with("multipart/form-data; boundary="));
    }
    // Adding binary data turns the whole form into multipart, so the plain field "name" arrives as
    // a section too. The indices follow the echo's order by name.
    const nlohmann::json first = Echoed(answers[0])["sections"];
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]["name"], "file");
    EXPECT_EQ(first[0]["fileName"], "snap.txt");
    EXPECT_EQ(first[0]["contentType"], "text/plain");
    EXPECT_EQ(first[0]["data"], std::string("\x01\x02\x00\x03", 4));
    EXPECT_EQ(first[1]["name"], "name");
    EXPECT_EQ(first[1]["data"], "snap");
    const nlohmann::json second = Echoed(answers[1])["sections"];
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["name"], "part");
    EXPECT_EQ(second[0]["data"], "data");
}

struct FailureCase {
    const char* name;
    std::string path;
    // Empty means that the server answers as its routes say.
    std::optional<devbackend::Fault> fault;
    bool closedPort;
    HttpResult result;
    long code;
    std::string body;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// HttpCore already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class HttpCoreFailures : public HttpCore, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpCoreFailures, TheActionRunsOnceWithWhatHappened) {
    const FailureCase& c = GetParam();
    devbackend::LoopbackServer server;
    MountEcho(server);
    ASSERT_TRUE(server.Start());
    if (c.fault) server.SetFault(c.path, *c.fault);
    // Taken while the server runs, so the closed-port case still aims at the port it had.
    const std::string url = server.BaseUrl() + c.path;
    if (c.closedPort) server.Stop();   // nothing listens on the port any more
    // Must precede the request. The held case ends only through these limits, because its answer
    // is released after the action has already run.
    eng::Http::SetLimits({std::chrono::milliseconds(2000), std::chrono::milliseconds(400)});

    core->HTTPGET(url, Record());
    ASSERT_TRUE(Answered());
    // Further frames before the size check, to catch an action that runs twice.
    Frames(5);
    server.ReleaseHeld();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, c.result) << answers[0].error;
    EXPECT_EQ(answers[0].code, c.code);
    EXPECT_EQ(answers[0].body, c.body);
    // Only the presence of an error text is required, not its wording.
    if (c.result != HttpResult::Success) {
        EXPECT_FALSE(answers[0].error.empty());
    }
}

// A connection error has code 0 and an empty body, while a 500 is a protocol error that keeps
// both. A malformed body still counts as Success with code 200: the exchange itself worked, and
// reading the body is left to the caller.
INSTANTIATE_TEST_SUITE_P(
    Table, HttpCoreFailures,
    ::testing::Values(
        FailureCase{"ClosedPort", "/echo", std::nullopt, true, HttpResult::ConnectionError, 0, ""},
        FailureCase{"ServerError", "/broken", std::nullopt, false, HttpResult::ProtocolError, 500, "{\"error\":\"boom\"}"},
        FailureCase{"MalformedBody", "/echo", devbackend::Fault::Malformed(), false, HttpResult::Success, 200,
                    devbackend::Fault::Malformed().body},
        FailureCase{"SilentServerTimesOut", "/echo", devbackend::Fault::Hold(), false, HttpResult::ConnectionError, 0,
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Plain http works for the loopback server in the other tests but not for another host. The
// refusal takes the usual path: the action still runs in a later frame, with code 0, and no job
// stays behind.
TEST_F(HttpCore, PlainHttpElsewhereIsRefusedBeforeAnythingIsSent) {
    core->HTTPGET("http://example.com/api/claimV2/", {{"code", "x"}}, Record());
    EXPECT_TRUE(answers.empty());   // never inside the call
    ASSERT_TRUE(Answered());
    EXPECT_EQ(answers[0].result, HttpResult::ConnectionError);
    EXPECT_EQ(answers[0].code, 0);
    EXPECT_EQ(eng::HttpJob::Running(), 0);
}

TEST_F(HttpCoreOnLoopback, RequestsStopWithTheComponentAndTheirActionsAreNeverCalled) {
    server.SetFault("/echo", devbackend::Fault::Hold());
    core->HTTPGET(Url("/echo"), Record());
    // The request must have reached the server before the object is destroyed; otherwise the test
    // would not cover a request in progress.
    ASSERT_TRUE(eng::test::StepUntilAnswered(*engine, [&] { return server.HeldCount() == 1; }));
    eng::Destroy(core->gameObject());
    Frames(2);
    server.ReleaseHeld();
    // The answer is now free to arrive, and twenty frames give it time to reach the action if the
    // request had outlived its component.
    Frames(20);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(eng::HttpJob::Running(), 0);
}

TEST_F(HttpCoreOnLoopback, ActionsComeInTheOrderTheRequestsFinish) {
    // Only one request is held. Waiting until it is held makes sure that "first" uses up the fault
    // and "second" is answered at once.
    server.SetFault("/echo", devbackend::Fault::Hold().Times(1));
    core->HTTPGET(Url("/echo"), {{"n", "first"}}, Record());
    ASSERT_TRUE(eng::test::StepUntilAnswered(*engine, [&] { return server.HeldCount() == 1; }));
    core->HTTPGET(Url("/echo"), {{"n", "second"}}, Record());
    ASSERT_TRUE(Answered(1));
    server.ReleaseHeld();
    ASSERT_TRUE(Answered(2));
    EXPECT_EQ(Echoed(answers[0])["target"], "/echo?n=second");
    EXPECT_EQ(Echoed(answers[1])["target"], "/echo?n=first");
}

TEST_F(HttpCore, TheInstanceIsFoundAmongTheLoadedObjectsAndNeverMade) {
    EXPECT_EQ(HttpRequestCore::Instance(), core);
    eng::Destroy(core->gameObject());
    // Steps one frame after Destroy before looking again.
    Frames(1);
    EXPECT_EQ(HttpRequestCore::Instance(), nullptr);
    // Also shows that the Instance() call just above did not create a component.
    EXPECT_EQ(eng::GameObject::FindObjectOfType<HttpRequestCore>(), nullptr);
}

// The test authority's server answers; a server of another authority, or one whose certificate
// names another host, is a connection error and its body never reaches the action.
class HttpCoreOverTls : public HttpCore {
protected:
    void SetUp() override {
        HttpCore::SetUp();
        ASSERT_TRUE(authority.Valid() && stranger.Valid());
        // Both certificates are written out so that a test can choose which authority the client
        // trusts without changing the server.
        ASSERT_TRUE(authority.WriteCertificate(folder.path() / "ca.pem"));
        ASSERT_TRUE(stranger.WriteCertificate(folder.path() / "other-ca.pem"));
    }
    // Starts a server whose certificate is signed by the given authority for just these host names
    // and addresses. The caller owns it and must keep it alive while requests run.
    std::unique_ptr<devbackend::LoopbackServer> Serve(const devbackend::CertificateAuthority& by,
                                                      std::vector<std::string> names, std::vector<std::string> ips) {
        auto server = std::make_unique<devbackend::LoopbackServer>(by.Issue(names, ips));
        MountEcho(*server);
        // EXPECT instead of ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(server->Start()) << server->Error();
        return server;
    }
    devbackend::CertificateAuthority authority{"Test authority"};
    devbackend::CertificateAuthority stranger{"Another authority"};
    eng::test::TempDir folder{"bm-tls"};
};

TEST_F(HttpCoreOverTls, TheTestAuthoritysServerAnswers) {
    auto server = Serve(authority, {"localhost"}, {"127.0.0.1"});
    eng::Http::SetTrustedAuthorities(folder.path() / "ca.pem");
    core->HTTPGET(server->BaseUrl() + "/echo", {{"a", "1"}}, Record());
    ASSERT_TRUE(Answered());
    EXPECT_EQ(answers[0].result, HttpResult::Success) << answers[0].error;
    EXPECT_EQ(Echoed(answers[0])["target"], "/echo?a=1");
}

TEST_F(HttpCoreOverTls, AnotherAuthorityOrHostNameIsAConnectionError) {
    // No address is listed in the certificate, which the second request below relies on.
    auto server = Serve(authority, {"localhost"}, {});
    eng::Http::SetTrustedAuthorities(folder.path() / "other-ca.pem");
    core->HTTPGET(server->BaseUrl() + "/echo", Record());
    ASSERT_TRUE(Answered());
    // Changed only after the first answer, so each request meets one setting: first the wrong
    // authority, then the right one with a host the certificate does not cover.
    eng::Http::SetTrustedAuthorities(folder.path() / "ca.pem");
    // The certificate names only "localhost"; the address is not in it.
    core->HTTPGET("https://127.0.0.1:" + std::to_string(server->Port()) + "/echo", Record());
    ASSERT_TRUE(Answered(2));
    for (const Answer& a : answers) {
        EXPECT_EQ(a.result, HttpResult::ConnectionError);
        EXPECT_EQ(a.body, "");
        EXPECT_EQ(a.code, 0);
    }
    // The connection fails during the handshake, before any request is sent, so the server has
    // nothing recorded for the path.
    EXPECT_TRUE(server->RequestsTo("/echo").empty());
}

}  // namespace

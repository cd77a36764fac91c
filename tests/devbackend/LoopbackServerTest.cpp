/*
 * Tests the loopback HTTP server under the development backend: its request log, injected faults,
 * body bound, and stopping and port handling. Most tests send an HttpJob, wait for it, then
 * compare the answer with what the server logged. Where a request has to stay unfinished, the test
 * keeps polling the job, since polling is what moves its traffic on. A raw TCP client covers what
 * HttpJob can't show, such as a body sent in halves or one cut short by a refusal. The last tests
 * run the whole backend to see that it applies the same limits and log rules.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "devbackend/DevBackend.h"
#include "devbackend/LoopbackServer.h"
#include "devbackend/cloud/Dependencies.h"
#include "platform/services/HttpJob.h"
#include "tests/testmain/HttpTestKit.h"

namespace {

using devbackend::Fault;
using devbackend::LoopbackServer;
using eng::HttpJob;
using eng::HttpResult;
using namespace std::chrono_literals;

// Gives each test a running server with two routes on one path: GET answers a fixed "A" and POST
// echoes its body. The echo lets a test see from the answer alone what the server received.
class Loopback : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/a", [](const httplib::Request&, httplib::Response& r) { r.set_content("A", "text/plain"); });
        server.Post("/a", [](const httplib::Request& q, httplib::Response& r) { r.set_content(q.body, "text/plain"); });
        ASSERT_TRUE(server.Start()) << server.Error();
    }
    // Returns with the request under way, not finished, so a test can look at the server in
    // between. The caller has to wait for or poll the job before reading its result.
    std::shared_ptr<HttpJob> Get(const std::string& path) {
        auto job = HttpJob::Get(server.BaseUrl() + path);
        job->Send();
        return job;
    }
    LoopbackServer server;
};

// Each job is finished before the next is sent, which fixes the arrival order that the indexes
// below depend on.
TEST_F(Loopback, KeepsEveryRequestInArrivalOrderWithItsRawTargetAndBody) {
    auto first = Get("/a?x=1%202");
    ASSERT_TRUE(eng::test::WaitForJob(*first));
    eng::HttpForm form;
    form.AddField("k", "v");
    auto second = HttpJob::Post(server.BaseUrl() + "/a", form);
    second->Send();
    ASSERT_TRUE(eng::test::WaitForJob(*second));
    auto missing = Get("/nowhere");
    ASSERT_TRUE(eng::test::WaitForJob(*missing));

    EXPECT_EQ(second->Text(), "k=v");
    EXPECT_EQ(missing->Result(), HttpResult::ProtocolError);
    EXPECT_EQ(missing->Code(), 404);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].sequence, 1u);
    // The target keeps its query and its %20 undecoded, while the path has neither. RequestsTo
    // compares the path, so the GET with a query and the POST both count for "/a".
    EXPECT_EQ(requests[0].target, "/a?x=1%202");
    EXPECT_EQ(requests[0].path, "/a");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, "k=v");
    EXPECT_EQ(requests[1].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[2].path, "/nowhere");
    EXPECT_EQ(server.RequestsTo("/a").size(), 2u);
}

TEST_F(Loopback, AFaultAnswersForItsPrefixAndMethodAsOftenAsAsked) {
    // The count is used up by matching requests: rounds 0 and 1 get 503, and round 2 reaches the
    // route and gets "A".
    server.SetFault("/a", Fault::Status(503, "{\"error\":\"later\"}").ForMethod("GET").Times(2));
    for (int i = 0; i < 3; ++i) {
        auto job = Get("/a");
        ASSERT_TRUE(eng::test::WaitForJob(*job));
        EXPECT_EQ(job->Code(), i < 2 ? 503 : 200) << i;
        EXPECT_EQ(job->Text(), i < 2 ? "{\"error\":\"later\"}" : "A");
    }
    eng::HttpForm form;
    form.AddField("k", "v");
    // A malformed answer still has status 200, so only its body gives it away.
    server.SetFault("/a", Fault::Malformed().ForMethod("POST"));
    auto post = HttpJob::Post(server.BaseUrl() + "/a", form);
    post->Send();
    ASSERT_TRUE(eng::test::WaitForJob(*post));
    EXPECT_EQ(post->Code(), 200);
    EXPECT_EQ(post->Text(), Fault::Malformed().body);
    server.ClearFaults();
    auto clean = Get("/a");
    ASSERT_TRUE(eng::test::WaitForJob(*clean));
    EXPECT_EQ(clean->Text(), "A");
}

TEST_F(Loopback, AHeldRequestAnswersOnceReleased) {
    server.SetFault("/a", Fault::Hold());
    auto job = Get("/a");
    const auto end = std::chrono::steady_clock::now() + 10s;
    // isDone moves the transfer on, and without it the request might never reach the server. The
    // deadline turns a request that never arrives into a failed assertion instead of an endless
    // loop.
    while (server.HeldCount() == 0 && std::chrono::steady_clock::now() < end) {
        job->isDone();
        HttpJob::WaitForTraffic(5ms);
    }
    ASSERT_EQ(server.HeldCount(), 1);
    EXPECT_FALSE(job->isDone());
    server.ReleaseHeld();
    ASSERT_TRUE(eng::test::WaitForJob(*job));
    // Holding only postpones the request: once released it goes to its normal route and gets that
    // route's answer.
    EXPECT_EQ(job->Text(), "A");
    EXPECT_EQ(server.HeldCount(), 0);
}

TEST_F(Loopback, ADelayedRequestStillAnswers) {
    // Only the answer is checked, not the time it took, so a slow machine can't fail this test.
    server.SetFault("/a", Fault::Delay(50ms));
    auto job = Get("/a");
    ASSERT_TRUE(eng::test::WaitForJob(*job));
    EXPECT_EQ(job->Text(), "A");
}

// A bare TCP client, so a test can send a request's head and its body apart.
class RawClient {
public:
    // A failed socket or connect shows only through Connected(), which callers check before
    // sending. The destructor still closes a socket that was opened but never connected.
    explicit RawClient(int port) : fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
        // Ten seconds and no microseconds. A silent server then makes recv fail, so ReadUntil
        // returns false instead of blocking the test run.
        timeval most{10, 0};
        if (connected) ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &most, sizeof most);
    }
    ~RawClient() {
        if (fd >= 0) ::close(fd);
    }
    // The object owns its descriptor; a copy would close the same number a second time.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return connected; }
    bool Send(const std::string& bytes) const {
        // MSG_NOSIGNAL makes a send to a closed connection return an error; otherwise SIGPIPE
        // would end the whole test process. A partial send counts as failure too.
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Reads until `text` has come (true) or the server closes or goes quiet (false); `got` keeps all read.
    bool ReadUntil(const std::string& text) {
        char buffer[512];
        // The search covers everything read so far, so a text split across two receives is still
        // found, and one that has already come returns true without reading. Bytes after the match
        // stay in `got` for the next call.
        while (got.find(text) == std::string::npos) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            got.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }
    std::string got;

private:
    int fd;
    bool connected = false;
};

TEST_F(Loopback, ARequestIsListedOnlyOnceItsWholeBodyHasCome) {
    RawClient client(server.Port());
    ASSERT_TRUE(client.Connected());
    // The server says "continue" once it has read the head, right before it routes the request.
    ASSERT_TRUE(client.Send("POST /a HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\n"
                            "Content-Length: 6\r\nExpect: 100-continue\r\n\r\n"));
    ASSERT_TRUE(client.ReadUntil("100 Continue\r\n\r\n")) << client.got;
    // Three of the six announced bytes. The wait that follows is meant to run out its 500 ms,
    // because the request isn't complete yet.
    ASSERT_TRUE(client.Send("abc"));
    // The streamed message is evaluated only when the expectation fails, and by then a request is
    // listed, so at(0) has an element to read.
    EXPECT_FALSE(server.WaitForRequests("/a", 1, 500ms)) << "listed with the body \"" << server.Requests().at(0).body << '"';
    ASSERT_TRUE(client.Send("def"));
    ASSERT_TRUE(server.WaitForRequests("/a", 1, 10s));
    EXPECT_EQ(server.RequestsTo("/a").at(0).body, "abcdef");
    EXPECT_TRUE(client.ReadUntil("\r\n\r\nabcdef")) << client.got;
}

// One way for a request to be taken. An empty `fault` leaves the server's normal routing in place,
// and `code` is the final status, after any hold or delay is over.
struct ListedBodyCase {
    const char* name;
    const char* path;
    std::optional<Fault> fault;
    int code;
};
void PrintTo(const ListedBodyCase& c, std::ostream* os) { *os << c.name; }

class LoopbackListedBody : public Loopback, public ::testing::WithParamInterface<ListedBodyCase> {};

// Whoever waits for a request to arrive reads its whole body, whether a route, no route or a hold takes it.
TEST_P(LoopbackListedBody, AWaitedForRequestCarriesItsWholeBody) {
    const ListedBodyCase& c = GetParam();
    if (c.fault) server.SetFault(c.path, *c.fault);
    eng::HttpForm form;
    form.AddField("k", std::string(200, 'v'));
    auto post = HttpJob::Post(server.BaseUrl() + c.path, form);
    post->Send();
    // For a hold the signal is the held count, for the rest the log. The size check after the loop
    // thus also shows that a held request is already listed while it waits.
    const auto arrived = [&] {
        return c.fault && c.fault->kind == Fault::Kind::Hold ? server.HeldCount() == 1 : !server.RequestsTo(c.path).empty();
    };
    // The job is polled meanwhile so its upload goes on.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!arrived() && std::chrono::steady_clock::now() < end) {
        post->isDone();
        HttpJob::WaitForTraffic(5ms);
    }
    ASSERT_TRUE(arrived());
    const auto listed = server.RequestsTo(c.path);
    ASSERT_EQ(listed.size(), 1u);
    // The 200 letters and the "k=" make 202 bytes; a request listed too early would show fewer.
    EXPECT_EQ(listed[0].body, "k=" + std::string(200, 'v'));
    // Called for every row, though only the held one has a request waiting. Without it that job
    // would get no answer.
    server.ReleaseHeld();
    ASSERT_TRUE(eng::test::WaitForJob(*post));
    EXPECT_EQ(post->Code(), c.code);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoopbackListedBody,
                         ::testing::Values(ListedBodyCase{"Routed", "/a", std::nullopt, 200},
                                           ListedBodyCase{"NoRoute", "/nowhere", std::nullopt, 404},
                                           ListedBodyCase{"Held", "/a", Fault::Hold(), 200},
                                           ListedBodyCase{"Delayed", "/a", Fault::Delay(50ms), 200}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- bounded bodies and a bounded log ----------------------------------------------------------

// The process's resident memory, in kB.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// How the client announces its body. Length states the size up front, ExpectContinue states it and
// waits for the server's word before sending, and Chunked never states a total, so the server
// learns the size only as the bytes arrive.
enum class Framing { Length, ExpectContinue, Chunked };

// Sends a body of `size` bytes, streamed from a small buffer, and answers the status the server
// gave (0: none). The body stops going once the server has answered or closed.
int SendLargeBody(int port, const std::string& method, const std::string& path, size_t size, Framing how) {
    RawClient client(port);
    if (!client.Connected()) return 0;
    std::string head = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    head += how == Framing::Chunked ? "Transfer-Encoding: chunked\r\n" : "Content-Length: " + std::to_string(size) + "\r\n";
    if (how == Framing::ExpectContinue) head += "Expect: 100-continue\r\n";
    if (!client.Send(head + "\r\n")) return 0;
    // The server can decide from the head alone here. Any status other than 100 is already its
    // final answer, and it is returned without sending a byte of the body.
    if (how == Framing::ExpectContinue) {
        if (!client.ReadUntil("\r\n\r\n")) return 0;
        // "HTTP/1.1 " is 9 characters long, so the number starts at offset 9: "HTTP/1.1 413 ..."
        // gives 413.
        if (client.got.find(" 100 ") == std::string::npos) return std::atoi(client.got.c_str() + 9);
        // Drops the interim answer. Otherwise the read at the end would find its line break at
        // once and return 100 as the status.
        client.got.clear();
    }
    const std::string piece(64 * 1024, ' ');
    char chunkHead[32];
    // A chunk starts with its size in hexadecimal: 64 * 1024 is 65536, written as "10000" and a
    // line break.
    std::snprintf(chunkHead, sizeof chunkHead, "%zx\r\n", piece.size());
    // The same small piece is sent again and again, 4096 times for 256 MiB, so the client adds
    // almost nothing to the memory that the caller measures in this same process.
    for (size_t sent = 0; sent < size; sent += piece.size()) {
        const bool ok = how == Framing::Chunked ? client.Send(chunkHead) && client.Send(piece) && client.Send("\r\n")
                                                : client.Send(piece);
        // A failed send isn't a failed test: the server may have refused and closed early, and its
        // answer can still be waiting to be read.
        if (!ok) break;   // answered and closed
    }
    // The zero-length chunk ends a chunked body. Its result is ignored because the server may have
    // closed by now.
    if (how == Framing::Chunked) client.Send("0\r\n\r\n");
    if (!client.ReadUntil("\r\n")) return 0;
    return client.got.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(client.got.c_str() + 9) : 0;
}

// The bound is inclusive: exactly MaxBodyBytes comes back whole from the echo route, and one more
// byte gets 413.
TEST_F(Loopback, ABodyUpToTheBoundIsTakenAndOneByteMoreIsRefused) {
    auto taken = HttpJob::PostBody(server.BaseUrl() + "/a", std::string(LoopbackServer::MaxBodyBytes, 'v'), "text/plain");
    taken->Send();
    ASSERT_TRUE(eng::test::WaitForJob(*taken));
    EXPECT_EQ(taken->Code(), 200);
    EXPECT_EQ(taken->Text().size(), LoopbackServer::MaxBodyBytes);
    auto refused = HttpJob::PostBody(server.BaseUrl() + "/a", std::string(LoopbackServer::MaxBodyBytes + 1, 'v'), "text/plain");
    refused->Send();
    ASSERT_TRUE(eng::test::WaitForJob(*refused));
    EXPECT_EQ(refused->Code(), 413);
    const auto listed = server.RequestsTo("/a");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].status, 200);
    EXPECT_EQ(listed[0].size, LoopbackServer::MaxBodyBytes);
    EXPECT_EQ(listed[1].status, 413);
    // The log still records how large the refused body was, but keeps none of it.
    EXPECT_EQ(listed[1].size, LoopbackServer::MaxBodyBytes + 1);
    EXPECT_TRUE(listed[1].body.empty());
}

TEST_F(Loopback, WithoutContentsTheLogKeepsMethodPathStatusAndSizeOnly) {
    server.KeepContents(false);
    eng::HttpForm form;
    form.AddField("password", "hunter2-secret");
    auto post = HttpJob::Post(server.BaseUrl() + "/a", form);
    post->SetHeader("Authorization", "Bearer token-secret");
    post->Send();
    ASSERT_TRUE(eng::test::WaitForJob(*post));
    auto missing = Get("/nowhere");
    ASSERT_TRUE(eng::test::WaitForJob(*missing));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/a");
    EXPECT_EQ(requests[0].status, 200);
    // The size is counted although the body isn't kept: 8 letters, the equals sign and 14
    // characters of value make 23 bytes.
    EXPECT_EQ(requests[0].size, std::string("password=hunter2-secret").size());
    EXPECT_EQ(requests[1].status, 404);
    for (const auto& r : requests) {
        EXPECT_TRUE(r.body.empty()) << r.body;
        EXPECT_TRUE(r.headers.empty());
        EXPECT_EQ(r.target.find("secret"), std::string::npos);
    }
}

// Builds its own server instead of using the fixture, so the limit is set before the server
// starts.
TEST(LoopbackLog, KeepsTheLatestRequestsOnly) {
    LoopbackServer server;
    server.Get("/a", [](const httplib::Request&, httplib::Response& r) { r.set_content("A", "text/plain"); });
    server.LimitLog(3);
    ASSERT_TRUE(server.Start());
    for (int i = 1; i <= 5; ++i) {
        auto job = HttpJob::Get(server.BaseUrl() + "/a?n=" + std::to_string(i));
        job->Send();
        ASSERT_TRUE(eng::test::WaitForJob(*job));
    }
    const auto kept = server.Requests();
    // Five requests with room for three: the first two are dropped. Those left keep their original
    // numbers 3, 4 and 5, so a reader can tell that earlier ones are gone.
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].sequence, 3u);
    EXPECT_EQ(kept[0].target, "/a?n=3");
    EXPECT_EQ(kept[2].sequence, 5u);
    EXPECT_EQ(kept[2].status, 200);
}

// Nothing is switched off here, unlike in the test with the bare server: the backend itself has to
// run its server without contents.
TEST(DevBackendLog, KeepsNoBodyOrHeader) {
    devbackend::DevBackend backend;
    ASSERT_TRUE(backend.Start());
    auto job = HttpJob::PostBody(backend.BaseUrl() + "/v1/analytics/user?device=d", R"({"userId":"secret-user"})", "application/json");
    job->SetHeader("Authorization", "Bearer token-secret");
    job->Send();
    ASSERT_TRUE(eng::test::WaitForJob(*job));
    const auto requests = backend.Server().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].body.empty());
    EXPECT_TRUE(requests[0].headers.empty());
    // Shows that the body did arrive and was counted, so the empty fields above don't come from an
    // empty request.
    EXPECT_GT(requests[0].size, 0u);
}

struct LargeBodyCase {
    const char* name;
    const char* method;
    const char* path;
    Framing framing;
};
void PrintTo(const LargeBodyCase& c, std::ostream* os) { *os << c.name; }

// Needs no Loopback fixture: each row starts a whole backend, whose real routes are under test.
class LargeBodies : public ::testing::TestWithParam<LargeBodyCase> {};

// Repeated 256 MB bodies, on the backend's routes and off them: each refused, none held.
TEST_P(LargeBodies, AreRefusedWith413AndTheBackendsMemoryStaysFlat) {
    const LargeBodyCase& c = GetParam();
    devbackend::DevBackend backend;
    ASSERT_TRUE(backend.Start());
    // 256 shifted left by 20 bits is 268435456 bytes, or 256 MiB.
    constexpr size_t kBody = 256u << 20;
    // A small body first, so whatever the first request makes once is made before the start is read.
    EXPECT_NE(SendLargeBody(backend.Server().Port(), c.method, c.path, 1024, Framing::Length), 413);
    const long start = ResidentKb();
    // Also catches the -1 that ResidentKb returns when it can't read the value, which would make
    // the comparison below meaningless.
    ASSERT_GT(start, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SendLargeBody(backend.Server().Port(), c.method, c.path, kBody, c.framing), 413) << i;
    // The backend runs inside the test process, so its memory counts here. The allowance is 8192
    // kB, or 8 MiB, and holding even one of the bodies would go over it 32 times.
    EXPECT_LT(ResidentKb() - start, 8 * 1024) << "resident memory grew from " << start << " kB";
    const std::string path(c.path);
    // The log's path has no query, so it is cut off here; without a '?' find gives npos and substr
    // keeps the whole path. Four entries are expected: the small request and the three refused
    // ones.
    const auto listed = backend.Server().RequestsTo(path.substr(0, path.find('?')));
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed.back().status, 413);
}

// The rows mix framings with routes, including a GET, which seldom has a body, and a path with no
// route, so a bound applied only inside certain handlers would show up here.
INSTANTIATE_TEST_SUITE_P(
    Routes, LargeBodies,
    ::testing::Values(LargeBodyCase{"AnalyticsWithLength", "POST", "/v1/analytics/events?device=d", Framing::Length},
                      LargeBodyCase{"DatabaseWaitingToContinue", "PUT", "/v1/database/Users/d", Framing::ExpectContinue},
                      LargeBodyCase{"SnapshotsChunked", "POST", "/api/v2/cheats/game/snapshots", Framing::Chunked},
                      LargeBodyCase{"AGetWithABody", "GET", "/v1/dependencies", Framing::Length},
                      LargeBodyCase{"NoRoute", "POST", "/nowhere", Framing::Length}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoopbackStop, LetsHeldRequestsGoAndFreesThePort) {
    auto server = std::make_unique<LoopbackServer>();
    server->Get("/a", [](const httplib::Request&, httplib::Response& r) { r.set_content("A", "text/plain"); });
    ASSERT_TRUE(server->Start());
    server->SetFault("/a", Fault::Hold());
    auto job = HttpJob::Get(server->BaseUrl() + "/a");
    job->Send();
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (server->HeldCount() == 0 && std::chrono::steady_clock::now() < end) {
        job->isDone();
        HttpJob::WaitForTraffic(5ms);
    }
    ASSERT_EQ(server->HeldCount(), 1);
    const int port = server->Port();
    // Stop runs on its own thread because this one has to go on polling the held job. The join
    // comes before the checks below, so they see the server after Stop has returned.
    std::thread stopper([&] { server->Stop(); });
    EXPECT_TRUE(eng::test::WaitForJob(*job));   // the held request is let go, answered or cut
    stopper.join();
    EXPECT_FALSE(server->Running());
    LoopbackServer again;
    // Asks for the very port the first server had, which succeeds only if Stop gave up the
    // listening socket.
    EXPECT_TRUE(again.Start(port)) << again.Error();
}

// Two servers on one port would split its connections between them, whichever process each is in.
TEST(LoopbackPort, APortInUseIsRefused) {
    LoopbackServer first;
    first.Get("/a", [](const httplib::Request&, httplib::Response& r) { r.set_content("first", "text/plain"); });
    ASSERT_TRUE(first.Start()) << first.Error();
    LoopbackServer second;
    EXPECT_FALSE(second.Start(first.Port()));
    EXPECT_EQ(second.Error(), "could not listen on 127.0.0.1:" + std::to_string(first.Port()));
    EXPECT_FALSE(second.Running());
    // The second server has no routes, so if it did share the port, a connection that reached it
    // couldn't answer "first". Several requests make such a split likelier to show.
    for (int i = 0; i < 4; ++i) {
        auto job = HttpJob::Get(first.BaseUrl() + "/a");
        job->Send();
        ASSERT_TRUE(eng::test::WaitForJob(*job));
        EXPECT_EQ(job->Text(), "first") << i;
    }
}

TEST(DevBackendGroups, TheDependencyAnswerIsWhatTheBackendIsSetTo) {
    devbackend::DevBackend backend;
    ASSERT_TRUE(backend.Start());
    // Set after the start, so the route has to read the current value at each request and not one
    // fixed at startup.
    backend.Group<devbackend::Dependencies>().SetStatus(5);
    auto job = HttpJob::Get(backend.BaseUrl() + "/v1/dependencies");
    job->Send();
    ASSERT_TRUE(eng::test::WaitForJob(*job));
    EXPECT_EQ(job->Text(), "{\"status\":5}");
}

}  // namespace

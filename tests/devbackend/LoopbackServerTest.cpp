#include <gtest/gtest.h>

#include <chrono>
#include <memory>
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

class Loopback : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/a", [](const httplib::Request&, httplib::Response& r) { r.set_content("A", "text/plain"); });
        server.Post("/a", [](const httplib::Request& q, httplib::Response& r) { r.set_content(q.body, "text/plain"); });
        ASSERT_TRUE(server.Start()) << server.Error();
    }
    std::shared_ptr<HttpJob> Get(const std::string& path) {
        auto job = HttpJob::Get(server.BaseUrl() + path);
        job->Send();
        return job;
    }
    LoopbackServer server;
};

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
    EXPECT_EQ(requests[0].target, "/a?x=1%202");
    EXPECT_EQ(requests[0].path, "/a");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, "k=v");
    EXPECT_EQ(requests[1].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[2].path, "/nowhere");
    EXPECT_EQ(server.RequestsTo("/a").size(), 2u);
}

TEST_F(Loopback, AFaultAnswersForItsPrefixAndMethodAsOftenAsAsked) {
    server.SetFault("/a", Fault::Status(503, "{\"error\":\"later\"}").ForMethod("GET").Times(2));
    for (int i = 0; i < 3; ++i) {
        auto job = Get("/a");
        ASSERT_TRUE(eng::test::WaitForJob(*job));
        EXPECT_EQ(job->Code(), i < 2 ? 503 : 200) << i;
        EXPECT_EQ(job->Text(), i < 2 ? "{\"error\":\"later\"}" : "A");
    }
    eng::HttpForm form;
    form.AddField("k", "v");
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
    while (server.HeldCount() == 0 && std::chrono::steady_clock::now() < end) {
        job->isDone();
        HttpJob::WaitForTraffic(5ms);
    }
    ASSERT_EQ(server.HeldCount(), 1);
    EXPECT_FALSE(job->isDone());
    server.ReleaseHeld();
    ASSERT_TRUE(eng::test::WaitForJob(*job));
    EXPECT_EQ(job->Text(), "A");
    EXPECT_EQ(server.HeldCount(), 0);
}

TEST_F(Loopback, ADelayedRequestStillAnswers) {
    server.SetFault("/a", Fault::Delay(50ms));
    auto job = Get("/a");
    ASSERT_TRUE(eng::test::WaitForJob(*job));
    EXPECT_EQ(job->Text(), "A");
}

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
    std::thread stopper([&] { server->Stop(); });
    EXPECT_TRUE(eng::test::WaitForJob(*job));   // the held request is let go, answered or cut
    stopper.join();
    EXPECT_FALSE(server->Running());
    LoopbackServer again;
    EXPECT_TRUE(again.Start(port)) << again.Error();
}

TEST(DevBackendGroups, TheDependencyAnswerIsWhatTheBackendIsSetTo) {
    devbackend::DevBackend backend;
    ASSERT_TRUE(backend.Start());
    backend.Group<devbackend::Dependencies>().SetStatus(5);
    auto job = HttpJob::Get(backend.BaseUrl() + "/v1/dependencies");
    job->Send();
    ASSERT_TRUE(eng::test::WaitForJob(*job));
    EXPECT_EQ(job->Text(), "{\"status\":5}");
}

}  // namespace

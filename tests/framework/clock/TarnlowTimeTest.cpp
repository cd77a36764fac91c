#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <thread>

#include "ClockTestSupport.h"
#include "framework/clock/TarnlowTime.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::TarnlowTime;
using eng::DateTime;
using eng::TimeSpan;

TarnlowTime::Packet Reply(uint32_t seconds, uint32_t fraction) {
    TarnlowTime::Packet p{};
    for (int i = 0; i < 4; ++i) {
        p[40 + i] = static_cast<uint8_t>(seconds >> (24 - 8 * i));
        p[44 + i] = static_cast<uint8_t>(fraction >> (24 - 8 * i));
    }
    return p;
}

struct ReplyCase {
    uint32_t seconds;
    uint32_t fraction;
    uint64_t expectedMs;
};

class TransmitTime : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(TransmitTime, DecodesTheBigEndianTimestamp) {
    EXPECT_EQ(TarnlowTime::TransmitMilliseconds(Reply(GetParam().seconds, GetParam().fraction)), GetParam().expectedMs);
}

INSTANTIATE_TEST_SUITE_P(Table, TransmitTime,
                         ::testing::Values(ReplyCase{0xE8000000u, 0x80000000u, 3'892'314'112'500ULL},
                                           ReplyCase{0u, 0xFFFFFFFFu, 999ULL}, ReplyCase{1u, 0x40000000u, 1'250ULL},
                                           ReplyCase{0xFFFFFFFFu, 0u, 4'294'967'295'000ULL}));

TEST(SntpRequest, IsAVersion3ClientPacket) {
    const TarnlowTime::Packet request = TarnlowTime::Request();
    EXPECT_EQ(request[0], 0x1B);
    for (size_t i = 1; i < request.size(); ++i) EXPECT_EQ(request[i], 0) << i;
}

// A UDP socket bound to a free port on 127.0.0.1; `port` is set to that port.
// A one-shot SNTP server on 127.0.0.1: answers the first datagram with `reply` (cut to `length`).
class FakeTimeServer {
public:
    explicit FakeTimeServer(TarnlowTime::Packet reply, size_t length = 48) : reply(reply), length(length) {
        fd = clocktest::BindLoopbackUdp(port);
        timeval timeout{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        worker = std::thread([this] { Serve(); });
    }
    ~FakeTimeServer() {
        worker.join();
        ::close(fd);
    }
    uint16_t Port() const { return port; }
    bool SawClientRequest() const { return sawRequest; }

private:
    void Serve() {
        TarnlowTime::Packet request{};
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t got = ::recvfrom(fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
        if (got <= 0) return;
        sawRequest = got == 48 && request == TarnlowTime::Request();
        ::sendto(fd, reply.data(), length, 0, reinterpret_cast<sockaddr*>(&from), size);
    }

    TarnlowTime::Packet reply;
    size_t length;
    int fd = -1;
    uint16_t port = 0;
    std::atomic<bool> sawRequest{false};
    std::thread worker;
};

// A loopback port with nothing listening: the exchange fails at once (port unreachable).
uint16_t ClosedPort() {
    uint16_t port = 0;
    ::close(clocktest::BindLoopbackUdp(port));
    return port;
}

TEST(NetTime, ReadsTheTransmitTimeOfALoopbackServer) {
    auto log = eng::LogCapture::Start();
    FakeTimeServer server(Reply(0xE8000000u, 0x80000000u));
    const int failuresBefore = TarnlowTime::FailNum();
    EXPECT_EQ(TarnlowTime::NetTime("127.0.0.1", server.Port()), 3'892'314'112'500.0);
    EXPECT_TRUE(server.SawClientRequest());
    EXPECT_EQ(TarnlowTime::FailNum(), failuresBefore);
    EXPECT_EQ(log->Count("Time pulled from 127.0.0.1"), 1);
    log->Stop();
}

TEST(NetTime, UnansweredExchangeCountsAFailure) {
    auto log = eng::LogCapture::Start();
    const int failuresBefore = TarnlowTime::FailNum();
    EXPECT_EQ(TarnlowTime::NetTime("127.0.0.1", ClosedPort()), -1.0);
    EXPECT_EQ(TarnlowTime::FailNum(), failuresBefore + 1);
    EXPECT_EQ(log->Count("Could not get 127.0.0.1 time"), 1);
    log->Stop();
}

TEST(NetTime, ShortReplyIsNoAnswer) {
    FakeTimeServer server(Reply(0xE8000000u, 0), 20);
    const int failuresBefore = TarnlowTime::FailNum();
    EXPECT_EQ(TarnlowTime::NetTime("127.0.0.1", server.Port()), -1.0);
    EXPECT_EQ(TarnlowTime::FailNum(), failuresBefore + 1);
}

TEST(NetTime, EmptyServerNameFailsWithoutLookingItUp) {
    const int failuresBefore = TarnlowTime::FailNum();
    EXPECT_EQ(TarnlowTime::NetTime(""), -1.0);
    EXPECT_EQ(TarnlowTime::FailNum(), failuresBefore + 1);
}

class BaseClockDays : public clocktest::ClockWorld {};

TEST_F(BaseClockDays, DeviceClockStandsInWhileNoNetworkTimeIsKnown) {
    EXPECT_FALSE(TarnlowTime::IsInitialized());
    EXPECT_EQ(TarnlowTime::Now(), eng::DeviceClock::Now());
}

TEST_F(BaseClockDays, DayCountsChangeAtMidnightAndAtEight) {
    eng::DeviceClock::SetUtcNow(DateTime(2024, 1, 10, 7, 59, 0, eng::DateTimeKind::Utc));
    EXPECT_EQ(TarnlowTime::Today(), 45301);
    EXPECT_EQ(TarnlowTime::Day(), 45300);
    eng::DeviceClock::SetUtcNow(DateTime(2024, 1, 10, 8, 0, 0, eng::DateTimeKind::Utc));
    EXPECT_EQ(TarnlowTime::Today(), 45301);
    EXPECT_EQ(TarnlowTime::Day(), 45301);
    eng::DeviceClock::SetUtcNow(DateTime(2024, 1, 11, 0, 0, 0, eng::DateTimeKind::Utc));
    EXPECT_EQ(TarnlowTime::Today(), 45302);
    EXPECT_EQ(TarnlowTime::Day(), 45301);
}

// Writes the time-server settings into `root` and makes it the data root.
void UseServers(const std::filesystem::path& root, const std::string& google, const std::string& ntp, uint16_t port) {
    eng::test::WriteFile(root / "TimeConfig/TimeServers.json",
                         nlohmann::json{{"googleTimeServer", google}, {"ntpTimeServer", ntp}, {"port", port}}.dump());
    eng::Resources::SetDataRoot(root);
}

// These change the base clock for the rest of the run, so each runs in a process of its own.
TEST(BaseClockIsolated, SimulatedTimeWins) {
    clocktest::RunIsolated([] {
        const DateTime sim(2030, 6, 1, 10, 0, 0);
        TarnlowTime::SetSimulatedTime(sim);
        return TarnlowTime::Now() == sim && TarnlowTime::Day() == static_cast<int>(std::floor(
                                                                       (sim - DateTime(1899, 12, 30)).TotalDays()));
    });
}

TEST(BaseClockIsolated, FetchedNetworkTimeBecomesTheBaseClockAndRunsOnWithFrames) {
    clocktest::RunIsolated([] {
        eng::DeviceClock::Simulate(DateTime(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc), TimeSpan::FromHours(2));
        FakeTimeServer server(Reply(0xE8000000u, 0x80000000u));
        const eng::test::TempDir root("bm_servers");
        UseServers(root.path(), "127.0.0.1", "127.0.0.2", server.Port());
        TarnlowTime::Init();
        const DateTime expected = DateTime(1900, 1, 1).AddMilliseconds(3'892'314'112'500.0) + TimeSpan::FromHours(2);
        bool ok = TarnlowTime::IsInitialized() && TarnlowTime::Now() == expected;

        // Advanced by the scaled frame time; the device clock no longer matters.
        struct Updater : eng::Component {
            void Update() override { TarnlowTime::UpdateCache(); }
        };
        eng::Engine engine;
        eng::GameObject::Create("clock")->AddComponent<Updater>();
        for (int i = 0; i < 10; ++i) engine.Tick(0.25);
        const TimeSpan ran = TarnlowTime::Now() - expected;
        ok = ok && std::abs(ran.TotalSeconds() - 2.5) < 0.01;
        if (!ok) std::fprintf(stderr, "ran %f s\n", ran.TotalSeconds());
        return ok;
    });
}

TEST(BaseClockIsolated, FailedFetchesAlternateTheServers) {
    clocktest::RunIsolated([] {
        auto log = eng::LogCapture::Start();
        const eng::test::TempDir root("bm_servers");
        UseServers(root.path(), "127.0.0.1", "127.0.0.2", ClosedPort());
        TarnlowTime::Init();
        TarnlowTime::Init();
        TarnlowTime::Init();
        return log->Count("Could not get 127.0.0.1 time") == 2 && log->Count("Could not get 127.0.0.2 time") == 1 &&
               !TarnlowTime::IsInitialized() && TarnlowTime::FailNum() == 3;
    });
}

TEST(BaseClockIsolated, FramesWithoutNetworkTimeFetchOncePerSecondOffTheMainThread) {
    clocktest::RunIsolated([] {
        eng::DeviceClock::Simulate(DateTime(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc), TimeSpan::Zero());
        FakeTimeServer server(Reply(0xE8000000u, 0));
        const eng::test::TempDir root("bm_servers");
        UseServers(root.path(), "127.0.0.1", "127.0.0.1", server.Port());
        struct Updater : eng::Component {
            void Update() override { TarnlowTime::UpdateCache(); }
        };
        eng::Engine engine;
        eng::GameObject::Create("clock")->AddComponent<Updater>();
        for (int i = 0; i < 4; ++i) engine.Tick(0.25);   // one second: no attempt yet
        const bool waited = !server.SawClientRequest();
        const bool fetched = engine.StepUntil([] { return TarnlowTime::IsInitialized(); }, 2'000'000);
        return waited && fetched && server.SawClientRequest();
    });
}

}  // namespace

/*
 * Tests the base clock TarnlowTime: decoding SNTP replies, fetching over UDP, falling back to the
 * device clock and running on with the frames. FakeTimeServer answers from a worker thread on
 * loopback, and UseServers writes a configuration that sends the fetch there. NetTime and Init
 * complete their exchange before returning, whereas UpdateCache, called by an Updater component in
 * the frame loop, fetches on another thread. TarnlowTime's state is static, so the tests depend on
 * the fixture starting them from a reset clock.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <ostream>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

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

// Builds a packet that is zero except for the transmit timestamp: seconds in bytes 40 to 43 and
// the fraction in 44 to 47, high byte first. For 0xE8000000 seconds, byte 40 becomes 0xE8 and the
// next three stay 0.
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
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.seconds << " s and fraction " << c.fraction; }

class TransmitTime : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(TransmitTime, DecodesTheBigEndianTimestamp) {
    EXPECT_EQ(TarnlowTime::TransmitMilliseconds(Reply(GetParam().seconds, GetParam().fraction)), GetParam().expectedMs);
}

// The fraction counts in units of 1/2^32 second: 0x80000000 is 500 ms and 0x40000000 is 250 ms.
// 0xFFFFFFFF gives 999, so milliseconds are cut, not rounded up to the next second. The largest
// seconds value needs 64-bit arithmetic once multiplied by 1000.
INSTANTIATE_TEST_SUITE_P(Table, TransmitTime,
                         ::testing::Values(ReplyCase{0xE8000000u, 0x80000000u, 3'892'314'112'500ULL},
                                           ReplyCase{0u, 0xFFFFFFFFu, 999ULL}, ReplyCase{1u, 0x40000000u, 1'250ULL},
                                           ReplyCase{0xFFFFFFFFu, 0u, 4'294'967'295'000ULL}));

TEST(SntpRequest, IsAVersion3ClientPacket) {
    const TarnlowTime::Packet request = TarnlowTime::Request();
    // 0x1B is 00 011 011 in bits: no leap warning, version 3, mode 3 for a client.
    EXPECT_EQ(request[0], 0x1B);
    for (size_t i = 1; i < request.size(); ++i) EXPECT_EQ(request[i], 0) << i;
}

// A one-shot SNTP server on 127.0.0.1: answers the first datagram with `reply` (cut to `length`).
// A held server keeps its answer until Release, so a fetch that blocked the frames would never
// be answered.
class FakeTimeServer {
public:
    enum class Answer { AtOnce, WhenReleased };

    // An AtOnce server starts out released, so its wait ends immediately and both kinds share one
    // path. The thread starts last, once the socket is bound and its timeout set, because Serve
    // uses both straight away.
    explicit FakeTimeServer(TarnlowTime::Packet reply, size_t length = 48, Answer answer = Answer::AtOnce)
        : reply(reply), length(length), released(answer == Answer::AtOnce) {
        fd = clocktest::BindLoopbackUdp(port);
        // Bounds the receive, so that a test whose request never comes can still join the worker.
        timeval timeout{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        worker = std::thread([this] { Serve(); });
    }
    // Releases first, or join would sit out the wait of a held server; the socket is closed only
    // after the worker has stopped using it.
    ~FakeTimeServer() {
        Release();
        worker.join();
        ::close(fd);
    }
    uint16_t Port() const { return port; }
    bool SawRequest() const { return sawRequest; }
    bool SawClientRequest() const { return sawClientRequest; }
    // The flag changes under the lock, so the worker cannot miss the wake-up between testing the
    // flag and going to sleep. Calling it again, as the destructor does, changes nothing.
    void Release() {
        std::lock_guard<std::mutex> guard(lock);
        released = true;
        wake.notify_all();
    }

private:
    // Handles a single datagram and ends, so a second request to the same server gets no answer.
    void Serve() {
        TarnlowTime::Packet request{};
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t got = ::recvfrom(fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
        if (got <= 0) return;
        // Set before sawRequest, so whoever sees that a request arrived can also rely on this
        // verdict. It demands the full 48 bytes and an exact match with Request().
        sawClientRequest = got == 48 && request == TarnlowTime::Request();
        // Raised before the wait, which lets a test observe the request while the answer is still
        // held back.
        sawRequest = true;
        {
            std::unique_lock<std::mutex> guard(lock);
            // The time limit keeps the thread from hanging if nobody releases it; the reply then
            // goes out anyway.
            wake.wait_for(guard, std::chrono::seconds(10), [this] { return released; });
        }
        ::sendto(fd, reply.data(), length, 0, reinterpret_cast<sockaddr*>(&from), size);
    }

    TarnlowTime::Packet reply;
    size_t length;
    int fd = -1;
    uint16_t port = 0;
    std::atomic<bool> sawRequest{false};
    std::atomic<bool> sawClientRequest{false};
    std::mutex lock;
    std::condition_variable wake;
    bool released;
    std::thread worker;
};

// A loopback port with nothing listening: the exchange fails at once (port unreachable).
uint16_t ClosedPort() {
    // Binding writes a free port number here, and closing the socket at once leaves that port
    // without a listener.
    uint16_t port = 0;
    ::close(clocktest::BindLoopbackUdp(port));
    return port;
}

struct Updater : eng::Component {
    void Update() override { TarnlowTime::UpdateCache(); }
};

const TarnlowTime::Packet kServerTime = Reply(0xE8000000u, 0x80000000u);
// 0xE8000000 is 3,892,314,112 seconds, and the half-second fraction adds 500 ms. A double holds
// this whole number exactly, so the tests can compare with EXPECT_EQ.
constexpr double kServerMs = 3'892'314'112'500.0;

// Every test starts from a base clock that has fetched nothing, simulated nothing and failed
// never, with the device clock frozen at `start` (UTC+0).
class BaseClock : public clocktest::ClockWorld {
protected:
    // Points both time servers at loopback addresses on `port`, from a data root of the test's own.
    void UseServers(const std::string& google, const std::string& ntp, uint16_t port) {
        eng::test::WriteFile(servers.path() / "TimeConfig/TimeServers.json",
                             nlohmann::json{{"googleTimeServer", google}, {"ntpTimeServer", ntp}, {"port", port}}.dump());
        eng::Resources::SetDataRoot(servers.path());
    }

    // A fixture member, so the configuration file stays on disk until the test body has ended.
    eng::test::TempDir servers{"bm_servers"};
};

TEST_F(BaseClock, NetTimeReadsTheTransmitTimeOfALoopbackServer) {
    auto log = eng::LogCapture::Start();
    FakeTimeServer server(kServerTime);
    EXPECT_EQ(TarnlowTime::NetTime("127.0.0.1", server.Port()), kServerMs);
    EXPECT_TRUE(server.SawClientRequest());
    EXPECT_EQ(TarnlowTime::FailNum(), 0);
    EXPECT_EQ(log->Count("Time pulled from 127.0.0.1"), 1);
    log->Stop();
}

TEST_F(BaseClock, UnansweredExchangeCountsAFailure) {
    auto log = eng::LogCapture::Start();
    // -1 is the failure result; a real time is a count of milliseconds since 1900.
    EXPECT_EQ(TarnlowTime::NetTime("127.0.0.1", ClosedPort()), -1.0);
    EXPECT_EQ(TarnlowTime::FailNum(), 1);
    EXPECT_EQ(log->Count("Could not get 127.0.0.1 time"), 1);
    log->Stop();
}

// Replies that carry no time: taking either would set the base clock to 1900.
struct NoAnswerCase {
    const char* name;
    TarnlowTime::Packet reply;
    size_t length;
};
void PrintTo(const NoAnswerCase& c, std::ostream* os) { *os << c.name; }

class RepliesWithoutATime : public BaseClock, public ::testing::WithParamInterface<NoAnswerCase> {};

TEST_P(RepliesWithoutATime, AreRefusedAndCountedAsFailures) {
    auto log = eng::LogCapture::Start();
    FakeTimeServer server(GetParam().reply, GetParam().length);
    EXPECT_EQ(TarnlowTime::NetTime("127.0.0.1", server.Port()), -1.0);
    EXPECT_EQ(TarnlowTime::FailNum(), 1);
    EXPECT_EQ(log->Count("Could not get 127.0.0.1 time"), 1);
    EXPECT_EQ(log->Count("Time pulled from"), 0);
    log->Stop();
}

TEST_P(RepliesWithoutATime, LeaveTheBaseClockOnTheDeviceClock) {
    FakeTimeServer server(GetParam().reply, GetParam().length);
    UseServers("127.0.0.1", "127.0.0.1", server.Port());
    // The device clock is frozen, so a failed Init must leave Now() exactly equal to this value,
    // not merely close to it.
    const DateTime before = TarnlowTime::Now();
    TarnlowTime::Init();
    EXPECT_FALSE(TarnlowTime::IsInitialized());
    EXPECT_EQ(TarnlowTime::Now(), before);
    EXPECT_EQ(TarnlowTime::Now(), eng::DeviceClock::Now());
}

// "Short" has a valid time in its packet, but only 20 bytes are sent and the timestamp starts at
// byte 40. "ZeroTransmitTime" has the full length and only its zero time gives it away.
INSTANTIATE_TEST_SUITE_P(Table, RepliesWithoutATime,
                         ::testing::Values(NoAnswerCase{"Short", Reply(0xE8000000u, 0), 20},
                                           NoAnswerCase{"ZeroTransmitTime", Reply(0, 0), 48}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseClock, EmptyServerNameFailsWithoutLookingItUp) {
    EXPECT_EQ(TarnlowTime::NetTime(""), -1.0);
    EXPECT_EQ(TarnlowTime::FailNum(), 1);
}

TEST_F(BaseClock, DeviceClockStandsInWhileNoNetworkTimeIsKnown) {
    EXPECT_FALSE(TarnlowTime::IsInitialized());
    EXPECT_EQ(TarnlowTime::Now(), eng::DeviceClock::Now());
}

TEST_F(BaseClock, DayCountsChangeAtMidnightAndAtEight) {
    // Both counts are days since 1899-12-30, but Today() turns at midnight and Day() at 08:00. At
    // 07:59 Day() is still 45300 while Today() is 45301; at 08:00 they agree, and the next
    // midnight parts them again.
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

TEST_F(BaseClock, SimulatedTimeWins) {
    const DateTime sim(2030, 6, 1, 10, 0, 0);
    TarnlowTime::SetSimulatedTime(sim);
    EXPECT_EQ(TarnlowTime::Now(), sim);
    // The plain day count matches Day() only because 10:00 is past the 08:00 change; an earlier
    // hour would give one day less.
    EXPECT_EQ(TarnlowTime::Day(), static_cast<int>(std::floor((sim - DateTime(1899, 12, 30)).TotalDays())));
}

TEST_F(BaseClock, FetchedNetworkTimeBecomesTheBaseClockAndRunsOnWithFrames) {
    // A two-hour offset shows that the server's UTC is turned into local time: 2023-05-05
    // 22:21:52.5 UTC must read as 00:21:52.5 on the next day.
    eng::DeviceClock::Simulate(start, TimeSpan::FromHours(2));
    FakeTimeServer server(kServerTime);
    // The first attempt goes to the Google entry, so the second address is never needed here.
    UseServers("127.0.0.1", "127.0.0.2", server.Port());
    TarnlowTime::Init();
    const DateTime expected = DateTime(1900, 1, 1).AddMilliseconds(kServerMs) + TimeSpan::FromHours(2);
    ASSERT_TRUE(TarnlowTime::IsInitialized());
    EXPECT_EQ(TarnlowTime::Now(), expected);

    // Advanced by the scaled frame time; the device clock no longer matters.
    eng::Engine engine;
    eng::GameObject::Create("clock")->AddComponent<Updater>();
    // Ten frames of a quarter second add 2.5 seconds to the fetched time.
    for (int i = 0; i < 10; ++i) engine.Tick(0.25);
    EXPECT_NEAR((TarnlowTime::Now() - expected).TotalSeconds(), 2.5, 0.01);
}

TEST_F(BaseClock, FailedFetchesAlternateTheServers) {
    auto log = eng::LogCapture::Start();
    // Two different addresses let the log tell the attempts apart. Three calls go first, second,
    // first, which gives the counts 2 and 1.
    UseServers("127.0.0.1", "127.0.0.2", ClosedPort());
    TarnlowTime::Init();
    TarnlowTime::Init();
    TarnlowTime::Init();
    EXPECT_EQ(log->Count("Could not get 127.0.0.1 time"), 2);
    EXPECT_EQ(log->Count("Could not get 127.0.0.2 time"), 1);
    EXPECT_FALSE(TarnlowTime::IsInitialized());
    EXPECT_EQ(TarnlowTime::FailNum(), 3);
    log->Stop();
}

TEST_F(BaseClock, FramesWithoutNetworkTimeFetchOncePerSecond) {
    FakeTimeServer server(Reply(0xE8000000u, 0));
    UseServers("127.0.0.1", "127.0.0.1", server.Port());
    eng::Engine engine;
    eng::GameObject::Create("clock")->AddComponent<Updater>();
    for (int i = 0; i < 4; ++i) engine.Tick(0.25);   // one second: no attempt yet
    EXPECT_FALSE(server.SawRequest());
    // The exchange runs on another thread, so the number of frames until its result arrives is not
    // fixed; frames are stepped until it shows.
    EXPECT_TRUE(engine.StepUntil([] { return TarnlowTime::IsInitialized(); }, 2'000'000));
    EXPECT_TRUE(server.SawClientRequest());
}

// Notes whether any "Time pulled from" line came from the main thread.
class ThreadOfLines : public eng::LogSink {
public:
    explicit ThreadOfLines(std::thread::id main) : main(main) {}
    void Write(const eng::LogEntry& entry) override {
        // Other log lines are ignored, since the main thread may write those freely.
        if (entry.text.find("Time pulled from") == std::string::npos) return;
        ++lines;
        if (std::this_thread::get_id() == main) onMain = true;
    }
    // Atomic because the fetch thread can write here while the test thread reads between frames.
    std::atomic<int> lines{0};
    std::atomic<bool> onMain{false};

private:
    std::thread::id main;
};

TEST_F(BaseClock, FetchRunsOffTheMainThreadWhileTheFramesGoOn) {
    FakeTimeServer server(Reply(0xE8000000u, 0), 48, FakeTimeServer::Answer::WhenReleased);
    UseServers("127.0.0.1", "127.0.0.1", server.Port());
    const auto lines = std::make_shared<ThreadOfLines>(std::this_thread::get_id());
    eng::Log::AddSink(lines);

    eng::Engine engine;
    eng::GameObject::Create("clock")->AddComponent<Updater>();
    // The request is out while the frames go on; only this thread can release the answer.
    // A real-time bail-out, not a measure: a fetch that blocks the frames must fail soon, not hang.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Ticks until the condition holds, and gives up on timeout or as soon as a matching line came
    // from the main thread. Both calls below share the one deadline.
    auto frameUntil = [&](const std::function<bool()>& done) {
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp || lines->onMain) return false;
            engine.Tick(0.25);
        }
        return true;
    };
    EXPECT_TRUE(frameUntil([&] { return server.SawRequest(); }));
    // Must be checked before Release. A fetch that blocked a frame would get its answer when the
    // server's own wait ran out, and the time would already be set here.
    EXPECT_FALSE(TarnlowTime::IsInitialized()) << "the frames ran on only after the answer came";
    server.Release();
    EXPECT_TRUE(frameUntil([] { return TarnlowTime::IsInitialized(); }));
    eng::Log::RemoveSink(lines);
    EXPECT_GE(lines->lines.load(), 2);
    EXPECT_FALSE(lines->onMain.load());
}

// The reset leaves nothing of one test for the next: a fetched and a simulated time both go.
TEST_F(BaseClock, ResetForgetsFetchedAndSimulatedTimes) {
    FakeTimeServer server(kServerTime);
    UseServers("127.0.0.1", "127.0.0.1", server.Port());
    TarnlowTime::Init();
    ASSERT_TRUE(TarnlowTime::IsInitialized());
    // Raises the failure count above 0, so that the check after the reset proves it was cleared.
    TarnlowTime::NetTime("");
    // A simulated time hides a fetched one, so the final Now() check shows that neither is left.
    TarnlowTime::SetSimulatedTime(DateTime(2030, 6, 1));
    TarnlowTime::ResetForTests();
    EXPECT_FALSE(TarnlowTime::IsInitialized());
    EXPECT_EQ(TarnlowTime::FailNum(), 0);
    EXPECT_EQ(TarnlowTime::Now(), eng::DeviceClock::Now());
}

}  // namespace

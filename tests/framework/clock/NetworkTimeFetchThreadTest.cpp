#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "ClockTestSupport.h"
#include "framework/clock/TarnlowTime.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::TarnlowTime;

// A loopback SNTP server that takes the request and then holds its answer until released, so a
// fetch that blocked the frame could never be answered.
class HeldTimeServer {
public:
    HeldTimeServer() {
        fd = clocktest::BindLoopbackUdp(port);
        timeval timeout{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        worker = std::thread([this] { Serve(); });
    }
    ~HeldTimeServer() {
        Release();
        worker.join();
        ::close(fd);
    }
    uint16_t Port() const { return port; }
    bool SawRequest() const { return sawRequest; }
    void Release() {
        std::lock_guard<std::mutex> guard(lock);
        released = true;
        wake.notify_all();
    }

private:
    void Serve() {
        TarnlowTime::Packet packet{};
        sockaddr_in from{};
        socklen_t size = sizeof from;
        if (::recvfrom(fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&from), &size) <= 0) return;
        sawRequest = true;
        {
            std::unique_lock<std::mutex> guard(lock);
            wake.wait_for(guard, std::chrono::seconds(10), [this] { return released; });
        }
        packet = TarnlowTime::Packet{};
        packet[40] = 0xE8;
        ::sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&from), size);
    }

    int fd = -1;
    uint16_t port = 0;
    std::atomic<bool> sawRequest{false};
    std::mutex lock;
    std::condition_variable wake;
    bool released = false;
    std::thread worker;
};

// Notes whether any "Time pulled from" line came from the main thread.
class ThreadOfLines : public eng::LogSink {
public:
    explicit ThreadOfLines(std::thread::id main) : main(main) {}
    void Write(const eng::LogEntry& entry) override {
        if (entry.text.find("Time pulled from") == std::string::npos) return;
        ++lines;
        if (std::this_thread::get_id() == main) onMain = true;
    }
    std::atomic<int> lines{0};
    std::atomic<bool> onMain{false};

private:
    std::thread::id main;
};

struct Updater : eng::Component {
    void Update() override { TarnlowTime::UpdateCache(); }
};

bool FetchLeavesTheFramesRunning() {
    eng::DeviceClock::Simulate(eng::DateTime(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc), eng::TimeSpan::Zero());
    HeldTimeServer server;
    const eng::test::TempDir root("bm_fetch");
    eng::test::WriteFile(root.path() / "TimeConfig/TimeServers.json",
                         nlohmann::json{{"googleTimeServer", "127.0.0.1"}, {"ntpTimeServer", "127.0.0.1"},
                                        {"port", server.Port()}}
                             .dump());
    eng::Resources::SetDataRoot(root.path());
    const auto lines = std::make_shared<ThreadOfLines>(std::this_thread::get_id());
    eng::Log::AddSink(lines);

    eng::Engine engine;
    eng::GameObject::Create("clock")->AddComponent<Updater>();
    // The request is out while the frames go on; only this thread can release the answer.
    // A real-time bail-out, not a measure: a fetch that blocks the frames must fail soon, not hang.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto frameUntil = [&](const std::function<bool()>& done) {
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp || lines->onMain) return false;
            engine.Tick(0.25);
        }
        return true;
    };
    const bool asked = frameUntil([&] { return server.SawRequest(); });
    const bool framesRanOn = asked && !TarnlowTime::IsInitialized();
    server.Release();
    const bool fetched = frameUntil([] { return TarnlowTime::IsInitialized(); });
    eng::Log::RemoveSink(lines);
    const bool ok = framesRanOn && fetched && lines->lines >= 2 && !lines->onMain;
    if (!ok)
        std::fprintf(stderr, "asked %d ranOn %d fetched %d lines %d onMain %d\n", asked, framesRanOn, fetched,
                     lines->lines.load(), lines->onMain.load());
    return ok;
}

// The fetched time stays for the rest of the run, so this runs in a process of its own.
TEST(NetworkTimeFetch, RunsOffTheMainThreadWhileTheFramesGoOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(FetchLeavesTheFramesRunning() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace

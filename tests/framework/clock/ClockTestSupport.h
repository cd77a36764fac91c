#pragma once
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

#include <memory>

#include "framework/clock/NTimeManager.h"
#include "framework/clock/TarnlowTime.h"
#include "platform/core/DateTime.h"
#include "platform/core/DeviceClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "tests/testmain/TestKit.h"

namespace clocktest {

// A UDP socket bound to a free port of 127.0.0.1, for the fake time servers.
inline int BindLoopbackUdp(uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t size = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
    port = ntohs(addr.sin_port);
    return fd;
}

// A fresh save folder (so the snapshot preferences start empty), the device clock frozen at a
// chosen moment at UTC+0, the base and game clocks as in a fresh process, and the shipped
// designer data. The clocks are reset at both ends, so nothing a test sets reaches the next one.
class ClockWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClocks();
        folder.SimulateClock(start);
    }
    void TearDown() override { ResetClocks(); }

    static void ResetClocks() {
        bm::TarnlowTime::ResetForTests();
        bm::NTimeManager::ResetForTests();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    }

    // Moves the frozen device clock (and so the base clock) by `span`.
    static void Pass(eng::TimeSpan span) { eng::DeviceClock::Advance(span); }

    eng::DateTime start{2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc};
    eng::test::SaveFolderScope folder{"bm_clock"};   // closes the store and frees the clock after TearDown
};

// ClockWorld with a stepped engine and the game clock component, started by one frame. One more
// frame at the end runs whatever a test left in the process-wide main-thread queue.
class SteppedClockWorld : public ClockWorld {
protected:
    void SetUp() override {
        ClockWorld::SetUp();
        engine = std::make_unique<eng::Engine>();
        clock = eng::GameObject::Create("Quarn")->AddComponent<bm::NTimeManager>();
        engine->Step();
    }
    void TearDown() override {
        engine->Step();
        engine.reset();
        ClockWorld::TearDown();
    }

    std::unique_ptr<eng::Engine> engine;
    bm::NTimeManager* clock = nullptr;
};

}  // namespace clocktest

#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/DateTime.h"

namespace bm {

// The base clock under the game clock: a simulated time when one is set, else a network time
// (fetched over SNTP and advanced with the frame time), else the device's local clock.
// Thread-safe: the network fetch runs on a worker thread.
class TarnlowTime {
public:
    static constexpr uint16_t NtpPort = 123;
    // Settings: {"googleTimeServer": host, "ntpTimeServer": host, "port": 123}.
    static constexpr const char* ServersPath = "TimeConfig/TimeServers";
    static constexpr int ReceiveTimeoutMs = 1000;
    using Packet = std::array<uint8_t, 48>;

    static eng::DateTime Now();
    // Stays in force for the rest of the run.
    static void SetSimulatedTime(eng::DateTime simTime);

    // Once per frame, on the main thread: advances the network time by the frame's scaled duration;
    // while none is known, starts one fetch per second on a worker thread.
    static void UpdateCache();
    // One fetch attempt, alternating the two servers after failures. Blocks for up to the receive
    // time-out: never call it on the main thread.
    static void Init();

    // One SNTP exchange: the server's transmit time in milliseconds since 1900-01-01 00:00 UTC, or -1
    // after a socket failure. Blocks; never on the main thread.
    static double NetTime(const std::string& server);
    static double NetTime(const std::string& server, uint16_t port);
    static double GoogleTime();
    static double NtpTime();

    // Days since 1899-12-30 of the non-simulated time, taken through a 32-bit float and floored.
    static int Today();
    // The same count from Now, less one before 08:00, so the number changes at 08:00.
    static int Day();

    // The client request: all zero but byte 0 = 0x1B (version 3, client mode).
    static Packet Request();
    // The transmit timestamp of a reply (bytes 40-47) in milliseconds since 1900.
    static uint64_t TransmitMilliseconds(const Packet& reply);

    static int FailNum();
    static bool IsInitialized();

    // Back to the state of a fresh process: no simulated or network time, no failures counted.
    // Waits for a fetch under way, so none lands after the reset.
    static void ResetForTests();
};

}  // namespace bm

/*
 * Keeps one mutex-guarded clock state shared by the frame's thread and the fetch worker. Until a
 * network time is known, UpdateCache launches Init about once a second; Init picks a server,
 * NetTime does the exchange, and the result is stored in cachedTime with isInitialized set. From
 * then on Now returns cachedTime, which moves forward only as UpdateCache adds the frame time. A
 * simulated time overrides both in Now and Day, but not in Today.
 */
#include "framework/clock/TarnlowTime.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::TarnlowTime", [] { bm::TarnlowTime::ResetForTests(); });

}  // namespace

namespace bm {

namespace {

// Every field is read and written under lock. The mutex is not recursive, so no function may call
// another one that locks while it still holds the guard.
struct State {
    std::mutex lock;
    bool simulatedTime = false;
    eng::DateTime simulatedTarnlowTime;
    eng::DateTime cachedTime;
    bool isInitialized = false;
    float tryInitTimer = 0.f;
    int failNum = 0;
    std::future<void> fetch;   // the fetch under way, if any
};

// Built on first use, so code that runs during static initialisation can reach it whatever the
// order of the source files.
State& S() {
    static State state;
    return state;
}

// OLE Automation day count (days since 1899-12-30), with the fraction of the day.
double OleDays(eng::DateTime time) {
    // Noon on 1900-01-01 gives 2.5: two whole days after the epoch and half a day.
    const eng::DateTime oleEpoch(1899, 12, 30);
    return static_cast<double>(time.Ticks() - oleEpoch.Ticks()) / static_cast<double>(eng::TimeSpan::TicksPerDay);
}

// Day counts from 32768 to 65536 have a float step of 1/256 day, about 5.6 minutes. Computing in
// double instead would move the moment near midnight at which the number changes. Flooring, unlike
// a plain cast, takes -0.5 to -1.
int FlooredThroughFloat(double days) { return static_cast<int>(std::floor(static_cast<float>(days))); }

// The time servers setting, by its members' names in the file.
struct Servers {
    std::string googleTimeServer;
    std::string ntpTimeServer;
    uint16_t port = TarnlowTime::NtpPort;
};
ENG_RECORD(Servers, googleTimeServer, ntpTimeServer, port);

// Without a readable settings object the host names stay empty, which NetTime reports as a
// failure, and the port stays 123.
Servers ReadServers() {
    Servers servers;
    const std::shared_ptr<const eng::Json> settings = eng::Resources::LoadJson(TarnlowTime::ServersPath);
    if (settings && settings->is_object()) eng::RecordJson::Read(*settings, servers);
    return servers;
}

// Counting the failure here is what makes the next Init turn to the other server. Callers pass
// errno as an argument, so it is read before the logging can change it. The lock is taken here, so
// the caller must not hold it.
void SocketFailure(const std::string& server, int code, std::string_view what) {
    eng::Log::Warning("Could not get " + server + " time");
    eng::Log::Warning("Socket error " + std::to_string(code) + " (" + std::string(what) + ")");
    std::lock_guard<std::mutex> guard(S().lock);
    ++S().failNum;
}

// Closes the socket on every way out.
struct Socket {
    // -1 means no descriptor. The struct must not be copied, or both copies would close the same
    // one.
    int fd = -1;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

eng::DateTime TarnlowTime::Now() {
    {
        std::lock_guard<std::mutex> guard(S().lock);
        if (S().simulatedTime) return S().simulatedTarnlowTime;
        if (S().isInitialized) return S().cachedTime;
    }
    return eng::DateTime::Now();
}

void TarnlowTime::SetSimulatedTime(eng::DateTime simTime) {
    std::lock_guard<std::mutex> guard(S().lock);
    S().simulatedTarnlowTime = simTime;
    S().simulatedTime = true;
}

void TarnlowTime::UpdateCache() {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    // Runs before the time is known too; that does no harm, because Init overwrites cachedTime
    // before it sets isInitialized.
    s.cachedTime = s.cachedTime.AddSeconds(eng::Time::DeltaTime());
    if (s.isInitialized) return;
    s.tryInitTimer += eng::Time::DeltaTime();
    if (s.tryInitTimer <= 1.0f) return;
    // Subtracting keeps the overshoot: 1.02 seconds leaves 0.02, so attempts do not drift later.
    // It also happens when a fetch is still running, which puts off the next look by a second.
    s.tryInitTimer -= 1.0f;
    // The exchange blocks for up to a second, so it never runs on the frame's thread; while one is
    // under way, no second one starts.
    if (s.fetch.valid() && s.fetch.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // The old future must be finished before it is replaced: dropping an unfinished std::async
    // future waits for its thread, and that thread needs the lock held here. The new worker can
    // start at once but waits at its first lock until this method returns.
    s.fetch = std::async(std::launch::async, [] { Init(); });
}

void TarnlowTime::Init() {
    int failures = 0;
    {
        // Held just for the read. Keeping it through the exchange would deadlock in SocketFailure
        // and stall Now on the main thread.
        std::lock_guard<std::mutex> guard(S().lock);
        failures = S().failNum;
    }
    // An even failure count asks googleTimeServer, an odd one ntpTimeServer: with 0 failures the
    // first, after 1 the second, after 2 the first again.
    const double result = failures % 2 == 0 ? GoogleTime() : NtpTime();
    std::lock_guard<std::mutex> guard(S().lock);
    if (result != -1) {
        eng::Log::Info("Time pulled from the internet!");
        const eng::DateTime utc = eng::DateTime(1900, 1, 1, eng::DateTimeKind::Utc).AddMilliseconds(result);
        S().cachedTime = utc.ToLocalTime();
        S().isInitialized = true;
    } else {
        // With isInitialized false, Now reads the device clock directly and UpdateCache goes on
        // trying.
        S().cachedTime = eng::DateTime::Now();
        S().isInitialized = false;
    }
}

double TarnlowTime::GoogleTime() {
    const Servers servers = ReadServers();
    return NetTime(servers.googleTimeServer, servers.port);
}

double TarnlowTime::NtpTime() {
    const Servers servers = ReadServers();
    return NetTime(servers.ntpTimeServer, servers.port);
}

double TarnlowTime::NetTime(const std::string& server) { return NetTime(server, NtpPort); }

double TarnlowTime::NetTime(const std::string& server, uint16_t port) {
    Packet buffer = Request();

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    // An empty host fails without a lookup and takes the same path as an unknown one.
    const int resolved = server.empty() ? EAI_NONAME : ::getaddrinfo(server.c_str(), service.c_str(), &hints, &found);
    if (resolved != 0 || found == nullptr) {
        if (found) ::freeaddrinfo(found);
        SocketFailure(server, resolved, resolved != 0 ? ::gai_strerror(resolved) : "no address");
        return -1;
    }
    // Frees the address list on every return below.
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);

    Socket socket;
    socket.fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (socket.fd < 0) {
        SocketFailure(server, errno, std::strerror(errno));
        return -1;
    }
    // Connecting a UDP socket sends nothing; it fixes the peer, so send needs no address and recv
    // accepts datagrams from that peer alone. Only the first address found is tried.
    if (::connect(socket.fd, addresses->ai_addr, addresses->ai_addrlen) != 0) {
        SocketFailure(server, errno, std::strerror(errno));
        return -1;
    }
    // 1000 ms becomes 1 second and 0 microseconds. Without the limit a lost datagram would block
    // recv forever; with it recv returns -1 and the attempt counts as a failure.
    timeval timeout{};
    timeout.tv_sec = ReceiveTimeoutMs / 1000;
    timeout.tv_usec = (ReceiveTimeoutMs % 1000) * 1000;
    ::setsockopt(socket.fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(socket.fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);

    if (::send(socket.fd, buffer.data(), buffer.size(), 0) != static_cast<ssize_t>(buffer.size())) {
        SocketFailure(server, errno, std::strerror(errno));
        return -1;
    }
    // The reply overwrites the request in the same buffer. A longer datagram is cut to 48 bytes
    // and still passes the length check.
    const ssize_t received = ::recv(socket.fd, buffer.data(), buffer.size(), 0);
    if (received < 0) {
        SocketFailure(server, errno, std::strerror(errno));
        return -1;
    }
    // A short reply would leave the timestamp bytes of the request (zeros) in place: 1900 is no answer.
    if (received != static_cast<ssize_t>(buffer.size())) {
        SocketFailure(server, EMSGSIZE, "short reply");
        return -1;
    }

    // A server that leaves its transmit time empty has no time to give: that too would be 1900.
    const uint64_t milliseconds = TransmitMilliseconds(buffer);
    if (milliseconds == 0) {
        SocketFailure(server, EBADMSG, "no transmit time");
        return -1;
    }
    eng::Log::Info("Time pulled from " + server);
    return static_cast<double>(milliseconds);
}

TarnlowTime::Packet TarnlowTime::Request() {
    Packet request{};
    request[0] = 0x1B;
    return request;
}

// Bytes 40-43 hold whole seconds and 44-47 the fraction in units of 1/2^32 second, both
// big-endian. The fraction is multiplied before it is divided, which fits in 64 bits: 0x80000000
// gives 500 ms, while dividing first would always give 0.
uint64_t TarnlowTime::TransmitMilliseconds(const Packet& reply) {
    auto word = [&](size_t at) {
        return (static_cast<uint64_t>(reply[at]) << 24) | (static_cast<uint64_t>(reply[at + 1]) << 16) |
               (static_cast<uint64_t>(reply[at + 2]) << 8) | static_cast<uint64_t>(reply[at + 3]);
    };
    const uint64_t seconds = word(40);
    const uint64_t fraction = word(44);
    return seconds * 1000 + (fraction * 1000) / 0x100000000ULL;
}

// Reads the cached time itself instead of calling Now, which would return a simulated time.
int TarnlowTime::Today() {
    eng::DateTime time;
    bool cached = false;
    {
        std::lock_guard<std::mutex> guard(S().lock);
        cached = S().isInitialized;
        time = S().cachedTime;
    }
    if (!cached) time = eng::DateTime::Now();
    return FlooredThroughFloat(OleDays(time));
}

int TarnlowTime::Day() {
    const eng::DateTime now = Now();
    const int day = FlooredThroughFloat(OleDays(now));
    // On 2000-01-01, day 36526, 07:59 still gives 36525 and 08:00 gives 36526.
    return now.Hour() < 8 ? day - 1 : day;
}

int TarnlowTime::FailNum() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().failNum;
}

bool TarnlowTime::IsInitialized() {
    std::lock_guard<std::mutex> guard(S().lock);
    return S().isInitialized;
}

void TarnlowTime::ResetForTests() {
    std::future<void> fetch;
    {
        std::lock_guard<std::mutex> guard(S().lock);
        // Moving the future out also leaves the stored one empty, so the next UpdateCache is free
        // to start a fetch.
        fetch = std::move(S().fetch);
    }
    if (fetch.valid()) fetch.wait();   // outside the lock: the fetch takes it to store its result
    // The fields are cleared after the wait, because the finished fetch may just have set the time
    // or raised failNum.
    std::lock_guard<std::mutex> guard(S().lock);
    State& s = S();
    s.simulatedTime = false;
    s.simulatedTarnlowTime = eng::DateTime();
    s.cachedTime = eng::DateTime();
    s.isInitialized = false;
    s.tryInitTimer = 0.f;
    s.failNum = 0;
}

}  // namespace bm

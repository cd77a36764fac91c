#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/services/CloudBackend.h"
#include "platform/services/HttpJob.h"

namespace eng::test {

// A loopback port that refuses every connection while it is held: bound and never listening, so no
// server of this process or another can take it meanwhile. Release() frees it for a server.
struct RefusingPort {
    RefusingPort() {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) == 0)
            port = ntohs(at.sin_port);
    }
    ~RefusingPort() { Release(); }
    void Release() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
};

// Steps the engine until `done` holds, waiting for the network (the web requests' transfers, the
// backend client's answers) between frames instead of spinning;
// false when `most` of real time passed first. The network is real, so only its outcome is checked,
// never how long it took.
inline bool StepUntilAnswered(Engine& engine, const std::function<bool()>& done,
                              std::chrono::milliseconds most = std::chrono::seconds(15)) {
    const auto end = std::chrono::steady_clock::now() + most;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine.Step();
        // Frames go on only as fast as answers can come, so game time does not race ahead.
        if (HttpJob::Running() > 0) HttpJob::WaitForTraffic(std::chrono::milliseconds(5));
        else CloudBackend::WaitForAnswer(std::chrono::milliseconds(5));
    }
    return true;
}

// Polls a job outside any engine until it finishes; false when `most` passed first.
inline bool WaitForJob(const HttpJob& job, std::chrono::milliseconds most = std::chrono::seconds(15)) {
    const auto end = std::chrono::steady_clock::now() + most;
    while (!job.isDone()) {
        if (std::chrono::steady_clock::now() > end) return false;
        HttpJob::WaitForTraffic(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace eng::test

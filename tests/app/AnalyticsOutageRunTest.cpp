#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Device.h"
#include "devbackend/DevBackend.h"
#include "devbackend/cloud/Analytics.h"
#include "framework/save/SaveManager.h"
#include "online/backend/FirebaseManager.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/services/CloudAnalytics.h"
#include "platform/services/CloudBackend.h"
#include "platform/services/CloudBackendClient.h"
#include "platform/services/CloudBackendProtocol.h"
#include "platform/services/Http.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/app/GameRunSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A backend away as a phone meets it: a loopback port that takes each connection, reads what the
// client sends first and closes it unanswered. It counts the requests by their path.
class DroppingPort {
public:
    DroppingPort() {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        // The backend that comes back binds the same port at once.
        const int yes = 1;
        if (fd >= 0) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && ::listen(fd, 64) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) == 0)
            port = ntohs(at.sin_port);
        serving = std::thread([this] { Serve(); });
    }
    ~DroppingPort() { Close(); }
    DroppingPort(const DroppingPort&) = delete;
    DroppingPort& operator=(const DroppingPort&) = delete;

    // Frees the port for the backend that comes back.
    void Close() {
        stop = true;
        if (serving.joinable()) serving.join();
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    size_t RequestsTo(const std::string& prefix) const {
        std::lock_guard guard(lock);
        size_t n = 0;
        for (const std::string& p : paths) n += p.starts_with(prefix) ? 1 : 0;
        return n;
    }
    int port = 0;

private:
    void Serve() {
        while (!stop) {
            pollfd listening{fd, POLLIN, 0};
            if (::poll(&listening, 1, 50) <= 0) continue;
            const int connection = ::accept(fd, nullptr, nullptr);
            if (connection < 0) continue;
            std::string head;
            pollfd reading{connection, POLLIN, 0};
            char buffer[1024];
            if (::poll(&reading, 1, 500) > 0) {
                const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
                if (n > 0) head.assign(buffer, static_cast<size_t>(n));
            }
            // Reset rather than closed, so no connection lingers on the port.
            const linger reset{1, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(connection);
            // "POST /v1/analytics/events?device=... HTTP/1.1"
            const size_t from = head.find(' ');
            const size_t to = head.find_first_of(" ?", from + 1);
            if (from == std::string::npos || to == std::string::npos) continue;
            std::lock_guard guard(lock);
            paths.push_back(head.substr(from + 1, to - from - 1));
        }
    }

    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    std::atomic<bool> stop{false};
    mutable std::mutex lock;
    std::vector<std::string> paths;
    std::thread serving;
};

// The most requests a channel can make in `elapsed` when failures pause it for at least a second,
// then for at least 0.75 of a doubling pause (1, 2, 4 ... s, at most 15 s).
size_t MostTriesWhileFailing(Clock::duration elapsed) {
    double left = std::chrono::duration<double>(elapsed).count();
    size_t tries = 1;
    double pause = 1.0;
    for (;;) {
        const double least = std::max(1.0, 0.75 * pause);
        if (left < least) return tries;
        left -= least;
        ++tries;
        pause = std::min(15.0, pause * 2);
    }
}

struct Raised {
    std::string name;
    std::string parameters;
    bool operator==(const Raised&) const = default;
};
void PrintTo(const Raised& r, std::ostream* os) { *os << r.name << " " << r.parameters; }

// Every event the game handed to the backend's analytics client in this process, oldest first.
std::vector<Raised> RaisedHere() {
    std::vector<Raised> raised;
    for (const eng::CloudAnalyticsEvent& e : eng::CloudAnalytics::LoggedEvents()) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const eng::AnalyticsParameter& p : e.parameters) {
            nlohmann::ordered_json value;
            if (const auto* text = std::get_if<std::string>(&p.value)) value = *text;
            else if (const auto* number = std::get_if<int64_t>(&p.value)) value = *number;
            else value = std::get<double>(p.value);
            list.push_back({{"name", p.name}, {"value", value}});
        }
        raised.push_back({e.name, list.dump()});
    }
    return raised;
}

std::vector<Raised> Arrived(const devbackend::Analytics& intake) {
    std::vector<Raised> arrived;
    for (const auto& e : intake.Events()) arrived.push_back({e.name, e.parameters.dump()});
    return arrived;
}

size_t Count(const std::vector<Raised>& events, const std::string& name) {
    size_t n = 0;
    for (const Raised& e : events) n += e.name == name ? 1 : 0;
    return n;
}

// Launches of the game on one save folder against a development backend that is away, failing or
// healthy, each launch a new process as far as the game's stores go.
class AnalyticsOutageRun : public ::testing::Test {
protected:
    void SetUp() override {
        options.saveDir = root.path() / "save";
        options.dataDir = BM_TEST_DATA_DIR;
        options.seconds = 90;
        // The flush at the quit waits for a healthy backend however busy the machine is; a failing
        // one ends it at its first failure.
        options.analyticsFlush = std::chrono::seconds(60);
        std::filesystem::create_directories(options.saveDir);
        ProcessStart();
        log = eng::LogCapture::Start();
    }
    void TearDown() override {
        log->Stop();
        backend.Stop();
        ProcessStart();
        eng::PlayerPrefs::Close();
        eng::Resources::UnloadAll();
    }
    static void ProcessStart() {
        eng::CloudBackend::ResetForTests();
        eng::Http::ResetForTests();
        eng::EngineAnalytics::ClearForTests();
        FirebaseManager::ResetForTests();
        ResetGameProcess();
        eng::PlayerPrefs::Close();
    }
    devbackend::Analytics& Intake() { return backend.Group<devbackend::Analytics>(); }

    eng::test::SaveFolderScope root{"bm-analytics-outage"};
    Options options;
    std::shared_ptr<eng::LogCapture> log;
    devbackend::DevBackend backend;
};

// Away at launch, back while the game runs, then a quit and a second launch: every event raised
// arrives once and in order, and while the backend was away each channel kept within the pauses.
TEST_F(AnalyticsOutageRun, ABackendAwayAtLaunchAndBackLaterGetsEveryEventOnceInOrder) {
    DroppingPort away;
    ASSERT_GT(away.port, 0);
    options.backend = "http://127.0.0.1:" + std::to_string(away.port);
    ASSERT_TRUE(eng::CloudBackend::Connect(options.backend));
    Clock::duration awayFor{};
    {
        GameRun run(options);
        // The frames keep to the wall clock while the backend is away, so its pauses are met in real time.
        const auto began = Clock::now();
        while (Clock::now() - began < 6s) {
            run.For(kFrame);
            eng::CloudBackend::WaitForAnswer(5ms);
        }
        awayFor = Clock::now() - began;
        EXPECT_TRUE(log->Contains("its ok: True"));   // the services started with the backend away
        away.Close();
        ASSERT_TRUE(backend.Start(away.port)) << backend.Server().Error();
        const auto back = Clock::now();
        while (!(log->Contains("answers again") && eng::detail::CloudClient::Get().WaitingAnalytics() == 0) &&
               Clock::now() - back < 60s) {
            run.For(kFrame);
            eng::CloudBackend::WaitForAnswer(5ms);
        }
        EXPECT_EQ(eng::detail::CloudClient::Get().WaitingAnalytics(), 0u) << "the events waiting never went";
        run.For(60.0);   // the rest of the road, the backend there
    }
    eng::CloudBackend::Disconnect(options.analyticsFlush);
    const size_t bound = MostTriesWhileFailing(awayFor);
    for (const char* channel : {eng::cloudwire::kAnalyticsEvents, eng::cloudwire::kMessagingInbox, eng::cloudwire::kDatabase,
                                eng::cloudwire::kRemoteConfigDefaults}) {
        EXPECT_GE(away.RequestsTo(channel), 1u) << channel;
        EXPECT_LE(away.RequestsTo(channel), bound) << channel << " while away for "
                                                  << std::chrono::duration<double>(awayFor).count() << " s";
    }
    std::vector<Raised> raised = RaisedHere();
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(raised.front().name, "OnOpenApp");

    ProcessStart();
    ASSERT_EQ(RunDevice(options), 0);
    const std::vector<Raised> second = RaisedHere();
    ASSERT_FALSE(second.empty());
    raised.insert(raised.end(), second.begin(), second.end());
    EXPECT_EQ(Arrived(Intake()), raised);
}

// Run 1 against a backend that fails every request, run 2 against a healthy one: the backend ends
// with the first run's events (its whole tutorial funnel) and the second's, each once, in order.
TEST_F(AnalyticsOutageRun, EventsOfARunAgainstAFailingBackendArriveAtTheNextLaunchOnce) {
    backend.Server().SetFault("/v1/", devbackend::Fault::Status(503));
    ASSERT_TRUE(backend.Start());
    options.backend = backend.BaseUrl();
    const auto began = Clock::now();
    ASSERT_EQ(RunDevice(options), 0);
    const auto elapsed = Clock::now() - began;
    std::vector<Raised> raised = RaisedHere();
    EXPECT_TRUE(Intake().Events().empty());
    EXPECT_GE(Count(raised, "FTUE"), 1u);   // the tutorial's progress, raised while nothing was taken
    EXPECT_TRUE(std::filesystem::exists(options.saveDir / eng::detail::CloudClient::kKeptAnalyticsFile));
    for (const char* channel : {eng::cloudwire::kAnalyticsEvents, eng::cloudwire::kMessagingInbox, eng::cloudwire::kDatabase}) {
        // Analytics has one last try at the quit, whatever pause it was in.
        const size_t atQuit = channel == std::string(eng::cloudwire::kAnalyticsEvents) ? 1 : 0;
        EXPECT_GE(backend.Server().RequestsTo(channel).size(), 1u) << channel;
        EXPECT_LE(backend.Server().RequestsTo(channel).size(), MostTriesWhileFailing(elapsed) + atQuit) << channel;
    }

    backend.Server().ClearFaults();
    ProcessStart();
    ASSERT_EQ(RunDevice(options), 0);
    const std::vector<Raised> second = RaisedHere();
    raised.insert(raised.end(), second.begin(), second.end());
    EXPECT_EQ(Arrived(Intake()), raised);
    EXPECT_FALSE(std::filesystem::exists(options.saveDir / eng::detail::CloudClient::kKeptAnalyticsFile));
}

// A server that answers every long poll at once with nothing new: a 20-second run on the real clock
// asks each channel at most about once a second, not thousands of times.
TEST_F(AnalyticsOutageRun, AServerAnsweringEveryPollAtOnceSeesAFewRequestsASecond) {
    backend.Server().SetFault(eng::cloudwire::kMessagingInbox, devbackend::Fault::Status(200, R"({"messages":[]})"));
    backend.Server().SetFault(eng::cloudwire::kDatabase, devbackend::Fault::Status(200, R"({"version":0,"value":null})"));
    ASSERT_TRUE(backend.Start());
    options.backend = backend.BaseUrl();
    options.realtime = true;
    options.seconds = 20;
    const auto began = Clock::now();
    ASSERT_EQ(RunDevice(options), 0);
    const double elapsed = std::chrono::duration<double>(Clock::now() - began).count();
    for (const char* channel : {eng::cloudwire::kMessagingInbox, eng::cloudwire::kDatabase}) {
        const size_t polls = backend.Server().RequestsTo(channel).size();
        EXPECT_GE(polls, 5u) << channel;
        EXPECT_LE(polls, static_cast<size_t>(elapsed) + 1) << channel << " in " << elapsed << " s";
    }
}

}  // namespace
}  // namespace bm::app

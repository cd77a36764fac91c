#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

namespace devbackend {

// A server certificate chain and its private key, as PEM text.
struct TlsIdentity {
    std::string certificatePem;
    std::string privateKeyPem;
};

// How the server misbehaves for the requests whose path starts with a prefix.
struct Fault {
    enum class Kind { Status, Malformed, Delay, Hold };

    // Answers `code` with `body` instead of the route's answer.
    static Fault Status(int code, std::string body = "");
    // Answers 200 with a body that is no JSON at all.
    static Fault Malformed();
    // Answers as usual, `delay` later.
    static Fault Delay(std::chrono::milliseconds delay);
    // Keeps the request, unanswered, until ReleaseHeld or Stop; then answers as usual.
    static Fault Hold();

    Fault Times(int count) const;   // only the next `count` matching requests; every one by default
    Fault ForMethod(std::string method) const;

    Kind kind = Kind::Status;
    int code = 500;
    std::string body;
    std::chrono::milliseconds delay{0};
    int remaining = -1;    // -1: no limit
    std::string method;    // empty: any
};

// One request as it reached the server.
struct ReceivedRequest {
    uint64_t sequence = 0;   // arrival order of whole requests, from 1
    std::string method;
    std::string target;      // path and query exactly as sent, escapes and all
    std::string path;        // decoded
    int status = 0;          // the answer's status once answered; 0 before
    size_t size = 0;         // the body's bytes, as read or (a body refused unread) as announced
    std::string contentType;
    // Only while the server keeps contents (KeepContents): a body or a header may hold a password or a token.
    std::string body;
    std::map<std::string, std::string> headers;
};

// A cpp-httplib server on 127.0.0.1 for the project's own backend and the tests: it listens on a
// port of its own on its own threads, keeps a bounded log of the requests (each listed once its body
// is read, before it is answered), answers with injected faults, and speaks TLS when given an
// identity. A body over MaxBodyBytes is refused with 413 on every route and never held whole:
// announced that large, it is answered before it is read (at once when the client waits for a
// "100 Continue") or read and thrown away. Routes are added before Start. Thread-safe.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    static constexpr size_t MaxBodyBytes = 8u << 20;   // a saved game is far smaller
    static constexpr size_t MaxLoggedRequests = 10'000;   // the oldest go first

    explicit LoopbackServer(std::optional<TlsIdentity> tls = std::nullopt);
    ~LoopbackServer();   // stops
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Patterns are cpp-httplib's regular expressions over the path.
    void Get(const std::string& pattern, Handler handler);
    void Post(const std::string& pattern, Handler handler);
    void Put(const std::string& pattern, Handler handler);
    void Patch(const std::string& pattern, Handler handler);
    void Delete(const std::string& pattern, Handler handler);

    // Binds 127.0.0.1:`port` (0: any free port) and serves; false, with Error() set, when it cannot.
    bool Start(int port = 0);
    // Lets held requests go and waits for the serving threads.
    void Stop();
    bool Running() const;
    int Port() const { return port; }
    std::string BaseUrl() const;   // "http://127.0.0.1:PORT" or "https://localhost:PORT"
    const std::string& Error() const { return error; }

    void SetFault(std::string pathPrefix, Fault fault);
    void ClearFaults();
    void ReleaseHeld();
    int HeldCount() const;
    bool WaitForHeld(int count, std::chrono::milliseconds most) const;

    // Whether the log keeps bodies and headers; on by default for a test's own server, whose test
    // reads what was sent. The backend keeps neither (DevBackend switches it off).
    void KeepContents(bool keep);
    void LimitLog(size_t most);   // MaxLoggedRequests by default

    std::vector<ReceivedRequest> Requests() const;
    std::vector<ReceivedRequest> RequestsTo(const std::string& pathPrefix) const;
    // Blocks until `count` requests to the prefix have arrived, at most `most`.
    bool WaitForRequests(const std::string& pathPrefix, size_t count, std::chrono::milliseconds most) const;

private:
    void Route(const std::string& method, const std::string& pattern, Handler handler);
    httplib::Server::HandlerResponse BeforeRouting(const httplib::Request& request, httplib::Response& response);
    // Lists the request this thread began, now that its body is read, then serves its hold or delay.
    void Received(const httplib::Request& request);
    uint64_t List(ReceivedRequest record);
    void Answered(const httplib::Request& request, const httplib::Response& response);
    std::optional<Fault> TakeFault(const httplib::Request& request);

    std::unique_ptr<httplib::Server> server;
    std::thread serving;
    int port = 0;
    std::string error;
    bool tls = false;

    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::vector<std::pair<std::string, Fault>> faults;
    std::deque<ReceivedRequest> requests;
    uint64_t listed = 0;
    bool keepContents = true;
    size_t logLimit = MaxLoggedRequests;
    int held = 0;
    uint64_t releases = 0;
    bool stopping = false;
};

}  // namespace devbackend

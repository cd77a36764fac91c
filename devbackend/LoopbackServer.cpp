#include "devbackend/LoopbackServer.h"

#include <cctype>

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace devbackend {

namespace {

// The request this serving thread has begun and not yet listed: it is listed only once its body is
// read, so whoever waits for it to arrive never sees it half-received.
struct PendingRequest {
    const void* server = nullptr;
    ReceivedRequest record;
    std::optional<Fault> fault;   // a hold or a delay, served once the request is listed
};
thread_local std::optional<PendingRequest> pending;
// The request this thread listed last and has not seen answered: its status is set when it is.
thread_local const void* answeringServer = nullptr;
thread_local uint64_t answeringSequence = 0;

bool Chunked(const httplib::Request& request) {
    std::string encoding = request.get_header_value("Transfer-Encoding");
    for (char& c : encoding) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return encoding.find("chunked") != std::string::npos;
}

size_t AnnouncedSize(const httplib::Request& request) {
    const std::string length = request.get_header_value("Content-Length");
    if (length.empty()) return 0;
    try {
        return static_cast<size_t>(std::stoull(length));
    } catch (...) {
        return 0;
    }
}

httplib::Server* MakeServer(const std::optional<TlsIdentity>& tls, std::string& error) {
    if (!tls) return new httplib::Server();
    BIO* certBio = BIO_new_mem_buf(tls->certificatePem.data(), static_cast<int>(tls->certificatePem.size()));
    BIO* keyBio = BIO_new_mem_buf(tls->privateKeyPem.data(), static_cast<int>(tls->privateKeyPem.size()));
    X509* cert = certBio != nullptr ? PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr) : nullptr;
    EVP_PKEY* key = keyBio != nullptr ? PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(certBio);
    BIO_free(keyBio);
    httplib::Server* made = nullptr;
    if (cert != nullptr && key != nullptr) made = new httplib::SSLServer(cert, key);   // takes references of its own
    else error = "the TLS identity could not be read";
    X509_free(cert);
    EVP_PKEY_free(key);
    return made;
}

// A body that could outgrow the bound: announced larger, or sent in chunks of no announced length.
bool TooLarge(const httplib::Request& request) {
    if (Chunked(request)) return true;
    const std::string length = request.get_header_value("Content-Length");
    if (length.empty()) return false;
    try {
        return std::stoull(length) > LoopbackServer::MaxBodyBytes;
    } catch (...) {
        return true;   // no length we can read
    }
}

void Refuse(httplib::Response& response) {
    response.status = 413;
    response.set_header("Connection", "close");
    response.set_content("{\"error\":\"a body must announce its length, at most " + std::to_string(LoopbackServer::MaxBodyBytes) +
                             " bytes\"}",
                         "application/json");
}

}  // namespace

Fault Fault::Status(int code, std::string body) {
    Fault f;
    f.kind = Kind::Status;
    f.code = code;
    f.body = std::move(body);
    return f;
}

Fault Fault::Malformed() {
    Fault f;
    f.kind = Kind::Malformed;
    f.code = 200;
    f.body = "{\"unfinished\": [1, 2";
    return f;
}

Fault Fault::Delay(std::chrono::milliseconds delay) {
    Fault f;
    f.kind = Kind::Delay;
    f.delay = delay;
    return f;
}

Fault Fault::Hold() {
    Fault f;
    f.kind = Kind::Hold;
    return f;
}

Fault Fault::Times(int count) const {
    Fault f = *this;
    f.remaining = count;
    return f;
}

Fault Fault::ForMethod(std::string onlyMethod) const {
    Fault f = *this;
    f.method = std::move(onlyMethod);
    return f;
}

LoopbackServer::LoopbackServer(std::optional<TlsIdentity> identity)
    : server(MakeServer(identity, error)), tls(identity.has_value()) {
    if (!server) return;
    // One request per connection: Stop never waits on an idle kept-alive connection.
    server->set_keep_alive_max_count(1);
    // The library's default also shares the port (SO_REUSEPORT): a second server, in any process,
    // could then listen on a port in use and take half its connections. Only a port left in
    // TIME_WAIT may be taken again.
    server->set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Bodies are bounded on every route (BeforeRouting refuses the larger ones unread); the library
    // holds no more than this either way.
    server->set_payload_max_length(MaxBodyBytes + 1);
    // A client that waits before sending its body learns at once that it is too large.
    server->set_expect_100_continue_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!TooLarge(request)) return 100;
        ReceivedRequest record;
        record.method = request.method;
        record.target = request.target;
        record.path = request.path;
        record.size = AnnouncedSize(request);
        List(std::move(record));
        Refuse(response);
        return 413;
    });
    server->set_logger([this](const httplib::Request& request, const httplib::Response& response) { Answered(request, response); });
    server->set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) { return BeforeRouting(request, response); });
    // A request no route takes (a 404, a body too large) has its body read by now too.
    server->set_post_routing_handler([this](const httplib::Request& request, httplib::Response&) { Received(request); });
}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Route(const std::string& method, const std::string& pattern, Handler handler) {
    if (!server) return;
    auto wrapped = [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        Received(request);
        handler(request, response);
    };
    if (method == "GET") server->Get(pattern, wrapped);
    else if (method == "POST") server->Post(pattern, wrapped);
    else if (method == "PUT") server->Put(pattern, wrapped);
    else if (method == "PATCH") server->Patch(pattern, wrapped);
    else if (method == "DELETE") server->Delete(pattern, wrapped);
}

void LoopbackServer::Get(const std::string& pattern, Handler handler) { Route("GET", pattern, std::move(handler)); }
void LoopbackServer::Post(const std::string& pattern, Handler handler) { Route("POST", pattern, std::move(handler)); }
void LoopbackServer::Put(const std::string& pattern, Handler handler) { Route("PUT", pattern, std::move(handler)); }
void LoopbackServer::Patch(const std::string& pattern, Handler handler) { Route("PATCH", pattern, std::move(handler)); }
void LoopbackServer::Delete(const std::string& pattern, Handler handler) { Route("DELETE", pattern, std::move(handler)); }

bool LoopbackServer::Start(int wantedPort) {
    if (!server) return false;
    if (serving.joinable()) return true;
    {
        std::lock_guard guard(lock);
        stopping = false;
    }
    port = wantedPort == 0 ? server->bind_to_any_port("127.0.0.1") : (server->bind_to_port("127.0.0.1", wantedPort) ? wantedPort : -1);
    if (port <= 0) {
        error = "could not listen on 127.0.0.1:" + std::to_string(wantedPort);
        port = 0;
        return false;
    }
    serving = std::thread([this] { server->listen_after_bind(); });
    // A stop before the serving loop runs would be lost, so Start returns only once it serves.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server->is_running() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    return true;
}

void LoopbackServer::Stop() {
    if (!serving.joinable()) return;
    {
        std::lock_guard guard(lock);
        stopping = true;
    }
    changed.notify_all();
    server->stop();
    serving.join();
}

bool LoopbackServer::Running() const { return serving.joinable(); }

std::string LoopbackServer::BaseUrl() const {
    return (tls ? "https://localhost:" : "http://127.0.0.1:") + std::to_string(port);
}

void LoopbackServer::SetFault(std::string pathPrefix, Fault fault) {
    std::lock_guard guard(lock);
    faults.emplace_back(std::move(pathPrefix), std::move(fault));
}

void LoopbackServer::ClearFaults() {
    std::lock_guard guard(lock);
    faults.clear();
}

void LoopbackServer::ReleaseHeld() {
    {
        std::lock_guard guard(lock);
        ++releases;
    }
    changed.notify_all();
}

int LoopbackServer::HeldCount() const {
    std::lock_guard guard(lock);
    return held;
}

bool LoopbackServer::WaitForHeld(int count, std::chrono::milliseconds most) const {
    std::unique_lock guard(lock);
    return changed.wait_for(guard, most, [&] { return held >= count; });
}

void LoopbackServer::KeepContents(bool keep) {
    std::lock_guard guard(lock);
    keepContents = keep;
    if (keep) return;
    for (ReceivedRequest& r : requests) {
        r.body.clear();
        r.body.shrink_to_fit();
        r.headers.clear();
    }
}

void LoopbackServer::LimitLog(size_t most) {
    std::lock_guard guard(lock);
    logLimit = most == 0 ? 1 : most;
    while (requests.size() > logLimit) requests.pop_front();
}

std::vector<ReceivedRequest> LoopbackServer::Requests() const {
    std::lock_guard guard(lock);
    return {requests.begin(), requests.end()};
}

std::vector<ReceivedRequest> LoopbackServer::RequestsTo(const std::string& pathPrefix) const {
    std::vector<ReceivedRequest> matching;
    for (ReceivedRequest& r : Requests())
        if (r.path.starts_with(pathPrefix)) matching.push_back(std::move(r));
    return matching;
}

bool LoopbackServer::WaitForRequests(const std::string& pathPrefix, size_t count, std::chrono::milliseconds most) const {
    std::unique_lock guard(lock);
    return changed.wait_for(guard, most, [&] {
        size_t seen = 0;
        for (const ReceivedRequest& r : requests)
            if (r.path.starts_with(pathPrefix)) ++seen;
        return seen >= count;
    });
}

std::optional<Fault> LoopbackServer::TakeFault(const httplib::Request& request) {
    for (auto& [prefix, fault] : faults) {
        if (!request.path.starts_with(prefix) || fault.remaining == 0) continue;
        if (!fault.method.empty() && fault.method != request.method) continue;
        if (fault.remaining > 0) --fault.remaining;
        return fault;
    }
    return std::nullopt;
}

uint64_t LoopbackServer::List(ReceivedRequest record) {
    uint64_t sequence = 0;
    {
        std::lock_guard guard(lock);
        if (!keepContents) {
            record.body.clear();
            record.body.shrink_to_fit();
            record.headers.clear();
        }
        record.sequence = sequence = ++listed;
        requests.push_back(std::move(record));
        while (requests.size() > logLimit) requests.pop_front();
    }
    changed.notify_all();
    answeringServer = this;
    answeringSequence = sequence;
    return sequence;
}

void LoopbackServer::Answered(const httplib::Request& request, const httplib::Response& response) {
    // A request answered before its body was read (refused as too large, or unreadable) is listed now.
    if (pending && pending->server == this) {
        PendingRequest taken = std::move(*pending);
        pending.reset();
        taken.record.size = AnnouncedSize(request);
        List(std::move(taken.record));
    }
    if (answeringServer != this || answeringSequence == 0) return;
    {
        std::lock_guard guard(lock);
        if (!requests.empty() && answeringSequence >= requests.front().sequence) {
            ReceivedRequest& record = requests[answeringSequence - requests.front().sequence];
            if (record.sequence == answeringSequence) record.status = response.status;
        }
    }
    answeringServer = nullptr;
    answeringSequence = 0;
    changed.notify_all();
}

httplib::Server::HandlerResponse LoopbackServer::BeforeRouting(const httplib::Request& request,
                                                               httplib::Response& response) {
    // A request begun on this thread and never finished (its connection dropped) is listed as it came.
    if (pending && pending->server == this) List(std::move(pending->record));
    pending.reset();
    answeringServer = nullptr;
    answeringSequence = 0;
    ReceivedRequest record;
    record.method = request.method;
    record.target = request.target;
    record.path = request.path;
    record.size = AnnouncedSize(request);
    record.contentType = request.get_header_value("Content-Type");
    for (const auto& [name, value] : request.headers) record.headers[name] = value;
    if (TooLarge(request)) {
        // Refused before a byte of the body is read, on every route.
        List(std::move(record));
        Refuse(response);
        return httplib::Server::HandlerResponse::Handled;
    }
    std::optional<Fault> fault;
    {
        std::lock_guard guard(lock);
        fault = TakeFault(request);
    }
    if (fault && (fault->kind == Fault::Kind::Status || fault->kind == Fault::Kind::Malformed)) {
        // Answered here, so its body is never read.
        List(std::move(record));
        response.status = fault->code;
        response.set_content(fault->body, "application/json");
        return httplib::Server::HandlerResponse::Handled;
    }
    pending = PendingRequest{this, std::move(record), fault};
    return httplib::Server::HandlerResponse::Unhandled;
}

void LoopbackServer::Received(const httplib::Request& request) {
    if (!pending || pending->server != this) return;
    PendingRequest taken = std::move(*pending);
    pending.reset();
    taken.record.size = request.body.size();
    taken.record.body = request.body;
    List(std::move(taken.record));
    if (!taken.fault) return;
    std::unique_lock guard(lock);
    if (taken.fault->kind == Fault::Kind::Delay) {
        changed.wait_for(guard, taken.fault->delay, [&] { return stopping; });
    } else if (taken.fault->kind == Fault::Kind::Hold) {
        ++held;
        const uint64_t seen = releases;
        changed.notify_all();
        changed.wait(guard, [&] { return stopping || releases != seen; });
        --held;
    }
}

}  // namespace devbackend

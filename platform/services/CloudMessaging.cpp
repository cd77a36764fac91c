/*
 * Registers the device for a token, long-polls its inbox, and posts tokens and pushes to the
 * game's handlers on the main thread. SetHandlers starts both and ClearHandlers ends the
 * listening; each raises the generation, which queued work carries and compares before it calls a
 * handler. The token lives in the shared state and in a file, and goes along with registration,
 * token and inbox requests. Token requests made during a registration wait in a list until it is
 * answered. One mutex guards the state and is released before the client or a handler is called.
 */
#include "platform/services/CloudMessaging.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/SafePath.h"
#include "platform/services/CloudBackendClient.h"
#include "platform/services/CloudBackendProtocol.h"

namespace eng {

using detail::CloudClient;
using detail::WireAnswer;

namespace {

struct State {
    std::mutex lock;
    CloudMessaging::MessageHandler onMessage;
    CloudMessaging::TokenHandler onToken;
    uint64_t generation = 0;   // a new set of handlers: answers meant for the old ones are dropped
    bool listening = false;
    bool registerOnInit = true;
    // 0 while no poll is registered.
    int inboxPoll = 0;
    // The device's token, its credential with the backend: kept beside the device's identifier
    // ("DEVICE TOKEN" in TokenFileName), as the service's own storage keeps it on a phone.
    std::string token;
    // The device the token was given to; for another device the token is not used.
    std::string tokenDevice;
    // While the device registers it has no token to show: a token request waits for the answer.
    bool registering = false;
    // Emptied by RegistrationAnswered, which runs each entry once.
    std::vector<std::function<void()>> afterRegistering;
};

constexpr const char* TokenFileName = "messaging_token";

State& S() {
    static State state;
    return state;
}

// Looks in memory first, then in the file, and remembers what the file held. An empty result means
// no token, and is not remembered, so the next call tries the file again.
std::string StoredToken(const std::string& device) {
    {
        std::lock_guard guard(S().lock);
        if (S().tokenDevice == device && !S().token.empty()) return S().token;
    }
    std::ifstream in(Application::PersistentDataPath() / TokenFileName, std::ios::binary);
    std::string owner, token;
    // A missing file, one with a single word, or one of another device counts as no token: "d1
    // abc" read for device "d2" gives an empty string.
    if (!(in >> owner >> token) || owner != device) return {};
    std::lock_guard guard(S().lock);
    S().tokenDevice = device;
    S().token = token;
    return token;
}

void KeepToken(const std::string& device, const std::string& token) {
    {
        std::lock_guard guard(S().lock);
        // The same token again, as a repeated registration may bring, costs no write.
        if (S().tokenDevice == device && S().token == token) return;
        S().tokenDevice = device;
        S().token = token;
    }
    // Memory is set already, so after a failed write the token still serves this run.
    if (!SafePath::WriteFileAtomic(Application::PersistentDataPath() / TokenFileName, device + " " + token + "\n"))
        Log::Warning("Cloud messaging: the token could not be kept on the device");
}

// The device's query with its token once it has one: only the device that holds it reads its
// pushes, registers again or is told its token again.
std::string TokenQuery(const std::string& device, std::vector<std::pair<std::string, std::string>> more = {}) {
    // Looked up for each request: the inbox poll builds its target anew every time, so it carries
    // the token as soon as registration has stored it. Until then the pair is left out, not sent
    // empty.
    if (const std::string token = StoredToken(device); !token.empty()) more.emplace_back("token", token);
    return detail::DeviceQuery(device, more);
}

// Text comes without its quotes, anything else as compact JSON: "5" and 5 both give 5, true gives
// true.
std::string TextOf(const OrderedJson& value) { return value.is_string() ? value.get<std::string>() : DumpCompact(value); }

std::optional<PushMessage> ReadMessage(const OrderedJson& json) {
    // Only a value that is no object is refused; {} gives a message with nothing set.
    if (!json.is_object()) return std::nullopt;
    PushMessage message;
    if (const auto n = json.find("notification"); n != json.end() && n->is_object()) {
        PushNotification notification;
        if (const auto t = n->find("title"); t != n->end()) notification.title = TextOf(*t);
        if (const auto b = n->find("body"); b != n->end()) notification.body = TextOf(*b);
        if (const auto c = n->find("android_channel_id"); c != n->end()) notification.androidChannelId = TextOf(*c);
        // Set only when the member is an object, so a push with data alone stays without a
        // notification.
        message.notification = notification;
    }
    if (const auto f = json.find("from"); f != json.end()) message.from = TextOf(*f);
    if (const auto l = json.find("link"); l != json.end()) message.link = TextOf(*l);
    if (const auto d = json.find("data"); d != json.end() && d->is_object())
        for (const auto& [key, value] : d->items()) message.data.emplace_back(key, TextOf(value));
    return message;
}

std::optional<std::string> ReadToken(const WireAnswer& wire) {
    if (!wire.Ok()) return std::nullopt;
    const std::optional<Json> json = ParseJson(wire.body);
    if (!json || !json->is_object()) return std::nullopt;
    const auto token = json->find("token");
    // An empty token counts as none, since StoredToken takes an empty string to mean that there is
    // no token.
    if (token == json->end() || !token->is_string() || token->get<std::string>().empty()) return std::nullopt;
    return token->get<std::string>();
}

// Hands a token to the handlers that were set when it was asked for, on the main thread.
void HandOverToken(uint64_t generation, std::string token) {
    detail::PostToMain([generation, token = std::move(token)] {
        CloudMessaging::TokenHandler handler;
        {
            std::lock_guard guard(S().lock);
            // Compared here on the main thread, right before the call, so a token queued before
            // the handlers were replaced or cleared is dropped.
            if (!S().listening || S().generation != generation) return;
            handler = S().onToken;
        }
        if (handler) handler(token);
    });
}

// The token requests that waited for the registration's answer, whatever it was.
void RegistrationAnswered() {
    std::vector<std::function<void()>> waiting;
    {
        std::lock_guard guard(S().lock);
        // Changed under the same lock as the list: a token request either got into the list and is
        // run below, or sees false and goes out by itself.
        S().registering = false;
        waiting.swap(S().afterRegistering);
    }
    // Run without the lock, because each request builds its query through StoredToken, which takes
    // it.
    for (const auto& ask : waiting) ask();
}

void Register(uint64_t generation, const std::string& device) {
    {
        std::lock_guard guard(S().lock);
        // Set before the call, since without a connection the answer comes at once on this thread
        // and clears it. In the other order it would stay true and later token requests would wait
        // for an answer already given. The lock is released for the same reason: the callback
        // takes it.
        S().registering = true;
    }
    CloudClient::Get().Call("POST", cloudwire::kMessagingRegister + TokenQuery(device), "{}",
                            [generation, device](const WireAnswer& wire) {
                                std::optional<std::string> token = ReadToken(wire);
                                // Kept before the waiting requests are let go, so that their
                                // queries carry the new token.
                                if (token) KeepToken(device, *token);
                                RegistrationAnswered();
                                if (token) {
                                    // Only this step depends on the generation: the token is kept
                                    // on the device even when the handlers have changed meanwhile.
                                    HandOverToken(generation, std::move(*token));
                                } else if (wire.reached) {
                                    // A good status without a usable token has no transport error,
                                    // hence the text of its own. An answer that never reached the
                                    // backend gives no warning here.
                                    Log::Warning("Cloud messaging: the token registration failed: " +
                                                 (wire.error.empty() ? "unreadable answer" : wire.error));
                                }
                            },
                            detail::CallRetry::UntilReached);
}

// False tells the client to pause the inbox lane; true lets the next poll follow.
bool Deliver(uint64_t generation, const WireAnswer& wire) {
    if (!wire.Ok()) return false;
    const std::optional<OrderedJson> json = ParseOrderedJson(wire.body);
    if (!json || !json->is_object() || !json->contains("messages") || !(*json)["messages"].is_array()) return false;
    for (const OrderedJson& item : (*json)["messages"]) {
        std::optional<PushMessage> message = ReadMessage(item);
        // An unreadable item is skipped alone: the others are still delivered and the answer
        // counts as good.
        if (!message) continue;
        detail::PostToMain([generation, message = std::move(*message)] {
            CloudMessaging::MessageHandler handler;
            {
                std::lock_guard guard(S().lock);
                if (!S().listening || S().generation != generation) return;
                handler = S().onMessage;
            }
            if (handler) handler(message);
        });
    }
    return true;
}

// While connected, a backend out of reach delays `done` instead of failing it, as the call is
// repeated until an answer comes. Without a connection `done` gets the failure.
void SimpleCall(const std::string& method, const std::string& target, std::function<void(BackendTask)> done) {
    CloudClient::Get().Call(method, target, "{}", [done = std::move(done)](const WireAnswer& wire) {
        if (!done) return;
        const BackendTask task = wire.Ok() ? BackendTask::Done() : BackendTask::Failed(wire.error);
        detail::PostToMain([done, task] { done(task); });
    }, detail::CallRetry::UntilReached);
}

}  // namespace

void CloudMessaging::SetHandlers(MessageHandler onMessage, TokenHandler onToken) {
    // Removes the former inbox poll first, so that two sets of handlers never poll side by side.
    ClearHandlers();
    const std::string device = DeviceInfo::UniqueIdentifier();
    uint64_t generation = 0;
    bool registerNow = false;
    {
        std::lock_guard guard(S().lock);
        S().onMessage = std::move(onMessage);
        S().onToken = std::move(onToken);
        S().listening = true;
        generation = ++S().generation;
        // Read once here, so a change to the setting counts from the next SetHandlers.
        registerNow = S().registerOnInit;
    }
    if (registerNow) Register(generation, device);
    // Added with or without a registration; a token kept by an earlier run then goes with the
    // poll.
    const int poll = CloudClient::Get().AddPoll(
        [device] {
            return cloudwire::kMessagingInbox +
                   TokenQuery(device, {{"wait_ms", std::to_string(cloudwire::kLongPollMilliseconds)}});
        },
        [generation](const WireAnswer& wire) { return Deliver(generation, wire); });
    std::lock_guard guard(S().lock);
    S().inboxPoll = poll;
}

void CloudMessaging::ClearHandlers() {
    int poll = 0;
    {
        std::lock_guard guard(S().lock);
        S().listening = false;
        S().onMessage = nullptr;
        S().onToken = nullptr;
        // A registration on its way is not called off: its token is still kept and the waiting
        // requests still run, but the old handlers hear nothing.
        ++S().generation;
        // Taken and zeroed in one step, so a second call finds 0 and removes nothing.
        poll = std::exchange(S().inboxPoll, 0);
    }
    if (poll != 0) CloudClient::Get().RemovePoll(poll);
}

bool CloudMessaging::Listening() {
    std::lock_guard guard(S().lock);
    return S().listening;
}

bool CloudMessaging::TokenRegistrationOnInitEnabled() {
    std::lock_guard guard(S().lock);
    return S().registerOnInit;
}

void CloudMessaging::SetTokenRegistrationOnInitEnabled(bool enabled) {
    std::lock_guard guard(S().lock);
    S().registerOnInit = enabled;
}

// Works without handlers being set: the answer goes to `done` alone, whatever the generation.
void CloudMessaging::GetTokenAsync(std::function<void(BackendTask, std::string)> done) {
    const std::string device = DeviceInfo::UniqueIdentifier();
    // The query is built when this runs, not when it is queued, so a request that waited sends the
    // token the registration brought.
    auto ask = [done = std::move(done), device]() mutable {
        CloudClient::Get().Call("GET", cloudwire::kMessagingToken + TokenQuery(device), "",
                                [done, device](const WireAnswer& wire) {
                                    std::optional<std::string> token = ReadToken(wire);
                                    if (token) KeepToken(device, *token);
                                    if (!done) return;
                                    const BackendTask task =
                                        token ? BackendTask::Done()
                                              : BackendTask::Failed(wire.error.empty() ? "unreadable answer" : wire.error);
                                    // On failure the token handed over is empty and the task holds
                                    // the error.
                                    detail::PostToMain([done, task, token = token.value_or("")] { done(task, token); });
                                },
                                detail::CallRetry::UntilReached);
    };
    {
        std::lock_guard guard(S().lock);
        // Tested and queued under one lock, so RegistrationAnswered can't empty the list in
        // between.
        if (S().registering) {
            S().afterRegistering.push_back(std::move(ask));
            return;
        }
    }
    ask();
}

void CloudMessaging::SubscribeAsync(std::string topic, std::function<void(BackendTask)> done) {
    SimpleCall("POST",
               cloudwire::kMessagingSubscriptions + detail::DeviceQuery(DeviceInfo::UniqueIdentifier(), {{"topic", topic}}),
               std::move(done));
}

void CloudMessaging::UnsubscribeAsync(std::string topic, std::function<void(BackendTask)> done) {
    // The same target as for subscribing; the method alone tells the two apart.
    SimpleCall("DELETE",
               cloudwire::kMessagingSubscriptions + detail::DeviceQuery(DeviceInfo::UniqueIdentifier(), {{"topic", topic}}),
               std::move(done));
}

void CloudMessaging::RequestPermissionAsync(std::function<void(BackendTask)> done) {
    if (!CloudClient::Get().Connected()) {
        // The device asks its player itself.
        if (done) detail::PostToMain([done = std::move(done)] { done(BackendTask::Done()); });
        return;
    }
    SimpleCall("POST", cloudwire::kMessagingPermission + detail::DeviceQuery(DeviceInfo::UniqueIdentifier()),
               std::move(done));
}

void CloudMessaging::ResetForTests() {
    // Called before the lock is taken, since it takes the same lock itself. The generation is not
    // set back, so work still queued for old handlers is dropped.
    ClearHandlers();
    std::lock_guard guard(S().lock);
    S().registerOnInit = true;
    // A new process reads the token from the device again.
    S().token.clear();
    S().tokenDevice.clear();
    S().registering = false;
    // Requests still waiting go without their `done` being called.
    S().afterRegistering.clear();
}

}  // namespace eng

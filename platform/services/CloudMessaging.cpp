#include "platform/services/CloudMessaging.h"

#include <mutex>

#include "platform/core/Log.h"
#include "platform/engine/DeviceInfo.h"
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
    int inboxPoll = 0;
};

State& S() {
    static State state;
    return state;
}

std::string TextOf(const OrderedJson& value) { return value.is_string() ? value.get<std::string>() : DumpCompact(value); }

std::optional<PushMessage> ReadMessage(const OrderedJson& json) {
    if (!json.is_object()) return std::nullopt;
    PushMessage message;
    if (const auto n = json.find("notification"); n != json.end() && n->is_object()) {
        PushNotification notification;
        if (const auto t = n->find("title"); t != n->end()) notification.title = TextOf(*t);
        if (const auto b = n->find("body"); b != n->end()) notification.body = TextOf(*b);
        if (const auto c = n->find("android_channel_id"); c != n->end()) notification.androidChannelId = TextOf(*c);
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
    if (token == json->end() || !token->is_string() || token->get<std::string>().empty()) return std::nullopt;
    return token->get<std::string>();
}

// Hands a token to the handlers that were set when it was asked for, on the main thread.
void HandOverToken(uint64_t generation, std::string token) {
    detail::PostToMain([generation, token = std::move(token)] {
        CloudMessaging::TokenHandler handler;
        {
            std::lock_guard guard(S().lock);
            if (!S().listening || S().generation != generation) return;
            handler = S().onToken;
        }
        if (handler) handler(token);
    });
}

void Register(uint64_t generation, const std::string& device) {
    CloudClient::Get().Call("POST", cloudwire::kMessagingRegister + detail::DeviceQuery(device), "{}",
                            [generation](const WireAnswer& wire) {
                                if (std::optional<std::string> token = ReadToken(wire)) {
                                    HandOverToken(generation, std::move(*token));
                                } else if (wire.reached) {
                                    Log::Warning("Cloud messaging: the token registration failed: " +
                                                 (wire.error.empty() ? "unreadable answer" : wire.error));
                                }
                            });
}

bool Deliver(uint64_t generation, const WireAnswer& wire) {
    if (!wire.Ok()) return false;
    const std::optional<OrderedJson> json = ParseOrderedJson(wire.body);
    if (!json || !json->is_object() || !json->contains("messages") || !(*json)["messages"].is_array()) return false;
    for (const OrderedJson& item : (*json)["messages"]) {
        std::optional<PushMessage> message = ReadMessage(item);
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

void SimpleCall(const std::string& method, const std::string& target, std::function<void(BackendTask)> done) {
    CloudClient::Get().Call(method, target, "{}", [done = std::move(done)](const WireAnswer& wire) {
        if (!done) return;
        const BackendTask task = wire.Ok() ? BackendTask::Done() : BackendTask::Failed(wire.error);
        detail::PostToMain([done, task] { done(task); });
    });
}

}  // namespace

void CloudMessaging::SetHandlers(MessageHandler onMessage, TokenHandler onToken) {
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
        registerNow = S().registerOnInit;
    }
    if (registerNow) Register(generation, device);
    const int poll = CloudClient::Get().AddPoll(
        [device] {
            return cloudwire::kMessagingInbox +
                   detail::DeviceQuery(device, {{"wait_ms", std::to_string(cloudwire::kLongPollMilliseconds)}});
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
        ++S().generation;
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

void CloudMessaging::GetTokenAsync(std::function<void(BackendTask, std::string)> done) {
    CloudClient::Get().Call("GET", cloudwire::kMessagingToken + detail::DeviceQuery(DeviceInfo::UniqueIdentifier()), "",
                            [done = std::move(done)](const WireAnswer& wire) {
                                if (!done) return;
                                std::optional<std::string> token = ReadToken(wire);
                                const BackendTask task =
                                    token ? BackendTask::Done()
                                          : BackendTask::Failed(wire.error.empty() ? "unreadable answer" : wire.error);
                                detail::PostToMain([done, task, token = token.value_or("")] { done(task, token); });
                            });
}

void CloudMessaging::SubscribeAsync(std::string topic, std::function<void(BackendTask)> done) {
    SimpleCall("POST",
               cloudwire::kMessagingSubscriptions + detail::DeviceQuery(DeviceInfo::UniqueIdentifier(), {{"topic", topic}}),
               std::move(done));
}

void CloudMessaging::UnsubscribeAsync(std::string topic, std::function<void(BackendTask)> done) {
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
    ClearHandlers();
    std::lock_guard guard(S().lock);
    S().registerOnInit = true;
}

}  // namespace eng

/*
 * Exercises event channels that carry a value, with an integer, a popup name and a record as
 * payloads. A listener component registers with its channel when it is enabled and leaves it when
 * disabled, and Send walks the registrations from the last to the first, handing the value to each
 * response. Code can subscribe to the channel directly and takes its place in the same order. The
 * channel must be set before the listener is enabled, which the helper takes care of.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/events/ConsumableDataGameEvent.h"
#include "framework/events/ConsumableDataGameEventListener.h"
#include "framework/events/IntegerGameEvent.h"
#include "framework/events/IntegerGameEventListener.h"
#include "framework/events/OpenPopupWithNameGameEvent.h"
#include "framework/events/OpenPopupWithNameGameEventListener.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace bm {
// The activities' record; the channel only passes it through.
class OldConsumableData {
public:
    // Gives the record some content; the test compares pointers and does not read this back.
    int statIncreaseAmount = 0;
};
}  // namespace bm

namespace {

// Builds the object inactive so that the channel is already set when activation enables the
// listener and registers it. A component added to an active object is enabled at once, before the
// caller could set the channel.
template <class Listener, class Channel>
Listener* AddListener(const std::string& name, const std::shared_ptr<Channel>& channel) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->SetActive(false);
    auto* listener = go->AddComponent<Listener>();
    listener->Event = channel;
    go->SetActive(true);
    return listener;
}

class CustomGameEventTest : public ::testing::Test {
protected:
    eng::Engine engine;
};

TEST_F(CustomGameEventTest, ValueReachesListenersLastRegisteredFirst) {
    auto channel = std::make_shared<bm::IntegerGameEvent>();
    std::vector<std::string> calls;
    for (const char* name : {"A", "B", "C"}) {
        auto* listener = AddListener<bm::IntegerGameEventListener>(name, channel);
        // The name is captured by value because the loop variable is gone by the time the channel
        // sends.
        listener->Response.Add([&calls, name](int32_t value) { calls.push_back(name + std::to_string(value)); });
    }
    channel->Send(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"C7", "B7", "A7"}));
}

// C is called first and leaves the list during its own response, yet B and A still get their turn.
// The extra OnEnable then appends a second entry for A, making the list A, B, A, so the next send
// calls A, B and A again without C.
TEST_F(CustomGameEventTest, SelfDisableDuringSendSkipsNoOneAndEnableTwiceCountsTwice) {
    auto channel = std::make_shared<bm::OpenPopupWithNameGameEvent>();
    std::vector<std::string> calls;
    auto* a = AddListener<bm::OpenPopupWithNameGameEventListener>("A", channel);
    auto* b = AddListener<bm::OpenPopupWithNameGameEventListener>("B", channel);
    auto* c = AddListener<bm::OpenPopupWithNameGameEventListener>("C", channel);
    a->Response.Add([&](std::string popup) { calls.push_back("A:" + popup); });
    b->Response.Add([&](std::string popup) { calls.push_back("B:" + popup); });
    c->Response.Add([&](std::string popup) {
        calls.push_back("C:" + popup);
        // Disabling removes the entry the walk is standing on, which is the case that would make a
        // careless walk skip a neighbour.
        c->SetEnabled(false);
    });
    channel->Send("Settings");
    EXPECT_EQ(calls, (std::vector<std::string>{"C:Settings", "B:Settings", "A:Settings"}));

    a->OnEnable();
    calls.clear();
    channel->Send("Shop");
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Shop", "B:Shop", "A:Shop"}));
}

TEST_F(CustomGameEventTest, RecordIsPassedThroughUnread) {
    auto channel = std::make_shared<bm::ConsumableDataGameEvent>();
    auto* listener = AddListener<bm::ConsumableDataGameEventListener>("Feeder", channel);
    std::shared_ptr<bm::OldConsumableData> received;
    listener->Response.Add([&](std::shared_ptr<bm::OldConsumableData> data) { received = data; });
    auto apple = std::make_shared<bm::OldConsumableData>();
    apple->statIncreaseAmount = 5;
    channel->Send(apple);
    // The same pointer must arrive, not an equal copy.
    EXPECT_EQ(received, apple);
}

TEST_F(CustomGameEventTest, ListenerWithoutChannelIsReportedAndSkipped) {
    auto capture = eng::LogCapture::Start();
    eng::GameObject* go = eng::GameObject::Create("Orphan");
    go->AddComponent<bm::IntegerGameEventListener>();   // enabled at once, with no channel set
    // Switching the object off disables the listener, which reports the absent channel a second
    // time; hence two errors and no crash.
    go->SetActive(false);
    EXPECT_EQ(capture->Count(eng::LogLevel::Error, "no channel"), 2);
    capture->Stop();
}

TEST_F(CustomGameEventTest, DisabledListenerNoLongerHears) {
    auto channel = std::make_shared<bm::IntegerGameEvent>();
    auto* listener = AddListener<bm::IntegerGameEventListener>("A", channel);
    int heard = 0;
    listener->Response.Add([&](int32_t value) { heard += value; });
    channel->Send(2);
    listener->gameObject()->SetActive(false);
    channel->Send(3);
    EXPECT_EQ(heard, 2);
    // The sum would be 5 if the second value had still been heard. The count also shows that the
    // entry is gone and not merely passed over.
    EXPECT_EQ(channel->listeners.Count(), 0u);
}

TEST_F(CustomGameEventTest, SubscriptionGetsTheValueInItsPlaceUntilItGoes) {
    auto channel = std::make_shared<bm::IntegerGameEvent>();
    std::vector<std::string> calls;
    auto* a = AddListener<bm::IntegerGameEventListener>("A", channel);
    a->Response.Add([&calls](int32_t value) { calls.push_back("A" + std::to_string(value)); });
    // The optional lets the test end the subscription at a chosen moment, by emptying it, instead
    // of at the end of the scope.
    std::optional<eng::Subscription> code;
    code = channel->Subscribe([&calls](int32_t value) { calls.push_back("code" + std::to_string(value)); });
    auto* b = AddListener<bm::IntegerGameEventListener>("B", channel);
    b->Response.Add([&calls](int32_t value) { calls.push_back("B" + std::to_string(value)); });
    // The registration order is A, code, B, so the value travels B, code, A. Once the subscription
    // has ended, 5 reaches B and A in unchanged order.
    channel->Send(4);
    code.reset();
    channel->Send(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"B4", "code4", "A4", "B5", "A5"}));
}

TEST_F(CustomGameEventTest, ShowListenersUsesTheChannelName) {
    auto channel = std::make_shared<bm::IntegerGameEvent>();
    // The name comes in through the JSON reader, the form in which a channel is stored as data.
    // The log shows it in the first bracket and the listener's object name in the second.
    from_json(nlohmann::json{{"name", "ScoreChanged"}}, *channel);
    AddListener<bm::IntegerGameEventListener>("Score", channel);
    auto capture = eng::LogCapture::Start();
    channel->ShowListeners();
    EXPECT_EQ(capture->Count("<color=magenta>[ScoreChanged]</color><color=cyan>[Score]</color>"), 1);
    capture->Stop();
}

}  // namespace

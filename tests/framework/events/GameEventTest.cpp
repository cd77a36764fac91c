/*
 * Tests the event channel without a value, above all what happens when the list of listeners
 * changes while a send is running. Listeners append themselves on enable and are called from last
 * to first, so the expected sequences read backwards from the order of creation. A removal during
 * a send takes effect at once for those still due, while an addition waits for the next send. The
 * same list also holds subscriptions made in code, and the last tests load channels from data
 * files, where sender and listener must end up with one shared object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/events/GameEvent.h"
#include "framework/events/GameEventListener.h"
#include "platform/core/Log.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "tests/testmain/TestKit.h"

namespace {

using Calls = std::vector<std::string>;

class GameEventTest : public ::testing::Test {
protected:
    // A listener on its own object, registered with `channel` by its enable.
    bm::GameEventListener* AddListener(const std::string& name, std::function<void()> respond = nullptr) {
        eng::GameObject* go = eng::GameObject::Create(name);
        // Kept inactive until the channel and the response are set, since activation is what
        // registers the listener.
        go->SetActive(false);
        auto* listener = go->AddComponent<bm::GameEventListener>();
        listener->Event = channel;
        // The name is recorded before the extra action runs, so a call still counts when that
        // action disables the listener or sends again.
        listener->Response.Add([this, name, respond] {
            calls.push_back(name);
            if (respond) respond();
        });
        go->SetActive(true);
        return listener;
    }

    Calls SendAndCollect() {
        // Clearing here keeps the result to one outer send. Responses that send again call the
        // channel directly, so their calls are added to the same record.
        calls.clear();
        channel->Send();
        return calls;
    }

    eng::Engine engine;
    std::shared_ptr<bm::GameEvent> channel = std::make_shared<bm::GameEvent>();
    Calls calls;
};

TEST_F(GameEventTest, SendCallsLastRegisteredFirst) {
    AddListener("A");
    AddListener("B");
    AddListener("C");
    EXPECT_EQ(SendAndCollect(), (Calls{"C", "B", "A"}));
}

TEST_F(GameEventTest, SendWithoutListenersCallsNothing) {
    EXPECT_TRUE(SendAndCollect().empty());
    EXPECT_EQ(channel->listeners.Count(), 0u);
}

// Five listeners A..E; during the send, `responder` disables the listeners in `disabled`.
struct DisableCase {
    const char* label;
    // Index into A..E, so 4 is E, the first to be called, and 0 is A, the last.
    int responder;
    std::vector<int> disabled;
    Calls expected;        // calls of the send in which the disables happen
    Calls expectedAfter;   // calls of the next send
};

void PrintTo(const DisableCase& c, std::ostream* os) { *os << c.label; }

class DisableDuringSend : public GameEventTest, public ::testing::WithParamInterface<DisableCase> {};

// The acting listener does its disabling once, in the first send; the second send shows which
// registrations remain. The two together tell a skipped call apart from a removed entry.
TEST_P(DisableDuringSend, CallsEveryListenerStillRegisteredOnce) {
    const DisableCase& c = GetParam();
    const std::vector<std::string> names{"A", "B", "C", "D", "E"};
    std::vector<bm::GameEventListener*> listeners;
    bool done = false;
    for (int i = 0; i < 5; ++i) {
        std::function<void()> respond;
        if (i == c.responder) {
            // Captures the vector by reference because it is still being filled when this is
            // built. By the time a send runs the action, all five pointers are there.
            respond = [&] {
                if (done) return;
                done = true;
                for (int victim : c.disabled) listeners[static_cast<size_t>(victim)]->SetEnabled(false);
            };
        }
        listeners.push_back(AddListener(names[static_cast<size_t>(i)], respond));
    }
    EXPECT_EQ(SendAndCollect(), c.expected);
    EXPECT_EQ(SendAndCollect(), c.expectedAfter);
}

// Work the lists out from the order E, D, C, B, A. When C disables itself, E and A, the calls to E
// and D have already happened and B is still due, so the first send gives E, D, C, B and the next
// D, B. Disabling someone already called changes just the next send, and disabling someone still
// due changes this one too.
INSTANTIATE_TEST_SUITE_P(
    Table, DisableDuringSend,
    ::testing::Values(
        DisableCase{"FirstCalledDisablesItself", 4, {4}, {"E", "D", "C", "B", "A"}, {"D", "C", "B", "A"}},
        DisableCase{"MiddleDisablesItself", 2, {2}, {"E", "D", "C", "B", "A"}, {"E", "D", "B", "A"}},
        DisableCase{"LastCalledDisablesItself", 0, {0}, {"E", "D", "C", "B", "A"}, {"E", "D", "C", "B"}},
        DisableCase{"DisablesTheNextDue", 4, {3}, {"E", "C", "B", "A"}, {"E", "C", "B", "A"}},
        DisableCase{"DisablesTwoStillDue", 4, {0, 1}, {"E", "D", "C"}, {"E", "D", "C"}},
        DisableCase{"DisablesOneAlreadyCalled", 2, {4}, {"E", "D", "C", "B", "A"}, {"D", "C", "B", "A"}},
        DisableCase{"DisablesItselfAndOthersOnBothSides", 2, {2, 4, 0}, {"E", "D", "C", "B"}, {"D", "B"}},
        DisableCase{"FirstCalledDisablesEveryone", 4, {0, 1, 2, 3, 4}, {"E"}, {}},
        DisableCase{"LastCalledDisablesEveryone", 0, {4, 3, 2, 1, 0}, {"E", "D", "C", "B", "A"}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(GameEventTest, ListenerEnabledTwiceIsCalledTwiceUntilDisabledTwice) {
    AddListener("A");
    bm::GameEventListener* twice = AddListener("B");
    twice->OnEnable();   // enabled again without a disable in between
    EXPECT_EQ(SendAndCollect(), (Calls{"B", "B", "A"}));
    twice->SetEnabled(false);   // one disable removes one registration
    EXPECT_EQ(SendAndCollect(), (Calls{"B", "A"}));
    // The component is already disabled, so another SetEnabled(false) could not be relied on to
    // remove the remaining entry; calling the handler directly does.
    twice->OnDisable();
    EXPECT_EQ(SendAndCollect(), (Calls{"A"}));
}

// The new entry goes to the end of the list, behind the point the downward walk has reached, so
// this send does not visit it. In the next send it is the last registered and therefore comes
// first.
TEST_F(GameEventTest, ListenerEnabledDuringSendWaitsForTheNextSend) {
    bm::GameEventListener* late = AddListener("Late");
    late->SetEnabled(false);
    AddListener("A", [&] { late->SetEnabled(true); });
    EXPECT_EQ(SendAndCollect(), (Calls{"A"}));
    EXPECT_EQ(SendAndCollect(), (Calls{"Late", "A"}));
}

TEST_F(GameEventTest, NestedSendKeepsBothWalksInStep) {
    bm::GameEventListener* a = AddListener("A");
    bool bDone = false;
    AddListener("B", [&] {
        if (bDone) return;
        // B runs once in the inner walk and once in the outer one; the flag keeps the removal of A
        // to the first of these.
        bDone = true;
        a->SetEnabled(false);
    });
    bool cDone = false;
    AddListener("C", [&] {
        if (cDone) return;
        // Set before sending again, because the inner send calls C as well and would otherwise
        // recurse without end.
        cDone = true;
        channel->Send();
    });
    // Outer: C sends again; inner: C, then B disables A; the outer walk goes on with B only.
    EXPECT_EQ(SendAndCollect(), (Calls{"C", "C", "B", "B"}));
}

TEST_F(GameEventTest, InactiveOrDestroyedListenersLeaveTheChannel) {
    bm::GameEventListener* a = AddListener("A");
    bm::GameEventListener* b = AddListener("B");
    AddListener("C");
    b->gameObject()->SetActive(false);
    EXPECT_EQ(SendAndCollect(), (Calls{"C", "A"}));
    // Coming back counts as a new registration, so B moves from the middle to the end of the list
    // and is now called first.
    b->gameObject()->SetActive(true);
    EXPECT_EQ(SendAndCollect(), (Calls{"B", "C", "A"}));
    eng::Destroy(a->gameObject());
    // The step lets the requested destruction happen, and the listener's entry goes with it.
    engine.Step();
    EXPECT_EQ(SendAndCollect(), (Calls{"B", "C"}));
    EXPECT_EQ(channel->listeners.Count(), 2u);
}

TEST_F(GameEventTest, ListenerWithoutChannelRegistersNowhere) {
    eng::GameObject* go = eng::GameObject::Create("NoChannel");
    auto* listener = go->AddComponent<bm::GameEventListener>();
    // Both the disable and the enable run with no channel set, and neither may fail or touch the
    // fixture's channel.
    listener->SetEnabled(false);
    listener->SetEnabled(true);
    AddListener("A");
    EXPECT_EQ(SendAndCollect(), (Calls{"A"}));
    EXPECT_EQ(channel->listeners.Count(), 1u);
}

TEST_F(GameEventTest, UnregisterOfUnknownListenerChangesNothing) {
    AddListener("A");
    bm::GameEventListener* b = AddListener("B");
    b->OnDisable();
    // The first call removes B's entry and the second finds none. It must not take out A's entry
    // in its place.
    b->OnDisable();
    EXPECT_EQ(SendAndCollect(), (Calls{"A"}));
}

TEST_F(GameEventTest, ShowListenersListsFromLastToFirst) {
    channel->name = "GameDataLoaded";
    AddListener("CurrencyBar");
    AddListener("Hud");
    auto capture = eng::LogCapture::Start();
    channel->ShowListeners();
    const auto entries = capture->Entries();
    capture->Stop();
    // Stops the test here on a wrong count, since the lines below index into the entries. Three
    // are expected: a separator line and one for each of the two listeners, with the listener's
    // object name as context.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "<color=magenta>###########################################</color>");
    EXPECT_EQ(entries[1].text, "<color=magenta>[GameDataLoaded]</color><color=cyan>[Hud]</color>");
    EXPECT_EQ(entries[1].context, "Hud");
    EXPECT_EQ(entries[2].text, "<color=magenta>[GameDataLoaded]</color><color=cyan>[CurrencyBar]</color>");
    EXPECT_EQ(entries[2].context, "CurrencyBar");
}

// A component that listens in code, to the channel itself and to a listener's response; its
// subscriptions end with it.
class CodeListener : public eng::Component {
public:
    // The callbacks hold the record by reference, so it must outlive them, but they keep their own
    // copy of the name and do not reach back into the component.
    void Listen(bm::GameEvent& channel, bm::GameEventListener& listener, Calls& calls) {
        const std::string name = gameObject()->name;
        onChannel = channel.Subscribe([&calls, name] { calls.push_back(name + ":channel"); });
        onResponse = listener.Response.Subscribe([&calls, name] { calls.push_back(name + ":response"); });
    }

private:
    // Held as members so that both callbacks end when the component is destroyed, with no explicit
    // unsubscribing.
    eng::Subscription onChannel;
    eng::Subscription onResponse;
};

TEST_F(GameEventTest, ComponentHoldingSubscriptionsIsNotCalledAfterItsEnd) {
    bm::GameEventListener* a = AddListener("A");
    auto* gone = eng::GameObject::Create("Gone")->AddComponent<CodeListener>();
    auto* kept = eng::GameObject::Create("Kept")->AddComponent<CodeListener>();
    gone->Listen(*channel, *a, calls);
    kept->Listen(*channel, *a, calls);
    // The two kinds of list run in opposite directions: the channel goes from last to first, while
    // a listener's response goes from first to last. The response entries follow "A" because they
    // run inside A's own call.
    EXPECT_EQ(SendAndCollect(), (Calls{"Kept:channel", "Gone:channel", "A", "Gone:response", "Kept:response"}));
    eng::Destroy(gone->gameObject());
    engine.Step();
    EXPECT_EQ(SendAndCollect(), (Calls{"Kept:channel", "A", "Kept:response"}));
    // Subscriptions made in code count as listeners: A and the one from Kept are left.
    EXPECT_EQ(channel->listeners.Count(), 2u);
}

TEST_F(GameEventTest, SubscriptionEndedDuringSendSkipsOnlyItself) {
    AddListener("A");
    std::optional<eng::Subscription> due;
    due = channel->Subscribe([&] { calls.push_back("due"); });
    // Declared empty beforehand because the callback refers to this variable before Subscribe has
    // returned a value for it.
    std::optional<eng::Subscription> ender;
    ender = channel->Subscribe([&] {
        calls.push_back("ender");
        due.reset();     // still to be visited in this send
        ender.reset();   // its own, while it runs
    });
    AddListener("B");
    // The list is A, due, ender, B. The walk calls B and ender, finds due already removed, and
    // must still reach A.
    EXPECT_EQ(SendAndCollect(), (Calls{"B", "ender", "A"}));
    EXPECT_EQ(SendAndCollect(), (Calls{"B", "A"}));
}

TEST(GameEventSubscription, OutlivingItsChannelIsHarmless) {
    int heard = 0;
    auto channel = std::make_shared<bm::GameEvent>();
    eng::Subscription subscription = channel->Subscribe([&] { ++heard; });
    channel->Send();
    // The channel is given up while the subscription still exists, so the Reset that follows must
    // cope with a channel that is gone. The count stays at the one call made before.
    channel.reset();
    subscription.Reset();
    EXPECT_EQ(heard, 1);
}

class ChannelAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::WriteFile(root.path() / "Events" / "OnGameDataLoaded.json", R"({"name": "OnGameDataLoaded"})");
        // Valid JSON but an array instead of an object, so it is the kind of record that fails and
        // not the parsing.
        eng::test::WriteFile(root.path() / "Events" / "NotAChannel.json", R"([1, 2])");
        // Remembered before it is replaced, so that TearDown can give later tests the root they
        // started with.
        previousRoot = eng::Resources::DataRoot();
        eng::Resources::SetDataRoot(root.path());
    }
    void TearDown() override { eng::Resources::SetDataRoot(previousRoot); }

    eng::Engine engine;
    eng::test::TempDir root{"bm_events"};
    std::filesystem::path previousRoot;
};

TEST_F(ChannelAssetTest, LoadedChannelIsSharedBetweenSenderAndListener) {
    // Paths are relative to the data root and leave out the ".json" ending.
    auto forListener = eng::Resources::Load<bm::GameEvent>("Events/OnGameDataLoaded");
    auto forSender = eng::Resources::Load<bm::GameEvent>("Events/OnGameDataLoaded");
    ASSERT_NE(forListener, nullptr);
    // Both loads must give the same object. With two separate copies the sender would walk an
    // empty list and the listener would hear nothing.
    EXPECT_EQ(forListener, forSender);
    EXPECT_EQ(forListener->name, "OnGameDataLoaded");

    eng::GameObject* go = eng::GameObject::Create("Hud");
    go->SetActive(false);
    auto* listener = go->AddComponent<bm::GameEventListener>();
    listener->Event = forListener;
    int heard = 0;
    listener->Response.Add([&] { ++heard; });
    go->SetActive(true);
    forSender->Send();
    EXPECT_EQ(heard, 1);
}

TEST_F(ChannelAssetTest, RecordOfAnotherKindIsRefused) {
    auto capture = eng::LogCapture::Start();
    // A refused record gives null plus at least one logged error, so callers have to check the
    // result before using it.
    EXPECT_EQ(eng::Resources::Load<bm::GameEvent>("Events/NotAChannel"), nullptr);
    EXPECT_GE(capture->Count(eng::LogLevel::Error), 1);
    capture->Stop();
}

}  // namespace

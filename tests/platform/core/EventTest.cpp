/*
 * Exercises an event that holds callbacks and calls them in the order they were added, mostly
 * while that list is being changed. Callbacks append a word to a log, and each test compares the
 * whole log, so a missing, extra or misplaced call shows up. Callbacks end either by handle,
 * through Remove, or by a Subscription, which takes its callback out when it is reset, replaced or
 * destroyed. The later tests break that link in turn by ending, moving and copying the event while
 * subscriptions to it still exist.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace eng;

namespace {

// GoogleTest builds a new fixture for each test, so the event starts without callbacks and the log
// starts empty. Lambdas written with [&] in a test body reach both fields through the fixture's
// this pointer.
class EventFixture : public ::testing::Test {
protected:
    Event<int> event;
    std::vector<std::string> calls;
};

TEST_F(EventFixture, InvokesEveryCallbackInOrderWithTheArguments) {
    event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Invoke(7);
    event(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "a8", "b8"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST_F(EventFixture, RemovedCallbacksAreNotCalled) {
    const EventHandle a = event.Add([&](int) { calls.push_back("a"); });
    event.Add([&](int) { calls.push_back("b"); });
    EXPECT_TRUE(event.Remove(a));
    // The entry went with the first Remove, so a used handle reports false instead of hitting the
    // entry that is left.
    EXPECT_FALSE(event.Remove(a));
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(EventFixture, CallbackRemovingItselfDuringInvokeIsSafe) {
    // The handle exists only once Add has returned, so the lambda captures the variable by
    // reference and reads it when it runs.
    EventHandle self = 0;
    self = event.Add([&](int) {
        calls.push_back("once");
        event.Remove(self);
    });
    event.Add([&](int) { calls.push_back("stays"); });
    event.Invoke(0);
    event.Invoke(0);
    // The first Invoke logs "once" and "stays", which shows that the removal does not make the
    // loop skip the next entry; the second logs only "stays".
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "stays", "stays"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventFixture, CallbackRemovingALaterOneStopsItInTheSameInvoke) {
    EventHandle later = 0;
    event.Add([&](int) {
        calls.push_back("first");
        // Reads the value stored after this Add, since later is assigned before Invoke starts.
        event.Remove(later);
    });
    later = event.Add([&](int) { calls.push_back("later"); });
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(EventFixture, CallbackAddedDuringInvokeRunsFromTheNextInvoke) {
    bool added = false;
    event.Add([&](int) {
        calls.push_back("adder");
        // Limits the adder to one new callback; without the flag each run would add another.
        if (!added) {
            added = true;
            event.Add([&](int) { calls.push_back("new"); });
        }
    });
    event.Invoke(0);
    // Checked between the two calls, because the final log alone would not tell in which Invoke
    // "new" ran.
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder", "new"}));
}

TEST_F(EventFixture, ClearDuringInvokeStopsTheRest) {
    event.Add([&](int) {
        calls.push_back("clearer");
        event.Clear();
    });
    event.Add([&](int) { calls.push_back("never"); });
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"clearer"}));
    EXPECT_TRUE(event.Empty());
    event.Invoke(0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventFixture, CopiesAreIndependent) {
    const EventHandle a = event.Add([&](int) { calls.push_back("a"); });
    Event<int> copy = event;
    // The copy was taken first, so it still calls "a" after the original has dropped it.
    event.Remove(a);
    copy.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    copy.Clear();
    event.Add([&](int) { calls.push_back("b"); });
    Event<int> assigned;
    assigned = event;
    // Clearing the source after the assignment shows that assigned has entries of its own: it
    // still logs "b".
    event.Clear();
    assigned.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // Handles stay unique in a copy: a new callback does not reuse one of the original's.
    const EventHandle c = assigned.Add([&](int) { calls.push_back("c"); });
    EXPECT_GT(c, a);
}

// A holder of a subscription, as a component holds one: its end ends the callback.
struct Holder {
    // The name is captured by value because the parameter ends with the constructor; the log is
    // captured by reference and must outlive the subscription.
    Holder(Event<int>& event, std::vector<std::string>& calls, std::string name)
        : subscription(event.Subscribe([&calls, name](int) { calls.push_back(name); })) {}
    Subscription subscription;
};

TEST_F(EventFixture, SubscriptionEndsItsCallbackWithItsHolder) {
    event.Add([&](int) { calls.push_back("handle"); });
    auto gone = std::make_unique<Holder>(event, calls, "gone");
    Holder kept(event, calls, "kept");
    // Destroying the holder before Invoke removes its entry, leaving the plain callback and
    // "kept", hence a count of 2.
    gone.reset();
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"handle", "kept"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST_F(EventFixture, SubscriptionEndedDuringInvokeIsSafeForItselfAndStopsALaterOne) {
    // Optionals let the callback end a subscription at a chosen moment, and let both variables
    // exist before the lambda that refers to them.
    std::optional<Subscription> self;
    std::optional<Subscription> later;
    self = event.Subscribe([&](int) {
        calls.push_back("self");
        self.reset();    // destroys the callback's own subscription while it runs
        // Still uses the lambda's captures after its own subscription has ended, so the event must
        // keep a running callback alive until it returns.
        later.reset();
    });
    later = event.Subscribe([&](int) { calls.push_back("later"); });
    event.Add([&](int) { calls.push_back("stays"); });
    event.Invoke(0);
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "stays", "stays"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventSubscription, OutlivingItsEventIsHarmless) {
    std::vector<std::string> calls;
    // Held by pointer so that the event can end before the two subscriptions.
    auto event = std::make_unique<Event<int>>();
    Subscription first = event->Subscribe([&](int) { calls.push_back("first"); });
    Subscription second = event->Subscribe([&](int) { calls.push_back("second"); });
    event.reset();
    first.Reset();   // the event is gone: nothing to remove, nothing touched
    // Declared after second and so destroyed before it, which makes second outlive its event once
    // more at the end of the test.
    Event<int> other;
    other.Add([&](int) { calls.push_back("other"); });
    // The assignment must let go of the link to the dead event and take over the new one; "moved
    // in" in the log proves the second half.
    second = other.Subscribe([&](int) { calls.push_back("moved in"); });
    other.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "moved in"}));
}

TEST_F(EventFixture, SubscriptionFollowsAMoveOfItsEventAndOfItself) {
    Subscription moved = event.Subscribe([&](int) { calls.push_back("a"); });
    Event<int> target = std::move(event);
    Subscription taken = std::move(moved);
    moved.Reset();   // empty after the move: removes nothing
    target.Invoke(0);
    // Subscribed on event, moved to taken, and still able to remove the entry that now lives in
    // target, so the second Invoke logs nothing.
    taken.Reset();
    target.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(target.Empty());
}

TEST_F(EventFixture, SubscriptionLeavesACopysEntryAlone) {
    Subscription original = event.Subscribe([&](int) { calls.push_back("a"); });
    Event<int> copy = event;
    Event<int> assigned;
    Subscription ofAssigned = assigned.Subscribe([&](int) { calls.push_back("never"); });
    // Both subscriptions are the first of their event, so their handles may be equal; a handle
    // match alone must not let ofAssigned remove the entry copied from event.
    assigned = event;   // replaces its entries: its old subscription must not reach the copied one
    original.Reset();
    ofAssigned.Reset();
    event.Invoke(0);
    copy.Invoke(0);
    assigned.Invoke(0);
    // The two entries come from copy and assigned; event adds none because original was reset.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));
}

TEST(EventTypes, NoArgumentsAndSeveralArguments) {
    Event<> plain;
    int n = 0;
    plain.Add([&] { ++n; });
    plain.Invoke();
    EXPECT_EQ(n, 1);
    Event<const std::string&, float> pair;
    std::string seen;
    // The cast to int makes 3.f print as "3", where std::to_string on a float would give
    // "3.000000".
    pair.Add([&](const std::string& s, float f) { seen = s + std::to_string(int(f)); });
    pair.Invoke("x", 3.f);
    EXPECT_EQ(seen, "x3");
}

}  // namespace

/*
 * Records which callbacks a state machine makes, and in what order, by giving it states that write
 * to a common journal. When a test points `observed` at its machine, each line also tells which
 * states were current and previous during the call. Tests therefore compare whole journals, which
 * catches extra, absent and misplaced calls alike. Hooks in Exit and HandleInput let a state
 * change the machine from inside one of its own callbacks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/kit/State.h"
#include "framework/kit/StateMachine.h"

namespace {

using Journal = std::vector<std::string>;

// Writes every call into a shared journal, with what the machine reports at that moment.
class JournalState : public bm::State {
public:
    JournalState(std::string name, Journal& journal, bm::StateMachine*& machine)
        : name(std::move(name)), journal(journal), machine(machine) {}

    void Enter() override { Write("Enter"); }
    void Exit() override {
        Write("Exit");
        if (onExit) {
            // Moved out before it runs, because the hook may change state and so call Exit on this
            // same state again. Left in place, it would call itself without end.
            auto run = std::move(onExit);
            onExit = nullptr;
            run();
        }
    }
    void HandleInput() override {
        Write("HandleInput");
        if (onHandleInput) onHandleInput();
    }
    void LogicUpdate() override { Write("LogicUpdate"); }
    void PhysicsUpdate() override { Write("PhysicsUpdate"); }
    void LateUpdate() override { Write("LateUpdate"); }

    std::function<void()> onExit;
    std::function<void()> onHandleInput;

private:
    // Gives "A.Exit cur=A prev=A" while a machine is observed, and plain "A.Exit" otherwise.
    void Write(const char* what) {
        std::string line = name + "." + what;
        if (machine != nullptr) {
            line += " cur=" + Name(machine->CurrentState()) + " prev=" + Name(machine->PreviousState());
        }
        journal.push_back(line);
    }
    static std::string Name(const bm::State* s) {
        // The cast of a null pointer gives null, so an absent state is written as "none".
        auto* j = dynamic_cast<const JournalState*>(s);
        return j != nullptr ? j->name : "none";
    }

    std::string name;
    Journal& journal;
    // A reference to the fixture's pointer, not a copy: the states are built before a test has its
    // machine, and they see it as soon as `observed` is set.
    bm::StateMachine*& machine;
};

class StateMachineTest : public ::testing::Test {
protected:
    // The journal and the pointer come before the states, which bind references to them.
    Journal journal;
    bm::StateMachine* observed = nullptr;
    JournalState a{"A", journal, observed};
    JournalState b{"B", journal, observed};
    JournalState c{"C", journal, observed};
};

TEST_F(StateMachineTest, EmptyMachineHasNoStates) {
    bm::StateMachine machine;
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_EQ(machine.PreviousState(), nullptr);
}

TEST_F(StateMachineTest, MadeWithStateIsCurrentAndPreviousWithoutEntering) {
    bm::StateMachine machine(a);
    EXPECT_EQ(machine.CurrentState(), &a);
    EXPECT_EQ(machine.PreviousState(), &a);
    // The message is evaluated when the check fails, and then the journal has an entry, so front()
    // is not called on an empty vector.
    EXPECT_TRUE(journal.empty()) << journal.front();
}

// With no current state there is nothing to exit, and previous stays null.
TEST_F(StateMachineTest, FirstChangeOnEmptyMachineEntersWithoutExit) {
    bm::StateMachine machine;
    observed = &machine;
    machine.ChangeState(a);
    EXPECT_EQ(journal, (Journal{"A.Enter cur=A prev=none"}));
    EXPECT_EQ(machine.CurrentState(), &a);
    EXPECT_EQ(machine.PreviousState(), nullptr);
}

TEST_F(StateMachineTest, ChangeExitsOldStateBeforeEnteringNewOne) {
    bm::StateMachine machine(a);
    observed = &machine;
    machine.ChangeState(b);
    // During Exit the old state is still current; during Enter the new one is, with the old as previous.
    EXPECT_EQ(journal, (Journal{"A.Exit cur=A prev=A", "B.Enter cur=B prev=A"}));
    EXPECT_EQ(machine.CurrentState(), &b);
    EXPECT_EQ(machine.PreviousState(), &a);
}

// A change to the same state is not skipped. Exit still sees A as previous, while Enter sees B as
// both current and previous.
TEST_F(StateMachineTest, ChangeToCurrentStateExitsAndReenters) {
    bm::StateMachine machine;
    machine.ChangeState(a);
    machine.ChangeState(b);
    // Drops the lines from the setup, so the journal holds just the change under test.
    journal.clear();
    observed = &machine;
    machine.ChangeState(b);
    EXPECT_EQ(journal, (Journal{"B.Exit cur=B prev=A", "B.Enter cur=B prev=B"}));
    EXPECT_EQ(machine.CurrentState(), &b);
    EXPECT_EQ(machine.PreviousState(), &b);
}

// The outer change calls A.Exit, whose hook asks for C. A is still current, so it exits a second
// time and C enters; then the outer change goes on and enters B. Previous is C, so the machine
// must take the old state after Exit returns, not before.
TEST_F(StateMachineTest, ChangeMadeInsideExitIsRememberedAsPrevious) {
    bm::StateMachine machine;
    machine.ChangeState(a);
    a.onExit = [&] { machine.ChangeState(c); };
    journal.clear();
    machine.ChangeState(b);
    EXPECT_EQ(journal, (Journal{"A.Exit", "A.Exit", "C.Enter", "B.Enter"}));
    EXPECT_EQ(machine.CurrentState(), &b);
    EXPECT_EQ(machine.PreviousState(), &c);
}

// One call of InputAndLogicUpdate makes two callbacks, input first; the other two forwarders make
// one each.
TEST_F(StateMachineTest, ForwardersCallTheCurrentStateInOrder) {
    bm::StateMachine machine;
    machine.ChangeState(a);
    journal.clear();
    machine.InputAndLogicUpdate();
    machine.PhysicsUpdate();
    machine.LateUpdate();
    EXPECT_EQ(journal, (Journal{"A.HandleInput", "A.LogicUpdate", "A.PhysicsUpdate", "A.LateUpdate"}));
}

// The current state is looked up again after HandleInput, so the update in the same call goes to
// B. A pointer kept from the start of the call would update A, which has already exited.
TEST_F(StateMachineTest, LogicStepGoesToStateChosenByHandleInput) {
    bm::StateMachine machine;
    machine.ChangeState(a);
    a.onHandleInput = [&] { machine.ChangeState(b); };
    journal.clear();
    machine.InputAndLogicUpdate();
    EXPECT_EQ(journal, (Journal{"A.HandleInput", "A.Exit", "B.Enter", "B.LogicUpdate"}));
}

TEST_F(StateMachineTest, ForwardersOnEmptyMachineDoNothing) {
    bm::StateMachine machine;
    machine.InputAndLogicUpdate();
    machine.PhysicsUpdate();
    machine.LateUpdate();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine.CurrentState(), nullptr);
}

}  // namespace

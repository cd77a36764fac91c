/*
 * Implements the two branching nodes, which run their children in order and start again from the
 * first child at each call.
 */
#include "framework/behaviour/Selector.h"
#include "framework/behaviour/Sequence.h"

namespace bm::BehaviorTree {

NodeState Selector::Evaluate() {
    for (const std::shared_ptr<Node>& child : children) {
        const NodeState answer = child->Evaluate();
        // RUNNING ends the search as well, so later children are not evaluated.
        if (answer == NodeState::FAILURE) continue;
        state = answer;
        return state;
    }
    state = NodeState::FAILURE;
    return state;
}

NodeState Sequence::Evaluate() {
    bool anyRunning = false;
    for (const std::shared_ptr<Node>& child : children) {
        const NodeState answer = child->Evaluate();
        if (answer == NodeState::FAILURE) {
            state = NodeState::FAILURE;
            return state;
        }
        // A running child does not stop the loop: RUNNING then SUCCESS evaluates both and answers
        // RUNNING.
        anyRunning = anyRunning || answer == NodeState::RUNNING;
    }
    state = anyRunning ? NodeState::RUNNING : NodeState::SUCCESS;
    return state;
}

}  // namespace bm::BehaviorTree

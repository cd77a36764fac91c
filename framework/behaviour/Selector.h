#pragma once
#include "framework/behaviour/Node.h"

namespace bm::BehaviorTree {

// Answers with the first child that does not fail; FAILURE when all fail or there are none.
class Selector : public Node {
public:
    using Node::Node;
    NodeState Evaluate() override;
};

}  // namespace bm::BehaviorTree

#pragma once
#include "framework/behaviour/Node.h"

namespace bm::BehaviorTree {

// Fails at the first failing child; otherwise RUNNING when any child ran, else SUCCESS.
class Sequence : public Node {
public:
    using Node::Node;
    NodeState Evaluate() override;
};

}  // namespace bm::BehaviorTree

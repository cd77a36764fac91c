#pragma once
#include <memory>

#include "framework/behaviour/Node.h"
#include "platform/engine/Component.h"

namespace bm::BehaviorTree {

// A component that builds its tree on its first frame and evaluates the root every frame after.
class Tree : public eng::Component {
public:
    std::shared_ptr<Node> root;

protected:
    virtual std::shared_ptr<Node> SetupTree() = 0;
    void Start() override;
    void Update() override;
};

}  // namespace bm::BehaviorTree

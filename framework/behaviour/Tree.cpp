/*
 * Stores the tree that SetupTree returns; with a null root, Update does nothing.
 */
#include "framework/behaviour/Tree.h"

namespace bm::BehaviorTree {

void Tree::Start() { root = SetupTree(); }

void Tree::Update() {
    if (root) root->Evaluate();
}

}  // namespace bm::BehaviorTree

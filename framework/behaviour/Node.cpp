/*
 * Links nodes into a tree and resolves shared data by walking from a node towards the root.
 */
#include "framework/behaviour/Node.h"

#include <utility>

namespace bm::BehaviorTree {

Node::Node(std::vector<std::shared_ptr<Node>> children) {
    for (std::shared_ptr<Node>& child : children) Attach(std::move(child));
}

NodeState Node::Evaluate() { return NodeState::FAILURE; }

void Node::Attach(std::shared_ptr<Node> node) {
    if (!node) return;
    // A plain pointer to one parent: attaching the node elsewhere redirects its lookups, and it
    // must not be used after that parent is gone.
    node->parent = this;
    children.push_back(std::move(node));
}

void Node::SetData(const std::string& key, std::any value) { dataContext[key] = std::move(value); }

std::any Node::GetData(const std::string& key) const {
    if (const auto it = dataContext.find(key); it != dataContext.end()) return it->second;
    for (const Node* node = parent; node != nullptr; node = node->parent) {
        std::any value = node->GetData(key);
        if (value.has_value()) return value;
    }
    return {};
}

bool Node::ClearData(const std::string& key) {
    for (Node* node = this; node != nullptr; node = node->parent) {
        // Only the nearest entry goes, so an ancestor's value for the same key becomes visible
        // again.
        if (node->dataContext.erase(key) > 0) return true;
    }
    return false;
}

}  // namespace bm::BehaviorTree

#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bm::BehaviorTree {

enum class NodeState { RUNNING = 0, SUCCESS = 1, FAILURE = 2 };

// One node of a behaviour tree. A node owns its children; each child knows its parent, so a leaf
// reads the blackboard entries of the nodes above it.
class Node {
public:
    NodeState state = NodeState::FAILURE;
    Node* parent = nullptr;
    std::vector<std::shared_ptr<Node>> children;

    Node() = default;
    explicit Node(std::vector<std::shared_ptr<Node>> children);
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The base node answers FAILURE and records nothing.
    virtual NodeState Evaluate();

    void Attach(std::shared_ptr<Node> node);

    void SetData(const std::string& key, std::any value);
    // This node's own entry when it has the key (even an empty one); otherwise the first non-empty
    // value found up the parents; an empty value when none has one.
    std::any GetData(const std::string& key) const;
    // Removes the key from this node or the nearest ancestor that holds it.
    bool ClearData(const std::string& key);

private:
    std::map<std::string, std::any, std::less<>> dataContext;
};

}  // namespace bm::BehaviorTree

/*
 * Checks the behaviour tree nodes at three levels: how composites combine their children's
 * answers, how blackboard lookups climb from a node to its ancestors, and how the tree component
 * drives its root from the engine's frames. Composite rules run from a table of cases over leaves
 * with fixed answers, where the count of evaluations shows where a composite stopped. The
 * blackboard tests share a three-node chain, and the component test counts both setups and
 * evaluations.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/behaviour/Selector.h"
#include "framework/behaviour/Sequence.h"
#include "framework/behaviour/Tree.h"
#include "platform/engine/Engine.h"

namespace {

using bm::BehaviorTree::Node;
using bm::BehaviorTree::NodeState;
using bm::BehaviorTree::Selector;
using bm::BehaviorTree::Sequence;

// A leaf with a fixed answer that counts its evaluations.
class Fixed : public Node {
public:
    explicit Fixed(NodeState answer) : answer(answer) {}
    // Leaves the inherited state untouched, so a composite has to work from the returned answer.
    NodeState Evaluate() override {
        ++evaluated;
        return answer;
    }
    NodeState answer;
    int evaluated = 0;
};

// One row of the table: selector picks Selector or Sequence, and evaluatedChildren is the total
// number of evaluations over the leaves, which reveals an early stop.
struct CompositeCase {
    const char* name;
    bool selector;
    std::vector<NodeState> answers;
    NodeState expected;
    int evaluatedChildren;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const CompositeCase& c, std::ostream* os) { *os << c.name; }

class CompositeNodes : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(CompositeNodes, AnswerAndStopWhereTheirRuleSays) {
    const CompositeCase& c = GetParam();
    // The same leaves are held twice: as Fixed to read their counters, and as Node because that is
    // what the composites take.
    std::vector<std::shared_ptr<Fixed>> leaves;
    std::vector<std::shared_ptr<Node>> children;
    for (NodeState answer : c.answers) {
        leaves.push_back(std::make_shared<Fixed>(answer));
        children.push_back(leaves.back());
    }
    std::unique_ptr<Node> composite;
    if (c.selector) composite = std::make_unique<Selector>(children);
    else composite = std::make_unique<Sequence>(children);

    EXPECT_EQ(composite->Evaluate(), c.expected);
    EXPECT_EQ(composite->state, c.expected);
    int evaluated = 0;
    for (const auto& leaf : leaves) {
        EXPECT_EQ(leaf->parent, composite.get());
        evaluated += leaf->evaluated;
    }
    // For the selector over {F, R, S} the counts are 1, 1 and 0, so the sum of 2 proves that the
    // third leaf was never reached.
    EXPECT_EQ(evaluated, c.evaluatedChildren);
}

constexpr NodeState R = NodeState::RUNNING, S = NodeState::SUCCESS, F = NodeState::FAILURE;

// RUNNING is where the two rules differ: a selector stops on it, while a sequence goes on and
// still answers RUNNING at the end. With no children a selector fails and a sequence succeeds. The
// names double as test name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, CompositeNodes,
    ::testing::Values(CompositeCase{"SelectorStopsAtRunning", true, {F, R, S}, R, 2},
                      CompositeCase{"SelectorStopsAtSuccess", true, {F, S, R}, S, 2},
                      CompositeCase{"SelectorAllFailing", true, {F, F}, F, 2},
                      CompositeCase{"SelectorEmpty", true, {}, F, 0},
                      CompositeCase{"SequenceGoesOnPastRunning", false, {S, R, S}, R, 3},
                      CompositeCase{"SequenceStopsAtFailure", false, {S, F, R}, F, 2},
                      CompositeCase{"SequenceAllSucceeding", false, {S, S}, S, 2},
                      CompositeCase{"SequenceEmpty", false, {}, S, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BehaviourTreeNode, BaseNodeFailsAndLeavesItsStateAlone) {
    Node node;
    node.state = NodeState::RUNNING;
    EXPECT_EQ(node.Evaluate(), NodeState::FAILURE);
    EXPECT_EQ(node.state, NodeState::RUNNING);
}

// root -> middle -> leaf
struct Chain {
    // Members are initialised in declaration order, and each node takes the one above it as its
    // child, so this order must stay.
    std::shared_ptr<Node> leaf = std::make_shared<Node>();
    std::shared_ptr<Node> middle = std::make_shared<Node>(std::vector<std::shared_ptr<Node>>{leaf});
    Node root{{middle}};
};

TEST(BehaviourTreeBlackboard, LeafReadsTheRootsValueUnlessItHoldsItsOwn) {
    Chain tree;
    // std::any_cast needs the exact stored type, so the literal is wrapped in std::string; a bare
    // one would be held as const char* and the cast would throw.
    tree.root.SetData("target", std::string("bowl"));
    EXPECT_EQ(std::any_cast<std::string>(tree.leaf->GetData("target")), "bowl");
    tree.leaf->SetData("target", std::string("ball"));
    EXPECT_EQ(std::any_cast<std::string>(tree.leaf->GetData("target")), "ball");
    EXPECT_FALSE(tree.leaf->GetData("missing").has_value());
}

TEST(BehaviourTreeBlackboard, OwnEmptyEntryAnswersButAnEmptyAncestorEntryIsPassedOver) {
    Chain tree;
    tree.root.SetData("k", 7);
    // An entry that exists but holds no value. The leaf's lookup climbs past it to the root's 7,
    // while middle asking for itself stops at its own entry and gets the empty value.
    tree.middle->SetData("k", std::any());
    EXPECT_EQ(std::any_cast<int>(tree.leaf->GetData("k")), 7);
    EXPECT_FALSE(tree.middle->GetData("k").has_value());
}

TEST(BehaviourTreeBlackboard, ClearRemovesOnlyTheNearestHolder) {
    Chain tree;
    tree.root.SetData("k", 1);
    tree.middle->SetData("k", 2);
    // The first clear removes middle's 2 and uncovers the root's 1, the second removes that 1, and
    // the third finds no holder and returns false.
    EXPECT_TRUE(tree.leaf->ClearData("k"));
    EXPECT_EQ(std::any_cast<int>(tree.leaf->GetData("k")), 1);
    EXPECT_TRUE(tree.leaf->ClearData("k"));
    EXPECT_FALSE(tree.leaf->ClearData("k"));
    EXPECT_FALSE(tree.root.GetData("k").has_value());
}

// Hands out a leaf that exists before setup runs, so a test can compare it with the tree's root
// and read its counter.
class CountingTree : public bm::BehaviorTree::Tree {
public:
    std::shared_ptr<Fixed> leaf = std::make_shared<Fixed>(NodeState::RUNNING);
    int setups = 0;

protected:
    std::shared_ptr<Node> SetupTree() override {
        ++setups;
        return leaf;
    }
};

TEST(BehaviourTreeComponent, BuildsOnceAndEvaluatesEveryFrame) {
    eng::Engine engine;
    auto* tree = eng::GameObject::Create("Tree")->AddComponent<CountingTree>();
    for (int i = 0; i < 3; ++i) engine.Step();
    EXPECT_EQ(tree->setups, 1);
    // Three evaluations in three frames mean that the first frame both builds the tree and
    // evaluates it.
    EXPECT_EQ(tree->leaf->evaluated, 3);
    EXPECT_EQ(tree->root, tree->leaf);
}

}  // namespace

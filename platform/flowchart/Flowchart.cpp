/*
 * Runs a flowchart's named blocks and holds its typed variables. Blocks and variables are found by
 * a walk in the order they were added, and a lookup that finds nothing gives null. A Global
 * variable is only declared in the flowchart: its value lives in one process-wide map, where
 * GetVariable sends both reads and writes. SubstituteVariables uses the same lookup, so a text
 * shows the shared value.
 */
#include "platform/flowchart/Flowchart.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/flowchart/StringSubstituter.h"
#include "platform/flowchart/TextTokens.h"

namespace eng {
namespace {

struct Statics {
    std::map<std::string, Variable, std::less<>> globals;
    DateTime lastBlockStart = DateTime::MinValue();
};

Statics& S() {
    static Statics statics;
    return statics;
}

// The first lookup of a key, even a read, copies the caller's variable in with its kind and value;
// later callers get that entry whatever they declare. With gold at 5 in the first flowchart and 9
// in the second, both read 5. Map nodes do not move, so the pointer stays good as other keys are
// added, until ResetForTests clears the map.
Variable* Shared(const Variable& own) {
    auto& globals = S().globals;
    auto it = globals.find(own.key);
    if (it == globals.end()) it = globals.emplace(own.key, own).first;
    return &it->second;
}

}  // namespace

const std::string& Flowchart::Name() const { return gameObject()->name; }

Block* Flowchart::FindBlock(std::string_view blockName) const {
    for (const auto& block : blocks)
        if (block->BlockName() == blockName) return block.get();
    return nullptr;
}

Block* Flowchart::AddBlock(std::string blockName) {
    // Blocks are held by pointer, so the address returned here stays good when the list grows.
    blocks.push_back(std::make_unique<Block>(this, std::move(blockName)));
    return blocks.back().get();
}

bool Flowchart::ExecuteBlock(std::string_view blockName) {
    Block* block = FindBlock(blockName);
    if (block == nullptr) {
        Log::Error("The flowchart " + Name() + " has no block named " + std::string(blockName), Name());
        return false;
    }
    return ExecuteBlock(block);
}

bool Flowchart::ExecuteBlock(Block* block, int commandIndex, std::function<void()> onComplete) {
    if (block == nullptr) return false;
    return block->Execute(commandIndex, std::move(onComplete));
}

void Flowchart::StopBlock(std::string_view blockName) {
    if (Block* block = FindBlock(blockName)) block->Stop();
}

void Flowchart::StopAllBlocks() {
    for (const auto& block : blocks) block->Stop();
}

bool Flowchart::HasExecutingBlocks() const {
    for (const auto& block : blocks)
        if (block->IsExecuting()) return true;
    return false;
}

std::vector<Block*> Flowchart::GetExecutingBlocks() const {
    std::vector<Block*> out;
    for (const auto& block : blocks)
        if (block->IsExecuting()) out.push_back(block.get());
    return out;
}

void Flowchart::AddVariable(Variable variable) { variables.push_back(std::move(variable)); }

// For a variable that is not Global the result points into the vector, so it must not be kept
// across AddVariable.
Variable* Flowchart::GetVariable(std::string_view key) {
    for (Variable& v : variables)
        if (v.key == key) return v.scope == VariableScope::Global ? Shared(v) : &v;
    return nullptr;
}

const Variable* Flowchart::GetVariable(std::string_view key) const {
    for (const Variable& v : variables)
        if (v.key == key) return v.scope == VariableScope::Global ? Shared(v) : &v;
    return nullptr;
}

bool Flowchart::SetValue(std::string_view key, VariableValue value) {
    Variable* v = GetVariable(key);
    if (v == nullptr) {
        Log::Error("The flowchart " + Name() + " has no variable named " + std::string(key), Name());
        return false;
    }
    // A variable keeps its kind: nothing is converted, so setting a float variable to the integer
    // 3 is refused.
    if (v->value.index() != value.index()) {
        Log::Error("The variable " + std::string(key) + " of the flowchart " + Name() + " holds a " +
                       VariableTypeName(v->Type()) + ", not a " + VariableTypeName(static_cast<VariableType>(value.index())),
                   Name());
        return false;
    }
    v->value = std::move(value);
    return true;
}

std::string Flowchart::SubstituteVariables(std::string_view text) const {
    std::vector<TextSegment> segments;
    size_t from = 0;
    bool changed = false;
    for (auto token = NextToken(text); token; token = NextToken(text, token->end)) {
        if (token->kind != TextToken::Kind::Variable) continue;
        const Variable* v = GetVariable(token->key);
        // An unknown key leaves "from" where it was, so its token stays in the text as written.
        if (v == nullptr) continue;
        segments.push_back({std::string(text.substr(from, token->begin - from)), true});
        segments.push_back({v->ToString(), false});
        from = token->end;
        changed = true;
    }
    segments.push_back({std::string(text.substr(from)), true});
    // The handlers stand first in this test so that they run even when a variable was already put
    // in.
    changed = StringSubstituter().SubstituteSegments(segments) || changed;
    return changed ? JoinSegments(segments) : std::string(text);
}

std::vector<Flowchart*> Flowchart::ChildFlowcharts() const {
    std::vector<Flowchart*> out;
    for (GameObject* child : gameObject()->Children())
        if (Flowchart* f = child->GetComponent<Flowchart>()) out.push_back(f);
    return out;
}

Flowchart* Flowchart::FindChildFlowchart(std::string_view childName) const {
    for (Flowchart* child : ChildFlowcharts())
        if (child->Name() == childName) return child;
    return nullptr;
}

DateTime Flowchart::LastBlockStartTime() { return S().lastBlockStart; }
void Flowchart::NoteBlockStarted() { S().lastBlockStart = DateTime::Now(); }

void Flowchart::ResetForTests() {
    S().globals.clear();
    S().lastBlockStart = DateTime::MinValue();
}

void Flowchart::OnDestroy() { StopAllBlocks(); }

}  // namespace eng

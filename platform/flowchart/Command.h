#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/flowchart/Properties.h"

namespace eng {

class Block;
class Flowchart;

// What a command names outside itself, checked when a flowchart loads: blocks (of its own
// flowchart, or of a child flowchart named by `flowchart`) and variables of its flowchart.
struct FlowchartReferences {
    struct BlockName {
        std::string flowchart;   // empty: the command's own flowchart
        std::string block;
    };
    std::vector<BlockName> blocks;
    std::vector<std::string> variables;
};

// One step of a block. The block enters it (OnEnter) when it reaches it; the command does its work
// and asks the block to go on (Continue), at once or later from a callback or a routine. A command
// that never continues holds its block until the block is stopped.
class Command {
public:
    virtual ~Command() = default;

    // Reads the designer-set properties; a failed reading refuses the flowchart.
    virtual void Load(Properties& /*properties*/) {}
    virtual void GetReferences(FlowchartReferences& /*references*/) const {}

    // What the command does, in a line, as a flowchart editor would list it.
    virtual std::string GetSummary() const { return {}; }

    virtual void OnEnter() { Continue(); }
    // The block moves past this command.
    virtual void OnExit() {}
    // The block was stopped while this command was active.
    virtual void OnStopExecuting() {}

    // Structure of conditional commands: an If opens a branch, an Else both closes one and opens
    // the next, an End closes it.
    virtual bool OpensBranch() const { return false; }
    virtual bool ClosesBranch() const { return false; }

    const std::string& TypeName() const { return typeName; }
    Block* ParentBlock() const { return parentBlock; }
    Flowchart* GetFlowchart() const;
    int CommandIndex() const { return commandIndex; }
    // Active in a block that is executing.
    bool IsExecuting() const;

    // Goes on with the next command, or with the command at `nextIndex` (past the end: the block
    // ends). Ignored unless this command is the active one of an executing block.
    void Continue();
    void Continue(int nextIndex);
    void StopParentBlock();

private:
    friend class Block;
    friend class CommandRegistry;
    std::string typeName;
    Block* parentBlock = nullptr;
    int commandIndex = -1;
};

}  // namespace eng

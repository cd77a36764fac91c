#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/flowchart/Command.h"

namespace eng {

class Flowchart;

// A named list of commands of one flowchart. Executing runs its commands in order, each entered
// and then continued; a block runs once at a time and counts its executions.
class Block {
public:
    Block(Flowchart* owner, std::string name) : flowchart(owner), blockName(std::move(name)) {}
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    const std::string& BlockName() const { return blockName; }
    Flowchart* GetFlowchart() const { return flowchart; }
    const std::vector<std::unique_ptr<Command>>& CommandList() const { return commands; }
    void AddCommand(std::unique_ptr<Command> command);

    bool IsExecuting() const { return executing; }
    int GetExecutionCount() const { return executionCount; }
    Command* ActiveCommand() const { return active; }

    // Starts at `commandIndex`; `onComplete` runs when the block reaches its end (not when it is
    // stopped). False, with a warning, while the block is already executing. Blocks that start
    // blocks while they run nest no deeper than MaxCallDepth: past it the flowchart is stopped
    // with an error and the block does not start.
    bool Execute(int commandIndex = 0, std::function<void()> onComplete = {});
    // Starts the block in place of the running block whose command calls it, that block having
    // stopped: the caller's loop goes on with this block, so a block that calls itself, or a ring
    // of blocks, never deepens the stack however long it goes round.
    bool ExecuteInPlace();
    static constexpr int MaxCallDepth = 256;
    // Stops the active command and the block; nothing when it is not executing.
    void Stop();

private:
    friend class Command;
    void Continue(const Command* from, int nextIndex);
    bool Start(int commandIndex, std::function<void()> onComplete);
    void Run();
    Block* Step();
    void Finish();

    Flowchart* flowchart;
    std::string blockName;
    std::vector<std::unique_ptr<Command>> commands;
    std::function<void()> completion;
    Command* active = nullptr;
    bool executing = false;
    bool entering = false;      // inside the active command's OnEnter
    bool continued = false;     // the active command continued during its OnEnter
    int nextIndex = 0;
    int executionCount = 0;
    unsigned generation = 0;    // a new execution or a stop makes older continues stale
};

}  // namespace eng

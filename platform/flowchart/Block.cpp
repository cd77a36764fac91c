#include "platform/flowchart/Block.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/flowchart/Flowchart.h"

namespace eng {

Flowchart* Command::GetFlowchart() const { return parentBlock != nullptr ? parentBlock->GetFlowchart() : nullptr; }

bool Command::IsExecuting() const {
    return parentBlock != nullptr && parentBlock->IsExecuting() && parentBlock->ActiveCommand() == this;
}

void Command::Continue() { Continue(commandIndex + 1); }

void Command::Continue(int nextIndex) {
    if (parentBlock != nullptr) parentBlock->Continue(this, nextIndex);
}

void Command::StopParentBlock() {
    if (parentBlock != nullptr) parentBlock->Stop();
}

void Block::AddCommand(std::unique_ptr<Command> command) {
    command->parentBlock = this;
    command->commandIndex = static_cast<int>(commands.size());
    commands.push_back(std::move(command));
}

namespace {

// The blocks' loops on the stack, and the block a stopped caller hands its loop to. Main thread.
struct Loops {
    int depth = 0;
    Block* next = nullptr;
    unsigned nextGeneration = 0;
};

Loops& L() {
    static Loops loops;
    return loops;
}

}  // namespace

bool Block::Start(int commandIndex, std::function<void()> onComplete) {
    const std::string owner = flowchart != nullptr ? flowchart->Name() : std::string();
    if (executing) {
        Log::Warning("The block " + blockName + " is executing already; it is not started again", owner);
        return false;
    }
    if (L().depth >= MaxCallDepth) {
        Log::Error("The flowchart " + owner + " starts blocks more than " + std::to_string(MaxCallDepth) +
                       " deep (at the block " + blockName + "); it is stopped",
                   owner);
        if (flowchart != nullptr) flowchart->StopAllBlocks();
        return false;
    }
    executing = true;
    ++executionCount;
    ++generation;
    completion = std::move(onComplete);
    Flowchart::NoteBlockStarted();
    nextIndex = commandIndex;
    return true;
}

bool Block::Execute(int commandIndex, std::function<void()> onComplete) {
    if (!Start(commandIndex, std::move(onComplete))) return false;
    Run();
    return true;
}

bool Block::ExecuteInPlace() {
    if (!Start(0, {})) return false;
    if (L().depth == 0 || L().next != nullptr) {
        Run();
        return true;
    }
    L().next = this;
    L().nextGeneration = generation;
    return true;
}

void Block::Run() {
    ++L().depth;
    for (Block* block = this; block != nullptr;) block = block->Step();
    --L().depth;
}

// One loop steps through the commands that continue at once, so a long block never deepens the
// stack; a command that continues later starts the loop again from its callback. Answers the block
// that a command of this one handed the loop to, if any.
Block* Block::Step() {
    const auto handedOn = [] {
        Block* next = std::exchange(L().next, nullptr);
        return next != nullptr && next->executing && next->generation == L().nextGeneration ? next : nullptr;
    };
    const unsigned mine = generation;
    while (executing && generation == mine) {
        if (nextIndex < 0 || nextIndex >= static_cast<int>(commands.size())) {
            Finish();
            return handedOn();
        }
        active = commands[static_cast<size_t>(nextIndex)].get();
        continued = false;
        entering = true;
        active->OnEnter();
        if (generation != mine) return handedOn();   // stopped or restarted from inside the command
        entering = false;
        if (!continued) return handedOn();           // waits for the command's own Continue
    }
    return handedOn();
}

void Block::Continue(const Command* from, int next) {
    if (!executing || from != active) return;
    active->OnExit();
    if (!executing || from != active) return;
    nextIndex = next;
    if (entering) {
        continued = true;
        return;
    }
    Run();
}

void Block::Finish() {
    executing = false;
    active = nullptr;
    entering = false;
    ++generation;
    std::function<void()> done = std::move(completion);
    completion = nullptr;
    if (done) done();
}

void Block::Stop() {
    if (!executing) return;
    executing = false;
    entering = false;
    ++generation;
    completion = nullptr;
    Command* stopped = active;
    active = nullptr;
    if (stopped != nullptr) stopped->OnStopExecuting();
}

}  // namespace eng

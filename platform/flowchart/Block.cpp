#include "platform/flowchart/Block.h"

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

bool Block::Execute(int commandIndex, std::function<void()> onComplete) {
    if (executing) {
        Log::Warning("The block " + blockName + " is executing already; it is not started again",
                     flowchart != nullptr ? flowchart->Name() : std::string());
        return false;
    }
    executing = true;
    ++executionCount;
    ++generation;
    completion = std::move(onComplete);
    Flowchart::NoteBlockStarted();
    nextIndex = commandIndex;
    Run();
    return true;
}

// One loop steps through the commands that continue at once, so a long block never deepens the
// stack; a command that continues later starts the loop again from its callback.
void Block::Run() {
    const unsigned mine = generation;
    while (executing && generation == mine) {
        if (nextIndex < 0 || nextIndex >= static_cast<int>(commands.size())) {
            Finish();
            return;
        }
        active = commands[static_cast<size_t>(nextIndex)].get();
        continued = false;
        entering = true;
        active->OnEnter();
        if (generation != mine) return;   // stopped or restarted from inside the command
        entering = false;
        if (!continued) return;           // waits for the command's own Continue
    }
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

/*
 * Implements one tutorial step as two saved flags and the rules for moving between them. Trigger
 * sets the first flag; Finish clears it and sets the second, and each then raises its event.
 * Initialize and ValidateKey prepare the flag definitions and the key from the block's id.
 */
#include "shell/tutorial/TutorialBlock.h"

#include "framework/save/SaveManager.h"
#include "framework/save/VariableInfo.h"
#include "shell/tutorial/TutorialManager.h"

namespace bm {

eng::Guid TutorialBlock::State::Guid() const {
    if (guid.empty()) return eng::Guid::Empty();
    // Text that is not a valid GUID gives the empty GUID.
    return eng::Guid::Parse(guid).value_or(eng::Guid::Empty());
}

TutorialBlock::State::operator bool() const { return SaveManager::GetPersistentVariable<bool>(Guid(), false); }

void TutorialBlock::State::Set(bool value) const { SaveManager::SetPersistentVariable<bool>(Guid(), value); }

TutorialBlock::TutorialBlock(int id) : id(id) {
    triggeredState = State{TutorialBlockStateType::Triggered, id, {}};
    finishedState = State{TutorialBlockStateType::Finished, id, {}};
}

bool TutorialBlock::CanTrigger() const {
    if (Triggered() || Finished()) return false;
    if (blockFinishedForTrigger == TutorialKeys::None) return true;
    return TutorialManager::Finished(blockFinishedForTrigger);
}

bool TutorialBlock::Trigger(const Callback& onTriggerCallback, const Callback&) {
    if (!CanTrigger()) return false;
    // Saved before the callbacks run, so they already see the step as triggered.
    Triggered(true);
    if (onTriggerCallback) onTriggerCallback();
    onTrigger.Invoke();
    return true;
}

bool TutorialBlock::Finish(bool force) {
    if (!CanFinish() && !force) return false;
    Triggered(false);
    // Both flags must be saved before onFinish is raised: a step waiting on that event may require
    // this one to be finished.
    Finished(true);
    onFinish.Invoke();
    return true;
}

void TutorialBlock::Initialize(int blockIndex, std::vector<VariableRev>& variables) {
    // Order counts from 1, so index 0 becomes order 1.
    order = blockIndex + 1;
    for (const State* state : {&triggeredState, &finishedState})
        variables.emplace_back(state->SaveKey(), "False", PersistentTypeData::TypeData::Bool, "Tutorial",
                               TutorialBlockStateTypeName(state->type) + " " + std::to_string(id), state->Guid());
}

void TutorialBlock::ValidateKey() {
    triggeredState.type = TutorialBlockStateType::Triggered;
    triggeredState.id = id;
    finishedState.type = TutorialBlockStateType::Finished;
    finishedState.id = id;
    key = static_cast<TutorialKeys>(id);
}

}  // namespace bm

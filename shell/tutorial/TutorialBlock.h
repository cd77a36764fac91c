#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Guid.h"
#include "platform/core/RecordJson.h"
#include "shell/tutorial/TutorialKeys.h"

namespace bm {

class VariableRev;

// One tutorial step with its two saved flags (triggered, finished) in the collection "Tutorial",
// and the step that must be finished before it can trigger.
class TutorialBlock {
public:
    using Callback = std::function<void()>;

    // One saved flag: reads and writes the bool variable of its GUID (false by default).
    struct State {
        TutorialBlockStateType type = TutorialBlockStateType::Triggered;
        int id = 0;
        std::string guid;

        eng::Guid Guid() const;
        void Guid(const eng::Guid& value) { guid = value.ToString(); }
        std::string SaveKey() const { return TutorialBlockStateTypeName(type) + "_" + std::to_string(id); }
        explicit operator bool() const;
        void Set(bool value) const;
    };

    TutorialBlock() = default;
    explicit TutorialBlock(int id);

    int id = 0;
    int order = 0;
    std::string name;
    TutorialKeys key = TutorialKeys::None;
    TutorialKeys blockFinishedForTrigger = TutorialKeys::None;
    eng::Event<> onTrigger;   // run-time only
    eng::Event<> onFinish;    // run-time only
    State triggeredState;
    State finishedState;

    int Id() const { return id; }
    int Order() const { return order; }
    TutorialKeys Key() const { return key; }
    TutorialKeys BlockFinishedForTrigger() const { return blockFinishedForTrigger; }

    bool Triggered() const { return static_cast<bool>(triggeredState); }
    void Triggered(bool value) const { triggeredState.Set(value); }
    bool Finished() const { return static_cast<bool>(finishedState); }
    void Finished(bool value) const { finishedState.Set(value); }

    bool CanTrigger() const;
    bool CanFinish() const { return Triggered() && !Finished(); }
    // `onFinish` is accepted and not kept.
    bool Trigger(const Callback& onTriggerCallback, const Callback& onFinishCallback);
    bool Finish(bool force);

    // Editor side: the two flag definitions of this block, and its place in the registry.
    void Initialize(int blockIndex, std::vector<VariableRev>& variables);
    void ValidateKey();
};

ENG_RECORD(TutorialBlock::State, type, id, guid);
ENG_RECORD(TutorialBlock, id, order, name, key, blockFinishedForTrigger, triggeredState, finishedState);

}  // namespace bm

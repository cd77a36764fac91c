#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RecordJson.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "shell/tutorial/TutorialBlock.h"

namespace bm {

// The registry of tutorial steps, a designer-made record loaded from "Others/TutorialManager".
// Only one step runs at a time: a step asked to trigger while another is triggered triggers when
// that one finishes. At the first use in a run, steps left triggered by an earlier run are made
// triggerable again. Main thread only.
class TutorialManager {
public:
    static constexpr const char* PathInResources = "Others/TutorialManager";
    static constexpr const char* MissingError = "Tutorial Manager didn't found in {0}";

    std::vector<std::string> keys;   // kept for the editor's tools
    std::vector<TutorialBlock> blocks;

    static TutorialManager* Instance();
    static TutorialManager* GetInstance() { return Instance(); }
    // A new map on every read; empty (with an error) when two blocks share a key.
    static std::map<TutorialKeys, TutorialBlock*> Blocks();

    static bool Trigger(TutorialKeys key, const TutorialBlock::Callback& onTrigger = {},
                        const TutorialBlock::Callback& onFinish = {});
    static bool Finish(TutorialKeys key);
    static bool ForceFinish(TutorialKeys key);
    static bool Triggered(TutorialKeys key);
    static bool Finished(TutorialKeys key);
    static bool CanTrigger(TutorialKeys key);
    static bool CanFinish(TutorialKeys key);
    static bool GetState(TutorialKeys key, TutorialBlockStateType type);
    static void SetState(TutorialKeys key, TutorialBlockStateType type, bool value);
    static void Reset(TutorialKeys key);
    static bool AnyTriggered();
    static bool AnyFinished();
    static bool AreAllStepsFinished();
    static void UpdateLastFinishedBlock(TutorialBlock* block) { lastFinishedBlock = block; }
    static TutorialBlock* LastFinishedBlock() { return lastFinishedBlock; }

    static void ResetForTests();   // forgets the loaded registry and the last finished block

private:
    static TutorialBlock* Find(TutorialKeys key);
    static std::shared_ptr<TutorialManager> instance;
    static TutorialBlock* lastFinishedBlock;
};
ENG_RECORD(TutorialManager, keys, blocks);

// Lives across scene loads for the rest of the run; its existence marks the registry's first use
// as done. At its creation it makes every block record itself as the last finished one.
class TutorialManagerController : public eng::Component {
public:
    static constexpr const char* ObjectName = "TutorialManagerController";
    static TutorialManagerController* Instance() { return instance.Get(); }
    static void CreateInstance();

protected:
    void Awake() override;

private:
    static eng::Ref<TutorialManagerController> instance;
    std::vector<eng::Subscription> lastFinished;
};

// A scene component bound to one step: it hears its step trigger and finish while it exists, and
// removes its own object at creation once the step is finished.
class TutorialBlockBase : public eng::Component {
public:
    TutorialKeys key = TutorialKeys::None;
    eng::Event<> onTrigger;   // designer events
    eng::Event<> onFinish;

    TutorialBlock* Block() const;

    virtual void OnTrigger() { onTrigger.Invoke(); }
    virtual void OnFinish() { onFinish.Invoke(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    eng::Subscription triggered;
    eng::Subscription finished;
};

}  // namespace bm

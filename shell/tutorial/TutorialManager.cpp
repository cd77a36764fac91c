/*
 * Loads the tutorial registry on first use, looks its steps up by key, and starts, finishes or
 * resets them. The static methods go through Instance, mostly by way of Find or Blocks, and leave
 * the flag rules to TutorialBlock. Trigger also keeps steps apart by putting a request off while
 * another step is running. The controller is a lasting object that tracks the last finished step,
 * and TutorialBlockBase ties a scene object to the events of its step.
 */
#include "shell/tutorial/TutorialManager.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::TutorialManager", [] { bm::TutorialManager::ResetForTests(); });

}  // namespace

namespace bm {

std::shared_ptr<TutorialManager> TutorialManager::instance;
TutorialBlock* TutorialManager::lastFinishedBlock = nullptr;
eng::Ref<TutorialManagerController> TutorialManagerController::instance;

TutorialManager* TutorialManager::Instance() {
    if (!instance) {
        if (auto loaded = eng::Resources::Load<TutorialManager>(PathInResources))
            instance = std::make_shared<TutorialManager>(*loaded);
        else
            eng::Resources::ReportOnce(PathInResources, std::string("Tutorial Manager didn't found in ") + PathInResources);
    }
    // After a failed load nothing is cached, so the next call tries again.
    if (!instance) return nullptr;
    // A missing controller marks the first use in this run; once it exists, triggered flags are
    // left alone.
    if (TutorialManagerController::Instance() == nullptr) {
        // A step left triggered when the game last stopped can trigger again.
        for (const TutorialBlock& block : instance->blocks)
            if (block.Triggered()) block.Triggered(false);
        TutorialManagerController::CreateInstance();
    }
    return instance.get();
}

std::map<TutorialKeys, TutorialBlock*> TutorialManager::Blocks() {
    std::map<TutorialKeys, TutorialBlock*> map;
    TutorialManager* registry = Instance();
    if (registry == nullptr) return map;
    for (TutorialBlock& block : registry->blocks) {
        if (!map.emplace(block.Key(), &block).second) {
            const std::string key = std::to_string(static_cast<int>(block.Key()));
            eng::Log::ErrorOnce("tutorial registry: two blocks " + key, "The tutorial registry has two blocks with the key " + key);
            // One duplicate empties the whole map, not just that key: if two blocks had the key
            // 9814, Find would return null for every step.
            return {};
        }
    }
    return map;
}

TutorialBlock* TutorialManager::Find(TutorialKeys key) {
    // A registry that did not load is reported by its load; every step would otherwise add a line.
    if (Instance() == nullptr) return nullptr;
    const auto map = Blocks();
    const auto it = map.find(key);
    if (it != map.end()) return it->second;
    const std::string number = std::to_string(static_cast<int>(key));
    eng::Log::ErrorOnce("tutorial registry: no block " + number, "The tutorial registry has no block with the key " + number);
    return nullptr;
}

bool TutorialManager::Trigger(TutorialKeys key, const TutorialBlock::Callback& onTrigger,
                              const TutorialBlock::Callback& onFinish) {
    // Find comes first: it rejects unknown keys and makes sure that `instance` is loaded before
    // the loop uses it.
    TutorialBlock* target = Find(key);
    if (target == nullptr) return false;
    for (TutorialBlock& running : instance->blocks) {
        if (!running.Triggered()) continue;
        // Deferred until the running step finishes; the request stays on it for the run.
        running.onFinish.Add([key, onTrigger, onFinish] {
            // The step is looked up again by key when the event comes, and its own conditions are
            // checked only then.
            if (TutorialBlock* block = Find(key)) block->Trigger(onTrigger, onFinish);
        });
        // False also means "put off". If WelcomeMessage is running, a request for SetName returns
        // false and is tried when WelcomeMessage finishes.
        return false;
    }
    return target->Trigger(onTrigger, onFinish);
}

bool TutorialManager::Finish(TutorialKeys key) {
    TutorialBlock* block = Find(key);
    return block != nullptr && block->Finish(false);
}

// Skips the check that the step is running, so it also finishes a step that was never triggered,
// and raises onFinish again for one already finished.
bool TutorialManager::ForceFinish(TutorialKeys key) {
    TutorialBlock* block = Find(key);
    return block != nullptr && block->Finish(true);
}

bool TutorialManager::Triggered(TutorialKeys key) {
    TutorialBlock* block = Find(key);
    return block != nullptr && block->Triggered();
}

bool TutorialManager::Finished(TutorialKeys key) {
    TutorialBlock* block = Find(key);
    return block != nullptr && block->Finished();
}

// Looks at this step's flags and its required step only. Trigger can still put the request off
// because another step is running.
bool TutorialManager::CanTrigger(TutorialKeys key) {
    TutorialBlock* block = Find(key);
    return block != nullptr && block->CanTrigger();
}

bool TutorialManager::CanFinish(TutorialKeys key) {
    TutorialBlock* block = Find(key);
    return block != nullptr && block->CanFinish();
}

bool TutorialManager::GetState(TutorialKeys key, TutorialBlockStateType type) {
    if (type == TutorialBlockStateType::Triggered) return Triggered(key);
    if (type == TutorialBlockStateType::Finished) return Finished(key);
    return false;
}

// Writes the flag and nothing else: no conditions are checked and neither onTrigger nor onFinish
// is raised.
void TutorialManager::SetState(TutorialKeys key, TutorialBlockStateType type, bool value) {
    TutorialBlock* block = Find(key);
    if (block == nullptr) return;
    if (type == TutorialBlockStateType::Triggered) block->Triggered(value);
    else if (type == TutorialBlockStateType::Finished) block->Finished(value);
}

void TutorialManager::Reset(TutorialKeys key) {
    TutorialBlock* block = Find(key);
    if (block == nullptr) return;
    block->Triggered(false);
    block->Finished(false);
}

bool TutorialManager::AnyTriggered() {
    for (const auto& [key, block] : Blocks())
        if (block->Triggered()) return true;
    // Also the answer when the registry is missing or has duplicate keys, since Blocks is then
    // empty.
    return false;
}

bool TutorialManager::AnyFinished() {
    for (const auto& [key, block] : Blocks())
        if (block->Finished()) return true;
    return false;
}

// Walks the blocks directly, so duplicate keys do not matter. A missing registry gives false, but
// a loaded one without blocks gives true.
bool TutorialManager::AreAllStepsFinished() {
    TutorialManager* registry = Instance();
    if (registry == nullptr) return false;
    for (const TutorialBlock& block : registry->blocks)
        if (!block.Finished()) return false;
    return true;
}

void TutorialManager::ResetForTests() {
    instance.reset();
    // The pointer refers to a block inside the registry, so it must go together with it.
    lastFinishedBlock = nullptr;
}

void TutorialManagerController::CreateInstance() {
    if (instance) return;
    TutorialManagerController* found = eng::GameObject::FindObjectOfType<TutorialManagerController>();
    // A controller already in the scene is preferred; a new object is made only when there is
    // none.
    if (found == nullptr) found = eng::GameObject::Create(ObjectName)->AddComponent<TutorialManagerController>();
    instance = found;
    eng::DontDestroyOnLoad(found->gameObject());
}

void TutorialManagerController::Awake() {
    // Set before Instance() is called, because Instance() goes on to CreateInstance while no
    // controller is known.
    if (!instance) instance = this;
    TutorialManager* registry = TutorialManager::Instance();
    if (registry == nullptr) return;
    for (TutorialBlock& block : registry->blocks) {
        TutorialBlock* at = &block;
        lastFinished.push_back(block.onFinish.Subscribe([at] { TutorialManager::UpdateLastFinishedBlock(at); }));
    }
}

// A quiet lookup: unlike Find, it logs nothing when the registry has no block with this key.
TutorialBlock* TutorialBlockBase::Block() const {
    const auto map = TutorialManager::Blocks();
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

void TutorialBlockBase::Awake() {
    TutorialBlock* block = Block();
    if (block == nullptr) return;
    if (block->Finished()) {
        // The step is done, so its scene object removes itself and returns before subscribing to
        // anything.
        eng::Destroy(gameObject());
        return;
    }
    // Only later events arrive: a trigger raised before this point is not replayed.
    triggered = block->onTrigger.Subscribe([this] { OnTrigger(); });
    finished = block->onFinish.Subscribe([this] { OnFinish(); });
}

void TutorialBlockBase::OnDestroy() {
    // Both callbacks capture `this`, so their handles are let go before the object is gone.
    triggered = {};
    finished = {};
}

}  // namespace bm

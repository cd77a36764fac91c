/*
 * Loads animator records, keeps the makers of state behaviours by name, and plays a controller's
 * states against the clock. Play and the trigger calls only note a request; Update then applies a
 * pending state, takes at most one trigger transition, adds the frame time and follows states that
 * have run out. Those changes go through SwitchTo, which runs the behaviours, and Update ends when
 * it answers false. The state pointers point into the shared controller, so they must be dropped
 * whenever it is replaced.
 */
#include "platform/engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace eng {
namespace {

using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct BehaviourRegistry {
    std::mutex mutex;
    std::map<std::string, BehaviourFactory, std::less<>> makers;
};

// Built on the first call, so a type may be registered while other static objects are still being
// set up.
BehaviourRegistry& Behaviours() {
    static BehaviourRegistry registry;
    return registry;
}

}  // namespace

std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view path, std::string_view namer) {
    const std::string quoted = "\"" + std::string(path) + "\"";
    if (!Resources::HasRecord(path)) {
        Resources::ReportOnce(path, "Designer data: the record file \"" + std::string(path) + ".json\" is missing; it is named by " +
                                        std::string(namer));
        return nullptr;
    }
    const std::shared_ptr<const Json> json = Resources::LoadJson(path);   // a file that is no JSON is reported there
    if (!json) return nullptr;
    // Only an object is searched by key; other JSON takes the end() answer and gets the same
    // report. An empty list passes: {"states": []} goes on to be loaded, a bare [] does not.
    const auto states = json->is_object() ? json->find("states") : json->end();
    if (states == json->end() || !states->is_array()) {
        Resources::ReportOnce(path, "Designer data: " + quoted + " is not an animator record (it lists no \"states\"); it is named by " +
                                        std::string(namer));
        return nullptr;
    }
    return Resources::Load<AnimatorController>(path);
}

void StateBehaviourTypes::Add(std::string name, BehaviourFactory make) {
    BehaviourRegistry& r = Behaviours();
    std::lock_guard lock(r.mutex);
    r.makers[std::move(name)] = std::move(make);
}

std::unique_ptr<StateMachineBehaviour> StateBehaviourTypes::Make(std::string_view name) {
    BehaviourFactory make;
    {
        BehaviourRegistry& r = Behaviours();
        std::lock_guard lock(r.mutex);
        const auto it = r.makers.find(name);
        // The maker is copied out and called after the lock is released, so one that itself
        // registers or makes a behaviour does not wait on a mutex its own thread holds.
        if (it != r.makers.end()) make = it->second;
    }
    return make ? make() : nullptr;
}

int32_t Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Without the cast, bytes from 128 up would be sign-extended where char is signed, and
        // names beyond ASCII would hash differently from platform to platform.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> newController) {
    // The name is copied because current points into the old controller, which may be freed when
    // the new one moves in. A state found again under that name goes on from the time it had, with
    // no exit or enter behaviours run.
    const std::string keep = current != nullptr ? current->name : std::string();
    controller = std::move(newController);
    behaviours.clear();
    transitionTriggers.clear();
    current = nullptr;
    pending = nullptr;
    if (!controller) return;
    for (const AnimatorTransitionData& t : controller->transitions) transitionTriggers.push_back(StringToHash(t.trigger));
    for (const AnimatorStateData& state : controller->states) {
        auto& list = behaviours[state.name];
        for (const std::string& type : state.behaviours) {
            if (auto b = StateBehaviourTypes::Make(type)) list.push_back(std::move(b));
            else Log::Error("Animator of " + (gameObject() ? gameObject()->name : std::string()) +
                            ": unknown state behaviour \"" + type + "\"");
        }
    }
    if (!keep.empty()) current = State(StringToHash(keep));
    if (current == nullptr && IsActiveAndEnabled()) current = State(StringToHash(controller->defaultState));
}

const AnimatorStateData* Animator::State(int32_t hash) const {
    if (!controller) return nullptr;
    for (const AnimatorStateData& s : controller->states)
        if (StringToHash(s.name) == hash) return &s;
    return nullptr;
}

bool Animator::HasState(int32_t stateHash) const { return State(stateHash) != nullptr; }

void Animator::Play(std::string_view stateName) { Play(StringToHash(stateName)); }

void Animator::Play(int32_t stateHash) {
    const std::string owner = gameObject() ? gameObject()->name : std::string();
    if (!IsActiveAndEnabled()) {
        Log::Warning("Animator is not playing: " + owner + " is inactive");
        return;
    }
    const AnimatorStateData* state = State(stateHash);
    if (state == nullptr) {
        Log::Warning("Animator of " + owner + " has no state with hash " + std::to_string(stateHash));
        return;
    }
    pending = state;
    pendingStart = 0.f;
    pendingHolds = false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer != 0) return;
    Play(StringToHash(stateName));   // warns when it cannot play
    const AnimatorStateData* state = State(StringToHash(stateName));
    // Comparing pending tells whether Play took the request; if not, the start must stay
    // untouched. With a length of 2 and a share of 0.25 the state starts at 0.5 seconds.
    if (state == nullptr || pending != state) return;
    pendingStart = normalizedTime * state->length;
    pendingHolds = true;
}

void Animator::SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
void Animator::ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
void Animator::SetTrigger(int32_t id) { triggers.insert(id); }
void Animator::ResetTrigger(int32_t id) { triggers.erase(id); }
bool Animator::GetTrigger(int32_t id) const { return triggers.count(id) != 0; }

void Animator::SetFloat(int32_t id, float value) { floats[id] = value; }
float Animator::GetFloat(int32_t id) const {
    const auto it = floats.find(id);
    return it != floats.end() ? it->second : 0.f;
}
void Animator::SetBool(int32_t id, bool value) { bools[id] = value; }
bool Animator::GetBool(int32_t id) const {
    const auto it = bools.find(id);
    return it != bools.end() && it->second;
}

AnimatorStateInfo Animator::Info(const AnimatorStateData& state, float at) const {
    AnimatorStateInfo info;
    info.shortNameHash = StringToHash(state.name);
    info.fullPathHash = StringToHash("Base Layer." + state.name);
    info.name = state.name;
    info.length = state.length;
    // The time of a looping state is not wrapped, so 5 seconds into a length of 2 reads 2.5. A
    // state of no length reads as finished, which avoids dividing by zero.
    info.normalizedTime = state.length > 0.f ? at / state.length : 1.f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    return current != nullptr ? Info(*current, time) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return layer == 0 ? GetCurrentAnimatorStateInfo() : AnimatorStateInfo{};
}

void Animator::OnEnable() {
    time = 0.f;
    // The default state is set directly, not through SwitchTo, so its OnStateEnter does not run
    // here.
    current = controller ? State(StringToHash(controller->defaultState)) : nullptr;
}

void Animator::OnDisable() {
    current = nullptr;
    pending = nullptr;
    pendingHolds = false;
    triggers.clear();
    time = 0.f;
}

bool Animator::SwitchTo(const AnimatorStateData* next, float startTime) {
    // The old state and its time are put aside for the exit behaviours' info; a behaviour that
    // asks the animator itself already gets the new state.
    const AnimatorStateData* left = current;
    const float leftTime = time;
    current = next;
    time = startTime;
    const Ref<Animator> self(this);
    // False when a hook switched the animator off (or destroyed it): the update ends there.
    auto runHooks = [&](const AnimatorStateData& state, float at, bool exiting) {
        const auto found = behaviours.find(state.name);
        if (found == behaviours.end()) return true;
        const AnimatorStateInfo info = Info(state, at);
        for (size_t i = 0; i < found->second.size(); ++i) {
            if (exiting) found->second[i]->OnStateExit(*this, info);
            else found->second[i]->OnStateEnter(*this, info);
            // The order matters: once a behaviour has destroyed the animator, its members may not
            // be touched, so self is tested first.
            if (!self || !IsActiveAndEnabled()) return false;
        }
        return true;
    };
    if (left != nullptr && !runHooks(*left, leftTime, true)) return false;
    if (!runHooks(*next, startTime, false)) return false;
    // Also false when the behaviours left another state current, as disabling and enabling again
    // can do; the caller must then not go on with next.
    return current == next;
}

void Animator::Update() {
    if (!controller) return;
    if (pending != nullptr) {
        // Cleared before the switch, so a Play made by a behaviour during it stays pending instead
        // of being wiped.
        const AnimatorStateData* next = std::exchange(pending, nullptr);
        const bool holds = std::exchange(pendingHolds, false);
        if (!SwitchTo(next, std::exchange(pendingStart, 0.f))) return;
        if (holds) return;   // this update shows the asked pose
    }
    if (!triggers.empty()) {
        for (size_t i = 0; i < controller->transitions.size(); ++i) {
            const AnimatorTransitionData& t = controller->transitions[i];
            const int32_t hash = i < transitionTriggers.size() ? transitionTriggers[i] : StringToHash(t.trigger);
            const auto trigger = triggers.find(hash);
            if (trigger == triggers.end()) continue;
            if (!t.from.empty() && (current == nullptr || current->name != t.from)) continue;
            const AnimatorStateData* to = State(StringToHash(t.to));
            if (to == nullptr) continue;
            // Transitions skipped above leave their trigger set, and the first fitting one in the
            // controller's order wins. Erasing before the switch lets a behaviour set the same
            // trigger again for a later update.
            triggers.erase(trigger);
            if (!SwitchTo(to, 0.f)) return;
            break;
        }
    }
    if (current == nullptr) return;
    time += (updateUnscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * speed;
    // States of no length chain on at once; a cycle of them stops after one pass over the states.
    for (size_t hops = 0; hops <= controller->states.size() && current != nullptr; ++hops) {
        if (current->loop) {
            break;
        }
        if (time < current->length || current->next.empty()) break;
        const AnimatorStateData* next = State(StringToHash(current->next));
        if (next == nullptr) break;
        // Time past the end carries over, so a chain keeps its total length at any frame rate: at
        // 0.6 seconds in a length of 0.5, the next state starts at 0.1.
        const float overflow = time - current->length;
        if (!SwitchTo(next, overflow)) return;
        if (pending != nullptr) return;   // a behaviour asked for another state: it starts next update
    }
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer <= 0) return;
    // A weight of 1.5 is kept as 1; a layer above 0 that was never written reads as 0.
    layerWeights[layer] = std::clamp(weight, 0.f, 1.f);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer <= 0) return 1.f;
    const auto it = layerWeights.find(layer);
    return it != layerWeights.end() ? it->second : 0.f;
}

}  // namespace eng

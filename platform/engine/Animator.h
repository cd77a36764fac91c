#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/RecordJson.h"
#include "platform/engine/Component.h"

namespace eng {

class Animator;

// One state of an animator controller. A state that does not loop moves on to `next` when its
// length has played (stays on its last frame when `next` is empty). `behaviours` name the state
// behaviour types (StateBehaviourTypes) each animator makes for the state.
struct AnimatorStateData {
    std::string name;
    float length = 0.f;
    bool loop = false;
    std::string next;
    std::vector<std::string> behaviours;
};
ENG_RECORD(AnimatorStateData, name, length, loop, next, behaviours);

// A trigger that moves from `from` (any state when empty) to `to`.
struct AnimatorTransitionData {
    std::string from;
    std::string trigger;
    std::string to;
};
ENG_RECORD(AnimatorTransitionData, from, trigger, to);

// Designer data by resource path: states, the state entered on enable, and trigger transitions.
struct AnimatorController {
    std::string defaultState;
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransitionData> transitions;
};
ENG_RECORD(AnimatorController, defaultState, states, transitions);

// The animator record at a resource path, for `namer` (such as: the Animator of "SayDialog"). A
// file that is gone, or holds no animator record (no "states" list), gets one error line naming
// it and `namer`, and nothing is answered.
std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view path, std::string_view namer);

struct AnimatorStateInfo {
    int32_t shortNameHash = 0;
    int32_t fullPathHash = 0;   // hash of "Base Layer.<name>"; 0 with no state
    std::string name;
    float length = 0.f;
    float normalizedTime = 0.f;   // whole loops plus the fraction of the current one
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

// Code run when its animator enters or leaves the state that carries it.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

// Behaviour types a controller may name.
class StateBehaviourTypes {
public:
    template <class B>
    static void Register(std::string name) {
        Add(std::move(name), [] { return std::unique_ptr<StateMachineBehaviour>(new B()); });
    }

private:
    friend class Animator;
    static void Add(std::string name, std::function<std::unique_ptr<StateMachineBehaviour>()> make);
    static std::unique_ptr<StateMachineBehaviour> Make(std::string_view name);
};

// Plays the states of its controller. It advances in its own update by the scaled frame time (the
// unscaled one with updateUnscaled). Play and triggers take effect at the next update. Leaving a
// state calls its behaviours' OnStateExit after the new state is current, then the new state's
// OnStateEnter. Disabling forgets the state; enabling enters the default state again.
class Animator : public Component {
public:
    static int32_t StringToHash(std::string_view name);   // FNV-1a, 32 bits

    float speed = 1.f;
    bool updateUnscaled = false;

    // Makes the behaviours of every state; the current state is kept only if the new controller has it.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }

    // A warning and nothing for a state the controller lacks, or while the animator is not active.
    void Play(std::string_view stateName);
    void Play(int32_t stateHash);
    // The state from a share of its length (0 its start, 1 its end) on layer 0; other layers have no
    // states here. The update that applies it shows that pose: time moves on from the next update,
    // so calling it every frame holds the pose.
    void Play(std::string_view stateName, int layer, float normalizedTime);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasState(int32_t stateHash) const;

    // Parameters by name or by the hash of their name. A parameter exists from its first write;
    // reading one never written gives false or 0. Triggers stay set until a transition consumes
    // them or they are reset; disabling clears them all.
    void SetTrigger(int32_t id);
    void ResetTrigger(int32_t id);
    bool GetTrigger(int32_t id) const;
    bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
    void SetFloat(int32_t id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int32_t id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetBool(int32_t id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int32_t id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    // How much a layer over the base one adds to the pose, 0 to 1 (the base layer is always 1).
    // Headless: layers above 0 play no states; their weight is the state the game reads and writes.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // The state playing on the one layer this model has (layer 0); an empty state elsewhere.
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    template <class B>
    std::vector<B*> GetBehaviours() const {
        std::vector<B*> out;
        for (const auto& [state, list] : behaviours)
            for (const auto& b : list)
                if (auto* typed = dynamic_cast<B*>(b.get())) out.push_back(typed);
        return out;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    const AnimatorStateData* State(int32_t hash) const;
    // Makes `next` current, then runs the exit and enter behaviours. False when the animator stopped
    // being active during them.
    bool SwitchTo(const AnimatorStateData* next, float startTime);
    AnimatorStateInfo Info(const AnimatorStateData& state, float time) const;

    std::shared_ptr<const AnimatorController> controller;
    // The hash of each transition's trigger, in the controller's order: a trigger set that no
    // transition from this state takes stays set, and is looked for at every update.
    std::vector<int32_t> transitionTriggers;
    std::map<std::string, std::vector<std::unique_ptr<StateMachineBehaviour>>, std::less<>> behaviours;
    const AnimatorStateData* current = nullptr;
    float time = 0.f;
    const AnimatorStateData* pending = nullptr;
    float pendingStart = 0.f;   // where the pending state starts, in seconds
    bool pendingHolds = false;  // a pending state played at a share: no time passes in its update
    std::set<int32_t> triggers;
    std::map<int32_t, float> floats;
    std::map<int32_t, bool> bools;
    std::map<int, float> layerWeights;
};

}  // namespace eng

// Lifecycle moments of components: Awake, OnEnable and OnDisable as state changes, the Start and
// behaviour passes of a frame, and the application moments.
#include "platform/engine/EngineState.h"

#include <cstdint>
#include <exception>

#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"

namespace eng::detail {

// ---- component state ----

bool Lifecycle::Alive(const GameObject& go) {
    for (const GameObject* p = &go; p != nullptr; p = p->parentObject)
        if (!p->activeSelf || p->destroying) return false;
    return true;
}

bool Lifecycle::Condemned(const Component& c) {
    if (c.destroyQueued) return true;
    for (const GameObject* p = c.owner; p != nullptr; p = p->parentObject)
        if (p->destroyQueued) return true;
    return false;
}

// Brings one component in line with its flags: Awake once when first active, OnEnable/OnDisable on
// every change of "enabled and active in the hierarchy", Start queued after the first OnEnable.
void Lifecycle::Refresh(Component& c) {
    if (c.awaitingBuild || c.owner == nullptr) return;
    auto active = [&c] { return !c.destroying && Alive(*c.owner); };
    if (!c.awoken && active()) {
        c.awoken = true;
        Call(c, "Awake", [&c] { c.Awake(); });
    }
    const bool enable = c.awoken && c.enabledSelf && active();
    if (enable && !c.enabledState) {
        c.enabledState = true;
        Call(c, "OnEnable", [&c] { c.OnEnable(); });
        EngineState* s = CurrentState();
        if (s != nullptr && c.enabledState && !c.started && !c.startQueued) {
            c.startQueued = true;
            s->startQueue.emplace_back(&c);
        }
    } else if (!enable && c.enabledState) {
        c.enabledState = false;
        StopRoutinesOf(c);
        Call(c, "OnDisable", [&c] { c.OnDisable(); });
    } else if (!active()) {
        StopRoutinesOf(c);
    }
}

void Lifecycle::RefreshTree(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectSubtree(root, tree);
    std::vector<Component*> comps;
    for (GameObject* go : tree)
        for (const auto& c : go->components) comps.push_back(c.get());
    for (Component* c : comps) Refresh(*c);
}

// ---- passes ----

// Start for every component queued since the last pass, again until none waits (a Start may add
// components of its own).
void Lifecycle::RunStartPass(EngineState& s) {
    for (int round = 0; round < kMaxPassRounds && !s.startQueue.empty(); ++round) {
        std::vector<Ref<Component>> batch;
        batch.swap(s.startQueue);
        for (const auto& ref : batch) {
            Component* c = ref.Get();
            if (c == nullptr) continue;
            c->startQueued = false;
            // A component sent away before its first frame (a second copy of a single-instance
            // manager, say) never has one: no Start, and so no updates before the destroy pass.
            if (!c->enabledState || c->started || c->destroying || Condemned(*c)) continue;
            c->started = true;
            ActivityChanged(s);   // it joins the behaviour passes
            Call(*c, "Start", [c] { c->Start(); });
        }
    }
}

namespace {

constexpr const char* kPassNames[kPassCount] = {"FixedUpdate", "Update", "LateUpdate"};

template <Pass P>
constexpr uint8_t EmptyBit() {
    return static_cast<uint8_t>(1u << static_cast<int>(P));
}

}  // namespace

void StepAccess::Failed(const Component& c, Pass pass, const char* message) {
    Lifecycle::LogFailure(c, kPassNames[static_cast<int>(pass)], message);
}

void Lifecycle::NoteSteps(EngineState& s, uint16_t classId, const PassSteps& steps) {
    std::vector<const PassSteps*>& known = s.passes.classSteps;
    if (classId >= known.size()) known.resize(classId + 1, nullptr);
    if (known[classId] == nullptr) known[classId] = &steps;
}

void Lifecycle::TreeChanged() {
    if (EngineState* s = CurrentState()) TreeChanged(*s);
}

void Lifecycle::ActivityChanged() {
    if (EngineState* s = CurrentState()) ActivityChanged(*s);
}

void Lifecycle::RebuildPasses(EngineState& s) {
    std::vector<Component*> all;
    CollectComponents(s, false, all);
    std::vector<uint8_t>& known = s.passes.classPasses;
    for (int p = 0; p < kPassCount; ++p) {
        std::vector<PassCall>& list = s.passes.lists[p];
        list.clear();
        size_t unverified = 0;
        const auto passBit = static_cast<uint8_t>(1u << p);   // on a component: it was found empty
        const auto overrides = passBit;                          // in the class table
        const auto empty = static_cast<uint8_t>(1u << (4 + p));
        for (Component* c : all) {
            if (!c->started || (c->emptyPasses & passBit) != 0) continue;
            if (c->typeIndexClass >= known.size()) known.resize(c->typeIndexClass + 1, 0);
            const uint8_t k = known[c->typeIndexClass];
            if ((k & empty) != 0) continue;
            if ((k & overrides) == 0) ++unverified;
            const std::vector<const PassSteps*>& classSteps = s.passes.classSteps;
            const PassSteps* steps = c->typeIndexClass < classSteps.size() ? classSteps[c->typeIndexClass] : nullptr;
            list.push_back({c, (steps != nullptr ? *steps : kVirtualPassSteps).steps[p]});
        }
        s.passes.unverified[p] = unverified;
    }
    s.passes.cameras.clear();
    s.passes.drawers.clear();
    for (Component* c : all) {
        if (TypeOf<Camera>::Is(c)) {
            CameraEntry& entry = s.passes.cameras.emplace_back();
            entry.camera = TypeOf<Camera>::Cast(c);
            for (const auto& other : c->owner->components)
                if (TypeOf<IImageEffect>::Is(other.get()))
                    entry.effects.emplace_back(other.get(), TypeOf<IImageEffect>::Cast(other.get()));
        }
        if (TypeOf<IImmediateDraw>::Is(c)) s.passes.drawers.emplace_back(c, TypeOf<IImmediateDraw>::Cast(c));
    }
    s.passes.stale = false;
}

// Each step goes on to the next itself, by a jump where the optimiser makes tail calls; a run is
// kept to this many entries, so a build that makes them real calls stacks only this many frames.
constexpr ptrdiff_t kStepChain = 128;

void Lifecycle::CallEnabled(const PassCall* it, const PassCall* const end) {
    while (it != end) {
        const PassCall* const stop = end - it > kStepChain ? it + kStepChain : end;
        it->step(it, stop);
        it = stop;
    }
}

template <Pass P>
void Lifecycle::RunPass(EngineState& s) {
    if (s.passes.stale) RebuildPasses(s);
    constexpr int kPass = static_cast<int>(P);
    std::vector<PassCall>& list = s.passes.lists[kPass];
    if (list.empty()) return;
    CallScope scope;
    // Changes made by the calls only mark the list stale, so the pass runs over the list as it
    // began: a component that starts taking part now is first called in the next pass, and one
    // disabled, deactivated or sent to the destroy pass before its turn is skipped. Nothing the
    // calls do reaches the list itself (only a pass's start rebuilds it), so it is read through
    // one pointer.
    PassCall* const items = list.data();
    const size_t n = list.size();
    // The list and the components are read in order (the components of a size share blocks in
    // creation order), which the processor's own prefetching follows: asking ahead only costs time.
    if (s.passes.unverified[kPass] == 0) {
        CallEnabled(items, items + n);
        return;
    }
    // Classes met for the first time: a component whose class leaves the method empty drops out
    // as the pass goes, and what each call shows is kept for the class.
    std::vector<uint8_t>& known = s.passes.classPasses;
    constexpr auto overrides = EmptyBit<P>();   // the same bit, in the class table
    constexpr auto empty = static_cast<uint8_t>(EmptyBit<P>() << 4);
    size_t kept = 0, unverified = 0;
    for (size_t i = 0; i < n; ++i) {
        const PassCall e = items[i];
        Component* c = e.component;
        uint8_t& k = known[c->typeIndexClass];
        if (c->enabledState) {
            e.step(&e, &e + 1);
            if ((c->emptyPasses & EmptyBit<P>()) != 0) {
                k |= empty;
                continue;
            }
            k |= overrides;
        } else if ((k & overrides) == 0) {
            ++unverified;
        }
        items[kept++] = e;
    }
    list.resize(kept);
    s.passes.unverified[kPass] = unverified;
}

void Lifecycle::RunBehaviourPass(EngineState& s, Pass pass) {
    switch (pass) {
        case Pass::Fixed: RunPass<Pass::Fixed>(s); break;
        case Pass::Update: RunPass<Pass::Update>(s); break;
        case Pass::Late: RunPass<Pass::Late>(s); break;
    }
}

void Lifecycle::DeliverPause(EngineState& s, bool paused) {
    std::vector<Component*> comps;
    CollectComponents(s, false, comps);
    for (Component* c : comps)
        if (c->awoken && !c->destroying) Call(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Lifecycle::DeliverFocus(EngineState& s, bool focused) {
    std::vector<Component*> comps;
    CollectComponents(s, false, comps);
    for (Component* c : comps)
        if (c->awoken && !c->destroying) Call(*c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
}

void Lifecycle::DoQuit(EngineState& s) {
    if (s.quitDone) return;
    s.quitDone = true;
    s.quitRequested = false;
    Application::Quit();
    std::vector<Component*> comps;
    CollectComponents(s, false, comps);
    for (Component* c : comps)
        if (c->awoken && !c->destroying) Call(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    Guard("Quitting handler", {}, [&s] { s.quittingEvent.Invoke(); });
    PlayerPrefs::Save();
    DestroyEverything(s);
    for (const auto& r : s.routines) StopState(*r);
    s.routines.clear();
}

}  // namespace eng::detail

/*
 * Gives the engine tests a component that writes down what the engine calls on it, and a filter to
 * read the result. Each lifecycle call adds "tag.Moment" to a journal the test owns and then runs
 * the test's optional hook, so a test can both observe the order of calls and act inside one of
 * them. Several recorders can share one journal, which then shows their relative order.
 */
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace enginetest {

using Journal = std::vector<std::string>;

// Hooks a test can run inside a lifecycle moment.
struct Hooks {
    // Each may stay empty. The component passed in is the recorder itself, so a hook can reach its
    // object or destroy it.
    std::function<void(eng::Component&)> awake, onEnable, start, update, lateUpdate, fixedUpdate, onDisable, onDestroy;
};

// Writes every lifecycle moment to a journal as "tag.Moment".
class Recorder : public eng::Component {
public:
    Recorder(std::string t, Journal* j, Hooks h = {}) : tag(std::move(t)), journal(j), hooks(std::move(h)) {}

    std::string tag;
    // Not owned, and must outlive the recorder, which still writes during engine teardown. Null
    // turns the recording off but leaves hooks and counters working.
    Journal* journal;
    Hooks hooks;
    int updates = 0;
    int fixedUpdates = 0;

protected:
    void Awake() override { Run("Awake", hooks.awake); }
    void OnEnable() override { Run("OnEnable", hooks.onEnable); }
    void Start() override { Run("Start", hooks.start); }
    void Update() override {
        // Counted before the hook runs, so an update whose hook throws still counts.
        ++updates;
        Run("Update", hooks.update);
    }
    void LateUpdate() override { Run("LateUpdate", hooks.lateUpdate); }
    void FixedUpdate() override {
        ++fixedUpdates;
        Run("FixedUpdate", hooks.fixedUpdate);
    }
    void OnDisable() override { Run("OnDisable", hooks.onDisable); }
    void OnDestroy() override { Run("OnDestroy", hooks.onDestroy); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const std::string& moment) {
        if (journal != nullptr) journal->push_back(tag + "." + moment);
    }
    // Notes the moment first, so the entry is there even when the hook throws. Calling an empty
    // std::function would throw, hence the check.
    void Run(const char* moment, const std::function<void(eng::Component&)>& hook) {
        Note(moment);
        if (hook) hook(*this);
    }
};

// The entries of one tag, or of one moment, in order.
inline Journal Only(const Journal& journal, const std::string& fragment) {
    Journal out;
    for (const auto& e : journal)
        if (e.find(fragment) != std::string::npos) out.push_back(e);
    return out;
}

}  // namespace enginetest

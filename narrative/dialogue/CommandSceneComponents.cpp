/*
 * Scene components that tutorial flowcharts and UI events drive: a block that shows objects while
 * its step runs, a switch for one object with sounds, and a raiser of events by index.
 * RegisterTutorialComponents publishes the first two under string names, which is how
 * TutorialComponentRegistry::Call reaches them, so it has to run before such a call can succeed.
 */
#include "narrative/dialogue/CommandSceneComponents.h"

#include "narrative/dialogue/ActivityCommands.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "services/Quarn.h"
#include "services/audio/ToolAudioManager.h"

namespace bm {

void BasicTutorialBlock::Awake() {
    TutorialBlockBase::Awake();
    if (eng::Button* button = okButton.Get()) {
        // The handler holds a Ref and tests it at each press instead of relying on a captured
        // this.
        const eng::Ref<BasicTutorialBlock> self(this);
        button->onClick.Add([self] {
            if (self) self->OnOkButtonPress();
        });
    }
}

void BasicTutorialBlock::OnTrigger() {
    TutorialBlockBase::OnTrigger();
    for (const auto& object : objectsToShow)
        if (object) object->SetActive(true);
}

// Hides every listed object whatever its state was before OnTrigger, so an object listed in two
// blocks disappears when either finishes.
void BasicTutorialBlock::OnFinish() {
    TutorialBlockBase::OnFinish();
    for (const auto& object : objectsToShow)
        if (object) object->SetActive(false);
}

// The block is looked up by key at the moment of the press, and the finish goes through the
// TutorialBlock registered there, not straight to OnFinish. With none under the key, the press
// does nothing.
void BasicTutorialBlock::OnOkButtonPress() {
    const std::map<TutorialKeys, TutorialBlock*> blocks = TutorialManager::Blocks();
    if (const auto found = blocks.find(key); found != blocks.end() && found->second) found->second->Finish(false);
}

void EnableDisableGameObject::EnableGO() {
    if (objectToChange) objectToChange->SetActive(true);
}

void EnableDisableGameObject::DisableGO() {
    if (objectToChange) objectToChange->SetActive(false);
}

void EnableDisableGameObject::EnterSound() {
    if (!openSFX.empty())
        if (ToolAudioManager* audio = Quarn::AudioManager()) audio->PlaySoundOneShotByName(openSFX, true);
}

void EnableDisableGameObject::ExitSound() {
    if (!closeSFX.empty())
        if (ToolAudioManager* audio = Quarn::AudioManager()) audio->PlaySoundOneShotByName(closeSFX, true);
}

// With three events, 0 to 2 are accepted while -1 and 3 are ignored. The negative test must
// precede the cast to size_t.
void VantorEventSummoner::RaiseEventWithIndex(int idx) {
    if (idx < 0 || idx >= static_cast<int>(events.size())) return;
    if (eng::Event<>* event = events[static_cast<size_t>(idx)]) event->Invoke();
}

// The strings are matched against flowchart data, so renaming one here breaks the commands that
// use it. Running this again just replaces the entries.
void RegisterTutorialComponents() {
    {
        TutorialComponentRegistry::Register<BasicTutorialBlock>(
            "BasicTutorialBlock", {{"OnTrigger", [](BasicTutorialBlock& b) { b.OnTrigger(); }},
                                   {"OnFinish", [](BasicTutorialBlock& b) { b.OnFinish(); }},
                                   {"OnOkButtonPress", [](BasicTutorialBlock& b) { b.OnOkButtonPress(); }}});
        TutorialComponentRegistry::Register<EnableDisableGameObject>(
            "EnableDisableGameObject", {{"EnableGO", [](EnableDisableGameObject& e) { e.EnableGO(); }},
                                        {"DisableGO", [](EnableDisableGameObject& e) { e.DisableGO(); }},
                                        {"EnterSound", [](EnableDisableGameObject& e) { e.EnterSound(); }},
                                        {"ExitSound", [](EnableDisableGameObject& e) { e.ExitSound(); }}});
    }
}

}  // namespace bm

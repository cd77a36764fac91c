/*
 * Plays the game's named cues and sets the volumes of the sound and music groups through the audio
 * facade. The facade is looked up on each call, so requests made while it is absent have no effect
 * and are not queued. Volumes pass from the saved value through easing to decibels in Apply. Start
 * hooks the framework's buttons and menus to the cues and then brings the saved volumes into
 * force.
 */
#include "shell/audio/ProjectAudioManager.h"

#include <algorithm>
#include <array>

#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnNavigation.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "services/Quarn.h"
#include "services/audio/AudioDatabase.h"
#include "services/audio/ToolAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"

namespace bm {

namespace {

// The facade, only while the root service object is loaded.
ToolAudioManager* Facade() {
    if (eng::GameObject::Find("Quarn") == nullptr) return nullptr;
    return Quarn::AudioManager();
}

}  // namespace

// Gives null while the references manager is not there, so callers have to test the result.
ProjectAudioManager* ProjectAudioManager::Registered() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->Audio() : nullptr;
}

// Maps 0 to 1 linearly onto -80 to 0 dB: 0.5 gives 0.5 * 80 - 80 = -40. Values above 1 count as 1
// and negative ones as 0, so the result stays in that range.
float ProjectAudioManager::ToDecibels(float loudness) {
    if (loudness < 0.f) return -80.f;
    return std::min(loudness, 1.f) * 80.f - 80.f;
}

void ProjectAudioManager::Apply(int group, float volume, float fadeTime) {
    ToolAudioManager* facade = Facade();
    if (facade == nullptr) return;
    facade->SetVolumeLevelForTrack(static_cast<ACollectionGroup>(group), ToDecibels(Ease(volume)), fadeTime);
}

void ProjectAudioManager::SetSFXAttenuation(float value, float fadeTime) {
    Apply(static_cast<int>(ACollectionGroup::SFX), value, fadeTime);
}
void ProjectAudioManager::SetMusicAttenuation(float value, float fadeTime) {
    Apply(static_cast<int>(ACollectionGroup::MUSIC), value, fadeTime);
}

void ProjectAudioManager::SaveSFXValue(float value) {
    // Saved first, so the choice is kept even when there is no facade to apply it to.
    sfxPersistentVariable.Value(value);
    SetSFXAttenuation(value, 0.f);
}
void ProjectAudioManager::SaveMusicValue(float value) {
    musicPersistentVariable.Value(value);
    SetMusicAttenuation(value, 0.f);
}

// The lowered volume is worked out from the saved value, which is left unchanged. Repeated calls
// with true therefore do not add up, and false brings back the player's own setting.
void ProjectAudioManager::ToggleToLowVolumeMusic(bool value) {
    const float saved = GetMusicValue();
    SetMusicAttenuation(value ? saved * DuckFactor : saved, DuckFadeSeconds);
}

void ProjectAudioManager::PlayOneShot(const std::string& name) {
    if (ToolAudioManager* facade = Facade()) facade->PlaySoundOneShotByName(name, true);
}

void ProjectAudioManager::PlayMusic(const std::string& name, bool forceAdditive) {
    if (ToolAudioManager* facade = Facade()) facade->PlaySoundWithLoopByName(name, forceAdditive);
}

void ProjectAudioManager::PlaySticker(int number) {
    const std::array<const std::string*, 6> stickers{&sticker1, &sticker2, &sticker3, &sticker4, &sticker5, &sticker6};
    // Stickers count from 1 and the array from 0; other numbers play nothing.
    if (number >= 1 && number <= 6) PlayOneShot(*stickers[static_cast<size_t>(number - 1)]);
}

// The list must not be empty. The upper end of the range is exclusive, so three cues give a pick
// from 0 to 2.
void ProjectAudioManager::PlayOneOf(std::initializer_list<const std::string*> cues) {
    const int pick = eng::Random::Range(0, static_cast<int>(cues.size()));
    PlayOneShot(**(cues.begin() + pick));
}

void ProjectAudioManager::PlayPageTurning() { PlayOneOf({&pageTurning1, &pageTurning2, &pageTurning3}); }
void ProjectAudioManager::PlayFoodAppearsOnTable() {
    PlayOneOf({&foodAppearsOnTable1, &foodAppearsOnTable2, &foodAppearsOnTable3});
}
void ProjectAudioManager::PlayTalk1_25Sec() { PlayOneOf({&talk1_25SecA, &talk1_25SecB}); }
void ProjectAudioManager::PlayTalk2Sec() { PlayOneOf({&talk2SecA, &talk2SecB, &talk2SecC}); }
void ProjectAudioManager::PlayTalk3Sec() { PlayOneOf({&talk3SecA, &talk3SecB, &talk3SecC}); }

void ProjectAudioManager::Start() {
    // The framework's buttons sound the game's button cue on every press.
    QuarnButton::SetPressCue([] {
        if (ProjectAudioManager* cues = Registered()) cues->PlayButtonPressed();
    });
    // The hooks look the manager up when they fire instead of capturing this one, so they hold no
    // pointer to an object that may be gone by then.
    QuarnNavigationMenu::SetMenuCues(
        [] {
            if (ProjectAudioManager* cues = Registered()) cues->PlayOpenNavigationMenu();
        },
        [] {
            if (ProjectAudioManager* cues = Registered()) cues->PlayCloseNavigationMenu();
        });
    StartRoutine(ApplySavedVolumes());
}

eng::Routine ProjectAudioManager::ApplySavedVolumes() {
    // The saved volumes are applied at the end of the frame, not during Start itself.
    co_await eng::WaitForEndOfFrame{};
    SetSFXAttenuation(GetSFXValue(), 0.f);
    SetMusicAttenuation(GetMusicValue(), 0.f);
}

}  // namespace bm

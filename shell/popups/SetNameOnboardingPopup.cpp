/*
 * Carries the partner's name between the save and an input field. Present loads the saved name
 * into partnerName, typing updates it through the change subscription, and Close writes the tidied
 * result back. Present also lowers the music and Close restores it, so the two belong together.
 */
#include "shell/popups/SetNameOnboardingPopup.h"

#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/popups/PartnerName.h"

namespace bm {

void SetNameOnboardingPopup::Start() {
    ProjectPopup::Start();
    if (input) {
        input->characterLimit = PartnerName::MaxCharacters;
        const eng::Ref<SetNameOnboardingPopup> self(this);
        inputChanges = input->onValueChanged.Subscribe([self](const std::string& text) {
            if (self) self->OnChangeText(text);
        });
    }
}

void SetNameOnboardingPopup::Present() {
    ProjectPopup::Present();
    partnerName = SaveManager::GetPersistentVariable<std::string>(partnerNameSaveManagerVar, std::string());
    // Set without notifying, since partnerName already holds this text.
    if (!partnerName.empty() && input) input->SetTextWithoutNotify(partnerName);
    if (ProjectAudioManager* cues = Cues()) cues->ToggleToLowVolumeMusic(true);
}

void SetNameOnboardingPopup::OnOpenAnimationEnds() {
    ProjectPopup::OnOpenAnimationEnds();
    if (input) input->Select();
}

void SetNameOnboardingPopup::Close() {
    const std::string stored = PartnerName::ForStorage(partnerName);
    if (stored == PartnerName::DefaultName && partnerName != PartnerName::DefaultName) eng::Log::Info("Empty string");
    // Saved before the base Close runs the custom close callback, which can then read the new
    // name. Three typed spaces, for example, are stored as "Partner".
    SaveManager::SetPersistentVariable<std::string>(partnerNameSaveManagerVar, stored);
    if (ProjectAudioManager* cues = Cues()) cues->ToggleToLowVolumeMusic(false);
    ProjectPopup::Close();
}

void SetNameOnboardingPopup::DisableSubtitle() {
    if (subtitle) subtitle->SetActive(false);
}

}  // namespace bm

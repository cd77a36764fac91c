/*
 * Gives a say dialog its look for each line and runs its timed closing. Awake finds the animator
 * and remembers the plate's colour before a speaker can tint it. Say sets font and volume first
 * and then hands the line to the base dialog, whose writer UpdateAlpha watches. While the writer
 * writes, UpdateAlpha keeps resetting the cool-down and the fade clock; once it stops, FadeTarget
 * decides when fading may begin, and the dialog is switched off after the fade duration.
 */
#include "narrative/dialogue/QuarnSayDialog.h"

#include <cmath>

#include "narrative/dialogue/QuarnCharacter.h"
#include "narrative/dialogue/SubstituteText.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/flowchart/Writer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Quarn.h"
#include "services/audio/ToolAudioManager.h"
#include "services/localization/Localization.h"
#include "shell/popups/PartnerName.h"

namespace bm {

// The event is built on first use and shared by every dialog, so a subscriber hears of characters
// set on any of them. It carries no argument.
eng::Event<>& QuarnSayDialog::onCharacterSetup() {
    static eng::Event<> event;
    return event;
}

void QuarnSayDialog::Awake() {
    eng::SayDialog::Awake();
    if (!UIAnimator) UIAnimator = gameObject()->GetComponentInChildren<eng::Animator>(true);
    if (eng::Image* plate = characterNameBackground.Get()) originalColor = plate->color;
}

eng::AudioSource* QuarnSayDialog::WriterAudio() const { return gameObject()->GetComponent<eng::AudioSource>(); }

// Listeners run after quarnCharacter is updated, so they read the new speaker; it is null when the
// speaker is cleared or is of another class. The name from the save is written last, over whatever
// name was set before it.
void QuarnSayDialog::SetCharacter(eng::Character* character) {
    eng::SayDialog::SetCharacter(character);
    auto* quarn = dynamic_cast<QuarnCharacter*>(character);
    if (character != nullptr && quarn == nullptr)
        eng::Log::Warning("The say dialog " + gameObject()->name + " was given the character " + character->gameObject()->name +
                          ", which is not one of the game's");
    quarnCharacter = quarn;
    onCharacterSetup().Invoke();
    // The shown name lives in the save (the partner's given name): it is shown as the player wrote it.
    if (quarn != nullptr && quarn->IsSaveManagerValue())
        SetCharacterName(PartnerName::ForRichText(SubstituteText::SubstituteVariables(quarn->CharacterNameText(), nullptr)),
                         eng::Color::white());
}

// The font and its material go in before the base class starts writing, so the line is laid out
// with them from its first character. A pack without a material at MaterialId leaves the text's
// material alone.
void QuarnSayDialog::Say(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone_, bool stopVoiceover,
                         bool waitForVO, std::string voiceOverClip, std::function<void()> onComplete) {
    if (setFont) {
        if (eng::Text* story = storyText.Get(); story != nullptr && Localization::HasInstance()) {
            const Localization* localization = Localization::Instance();
            story->font = localization->CurrentGtxFont();
            if (const auto pack = localization->CurrentFontMaterial())
                if (const std::optional<std::string> material = pack->GetMaterial(MaterialId)) story->fontSharedMaterial = *material;
            story->ForceMeshUpdate();
        }
    }
    SetWriterVolume();
    eng::SayDialog::Say(std::move(text), clearPrevious, waitForInput, fadeWhenDone_, stopVoiceover, waitForVO,
                        std::move(voiceOverClip), std::move(onComplete));
}

// Read again for every line, so a change of the effects volume is heard from the next line on.
void QuarnSayDialog::SetWriterVolume() {
    eng::AudioSource* audio = WriterAudio();
    const ToolAudioManager* sound = Quarn::AudioManager();
    if (audio != nullptr && sound != nullptr) audio->volume = sound->GetVolumeLevelForTrack(ACollectionGroup::SFX);
}

void QuarnSayDialog::PlayAnimation(std::string_view stateName) {
    if (eng::Animator* animator = UIAnimator.Get()) animator->Play(stateName);
}

void QuarnSayDialog::SetTrigger(std::string_view name) {
    if (eng::Animator* animator = UIAnimator.Get()) animator->SetTrigger(name);
}

void QuarnSayDialog::SetBool(std::string_view name, bool value) {
    if (!UIAnimator) UIAnimator = gameObject()->GetComponentInChildren<eng::Animator>(true);
    if (eng::Animator* animator = UIAnimator.Get()) animator->SetBool(name, value);
}

// Both bools are written on each call, so the side of an earlier speaker cannot linger.
void QuarnSayDialog::SetDialogSide(std::string_view value) {
    SetBool("CharLeft", value == "left");
    SetBool("CharRight", value == "right");
}

// The plate goes back to its own colour first, so a null actor also removes the tint of the last
// speaker. Channels of 0 to 255 become 0 to 1: a red of 51 gives 0.2.
void QuarnSayDialog::SetNameBackgroundColor(const NarrativeColorSource* actorActivity) {
    eng::Image* plate = characterNameBackground.Get();
    if (plate == nullptr) return;
    plate->color = originalColor;
    if (actorActivity == nullptr) return;
    const eng::Color32 c = actorActivity->NarrativeColor();
    plate->color = {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

void SayDialogCloseState::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& /*state*/) {
    if (auto* dialog = animator.gameObject()->GetComponentInParent<eng::SayDialog>()) dialog->SetActive(false);
}

bool QuarnSayDialog::AnimatorIn(std::string_view stateName) const {
    const eng::Animator* animator = UIAnimator.Get();
    return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsName(stateName);
}

// The target drops to 0 only in a call that finds the cool-down already spent. From 0.1 with
// frames of 0.04 the timer goes 0.06, 0.02, 0, and the fourth call starts the fade. Without
// fadeWhenDone the timer still runs down, but the target stays at 1.
void QuarnSayDialog::FadeTarget(float dt) {
    if (fadeWhenDone && std::abs(fadeCoolDownTimer) < 1e-6f) targetAlpha = 0.f;
    else fadeCoolDownTimer = std::max(0.f, fadeCoolDownTimer - dt);
}

void QuarnSayDialog::UpdateAlpha() {
    const float dt = eng::Time::DeltaTime();
    const eng::Writer* writer = gameObject()->GetComponent<eng::Writer>();
    targetAlpha = 1.f;
    if (writer != nullptr && writer->IsWriting()) {
        // A dialog without an animator has no "close" state to leave.
        if (AnimatorIn("close")) PlayAnimation("open");
        fadeCoolDownTimer = 0.1f;
        // Writing that resumes during a fade starts the fade clock afresh, so the next close gets
        // its full duration.
        delta = 0.f;
    } else {
        FadeTarget(dt);
    }
    // With no duration there is nothing to time: the alpha jumps straight to the target, and the
    // division into steps or a "close" animation is not needed.
    if (fadeDuration <= 0.f) {
        SetAlpha(targetAlpha);
        return;
    }
    SetAlpha(1.f);
    // A delta of 0 marks the first frame of the fade, so "close" is started there and not
    // restarted once time has been added below.
    if (delta == 0.f && targetAlpha == 0.f && UIAnimator) {
        PlayAnimation("close");
        closeHashName = UIAnimator->GetCurrentAnimatorStateInfo(0).shortNameHash;
    }
    // Counts the time since the fade began. With a duration of 0.25 and frames of 0.1 it reaches
    // 0.1, 0.2 and 0.3, and the dialog goes off in the third frame.
    if (targetAlpha == 0.f) {
        delta += dt;
        if (delta >= fadeDuration) SetActive(false);
    }
}

}  // namespace bm

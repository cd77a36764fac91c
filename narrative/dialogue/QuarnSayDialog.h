#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Ref.h"
#include "platform/flowchart/SayDialog.h"
#include "platform/ui/Color.h"

namespace eng {
class Animator;
class AudioSource;
class Image;
}  // namespace eng

namespace bm {

class QuarnCharacter;

// What a say dialog reads of the narrative actor who speaks: the colour of its name plate.
class NarrativeColorSource {
public:
    virtual ~NarrativeColorSource() = default;
    virtual eng::Color32 NarrativeColor() const = 0;
};

// The game's say dialog: it follows the localisation's fonts and the stored effects volume, shows
// the speaker's name on a coloured plate, places the speaker left or right through its animator
// (bools "CharLeft" and "CharRight") and opens and closes through the animator's states "open" and
// "close". Without an animator it shows and hides itself.
class QuarnSayDialog : public eng::SayDialog {
public:
    eng::Ref<eng::Image> characterNameBackground;
    bool setFont = false;
    int MaterialId = 0;   // index in the localisation's current font material pack
    eng::Ref<QuarnCharacter> quarnCharacter;
    eng::Ref<eng::Animator> UIAnimator;

    // Raised every time a dialog is given a character.
    static eng::Event<>& onCharacterSetup();

    void SetCharacter(eng::Character* character) override;
    void Say(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone, bool stopVoiceover,
             bool waitForVO, std::string voiceOverClip, std::function<void()> onComplete) override;
    virtual void SetWriterVolume();

    void PlayAnimation(std::string_view stateName);
    void SetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    // "left" and "right" set their bool and clear the other; any other side clears both.
    void SetDialogSide(std::string_view value);
    // The plate's own colour, then, for an actor, the actor's narrative colour.
    void SetNameBackgroundColor(const NarrativeColorSource* actorActivity);

    eng::Color OriginalColor() const { return originalColor; }
    float Delta() const { return delta; }
    int32_t CloseHashName() const { return closeHashName; }
    eng::AudioSource* WriterAudio() const;

protected:
    void Awake() override;
    void UpdateAlpha() override;
    // Shared by the fades: the target and the cool-down once the writer has stopped writing.
    void FadeTarget(float dt);
    bool AnimatorIn(std::string_view stateName) const;

    eng::Color originalColor = eng::Color::white();
    float delta = 0.f;
    int32_t closeHashName = 0;
};

// Placed on a say dialog animator's "close" state, which the dialog plays once its fade has run
// out: entering the state switches the dialog off, as a dialog without an animator does itself.
class SayDialogCloseState : public eng::StateMachineBehaviour {
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state) override;
};

}  // namespace bm

/*
 * Turns designer-set delays, durations and lists of offsets or scales into tween sequences.
 * Appended tweens run one after another, and a joined one runs alongside the tween appended before
 * it. Shakes and squashes capture their target and its rest pose in Start, so a Play before that
 * does nothing. Pops and slides instead keep a flag that makes a repeated request do nothing.
 */
#include "shell/widgets/JuiceEffects.h"

#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace bm {
namespace {

using eng::Ease;
using eng::Tweens;

// Effects that share a container also share this id, so stopping tweens by it reaches all of their
// sequences.
eng::Sequence SequenceOn(eng::Transform& owner) { return Tweens::NewSequence().SetId(eng::IdOf(*owner.gameObject())); }

// Even steps ease in, odd ones ease out.
Ease StepEase(size_t i) { return i % 2 == 0 ? Ease::InSine : Ease::OutSine; }

void NotImplemented(const char* what, const eng::Component& c) {
    eng::Log::Error(std::string(what) + " is not implemented", c.gameObject()->name);
}

}  // namespace

void PopEffectBase::Off() {
    if (!shown) return;
    // Cleared before the shrink begins, so On is accepted while it still runs. With the default
    // offDuration of 0.5, the stretch and the shrink to nothing take 0.25 each.
    shown = false;
    eng::Transform& t = transform();
    eng::Sequence s = SequenceOn(t);
    s.AppendInterval(offDelay);
    s.Append(Tweens::Scale(t, stretchScale, offDuration * 0.5f).SetEase(Ease::InOutSine));
    s.Append(Tweens::Scale(t, eng::Vector3::zero(), offDuration * 0.5f).SetEase(Ease::InSine));
}

// ---- Pop -----------------------------------------------------------------------------------------

void PopJuiceEffect::Start() {
    // Without startOff the flag keeps its default of true, so On does nothing until Off has been
    // called.
    if (!startOff) return;
    transform().localScale = eng::Vector3::zero();
    shown = false;
}

void PopJuiceEffect::On() {
    if (shown) return;
    shown = true;
    eng::Transform& t = transform();
    // Set directly so that the object is already hidden while onDelay runs.
    t.localScale = eng::Vector3::zero();
    // The world height is read at the call rather than at Start, so an object moved in between
    // lands where it now is.
    const float y0 = t.position().y;
    eng::Sequence s = SequenceOn(t);
    s.Append(Tweens::Scale(t, eng::Vector3::zero(), 0.f));
    s.AppendInterval(onDelay);
    s.Append(Tweens::Scale(t, stretchScale, popJumpDuration).SetEase(Ease::OutSine));
    // With the defaults the object rises 0.25 over 0.5, falls over 0.25 while squashing, and
    // recovers over another 0.25, which is 1 in all after onDelay. It ends at scale one, whatever
    // scale it was placed with.
    s.Join(Tweens::MoveY(t, y0 + height, popJumpDuration).SetEase(Ease::OutSine));
    s.Append(Tweens::Scale(t, squashScale, fallDuration).SetEase(Ease::OutSine));
    s.Join(Tweens::MoveY(t, y0, fallDuration));
    s.Append(Tweens::Scale(t, eng::Vector3::one(), squashRecoveryDuration).SetEase(Ease::OutSine));
}

void PopJuiceEffect::Play() { eng::Log::Info("Play function not implemented", gameObject()->name); }

void PopV2JuiceEffect::Awake() {
    // Must be read before the scale is zeroed below; otherwise On would end at a scale of nothing.
    startingScale = transform().localScale;
    shown = !startOff;
    if (startOff) transform().localScale = eng::Vector3::zero();
}

void PopV2JuiceEffect::On() {
    if (shown) return;
    shown = true;
    eng::Transform& t = transform();
    t.localScale = eng::Vector3::zero();
    eng::Sequence s = SequenceOn(t);
    s.Append(Tweens::Scale(t, eng::Vector3::zero(), 0.f));
    s.AppendInterval(onDelay);
    s.Append(Tweens::Scale(t, stretchScale, popJumpDuration).SetEase(Ease::OutSine));
    s.Append(Tweens::Scale(t, squashScale, fallDuration).SetEase(Ease::OutSine));
    s.Append(Tweens::Scale(t, startingScale, squashRecoveryDuration).SetEase(Ease::OutSine));
}

void PopV2JuiceEffect::Play() { NotImplemented("PopV2JuiceEffect.Play", *this); }

// ---- Shake ---------------------------------------------------------------------------------------

void ShakeJuiceEffect::Start() {
    target = container != nullptr ? container : &transform();
    // Captured once, so offsets are measured from the rest position and do not add up over
    // repeated plays.
    originalPosition = target->localPosition;
}

void ShakeJuiceEffect::On() { eng::Log::Info("On function not implemented", gameObject()->name); }

void ShakeJuiceEffect::Play() {
    if (target == nullptr || offsetSequence.empty()) return;
    // Five offsets over the default 0.5 take 0.1 each. The target stays at the last offset, so a
    // list has to end in a zero offset to bring it back to rest. The check for an empty list also
    // keeps this division valid.
    const float step = duration / static_cast<float>(offsetSequence.size());
    eng::Sequence s = SequenceOn(*target);
    for (size_t i = 0; i < offsetSequence.size(); ++i)
        s.Append(Tweens::LocalMove(*target, originalPosition + offsetSequence[i], step).SetEase(StepEase(i)));
}

void ShakeJuiceEffect2D::Start() {
    eng::GameObject* owner = container != nullptr ? container->gameObject() : gameObject();
    // The component is looked up on the container when there is one; if that object has no
    // RectTransform, Play does nothing.
    rectTransform = owner->GetComponent<eng::RectTransform>();
    if (rectTransform != nullptr) originalAnchoredPosition = rectTransform->anchoredPosition;
}

void ShakeJuiceEffect2D::Play() {
    if (rectTransform == nullptr || shakeOffsets.empty()) return;
    const float step = duration / static_cast<float>(shakeOffsets.size());
    eng::Sequence s = SequenceOn(rectTransform->transform());
    for (size_t i = 0; i < shakeOffsets.size(); ++i)
        s.Append(Tweens::AnchorPos(*rectTransform, originalAnchoredPosition + shakeOffsets[i], step).SetEase(StepEase(i)));
}

// ---- Squash --------------------------------------------------------------------------------------

void SquashJuiceEffect::Start() {
    target = container != nullptr ? container : &transform();
    originalScale = target->localScale;
}

void SquashJuiceEffect::On() { eng::Log::Info("On function not implemented", gameObject()->name); }
void SquashJuiceEffect::Play() { Run(scaleSequence, setOriginalScaleBeforePlay); }
void SquashJuiceEffect::Squash() { Run(squashSequence, setOriginalScaleBeforePlay); }
void SquashJuiceEffect::StretchReset() { Run(stretchResetSequence, false); }

// Plays any of the three scale lists. With resetFirst the target jumps to its scale from Start, so
// the first step begins at rest; without it, that step begins at the current scale. The target
// keeps the last scale in the list, and the default duration of 0 gives steps of no length.
void SquashJuiceEffect::Run(const std::vector<eng::Vector3>& scales, bool resetFirst) {
    if (target == nullptr || scales.empty()) return;
    if (resetFirst) target->localScale = originalScale;
    const float step = duration / static_cast<float>(scales.size());
    eng::Sequence s = SequenceOn(*target);
    for (size_t i = 0; i < scales.size(); ++i) s.Append(Tweens::Scale(*target, scales[i], step).SetEase(StepEase(i)));
}

void SquashJuiceEffect2D::Start() {
    target = container != nullptr ? container : &transform();
    originalScale = target->localScale;
}

void SquashJuiceEffect2D::On() { NotImplemented("SquashJuiceEffect2D.On", *this); }
void SquashJuiceEffect2D::Off() { NotImplemented("SquashJuiceEffect2D.Off", *this); }

void SquashJuiceEffect2D::Play() {
    if (target == nullptr || scaleSequence.empty()) return;
    if (setOriginalScaleBeforePlay) target->localScale = originalScale;
    // Unlike Run, this stops what is already running under the target's id, including other
    // effects' sequences on that object. It has to come before SequenceOn, whose new sequence
    // takes the same id.
    Tweens::Kill(eng::IdOf(*target->gameObject()));
    const float step = duration / static_cast<float>(scaleSequence.size());
    eng::Sequence s = SequenceOn(*target);
    for (size_t i = 0; i < scaleSequence.size(); ++i)
        s.Append(Tweens::Scale(*target, {scaleSequence[i].x, scaleSequence[i].y, 0.f}, step).SetEase(StepEase(i)));
}

// ---- Slide ---------------------------------------------------------------------------------------

void DisplayJuiceEffect2D::Awake() {
    rectTransform = GetComponent<eng::RectTransform>();
    // Without startHidden the panel counts as shown wherever it was placed, so Show does nothing
    // until it has been hidden.
    if (startHidden && rectTransform != nullptr) {
        rectTransform->anchoredPosition = hidePosition;
        isHidden = true;
    }
}

eng::Vector2 DisplayJuiceEffect2D::Direction() const {
    const eng::Vector2 d = showPosition - hidePosition;
    const float length = d.Magnitude();
    // When the two positions practically coincide the direction is zero, which avoids dividing by
    // zero and drops the overshoot.
    return length < 0.00001f ? eng::Vector2{} : d * (1.f / length);
}

void DisplayJuiceEffect2D::Show() {
    if (!isHidden || rectTransform == nullptr) return;
    isHidden = false;
    // The overshoot lies past the shown position, seen from the hidden one. Hidden at (0, -200)
    // and shown at (0, 0) with the default distance of 5, the panel slides to (0, 5) and then
    // settles at (0, 0).
    const eng::Vector2 over = showPosition + Direction() * showInertiaDistance;
    eng::Sequence s = SequenceOn(transform());
    s.Append(Tweens::AnchorPos(*rectTransform, over, showDuration * 0.5f).SetEase(Ease::OutSine));
    s.Append(Tweens::AnchorPos(*rectTransform, showPosition, showDuration * 0.5f).SetEase(Ease::InOutSine));
}

void DisplayJuiceEffect2D::Hide() {
    if (isHidden || rectTransform == nullptr) return;
    isHidden = true;
    // Hiding first backs away to the same point that Show overshoots to, then leaves for the
    // hidden position.
    const eng::Vector2 windUp = showPosition + Direction() * showInertiaDistance;
    eng::Sequence s = SequenceOn(transform());
    s.Append(Tweens::AnchorPos(*rectTransform, windUp, hideDuration * 0.5f).SetEase(Ease::InSine));
    s.Append(Tweens::AnchorPos(*rectTransform, hidePosition, hideDuration * 0.5f).SetEase(Ease::InSine));
}

// Ignores the current flag, so it also applies a position changed by SetShowPosition to a panel
// that is already shown, which Show would not.
void DisplayJuiceEffect2D::ShowWithoutAnimation() {
    if (rectTransform != nullptr) rectTransform->anchoredPosition = showPosition;
    isHidden = false;
}

void DisplayJuiceEffect2D::HideWithoutAnimation() {
    if (rectTransform != nullptr) rectTransform->anchoredPosition = hidePosition;
    isHidden = true;
}

// ---- Emitter -------------------------------------------------------------------------------------

void JuiceEffectChildrenEmitter::Start() {
    // Rebuilt from the scene, so entries set beforehand are dropped and children added later are
    // not driven. Children without an effect are skipped.
    children.clear();
    for (eng::GameObject* child : gameObject()->Children())
        if (auto* effect = child->GetComponent<JuiceEffect>()) children.push_back(effect);
}

// Every effect is triggered in the same call; any stagger comes from the effects' own delays.
void JuiceEffectChildrenEmitter::On() {
    for (JuiceEffect* effect : children) effect->On();
}

void JuiceEffectChildrenEmitter::Off() {
    for (JuiceEffect* effect : children) effect->Off();
}

}  // namespace bm

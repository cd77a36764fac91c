/*
 * Plays the show in which a posted picture collects its reactions and rewards. Enter starts
 * AnimationEnumerator on the popup, which moves the photo out and back in, starts hearts, counters
 * and comment balloons, and then puts down the stamps, while LogicUpdate scrolls the background
 * pattern. Hearts, balloons and stamps animate themselves once Play is called, so the pace comes
 * from the waits in the routine and not from the ends of those animations. Parts the template
 * leaves out are skipped, but the waits stay the same.
 */
#include "activities/photobooth/PhotoboothPostingAnimation.h"

#include "activities/common/TextCounter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>

#include "framework/ui/QuarnDisplay.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/localization/Localization.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/pictures/Picture.h"

namespace bm {
namespace {

ProjectAudioManager* Cues() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->Audio() : nullptr;
}

float Between(float lo, float hi) { return eng::Random::Range(lo, hi); }

// Turns about the screen's normal from upright; the angle is kept apart, so a tilt below zero
// does not wrap around the circle. A value tween has no target to end with, so it lets go of an
// object destroyed while it plays.
eng::Tween Turn(eng::Transform& transform, float degrees, float duration) {
    const eng::Ref<eng::GameObject> object(transform.gameObject());
    // Shared by the getter and the setter, and kept alive by them after this function has
    // returned.
    auto angle = std::make_shared<float>(0.f);
    return eng::Tweens::To([angle] { return *angle; },
                           [object, angle](float z) {
                               *angle = z;
                               if (object) object->transform().SetLocalEulerAngles({0.f, 0.f, z});
                           },
                           degrees, duration);
}

}  // namespace

// ---- The show --------------------------------------------------------------------------------

void PhotoboothVupoPopupAnimationState::Enter() {
    // The routine reads screenHeight only after its first wait, so the value set at the end of
    // this method is in place by then.
    popup->StartRoutine(AnimationEnumerator());
    if (const eng::RawImage* pattern = popup->animationPatternRawImage) {
        // LogicUpdate writes the whole rectangle back, so the pattern's own size has to be copied
        // or it would be lost.
        uvRect.width = pattern->uvRect.width;
        uvRect.height = pattern->uvRect.height;
    }
    screenHeight = static_cast<float>(eng::Screen::height());
}

void PhotoboothVupoPopupAnimationState::LogicUpdate() {
    // At 0.05 a second the pattern moves by one full texture width in 20 seconds.
    uvRect.x += 0.05f * eng::Time::DeltaTime();
    if (eng::RawImage* pattern = popup->animationPatternRawImage) pattern->uvRect = uvRect;
}

eng::Routine PhotoboothVupoPopupAnimationState::AnimationEnumerator() {
    PhotoboothVupoPopup& p = *popup;
    ProjectAudioManager* cues = Cues();
    if (cues != nullptr) {
        cues->ToggleToLowVolumeMusic(false);
        cues->PlayCelebrateActivity();
        cues->PlayActivityVupoMusic();
    }
    for (QuarnDisplay* display : {p.previewButtonsDisplay, p.previewGridDisplay})
        if (display != nullptr) display->Hide();
    co_await eng::WaitForSeconds{0.1f};

    // Half a screen height is the distance the photo travels beyond sidePoint on its way out, and
    // from the opposite side of centerPoint on its way back.
    const float half = screenHeight * 0.5f;
    if (p.photoContainer != nullptr && p.sidePoint != nullptr)
        eng::Tweens::AnchorPos(*p.photoContainer, p.sidePoint->anchoredPosition + eng::Vector2{0.f, half}, 0.35f).SetEase(eng::Ease::InBack);
    if (p.photoCanvasGroup != nullptr) eng::Tweens::Fade(*p.photoCanvasGroup, 0.f, 0.35f);
    co_await eng::WaitForSeconds{0.35f};

    if (p.animationOverlayCanvasGroup != nullptr) eng::Tweens::Fade(*p.animationOverlayCanvasGroup, 1.f, 0.5f);
    co_await eng::WaitForSeconds{0.5f};

    if (p.photoContainer != nullptr && p.centerPoint != nullptr) {
        // The jump to the other side is not seen, because the fade to zero ended before the
        // overlay's wait.
        p.photoContainer->anchoredPosition = p.centerPoint->anchoredPosition - eng::Vector2{0.f, half};
        eng::Tweens::AnchorPos(*p.photoContainer, p.centerPoint->anchoredPosition, 0.35f).SetEase(eng::Ease::OutBack);
    }
    if (p.photoCanvasGroup != nullptr) eng::Tweens::Fade(*p.photoCanvasGroup, 1.f, 0.35f);
    // The new shape is set as the fade in begins, while the photo is still transparent.
    if (p.photoAspectRatioFitter != nullptr) p.photoAspectRatioFitter->aspectRatio = 0.85f;
    if (p.statsContainer != nullptr) p.statsContainer->gameObject()->SetActive(true);
    co_await eng::WaitForSeconds{0.5f};

    // True gives each heart its own random delay, so they do not all set off together.
    for (PhotoboothHeartParticle* heart : p.heartParticles)
        if (heart != nullptr) heart->Play(true);
    if (cues != nullptr) cues->PlayPhotoboothNumbersGoingUp();
    // The two branches differ in kind, so the expression makes a copy, and the reference keeps
    // that copy alive for the rest of the routine. Without a picture the counts are those of a
    // default record.
    const PhotoboothPictureData& record = p.picture ? p.picture->photoboothPictureData : PhotoboothPictureData();
    // The three counters are started and not awaited: they run beside the balloons, offset by
    // their delays.
    p.StartRoutine(TextCounterEnumerator(p.commentsGtx, record.Comments, 0.f));
    p.StartRoutine(TextCounterEnumerator(p.likesGtx, record.Likes, 0.15f));
    p.StartRoutine(TextCounterEnumerator(p.repostsGtx, record.Reposts, 0.1f));
    // PlayBalloons draws from the keys at random, so it must not be entered with an empty list.
    if (!p.photoboothCommentKeys.empty() && !p.photoboothCommentBalloons.empty()) co_await PlayBalloons();
    co_await eng::WaitForSeconds{0.25f};

    // Raised by BonusStamp through a reference; this routine awaits each call, so the variable
    // outlives it.
    int shown = 0;
    co_await BonusStamp(p.newDressUpCurrency, 1, p.newDressUpStamp, shown);
    co_await BonusStamp(p.newExpressionCurrency, 2, p.newExpressionStamp, shown);
    co_await BonusStamp(p.newPoseCurrency, 3, p.newPoseStamp, shown);
    co_await BonusStamp(p.newStageCurrency, 4, p.newStageStamp, shown);

    if (cues != nullptr) cues->PlaySticker(5);
    // No bonus gives the ok stamp, one to three give the great stamp, and all four give the
    // awesome stamp.
    PhotoboothStamp* grade = shown == 0 ? p.okPicStamp : shown < 4 ? p.greatPicStamp : p.awesomePicStamp;
    if (grade != nullptr) {
        grade->gameObject()->SetActive(true);
        grade->SetText(p.currencyBase);
        grade->Play();
    }
    co_await eng::WaitForSeconds{2.f};
    if (p.lastStepButtonsDisplay != nullptr) p.lastStepButtonsDisplay->Show();
}

// A bonus counts when its sum is above zero, even if its stamp is absent. The closing wait runs
// either way, so the four calls take at least one second together.
eng::Routine PhotoboothVupoPopupAnimationState::BonusStamp(int sum, int sticker, PhotoboothStamp* stamp, int& shown) {
    if (sum > 0) {
        if (ProjectAudioManager* cues = Cues()) cues->PlaySticker(sticker);
        if (stamp != nullptr) {
            stamp->gameObject()->SetActive(true);
            stamp->SetText(sum);
            stamp->Play();
        }
        ++shown;
    }
    co_await eng::WaitForSeconds{0.25f};
}

eng::Routine PhotoboothVupoPopupAnimationState::PlayBalloons() {
    PhotoboothVupoPopup& p = *popup;
    const std::vector<std::string>& keys = p.photoboothCommentKeys;
    // Distinct keys while there are enough of them; beyond that a key may come again.
    std::vector<std::string> drawn;
    std::set<size_t> taken;
    for (size_t i = 0; i < p.photoboothCommentBalloons.size(); ++i) {
        // Once each key has been used the set is emptied; otherwise the loop below could never
        // find a free one. With 3 keys and 5 balloons the first three differ, and the last two
        // differ from each other but repeat earlier ones.
        if (taken.size() == keys.size()) taken.clear();
        size_t k;
        do k = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(keys.size())));
        while (taken.count(k) != 0);
        taken.insert(k);
        // One key is drawn for every balloon, null ones included, so that drawn and the balloons
        // share an index.
        drawn.push_back(keys[k]);
    }
    std::set<int> usedColumns, usedRows;
    const eng::RectTransform* lastParent = nullptr;
    eng::Vector2 size;
    for (size_t i = 0; i < p.photoboothCommentBalloons.size(); ++i) {
        PhotoboothCommentBalloon* balloon = p.photoboothCommentBalloons[i];
        if (balloon == nullptr) continue;
        const eng::RectTransform* parent = balloon->ParentRect();
        // A container starts its grid afresh, and so does one whose columns are all taken.
        if (i == 0 || parent != lastParent || usedColumns.size() >= BalloonColumns) {
            usedColumns.clear();
            usedRows.clear();
            size = parent != nullptr ? parent->rect().size() : eng::Vector2{};
        }
        lastParent = parent;
        // The first balloon comes at once, each later one after a short random pause.
        if (i > 0) co_await eng::WaitForSeconds{Between(0.15f, 0.35f)};
        balloon->SetKey(drawn[i]);
        int cell, column, row;
        // Draws until both the column and the row are unused in this container, so no two balloons
        // of one round share either. Clearing the sets when the columns run out keeps the loop
        // from spinning forever, provided there are at least as many rows as columns.
        do {
            // One number names a cell, counted row by row: with 3 columns, cell 7 is column 1 of
            // row 2.
            cell = eng::Random::Range(0, BalloonColumns * BalloonRows);
            column = cell % BalloonColumns;
            row = cell / BalloonColumns;
        } while (usedColumns.count(column) != 0 || usedRows.count(row) != 0);
        usedColumns.insert(column);
        usedRows.insert(row);
        // Across, the balloon sits in the middle of its third; upward, at the start of its third.
        // In a parent of 300 by 300, column 1 and row 2 give 150 and 200.
        if (auto* rect = balloon->GetComponent<eng::RectTransform>())
            rect->anchoredPosition = {size.x / 3.f * (static_cast<float>(column) + 0.5f), size.y / 3.f * static_cast<float>(row)};
        if (ProjectAudioManager* cues = Cues()) cues->PlayPhotoboothCommentBalloon();
        balloon->Play();
    }
}

eng::Routine PhotoboothVupoPopupAnimationState::TextCounterEnumerator(eng::Text* text, int target, float delay) {
    // The text goes in as a checked reference because the count runs over many frames, in which
    // the text may be destroyed.
    co_await CountTextUp(eng::Ref<eng::Text>(text), target, delay, CounterSeconds, popup->textCountAnimationCurve);
}

// ---- Hearts ----------------------------------------------------------------------------------

void PhotoboothHeartParticle::Start() {
    rectTransform = GetComponent<eng::RectTransform>();
    image = GetComponent<eng::Image>();
    screenHeight = static_cast<float>(eng::Screen::height());
    // Transparent until Update draws the first frame of a run.
    if (image != nullptr) image->color.a = 0.f;
}

void PhotoboothHeartParticle::Play(bool withDelay) {
    // Play may come before Start, so whatever Start would have set is looked up here when absent.
    if (rectTransform == nullptr) rectTransform = GetComponent<eng::RectTransform>();
    if (image == nullptr) image = GetComponent<eng::Image>();
    if (screenHeight <= 0.f) screenHeight = static_cast<float>(eng::Screen::height());
    lerp = 0.f;
    duration = Between(minDuration, maxDuration);
    sineFrequency = Between(minSineFrequency, maxSineFrequency);
    sineAmplitude = Between(minSineAmplitude, maxSineAmplitude);
    scale = Between(minScale, maxScale);
    color = colorRange.Evaluate(eng::Random::Value());
    color.a = 1.f;
    const eng::Vector2 at = rectTransform != nullptr ? rectTransform->anchoredPosition : eng::Vector2{};
    // The start is measured from where the heart stands now, which is why Update puts it back at
    // its start when a run ends.
    startPosition = at + eng::Vector2{Between(minStartOffset, maxStartOffset), 0.f};
    // At zero size the heart stays hidden through the delay; Update makes it grow.
    transform().localScale = eng::Vector3{};
    if (withDelay) StartRoutine(StartAfter(Between(minStartDelay, maxStartDelay)));
    else isPlaying = true;
}

eng::Routine PhotoboothHeartParticle::StartAfter(float seconds) {
    co_await eng::WaitForSeconds{seconds};
    isPlaying = true;
}

void PhotoboothHeartParticle::Update() {
    if (!isPlaying || rectTransform == nullptr) return;
    const float h = screenHeight;
    // Progress runs from 0 to 1 over duration: with 2 seconds, a frame of 0.5 seconds adds 0.25.
    // The lower limit keeps a zero duration from dividing by zero.
    lerp += eng::Time::DeltaTime() / std::max(duration, 1e-3f);
    // A frequency of 2 makes one full swing to both sides in a run, since the phase then reaches
    // two pi.
    const float phase = lerp * std::numbers::pi_v<float> * sineFrequency;
    const float rise = std::clamp(lerp, 0.f, 1.f);
    // Maps the sine from -1..1 to 0..1, so that side runs from -sineAmplitude to +sineAmplitude
    // screen heights. At the start the sine is 0, sway is 0.5 and side is 0.
    const float sway = std::clamp((std::sin(phase) + 1.f) * 0.5f, 0.f, 1.f);
    const float side = -sineAmplitude * h + (2.f * sineAmplitude * h) * sway;
    rectTransform->anchoredPosition = startPosition + eng::Vector2{side, h * rise};
    // The tilt follows the cosine, a quarter swing apart from the sway: a cosine of 1 gives -20
    // degrees and -1 gives +20.
    const float turn = 20.f + (-40.f) * ((std::cos(phase) + 1.f) * 0.5f);
    transform().SetLocalEulerAngles({0.f, 0.f, turn});
    if (image != nullptr) image->color = eng::Color(color.r, color.g, color.b, alphaCurve.Evaluate(lerp));
    // Full size is reached after the first fifth of the run.
    const float grown = scale * std::clamp(5.f * lerp, 0.f, 1.f);
    transform().localScale = {grown, grown, grown};
    if (lerp < 1.f) return;
    isPlaying = false;
    rectTransform->anchoredPosition = startPosition;
    // A loop goes on without the delay, but with newly drawn speed, sway, size and colour.
    if (isLoop) Play(false);
}

// ---- Balloons --------------------------------------------------------------------------------

void PhotoboothCommentBalloon::Start() {
    rectTransform = GetComponent<eng::RectTransform>();
    parentRectTransform = ParentRect();
    canvasGroup = GetComponent<eng::CanvasGroup>();
    if (canvasGroup != nullptr) canvasGroup->alpha = 0.f;
}

// Answers before Start has run as well, by asking the parent object directly; PlayBalloons may
// need it that early. Null when there is no parent or it has no rectangle.
eng::RectTransform* PhotoboothCommentBalloon::ParentRect() const {
    if (parentRectTransform != nullptr) return parentRectTransform;
    eng::GameObject* parent = gameObject()->Parent();
    return parent != nullptr ? parent->GetComponent<eng::RectTransform>() : nullptr;
}

void PhotoboothCommentBalloon::SetKey(const std::string& key) {
    if (textGtx != nullptr) textGtx->text = Localization::Get(key);
}

void PhotoboothCommentBalloon::Play() {
    if (canvasGroup == nullptr) canvasGroup = GetComponent<eng::CanvasGroup>();
    if (canvasGroup != nullptr) eng::Tweens::Fade(*canvasGroup, 1.f, 0.1f);
    eng::Transform& t = transform();
    // Stretches tall, squashes wide and settles in 0.3 seconds, holds for 1 second, then stretches
    // and shrinks away in 0.5. The balloon disappears through its zero scale; its alpha is not
    // lowered again.
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::Scale(t, {0.9f, 1.2f, 1.f}, 0.1f).SetEase(eng::Ease::OutQuad))
        .Append(eng::Tweens::Scale(t, {1.2f, 0.9f, 1.f}, 0.1f).SetEase(eng::Ease::InQuad))
        .Append(eng::Tweens::Scale(t, {1.f, 1.f, 1.f}, 0.1f).SetEase(eng::Ease::OutQuad))
        .AppendInterval(1.f)
        .Append(eng::Tweens::Scale(t, {0.9f, 1.2f, 1.f}, 0.25f).SetEase(eng::Ease::OutQuad))
        .Append(eng::Tweens::Scale(t, {0.f, 0.f, 0.f}, 0.25f).SetEase(eng::Ease::OutQuad));
}

// ---- Stamps ----------------------------------------------------------------------------------

void PhotoboothStamp::SetText(int value) {
    if (text != nullptr) text->text = "+" + std::to_string(value);
}

void PhotoboothStamp::Play() {
    if (rectTransform == nullptr) rectTransform = GetComponent<eng::RectTransform>();
    if (rectTransform == nullptr) return;
    // The resting place is moved by up to 30 units on each axis, so stamps do not land in exactly
    // the same spot. The later tweens use this stored point, since the live position changes as
    // the stamp hops.
    const eng::Vector2 rest = rectTransform->anchoredPosition + eng::Vector2{Between(-30.f, 30.f), Between(-30.f, 30.f)};
    rectTransform->anchoredPosition = rest;
    // The integer Range leaves out its upper bound, as its use for list indices above shows, so
    // each draw is -1 or 0 and the tilt is 0, -5, -10 or -15 degrees.
    const float tilt = 5.f * static_cast<float>(eng::Random::Range(-1, 1)) + 10.f * static_cast<float>(eng::Random::Range(-1, 1));
    eng::Transform& t = transform();
    // Turn counts its angle from zero, so the stamp has to be upright when the tween starts.
    t.SetLocalEulerAngles({});
    t.localScale = {0.25f, 0.25f, 0.25f};
    // Growing, turning and hopping 50 units share the first 0.25 seconds. After a pause of 0.1 the
    // stamp drops back to rest in 0.1, then swells slightly and settles in 0.2, which makes 0.65
    // seconds in all.
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::Scale(t, {1.f, 1.f, 1.f}, 0.25f).SetEase(eng::Ease::OutQuad))
        .Join(Turn(t, tilt, 0.25f).SetEase(eng::Ease::OutQuad))
        .Join(eng::Tweens::AnchorPos(*rectTransform, rest + eng::Vector2{0.f, 50.f}, 0.25f).SetEase(eng::Ease::OutQuad))
        .AppendInterval(0.1f)
        .Append(eng::Tweens::AnchorPos(*rectTransform, rest, 0.1f).SetEase(eng::Ease::InQuad))
        .Append(eng::Tweens::Scale(t, {1.025f, 1.025f, 1.025f}, 0.1f).SetEase(eng::Ease::InQuad))
        .Append(eng::Tweens::Scale(t, {1.f, 1.f, 1.f}, 0.1f).SetEase(eng::Ease::OutQuad));
}

}  // namespace bm

/*
 * Shows one background record on a front layer and keeps the record it replaces on a back layer
 * while the change runs. Awake puts the default record in front, Update moves the UV rectangles,
 * and SwitchPattern hands the front record and its scroll offset to the back before the new one
 * takes the front. Tweens then carry the colours over transitionDuration. inTransition is what
 * lets Update scroll the back layer, and the end of a front tween clears it.
 */
#include "shell/world/WorldBackgroundController.h"

#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"

namespace bm {
namespace {

eng::Color Transparent(eng::Color c) {
    c.a = 0.f;
    return c;
}

void Scroll(eng::Rect& rect, const eng::Vector2& speed, float dt) {
    rect.x += speed.x * dt;
    rect.y += speed.y * dt;
}

}  // namespace

void WorldBackgroundController::Awake() {
    const float w = static_cast<float>(eng::Screen::width());
    const float h = static_cast<float>(eng::Screen::height());
    // A zero height falls back to 1 instead of dividing by zero. The ratio widens the UV rectangle
    // to match the screen: at 1920 by 1080 it is about 1.78, so a record of width 2 gets a
    // rectangle about 3.56 wide.
    aspectRatio = h > 0.f ? w / h : 1.f;
    if (frontPatternImage) frontRect = backRect = frontPatternImage->uvRect;
    frontPatternBackground = defaultPatternBackground;
    const BackgroundPattern* look = frontPatternBackground.get();
    if (look == nullptr) return;
    if (frontPatternImage) {
        frontPatternImage->texture = look->texture;
        frontPatternImage->color = look->patternColor;
    }
    if (frontGradientImage) {
        frontGradientImage->sprite = look->gradientSprite;
        frontGradientImage->color = look->gradientColor;
    }
    frontRect.width = look->width * aspectRatio;
    frontRect.height = look->height;
    if (colorImage) colorImage->color = look->backgroundColor;
}

void WorldBackgroundController::Update() {
    const float dt = eng::Time::DeltaTime();
    if (inTransition && backPatternBackground) {
        Scroll(backRect, backPatternBackground->uvRectSpeed, dt);
        if (backPatternImage) backPatternImage->uvRect = backRect;
    }
    if (frontPatternBackground) Scroll(frontRect, frontPatternBackground->uvRectSpeed, dt);
    // Awake and SwitchPattern size only frontRect, so this write is what brings a new size or
    // offset to the image.
    if (frontPatternImage) frontPatternImage->uvRect = frontRect;
}

void WorldBackgroundController::SwitchPattern(std::shared_ptr<const BackgroundPattern> background) {
    // Records are compared by pointer, so asking again for the one already in front does not
    // restart the change.
    if (!background || background == frontPatternBackground) return;
    backPatternBackground = frontPatternBackground;
    inTransition = true;

    // The outgoing pattern goes on where it was.
    backRect.x = frontRect.x;
    backRect.y = frontRect.y;
    if (backPatternBackground) {
        backRect.width = backPatternBackground->width * aspectRatio;
        backRect.height = backPatternBackground->height;
        if (backPatternImage) backPatternImage->texture = backPatternBackground->texture;
        if (backGradientImage) backGradientImage->sprite = backPatternBackground->gradientSprite;
    }

    frontPatternBackground = background;
    frontRect = eng::Rect{0.f, 0.f, background->width * aspectRatio, background->height};
    if (frontPatternImage) frontPatternImage->texture = background->texture;
    if (frontGradientImage) frontGradientImage->sprite = background->gradientSprite;

    if (backPatternImage) eng::Tweens::ColorTo(*backPatternImage, Transparent(background->patternColor), transitionDuration);
    if (backGradientImage) eng::Tweens::ColorTo(*backGradientImage, Transparent(background->gradientColor), transitionDuration);
    // The colour jumps to the new one at zero alpha, so the front tweens below have only alpha
    // left to change.
    if (frontPatternImage) frontPatternImage->color = Transparent(background->patternColor);
    if (frontGradientImage) frontGradientImage->color = Transparent(background->gradientColor);

    if (colorImage) eng::Tweens::ColorTo(*colorImage, background->backgroundColor, transitionDuration);
    // The tween may end after the controller is gone, so the callback tests this reference before
    // writing.
    const eng::Ref<WorldBackgroundController> self(this);
    const auto ended = [self] {
        if (self) self->inTransition = false;
    };
    if (frontPatternImage) eng::Tweens::ColorTo(*frontPatternImage, background->patternColor, transitionDuration).OnComplete(ended);
    if (frontGradientImage) eng::Tweens::ColorTo(*frontGradientImage, background->gradientColor, transitionDuration).OnComplete(ended);
    // With no front image there is no tween to report its end, so the flag is cleared here.
    if (!frontPatternImage && !frontGradientImage) inTransition = false;
}

}  // namespace bm

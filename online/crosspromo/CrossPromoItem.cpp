/*
 * Takes one offer from its image file to its exit from the screen. SetData has to succeed first,
 * because ShowItem does nothing until an image is loaded. ShowItem reports the impression and
 * remembers the entrance it really played, and HideItem without an argument uses that to choose
 * between an animated exit and an immediate one. The scaler and the sample buttons at the end work
 * independently of an item's state.
 */
#include "online/crosspromo/CrossPromoItem.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "online/crosspromo/CrossPromoManager.h"
#include "online/crosspromo/CrossPromoStorage.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Transform.h"
#include "platform/services/HttpJob.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Image.h"

namespace bm {

eng::Event<>& CrossPromoItem::OnCloseCrossPromo() {
    // One event shared by all items and created on first use, so a listener can subscribe before
    // any item exists.
    static eng::Event<> event;
    return event;
}

bool CrossPromoItem::SetData(const CrossPromoPromotedApplication& app, const CrossPromoMedia& media) {
    _adApp = app;
    _adMedia = media;
    // There may be no path at all for the given id and file name; that counts as an unreadable
    // file.
    const std::optional<std::filesystem::path> path = CrossPromoStorage::MediaFile(app.id, media.filename);
    std::string bytes;
    if (!path || !CrossPromoStorage::ReadFile(*path, bytes)) return false;
    auto texture = std::make_shared<eng::Texture>();
    _isLoaded = texture->LoadImage(bytes, MaxImageSide);
    if (!_isLoaded) {
        eng::Log::Info("[CrossPromo] failed to load texture from " + path->string());
        return true;
    }
    // The size has to be read before the texture is moved into the sprite on the next line.
    const eng::Sprite::Area whole{0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    picture = eng::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f});
    if (promoImage) promoImage->runtimeSprite = picture;
    return true;
}

void CrossPromoItem::ShowItem(CrossPromoAdDirection direction, eng::Transform* newParent) {
    if (!_isLoaded) return;
    gameObject()->SetActive(true);
    if (newParent == nullptr) transform().SetAsLastSibling();
    else transform().SetParent(newParent, true);
    _isShowing = true;
    ReportImpression();
    // Stays None unless a trigger is really set below, so an item without an animator is later
    // hidden at once instead of waiting for an exit animation.
    _showDirection = CrossPromoAdDirection::None;
    if (direction == CrossPromoAdDirection::None) return;
    eng::Animator* animator = FindAnimator();
    if (animator == nullptr) return;
    _showDirection = direction;
    animator->SetTrigger(ToString(direction));
}

void CrossPromoItem::HideItem() { HideItem(_showDirection); }

void CrossPromoItem::HideItem(CrossPromoAdDirection direction) {
    // An item that is not showing is only switched off, and the close event is not raised for it.
    if (!_isShowing) {
        gameObject()->SetActive(false);
        return;
    }
    eng::Animator* animator = direction == CrossPromoAdDirection::None ? nullptr : FindAnimator();
    if (animator == nullptr) {
        // Raised while the item is still active and IsShowing() is still true, so handlers see the
        // state before the close.
        OnCloseCrossPromo().Invoke();
        gameObject()->SetActive(false);
        _isShowing = false;
        return;
    }
    // The item counts as showing until the routine has finished. The close event is not raised on
    // this path.
    animator->SetTrigger(ExitTrigger);
    StartRoutine(RunningExitAnimation());
}

eng::Routine CrossPromoItem::RunningExitAnimation() {
    // Gives the animator time to enter the exit state. Without the pause the loop could see the
    // finished entrance animation and hide the item at once.
    co_await eng::WaitForSeconds{0.1f};
    while (AnimatorIsPlaying()) co_await eng::NextFrame{};
    co_await eng::NextFrame{};
    FinishedHidingAnimation();
}

bool CrossPromoItem::AnimatorIsPlaying() const {
    // Normalized time counts played lengths of the state: 0.5 is halfway and anything above 1 is
    // past the end. Without an animator the answer is false, so the exit loop cannot hang.
    return animatorController && animatorController->GetCurrentAnimatorStateInfo(0).normalizedTime <= 1.f;
}

void CrossPromoItem::FinishedHidingAnimation() {
    gameObject()->SetActive(false);
    _isShowing = false;
}

// An animator that is already assigned wins; otherwise the item's own object is searched, then its
// children. A find is kept, while a miss is searched for again next time.
eng::Animator* CrossPromoItem::FindAnimator() {
    if (!animatorController) {
        eng::Animator* found = gameObject()->GetComponent<eng::Animator>();
        if (found == nullptr) found = gameObject()->GetComponentInChildren<eng::Animator>(true);
        if (found != nullptr) animatorController = found;
    }
    return animatorController.Get();
}

void CrossPromoItem::GoToGame() {
    if (!_adApp) return;
    const std::string url = _adApp->GetStoreURL();
    eng::Log::Info("[CrossPromo] open url: " + url);
    // The address can come from the server's data, so it is checked just before it is opened.
    if (!CrossPromoRules::MayFollowLink(url)) {
        eng::Log::Warning("[CrossPromo] " + url + " is not opened: only https and store links are");
        return;
    }
    eng::UrlOpener::OpenURL(url);
}

// Runs on every ShowItem that gets past the loaded check, so an item shown twice reports two
// impressions.
void CrossPromoItem::ReportImpression() {
    if (!_adApp || _adApp->impressionUrl.empty()) return;
    if (!CrossPromoRules::MayFollowLink(_adApp->impressionUrl)) {
        eng::Log::Warning("[CrossPromo] the impression address of " + _adApp->name + " is not https; it is not reported");
        return;
    }
    StartRoutine(TrackImpression(_adApp->name, _adApp->impressionUrl));
}

// Name and address are taken by value: the routine goes on across frames, and SetData may replace
// the offer meanwhile.
eng::Routine CrossPromoItem::TrackImpression(std::string appName, std::string uri) {
    std::shared_ptr<eng::HttpJob> job = eng::HttpJob::Get(uri);
    job->Send();
    co_await job;
    switch (job->Result()) {
        case eng::HttpResult::Success:
            eng::Log::Info("[CrossPromo] Impression tracking Received: " + job->Text() + " for app: " + appName);
            break;
        // The server did answer, but with an error status; the default case takes the other
        // failures. A failed report is not sent again.
        case eng::HttpResult::ProtocolError:
            eng::Log::Error("[CrossPromo] Impression tracking HTTP Error: " + job->Error() + " for app: " + appName);
            break;
        default:
            eng::Log::Error("[CrossPromo] Impression tracking Error: " + job->Error() + " for app: " + appName);
            break;
    }
}

void CrossPromoScaler::Start() {
    // A screen of 2048 by 1536 gives 2048 / 1024 = 2. The scale is replaced, not multiplied, while
    // the position grows by the factor, so an offset of 100 becomes 200.
    const float f = static_cast<float>(std::max(eng::Screen::width(), eng::Screen::height())) / originalSize[0];
    eng::Transform& t = transform();
    t.localScale = eng::Vector3(f, f, f);
    t.localPosition = t.localPosition * f;
}

namespace {
CrossPromoManager* Manager() { return CrossPromoManager::Instance(); }
}  // namespace

void CrossPromoExample::ShowBanner() {
    // The manager may not exist, in which case this button and the ones below do nothing.
    if (auto* m = Manager()) m->ShowBanner(CrossPromoAdDirection::None);
}
void CrossPromoExample::ShowBannerAnimated() {
    if (auto* m = Manager()) m->ShowBanner(CrossPromoAdDirection::Top);
}
void CrossPromoExample::ShowIcon() {
    if (auto* m = Manager()) m->ShowIcon(CrossPromoAdDirection::None);
}
void CrossPromoExample::ShowIconAnimated() {
    if (auto* m = Manager()) m->ShowIcon(CrossPromoAdDirection::Pop);
}
void CrossPromoExample::ShowRectangle(bool animated) {
    if (auto* m = Manager()) m->ShowRectangle(animated ? CrossPromoAdDirection::Pop : CrossPromoAdDirection::None);
}
void CrossPromoExample::ShowPopup() {
    if (auto* m = Manager()) m->ShowPopup(CrossPromoAdDirection::None);
}
void CrossPromoExample::ShowPopupAnimated() {
    if (auto* m = Manager()) m->ShowPopup(CrossPromoAdDirection::Pop);
}
void CrossPromoExample::ShowFullscreen() {
    if (auto* m = Manager()) m->ShowFullscreen();
}

}  // namespace bm

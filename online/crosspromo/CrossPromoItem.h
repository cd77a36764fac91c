#pragma once
#include <memory>
#include <optional>
#include <string>

#include "online/crosspromo/CrossPromoData.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Sprite.h"

namespace eng {
class Animator;
class Image;
class Transform;
}  // namespace eng

namespace bm {

// One displayed cross-promotion offer (the full-screen one, the large banner, the icon, the
// rectangle or the popup): it loads its image from the media folder, comes in, reports the
// impression, opens the store page when tapped and leaves again. Main thread only.
class CrossPromoItem : public eng::Component {
public:
    static constexpr const char* ExitTrigger = "Exit";
    // Decoded images larger than this on either side are refused, so a hostile file cannot ask for
    // gigabytes; the largest placement is 2048 pixels.
    static constexpr int MaxImageSide = 4096;

    eng::Ref<eng::Image> promoImage;
    eng::Ref<eng::Animator> animatorController;

    // Raised when a shown item is hidden without animation; the splash waits for it.
    static eng::Event<>& OnCloseCrossPromo();

    // Reads and decodes the app's image from the media folder. False when the file cannot be read
    // (the manager fails the show); a file that does not decode leaves IsLoaded() false.
    bool SetData(const CrossPromoPromotedApplication& app, const CrossPromoMedia& media);
    void ShowItem(CrossPromoAdDirection direction, eng::Transform* newParent);
    void HideItem();
    void HideItem(CrossPromoAdDirection direction);
    void GoToGame();

    bool IsLoaded() const { return _isLoaded; }
    bool IsShowing() const { return _isShowing; }
    CrossPromoAdDirection ShowDirection() const { return _showDirection; }
    const std::optional<CrossPromoPromotedApplication>& App() const { return _adApp; }
    const std::shared_ptr<const eng::Sprite>& Picture() const { return picture; }

private:
    void ReportImpression();
    eng::Routine TrackImpression(std::string appName, std::string uri);
    eng::Routine RunningExitAnimation();
    bool AnimatorIsPlaying() const;
    void FinishedHidingAnimation();
    eng::Animator* FindAnimator();

    std::optional<CrossPromoPromotedApplication> _adApp;
    std::optional<CrossPromoMedia> _adMedia;
    CrossPromoAdDirection _showDirection = CrossPromoAdDirection::None;
    bool _isLoaded = false;
    bool _isShowing = false;
    std::shared_ptr<const eng::Sprite> picture;
};

// Scales a layout designed for a 1024-pixel side to the screen's larger side, on its first frame.
class CrossPromoScaler : public eng::Component {
public:
    float originalSize[2] = {1024.f, 768.f};

protected:
    void Start() override;
};

// A sample whose buttons ask the manager for each kind of offer.
class CrossPromoExample : public eng::Component {
public:
    void ShowBanner();
    void ShowBannerAnimated();
    void ShowIcon();
    void ShowIconAnimated();
    void ShowRectangle(bool animated);
    void ShowPopup();
    void ShowPopupAnimated();
    void ShowFullscreen();
};

}  // namespace bm

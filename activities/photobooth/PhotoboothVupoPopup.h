#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/kit/State.h"
#include "framework/kit/StateMachine.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Ref.h"
#include "shell/popups/ProjectPopup.h"
#include "shell/registry/EconomyServices.h"

namespace eng {
class AspectRatioFitter;
class CanvasGroup;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace eng

namespace bm {

class NStoreObject;
class PhotoboothCommentBalloon;
class PhotoboothHeartParticle;
class PhotoboothPicture;
class PhotoboothSceneController;
class PhotoboothStamp;
class PhotoboothVupoPopup;
class QuarnButton;
class QuarnDisplay;
class SellablePartnerItemData;

// One thing the picture shows, with a badge while it is new to the booth.
class PhotoboothVupoPreviewSlot : public eng::Component {
public:
    eng::Image* image = nullptr;
    eng::GameObject* badge = nullptr;

    void SetSlot(const std::string& thumbnail, bool showBadge);
};

// The popup's states; a plain one is where the popup starts and does nothing.
class PhotoboothVupoPopupState : public State {
public:
    explicit PhotoboothVupoPopupState(PhotoboothVupoPopup& popup) : popup(&popup) {}

protected:
    PhotoboothVupoPopup* popup;
};

// The picture with what it shows, before it is posted.
class PhotoboothVupoPopupPreviewState : public PhotoboothVupoPopupState {
public:
    using PhotoboothVupoPopupState::PhotoboothVupoPopupState;
    void Enter() override;
};

// Nothing enters it; the popup has it as its last step.
class PhotoboothVupoPopupResultState : public PhotoboothVupoPopupState {
public:
    using PhotoboothVupoPopupState::PhotoboothVupoPopupState;
};

class PhotoboothVupoPopupAnimationState;

// What a post earns: the multiplier of the social counters and the bonus of each kind of new thing.
struct PhotoboothPostBonuses {
    int multiplier = 1;
    int newDressUpCurrency = 0;
    int newPoseCurrency = 0;
    int newExpressionCurrency = 0;
    int newStageCurrency = 0;
};

// The new picture on a make-believe social feed: it is posted for the booth's service (or a
// rewarded video when the player cannot pay), counts its likes, reposts and comments, is stored
// with the player's pictures and plays its posting show. Closing it after the post pays the
// reward as one batch that can be doubled.
class PhotoboothVupoPopup : public ProjectPopup {
public:
    static constexpr const char* ServiceName = "Photobooth_Picture";
    static constexpr int FirstBaseComments = 1;
    static constexpr int FirstBaseReposts = 5;
    static constexpr int FirstBaseLikes = 10;

    QuarnButton* shareQuarnButton = nullptr;
    int currencyBase = 50;
    int newWearableCurrencyBonus = 30;
    int newPhotoboothSettingsCurrencyBonus = 20;
    std::shared_ptr<NStoreObject> store;
    PhotoboothStamp* okPicStamp = nullptr;
    PhotoboothStamp* greatPicStamp = nullptr;
    PhotoboothStamp* awesomePicStamp = nullptr;
    PhotoboothStamp* newDressUpStamp = nullptr;
    PhotoboothStamp* newExpressionStamp = nullptr;
    PhotoboothStamp* newPoseStamp = nullptr;
    PhotoboothStamp* newStageStamp = nullptr;
    eng::CanvasGroup* animationOverlayCanvasGroup = nullptr;
    eng::CanvasGroup* photoCanvasGroup = nullptr;
    eng::RawImage* animationPatternRawImage = nullptr;
    eng::RawImage* rawImage = nullptr;
    PhotoboothVupoPreviewSlot* stageSlot = nullptr;
    PhotoboothVupoPreviewSlot* poseSlot = nullptr;
    PhotoboothVupoPreviewSlot* expressionSlot = nullptr;
    std::vector<PhotoboothVupoPreviewSlot*> dressUpSlots;
    std::vector<eng::GameObject*> adIcons;
    std::vector<PhotoboothHeartParticle*> heartParticles;
    eng::RectTransform* leftCommentsContainer = nullptr;
    eng::RectTransform* rightCommentsContainer = nullptr;
    std::vector<PhotoboothCommentBalloon*> photoboothCommentBalloons;
    std::vector<std::string> photoboothCommentKeys;
    std::shared_ptr<PhotoboothPicture> picture;
    PhotoboothSceneController* sceneController = nullptr;
    eng::AspectRatioFitter* photoAspectRatioFitter = nullptr;
    eng::Text* likesGtx = nullptr;
    eng::Text* commentsGtx = nullptr;
    eng::Text* repostsGtx = nullptr;
    eng::AnimationCurve textCountAnimationCurve{{0.f, 0.f}, {1.f, 1.f}};
    eng::RectTransform* statsContainer = nullptr;
    eng::RectTransform* photoContainer = nullptr;
    eng::RectTransform* centerPoint = nullptr;
    eng::RectTransform* sidePoint = nullptr;
    QuarnDisplay* previewButtonsDisplay = nullptr;
    QuarnDisplay* previewGridDisplay = nullptr;
    QuarnDisplay* lastStepButtonsDisplay = nullptr;
    int newDressUpCurrency = 0;
    int newExpressionCurrency = 0;
    int newStageCurrency = 0;
    int newPoseCurrency = 0;
    bool popupOpened = false;

    PhotoboothVupoPopup();
    ~PhotoboothVupoPopup() override;

    // Keeps the picture and the booth, and shows the preview.
    void SetPopup(std::shared_ptr<PhotoboothPicture> newPicture, PhotoboothSceneController* controller);
    void Present() override;
    // The post button: the booth's service, or the currency popup when the player cannot pay.
    void PostButton();
    void ShareButton();
    void OpenCurrencyPopup(CurrencyTypes currencyType);
    // A completed video in the currency popup posts the picture without payment.
    void OnAdSuccess(int reward, CurrencyTypes currencyType, eng::GameObject* icon);
    // Posts the picture once: daily task, counters, bonuses, stored picture, analytics, show.
    void PostPicture(bool watchedAd);
    void SetCurrencyCloseBehaviour() { popupOpened = false; }
    // Refused while the booth is not taking its picture (a level-up shows over it).
    void Unpresent() override;
    void Close() override;
    // What the post pays when the popup closes: the base and the new things' bonuses.
    int PostReward() const;

    // The bonuses of the things in `picture` that are new to the booth, marking them used.
    PhotoboothPostBonuses MarkNewThings();
    bool Posted() const { return posted; }
    bm::StateMachine& PopupStateMachine() { return stateMachine; }
    State* PreviewState() const;
    State* AnimationState() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool BoothTakingPicture() const;

    bm::StateMachine stateMachine;
    std::unique_ptr<PhotoboothVupoPopupState> plainState;
    std::unique_ptr<PhotoboothVupoPopupPreviewState> previewState;
    std::unique_ptr<PhotoboothVupoPopupAnimationState> animationState;
    std::unique_ptr<PhotoboothVupoPopupResultState> resultState;
    bool posted = false;   // one post per picture, whichever way it is paid
};

// Registers the posting popup's components for its template (once).
void RegisterPhotoboothPopupTypes();

}  // namespace bm

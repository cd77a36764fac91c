/*
 * Previews a taken picture and posts it for a ticket or a watched ad, then pays the reward.
 * SetPopup brings in the picture and enters the preview state; PostButton or a finished ad leads
 * to PostPicture, which stores the file, works out the counts and bonuses, notes the reward as
 * owed and enters the animation state. Closing from that state pays the reward and settles the
 * debt. The posted flag keeps one picture from being posted twice, and the popup leaves the screen
 * only while the booth is in its picture-taking state.
 */
#include "activities/photobooth/PhotoboothVupoPopup.h"

#include "activities/common/OwedActivityRewards.h"
#include "activities/photobooth/PhotoboothPostingAnimation.h"
#include "activities/photobooth/PhotoboothSceneController.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/dailytasks/DailyTasksManager.h"
#include "economy/quests/Quest.h"
#include "economy/rewards/RewardsManager.h"
#include "economy/trading/NStoreObject.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "framework/utils/PrivacyFlags.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/items/SellablePartnerItemData.h"
#include "shell/pictures/Picture.h"
#include "shell/pictures/PictureDatabaseManager.h"
#include "shell/popups/CurrencyPopup.h"

namespace bm {
namespace {

ProjectReferencesManager* Refs() { return GlobalGameStateManager::References(); }

void Shown(eng::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// A missing record counts as not new, so its slot shows no badge.
bool NewToTheBooth(const std::shared_ptr<SellablePartnerItemData>& record) { return record && !record->WasUsedInPhotobooth(); }

std::string Thumbnail(const std::shared_ptr<SellablePartnerItemData>& record) {
    return record ? record->thumbnailResourcePath : std::string();
}

// The singleton is used only when there is no references manager; a references manager without
// databases gives null.
PictureDatabaseManager* Pictures() {
    ItemDatabaseManager* hub = Refs() != nullptr ? Refs()->Databases() : ItemDatabaseManager::Instance();
    return hub != nullptr ? hub->PictureDatabase() : nullptr;
}

// The picture's file is written before anything is spent or counted: a full disk leaves the post
// undone, and the player may press again.
bool PictureFileWritten(PhotoboothPicture& picture) {
    PictureDatabaseManager* pictures = Pictures();
    // With no picture store there is nothing to write and the post may go on; PostPicture then
    // logs that the picture is not kept.
    if (pictures == nullptr || pictures->WritePictureFile(picture)) return true;
    eng::Log::Error("Photobooth: the picture could not be stored; nothing is spent or counted and it can be posted again");
    return false;
}

}  // namespace

// ---- Slots and states ------------------------------------------------------------------------

void PhotoboothVupoPreviewSlot::SetSlot(const std::string& thumbnail, bool showBadge) {
    if (image != nullptr) image->sprite = thumbnail;
    Shown(badge, showBadge);
}

// Fills the preview from the popup's picture. SetPopup stores the picture before it changes to
// this state; without one, only the layout is set.
void PhotoboothVupoPopupPreviewState::Enter() {
    PhotoboothVupoPopup& p = *popup;
    if (p.photoAspectRatioFitter != nullptr) p.photoAspectRatioFitter->aspectRatio = 1.f;
    if (p.statsContainer != nullptr) p.statsContainer->gameObject()->SetActive(false);
    for (QuarnDisplay* display : {p.previewButtonsDisplay, p.previewGridDisplay})
        if (display != nullptr) display->hideDuration = ProjectDefinitions::DISPLAY_HIDE_DURATION * 0.5f;
    if (!p.picture) return;
    if (p.rawImage != nullptr) p.rawImage->runtimeTexture = p.picture->SharedTexture();
    const auto slot = [](PhotoboothVupoPreviewSlot* s, const std::shared_ptr<SellablePartnerItemData>& record) {
        // The badge reads the used mark that MarkNewThings sets on posting, so it has to be drawn
        // before the post.
        if (s != nullptr) s->SetSlot(Thumbnail(record), NewToTheBooth(record));
    };
    slot(p.stageSlot, p.picture->Stage());
    slot(p.poseSlot, p.picture->Pose());
    slot(p.expressionSlot, p.picture->Expression());
    const CurrencyManager* currencies = CurrencyManager::Registered();
    // No currency manager counts as no tickets, so the ad icons show then too.
    const bool noTickets = currencies == nullptr || currencies->TicketCurrency() == 0;
    for (eng::GameObject* icon : p.adIcons) Shown(icon, noTickets);
    // Clothing, then accessories, then hair: when there are more items than slots, the later ones
    // are left out.
    std::vector<std::shared_ptr<SellablePartnerItemData>> worn(p.picture->Cloths().begin(), p.picture->Cloths().end());
    worn.insert(worn.end(), p.picture->Accesories().begin(), p.picture->Accesories().end());
    if (auto hair = p.picture->Hair()) worn.push_back(hair);
    size_t next = 0;
    for (const auto& record : worn) {
        if (next >= p.dressUpSlots.size()) break;
        if (!record) continue;   // an item no catalogue knows any more fills no slot
        slot(p.dressUpSlots[next++], record);
    }
}

// ---- Popup -----------------------------------------------------------------------------------

PhotoboothVupoPopup::PhotoboothVupoPopup() = default;
PhotoboothVupoPopup::~PhotoboothVupoPopup() = default;

State* PhotoboothVupoPopup::PreviewState() const { return previewState.get(); }
State* PhotoboothVupoPopup::AnimationState() const { return animationState.get(); }

// The states have to exist before SetPopup runs, because it dereferences previewState. The machine
// starts in the plain state until a picture arrives.
void PhotoboothVupoPopup::Awake() {
    ProjectPopup::Awake();
    previewState = std::make_unique<PhotoboothVupoPopupPreviewState>(*this);
    animationState = std::make_unique<PhotoboothVupoPopupAnimationState>(*this);
    resultState = std::make_unique<PhotoboothVupoPopupResultState>(*this);
    plainState = std::make_unique<PhotoboothVupoPopupState>(*this);
    stateMachine = bm::StateMachine(*plainState);
    if (PrivacyFlags::IsMinor() && shareQuarnButton != nullptr) shareQuarnButton->gameObject()->SetActive(false);
}

// Stamps are hidden on each enable, so a reused popup does not open with those of an earlier post.
void PhotoboothVupoPopup::OnEnable() {
    ProjectPopup::OnEnable();
    for (PhotoboothStamp* stamp : {okPicStamp, greatPicStamp, awesomePicStamp, newDressUpStamp, newExpressionStamp, newPoseStamp, newStageStamp})
        if (stamp != nullptr) stamp->gameObject()->SetActive(false);
}

void PhotoboothVupoPopup::Update() {
    ProjectPopup::Update();
    if (State* state = stateMachine.CurrentState()) state->LogicUpdate();
}

// Readies the popup for another picture. Both flags are reset and the picture is stored before the
// state change, because the preview reads the picture as it is entered.
void PhotoboothVupoPopup::SetPopup(std::shared_ptr<PhotoboothPicture> newPicture, PhotoboothSceneController* controller) {
    picture = std::move(newPicture);
    sceneController = controller;
    posted = false;
    popupOpened = false;
    stateMachine.ChangeState(*previewState);
}

// Lowers the music for as long as the popup is up; Close raises it again unless it happens in the
// animation state.
void PhotoboothVupoPopup::Present() {
    ProjectPopup::Present();
    if (ProjectAudioManager* cues = Cues()) cues->ToggleToLowVolumeMusic(true);
}

// Writes the file first, then tries to buy the posting service, and posts only if the purchase
// succeeds. When the service is unknown or cannot be bought, the player is offered the ticket
// popup instead.
void PhotoboothVupoPopup::PostButton() {
    if (posted) return;
    if (picture && !PictureFileWritten(*picture)) return;
    const ServiceObject* service = store ? store->GetServiceByName(ServiceName) : nullptr;
    if (service != nullptr && store->buyService(service, 1)) PostPicture(false);
    else OpenCurrencyPopup(CurrencyTypes::Ticket);
}

void PhotoboothVupoPopup::ShareButton() {
    if (picture) picture->SharePicture();
}

// The popupOpened flag stops repeated presses from presenting the currency popup again while it is
// up.
void PhotoboothVupoPopup::OpenCurrencyPopup(CurrencyTypes currencyType) {
    if (popupOpened) return;
    PopupNavigationController* popups = Quarn::PopUp();
    CurrencyPopup* popup = popups != nullptr ? popups->GetPopup<CurrencyPopup>(CurrencyPopup::PopupName) : nullptr;
    if (popup != nullptr) {
        // The callbacks may arrive after this popup is gone, so they hold a reference they can
        // test and do nothing once it is empty.
        const eng::Ref<PhotoboothVupoPopup> self(this);
        popup->SetOnAdSuccess(
            [self](int reward, CurrencyTypes type, eng::GameObject* icon) {
                if (self) self->OnAdSuccess(reward, type, icon);
            },
            currencyType);
        // Any close of the currency popup, the back key's too, lets the player ask again.
        popup->SetCustomOnClose([self] {
            if (self) self->SetCurrencyCloseBehaviour();
        });
        popups->PresentNavigationItem(popup);
    }
    popupOpened = true;
}

// The reward values are ignored: the ad stands in for the ticket, so the picture is posted
// directly with no purchase.
void PhotoboothVupoPopup::OnAdSuccess(int, CurrencyTypes, eng::GameObject*) { PostPicture(true); }

// Adds up the bonuses for things used in the booth for the first time and marks them as used in
// the same pass. A second call for the same picture would therefore find nothing new, so
// PostPicture calls it once and keeps the sums. Two new clothes and a new pose with a known stage
// give twice the wearable bonus, one settings bonus and a multiplier raised by 3.
PhotoboothPostBonuses PhotoboothVupoPopup::MarkNewThings() {
    PhotoboothPostBonuses bonuses;
    if (!picture) return bonuses;
    const auto count = [&bonuses](const std::shared_ptr<SellablePartnerItemData>& record, int bonus, int& sum, const char* kind) {
        if (!record) {
            eng::Log::Warning(std::string("Photobooth: the picture names a ") + kind + " no catalogue has; it counts as not new");
            return;
        }
        if (record->WasUsedInPhotobooth()) return;
        // Marked before the next record is looked at, so an item listed twice earns its bonus
        // once.
        record->SetUsedInPhotobooth(true);
        sum += bonus;
        ++bonuses.multiplier;
    };
    const PhotoboothPictureData& data = picture->photoboothPictureData;
    for (const auto& record : picture->Cloths()) count(record, newWearableCurrencyBonus, bonuses.newDressUpCurrency, "clothing item");
    for (const auto& record : picture->Accesories()) count(record, newWearableCurrencyBonus, bonuses.newDressUpCurrency, "accessory");
    // An empty id means that the picture names no hair style, which is normal and skips the
    // warning; an id without a record does get it. Pose, expression and stage follow the same
    // rule.
    if (!data.HairIdentity.uniqueID.empty()) count(picture->Hair(), newWearableCurrencyBonus, bonuses.newDressUpCurrency, "hair style");
    if (!data.PoseIdentity.uniqueID.empty()) count(picture->Pose(), newPhotoboothSettingsCurrencyBonus, bonuses.newPoseCurrency, "pose");
    if (!data.ExpressionIdentity.uniqueID.empty())
        count(picture->Expression(), newPhotoboothSettingsCurrencyBonus, bonuses.newExpressionCurrency, "expression");
    if (!data.StageIdentity.uniqueID.empty()) count(picture->Stage(), newPhotoboothSettingsCurrencyBonus, bonuses.newStageCurrency, "stage");
    return bonuses;
}

// Both the paid and the ad route end here. The order matters: the file is written before posted is
// set, so a failed write can be tried again, and the bonuses are known before the counts and the
// reward that use them.
void PhotoboothVupoPopup::PostPicture(bool watchedAd) {
    // A video that ends after the service was paid, or a second press, posts nothing more.
    if (posted || !picture) return;
    if (!PictureFileWritten(*picture)) return;
    posted = true;
    if (DailyTasksManager* tasks = DailyTasksManager::Registered()) tasks->UpdateTask(Quest::Post1PhotoBoothPicture);
    PictureDatabaseManager* pictures = Pictures();
    const PhotoboothPictureDataList stored = pictures != nullptr ? pictures->GetPhotoboothPictureDataList() : PhotoboothPictureDataList();
    int baseComments = FirstBaseComments, baseReposts = FirstBaseReposts, baseLikes = FirstBaseLikes;
    // Each post builds on the base counts of the last stored one, so they climb from picture to
    // picture; the very first post starts from the constants.
    if (!stored.PhotoboothPictureList.empty()) {
        const PhotoboothPictureData& last = stored.PhotoboothPictureList.back();
        baseComments = last.BaseComments;
        baseReposts = last.BaseReposts;
        baseLikes = last.BaseLikes;
    }
    PhotoboothPictureData& record = picture->photoboothPictureData;
    record.BaseComments = baseComments + eng::Random::Range(1, 3);
    record.BaseReposts = baseReposts + eng::Random::Range(4, 10);
    record.BaseLikes = baseLikes + eng::Random::Range(10, 16);
    const PhotoboothPostBonuses bonuses = MarkNewThings();
    newDressUpCurrency = bonuses.newDressUpCurrency;
    newPoseCurrency = bonuses.newPoseCurrency;
    newExpressionCurrency = bonuses.newExpressionCurrency;
    newStageCurrency = bonuses.newStageCurrency;
    // The multiplied figures are kept apart from the bases. A base of 12 comments with a
    // multiplier of 3 shows 36, but the next post starts from 12, so bonuses do not compound.
    record.Comments = record.BaseComments * bonuses.multiplier;
    record.Reposts = record.BaseReposts * bonuses.multiplier;
    record.Likes = record.BaseLikes * bonuses.multiplier;
    if (pictures != nullptr) pictures->SavePhotoboothSystemPicture(*picture);
    else eng::Log::Error("Photobooth: there is no picture store; the posted picture is not kept");
    if (Refs() != nullptr && Refs()->Analytics() != nullptr) Refs()->Analytics()->SendPostedPhotoboothPicture(watchedAd);
    // The posted picture and the reward it is owed are stored in the same write.
    OwedActivityRewards::Owe(OwedActivityRewards::Photobooth, PostReward());
    // Entering this state is also what makes a later Close pay the reward.
    stateMachine.ChangeState(*animationState);
}

// Without a scene controller the answer is yes, so a popup set up without one can still be closed.
bool PhotoboothVupoPopup::BoothTakingPicture() const {
    return sceneController == nullptr || sceneController->InState(sceneController->TakingPictureState());
}

// Ignored while the scene is in another state, such as after a level-up; the popup then stays
// until the booth is taking pictures again.
void PhotoboothVupoPopup::Unpresent() {
    if (!BoothTakingPicture()) return;
    ProjectPopup::Unpresent();
}

void PhotoboothVupoPopup::Close() {
    if (!BoothTakingPicture()) return;
    ProjectPopup::Close();
    // Outside the animation state no reward is due here, so closing only brings the music back.
    if (stateMachine.CurrentState() != animationState.get()) {
        if (ProjectAudioManager* cues = Cues()) cues->ToggleToLowVolumeMusic(false);
        return;
    }
    RewardsManager* rewards = RewardsManager::Instance();
    // Returns before Settle, so a reward that could not be paid stays on record as owed.
    if (rewards == nullptr) return;
    rewards->StartTransaction();
    rewards->AddCurrencyReward(PostReward(), true, false);
    rewards->Commit();
    // Settled only after the commit; the other order could clear the debt before the reward was
    // given.
    OwedActivityRewards::Settle(OwedActivityRewards::Photobooth);
}

// Used both for the amount owed and for the amount paid, so the two match as long as these fields
// keep the values PostPicture gave them. With a base of 10, 4 for clothes and 3 for a pose, it
// gives 17.
int PhotoboothVupoPopup::PostReward() const {
    return currencyBase + newDressUpCurrency + newPoseCurrency + newExpressionCurrency + newStageCurrency;
}

}  // namespace bm

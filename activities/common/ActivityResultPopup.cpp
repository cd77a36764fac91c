/*
 * Shows the result of an activity with its picture, title, new badge and reward over a scrolling
 * background, and pays the reward on closing. Presenting fills the widgets and takes the
 * background's tiling, which the per-frame update then shifts. Closing pays the currency and
 * settles the debt recorded for the activity, so a reward is not owed once it is paid.
 */
#include "activities/common/ActivityResultPopup.h"

#include <string>

#include "activities/common/OwedActivityRewards.h"
#include "economy/rewards/RewardsManager.h"
#include "framework/ui/QuarnTemplateTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTemplateTypes.h"
#include "services/localization/Localization.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/items/SellablePartnerItemData.h"
#include "shell/popups/ShellPopupTypes.h"

namespace bm {

void ActivityResultPopup::Present() {
    ProjectPopup::Present();
    if (background != nullptr) {
        // Update writes the whole rectangle back, so the image's own width and height must be kept
        // or its tiling would change.
        uvRect.width = background->uvRect.width;
        uvRect.height = background->uvRect.height;
    }
    if (SellablePartnerItemData* record = Record()) {
        // Called for its loading effect; the image itself is given the resource path.
        record->Thumbnail();
        if (thumbnail != nullptr) thumbnail->sprite = record->thumbnailResourcePath;
        if (_title) _title->text = Localization::Get(record->name);
    }
    if (newBadge != nullptr) newBadge->SetActive(isNew);
    if (rewardText != nullptr) rewardText->text = "+" + std::to_string(rewardAmount);
    if (ProjectAudioManager* cues = Cues()) cues->ToggleToLowVolumeMusic(true);
}

void ActivityResultPopup::Update() {
    // A tenth of the texture per second at any frame rate: a frame of 0.02 s moves it by 0.002 on
    // both axes.
    const float step = 0.1f * eng::Time::DeltaTime();
    uvRect.x += step;
    uvRect.y += step;
    if (background != nullptr) background->uvRect = uvRect;
}

void ActivityResultPopup::Close() {
    ProjectPopup::Close();
    RewardsManager* rewards = RewardsManager::Instance();
    // Without a rewards manager nothing is paid, and leaving here also keeps the debt unsettled.
    if (rewards == nullptr) return;
    rewards->StartTransaction();
    rewards->AddCurrencyReward(rewardAmount, true, false);
    rewards->Commit();
    // Paid in this frame: the debt the result left ends in the same write.
    if (const char* activity = OwedActivity()) OwedActivityRewards::Settle(activity);
}

void ReadActivityResultPopup(ActivityResultPopup& p, const eng::TemplateValues& v) {
    // The base popup's fields are read first, then the ones this popup adds.
    ReadProjectPopup(p, v);
    p.thumbnail = v.Find<eng::Image>("thumbnail");
    p.newBadge = v.Object("newBadge");
    p.background = v.Find<eng::RawImage>("background");
    v.Read("rewardAmount", p.rewardAmount);
    p.rewardText = v.Find<eng::Text>("rewardText");
}

void RegisterActivityPopupBaseTypes() {
    eng::RegisterUiTemplateTypes();
    RegisterShellPopupTypes();
    // One type stands for the whole group: if it is registered, the group is not registered again.
    if (!eng::TemplateTypes::IsRegistered("QuarnDisplay")) RegisterQuarnTemplateTypes();
}

}  // namespace bm

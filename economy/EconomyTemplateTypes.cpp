/*
 * Teaches the template system how to fill the economy components: each reader copies a template's
 * named values into the public fields of one component type. RegisterAll ties every reader to the
 * type name that templates use, after registering the UI, service and Quarn types.
 * RegisterEconomyTemplateTypes is the one way in from outside and runs that work once. The quoted
 * field names are the link to the template data, so renaming one here means renaming it there too.
 */
#include "economy/EconomyTemplateTypes.h"

#include <mutex>

#include "economy/dailytasks/TodaysTasksPopup.h"
#include "economy/levels/LevelBadgeController.h"
#include "economy/rewards/RewardCard.h"
#include "economy/rewards/RewardsPopup.h"
#include "economy/shop/IAPPopup.h"
#include "framework/ui/QuarnTemplateTypes.h"
#include "platform/engine/Template.h"
#include "platform/ui/UiTemplateTypes.h"
#include "services/ServiceTemplateTypes.h"
#include "shell/popups/ShellPopupTypes.h"

namespace bm {
namespace {

// Parts used through a component are looked up by type with Find, while the two pivots are taken
// as plain objects with Object.
void ReadBadge(LevelBadgeController& b, const eng::TemplateValues& v) {
    b.levelTMP = v.Find<eng::Text>("levelTMP");
    b.backBarImage = v.Find<eng::Image>("backBarImage");
    b.backBarTipImage = v.Find<eng::Image>("backBarTipImage");
    b.backBarPivotTransform = v.Object("backBarPivotTransform");
    b.frontBarImage = v.Find<eng::Image>("frontBarImage");
    b.frontBarTipImage = v.Find<eng::Image>("frontBarTipImage");
    b.frontBarPivotTransform = v.Object("frontBarPivotTransform");
}

void ReadCard(RewardCard& c, const eng::TemplateValues& v) {
    c.nextButton = v.Find<QuarnButton>("nextButton");
    c.closeButton = v.Find<QuarnButton>("closeButton");
    c.doubleRewardButton = v.Find<QuarnButton>("doubleRewardButton");
    c.boxAnimator = v.Find<eng::Animator>("boxAnimator");
    c.simpleItem = v.Find<eng::Image>("simpleItem");
    c.currencyObject = v.Object("currencyObject");
    c.currencyTMP = v.Find<eng::Text>("currencyTMP");
    c.experienceObject = v.Object("experienceObject");
    c.experienceTMP = v.Find<eng::Text>("experienceTMP");
    // The card refers to a LevelBadgeController, a type that ReadBadge fills and RegisterAll
    // registers as well.
    c.levelBadgeController = v.Find<LevelBadgeController>("levelBadgeController");
}

void ReadPopup(RewardsPopup& p, const eng::TemplateValues& v) {
    p.cardsContainer = v.Object("cardsContainer");
    p._closeButton = v.Find<eng::Button>("_closeButton");
    // An object without a RewardCard is left out, so cards can be shorter than the template's list
    // and an index in one need not fit the other. The order of the rest is kept, and the cards are
    // appended to what the popup already holds.
    for (eng::GameObject* go : v.Objects("cards"))
        if (auto* card = go->GetComponent<RewardCard>()) p.cards.emplace_back(card);
}

void ReadOffer(AdButtonDisplayHandler& o, const eng::TemplateValues& v) {
    // The number passes through an int because Read fills a plain variable; starting from the
    // current adType gives it a defined value beforehand.
    int type = static_cast<int>(o.adType);
    v.Read("adType", type);
    // The number is compared with the two known ad types instead of being cast, so any other
    // number becomes None and adType cannot end up holding a value outside the enum's names.
    o.adType = type == static_cast<int>(AdType::Soft_Currency_Ad)     ? AdType::Soft_Currency_Ad
               : type == static_cast<int>(AdType::Ticket_Currency_Ad) ? AdType::Ticket_Currency_Ad
                                                                       : AdType::None;
    v.Read("rewardVideoAdKey", o.rewardVideoAdKey);
    v.Read("maxWatchNumber", o.maxWatchNumber);
    v.Read("refreshRateInHours", o.refreshRateInHours);
    // Like the cards of the popup, objects without the wanted component are skipped and the texts
    // found are appended in order.
    for (eng::GameObject* go : v.Objects("productQuantityText"))
        if (auto* text = go->GetComponent<eng::Text>()) o.productQuantityText.emplace_back(text);
    o.reloadTimeText = v.Find<eng::Text>("reloadTimeText");
    o.countText = v.Find<eng::Text>("countText");
}

void ReadShop(IAPPopup& p, const eng::TemplateValues& v) {
    // The popup is first handed to the reader shared with TodaysTasksPopup; the field read below
    // is the shop's own addition.
    ReadProjectPopup(p, v);
    p.loadingOverlay = v.Object("loadingOverlay");
}

// The three tasks are spread over numbered fields instead of a list, so a fourth task would need a
// new text, progress text, image and checkmark both in the class and here. The localization keys
// are plain texts and go through Read.
void ReadTasksPopup(TodaysTasksPopup& p, const eng::TemplateValues& v) {
    ReadProjectPopup(p, v);
    p.titleTMP = v.Find<eng::Text>("titleTMP");
    p.streakTMP = v.Find<eng::Text>("streakTMP");
    p.progressTMP = v.Find<eng::Text>("progressTMP");
    p.taskTMP1 = v.Find<eng::Text>("taskTMP1");
    p.taskTMP2 = v.Find<eng::Text>("taskTMP2");
    p.taskTMP3 = v.Find<eng::Text>("taskTMP3");
    p.progressTaskTMP1 = v.Find<eng::Text>("progressTaskTMP1");
    p.progressTaskTMP2 = v.Find<eng::Text>("progressTaskTMP2");
    p.progressTaskTMP3 = v.Find<eng::Text>("progressTaskTMP3");
    p.rewardTMP = v.Find<eng::Text>("rewardTMP");
    p.countdownTMP = v.Find<eng::Text>("countdownTMP");
    p.taskImage1 = v.Find<eng::Image>("taskImage1");
    p.taskImage2 = v.Find<eng::Image>("taskImage2");
    p.taskImage3 = v.Find<eng::Image>("taskImage3");
    p.claimButton = v.Find<QuarnButton>("claimButton");
    p.streakObject = v.Object("streakObject");
    p.rewardBox1 = v.Object("rewardBox1");
    p.rewardBox2 = v.Object("rewardBox2");
    p.rewardBoxN = v.Object("rewardBoxN");
    p.progressGroup = v.Object("progressGroup");
    p.taskCheckmark1 = v.Object("taskCheckmark1");
    p.taskCheckmark2 = v.Object("taskCheckmark2");
    p.taskCheckmark3 = v.Object("taskCheckmark3");
    v.Read("streakLocalizationKey", p.streakLocalizationKey);
    v.Read("todaysTasksTitleLocalizationKey", p.todaysTasksTitleLocalizationKey);
    v.Read("tomorrowsTasksTitleLocalizationKey", p.tomorrowsTasksTitleLocalizationKey);
}

// The readers look up types such as eng::Text and QuarnButton, so the registrations this module
// builds on are made here too, and a caller needs no separate calls for them.
void RegisterAll() {
    eng::RegisterUiTemplateTypes();
    RegisterServiceTemplateTypes();
    RegisterQuarnTemplateTypes();
    eng::TemplateTypes::Register<LevelBadgeController>("LevelBadgeController", ReadBadge);
    eng::TemplateTypes::Register<RewardCard>("RewardCard", ReadCard);
    eng::TemplateTypes::Register<RewardsPopup>("RewardsPopup", ReadPopup);
    eng::TemplateTypes::Register<AdButtonDisplayHandler>("AdButtonDisplayHandler", ReadOffer);
    eng::TemplateTypes::Register<IAPPopup>("IAPPopup", ReadShop);
    // The name comes from the class's own constant, so the template type name follows PopupName if
    // that changes.
    eng::TemplateTypes::Register<TodaysTasksPopup>(TodaysTasksPopup::PopupName, ReadTasksPopup);
}

}  // namespace

void RegisterEconomyTemplateTypes() {
    // The flag is shared by all calls: the first one registers, calls made meanwhile wait for it
    // to finish, and later ones return at once. If RegisterAll throws, the flag stays unset and
    // the next call tries again.
    static std::once_flag once;
    std::call_once(once, RegisterAll);
}

}  // namespace bm

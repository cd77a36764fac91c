/*
 * Teaches the template system how to build the posting popup and its parts, by registering for
 * each type a reader that fills its fields from template values. RegisterPhotoboothPopupTypes is
 * the way in and runs RegisterAll once; it has to be called before a template with these types is
 * built. The readers only connect objects, numbers and clicks, while the motion itself belongs to
 * the popup's animation state and to the parts' own Play methods.
 */
#include <mutex>

#include "activities/photobooth/PhotoboothPostingAnimation.h"
#include "activities/photobooth/PhotoboothVupoPopup.h"
#include "economy/trading/NStoreObject.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "framework/ui/QuarnTemplateTypes.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/Template.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTemplateTypes.h"
#include "shell/popups/ShellPopupTypes.h"

namespace bm {
namespace {

// Objects without the wanted component are left out, so the result can be shorter than the
// template's list and its indices need not match it. The order is kept.
template <class C>
std::vector<C*> All(const eng::TemplateValues& v, std::string_view key) {
    std::vector<C*> found;
    for (eng::GameObject* object : v.Objects(key))
        if (C* c = object->GetComponent<C>()) found.push_back(c);
    return found;
}

void ReadPopup(PhotoboothVupoPopup& p, const eng::TemplateValues& v) {
    // The fields shared with other project popups are read first, by their own reader.
    ReadProjectPopup(p, v);
    p.shareQuarnButton = v.Find<QuarnButton>("shareQuarnButton");
    v.Read("currencyBase", p.currencyBase);
    v.Read("newWearableCurrencyBonus", p.newWearableCurrencyBonus);
    v.Read("newPhotoboothSettingsCurrencyBonus", p.newPhotoboothSettingsCurrencyBonus);
    std::string store;
    v.Read("store", store);
    // The template names the store as text; without a name nothing is loaded and the popup's store
    // stays as it was.
    if (!store.empty()) p.store = eng::DataAssets::Load<NStoreObject>(store);
    // One of these three grade stamps ends the show, chosen by how many of the four bonus stamps
    // below were earned.
    p.okPicStamp = v.Find<PhotoboothStamp>("okPicStamp");
    p.greatPicStamp = v.Find<PhotoboothStamp>("greatPicStamp");
    p.awesomePicStamp = v.Find<PhotoboothStamp>("awesomePicStamp");
    p.newDressUpStamp = v.Find<PhotoboothStamp>("newDressUpStamp");
    p.newExpressionStamp = v.Find<PhotoboothStamp>("newExpressionStamp");
    p.newPoseStamp = v.Find<PhotoboothStamp>("newPoseStamp");
    p.newStageStamp = v.Find<PhotoboothStamp>("newStageStamp");
    p.animationOverlayCanvasGroup = v.Find<eng::CanvasGroup>("animationOverlayCanvasGroup");
    p.photoCanvasGroup = v.Find<eng::CanvasGroup>("photoCanvasGroup");
    p.animationPatternRawImage = v.Find<eng::RawImage>("animationPatternRawImage");
    p.rawImage = v.Find<eng::RawImage>("rawImage");
    p.stageSlot = v.Find<PhotoboothVupoPreviewSlot>("stageSlot");
    p.poseSlot = v.Find<PhotoboothVupoPreviewSlot>("poseSlot");
    p.expressionSlot = v.Find<PhotoboothVupoPreviewSlot>("expressionSlot");
    p.dressUpSlots = All<PhotoboothVupoPreviewSlot>(v, "dressUpSlots");
    p.adIcons = v.Objects("adIcons");
    p.heartParticles = All<PhotoboothHeartParticle>(v, "heartParticles");
    p.leftCommentsContainer = v.Find<eng::RectTransform>("leftCommentsContainer");
    p.rightCommentsContainer = v.Find<eng::RectTransform>("rightCommentsContainer");
    // The order matters: PlayBalloons starts a fresh grid each time the parent changes, so
    // balloons of one container belong next to each other. Mixed with those of another, they could
    // be given the same cell.
    p.photoboothCommentBalloons = All<PhotoboothCommentBalloon>(v, "photoboothCommentBalloons");
    // These are localization keys, not finished texts; SetKey looks each one up when its balloon
    // is shown.
    v.Read("photoboothCommentKeys", p.photoboothCommentKeys);
    p.photoAspectRatioFitter = v.Find<eng::AspectRatioFitter>("photoAspectRatioFitter");
    p.likesGtx = v.Find<eng::Text>("likesGtx");
    p.commentsGtx = v.Find<eng::Text>("commentsGtx");
    p.repostsGtx = v.Find<eng::Text>("repostsGtx");
    p.statsContainer = v.Find<eng::RectTransform>("statsContainer");
    p.photoContainer = v.Find<eng::RectTransform>("photoContainer");
    // The photo leaves past sidePoint and comes to rest at centerPoint; only their anchored
    // positions are used.
    p.centerPoint = v.Find<eng::RectTransform>("centerPoint");
    p.sidePoint = v.Find<eng::RectTransform>("sidePoint");
    p.previewButtonsDisplay = v.Find<QuarnDisplay>("previewButtonsDisplay");
    p.previewGridDisplay = v.Find<QuarnDisplay>("previewGridDisplay");
    p.lastStepButtonsDisplay = v.Find<QuarnDisplay>("lastStepButtonsDisplay");
    // The buttons of the template call the popup.
    const eng::Ref<PhotoboothVupoPopup> self(&p);
    if (auto* post = v.Find<QuarnButton>("postButton")) post->onClick.Add([self] { if (self) self->PostButton(); });
    if (p.shareQuarnButton != nullptr) p.shareQuarnButton->onClick.Add([self] { if (self) self->ShareButton(); });
}

void RegisterAll() {
    eng::RegisterUiTemplateTypes();
    RegisterShellPopupTypes();
    // One name stands for the whole set: if QuarnDisplay is known, the framework's types were
    // registered earlier and are not registered again.
    if (!eng::TemplateTypes::IsRegistered("QuarnDisplay")) RegisterQuarnTemplateTypes();
    eng::TemplateTypes::Register<PhotoboothVupoPreviewSlot>("PhotoboothVupoPreviewSlot",
                                                           [](PhotoboothVupoPreviewSlot& s, const eng::TemplateValues& v) {
                                                               s.image = v.Find<eng::Image>("image");
                                                               s.badge = v.Object("badge");
                                                           });
    // Only looping, duration and colours come from the template here; the ranges for sway, size,
    // offset and delay keep the values the particle already has.
    eng::TemplateTypes::Register<PhotoboothHeartParticle>("PhotoboothHeartParticle", [](PhotoboothHeartParticle& h, const eng::TemplateValues& v) {
        v.Read("isLoop", h.isLoop);
        v.Read("minDuration", h.minDuration);
        v.Read("maxDuration", h.maxDuration);
        std::vector<std::array<float, 5>> colours;   // time, red, green, blue, alpha
        v.Read("colorRange", colours);
        // Each row becomes one gradient key, in the template's order. The row 0.5, 1, 0, 0, 1 is
        // an opaque red at position 0.5.
        for (const auto& c : colours) h.colorRange.keys.push_back({c[0], eng::Color(c[1], c[2], c[3], c[4])});
    });
    // The canvas group and the parent's rectangle are not read here; the balloon finds them
    // itself.
    eng::TemplateTypes::Register<PhotoboothCommentBalloon>("PhotoboothCommentBalloon", [](PhotoboothCommentBalloon& b, const eng::TemplateValues& v) {
        b.textGtx = v.Find<eng::Text>("textGtx");
    });
    eng::TemplateTypes::Register<PhotoboothStamp>("PhotoboothStamp", [](PhotoboothStamp& s, const eng::TemplateValues& v) {
        // Taken from the stamp's own object; PhotoboothStamp::Play looks again if none was found
        // here.
        s.rectTransform = s.gameObject()->GetComponent<eng::RectTransform>();
        s.text = v.Find<eng::Text>("text");
    });
    eng::TemplateTypes::Register<PhotoboothVupoPopup>("PhotoboothVupoPopup", ReadPopup);
}

}  // namespace

void RegisterPhotoboothPopupTypes() {
    static std::once_flag once;
    // Callers on other threads wait until the first one has finished, so all of them return with
    // the types registered. If registering throws, the next call tries again.
    std::call_once(once, RegisterAll);
}

}  // namespace bm

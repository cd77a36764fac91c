/*
 * Shows the chosen album entry on its page: a picture with its setup and rising counts, a creation
 * with its ingredients, or a plant with its seed packet. Given null, a view hides its panel;
 * otherwise it sets the panel's durations, fills the fields, shows the panel and turns the page.
 * Cooking and gardening do this in one call and choose between full art and silhouettes by
 * ownership. The picture view spreads it over a routine, whose handles it keeps so that a new
 * picture can stop the old one's counting.
 */
#include "activities/album/AlbumDetailViews.h"

#include <string>

#include "activities/catalogues/ActivityRecords.h"
#include "activities/common/TextCounter.h"
#include "activities/photobooth/PhotoboothUI.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "framework/utils/PrivacyFlags.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "services/localization/Localization.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/pictures/Picture.h"

namespace bm {
namespace {

// Switches the whole game object, not just the component, so anything below it goes too.
void Shown(eng::Component* component, bool shown) {
    if (component != nullptr) component->gameObject()->SetActive(shown);
}

void Write(eng::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

void ShowSprite(eng::Image* image, const std::string& sprite) {
    if (image != nullptr) image->sprite = sprite;
}

ProjectAudioManager* Cues() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->Audio() : nullptr;
}

// Thumbnail() is called before the path is read and its result is dropped; keep the two in this
// order. A missing record gives an empty string.
std::string Thumbnail(const std::shared_ptr<SellablePartnerItemData>& record) {
    if (!record) return std::string();
    record->Thumbnail();
    return record->thumbnailResourcePath;
}

}  // namespace

// ---- The page --------------------------------------------------------------------------------

void AlbumDetailViewController::DoPageSequence() {
    // Played before the test for the page, so the sound is heard even on a view without one.
    if (ProjectAudioManager* cues = Cues()) cues->PlayPageTurning();
    // Two turns running at once would both drive the page's scale.
    if (pageSequence.IsValid()) pageSequence.Kill();
    if (pageTransform == nullptr) return;
    // Width 0 makes the page flat; height and depth stay whole, so it opens sideways.
    pageTransform->localScale = {0.f, 1.f, 1.f};
    pageSequence = eng::Tweens::NewSequence();
    pageSequence.Append(eng::Tweens::Scale(*pageTransform, {1.f, 1.f, 1.f}, 0.2f).SetEase(eng::Ease::OutSine));
}

void AlbumDetailViewController::SetDurations() {
    // Called before Show so that the panel opens with these durations.
    if (display == nullptr) return;
    display->showDuration = ProjectDefinitions::DISPLAY_SHOW_DURATION;
    display->hideDuration = ProjectDefinitions::DISPLAY_HIDE_DURATION;
}

// ---- Pictures --------------------------------------------------------------------------------

void PhotoboothDetailView::SetDetail(std::shared_ptr<PhotoboothPicture> shown) {
    if (!shown) {
        if (display != nullptr) display->Hide();
        return;
    }
    SetDurations();
    // Zeroed at once, or the previous picture's numbers would stand until the new count begins.
    for (eng::Text* counter : {commentsGtx, likesGtx, repostsGtx}) Write(counter, "0");
    // Only the page shown holds a full picture; the one before is read again if it comes back.
    if (picture && picture != shown) picture->ReleaseImage();
    picture = std::move(shown);
    // Counters of the previous picture write to the same three texts and would fight with the new
    // ones.
    for (const eng::RoutineHandle& running : counters) StopRoutine(running);
    counters.clear();
    // The sequence's own handle is kept as well, so a switch during its wait stops it before it
    // starts any counter.
    counters.push_back(StartRoutine(SetDetailEnumerator()));
}

eng::Routine PhotoboothDetailView::SetDetailEnumerator() {
    // A local owner, since the member may be replaced while this routine waits; the record
    // reference below depends on it.
    const std::shared_ptr<PhotoboothPicture> shown = picture;
    if (display != nullptr) display->Show();
    // The share sheet is not offered to a minor, as in the posting popup.
    if (shareButton != nullptr) shareButton->gameObject()->SetActive(!PrivacyFlags::IsMinor());
    if (dressupSetup != nullptr) dressupSetup->SetDressupSetupView(shown->Cloths(), shown->Accesories(), shown->Hair());
    if (photoboothSetup != nullptr)
        photoboothSetup->SetPhotoboothSetupView(Thumbnail(shown->Stage()), Thumbnail(shown->Pose()), Thumbnail(shown->Expression()));
    // A placeholder picture clears the texture, so the previous image does not linger.
    if (rawImage != nullptr) rawImage->runtimeTexture = shown->IsPlaceholder() ? nullptr : shown->SharedTexture();
    DoPageSequence();
    // As long as the page turn, so the numbers start rising once the page is fully open.
    co_await eng::WaitForSeconds{0.2f};
    const PhotoboothPictureData& record = shown->photoboothPictureData;
    // The delays of 0, 0.15 and 0.1 s stagger the three counts, comments first and likes last.
    counters.push_back(StartRoutine(TextCounterEnumerator(commentsGtx, record.Comments, 0.f)));
    counters.push_back(StartRoutine(TextCounterEnumerator(likesGtx, record.Likes, 0.15f)));
    counters.push_back(StartRoutine(TextCounterEnumerator(repostsGtx, record.Reposts, 0.1f)));
}

eng::Routine PhotoboothDetailView::TextCounterEnumerator(eng::Text* text, int targetValue, float delay) {
    // Held as a reference that can be tested after the wait, because the text may be gone by then.
    const eng::Ref<eng::Text> field(text);
    co_await CountTextUp(field, targetValue, delay, CountSeconds, textCountAnimationCurve);
    // The count ends on the record's value, whatever the last frame's share of the curve was.
    if (field) field->text = std::to_string(targetValue);
}

void PhotoboothDetailView::SharePicture() {
    if (picture) picture->SharePicture();
}

// ---- Creations -------------------------------------------------------------------------------

void CookingDetailView::SetDetail(const std::shared_ptr<FoodCreationData>& creation) {
    if (!creation) {
        if (display != nullptr) display->Hide();
        return;
    }
    SetDurations();
    // Either ingredient may come back null; its image then gets an empty sprite name and, when
    // owned, an empty label.
    const std::shared_ptr<FoodIngredientData> left = creation->ingredientData1.Get();
    const std::shared_ptr<FoodIngredientData> right = creation->ingredientData2.Get();
    // Colour image and silhouette share one sprite, so hiding the colour image is enough to leave
    // the dark shape.
    for (eng::Image* image : {ingredientImageLeft, ingredientImageLeftSilhouette}) ShowSprite(image, Thumbnail(left));
    for (eng::Image* image : {ingredientImageRight, ingredientImageRightSilhouette}) ShowSprite(image, Thumbnail(right));
    const bool owned = creation->ExistsInInventory();
    if (owned) {
        Write(ingredientNameLeft, left ? Localization::Get(left->name) : std::string());
        Write(ingredientNameRight, right ? Localization::Get(right->name) : std::string());
        Write(foodCreationName, Localization::Get(creation->name));
    } else {
        // The creation's own silhouette needs its sprite just while not owned; once owned, the
        // rendered model takes its place.
        ShowSprite(creationImageSilhouette, Thumbnail(creation));
        for (eng::Text* text : {foodCreationName, ingredientNameLeft, ingredientNameRight}) Write(text, Unknown);
    }
    // The ingredient silhouettes are not switched: they stay behind the colour images, while the
    // creation swaps its render for its silhouette.
    Shown(ingredientImageLeft, owned);
    Shown(ingredientImageRight, owned);
    Shown(creationRenderedImage, owned);
    Shown(creationImageSilhouette, !owned);
    if (display != nullptr) display->Show();
    DoPageSequence();
}

// ---- Plants ----------------------------------------------------------------------------------

void GardeningDetailView::SetDetail(const std::shared_ptr<GardeningPlantData>& plant) {
    if (!plant) {
        if (display != nullptr) display->Hide();
        return;
    }
    SetDurations();
    plantData = plant;
    // Stays null for a plant without a seed colour, and the seed images are then not written.
    const std::string* packet = nullptr;
    switch (plant->seed) {
        case GardeningSeed::Green: packet = &greenPackageSeed; break;
        case GardeningSeed::Yellow: packet = &yellowPackageSeed; break;
        case GardeningSeed::Red: packet = &redPackageSeed; break;
        case GardeningSeed::None: break;
    }
    if (packet != nullptr)
        for (eng::Image* image : {seedImage, seedImageSilhouette}) ShowSprite(image, *packet);
    const bool owned = plant->ExistsInInventory();
    if (owned) {
        Write(title, Localization::Get(plant->name));
        // The description's key is the name with a suffix: a plant named Rose would look up
        // Rose_Text.
        Write(description, Localization::Get(plant->name + "_Text"));
    } else {
        Write(title, Unknown);
        Write(description, Unknown);
        ShowSprite(plantImageSilhouette, Thumbnail(plant));
    }
    // As with ingredients, the packet's silhouette is not switched and remains when the colour
    // image is hidden.
    Shown(seedImage, owned);
    Shown(plantRenderedImage, owned);
    Shown(plantImageSilhouette, !owned);
    if (display != nullptr) display->Show();
    DoPageSequence();
}

}  // namespace bm

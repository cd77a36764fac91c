/*
 * Drives the booth's interface: the tab bar, the sliding panels, the flash and the views that show
 * what a picture was made of. A tab press goes from the navigation bar through OnOptionSelected to
 * the scene controller, while the scene's states call back into the panel groups to show or hide
 * them. Panels and images are optional references, so a layout that lacks one skips it.
 */
#include "activities/photobooth/PhotoboothUI.h"

#include "activities/catalogues/ActivityCatalogues.h"
#include "activities/photobooth/PhotoboothGrid.h"
#include "activities/photobooth/PhotoboothSceneController.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "shell/global/GlobalCanvasManager.h"

namespace bm {
namespace {

void Display(QuarnDisplay* display, bool show) {
    if (display == nullptr) return;
    if (show) display->Show();
    else display->Hide();
}

// The share scales the game's standard times: 0.5 makes a panel slide in and out in half of them.
void Durations(QuarnDisplay* display, float share) {
    if (display == nullptr) return;
    display->showDuration = ProjectDefinitions::DISPLAY_SHOW_DURATION * share;
    display->hideDuration = ProjectDefinitions::DISPLAY_HIDE_DURATION * share;
}

}  // namespace

// ---- Tab bar ---------------------------------------------------------------------------------

void PhotoboothMenuController::Start() {
    if (navigationBar == nullptr) return;
    // The handler is set before the first tab is marked, and the marking matches StageTab, which
    // is index 0.
    navigationBar->SetHandler(this);
    if (!navigationBar->buttonList.empty() && navigationBar->buttonList.front() != nullptr) {
        navigationBar->buttonList.front()->MarkAsSelected(true);
    }
}

void PhotoboothMenuController::OnOptionSelected(int index) {
    // The tab index doubles as the activity state's number, so the tab constants and
    // ChangeActivityState have to agree; indexes outside 0 to 3 are ignored.
    if (index < StageTab || index > CameraTab || sceneController == nullptr) return;
    sceneController->ChangeActivityState(index);
}

// Clears the three badges first and then lights those the catalogue calls for, so a badge goes out
// once nothing is new, and with no catalogue all three stay off.
void PhotoboothMenuController::CheckNewItems() {
    if (navigationBar == nullptr) return;
    // A bar with fewer buttons than tabs gives null for the absent ones instead of reading past
    // the list.
    const auto tab = [this](int index) -> QuarnButton* {
        return index < static_cast<int>(navigationBar->buttonList.size()) ? navigationBar->buttonList[static_cast<size_t>(index)] : nullptr;
    };
    for (int index : {StageTab, PoseTab, ExpressionTab})
        if (QuarnButton* button = tab(index)) button->EnableBadge(false);
    const PhotoboothActivityDatabaseManager* catalogue = PhotoboothSceneController::Catalogue();
    if (catalogue == nullptr) return;
    if (QuarnButton* button = tab(StageTab); button != nullptr && catalogue->HasNewStage()) button->EnableBadge(true);
    if (QuarnButton* button = tab(PoseTab); button != nullptr && catalogue->HasNewPose()) button->EnableBadge(true);
    if (QuarnButton* button = tab(ExpressionTab); button != nullptr && catalogue->HasNewExpression()) button->EnableBadge(true);
}

// ---- Panels ----------------------------------------------------------------------------------

QuarnDisplay* PhotoboothUIController::GridDisplay() const { return GridController != nullptr ? GridController->GridSystemDisplay() : nullptr; }

void PhotoboothUIController::SetShowDurations() {
    for (QuarnDisplay* display : {GradientDisplay, MenuDisplay, BackDisplay, DressUpDisplay, AlbumDisplay}) Durations(display, 1.f);
    for (QuarnDisplay* display : {GridDisplay(), TriggerDisplay, FrameDisplay, CameraIndicationsDisplay}) Durations(display, 0.5f);
}

void PhotoboothUIController::HideAll() {
    // GridDisplay is null while there is no grid controller; Display accepts that.
    for (QuarnDisplay* display : {GradientDisplay, GridDisplay(), MenuDisplay, BackDisplay, DressUpDisplay, AlbumDisplay, FrameDisplay,
                                  TriggerDisplay, CameraIndicationsDisplay})
        Display(display, false);
}

void PhotoboothUIController::ShowGrid(bool show) {
    Display(GradientDisplay, show);
    Display(GridDisplay(), show);
}

void PhotoboothUIController::ShowNavigation(bool show) {
    for (QuarnDisplay* display : {MenuDisplay, BackDisplay, DressUpDisplay, AlbumDisplay}) Display(display, show);
}

void PhotoboothUIController::ShowCameraTools(bool show) {
    ShowShutterAndHints(show);
    Display(FrameDisplay, show);
}

// Kept apart from ShowCameraTools because the picture-taking state hides these two on entry but
// needs the frame a little longer.
void PhotoboothUIController::ShowShutterAndHints(bool show) {
    for (QuarnDisplay* display : {TriggerDisplay, CameraIndicationsDisplay}) Display(display, show);
}

// Colour is set back to opaque white on each call, since the last fade left the image transparent.
// The image stays enabled after the fade. TakePicture waits out the same one second before it
// opens the popup.
void PhotoboothUIController::Flash() {
    if (flashImage == nullptr) return;
    flashImage->SetEnabled(true);
    flashImage->color = eng::Color::white();
    eng::Tweens::ColorTo(*flashImage, eng::Color(1.f, 1.f, 1.f, 0.f), 1.f).SetEase(eng::Ease::InSine);
}

// ---- Setup views -----------------------------------------------------------------------------

void DressupSetupViewController::SetDressupSetupView(const std::vector<std::shared_ptr<SellablePartnerItemData>>& clothing,
                                                     const std::vector<std::shared_ptr<SellablePartnerItemData>>& accessories,
                                                     const std::shared_ptr<SellablePartnerItemData>& hair) {
    // Every slot goes back to the default first, so nothing remains from the picture shown before.
    for (eng::Image* slot : slotImages)
        if (slot != nullptr) slot->sprite = defaultSprite;
    size_t next = 0;
    // Missing records use up no slot, and records beyond the last slot are dropped. With three
    // slots, clothing A, null, B, accessory C and hair H, the slots show A, B and C, and H is left
    // out. A null slot image still takes its turn.
    const auto fill = [this, &next](const std::shared_ptr<SellablePartnerItemData>& record) {
        if (!record || next >= slotImages.size()) return;
        if (eng::Image* slot = slotImages[next]) slot->sprite = record->thumbnailResourcePath;
        ++next;
    };
    for (const auto& record : clothing) fill(record);
    for (const auto& record : accessories) fill(record);
    fill(hair);
}

void PhotoboothSetupViewContoller::SetPhotoboothSetupView(const std::string& stageSprite, const std::string& poseSprite,
                                                          const std::string& expressionSprite) {
    if (stageImage != nullptr) stageImage->sprite = stageSprite;
    if (poseImage != nullptr) poseImage->sprite = poseSprite;
    if (expressionImage != nullptr) expressionImage->sprite = expressionSprite;
}

}  // namespace bm

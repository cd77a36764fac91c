/*
 * Runs one shot of the photo booth as a state of its scene. Entering clears panels away and starts
 * a coroutine that captures the picture area from the screen, builds a picture from it with the
 * current stage, pose, expression and worn items, and passes that to the posting popup. The
 * popup's close callback, or GiveUp on a failure, sends the scene back to idle. The handedOver
 * flag ties these steps together: while it is set, the popup decides when the state ends.
 */
#include <cmath>

#include "activities/catalogues/ActivityCatalogues.h"
#include "activities/photobooth/CameraModeState.h"
#include "activities/photobooth/PhotoboothActivityStates.h"
#include "activities/photobooth/PhotoboothSceneController.h"
#include "activities/photobooth/PhotoboothUI.h"
#include "activities/photobooth/PhotoboothVupoPopup.h"
#include "framework/clock/NTimeManager.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/controller/PartnerController.h"
#include "partner/wearables/AccessoriesController.h"
#include "partner/wearables/ClothingController.h"
#include "partner/wearables/HairController.h"
#include "platform/core/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScreenPixels.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"
#include "services/Quarn.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/pictures/Picture.h"

namespace bm {
namespace {

ProjectReferencesManager* Refs() { return GlobalGameStateManager::References(); }
ProjectAudioManager* Cues() { return Refs() != nullptr ? Refs()->Audio() : nullptr; }

// The copied pointers share the same records through their base class, so clothing and accessories
// fit one list type.
template <class T>
std::vector<std::shared_ptr<SellablePartnerItemData>> Records(const std::vector<std::shared_ptr<T>>& list) {
    return {list.begin(), list.end()};
}

}  // namespace

void PhotoboothTakingPictureState::Enter() {
    // The frame stays up for now; TakePicture hides it just before the capture.
    if (PhotoboothUIController* ui = sceneController->UIController()) {
        ui->ShowNavigation(false);
        ui->ShowShutterAndHints(false);
    }
    // Back from a level-up while the posting popup holds the picture: nothing is taken again.
    if (handedOver) return;
    routine = sceneController->StartRoutine(TakePicture());
}

// Puts back the panels that Enter and TakePicture hid, the frame included, however the state is
// left.
void PhotoboothTakingPictureState::Exit() {
    // A level-up that cuts the shot short stops it here; the scene comes back to idle afterwards.
    if (routine.IsValid() && !routine.Done()) sceneController->StopRoutine(routine);
    if (PhotoboothUIController* ui = sceneController->UIController()) {
        ui->ShowNavigation(true);
        ui->ShowCameraTools(true);
    }
}

void PhotoboothTakingPictureState::OnOpenVupo() {
    if (CameraModeState* camera = sceneController->CameraState()) camera->Lock(true);
}

void PhotoboothTakingPictureState::OnCloseVupo() {
    // Cleared before the state change, so that the next entry takes a fresh picture instead of
    // returning early.
    handedOver = false;
    if (ProjectAudioManager* cues = Cues()) cues->PlayActivityMusic();
    if (CameraModeState* camera = sceneController->CameraState()) camera->Lock(false);
    sceneController->StateMachine()->ChangeState(*sceneController->IdleState());
}

// The way out when no popup will call OnCloseVupo. Without the change to idle the scene would stay
// in this state with its navigation hidden.
void PhotoboothTakingPictureState::GiveUp(const std::string& why) {
    eng::Log::Warning("Photobooth: " + why + "; the booth goes back to idle");
    handedOver = false;
    if (CameraModeState* camera = sceneController->CameraState()) camera->Lock(false);
    sceneController->StateMachine()->ChangeState(*sceneController->IdleState());
}

// Copies the screen pixels under the picture area, or gives nothing when there is no area or its
// size comes to zero. It reads what has been drawn, so TakePicture calls it at the end of a frame.
std::optional<eng::Texture> PhotoboothTakingPictureState::GetRTPixels() const {
    const eng::RectTransform* area = sceneController->pictureArea;
    if (area == nullptr) return std::nullopt;
    const eng::CanvasScaler* scaler = sceneController->canvasScaler;
    // Without a scaler, or with a reference width of zero, one interface unit counts as one pixel.
    const float scale = scaler != nullptr && scaler->referenceResolution.x > 0.f
                            ? static_cast<float>(eng::Screen::width()) / scaler->referenceResolution.x
                            : 1.f;
    const eng::Rect r = area->rect();
    // The area's own point on the screen: where the interface draws its pivot.
    const eng::Rect drawn = eng::UiRaycast::ScreenRect(*area);
    const float shown = eng::CanvasScaler::ScaleOf(*area);
    // The rect is measured from the pivot, so taking its scaled corner away from the drawn corner
    // leaves the pivot's screen point. With r.x at -450, shown at 1.5 and the drawn edge at 360,
    // p.x is 360 + 675 = 1035, and reading from 1.5 * -450 + 1035 lands on 360 again.
    const eng::Vector2 p{drawn.x - r.x * shown, drawn.y - r.y * shown};
    // Fractions are dropped: a width of 901 at scale 1.5 is 1351.5 and gives 1351 pixels.
    const int width = static_cast<int>(std::trunc(scale * r.width));
    const int height = static_cast<int>(std::trunc(scale * r.height));
    if (width <= 0 || height <= 0) return std::nullopt;
    eng::Texture texture(width, height, eng::TextureFormat::RGB24);
    texture.ReadPixels(std::trunc(scale * r.x + p.x), std::trunc(scale * r.y + p.y), width, height, 0, 0);
    return texture;
}

eng::Routine PhotoboothTakingPictureState::TakePicture() {
    PhotoboothUIController* ui = sceneController->UIController();
    if (ui != nullptr && ui->FrameDisplay != nullptr) ui->FrameDisplay->Hide(true);
    // Asked for before the wait, so that this frame's image can be read when the wait ends.
    eng::ScreenPixels::Request();
    co_await eng::WaitForEndOfFrame{};
    std::optional<eng::Texture> pixels = GetRTPixels();
    if (!pixels) {
        GiveUp("the picture area has no size on the screen");
        co_return;
    }
    // The picture and its file are made once the frame's full-screen image is let go, so the two
    // are never held together.
    co_await eng::NextFrame{};
    PartnerController* partner = PhotoboothSceneController::Partner();
    std::vector<std::shared_ptr<SellablePartnerItemData>> cloths, accessories;
    std::shared_ptr<SellablePartnerItemData> hair;
    if (partner != nullptr && partner->ClothingController() != nullptr) cloths = Records(partner->ClothingController()->ClothesStoredList());
    if (partner != nullptr && partner->AccessoriesController() != nullptr)
        accessories = Records(partner->AccessoriesController()->AccessoriesStored());
    if (partner != nullptr && partner->HairController() != nullptr) hair = partner->HairController()->SelectedHair();
    // The pixels are moved into the picture, so the local texture must not be used after this.
    auto picture = std::make_shared<PhotoboothPicture>(sceneController->StageState()->CurrentData(), sceneController->PoseState()->CurrentData(),
                                                       sceneController->ExpressionState()->CurrentData(), cloths, accessories, hair,
                                                       std::move(*pixels), NTimeManager::CurrentTime());
    if (ui != nullptr) ui->Flash();
    if (ProjectAudioManager* cues = Cues()) cues->PlaySnapPicture();
    // As long as the fade in PhotoboothUIController::Flash, so the popup comes up once the white
    // is gone; change the two together.
    co_await eng::WaitForSeconds{1.f};
    if (!OpenPopupWithPicture(std::move(picture))) {
        GiveUp("the posting popup cannot be had");
        co_return;
    }
    co_await eng::WaitForEndOfFrame{};
}

// Reports the shot, then hands the picture to the popup. False means that no popup was found and
// handedOver was not set, so the caller has to give up; the analytics call comes first and does
// not depend on the popup.
bool PhotoboothTakingPictureState::OpenPopupWithPicture(std::shared_ptr<PhotoboothPicture> picture) {
    const auto nameOf = [](const auto& record) { return record ? record->name : std::string(); };
    if (Refs() != nullptr && Refs()->Analytics() != nullptr)
        Refs()->Analytics()->SendTookPhotoboothPicture(nameOf(sceneController->StageState()->CurrentData()),
                                                       nameOf(sceneController->PoseState()->CurrentData()),
                                                       nameOf(sceneController->ExpressionState()->CurrentData()));
    RegisterPhotoboothPopupTypes();
    PopupNavigationController* popups = Quarn::PopUp();
    PhotoboothVupoPopup* popup = popups != nullptr ? popups->GetPopup<PhotoboothVupoPopup>(PostingPopupName) : nullptr;
    if (popup == nullptr) return false;
    handedOver = true;
    // Callbacks and picture are set before Present, so that opening can already lock the camera.
    // The callbacks hold a bare pointer to this state, which has to outlive them.
    popup->SetCustomOnOpen([this] { OnOpenVupo(); });
    popup->SetCustomOnClose([this] { OnCloseVupo(); });
    popup->SetPopup(std::move(picture), sceneController);
    popup->Present();
    return true;
}

}  // namespace bm

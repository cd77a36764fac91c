/*
 * Fills the photo booth's item grid for the stage, pose and expression tabs and applies what the
 * player picks. Entering a tab starts its LoadItemsData, which collects the owned records and then
 * runs the shared LoadGridOfItems to show them and mark the one in use. Picking a pose or
 * expression acts on the partner directly, while picking a stage loads one scene and unloads
 * another under the controller's loading state. Each tab remembers its choice in currentData,
 * which InUse exposes to the grid.
 */
#include "activities/photobooth/PhotoboothActivityStates.h"

#include "activities/catalogues/ActivityCatalogues.h"
#include "activities/photobooth/CameraModeState.h"
#include "activities/photobooth/PhotoboothGrid.h"
#include "activities/photobooth/PhotoboothUI.h"
#include "framework/ui/QuarnButton.h"
#include "partner/controller/PartnerController.h"
#include "platform/engine/SceneManager.h"

namespace bm {
namespace {

// Keeps the catalogue's order and skips null records and those not in the inventory.
template <class T>
void AppendOwned(const std::vector<std::shared_ptr<T>>& records, PhotoboothItemList& list) {
    for (const auto& record : records)
        if (record && record->ExistsInInventory()) list.push_back(record);
}

}  // namespace

// ---- The shared steps ------------------------------------------------------------------------

void PhotoboothActivityState::Enter() {
    sceneController->StartItemsLoading(LoadItemsData());
    if (PhotoboothUIController* ui = sceneController->UIController()) ui->ShowGrid(true);
    // Shifts the camera sideways while an item tab is open. CameraModeState eases towards this
    // value and sets it back to zero when its own tab is entered.
    sceneController->cameraShoulderSideOffset = {1.f, 0.f, 0.f};
}

void PhotoboothActivityState::LogicUpdate() {
    if (CameraModeState* camera = sceneController->CameraState()) camera->LogicUpdate();
}

eng::Routine PhotoboothActivityState::LoadGridOfItems() {
    PhotoboothGridController* grid = sceneController->GridController();
    if (grid != nullptr) {
        // The grid receives the address of this state's list, so LoadItemsData fills the list
        // before calling here.
        grid->DataList(&itemDataList);
        co_await grid->CalculateDummyDataToFillPage();
    }
    co_await sceneController->LoadGrid();
    if (grid == nullptr || grid->GridButtonsHandler() == nullptr) co_return;
    // Items are matched by record address, not by name. With no match, SelectButton receives null.
    QuarnButton* inUse = nullptr;
    for (const PhotoboothItem& item : grid->GridButtonsHandler()->PhotoboothItems())
        if (item.data && item.data.get() == InUse() && item.gridItem != nullptr) inUse = item.gridItem->Button();
    grid->GridButtonsHandler()->SelectButton(inUse);
}

// ---- Stages ----------------------------------------------------------------------------------

const SellablePartnerItemData* ChangeStageState::InUse() const { return currentData.get(); }

eng::Routine ChangeStageState::LoadItemsData() {
    // Entering the tab again reloads the list, so without this the items would appear twice.
    itemDataList.clear();
    co_await eng::WaitForEndOfFrame{};
    if (PhotoboothActivityDatabaseManager* catalogue = PhotoboothSceneController::Catalogue())
        AppendOwned(catalogue->StageDataList(), itemDataList);
    co_await LoadGridOfItems();
}

eng::Routine ChangeStageState::GridItemClicked(PhotoboothItem item) {
    auto stage = std::dynamic_pointer_cast<PhotoboothStageData>(item.data);
    // Clicks are dropped while the controller is busy, so a second stage cannot be requested
    // during a load.
    if (!stage || !sceneController->IsIdle()) co_return;
    co_await LoadStageSceneEnumerator(std::move(stage));
}

eng::Routine ChangeStageState::LoadStageSceneEnumerator(std::shared_ptr<PhotoboothStageData> stage) {
    // Saved before currentData is replaced, since the old stage is unloaded only after the new one
    // has loaded.
    const std::shared_ptr<PhotoboothStageData> toUnload = currentData;
    // Leaving idle is what makes GridItemClicked refuse further picks until the switch ends. A
    // call made when the controller is not idle keeps the state it is in.
    if (sceneController->IsIdle()) sceneController->StateMachine()->ChangeState(*sceneController->StageLoadingState());
    currentData = stage;
    if (stage) {
        std::shared_ptr<eng::AsyncOperation> load = eng::SceneManager::LoadSceneAsync(stage->name, eng::LoadSceneMode::Additive);
        load->allowSceneActivation = false;
        while (true) {
            if (load->isDone()) {
                co_await eng::WaitForEndOfFrame{};
                break;
            }
            // With activation held back, a Unity-style load stops at 0.9 and never reports done,
            // so it is released here and the loop waits for isDone.
            if (load->progress() >= 0.9f) load->allowSceneActivation = true;
            co_await eng::NextFrame{};
        }
    }
    if (!toUnload) co_return;   // the first load: the loading state goes on by itself
    co_await UnloadStageSceneEnumerator(toUnload);
    sceneController->StateMachine()->ChangeState(*sceneController->IdleState());
}

eng::Routine ChangeStageState::UnloadStageSceneEnumerator(std::shared_ptr<PhotoboothStageData> stage) {
    // A null stage means the current one. LoadStageSceneEnumerator passes the old stage
    // explicitly, because currentData already names the new one by then.
    const std::shared_ptr<PhotoboothStageData> target = stage ? stage : currentData;
    if (!target) co_return;
    co_await eng::SceneManager::UnloadSceneAsync(target->name);
}

// ---- Poses and expressions -------------------------------------------------------------------

const SellablePartnerItemData* PoseTLState::InUse() const { return currentData.get(); }

eng::Routine PoseTLState::LoadItemsData() {
    itemDataList.clear();
    if (PhotoboothActivityDatabaseManager* catalogue = PhotoboothSceneController::Catalogue())
        AppendOwned(catalogue->PoseDataList(), itemDataList);
    co_await LoadGridOfItems();
}

eng::Routine PoseTLState::GridItemClicked(PhotoboothItem item) {
    auto pose = std::dynamic_pointer_cast<PhotoboothTLPoseData>(item.data);
    if (!pose) co_return;
    Set(std::move(pose));
    co_await eng::WaitForEndOfFrame{};
}

void PoseTLState::Set(std::shared_ptr<PhotoboothTLPoseData> pose) {
    // Recorded even when the partner is absent, so the grid still marks the choice. A null pose
    // clears the record and leaves the partner's pose as it was.
    currentData = std::move(pose);
    PartnerController* partner = PhotoboothSceneController::Partner();
    if (partner != nullptr && currentData) partner->SetPhotoBoothPose(currentData->AnimationIndex());
}

const SellablePartnerItemData* ExpressionTLState::InUse() const { return currentData.get(); }

eng::Routine ExpressionTLState::LoadItemsData() {
    itemDataList.clear();
    co_await eng::WaitForEndOfFrame{};
    if (PhotoboothActivityDatabaseManager* catalogue = PhotoboothSceneController::Catalogue())
        AppendOwned(catalogue->ExpressionDataList(), itemDataList);
    co_await LoadGridOfItems();
}

eng::Routine ExpressionTLState::GridItemClicked(PhotoboothItem item) {
    // An item of another record type gives null here and is ignored, leaving the current
    // expression in place.
    auto expression = std::dynamic_pointer_cast<PhotoboothTLExpressionData>(item.data);
    if (!expression) co_return;
    Set(std::move(expression));
    co_await eng::WaitForEndOfFrame{};
}

// Follows the same rules as the pose, but sets the partner's face, so the two choices are kept
// independently.
void ExpressionTLState::Set(std::shared_ptr<PhotoboothTLExpressionData> expression) {
    currentData = std::move(expression);
    PartnerController* partner = PhotoboothSceneController::Partner();
    if (partner != nullptr && currentData) partner->SetPhotoBoothFace(currentData->AnimationIndex());
}

}  // namespace bm

#pragma once
#include <memory>
#include <vector>

#include "activities/photobooth/PhotoboothSceneController.h"
#include "platform/engine/Routine.h"

namespace bm {

class SellablePartnerItemData;
class PhotoboothStageData;
class PhotoboothTLPoseData;
class PhotoboothTLExpressionData;
struct PhotoboothItem;

using PhotoboothItemList = std::vector<std::shared_ptr<SellablePartnerItemData>>;

// A tab that fills the grid with the owned records of its kind and remembers the one in use.
class PhotoboothActivityState : public PhotoboothState {
public:
    using PhotoboothState::PhotoboothState;

    // The grid works on this very list; the fillers of its last page are appended to it.
    PhotoboothItemList& ItemDataList() { return itemDataList; }

    // Reloads the items and rebuilds the grid, shows the gradient and the grid, and shifts the
    // camera sideways while the grid is shown.
    void Enter() override;
    // The camera gestures work in every tab.
    void LogicUpdate() override;

    // Empties the list, appends the owned records of the kind, then hands the list to the grid,
    // fills its last page, rebuilds it and selects the cell in use.
    virtual eng::Routine LoadItemsData() = 0;
    // A tap on a cell while the scene is idle.
    virtual eng::Routine GridItemClicked(PhotoboothItem item) = 0;

protected:
    // The shared steps after a state has filled its list.
    eng::Routine LoadGridOfItems();
    virtual const SellablePartnerItemData* InUse() const = 0;

    PhotoboothItemList itemDataList;
};

// The stage tab: picking a stage swaps the stage scene loaded beside the photo booth.
class ChangeStageState : public PhotoboothActivityState {
public:
    using PhotoboothActivityState::PhotoboothActivityState;

    const std::shared_ptr<PhotoboothStageData>& CurrentData() const { return currentData; }
    eng::Routine LoadItemsData() override;
    eng::Routine GridItemClicked(PhotoboothItem item) override;
    // Loads the stage's scene beside the photo booth, then unloads the one it replaces.
    eng::Routine LoadStageSceneEnumerator(std::shared_ptr<PhotoboothStageData> stage);
    // Unloads the scene of the given stage, or of the one in use when given none.
    eng::Routine UnloadStageSceneEnumerator(std::shared_ptr<PhotoboothStageData> stage);

protected:
    const SellablePartnerItemData* InUse() const override;

private:
    std::shared_ptr<PhotoboothStageData> currentData;
};

// The pose tab.
class PoseTLState : public PhotoboothActivityState {
public:
    using PhotoboothActivityState::PhotoboothActivityState;

    const std::shared_ptr<PhotoboothTLPoseData>& CurrentData() const { return currentData; }
    eng::Routine LoadItemsData() override;
    eng::Routine GridItemClicked(PhotoboothItem item) override;
    // The pose in use; the partner takes it.
    void Set(std::shared_ptr<PhotoboothTLPoseData> pose);

protected:
    const SellablePartnerItemData* InUse() const override;

private:
    std::shared_ptr<PhotoboothTLPoseData> currentData;
};

// The expression tab.
class ExpressionTLState : public PhotoboothActivityState {
public:
    using PhotoboothActivityState::PhotoboothActivityState;

    const std::shared_ptr<PhotoboothTLExpressionData>& CurrentData() const { return currentData; }
    eng::Routine LoadItemsData() override;
    eng::Routine GridItemClicked(PhotoboothItem item) override;
    void Set(std::shared_ptr<PhotoboothTLExpressionData> expression);

protected:
    const SellablePartnerItemData* InUse() const override;

private:
    std::shared_ptr<PhotoboothTLExpressionData> currentData;
};

}  // namespace bm

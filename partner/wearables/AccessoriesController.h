#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/save/PersistentVariable.h"
#include "partner/body/BodyMeshReferences.h"
#include "partner/wearables/WearReactions.h"
#include "partner/wearables/WearableRecords.h"
#include "partner/wearables/WearableSaveData.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bm {

class BaseHairController;
class GameEvent;
class AccessoriesControllerDatabaseManager;

// One worn accessory: its record and the model object made for it.
struct AccessoryInstance {
    std::shared_ptr<AccessoryData> data;
    eng::Ref<eng::GameObject> gameObject;
};

// Dresses a body in accessories on its bones: one per slot, accessories that exclude each other
// taken off, and the ears, head, face or hair the worn ones cover hidden (or the hair shortened).
class BaseAccessoriesController : public eng::Component {
public:
    eng::Ref<eng::GameObject> headBone;
    eng::Ref<eng::GameObject> backBone;
    eng::Ref<eng::GameObject> tailBone;
    eng::Ref<BodyMeshReferences> bodyMeshReferences;
    eng::Ref<BaseHairController> hairController;

    bool IsOccludingHead() const { return isOccludingHead; }
    bool IsOccludingEars() const { return isOccludingEars; }
    bool IsOccludingHair() const { return isOccludingHair; }
    bool IsClippingHalfHair() const { return isClippingHalfHair; }
    // The worn accessories by slot, in slot order.
    const std::map<AccessoryType, AccessoryInstance>& AccessoriesInstances() const { return accessoriesInstances; }

    virtual void Wear(const std::shared_ptr<AccessoryData>& data);
    virtual void Remove(std::shared_ptr<AccessoryData> data, bool evaluateHeadOcclusion);
    void EvaluateAccessoriesExclusion(const std::shared_ptr<AccessoryData>& data);
    void EvaluateHeadOcclusion();

protected:
    // The base wear; false when the record has no model and nothing was attached.
    bool Attach(const std::shared_ptr<AccessoryData>& data);

private:
    eng::GameObject* BoneFor(AccessoryType type) const;

    std::map<AccessoryType, AccessoryInstance> accessoriesInstances;
    bool isOccludingHead = false;
    bool isOccludingEars = false;
    bool isOccludingHair = false;
    bool isClippingHalfHair = false;
};

// The partner's accessories: the wear reaction and the saved record "AccessoriesPreferences",
// restored once the game data has loaded.
class AccessoriesController : public BaseAccessoriesController {
public:
    PersistentVariable<std::string> saveManagerVariable{"e42ed32e-bd94-4f58-90c2-fef4212582a2", "UserPreferences",
                                                        "AccessoriesPreferences"};
    PartnerWearReactions* partner = nullptr;
    GameEvent* onGameDataLoaded = nullptr;
    eng::Ref<AccessoriesControllerDatabaseManager> accessoriesDatabase;

    void Wear(const std::shared_ptr<AccessoryData>& data) override;
    void Remove(std::shared_ptr<AccessoryData> data, bool evaluateHeadOcclusion) override;

    std::vector<std::shared_ptr<AccessoryData>> AccessoriesStored() const;
    std::shared_ptr<AccessoryData> FindAccessoryDatainSavedData(
        const std::vector<std::shared_ptr<SellablePartnerItemData>>& list) const;
    void OnGameDataLoaded();
    void SetSaveData(const AccessoryData* data, AccessoryType type);
    void SaveInSaveManager();
    const AccessorySaveData& SaveRecord() const { return accessoriesSaveData; }

protected:
    void Start() override;

private:
    eng::Routine ReadFromSaveManagerOnGameDataLoadedEnumerator();
    eng::Routine ReadFromSaveManager();

    AccessorySaveData accessoriesSaveData;
    eng::Subscription loadedSubscription;
};

}  // namespace bm

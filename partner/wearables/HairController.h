#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/save/PersistentVariable.h"
#include "partner/wearables/WearReactions.h"
#include "partner/wearables/WearableRecords.h"
#include "partner/wearables/WearableSaveData.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"

namespace bm {

class BaseAccessoriesController;
class GameEvent;
class HairDatabaseManager;

// The component on a hair model: the full style and, for some, a short one for under a hat brim.
class HairGameObject : public eng::Component {
public:
    eng::Ref<eng::SkinnedMeshRenderer> fullMeshRenderer;
    eng::Ref<eng::SkinnedMeshRenderer> halfMeshRenderer;   // may be absent
    bool isHalfVersionActive = false;

    eng::SkinnedMeshRenderer* FullMeshRenderer() const { return fullMeshRenderer.Get(); }
    eng::SkinnedMeshRenderer* HalfMeshRenderer() const { return halfMeshRenderer.Get(); }
    void Occlude(bool occlude);
    void SwitchToFullVersion();
    void SwitchToHalfVersion();
};

bool RegisterHairTemplateType();
inline const bool hairTemplateTypeRegistered = RegisterHairTemplateType();

// Puts one hair style on a body's head, paints it with a hair colour, and shows its full or half
// version, or nothing, as the body's accessories ask.
class BaseHairController : public eng::Component {
public:
    std::shared_ptr<HairColorData> defaultHairColorData;
    eng::Ref<eng::GameObject> headBone;
    eng::Ref<BaseAccessoriesController> accessoriesController;

    HairGameObject* WornHair() const { return hairGameObject.Get(); }
    const std::shared_ptr<HairData>& SelectedHair() const { return selectedHairData; }
    const std::shared_ptr<HairColorData>& SelectedHairColor() const { return selectedHairColorData; }

    virtual void Paint(std::shared_ptr<HairColorData> data);
    virtual void Wear(const std::shared_ptr<HairData>& data);
    virtual void RemoveHair();
    void Occlude(bool occlude);
    void SwitchToHalfVersion();
    void SwitchToFullVersion();

protected:
    std::shared_ptr<HairData> selectedHairData;
    std::shared_ptr<HairColorData> selectedHairColorData;

private:
    eng::Ref<HairGameObject> hairGameObject;
    eng::MaterialPropertyBlock materialPropertyBlock;
};

// The partner's hair: the wear reaction and the saved record "HairPreferences", restored once the
// game data has loaded.
class HairController : public BaseHairController {
public:
    PersistentVariable<std::string> saveManagerVariable{"ddd62cfa-1c97-4e45-9778-3bf4557aa994", "UserPreferences",
                                                        "HairPreferences"};
    PartnerWearReactions* partner = nullptr;
    GameEvent* onGameDataLoaded = nullptr;
    eng::Ref<HairDatabaseManager> hairDatabase;

    using BaseHairController::Paint;
    void Paint(std::shared_ptr<HairColorData> data, bool save);
    void Wear(const std::shared_ptr<HairData>& data) override;
    void RemoveHair() override;

    const std::shared_ptr<HairData>& Data() const { return selectedHairData; }
    std::shared_ptr<SellablePartnerItemData> FindHairInSavedData(
        const std::vector<std::shared_ptr<SellablePartnerItemData>>& list) const;
    void OnGameDataLoaded();
    // Puts the saved hair on with the plain wear step; a store mannequin waits for it too.
    eng::Routine ReadFromSaveManagerOnGameDataLoadedEnumerator();
    void SaveInSaveManager();
    const HairSaveData& SaveRecord() const { return hairSaveData; }

protected:
    void Start() override;

private:
    eng::Routine ReadFromSaveManager();

    HairSaveData hairSaveData;
    eng::Subscription loadedSubscription;
};

}  // namespace bm

#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/save/PersistentVariable.h"
#include "partner/body/BodyHierarchy.h"
#include "partner/body/BodyMeshReferences.h"
#include "partner/skin/SkinController.h"
#include "partner/wearables/ClothingGameObject.h"
#include "partner/wearables/WearReactions.h"
#include "partner/wearables/WearableRecords.h"
#include "partner/wearables/WearableSaveData.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"

namespace bm {

class GameEvent;
class ClothingDatabaseManager;

// Dresses a body (the partner or a store mannequin) in clothing: at most one item per type, a
// full outfit instead of top and bottom, covered body parts hidden, clothing painted onto the
// body in three layers, short gloves and shoes where a sleeve or trouser leg would clip them, and
// items that use the body colour tinted in the skin's colours.
class BaseClothingController : public eng::Component, public SkinColorConsumer {
public:
    using Worn = std::pair<std::shared_ptr<ClothingData>, eng::Ref<eng::GameObject>>;   // instance may be absent
    struct BodyPaint {
        eng::Ref<eng::SkinnedMeshRenderer> renderer;
        std::array<std::shared_ptr<const eng::Texture>, 3> layers;
    };

    eng::Ref<BodyMeshReferences> bodyMeshReferences;
    std::shared_ptr<const eng::Texture> emptyTexture;
    eng::Ref<eng::GameObject> hipBone;

    bm::BodyMeshReferences* GetBodyMeshReferences() const { return bodyMeshReferences.Get(); }

    // Starts the wear routine and returns at once. `parent` null: the hip bone.
    void Wear(std::shared_ptr<ClothingData> data, eng::GameObject* parent, bool saveData);
    // Takes off the worn item of data's type.
    virtual void Remove(std::shared_ptr<ClothingData> data, bool recalculateOcclusionCullingAndBodyPaint);
    void RemoveFull(const std::shared_ptr<ClothingData>& data) { Remove(data, true); }
    void RemoveTop(const std::shared_ptr<ClothingData>& data) { Remove(data, true); }
    void RemoveBottom(const std::shared_ptr<ClothingData>& data) { Remove(data, true); }
    void RemoveGloves(const std::shared_ptr<ClothingData>& data) { Remove(data, true); }
    void RemoveShoes(const std::shared_ptr<ClothingData>& data) { Remove(data, true); }
    void RemoveSocks(const std::shared_ptr<ClothingData>& data) { Remove(data, true); }

    void RecalculateOcclusionCullingAndBodyPaint();
    void SetFixedOcclusionCullingHierarchy(const BodyHierarchy& hierarchy) { fixedOcclusionCullingHierarchy = hierarchy; }
    void RefreshSkinColor();
    void SetSkinColor(eng::Color color) { skinColor = color; }
    void SetSkinLinesColor(eng::Color color) { skinLinesColor = color; }
    // Takes the skin's colour and lines colour and repaints every worn item that uses the body colour.
    void OnSkinColorUpdated(SkinController& skin) override;
    void ViewClothingInstances() const;

    const std::vector<Worn>& ClothingInstances() const { return clothingInstances; }
    const BodyHierarchy& OcclusionCullingHierarchy() const { return occlusionCullingHierarchy; }
    const std::vector<BodyPaint>& BodyPaintDictionary();

protected:
    void Awake() override;
    virtual eng::Routine WearEnumerator(std::shared_ptr<ClothingData> data, eng::Ref<eng::GameObject> parent, bool saveData);
    // The last worn record of `type` in worn-set order, or the end.
    std::vector<Worn>::iterator FindWorn(ClothingType type);

private:
    void BuildBodyPaint();
    void ApplySkinColors(ClothingGameObject& instance);
    // Takes `worn` off the body: deactivated now, destroyed on the next frame.
    void TakeOff(std::vector<Worn>::iterator worn);

    BodyHierarchy occlusionCullingHierarchy;
    BodyHierarchy fixedOcclusionCullingHierarchy;
    std::vector<BodyPaint> bodyPaintDictionary;
    std::vector<Worn> clothingInstances;
    eng::MaterialPropertyBlock materialPropertyBlock;
    eng::Color skinColor = eng::Color::white();
    eng::Color skinLinesColor = eng::Color::black();
};

// The partner's clothing: the wear reaction and the saved record "ClothesPreferences", restored
// once the game data has loaded.
class ClothingController : public BaseClothingController {
public:
    PersistentVariable<std::string> saveManagerVariable{"d53563fd-94b3-4a95-9266-a0d6f6739ea2", "UserPreferences",
                                                        "ClothesPreferences"};
    PartnerWearReactions* partner = nullptr;        // the partner's reactions; none: no reaction
    GameEvent* onGameDataLoaded = nullptr;          // set in the scene data
    eng::Ref<ClothingDatabaseManager> clothingDatabase;   // where saved ids are looked up
    std::shared_ptr<ClothingData> defaulTop;
    std::shared_ptr<ClothingData> defaulBottom;
    eng::Ref<SkinController> skinController;   // the same body's skin

    std::vector<std::shared_ptr<ClothingData>> ClothesStoredList() const;
    std::shared_ptr<ClothingData> FindClothesInSavedData(const std::vector<std::shared_ptr<SellablePartnerItemData>>& list) const;
    const ClothingSaveData& SaveRecord() const { return clothingSaveData; }
    void OnGameDataLoaded();
    using BaseClothingController::OnSkinColorUpdated;
    // The same with the body's own skin; nothing without one.
    void OnSkinColorUpdated();
    void Remove(std::shared_ptr<ClothingData> data, bool recalculateOcclusionCullingAndBodyPaint) override;

protected:
    void Start() override;
    eng::Routine WearEnumerator(std::shared_ptr<ClothingData> data, eng::Ref<eng::GameObject> parent, bool saveData) override;

private:
    eng::Routine RestoreSaved();
    void SetSlot(ClothingType type, const ClothingData* data);
    void SaveInSaveManager();

    ClothingSaveData clothingSaveData;
    eng::Subscription loadedSubscription;
};

}  // namespace bm

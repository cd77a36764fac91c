#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/save/PersistentVariable.h"
#include "partner/body/BodyMeshReferences.h"
#include "partner/skin/SkinRecords.h"
#include "partner/skin/SkinSaveData.h"
#include "partner/wearables/WearReactions.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Routine.h"

namespace bm {

class FaceController;
class GameEvent;
class SkinController;
class SkinDatabaseManager;

// What a body's clothing does when the skin colour changes: takes the new skin and lines colours.
// The clothing controller implements it.
class SkinColorConsumer {
public:
    virtual ~SkinColorConsumer() = default;
    virtual void OnSkinColorUpdated(SkinController& skin) = 0;
};

// Colours a body: the chosen skin colour and decoration go into the 18 body-part meshes, the face
// and the clothing. On the partner the choice is saved in "SkinPreferences" and restored once the
// game data has loaded; a store mannequin (isMannequin) restores the player's skin onto itself but
// neither saves nor plays the partner's reaction and poofs.
class SkinController : public eng::Component {
public:
    static constexpr const char* UnreadableKey = "SkinPreferences.Unreadable";
    static constexpr int kBodyRendererCount = 18;

    eng::Ref<FaceController> faceController;
    // The same body's clothing, a SkinColorConsumer; none: nothing to recolour. Held by reference,
    // so a clothing destroyed before the skin is never called.
    eng::Ref<eng::Component> clothingController;
    eng::Ref<BodyMeshReferences> bodyMeshReferences;
    std::shared_ptr<bm::SkinColorData> defaultSkinColorData;
    eng::Ref<SkinDatabaseManager> skinDatabaseManager;   // none: the item hub's
    PartnerWearReactions* partner = nullptr;             // the partner's reactions; none: no reaction
    GameEvent* onGameDataLoaded = nullptr;
    bool isMannequin = false;

    PersistentVariable<std::string> saveManagerVariable{"5b39ec6d-0c02-49b8-a3ee-95ea0f2965fa", "UserPreferences",
                                                        "SkinPreferences"};

    // The selected colour, or the default while none is selected.
    const bm::SkinColorData* SkinColorData() const {
        return selectedSkinColorData ? selectedSkinColorData.get() : defaultSkinColorData.get();
    }
    const std::shared_ptr<bm::SkinColorData>& SelectedSkinColorData() const { return selectedSkinColorData; }
    const std::shared_ptr<SkinDecorationData>& SelectedSkinDecorationData() const { return selectedSkinDecorationData; }
    const SkinSaveData& SaveRecord() const { return skinSaveData; }

    void SetSkinColor(std::shared_ptr<bm::SkinColorData> data);
    void SetSkinDecoration(std::shared_ptr<SkinDecorationData> data);
    void SetDefaultSkinColor();
    void OnGameDataLoaded();
    eng::Routine ReadFromSaveManagerOnGameDataLoadedEnumerator();
    eng::Routine ReadFromSaveManager();
    std::shared_ptr<SellablePartnerItemData> FindSkinInSavedData(
        const std::vector<std::shared_ptr<SellablePartnerItemData>>& dataList) const;

protected:
    void Start() override;

private:
    SkinDatabaseManager* Database() const;
    // Reads each body renderer's overrides, lets `write` change them and writes them back.
    template <class F>
    void ForEachBodyRenderer(F write);
    void SaveInSaveManager();

    SkinSaveData skinSaveData;
    std::shared_ptr<bm::SkinColorData> selectedSkinColorData;
    std::shared_ptr<SkinDecorationData> selectedSkinDecorationData;
    eng::MaterialPropertyBlock materialPropertyBlock;
    // While restoring over an unreadable record, which stays as it is; for the run when it could
    // not be kept aside.
    bool holdSaves = false;
    eng::Subscription loadedSubscription;
};

}  // namespace bm

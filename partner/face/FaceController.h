/*
 * Keeps the partner's chosen face and the means to paint it: five item records and two colours,
 * the same choice in saved form, and one material reference for each face part. The public calls
 * fall into three groups: choosing or removing an item, repainting a part from the current choice,
 * and switching tiles for an expression. All of them share the private selection fields, so the
 * order in which a selection is stored and then painted matters. The records' texture getters load
 * on demand, which is why records are held as non-const shared pointers.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/save/PersistentVariable.h"
#include "partner/body/BodyMeshReferences.h"
#include "partner/face/FaceCustomizationSaveData.h"
#include "partner/face/FaceRecords.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RendererMaterial.h"
#include "platform/engine/Routine.h"

namespace bm {

class FaceAnimatorController;
class FaceDatabaseManager;
class GameEvent;
class SkinColorData;
class SkinController;

// Draws the partner's face by writing named properties of the head's, ears', eyes' and mouth's own
// materials: the current skin's colours, the chosen face items and the tiles of the expression the
// face animator plays. The choice is saved in "FacePreferences" and restored once the game data
// has loaded. The bundle mannequins carry one too and restore the player's face through it.
class FaceController : public eng::Component {
public:
    // Differs from the normal "FacePreferences" key by its suffix, so text stored under this one
    // does not overwrite the regular save.
    static constexpr const char* UnreadableKey = "FacePreferences.Unreadable";

    // Designer values.
    eng::Ref<BodyMeshReferences> bodyMeshReferences;
    eng::Ref<SkinController> skinController;
    eng::Ref<FaceAnimatorController> faceAnimatorController;
    eng::Ref<FaceDatabaseManager> faceDatabaseManager;   // none: the item hub's
    // Plain pointer that starts null and expresses no ownership, so the event must outlive this
    // component's use of it.
    GameEvent* onGameDataLoaded = nullptr;
    // Mouth and eyebrows have no setter here and no slot in FaceCustomizationSaveData, so a saved
    // face does not carry them.
    std::shared_ptr<MouthData> mouthData;
    std::shared_ptr<EyebrowsData> eyebrowsData;
    std::shared_ptr<const eng::Texture> emptyTexture;
    std::shared_ptr<EyesData> defaultEyesData;
    std::shared_ptr<const eng::Texture> defaultPupilTexture;
    eng::Color defaultEyebrowsColor = eng::Color::black();
    eng::Color defaultScleraColor = eng::Color::white();
    eng::Color shineColor = eng::Color::white();
    eng::Vector2 pivotLeftPupilOffset;
    eng::Vector2 pivotRightPupilOffset;
    float pivotLeftPupilScale = 1.f;
    float pivotRightPupilScale = 1.f;

    // One string holds the whole face, so its five items and two colours are stored together.
    // Renaming "FacePreferences" would leave faces already saved under the old name.
    PersistentVariable<std::string> saveManagerVariable{"ef6587a3-5903-4708-920d-9818312903f5", "UserPreferences",
                                                        "FacePreferences"};

    // These getters return references to the members. Copy the shared pointer to keep a record
    // beyond the next Set or Remove call. A null pointer means that nothing is selected.
    const std::shared_ptr<EyesData>& EyesDataLoad() const { return selectedEyesData; }
    const std::shared_ptr<PupilData>& PupilDataLoad() const { return selectedPupilData; }
    const std::shared_ptr<EyesMakeupData>& EyesMakeupDataLoad() const { return selectedEyesMakeupData; }
    const std::shared_ptr<MouthMakeupData>& MouthMakeUpDataLoad() const { return selectedMouthMakeupData; }
    const std::shared_ptr<FaceMakeupData>& FaceMakeupDataLoad() const { return selectedFaceMakeupData; }
    eng::Color SelectedEyebrowsColor() const { return selectedEyebrowsColor; }
    eng::Color SelectedScleraColor() const { return selectedScleraColor; }
    const FaceCustomizationSaveData& CustomizationSaveData() const { return customizationSaveData; }

    void SetEyesData(std::shared_ptr<EyesData> data);
    void SetPupilData(std::shared_ptr<PupilData> data);
    // Null is an accepted argument here and chooses none; the test buttons for eye and mouth
    // make-up use it that way.
    void SetEyesMakeupData(std::shared_ptr<EyesMakeupData> data);
    void SetMouthMakeupData(std::shared_ptr<MouthMakeupData> data);
    void SetFaceMakeupData(std::shared_ptr<FaceMakeupData> data);
    void RemoveEyesData();
    void RemovePupilData();
    void RemoveEyesMakeupData();
    void RemoveMouthMakeupData();
    void RemoveFaceMakeupData();

    void SetFaceCustomization();
    // A new skin colour enters through the same call as a full repaint, so a change to
    // SetFaceCustomization also takes effect when the skin changes.
    void OnSkinColorUpdated() { SetFaceCustomization(); }
    void SetHeadCustomization();
    void SetEyesCustomization();
    void SetPupilsCustomization();
    void SetEyebrowsCustomization();
    void SetMouthCustomization();
    void SetFaceMakeupCustomization();
    void SetEyesMakeupCustomization();
    void SetMouthMakeupCustomization();

    void RefreshAllFaceTiles();
    // Left and right are refreshed separately, so an expression may differ between the sides, for
    // example one eye on HappyClosed and the other on Opened.
    void RefreshLeftEyebrowTile();
    void RefreshRightEyebrowTile();
    void RefreshLeftEyeTile();
    void RefreshRightEyeTile();
    void RefreshMouthTile();
    void RefreshPupilsOffset();
    void RefreshPupilsScale();

    void OnGameDataLoaded();
    eng::Routine ReadFromSaveManagerOnGameDataLoadedEnumerator();
    // The result has the base record type; a caller that needs EyesData or another concrete kind
    // must convert it.
    std::shared_ptr<SellablePartnerItemData> FindFaceDataInSavedData(
        const std::vector<std::shared_ptr<SellablePartnerItemData>>& dataList) const;

    // The default for empty text; otherwise "#" + value read as an HTML colour, the default when
    // that fails.
    static eng::Color ParseHexColorString(const std::string& value, eng::Color defaultColor);

    // The material instance of each part; nullptr while the part has no renderer.
    eng::MaterialProperties* HeadMaterial() const { return MaterialOf(headMaterial); }
    eng::MaterialProperties* LeftEarMaterial() const { return MaterialOf(leftEarMaterial); }
    eng::MaterialProperties* RightEarMaterial() const { return MaterialOf(rightEarMaterial); }
    eng::MaterialProperties* LeftEyeMaterial() const { return MaterialOf(leftEyeMaterial); }
    eng::MaterialProperties* RightEyeMaterial() const { return MaterialOf(rightEyeMaterial); }
    eng::MaterialProperties* MouthMaterial() const { return MaterialOf(mouthMaterial); }

protected:
    void Start() override;

private:
    // The pointer leads into the renderer's own material and gives no ownership. Ask for it again
    // when needed instead of storing it, since the renderer behind the entry can go away.
    static eng::MaterialProperties* MaterialOf(const eng::Ref<eng::RendererMaterial>& entry) {
        return entry ? &entry.Get()->material() : nullptr;
    }
    void TakeMaterials();
    const SkinColorData* SkinColors() const;
    FaceDatabaseManager* Database() const;
    // If emptyTexture itself was never set, the result is still null.
    std::shared_ptr<const eng::Texture> OrEmpty(std::shared_ptr<const eng::Texture> texture) const {
        return texture ? texture : emptyTexture;
    }
    // Taking the material as an argument lets both sides share one method. The accessors above can
    // return nullptr, so the argument may be null.
    void SetEyeTileMaterial(eng::MaterialProperties* material, EyeTileIndex index);
    void SetEyebrowTileMaterial(eng::MaterialProperties* material, EyebrowTileIndex index);
    void WritePupilTexture();
    void ClearRecentlyUnlocked(SellablePartnerItemData* data);
    void CommonData();
    void SaveInSaveManager();

    // The choice is held twice: here as identities and hex texts, below as live records and
    // colours. A change must reach both, or the face shown and the face saved will differ.
    FaceCustomizationSaveData customizationSaveData;
    std::shared_ptr<EyesData> selectedEyesData;
    std::shared_ptr<PupilData> selectedPupilData;
    std::shared_ptr<EyesMakeupData> selectedEyesMakeupData;
    std::shared_ptr<MouthMakeupData> selectedMouthMakeupData;
    std::shared_ptr<FaceMakeupData> selectedFaceMakeupData;
    // These fixed starting values match the in-code defaults above, but a different default set by
    // a designer does not reach them by itself.
    eng::Color selectedEyebrowsColor = eng::Color::black();
    eng::Color selectedScleraColor = eng::Color::white();
    eng::Ref<eng::RendererMaterial> headMaterial, leftEarMaterial, rightEarMaterial, leftEyeMaterial, rightEyeMaterial,
        mouthMaterial;
    bool holdSaves = false;   // the stored text is unreadable and could not be kept aside
    eng::Subscription loadedSubscription;
};

}  // namespace bm

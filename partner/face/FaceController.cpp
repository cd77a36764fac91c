/*
 * Turns the chosen eyes, pupils, makeup and the skin's colours into shader properties on the head,
 * ear, eye and mouth materials, and keeps the choices in a save record. Start takes the materials
 * and waits for the game data; the restore then looks the saved choices up by unique ID and draws
 * the whole face. After that each Set...Data method stores its choice, updates the record and ends
 * in CommonData, which saves and refreshes. The Set...Customization methods write what does not
 * depend on the expression, while the Refresh... methods write what follows the animator relay.
 */
#include "partner/face/FaceController.h"

#include "framework/events/GameEvent.h"
#include "partner/bubble/FaceAnimatorController.h"
#include "partner/face/FaceDatabaseManager.h"
#include "partner/skin/SkinController.h"
#include "platform/core/Log.h"
#include "platform/ui/HtmlColor.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/registry/SaveDataManager.h"

namespace bm {

// The default colours go in first, so anything drawn before the game data arrives has usable
// values. The handler captures this, so the subscription must not outlast the controller.
void FaceController::Start() {
    selectedEyebrowsColor = defaultEyebrowsColor;
    selectedScleraColor = defaultScleraColor;
    TakeMaterials();
    if (onGameDataLoaded != nullptr) loadedSubscription = onGameDataLoaded->Subscribe([this] { OnGameDataLoaded(); });
}

// Without mesh references it logs and leaves the materials untaken. The methods that write
// properties test each material for null, so the rest of the face logic can still run.
void FaceController::TakeMaterials() {
    const BodyMeshReferences* body = bodyMeshReferences.Get();
    if (body == nullptr) {
        eng::Log::Error("<color=red>FaceController:</color> no body mesh references; the face is not drawn", gameObject()->name);
        return;
    }
    headMaterial = eng::RendererMaterial::Of(body->Head());
    leftEarMaterial = eng::RendererMaterial::Of(body->LeftEar());
    rightEarMaterial = eng::RendererMaterial::Of(body->RightEar());
    leftEyeMaterial = eng::RendererMaterial::Of(body->LeftEye());
    rightEyeMaterial = eng::RendererMaterial::Of(body->RightEye());
    mouthMaterial = eng::RendererMaterial::Of(body->Mouth());
}

// Never returns null, which lets callers dereference the result directly. The fallback serves both
// a missing skin controller and one that has no colours yet; being static, it outlives every face
// that points at it.
const SkinColorData* FaceController::SkinColors() const {
    static const SkinColorData fallback;   // a face without a skin controller keeps plain colours
    const SkinController* skin = skinController.Get();
    const SkinColorData* colors = skin != nullptr ? skin->SkinColorData() : nullptr;
    return colors != nullptr ? colors : &fallback;
}

// A database assigned to this face wins over the shared hub. The cast gives null when the hub's
// face database is of another type, so callers have to test the result.
FaceDatabaseManager* FaceController::Database() const {
    if (FaceDatabaseManager* own = faceDatabaseManager.Get()) return own;
    ItemDatabaseManager* hub = ItemDatabaseManager::Instance();
    return hub != nullptr ? dynamic_cast<FaceDatabaseManager*>(hub->Face()) : nullptr;
}

// ---- the full refresh ----

void FaceController::SetFaceCustomization() {
    // Covers the properties that do not change with the expression. The tile textures are not
    // among them, so the restore calls RefreshAllFaceTiles right afterwards.
    SetHeadCustomization();
    SetEyesCustomization();
    SetPupilsCustomization();
    SetEyebrowsCustomization();
    SetMouthCustomization();
    SetFaceMakeupCustomization();
    SetEyesMakeupCustomization();
    SetMouthMakeupCustomization();
}

void FaceController::SetHeadCustomization() {
    const SkinColorData& skin = *SkinColors();
    if (eng::MaterialProperties* head = HeadMaterial()) {
        head->SetColor("_SkinColor", skin.SkinColor());
        head->SetColor("_LinesColor", skin.SkinLinesColor());
        head->SetColor("_GradientColor", skin.FaceGradientColor());
    }
    // The ears take the same skin and line colours as the head, so they match it, but no gradient.
    for (eng::MaterialProperties* ear : {LeftEarMaterial(), RightEarMaterial()}) {
        if (ear == nullptr) continue;
        ear->SetColor("_SkinColor", skin.SkinColor());
        ear->SetColor("_LinesColor", skin.SkinLinesColor());
    }
}

// Writes colours only. The textures of the chosen eyes depend on the expression and are set by
// SetEyeTileMaterial.
void FaceController::SetEyesCustomization() {
    const SkinColorData& skin = *SkinColors();
    for (eng::MaterialProperties* eye : {LeftEyeMaterial(), RightEyeMaterial()}) {
        if (eye == nullptr) continue;
        eye->SetColor("_ScleraColor", selectedScleraColor);
        eye->SetColor("_ShineColor", shineColor);
        eye->SetColor("_EyeslashesColor", skin.EyeslashesColor());
        eye->SetColor("_SkinColor", skin.SkinColor());
    }
}

void FaceController::SetPupilsCustomization() { WritePupilTexture(); }

// The default texture stands for no choice at all. A chosen pupil whose record has no texture goes
// through OrEmpty and does not fall back to the default pupil.
void FaceController::WritePupilTexture() {
    const std::shared_ptr<const eng::Texture> texture =
        selectedPupilData ? OrEmpty(selectedPupilData->Texture()) : defaultPupilTexture;
    for (eng::MaterialProperties* eye : {LeftEyeMaterial(), RightEyeMaterial()})
        if (eye != nullptr) eye->SetTexture("_PupilTexture", texture);
}

void FaceController::SetEyebrowsCustomization() {
    for (eng::MaterialProperties* eye : {LeftEyeMaterial(), RightEyeMaterial()})
        if (eye != nullptr) eye->SetColor("_EyebrowColor", selectedEyebrowsColor);
}

void FaceController::SetMouthCustomization() {
    eng::MaterialProperties* mouth = MouthMaterial();
    // The mouth data is not read here, yet without it no colours are written at all.
    if (!mouthData || mouth == nullptr) return;
    const SkinColorData& skin = *SkinColors();
    mouth->SetColor("_TeethColor", skin.TeethColor());
    mouth->SetColor("_InsideColor", skin.InsideMouthColor());
    mouth->SetColor("_TongueColor", skin.TongueColor());
    mouth->SetColor("_LinesColor", skin.MouthLinesColor());
    mouth->SetColor("_SkinColor", skin.SkinColor());
}

void FaceController::SetFaceMakeupCustomization() {
    // With nothing selected the empty texture is written, not skipped; otherwise the makeup worn
    // before would stay on the head.
    if (eng::MaterialProperties* head = HeadMaterial())
        head->SetTexture("_MakeupTexture", selectedFaceMakeupData ? OrEmpty(selectedFaceMakeupData->Texture()) : emptyTexture);
}

namespace {

// Sets the three tint colours only. The makeup texture is a separate property, chosen by
// expression in the tile methods.
void WriteChannels(eng::MaterialProperties* material, const TiledMakeupData& makeup) {
    if (material == nullptr) return;
    material->SetColor("_MakeupRedColor", makeup.RedChannelColor());
    material->SetColor("_MakeupGreenColor", makeup.GreenChannelColor());
    material->SetColor("_MakeupBlueColor", makeup.BlueChannelColor());
}

}  // namespace

void FaceController::SetEyesMakeupCustomization() {
    // No makeup means no write, so tints set earlier remain on the eyes; what is drawn with them
    // depends on the makeup texture, which the tile refresh sets.
    if (!selectedEyesMakeupData) return;
    WriteChannels(LeftEyeMaterial(), *selectedEyesMakeupData);
    WriteChannels(RightEyeMaterial(), *selectedEyesMakeupData);
}

void FaceController::SetMouthMakeupCustomization() {
    if (!selectedMouthMakeupData) return;
    WriteChannels(MouthMaterial(), *selectedMouthMakeupData);
}

// ---- expression tiles ----

void FaceController::SetEyeTileMaterial(eng::MaterialProperties* material, EyeTileIndex index) {
    if (material == nullptr) return;
    // The eye and its makeup are looked up with the same index, so both show the same expression.
    // A missing record passes null to OrEmpty, and the write still happens, which replaces the
    // tile shown before.
    material->SetTexture("_EyesChannelsTexture", OrEmpty(selectedEyesData ? selectedEyesData->GetTexture(index) : nullptr));
    material->SetTexture("_MakeupTexture",
                         OrEmpty(selectedEyesMakeupData ? selectedEyesMakeupData->GetTexture(index) : nullptr));
}

void FaceController::SetEyebrowTileMaterial(eng::MaterialProperties* material, EyebrowTileIndex index) {
    if (material == nullptr) return;
    // Texture and mask share one index and have to change together, or the mask would belong to
    // another expression.
    material->SetTexture("_EyebrowTexture", OrEmpty(eyebrowsData ? eyebrowsData->GetTexture(index) : nullptr));
    material->SetTexture("_EyebrowMaskTexture", OrEmpty(eyebrowsData ? eyebrowsData->GetMaskTexture(index) : nullptr));
}

// The eyebrows have no material of their own: their tiles go on the eye material of the same side.
// Without a relay the brow rests at Neutral.
void FaceController::RefreshLeftEyebrowTile() {
    const FaceAnimatorController* relay = faceAnimatorController.Get();
    SetEyebrowTileMaterial(LeftEyeMaterial(), relay ? relay->leftEyebrowIndex : EyebrowTileIndex::Neutral);
}

void FaceController::RefreshRightEyebrowTile() {
    const FaceAnimatorController* relay = faceAnimatorController.Get();
    SetEyebrowTileMaterial(RightEyeMaterial(), relay ? relay->rightEyebrowIndex : EyebrowTileIndex::Neutral);
}

// Without a relay the eye is shown open, so a body that has no face animator still gets a complete
// face.
void FaceController::RefreshLeftEyeTile() {
    const FaceAnimatorController* relay = faceAnimatorController.Get();
    SetEyeTileMaterial(LeftEyeMaterial(), relay ? relay->leftEyeIndex : EyeTileIndex::Opened);
}

void FaceController::RefreshRightEyeTile() {
    const FaceAnimatorController* relay = faceAnimatorController.Get();
    SetEyeTileMaterial(RightEyeMaterial(), relay ? relay->rightEyeIndex : EyeTileIndex::Opened);
}

// Picks one index for both the mouth and its makeup, SmileClosed when there is no relay, so lips
// and colour stay on the same shape.
void FaceController::RefreshMouthTile() {
    eng::MaterialProperties* mouth = MouthMaterial();
    if (mouth == nullptr) return;
    const FaceAnimatorController* relay = faceAnimatorController.Get();
    const MouthTileIndex index = relay ? relay->mouthIndex : MouthTileIndex::SmileClosed;
    mouth->SetTexture("_MakeupTexture",
                      OrEmpty(selectedMouthMakeupData ? selectedMouthMakeupData->GetTexture(index) : nullptr));
    mouth->SetTexture("_MouthChannelsTexture", OrEmpty(mouthData ? mouthData->GetTexture(index) : nullptr));
}

// Rewrites the five tiles from the relay's current indices. Pupil offset and scale are not
// included; they have their own refresh methods.
void FaceController::RefreshAllFaceTiles() {
    RefreshLeftEyebrowTile();
    RefreshRightEyebrowTile();
    RefreshLeftEyeTile();
    RefreshRightEyeTile();
    RefreshMouthTile();
}

// The relay's offset is added to the pivot, each side on its own. With a pivot x of 0.10 and a
// relay x of 0.05 the shader gets 0.15; without a relay the offset is zero and the pupil sits at
// its pivot.
void FaceController::RefreshPupilsOffset() {
    const FaceAnimatorController* relay = faceAnimatorController.Get();
    const eng::Vector2 left = relay ? relay->LeftPupilOffsetWithLookAt() : eng::Vector2{};
    const eng::Vector2 right = relay ? relay->RightPupilOffsetWithLookAt() : eng::Vector2{};
    if (eng::MaterialProperties* eye = LeftEyeMaterial())
        eye->SetVector("_PupilOffset", {pivotLeftPupilOffset.x + left.x, pivotLeftPupilOffset.y + left.y, 0.f, 0.f});
    if (eng::MaterialProperties* eye = RightEyeMaterial())
        eye->SetVector("_PupilOffset", {pivotRightPupilOffset.x + right.x, pivotRightPupilOffset.y + right.y, 0.f, 0.f});
}

// Scale multiplies where the offset adds, so the neutral value is 1. A pivot scale of 0.8 and a
// relay scale of 1.5 give 1.2, and without a relay 0.8 is kept.
void FaceController::RefreshPupilsScale() {
    const FaceAnimatorController* relay = faceAnimatorController.Get();
    if (eng::MaterialProperties* eye = LeftEyeMaterial())
        eye->SetFloat("_PupilScale", pivotLeftPupilScale * (relay ? relay->leftPupilScale : 1.f));
    if (eng::MaterialProperties* eye = RightEyeMaterial())
        eye->SetFloat("_PupilScale", pivotRightPupilScale * (relay ? relay->rightPupilScale : 1.f));
}

// ---- choosing and removing ----

void FaceController::ClearRecentlyUnlocked(SellablePartnerItemData* data) {
    // Null is a normal argument here, because removing makeup runs its setter with nullptr.
    if (data != nullptr) data->SetRecentlyUnlocked(false);
}

// The common end of every setter, to be called once the selection and the save record are both up
// to date, since it saves and draws from them. It also writes the face makeup texture, which
// SetFaceMakeupData relies on because it draws nothing itself.
void FaceController::CommonData() {
    SetFaceMakeupCustomization();
    SaveInSaveManager();
    RefreshAllFaceTiles();
}

void FaceController::SetEyesData(std::shared_ptr<EyesData> data) {
    // The argument is empty after the move, so the lines below read the member instead.
    selectedEyesData = std::move(data);
    customizationSaveData.SetEyes(selectedEyesData.get());
    ClearRecentlyUnlocked(selectedEyesData.get());
    CommonData();
}

void FaceController::SetPupilData(std::shared_ptr<PupilData> data) {
    selectedPupilData = std::move(data);
    customizationSaveData.SetPupil(selectedPupilData.get());
    // Written here because CommonData does not reach the pupil: the tile refresh sets only the eye
    // and makeup textures.
    WritePupilTexture();
    ClearRecentlyUnlocked(selectedPupilData.get());
    CommonData();
}

void FaceController::SetEyesMakeupData(std::shared_ptr<EyesMakeupData> data) {
    selectedEyesMakeupData = std::move(data);
    customizationSaveData.SetEyesMakeup(selectedEyesMakeupData.get());
    ClearRecentlyUnlocked(selectedEyesMakeupData.get());
    CommonData();
}

void FaceController::SetMouthMakeupData(std::shared_ptr<MouthMakeupData> data) {
    selectedMouthMakeupData = std::move(data);
    customizationSaveData.SetMouthMakeup(selectedMouthMakeupData.get());
    ClearRecentlyUnlocked(selectedMouthMakeupData.get());
    CommonData();
}

void FaceController::SetFaceMakeupData(std::shared_ptr<FaceMakeupData> data) {
    selectedFaceMakeupData = std::move(data);
    customizationSaveData.SetFaceMakeup(selectedFaceMakeupData.get());
    ClearRecentlyUnlocked(selectedFaceMakeupData.get());
    CommonData();
}

void FaceController::RemoveEyesMakeupData() {
    selectedEyesMakeupData.reset();
    customizationSaveData.SetEyesMakeup(nullptr);
    // Removing is the same as choosing nothing: the setter runs with null, and its refresh
    // replaces the makeup texture on both eyes.
    SetEyesMakeupData(nullptr);
    RefreshAllFaceTiles();
    SaveInSaveManager();
}

void FaceController::RemoveMouthMakeupData() {
    selectedMouthMakeupData.reset();
    customizationSaveData.SetMouthMakeup(nullptr);
    SetMouthMakeupData(nullptr);
    RefreshAllFaceTiles();
    SaveInSaveManager();
}

void FaceController::RemoveFaceMakeupData() {
    selectedFaceMakeupData.reset();
    // Needs no selection to read, so the head is cleared directly with the same texture that
    // SetFaceMakeupCustomization uses when nothing is chosen.
    if (eng::MaterialProperties* head = HeadMaterial()) head->SetTexture("_MakeupTexture", emptyTexture);
    customizationSaveData.SetFaceMakeup(nullptr);
    SetFaceMakeupData(nullptr);
    RefreshAllFaceTiles();
    SaveInSaveManager();
}

// Leaves the eyes unselected; defaultEyesData is put in by the restore, not here.
void FaceController::RemoveEyesData() {
    selectedEyesData.reset();
    customizationSaveData.SetEyes(nullptr);
    SetEyesCustomization();
    RefreshAllFaceTiles();
    SaveInSaveManager();
}

void FaceController::RemovePupilData() {
    selectedPupilData.reset();
    customizationSaveData.SetPupil(nullptr);
    // Has to follow the reset: with the selection empty, this call puts the default pupil back.
    WritePupilTexture();
    RefreshAllFaceTiles();
    SaveInSaveManager();
}

std::shared_ptr<SellablePartnerItemData> FaceController::FindFaceDataInSavedData(
    const std::vector<std::shared_ptr<SellablePartnerItemData>>& dataList) const {
    // Returns the first entry that is worn in any of the five slots, compared by address, so an
    // equal copy of a record does not match. For a list of null, A and B with B as the chosen
    // pupil, null is skipped, A matches nothing and B is returned.
    for (const auto& record : dataList) {
        // Without this test a null entry would equal any slot that has nothing selected and count
        // as worn.
        if (!record) continue;
        const SellablePartnerItemData* r = record.get();
        if (r == selectedEyesData.get() || r == selectedPupilData.get() || r == selectedEyesMakeupData.get() ||
            r == selectedMouthMakeupData.get() || r == selectedFaceMakeupData.get())
            return record;
    }
    return nullptr;
}

void FaceController::SaveInSaveManager() {
    // Set by the restore when an unreadable record could not be copied aside. Choices still show
    // on the face, but nothing is written to storage.
    if (holdSaves) return;
    eng::Log::Info("Save Face, log needed for extra time, change later to Coroutine");
    // Value with an argument stores the text; without one, as in the restore, it reads it back.
    saveManagerVariable.Value(eng::RecordJson::ToJson(customizationSaveData));
}

// ---- restoring ----

eng::Color FaceController::ParseHexColorString(const std::string& value, eng::Color defaultColor) {
    // An empty value means no colour was stored, so the default is used without a warning. Other
    // text is expected without its hash sign: FF8800 is parsed as #FF8800.
    if (value.empty()) return defaultColor;
    const std::optional<eng::Color> parsed = eng::ParseHtmlColor("#" + value);
    if (!parsed) {
        eng::Log::Warning("<color=red>FaceController:</color> \"" + value + "\" is not a colour; the default is used");
        return defaultColor;
    }
    return *parsed;
}

void FaceController::OnGameDataLoaded() { StartRoutine(ReadFromSaveManagerOnGameDataLoadedEnumerator()); }

eng::Routine FaceController::ReadFromSaveManagerOnGameDataLoadedEnumerator() {
    // Puts the restore off to the end of the frame, so it works with whatever the rest of that
    // frame has set up.
    co_await eng::WaitForEndOfFrame{};
    const std::string text = saveManagerVariable.Value();
    // Both are reset before reading, so a second load keeps neither the earlier choices nor an
    // earlier hold on saving.
    customizationSaveData = FaceCustomizationSaveData{};
    holdSaves = false;
    if (!text.empty()) {
        // An unreadable record is kept aside; restoring never writes, so the stored text stays too.
        // When the copy is refused, the player's changes this run are not saved over the only copy.
        StoredRecord<FaceCustomizationSaveData> stored =
            ReadStoredRecord<FaceCustomizationSaveData>(text, UnreadableKey, "FacePreferences");
        // When nothing could be read, the blank record from above stays in place and the lookups
        // below end in defaults or empty slots.
        if (stored.record) customizationSaveData = std::move(*stored.record);
        holdSaves = !stored.kept;
    }
    selectedEyebrowsColor = ParseHexColorString(customizationSaveData.GetEyebrowsColor(), defaultEyebrowsColor);
    selectedScleraColor = ParseHexColorString(customizationSaveData.GetScleraColor(), defaultScleraColor);

    const FaceDatabaseManager* database = Database();
    // Takes the getter as a member pointer, so one guard serves all five kinds of item: no
    // database or no stored ID gives null.
    auto lookup = [database](auto getter, const std::string& id) {
        return database != nullptr && !id.empty() ? (database->*getter)(id) : nullptr;
    };
    // The selections are assigned directly and not through the setters, which would save each one
    // and clear its recently unlocked mark just for loading it.
    selectedEyesData = lookup(&FaceDatabaseManager::GetEyeDataByUniqueID, customizationSaveData.GetEyesUniqueID());
    // Only the eyes get a default record. An empty pupil slot is handled by WritePupilTexture, and
    // empty makeup simply means none is worn.
    if (!selectedEyesData) selectedEyesData = defaultEyesData;
    selectedEyesMakeupData =
        lookup(&FaceDatabaseManager::GetEyeMakeupDataByUniqueID, customizationSaveData.GetEyesMakeupUniqueID());
    selectedPupilData = lookup(&FaceDatabaseManager::GetPupilDataByUniqueID, customizationSaveData.GetPupilUniqueID());
    selectedMouthMakeupData =
        lookup(&FaceDatabaseManager::GetMouthMakeupDataByUniqueID, customizationSaveData.GetMouthMakeupUniqueID());
    selectedFaceMakeupData =
        lookup(&FaceDatabaseManager::GetFaceMakeupDataByUniqueID, customizationSaveData.GetFaceMakeupUniqueID());

    // Drawing waits until all selections are in place, so the face goes from its old look to the
    // restored one in a single pass.
    SetFaceCustomization();
    RefreshAllFaceTiles();
}

}  // namespace bm

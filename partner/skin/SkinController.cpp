/*
 * Applies a chosen skin colour or decoration to a body and, for the partner, stores the choice.
 * Both setters follow one path: remember the selection, write shader properties to the body's
 * renderers, update the save record, then write that record as JSON. The restore goes through the
 * same setters once the game data has loaded, so a restored skin gets the same treatment as a
 * newly chosen one. The holdSaves flag links the two: the restore sets it, and SaveInSaveManager
 * obeys it.
 */
#include "partner/skin/SkinController.h"

#include "framework/events/GameEvent.h"
#include "partner/face/FaceController.h"
#include "partner/skin/SkinDatabaseManager.h"
#include "platform/core/Log.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/registry/SaveDataManager.h"

namespace bm {

// Without the event nothing is subscribed, and the saved skin is not restored on its own.
void SkinController::Start() {
    if (onGameDataLoaded != nullptr) loadedSubscription = onGameDataLoaded->Subscribe([this] { OnGameDataLoaded(); });
}

// A directly assigned database wins over the hub's. The result is null when there is no hub or its
// skin catalogue is of another type, so callers must check it.
SkinDatabaseManager* SkinController::Database() const {
    if (SkinDatabaseManager* own = skinDatabaseManager.Get()) return own;
    ItemDatabaseManager* hub = ItemDatabaseManager::Instance();
    return hub != nullptr ? dynamic_cast<SkinDatabaseManager*>(hub->Skin()) : nullptr;
}

// One property block serves all the renderers in turn, so `write` should set only the properties
// it owns. SetSkinColor, for example, sets _SkinColor and _LinesColor, and each mesh keeps its own
// _DecorationTexture. Without a body `write` never runs, and a missing mesh is skipped.
template <class F>
void SkinController::ForEachBodyRenderer(F write) {
    const BodyMeshReferences* body = bodyMeshReferences.Get();
    if (body == nullptr) return;
    for (int i = 0; i < kBodyRendererCount; ++i) {
        eng::SkinnedMeshRenderer* renderer = body->BelowHead(i);
        if (renderer == nullptr) continue;
        // Read first, so the properties this write leaves alone (the clothing's paint layers too) survive.
        renderer->GetPropertyBlock(materialPropertyBlock);
        write(materialPropertyBlock);
        renderer->SetPropertyBlock(materialPropertyBlock);
    }
}

// Null is ignored, so an id that finds no record leaves the selection, the look and the save as
// they were.
void SkinController::SetSkinColor(std::shared_ptr<bm::SkinColorData> data) {
    if (!data) return;
    selectedSkinColorData = std::move(data);
    if (!isMannequin && partner != nullptr) {
        partner->TriggerWearReaction(DressupAnimationType::Full);
        partner->PlayPoofParticles(PoofSpot::Head);
        partner->PlayPoofParticles(PoofSpot::Top);
        partner->PlayPoofParticles(PoofSpot::Bottom);
    }
    // The selection must already be set here: the face gets no colour argument, and the clothing
    // gets only this controller to read from.
    if (FaceController* face = faceController.Get()) face->SetFaceCustomization();
    if (auto* clothing = dynamic_cast<SkinColorConsumer*>(clothingController.Get())) clothing->OnSkinColorUpdated(*this);
    const eng::Color skin = selectedSkinColorData->SkinColor();
    const eng::Color lines = selectedSkinColorData->SkinLinesColor();
    ForEachBodyRenderer([&](eng::MaterialPropertyBlock& block) {
        block.SetColor("_SkinColor", skin);
        block.SetColor("_LinesColor", lines);
    });
    skinSaveData.SetSkinColor(selectedSkinColorData.get());
    selectedSkinColorData->SetRecentlyUnlocked(false);
    SaveInSaveManager();
}

void SkinController::SetSkinDecoration(std::shared_ptr<SkinDecorationData> data) {
    if (!data) return;
    selectedSkinDecorationData = std::move(data);
    // The bm:: is needed because inside this class the plain name SkinColorData means the method.
    const bm::SkinColorData* colors = SkinColorData();
    const eng::Color color = selectedSkinDecorationData->DoesItUseBodyColor() && colors != nullptr
                                 ? colors->SkinLinesColor()
                                 : eng::Color::white();
    // Fetched once before the loop, since the first call may load the texture from its resource
    // path.
    const std::shared_ptr<const eng::Texture> texture = selectedSkinDecorationData->Texture();
    ForEachBodyRenderer([&](eng::MaterialPropertyBlock& block) {
        block.SetColor("_DecorationColor", color);
        block.SetTexture("_DecorationTexture", texture);
    });
    skinSaveData.SetSkinDecoration(selectedSkinDecorationData.get());
    selectedSkinDecorationData->SetRecentlyUnlocked(false);
    SaveInSaveManager();
}

void SkinController::SetDefaultSkinColor() {
    SetSkinColor(defaultSkinColorData);
    SaveInSaveManager();
}

// Compares pointers, not ids, with the current selection rather than the save record. The null
// test matters: a null entry would otherwise match a selection that is still unset.
std::shared_ptr<SellablePartnerItemData> SkinController::FindSkinInSavedData(
    const std::vector<std::shared_ptr<SellablePartnerItemData>>& dataList) const {
    for (const auto& record : dataList)
        if (record && (record.get() == selectedSkinColorData.get() || record.get() == selectedSkinDecorationData.get()))
            return record;
    return nullptr;
}

void SkinController::SaveInSaveManager() {
    // A mannequin shows the player's skin; the player's record is the partner's to write.
    if (isMannequin || holdSaves) return;
    eng::Log::Info("Save Skin, log needed for extra time, change later to Coroutine");
    saveManagerVariable.Value(eng::RecordJson::ToJson(skinSaveData));
}

void SkinController::OnGameDataLoaded() { StartRoutine(ReadFromSaveManagerOnGameDataLoadedEnumerator()); }

eng::Routine SkinController::ReadFromSaveManagerOnGameDataLoadedEnumerator() {
    co_await eng::WaitForEndOfFrame{};
    co_await ReadFromSaveManager();
}

eng::Routine SkinController::ReadFromSaveManager() {
    const std::string text = saveManagerVariable.Value();
    // The record is replaced whole before any setter runs, so the save made by SetSkinColor still
    // carries the stored decoration.
    skinSaveData = SkinSaveData{};
    StoredRecord<SkinSaveData> stored;
    if (!text.empty()) {
        stored = ReadStoredRecord<SkinSaveData>(text, UnreadableKey, "SkinPreferences");
        if (stored.record) skinSaveData = std::move(*stored.record);
    }
    co_await eng::WaitForEndOfFrame{};
    // Over an unreadable record the defaults are shown but not written: the stored text stays
    // until the player chooses a skin, or for the whole run when it could not be kept aside.
    const bool unreadable = !text.empty() && !stored.record;
    holdSaves = unreadable;
    const std::string colorId = skinSaveData.GetSkinColorUniqueId();
    const std::string decorationId = skinSaveData.GetSkinDecorationUniqueId();
    const SkinDatabaseManager* database = Database();
    if (colorId.empty()) SetSkinColor(defaultSkinColorData);
    else if (database != nullptr) SetSkinColor(database->GetSkinColorDataByUniqueID(colorId));
    // The colour is restored first because a decoration that uses the body colour reads its lines
    // colour from the selected skin.
    if (!decorationId.empty() && database != nullptr)
        SetSkinDecoration(database->GetSkinDecorationDataByUniqueID(decorationId));
    holdSaves = !stored.kept;
}

}  // namespace bm

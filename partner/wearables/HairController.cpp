/*
 * Puts a hair model on a body, paints it and keeps the partner's choice in a saved record. The
 * base controller does the visible work and leaves saving alone; HairController adds the reactions
 * and the writes. Restoring calls the base steps directly, style before colour, because painting
 * needs a worn model. Accessories decide whether a newly worn style is hidden, half or full.
 */
#include "partner/wearables/HairController.h"

#include "framework/events/GameEvent.h"
#include "partner/wearables/AccessoriesController.h"
#include "partner/wearables/HairDatabaseManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Models.h"
#include "platform/engine/Template.h"

namespace bm {
namespace {

void LogMissingModel(const HairData& data) {
    eng::Log::Error("<color=red>ACCESSORIES CONTROLLER: " + data.name + " doesn't have a prefab instance</color>");
}

}  // namespace

// ---- HairGameObject ----

void HairGameObject::Occlude(bool occlude) {
    // Hiding leaves isHalfVersionActive untouched, and that is how showing the hair again knows
    // which version to enable. A half style hidden by a helmet comes back as half.
    if (occlude) {
        if (fullMeshRenderer) fullMeshRenderer->SetEnabled(false);
        if (halfMeshRenderer) halfMeshRenderer->SetEnabled(false);
    } else if (!isHalfVersionActive) {
        if (fullMeshRenderer) fullMeshRenderer->SetEnabled(true);
    } else if (halfMeshRenderer) {
        halfMeshRenderer->SetEnabled(true);
    }
}

void HairGameObject::SwitchToFullVersion() {
    isHalfVersionActive = false;
    if (fullMeshRenderer) fullMeshRenderer->SetEnabled(true);
    if (halfMeshRenderer) halfMeshRenderer->SetEnabled(false);
}

void HairGameObject::SwitchToHalfVersion() {
    // A style without a short model shows its full one: left as it was, a style hidden under a
    // helmet would stay hidden under the hat that replaced it.
    if (!halfMeshRenderer) {
        SwitchToFullVersion();
        return;
    }
    isHalfVersionActive = true;
    if (fullMeshRenderer) fullMeshRenderer->SetEnabled(false);
    halfMeshRenderer->SetEnabled(true);
}

bool RegisterHairTemplateType() {
    eng::TemplateTypes::Register<HairGameObject>("HairGameObject", [](HairGameObject& h, const eng::TemplateValues& v) {
        h.fullMeshRenderer = v.Find<eng::SkinnedMeshRenderer>("fullMeshRenderer");
        h.halfMeshRenderer = v.Find<eng::SkinnedMeshRenderer>("halfMeshRenderer");
    });
    return true;
}

// ---- BaseHairController ----

void BaseHairController::Paint(std::shared_ptr<HairColorData> data) {
    HairGameObject* hair = hairGameObject.Get();
    if (hair == nullptr) return;
    // A null colour means the default one. If there is no default either, the selection becomes
    // null and the model keeps the colours it has.
    if (!data) data = defaultHairColorData;
    selectedHairColorData = data;
    if (!data) return;
    for (eng::SkinnedMeshRenderer* renderer : {hair->FullMeshRenderer(), hair->HalfMeshRenderer()}) {
        if (renderer == nullptr) continue;
        // Each renderer has its own overrides, so the shared block is reloaded per renderer;
        // otherwise values from the full model would carry over to the half one.
        renderer->GetPropertyBlock(materialPropertyBlock);
        materialPropertyBlock.SetColor("_Color", data->Color());
        materialPropertyBlock.SetColor("_DetailsRedColor", data->DetailsRedChannelColor());
        materialPropertyBlock.SetColor("_DetailsGreenColor", data->DetailsGreenChannelColor());
        materialPropertyBlock.SetColor("_DetailsBlueColor", data->DetailsBlueChannelColor());
        materialPropertyBlock.SetColor("_DecorationRedColor", data->DecorationRedChannelColor());
        materialPropertyBlock.SetColor("_DecorationGreenColor", data->DecorationGreenChannelColor());
        materialPropertyBlock.SetColor("_DecorationBlueColor", data->DecorationBlueChannelColor());
        renderer->SetPropertyBlock(materialPropertyBlock);
    }
}

void BaseHairController::Wear(const std::shared_ptr<HairData>& data) {
    if (!data) return;
    // Checked before anything changes, so a record without a prefab leaves the present hair and
    // selection in place.
    const std::shared_ptr<eng::Template> prefab = data->InstanceablePrefab();
    if (!prefab) {
        LogMissingModel(*data);
        return;
    }
    selectedHairData = data;
    if (HairGameObject* old = hairGameObject.Get()) eng::DeactivateAndDestroyNextFrame(old->gameObject());
    // Cleared before the new model is made, so the controller no longer refers to the model being
    // destroyed.
    hairGameObject.Reset();
    eng::GameObject* made = headBone ? eng::InstantiateUnderBone(*prefab, *headBone) : eng::Instantiate(*prefab);
    hairGameObject = made != nullptr ? made->GetComponent<HairGameObject>() : nullptr;
    if (BaseAccessoriesController* accessories = accessoriesController.Get()) {
        // Full occlusion is asked about first and wins over clipping. The new model's half flag is
        // then still false, so lifting the occlusion shows the full version.
        if (accessories->IsOccludingHair()) Occlude(true);
        else if (accessories->IsClippingHalfHair()) SwitchToHalfVersion();
        else SwitchToFullVersion();
    } else {
        SwitchToFullVersion();
    }
    // A new model carries none of the old one's overrides, so the selected colour is applied
    // again. With none selected, Paint picks the default.
    Paint(selectedHairColorData);
}

// The colour selection is kept on purpose of the next Wear, which paints the new style with it.
void BaseHairController::RemoveHair() {
    if (HairGameObject* hair = hairGameObject.Get()) {
        eng::DeactivateAndDestroyNextFrame(hair->gameObject());
        hairGameObject.Reset();
        selectedHairData.reset();
    }
}

void BaseHairController::Occlude(bool occlude) {
    if (HairGameObject* hair = hairGameObject.Get()) hair->Occlude(occlude);
}
void BaseHairController::SwitchToHalfVersion() {
    if (HairGameObject* hair = hairGameObject.Get()) hair->SwitchToHalfVersion();
}
void BaseHairController::SwitchToFullVersion() {
    if (HairGameObject* hair = hairGameObject.Get()) hair->SwitchToFullVersion();
}

// ---- HairController ----

void HairController::Start() {
    // The event must be assigned before Start runs; with a null event nothing is subscribed and
    // the saved hair is not restored from here.
    if (onGameDataLoaded != nullptr) loadedSubscription = onGameDataLoaded->Subscribe([this] { OnGameDataLoaded(); });
}

void HairController::Wear(const std::shared_ptr<HairData>& data) {
    if (!data) return;
    BaseHairController::Wear(data);
    data->SetRecentlyUnlocked(false);
    if (partner != nullptr) {
        partner->PlayPoofParticles(PoofSpot::Head);
        partner->PlaySquash();
    }
    // The base call reports no result, so the prefab is checked again: a style that could not be
    // put on must not replace the saved one.
    if (!data->InstanceablePrefab()) {
        LogMissingModel(*data);
        return;
    }
    hairSaveData.SetHair(data.get());
    SaveInSaveManager();
}

void HairController::Paint(std::shared_ptr<HairColorData> data, bool save) {
    if (WornHair() == nullptr) return;
    // The base takes its own copy of the pointer, so a default chosen there does not come back.
    // For null data the model shows the default while the saved record receives null.
    BaseHairController::Paint(data);
    hairSaveData.SetHairColor(data.get());
    if (data) data->SetRecentlyUnlocked(false);
    // Without save the record changes in memory only and is written by the next SaveInSaveManager,
    // for instance after a Wear.
    if (save) SaveInSaveManager();
}

void HairController::RemoveHair() {
    BaseHairController::RemoveHair();
    // Runs even when no model was worn, so the saved style is cleared in either case. The saved
    // colour is not touched.
    hairSaveData.SetHair(nullptr);
    SaveInSaveManager();
}

// Compares by identity with the current selection, not with the saved ids, so a copy of a record
// does not match. The first hit in list order wins, be it style or colour.
std::shared_ptr<SellablePartnerItemData> HairController::FindHairInSavedData(
    const std::vector<std::shared_ptr<SellablePartnerItemData>>& list) const {
    for (const auto& item : list) {
        if (!item) continue;
        if (item.get() == selectedHairColorData.get() || item.get() == selectedHairData.get()) return item;
    }
    return nullptr;
}

void HairController::SaveInSaveManager() { saveManagerVariable.Value(eng::RecordJson::ToJson(hairSaveData)); }

void HairController::OnGameDataLoaded() { StartRoutine(ReadFromSaveManagerOnGameDataLoadedEnumerator()); }

eng::Routine HairController::ReadFromSaveManagerOnGameDataLoadedEnumerator() {
    co_await eng::WaitForEndOfFrame{};
    co_await ReadFromSaveManager();
}

eng::Routine HairController::ReadFromSaveManager() {
    const std::string text = saveManagerVariable.Value();
    // Reset first, so empty or unreadable text leaves a default record instead of the previous
    // one.
    hairSaveData = HairSaveData{};
    if (!text.empty()) {
        if (auto record = eng::RecordJson::FromJson<HairSaveData>(text)) hairSaveData = *record;
        else eng::Log::Warning("<color=yellow>HAIR CONTROLLER:</color> the saved hair does not read; none is worn");
    }
    co_await eng::WaitForEndOfFrame{};
    // The ids are read after the wait, so a change made to the record during that frame is
    // honoured.
    const std::string styleId = hairSaveData.GetHairDataID();
    const std::string colorId = hairSaveData.GetHairColorDataID();
    co_await eng::WaitForEndOfFrame{};
    HairDatabaseManager* catalogue = hairDatabase.Get();
    if (catalogue == nullptr) co_return;
    if (!styleId.empty()) {
        selectedHairData = catalogue->GetHairDataByUniqueID(styleId);
        // The qualified call bypasses the override: restoring plays no poof or squash, clears no
        // new-item mark and writes nothing back.
        if (selectedHairData) BaseHairController::Wear(selectedHairData);
    }
    // Comes after the style because Paint returns at once when no hair is worn. Wear has already
    // painted the model with the earlier selection or the default, and the saved colour now
    // replaces that.
    if (!colorId.empty()) {
        selectedHairColorData = catalogue->GetHairColorDataByUniqueID(colorId);
        if (selectedHairColorData) BaseHairController::Paint(selectedHairColorData);
    }
}

}  // namespace bm

/*
 * Puts accessory models on a body's bones, keeps one per slot and settles conflicts between them.
 * Attach does the work in a fixed order: create the model, fill the slot, take off excluded
 * accessories, then recompute what is hidden. The partner's controller adds effects and saving
 * around it by overriding Wear and Remove, and its restore feeds saved ids back through Wear. The
 * slot map holds what is worn, and the save record is kept in step with it.
 */
#include "partner/wearables/AccessoriesController.h"

#include <algorithm>

#include "framework/events/GameEvent.h"
#include "partner/wearables/AccessoriesControllerDatabaseManager.h"
#include "partner/wearables/HairController.h"
#include "platform/core/Log.h"
#include "platform/engine/Models.h"

namespace bm {

// ---- BaseAccessoriesController ----

eng::GameObject* BaseAccessoriesController::BoneFor(AccessoryType type) const {
    // Back and Tail have their own bones; every other type goes on the head.
    if (type == AccessoryType::Back) return backBone.Get();
    if (type == AccessoryType::Tail) return tailBone.Get();
    return headBone.Get();
}

// Drops the result of Attach; the partner's override needs it to decide whether to save.
void BaseAccessoriesController::Wear(const std::shared_ptr<AccessoryData>& data) { Attach(data); }

bool BaseAccessoriesController::Attach(const std::shared_ptr<AccessoryData>& data) {
    if (!data) return false;
    const std::shared_ptr<eng::Template> prefab = data->InstanceablePrefab();
    // Checked before the slot is touched, so a record without a model leaves the accessory already
    // worn there in place.
    if (!prefab) {
        eng::Log::Error("<color=red>ACCESSORIES CONTROLLER: " + data->name + " doesn't have a prefab instance</color>");
        return false;
    }
    eng::GameObject* bone = BoneFor(data->Type());
    // With no bone assigned the model is still created, only without a parent bone.
    eng::GameObject* made = bone != nullptr ? eng::InstantiateUnderBone(*prefab, *bone) : eng::Instantiate(*prefab);
    auto slot = accessoriesInstances.find(data->Type());
    if (slot != accessoriesInstances.end()) {
        eng::DeactivateAndDestroyNextFrame(slot->second.gameObject.Get());
        slot->second = {data, made};
    } else {
        accessoriesInstances.emplace(data->Type(), AccessoryInstance{data, made});
    }
    // Exclusion runs before occlusion, so the hidden parts are worked out from the accessories
    // that remain.
    EvaluateAccessoriesExclusion(data);
    EvaluateHeadOcclusion();
    return true;
}

// Exclusion works both ways: a worn accessory goes if its hierarchy names the new type, or if the
// new one's hierarchy names its type and that type is facial. For example, a new Hat that lists
// Ears takes off the worn Ears accessory.
void BaseAccessoriesController::EvaluateAccessoriesExclusion(const std::shared_ptr<AccessoryData>& data) {
    if (!data) return;
    // A range test, so it depends on the enum's order: inserting a type between Ears and Hat makes
    // it facial.
    const auto facial = [](AccessoryType t) { return t >= AccessoryType::Ears && t <= AccessoryType::Hat; };
    // Collected first because Remove erases from the map these loops walk. An accessory matched by
    // both loops appears twice, and its second removal finds the slot already empty.
    std::vector<std::shared_ptr<AccessoryData>> matches;
    for (const auto& [type, worn] : accessoriesInstances)
        if (worn.data != data && worn.data->AccesoriesOcclusionHierarchy().Has(data->Type())) matches.push_back(worn.data);
    for (const auto& [type, worn] : accessoriesInstances)
        if (worn.data != data && facial(type) && data->AccesoriesOcclusionHierarchy().Has(type)) matches.push_back(worn.data);
    // Remove is virtual, so on the partner this also clears the excluded slot in the save. Passing
    // false skips the occlusion pass, which Attach runs once afterwards.
    for (const auto& worn : matches) Remove(worn, false);
}

void BaseAccessoriesController::EvaluateHeadOcclusion() {
    // Recomputed from nothing each time, so taking off the last accessory that hid the ears shows
    // them again.
    isOccludingHead = isOccludingEars = isOccludingHair = isClippingHalfHair = false;
    for (const auto& [type, worn] : accessoriesInstances) {
        isOccludingHead = isOccludingHead || worn.data->DoesItOccludeHead();
        isOccludingEars = isOccludingEars || worn.data->DoesItOccludeEars();
        isOccludingHair = isOccludingHair || worn.data->DoesItOccludeHair();
        isClippingHalfHair = isClippingHalfHair || worn.data->DoesItClippingWithHalfHair();
    }
    if (BodyMeshReferences* body = bodyMeshReferences.Get()) {
        for (eng::SkinnedMeshRenderer* ear : {body->LeftEar(), body->RightEar()})
            if (ear != nullptr) ear->SetEnabled(!isOccludingEars);
        for (eng::SkinnedMeshRenderer* face : {body->Head(), body->LeftEye(), body->RightEye(), body->Mouth()})
            if (face != nullptr) face->SetEnabled(!isOccludingHead);
    }
    if (BaseHairController* hair = hairController.Get()) {
        // Full occlusion takes precedence over shortening: with one accessory that hides the hair
        // and another that clips it, the hair is occluded.
        if (isOccludingHair) hair->Occlude(true);
        else if (isClippingHalfHair) hair->SwitchToHalfVersion();
        else hair->SwitchToFullVersion();
    }
}

// The slot is found by type alone. The record is taken by value, so it stays alive even if the
// erased slot held the last other reference.
void BaseAccessoriesController::Remove(std::shared_ptr<AccessoryData> data, bool evaluateHeadOcclusion) {
    if (!data) return;
    const auto slot = accessoriesInstances.find(data->Type());
    if (slot != accessoriesInstances.end()) {
        eng::DeactivateAndDestroyNextFrame(slot->second.gameObject.Get());
        accessoriesInstances.erase(slot);
    }
    if (evaluateHeadOcclusion) EvaluateHeadOcclusion();
}

// ---- AccessoriesController ----

void AccessoriesController::Start() {
    if (onGameDataLoaded != nullptr) loadedSubscription = onGameDataLoaded->Subscribe([this] { OnGameDataLoaded(); });
}

// The reaction plays and the new mark is cleared even when no model could be attached; only the
// save depends on success.
void AccessoriesController::Wear(const std::shared_ptr<AccessoryData>& data) {
    if (!data) return;
    const bool attached = Attach(data);
    if (partner != nullptr) {
        switch (data->Type()) {
            case AccessoryType::Back:
                partner->PlayPoofParticles(PoofSpot::Top);
                partner->TriggerWearReaction(DressupAnimationType::Back);
                break;
            case AccessoryType::Tail:
                partner->PlayPoofParticles(PoofSpot::Bottom);
                partner->TriggerWearReaction(DressupAnimationType::Tail);
                break;
            default:
                partner->PlayPoofParticles(PoofSpot::Head);
                partner->PlaySquash();
                break;
        }
    }
    data->SetRecentlyUnlocked(false);
    // An accessory that could not be put on is not saved as worn: the save would claim what the
    // body does not show.
    if (!attached) return;
    SetSaveData(data.get(), data->Type());
    SaveInSaveManager();
}

// Saves on each call, including those made by the exclusion step, so one Wear can write the record
// several times.
void AccessoriesController::Remove(std::shared_ptr<AccessoryData> data, bool evaluateHeadOcclusion) {
    BaseAccessoriesController::Remove(data, evaluateHeadOcclusion);
    if (!data) return;
    SetSaveData(nullptr, data->Type());
    SaveInSaveManager();
}

std::vector<std::shared_ptr<AccessoryData>> AccessoriesController::AccessoriesStored() const {
    std::vector<std::shared_ptr<AccessoryData>> list;
    for (const auto& [type, worn] : AccessoriesInstances()) list.push_back(worn.data);
    return list;
}

// Searches what is worn, not the save record, and compares by pointer. If several match, the first
// in slot order is returned, whatever the order of the list.
std::shared_ptr<AccessoryData> AccessoriesController::FindAccessoryDatainSavedData(
    const std::vector<std::shared_ptr<SellablePartnerItemData>>& list) const {
    for (const auto& [type, worn] : AccessoriesInstances())
        if (std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.get() == worn.data.get(); }))
            return worn.data;
    return nullptr;
}

// Remove passes null as data, which is why the type is a separate argument.
void AccessoriesController::SetSaveData(const AccessoryData* data, AccessoryType type) {
    switch (type) {
        case AccessoryType::Ears: accessoriesSaveData.SetEarsAccessory(data); break;
        case AccessoryType::Eyes: accessoriesSaveData.SetEyesAccessory(data); break;
        case AccessoryType::LowerFace: accessoriesSaveData.SetLowerFaceAccessory(data); break;
        case AccessoryType::Face: accessoriesSaveData.SetFaceAccessory(data); break;
        case AccessoryType::Hat: accessoriesSaveData.SetHatAccessory(data); break;
        case AccessoryType::Helmet: accessoriesSaveData.SetHelmetAccessory(data); break;
        case AccessoryType::Back: accessoriesSaveData.SetBackAccessory(data); break;
        case AccessoryType::Tail: accessoriesSaveData.SetTailAccessory(data); break;
        case AccessoryType::None: break;
    }
}

void AccessoriesController::SaveInSaveManager() {
    eng::Log::Info("Save Accessories, log needed for extra time, change later to Coroutine");
    saveManagerVariable.Value(eng::RecordJson::ToJson(accessoriesSaveData));
}

void AccessoriesController::OnGameDataLoaded() { StartRoutine(ReadFromSaveManagerOnGameDataLoadedEnumerator()); }

eng::Routine AccessoriesController::ReadFromSaveManagerOnGameDataLoadedEnumerator() {
    co_await ReadFromSaveManager();
}

eng::Routine AccessoriesController::ReadFromSaveManager() {
    const std::string text = saveManagerVariable.Value();
    accessoriesSaveData = AccessorySaveData{};
    if (!text.empty()) {
        if (auto record = eng::RecordJson::FromJson<AccessorySaveData>(text)) accessoriesSaveData = *record;
        else eng::Log::Warning("<color=yellow>ACCESSORIES CONTROLLER:</color> the saved accessories do not read; none are worn");
    }
    co_await eng::WaitForEndOfFrame{};
    // The ids are copied out first because Wear rewrites the record as it goes. If the saved Hat
    // excludes the saved Ears, wearing the Hat clears the Ears entry while this loop is still
    // running.
    const std::pair<AccessoryType, std::string> slots[] = {
        {AccessoryType::Ears, accessoriesSaveData.GetEarAccessoryID()},
        {AccessoryType::Eyes, accessoriesSaveData.GetEyesAccessoryID()},
        {AccessoryType::LowerFace, accessoriesSaveData.GetLowerFaceAccessoryID()},
        {AccessoryType::Face, accessoriesSaveData.GetFaceAccessoryID()},
        {AccessoryType::Hat, accessoriesSaveData.GetHatAccessoryID()},
        {AccessoryType::Helmet, accessoriesSaveData.GetHelmetAccessoryID()},
        {AccessoryType::Back, accessoriesSaveData.GetBackAccessoryID()},
        {AccessoryType::Tail, accessoriesSaveData.GetTailAccessoryID()}};
    co_await eng::WaitForEndOfFrame{};
    // Fetched after the last wait, so no raw pointer to the database is held across a frame.
    AccessoriesControllerDatabaseManager* catalogue = accessoriesDatabase.Get();
    if (catalogue == nullptr) co_return;
    for (const auto& [type, id] : slots) {
        if (id.empty()) continue;
        const AccessoriesControllerDatabaseManager::List* list = catalogue->ListOf(type);
        // An id that finds no record is skipped, and since no setter runs for it, it stays in the
        // save record. Going through Wear means that restored accessories also play their effects
        // and are saved again.
        if (auto record = list != nullptr ? AccessoriesControllerDatabaseManager::GetDataUniqueID(*list, id) : nullptr)
            Wear(record);
    }
}

}  // namespace bm

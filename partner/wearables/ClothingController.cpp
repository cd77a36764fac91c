/*
 * Dresses a body and keeps its look in step with what is worn. Wear starts a routine that makes
 * the model, clears conflicting items over several frames and then adds the new item to
 * clothingInstances. A recalculation derives hidden parts, paint layers and short models from that
 * set alone. The partner's controller overrides the wear routine and Remove to add reactions and a
 * save record, so removals made inside the base also empty save slots. Restoring a save goes back
 * through Wear with saving off.
 */
#include "partner/wearables/ClothingController.h"

#include <algorithm>

#include "framework/events/GameEvent.h"
#include "partner/wearables/ClothingDatabaseManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Models.h"

namespace bm {
namespace {

// Indexed by paint layer: a record with body paint priority 0 lands in _TextureLayer1, priority 2
// in _TextureLayer3.
constexpr const char* kLayerProperties[3] = {"_TextureLayer1", "_TextureLayer2", "_TextureLayer3"};

}  // namespace

// ---- BaseClothingController ----

void BaseClothingController::Awake() { BuildBodyPaint(); }

// Entry i belongs to body part i, and the recalculation indexes by that rule, so a part must get
// its entry even if it has no renderer. Without body references the map stays empty, which makes
// BodyPaintDictionary try again later.
void BaseClothingController::BuildBodyPaint() {
    bodyPaintDictionary.clear();
    if (!bodyMeshReferences) return;
    for (int part = 0; part < BodyHierarchy::kPartCount; ++part)
        bodyPaintDictionary.push_back({bodyMeshReferences->BelowHead(part), {emptyTexture, emptyTexture, emptyTexture}});
}

const std::vector<BaseClothingController::BodyPaint>& BaseClothingController::BodyPaintDictionary() {
    // The body's references may be set after creation (scene data); the map follows them.
    if (bodyPaintDictionary.empty()) BuildBodyPaint();
    return bodyPaintDictionary;
}

void BaseClothingController::Wear(std::shared_ptr<ClothingData> data, eng::GameObject* parent, bool saveData) {
    // WearEnumerator is virtual, so a partner runs its own version. The parent travels as a Ref
    // because the routine lasts several frames; it is tested again just before use, and an empty
    // one falls back to the hip bone.
    StartRoutine(WearEnumerator(std::move(data), eng::Ref<eng::GameObject>(parent), saveData));
}

std::vector<BaseClothingController::Worn>::iterator BaseClothingController::FindWorn(ClothingType type) {
    // The iterator returned is good only until the set changes. Other routines can change it
    // during a wait, so callers search again after each co_await.
    auto last = clothingInstances.end();
    for (auto it = clothingInstances.begin(); it != clothingInstances.end(); ++it)
        if (it->first->Type() == type) last = it;
    return last;
}

void BaseClothingController::TakeOff(std::vector<Worn>::iterator worn) {
    eng::DeactivateAndDestroyNextFrame(worn->second.Get());
    // Erasing from the vector invalidates this iterator and those after it; callers must not use
    // theirs again.
    clothingInstances.erase(worn);
}

// The base keeps no save record, so saveData is unnamed here; the override in ClothingController
// acts on it once this routine is done.
eng::Routine BaseClothingController::WearEnumerator(std::shared_ptr<ClothingData> data, eng::Ref<eng::GameObject> parent,
                                                    bool /*saveData*/) {
    if (!data) co_return;
    const ClothingType type = data->Type();
    // Putting on the record already worn waits one frame more before the old instance is replaced.
    if (auto same = FindWorn(type); same != clothingInstances.end() && same->first == data) co_await eng::NextFrame{};

    // From here until the insert at the end the set has no item of this type, unless another wear
    // adds one during the waits.
    if (auto same = FindWorn(type); same != clothingInstances.end()) TakeOff(same);
    data->SetRecentlyUnlocked(false);
    co_await eng::WaitForEndOfFrame{};

    eng::Ref<eng::GameObject> instance;
    // A record without a prefab is still worn: its instance stays empty, but it goes into the set,
    // so its body paint and hidden parts still count.
    if (const std::shared_ptr<eng::Template> prefab = data->InstanceablePrefab()) {
        eng::GameObject* under = parent ? parent.Get() : hipBone.Get();
        if (eng::GameObject* made = eng::Instantiate(*prefab, under, false)) {
            made->transform().localPosition = eng::Vector3{};
            made->transform().SetRotation(eng::Quaternion::identity());
            made->transform().localScale = eng::Vector3::one();
            instance = made;
            if (auto* clothing = made->GetComponent<ClothingGameObject>()) {
                if (bodyMeshReferences) clothing->RetargetBonesSkinnedMeshRenderer(bodyMeshReferences->Neck());
                // Tinted now because RefreshSkinColor only reaches items in clothingInstances, and
                // this one is not there yet.
                if (data->DoesItUseBodyColor()) ApplySkinColors(*clothing);
            }
        }
    }

    if (type == ClothingType::Top || type == ClothingType::Bottom) {
        // Recalculation is switched off for the removals in this routine, since one call at the
        // end covers them all.
        if (auto full = FindWorn(ClothingType::Full); full != clothingInstances.end()) Remove(full->first, false);
    } else if (type == ClothingType::Full) {
        co_await eng::WaitForEndOfFrame{};
        // The records are held as shared pointers across the next wait, where iterators could go
        // stale. Remove matches by type, so it also takes off a different top that arrived in the
        // meantime.
        std::shared_ptr<ClothingData> top, bottom;
        if (auto it = FindWorn(ClothingType::Top); it != clothingInstances.end()) top = it->first;
        if (auto it = FindWorn(ClothingType::Bottom); it != clothingInstances.end()) bottom = it->first;
        co_await eng::WaitForEndOfFrame{};
        if (top) Remove(top, false);
        if (bottom) Remove(bottom, false);
    }

    // Another wear may have finished while this one waited: it gives way, so a slot never holds two
    // items, and a full outfit never stays on with a top or bottom (the removals above ran before
    // that wear was added). The partner's Remove empties the save slot too, so the record follows.
    while (true) {
        // Example: tops A and B are requested in one frame. Both pass the first check and wait; A
        // adds itself, then B resumes, finds A here, takes it off and adds itself. TakeOff leaves
        // the save slot alone, unlike Remove.
        auto earlier = FindWorn(type);
        if (earlier == clothingInstances.end()) break;
        TakeOff(earlier);
    }
    const auto removeWorn = [this](ClothingType other) {
        // Remove takes its pointer by value, so the record outlives the erased entry it was read
        // from.
        if (auto worn = FindWorn(other); worn != clothingInstances.end()) Remove(worn->first, false);
    };
    if (type == ClothingType::Full) {
        removeWorn(ClothingType::Top);
        removeWorn(ClothingType::Bottom);
    } else if (type == ClothingType::Top || type == ClothingType::Bottom) {
        removeWorn(ClothingType::Full);
    }
    // There is no wait between the checks above and this insert. Adding a co_await in between
    // would let another routine put a conflicting item into the set.
    clothingInstances.emplace_back(data, instance);
    RecalculateOcclusionCullingAndBodyPaint();
}

// The match is by type, not by record: passing top B takes off a worn top A. With the flag set the
// recalculation runs even if nothing matched; a caller that passes false has to recalculate
// itself.
void BaseClothingController::Remove(std::shared_ptr<ClothingData> data, bool recalculateOcclusionCullingAndBodyPaint) {
    if (!data) return;
    const auto worn = std::find_if(clothingInstances.begin(), clothingInstances.end(),
                                   [&data](const Worn& w) { return w.first->Type() == data->Type(); });
    if (worn != clothingInstances.end()) TakeOff(worn);
    if (recalculateOcclusionCullingAndBodyPaint) RecalculateOcclusionCullingAndBodyPaint();
}

// Rebuilds everything from the worn set instead of undoing single items, so a removed item leaves
// nothing behind and repeated calls give the same result.
void BaseClothingController::RecalculateOcclusionCullingAndBodyPaint() {
    // Called for its side effect: it builds the map if that was not possible earlier.
    BodyPaintDictionary();
    for (BodyPaint& paint : bodyPaintDictionary) paint.layers = {emptyTexture, emptyTexture, emptyTexture};
    occlusionCullingHierarchy.Reset();
    // Mixed in straight after the reset, so parts hidden by the fixed hierarchy stay hidden
    // whatever is worn.
    occlusionCullingHierarchy.MixOR(fixedOcclusionCullingHierarchy);

    const ClothingData *full = nullptr, *top = nullptr, *bottom = nullptr;
    eng::GameObject *gloves = nullptr, *shoes = nullptr;
    for (const Worn& worn : clothingInstances) {
        const std::shared_ptr<ClothingData>& record = worn.first;
        switch (record->Type()) {
            case ClothingType::Full: full = record.get(); break;
            case ClothingType::Top: top = record.get(); break;
            case ClothingType::Bottom: bottom = record.get(); break;
            case ClothingType::Gloves: gloves = worn.second.Get(); break;
            case ClothingType::Shoes: shoes = worn.second.Get(); break;
            default: break;
        }
        occlusionCullingHierarchy.MixOR(record->OcclusionCullingHierarchy());
        // A negative priority means the item paints nothing. Other values index the three layers
        // directly, so they must lie in 0 to 2. If two items paint the same part and layer, the
        // one later in the set wins.
        const int layer = record->GetBodyPaintPriority();
        if (layer < 0) continue;
        for (int part = 0; part < BodyHierarchy::kPartCount && part < static_cast<int>(bodyPaintDictionary.size()); ++part)
            if (record->BodyPaintHierarchy().Part(part))
                bodyPaintDictionary[static_cast<size_t>(part)].layers[static_cast<size_t>(layer)] = record->BodyPaintTexture();
    }

    // A full outfit decides for both gloves and shoes; otherwise the top decides for gloves and
    // the bottom for shoes. With none of them worn the answer is false.
    const bool shortGloves = full != nullptr ? full->ShouldItCheckClippingWithGloves()
                                             : top != nullptr && top->ShouldItCheckClippingWithGloves();
    const bool shortShoes = full != nullptr ? full->ShouldItCheckClippingWithShoes()
                                            : bottom != nullptr && bottom->ShouldItCheckClippingWithShoes();
    for (auto [instance, useShort] : {std::pair{gloves, shortGloves}, std::pair{shoes, shortShoes}}) {
        if (instance == nullptr) continue;
        if (auto* clothing = instance->GetComponent<ClothingGameObject>()) {
            clothing->SwitchModel(useShort);
        } else {
            // The pointer was taken from clothingInstances earlier in this call, so the search
            // finds its entry.
            const auto worn = std::find_if(clothingInstances.begin(), clothingInstances.end(),
                                           [instance](const Worn& w) { return w.second.Get() == instance; });
            eng::Log::Error("<color=red>CLOTHING CONTROLLER: " + worn->first->name +
                            " doesn't have a ClothingGameObject component!</color>");
        }
    }

    // The hierarchy marks covered parts, hence the negation: a marked part has its renderer
    // switched off.
    for (size_t part = 0; part < bodyPaintDictionary.size(); ++part)
        if (eng::SkinnedMeshRenderer* mesh = bodyPaintDictionary[part].renderer.Get())
            mesh->SetEnabled(!occlusionCullingHierarchy.Part(static_cast<int>(part)));

    for (const BodyPaint& paint : bodyPaintDictionary) {
        eng::SkinnedMeshRenderer* mesh = paint.renderer.Get();
        if (mesh == nullptr) continue;
        for (size_t layer = 0; layer < 3; ++layer) {
            // The renderer's own block is read first so that writing it back keeps its other
            // properties. The member block is shared by all parts and by the skin tinting, so its
            // old content belongs to something else.
            mesh->GetPropertyBlock(materialPropertyBlock);
            materialPropertyBlock.SetTexture(kLayerProperties[layer], paint.layers[layer]);
            mesh->SetPropertyBlock(materialPropertyBlock);
        }
    }
}

void BaseClothingController::ApplySkinColors(ClothingGameObject& instance) {
    instance.ApplySkinColors(materialPropertyBlock, skinColor, skinLinesColor);
}

void BaseClothingController::RefreshSkinColor() {
    for (const Worn& worn : clothingInstances) {
        if (!worn.first->DoesItUseBodyColor() || !worn.second) continue;
        if (auto* clothing = worn.second->GetComponent<ClothingGameObject>()) ApplySkinColors(*clothing);
    }
}

void BaseClothingController::OnSkinColorUpdated(SkinController& skin) {
    // Without colour data the previous colours stay, and the worn items are repainted with those.
    if (const SkinColorData* colors = skin.SkinColorData()) {
        SetSkinColor(colors->SkinColor());
        SetSkinLinesColor(colors->SkinLinesColor());
    }
    RefreshSkinColor();
}

void BaseClothingController::ViewClothingInstances() const {
    for (const Worn& worn : clothingInstances)
        eng::Log::Info("Clothes: [" + worn.first->name + "] GO[" + (worn.second ? worn.second->name : std::string()) + "]");
}

// ---- ClothingController ----

void ClothingController::Start() {
    // With no event set nothing triggers the restore from here, but OnGameDataLoaded can still be
    // called directly.
    if (onGameDataLoaded != nullptr) loadedSubscription = onGameDataLoaded->Subscribe([this] { OnGameDataLoaded(); });
}

std::vector<std::shared_ptr<ClothingData>> ClothingController::ClothesStoredList() const {
    std::vector<std::shared_ptr<ClothingData>> list;
    for (const Worn& worn : ClothingInstances()) list.push_back(worn.first);
    return list;
}

// Returns the first match in the order of the given list, not of the worn set. Items that are not
// clothing are skipped, and records are compared by pointer, so an equal copy does not match.
std::shared_ptr<ClothingData> ClothingController::FindClothesInSavedData(
    const std::vector<std::shared_ptr<SellablePartnerItemData>>& list) const {
    for (const auto& item : list) {
        auto clothing = std::dynamic_pointer_cast<ClothingData>(item);
        if (!clothing) continue;
        for (const Worn& worn : ClothingInstances())
            if (worn.first == clothing) return clothing;
    }
    return nullptr;
}

eng::Routine ClothingController::WearEnumerator(std::shared_ptr<ClothingData> data, eng::Ref<eng::GameObject> parent,
                                                bool saveData) {
    if (!data) co_return;
    // Particles and reaction start before the base routine is awaited, so they do not lag behind
    // by its waiting frames.
    if (partner != nullptr) {
        switch (data->Type()) {
            case ClothingType::Full:
                partner->PlayPoofParticles(PoofSpot::Top);
                partner->PlayPoofParticles(PoofSpot::Bottom);
                partner->TriggerWearReaction(DressupAnimationType::Full);
                break;
            case ClothingType::Top:
                partner->PlayPoofParticles(PoofSpot::Top);
                partner->TriggerWearReaction(DressupAnimationType::Full);
                break;
            case ClothingType::Bottom:
                partner->PlayPoofParticles(PoofSpot::Bottom);
                partner->TriggerWearReaction(DressupAnimationType::Bottom);
                break;
            case ClothingType::Gloves:
                partner->PlayPoofParticles(PoofSpot::LeftArm);
                partner->PlayPoofParticles(PoofSpot::RightArm);
                partner->TriggerWearReaction(DressupAnimationType::Hands);
                break;
            case ClothingType::Shoes:
            case ClothingType::Socks:
                partner->PlayPoofParticles(PoofSpot::LeftFoot);
                partner->PlayPoofParticles(PoofSpot::RightFoot);
                partner->TriggerWearReaction(DressupAnimationType::Shoes);
                break;
            case ClothingType::None: break;
        }
    }
    // The slot is written after the base has finished, because its removals empty other slots.
    // Wearing a full outfit over a saved top first clears the top slot, then fills the full slot.
    // Those removals save even when saveData is false.
    co_await BaseClothingController::WearEnumerator(data, parent, false);
    if (!saveData) co_return;
    SetSlot(data->Type(), data.get());
    SaveInSaveManager();
}

void ClothingController::Remove(std::shared_ptr<ClothingData> data, bool recalculateOcclusionCullingAndBodyPaint) {
    BaseClothingController::Remove(data, recalculateOcclusionCullingAndBodyPaint);
    if (!data) return;
    // The slot is emptied even if no item of that type was worn. Removals made by the base's wear
    // routine arrive here too.
    SetSlot(data->Type(), nullptr);
    SaveInSaveManager();
}

void ClothingController::SetSlot(ClothingType type, const ClothingData* data) {
    switch (type) {
        case ClothingType::Full: clothingSaveData.SetFullClothes(data); break;
        case ClothingType::Top: clothingSaveData.SetTopClothes(data); break;
        case ClothingType::Bottom: clothingSaveData.SetBottomClothes(data); break;
        case ClothingType::Gloves: clothingSaveData.SetGlovesClothes(data); break;
        case ClothingType::Shoes: clothingSaveData.SetShoesClothes(data); break;
        case ClothingType::Socks: clothingSaveData.SetSocksClothes(data); break;
        case ClothingType::None: break;
    }
}

void ClothingController::SaveInSaveManager() {
    eng::Log::Info("Save Clothing");
    // The whole record is written as JSON each time, so one changed slot rewrites all of them.
    saveManagerVariable.Value(eng::RecordJson::ToJson(clothingSaveData));
}

void ClothingController::OnSkinColorUpdated() {
    if (SkinController* skin = skinController.Get()) OnSkinColorUpdated(*skin);
}

void ClothingController::OnGameDataLoaded() { StartRoutine(RestoreSaved()); }

eng::Routine ClothingController::RestoreSaved() {
    co_await eng::WaitForEndOfFrame{};
    const std::string text = saveManagerVariable.Value();
    if (auto record = eng::RecordJson::FromJson<ClothingSaveData>(text)) {
        clothingSaveData = *record;
    } else {
        eng::Log::Warning("<color=yellow>CLOTHING CONTROLLER:</color> no saved clothes, wearing the default ones");
        // The defaults fill only the top and bottom slots, and this branch does not write them to
        // the save.
        clothingSaveData = ClothingSaveData{};
        clothingSaveData.SetTopClothes(defaulTop.get());
        clothingSaveData.SetBottomClothes(defaulBottom.get());
    }
    co_await eng::WaitForEndOfFrame{};
    ClothingDatabaseManager* catalogue = clothingDatabase.Get();
    // The record is already loaded at this point, so SaveRecord is filled even when there is no
    // catalogue to dress the body from.
    if (catalogue == nullptr) co_return;
    const std::pair<ClothingType, std::string> slots[] = {
        {ClothingType::Top, clothingSaveData.GetTopClothesID()},       {ClothingType::Full, clothingSaveData.GetFullClothesID()},
        {ClothingType::Bottom, clothingSaveData.GetBottomClothesID()}, {ClothingType::Gloves, clothingSaveData.GetGlovesClothesID()},
        {ClothingType::Shoes, clothingSaveData.GetShoesClothesID()},   {ClothingType::Socks, clothingSaveData.GetSocksClothesID()}};
    // An id the catalogue does not know is skipped and stays in the record. The wears start one
    // after another without waiting, so their routines overlap and rely on the final checks in
    // WearEnumerator.
    for (const auto& [type, id] : slots) {
        if (id.empty()) continue;
        const ClothingDatabaseManager::List* list = catalogue->ListOf(type);
        if (auto record = list != nullptr ? ClothingDatabaseManager::GetDataByUniqueID(*list, id) : nullptr)
            Wear(record, nullptr, false);
    }
}

}  // namespace bm

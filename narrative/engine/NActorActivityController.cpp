/*
 * Turns visual configurations into changes on an actor's sprite renderers. Waking loads the dress
 * for the game time; its look names are resolved through the character's set and end in
 * LoadVisualConfig, which fills the renderer groups on first use. For each chunk that method loads
 * the sprite into chunkSprite, lets the influence flags choose the setters, then hangs the extra
 * objects. The setters read chunkSprite instead of taking a parameter, so outside LoadVisualConfig
 * they see a null sprite.
 */
#include "narrative/engine/NActorActivityController.h"

#include <functional>

#include "framework/clock/NTimeManager.h"
#include "narrative/dialogue/QuarnCharacter.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"

namespace bm {
namespace {

constexpr const char* ActorEnterState = "Move_In";   // the actor say command's enter state
constexpr const char* ExtraPrefix = "Extra_";

// Matches anywhere in the text, not just at its start, so "Hero_Skin_Arm" counts as skin.
bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

void Place(eng::SpriteRenderer& renderer, const VisualConfigurationChunkData& chunk) {
    renderer.transform().localPosition = chunk.positionOffSet;
    renderer.transform().localRotation = eng::Quaternion::Euler(chunk.rotationOffset);
}

// Position, scale and rotation, for the setters that also scale.
void PlaceScaled(eng::SpriteRenderer& renderer, const VisualConfigurationChunkData& chunk) {
    renderer.transform().localPosition = chunk.positionOffSet;
    renderer.transform().localScale = chunk.localScale;
    renderer.transform().localRotation = eng::Quaternion::Euler(chunk.rotationOffset);
}

// Takes the "Extra_" objects off the renderer at once, so a look applied again in the same frame
// does not find them, and lets them go at the frame's end.
void RemoveExtras(eng::SpriteRenderer& renderer) {
    for (eng::GameObject* child : renderer.gameObject()->Children())
        if (Contains(child->name, ExtraPrefix)) {
            // Hidden first, because the object lives on until the frame's end and has no parent by
            // then.
            child->SetActive(false);
            child->transform().SetParent(nullptr);
            eng::Destroy(child);
        }
}

}  // namespace

void NActorActivityController::Awake() {
    NActivityController::Awake();
    // Cleared before LoadDress, which records here the looks it applies; clearing afterwards would
    // lose them.
    equipedConfigurations.clear();
    originalScale = transform().localScale;
    if (!transitionAnimator) transitionAnimator = GetComponent<eng::Animator>();
    // An actor comes on stage in its character's dress of the day.
    LoadDress(NTimeManager::CurrentTime());
}

// ---- Renderer groups -----------------------------------------------------------------------------

void NActorActivityController::SetUpRenderers() {
    for (RendererGroup* group : {&skinRenderers, &clothRenderers, &hairRenderers, &spriteRenderers, &itemRenderers,
                                 &faceDecoRenderers})
        group->clear();
    allChilds.clear();
    // The order decides for a name that holds several words: "Hair_Item_Clip" lands in the hair
    // group, since "Hair" is tried before "Item_".
    const std::pair<const char*, RendererGroup*> words[] = {{"Skin", &skinRenderers}, {"Cloth", &clothRenderers},
                                                            {"Hair", &hairRenderers}, {"Sprite_", &spriteRenderers},
                                                            {"Item_", &itemRenderers}, {"FaceDeco_", &faceDecoRenderers}};
    std::function<void(eng::GameObject&)> visit = [&](eng::GameObject& object) {
        allChilds.emplace_back(&object);
        if (auto* renderer = object.GetComponent<eng::SpriteRenderer>()) {
            const std::string& n = object.name;
            // Of two objects with the same name, the first one met keeps the place in a group. The
            // later one is tried against the remaining words and, matching none, is listed only in
            // allChilds.
            for (const auto& [word, group] : words)
                if (Contains(n, word) && !group->count(n)) {
                    group->emplace(n, eng::Ref<eng::SpriteRenderer>(renderer));
                    break;
                }
        }
        for (eng::GameObject* child : object.Children()) visit(*child);
    };
    visit(*gameObject());
    // LoadVisualConfig builds the groups only while this is false, so renderers added later are
    // found only after another call to this method.
    renderersInitialized = true;
}

// Null for a name that is not in the group. The map's std::less<> allows the lookup by string_view
// without building a string.
eng::SpriteRenderer* NActorActivityController::In(const RendererGroup& group, std::string_view name) const {
    const auto it = group.find(name);
    return it != group.end() ? it->second.Get() : nullptr;
}

eng::SpriteRenderer* NActorActivityController::GetParentSpriteRenderer(std::string_view spriteName) const {
    for (const RendererGroup* group : {&skinRenderers, &clothRenderers, &hairRenderers, &spriteRenderers, &itemRenderers,
                                       &faceDecoRenderers})
        if (eng::SpriteRenderer* renderer = In(*group, spriteName)) return renderer;
    return nullptr;
}

void NActorActivityController::CleanRenderersChilds() {
    for (const RendererGroup* group : {&skinRenderers, &clothRenderers, &hairRenderers, &spriteRenderers, &itemRenderers,
                                       &faceDecoRenderers})
        for (const auto& [name, renderer] : *group)
            if (renderer) RemoveExtras(*renderer);
}

// ---- Looks ---------------------------------------------------------------------------------------

void NActorActivityController::TriggerAnimation(std::string_view triggerName) {
    if (eng::Animator* animator = characterAnimator.Get()) animator->SetTrigger(triggerName);
}

// Finds the look in two steps, first the character's set, then the name in it. Without a character
// or a set the call ends silently; an unknown name is logged.
void NActorActivityController::LoadConfigurationByName(std::string_view configName) {
    if (!character) return;
    ActorVisualConfiguration* set = ActorConfigurationHelper::GetConfigurationForActor(character.Get());
    if (!set) return;
    VisualConfigPtr config = set->GetDataByName(configName);
    if (!config) {
        eng::Log::Warning("The actor " + gameObject()->name + " has no look named " + std::string(configName) +
                          "; it keeps the one it wears");
        return;
    }
    LoadVisualConfig(config);
}

VisualConfigPtr NActorActivityController::GetConfigById(int32_t configId) const {
    if (!character) return nullptr;
    ActorVisualConfiguration* set = ActorConfigurationHelper::GetConfigurationForActor(character.Get());
    return set ? set->GetDataById(configId) : nullptr;
}

// Files the configuration under each of these four layers that it influences, replacing the
// earlier entry; other layers keep theirs. This is only the record, while LoadVisualConfig changes
// the renderers.
void NActorActivityController::EquipConfiguration(const VisualConfigPtr& configuration) {
    if (!configuration) return;
    for (BodyConfigMask layer : {BodyConfigMask::Skin, BodyConfigMask::Cloth, BodyConfigMask::Hair, BodyConfigMask::HairColor})
        if (HasFlag(configuration->influence, layer)) equipedConfigurations[layer] = configuration;
}

// The mask is matched as a whole key, not flag by flag, so ask with one of the masks that
// EquipConfiguration files under.
VisualConfigPtr NActorActivityController::GetEquipedConfigByLayer(BodyConfigMask influence) const {
    const auto it = equipedConfigurations.find(influence);
    return it != equipedConfigurations.end() ? it->second : nullptr;
}

// True with a null sprite is a valid result, which setters such as SetItem assign to clear the
// picture. False makes the caller skip the chunk, so a bad name does not blank a renderer.
bool NActorActivityController::ResolveSprite(const VisualConfigurationChunkData& chunk,
                                             const CharacterVisualConfigurationData& config,
                                             std::shared_ptr<eng::Sprite>& sprite) const {
    sprite.reset();
    if (chunk.sprite.empty()) return true;
    sprite = eng::Sprite::Load(chunk.sprite);
    if (sprite) return true;
    eng::Log::Error("The look " + config.configurationName + " names the sprite " + chunk.sprite + ", which is not there; " +
                    chunk.targetGameObjectName + " of " + gameObject()->name + " keeps its look");
    return false;
}

void NActorActivityController::LoadVisualConfig(const VisualConfigPtr& config) {
    if (!renderersInitialized) SetUpRenderers();
    if (!config) return;
    // Recorded before the chunks are applied, so the look counts as equipped even when some of its
    // sprites fail to load.
    EquipConfiguration(config);
    const BodyConfigMask f = config->influence;
    for (const VisualConfigurationChunkData& chunk : config->configurationChunks) {
        const std::string& t = chunk.targetGameObjectName;
        // A sprite that cannot be loaded skips the whole chunk, extras included; the other chunks
        // still apply.
        if (!ResolveSprite(chunk, *config, chunkSprite)) continue;
        auto setFully = [&](eng::SpriteRenderer& r) {
            r.sprite.reset();
            r.gameObject()->SetActive(chunk.enabled);
            r.sprite = chunkSprite;
            r.sortingOrder = chunk.sortingOrder;
            if (r.sprite) r.color = chunk.color.GetColor();
            Place(r, chunk);
        };
        // The lambda lets a branch return early from the choice of setters and still reach
        // AddExtraObjects below; a continue in its place would skip the extras.
        [&] {
            // Tests for equality, not for a flag: a mask that combines Sprite with others goes on
            // to the groups below, and so does a name missing from the sprite group.
            if (f == BodyConfigMask::Sprite) {
                if (eng::SpriteRenderer* r = In(spriteRenderers, t)) {
                    setFully(*r);
                    return;
                }
            }
            if (eng::SpriteRenderer* r = In(hairRenderers, t)) {
                if (HasFlag(f, BodyConfigMask::Hair)) setFully(*r);
                // Changes picture, visibility and place but leaves color and sorting order, while
                // HairColor changes the color alone. A look can thus change the haircut and keep
                // its color.
                if (HasFlag(f, BodyConfigMask::HairWithoutColor)) {
                    r->sprite.reset();
                    r->gameObject()->SetActive(chunk.enabled);
                    r->sprite = chunkSprite;
                    Place(*r, chunk);
                }
                if (HasFlag(f, BodyConfigMask::HairColor)) r->color = chunk.color.GetColor();
            }
            if (eng::SpriteRenderer* r = In(skinRenderers, t)) {
                // Sets visibility and color only. Place and sprite have flags of their own, so a
                // change of skin tone leaves the pose alone.
                if (HasFlag(f, BodyConfigMask::Skin)) {
                    r->gameObject()->SetActive(chunk.enabled);
                    r->color = chunk.color.GetColor();
                }
                if (HasFlag(f, BodyConfigMask::SkinMovable)) Place(*r, chunk);
                if (HasFlag(f, BodyConfigMask::SkinSprite)) r->sprite = chunkSprite;
            }
            if (In(itemRenderers, t) && HasFlag(f, BodyConfigMask::Item)) SetItem(chunk);
            if (In(faceDecoRenderers, t)) {
                if (HasFlag(f, BodyConfigMask::FaceDeco)) SetFaceDecoration(chunk);
                if (HasFlag(f, BodyConfigMask::FaceDecoColor)) SetFaceDecoColor(chunk);
            } else if (eng::SpriteRenderer* r = In(clothRenderers, t)) {
                // The order of these tests matters: hat and naked take the place of the full
                // setting and end the choice, while layered cloth is applied on top of it.
                if (HasFlag(f, BodyConfigMask::Cloth)) {
                    if (HasFlag(f, BodyConfigMask::ClothHat)) {
                        SetHat(chunk);
                        return;
                    }
                    if (HasFlag(f, BodyConfigMask::Naked)) {
                        ClothNaked(chunk);
                        return;
                    }
                    setFully(*r);
                    if (HasFlag(f, BodyConfigMask::LayeredCloth)) {
                        SetLayeredCloth(chunk);
                        return;
                    }
                } else if (HasFlag(f, BodyConfigMask::LayeredCloth)) {
                    SetLayeredCloth(chunk);
                    return;
                }
                // Reached only when no branch above has returned. A look with LayeredCloth never
                // gets here; its setter handles place, sprite and sorting order together.
                if (HasFlag(f, BodyConfigMask::ClothLayeredPositionOnly)) SetLayeredClothPosition(chunk);
                if (HasFlag(f, BodyConfigMask::ClothLayeredSpriteOnly)) SetLayeredClothSprite(chunk);
                if (HasFlag(f, BodyConfigMask::ClothLayeredSortingOnly)) SetLayeredClothSorting(chunk);
            }
        }();
        AddExtraObjects(chunk, *config);
    }
    // Released so that the controller does not keep the last sprite loaded and a later direct call
    // of a setter does not reuse it.
    chunkSprite.reset();
}

void NActorActivityController::AddExtraObjects(const VisualConfigurationChunkData& chunk,
                                               const CharacterVisualConfigurationData& config) {
    // The extras hang under the chunk's target, whichever group holds it. A chunk without extras
    // returns before the removal, so it leaves those already hanging there.
    eng::SpriteRenderer* parent = GetParentSpriteRenderer(chunk.targetGameObjectName);
    if (!parent || chunk.extraObjects.empty()) return;
    // A look applied again replaces the extras it hung before instead of piling up copies.
    RemoveExtras(*parent);
    for (const VisualConfigurationExtraObject& extra : chunk.extraObjects) {
        std::shared_ptr<eng::Sprite> sprite;
        if (!extra.sprite.empty() && !(sprite = eng::Sprite::Load(extra.sprite))) {
            eng::Log::Error("The look " + config.configurationName + " names the extra sprite " + extra.sprite +
                            ", which is not there; it is left out");
            continue;
        }
        // The name has to contain "Extra_", because RemoveExtras recognizes the object by it.
        eng::GameObject* object = eng::GameObject::Create("Extra_NewRenderer");
        auto* renderer = object->AddComponent<eng::SpriteRenderer>();
        object->transform().SetParent(&parent->transform(), true);
        renderer->sprite = std::move(sprite);
        renderer->sortingOrder = extra.sortingOrder;
        object->transform().SetPosition(extra.positionOffSet);
        object->transform().SetRotation(eng::Quaternion::Euler(extra.rotationOffset));
        object->transform().localScale = extra.localScale;
        renderer->color = extra.color.GetColor();
    }
}

// ---- Setters -------------------------------------------------------------------------------------

void NActorActivityController::SetItem(const VisualConfigurationChunkData& chunk) {
    eng::SpriteRenderer* r = In(itemRenderers, chunk.targetGameObjectName);
    if (!r) return;
    r->sprite = chunkSprite;
    r->sortingOrder = chunk.sortingOrder;
    PlaceScaled(*r, chunk);
}

void NActorActivityController::SetFaceDecoration(const VisualConfigurationChunkData& chunk) {
    eng::SpriteRenderer* r = In(faceDecoRenderers, chunk.targetGameObjectName);
    if (!r) return;
    r->sprite = chunkSprite;
    r->sortingOrder = chunk.sortingOrder;
    Place(*r, chunk);
}

void NActorActivityController::SetFaceDecoColor(const VisualConfigurationChunkData& chunk) {
    if (eng::SpriteRenderer* r = In(faceDecoRenderers, chunk.targetGameObjectName)) r->color = chunk.color.GetColor();
}

// Without a sprite in the chunk nothing changes here, whereas SetHat and SetItem would clear the
// picture.
void NActorActivityController::SetLayeredCloth(const VisualConfigurationChunkData& chunk) {
    eng::SpriteRenderer* r = In(clothRenderers, chunk.targetGameObjectName);
    if (!r || !chunkSprite) return;
    r->gameObject()->SetActive(chunk.enabled);
    r->sprite = chunkSprite;
    r->sortingOrder = chunk.sortingOrder;
    r->color = chunk.color.GetColor();
    Place(*r, chunk);
}

// Acts only on targets with "_hat_" in their name. LoadVisualConfig returns after this call, so
// another cloth target gets nothing from that chunk but its extras.
void NActorActivityController::SetHat(const VisualConfigurationChunkData& chunk) {
    eng::SpriteRenderer* r = In(clothRenderers, chunk.targetGameObjectName);
    if (!r || !Contains(chunk.targetGameObjectName, "_hat_")) return;
    r->gameObject()->SetActive(chunk.enabled);
    r->sprite = chunkSprite;
    r->sortingOrder = chunk.sortingOrder;
    PlaceScaled(*r, chunk);
}

// This setter and the next two each change one aspect of a garment layer. They all need a sprite
// in the chunk, even where the sprite itself is not assigned.
void NActorActivityController::SetLayeredClothPosition(const VisualConfigurationChunkData& chunk) {
    eng::SpriteRenderer* r = In(clothRenderers, chunk.targetGameObjectName);
    if (r && chunkSprite) Place(*r, chunk);
}

void NActorActivityController::SetLayeredClothSprite(const VisualConfigurationChunkData& chunk) {
    eng::SpriteRenderer* r = In(clothRenderers, chunk.targetGameObjectName);
    if (r && chunkSprite) r->sprite = chunkSprite;
}

void NActorActivityController::SetLayeredClothSorting(const VisualConfigurationChunkData& chunk) {
    eng::SpriteRenderer* r = In(clothRenderers, chunk.targetGameObjectName);
    if (r && chunkSprite) r->sortingOrder = chunk.sortingOrder;
}

// Takes the garment off by clearing its sprite; the object's active state, place and sorting order
// stay as they were.
void NActorActivityController::ClothNaked(const VisualConfigurationChunkData& chunk) {
    if (eng::SpriteRenderer* r = In(clothRenderers, chunk.targetGameObjectName)) r->sprite.reset();
}

// ---- Animation and dress -------------------------------------------------------------------------

void NActorActivityController::DoFadeAnimation(std::string_view stateName, std::string_view /*eventName*/) {
    // Without a character animator there is no fade: the object is shown for the enter state and
    // hidden for any other.
    if (eng::Animator* animator = characterAnimator.Get()) animator->Play(stateName);
    else gameObject()->SetActive(stateName == ActorEnterState);
}

void NActorActivityController::LoadDress(const eng::DateTime& currentTime) {
    QuarnCharacter* speaker = character.Get();
    if (!speaker) return;
    const ActorDressData* dress = nullptr;
    const std::shared_ptr<const ActorDressDataCollection> collection = CharacterDressDataCollection(*speaker);
    const std::shared_ptr<const ActorDressData> own = CharacterDressData(*speaker);
    // The character's own dress is used only when there is no collection. The pointer owns
    // nothing, so the two shared pointers above have to outlive the loop that reads it.
    if (collection) dress = &collection->GetCurrentEvent(currentTime);
    else if (own) dress = own.get();
    if (!dress) return;
    // The looks are applied in list order, so where two of them set the same renderer, the later
    // one wins.
    for (const std::string& name : dress->VisualConfigNames()) LoadConfigurationByName(name);
}

}  // namespace bm

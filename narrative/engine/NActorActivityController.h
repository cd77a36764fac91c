#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "narrative/dialogue/QuarnSayDialog.h"
#include "narrative/engine/ActorVisualConfiguration.h"
#include "narrative/engine/NActivityController.h"
#include "platform/core/DateTime.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Color.h"

namespace eng {
class Animator;
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace eng

namespace bm {

class QuarnCharacter;

// The activity controller of an actor: a 2D figure of many sprite renderers (body parts, garment
// layers, hair, items, face decorations) that it sorts by their names into six groups and dresses
// from visual configurations. It keeps the actor's animators and its scale when made, which the
// actor say command turns and scales from.
class NActorActivityController : public NActivityController, public NarrativeColorSource {
public:
    using RendererGroup = std::map<std::string, eng::Ref<eng::SpriteRenderer>, std::less<>>;

    eng::Ref<eng::Animator> transitionAnimator;
    eng::Ref<eng::Animator> characterAnimator;   // layers 1 and 2 hold the face
    eng::Color32 characterNarrativeColor{255, 127, 78, 255};
    eng::Ref<QuarnCharacter> character;
    RendererGroup skinRenderers;
    RendererGroup clothRenderers;
    RendererGroup hairRenderers;
    RendererGroup spriteRenderers;
    RendererGroup itemRenderers;
    RendererGroup faceDecoRenderers;
    std::map<BodyConfigMask, VisualConfigPtr> equipedConfigurations;
    bool renderersInitialized = false;
    eng::Vector3 originalScale = eng::Vector3::one();
    std::vector<eng::Ref<eng::GameObject>> allChilds;

    eng::Color32 NarrativeColor() const override { return characterNarrativeColor; }
    QuarnCharacter* Character() const { return character.Get(); }
    eng::Animator* CharacterAnimator() const { return characterAnimator.Get(); }
    const eng::Vector3& OriginalScale() const { return originalScale; }

    virtual void SetUpRenderers();
    virtual void TriggerAnimation(std::string_view triggerName);
    virtual void LoadConfigurationByName(std::string_view configName);
    virtual void LoadVisualConfig(const VisualConfigPtr& config);
    virtual void EquipConfiguration(const VisualConfigPtr& configuration);
    virtual VisualConfigPtr GetEquipedConfigByLayer(BodyConfigMask influence) const;
    virtual void SetLayeredCloth(const VisualConfigurationChunkData& chunk);
    virtual void SetHat(const VisualConfigurationChunkData& chunk);
    virtual void SetItem(const VisualConfigurationChunkData& chunk);
    virtual void SetFaceDecoration(const VisualConfigurationChunkData& chunk);
    virtual void SetFaceDecoColor(const VisualConfigurationChunkData& chunk);
    virtual void SetLayeredClothPosition(const VisualConfigurationChunkData& chunk);
    virtual void SetLayeredClothSorting(const VisualConfigurationChunkData& chunk);
    virtual void SetLayeredClothSprite(const VisualConfigurationChunkData& chunk);
    virtual void ClothNaked(const VisualConfigurationChunkData& chunk);

    VisualConfigPtr GetConfigById(int32_t configId) const;
    eng::SpriteRenderer* GetParentSpriteRenderer(std::string_view spriteName) const;
    // Removes every "Extra_" object hung under the renderers.
    void CleanRenderersChilds();
    void DoFadeAnimation(std::string_view stateName, std::string_view eventName);
    // Wears the character's dress of that time: its dated event's, else its everyday one. A new actor
    // wears the one of the game time.
    void LoadDress(const eng::DateTime& currentTime);

protected:
    void Awake() override;

private:
    // The chunk's sprite: none for an empty name; false, logged, when the name loads nothing.
    bool ResolveSprite(const VisualConfigurationChunkData& chunk, const CharacterVisualConfigurationData& config,
                       std::shared_ptr<eng::Sprite>& sprite) const;
    void AddExtraObjects(const VisualConfigurationChunkData& chunk, const CharacterVisualConfigurationData& config);
    eng::SpriteRenderer* In(const RendererGroup& group, std::string_view name) const;

    // The chunk being applied and its sprite, for the setters.
    std::shared_ptr<eng::Sprite> chunkSprite;
};

}  // namespace bm

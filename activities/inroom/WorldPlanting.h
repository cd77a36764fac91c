#pragma once
#include <memory>
#include <string>
#include <vector>

#include "activities/inroom/ConsumableRecords.h"
#include "activities/inroom/WorldInteractiveConsumable.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"

namespace eng {
class Animator;
class Collider;
}  // namespace eng

namespace bm {

class TempGardeningActivityController;
class WorldInteractivePlant;
class WorldInteractiveSeed;

// A patch of soil in the room that takes one seed and holds the plant grown from it.
class WorldInteractiveDirtPatch : public eng::Component {
public:
    eng::Sequence sequence;
    eng::Transform* plantPosition = nullptr;
    eng::Collider* triggerCollider = nullptr;
    eng::Event<> onSelect;

    eng::Transform* PlantPosition() const { return plantPosition; }
    bool IsAvailable() const { return isAvailable; }
    // Takes the tap collider along.
    void IsAvailable(bool value);
    // The flag only: the patch can still be pressed.
    void SetAvailability(bool available) { isAvailable = available; }
    WorldInteractivePlant* Plant() const { return plant.Get(); }
    WorldInteractiveSeed* Seed() const { return seed.Get(); }
    void SetPlant(WorldInteractivePlant* value) { plant = value; }
    void SetSeed(WorldInteractiveSeed* value) { seed = value; }
    void ClearPatch();
    void OnSelected();
    void PlaySquash();
    void Play3DCustomSquash(eng::Transform& target, float duration, const std::vector<eng::Vector3>& scaleSequence,
                           eng::Vector3 originalScale, bool setOriginalScaleBeforePlay);
    virtual void OnPointerDown() { worldpress::Press(transform(), sequence); }
    virtual void OnPointerUp() { worldpress::Release(transform(), sequence); }

private:
    bool isAvailable = true;
    eng::Ref<WorldInteractivePlant> plant;
    eng::Ref<WorldInteractiveSeed> seed;
};

// A seed packet dropped on a patch: tapped, it is watered and a plant grows from it.
class WorldInteractiveSeed : public WorldInteractiveConsumable<SeedConsumableData> {
public:
    static constexpr const char* TemplateTypeName = "WorldInteractiveSeed";

    eng::ParticleSystem* tapParticleSystem = nullptr;
    eng::GameObject* model = nullptr;
    eng::Event<> onSquash;
    eng::Transform* plantTransform = nullptr;

    WorldInteractiveDirtPatch* DirtPatch() const { return patch.Get(); }
    TempGardeningActivityController* TempActivityController() const { return tempActivityController.Get(); }
    // Each seed beats on its own: the id carries the object's instance id beside the record's name.
    std::string BeatId() const;

    void Init(TempGardeningActivityController& controller, std::shared_ptr<SeedConsumableData> record);
    void SetPatch(WorldInteractiveDirtPatch* value) { patch = value; }
    void OnSpawn() override;
    void EnableInteraction(bool value);
    void Consume() override;
    void StartBeat();
    void Germinate();
    void PlayTapIndicator();
    void DoSquash() { onSquash.Invoke(); }
    void SwitchModel(bool show);
    void Detach() override;
    void DestroyMe() override;

private:
    eng::Ref<WorldInteractiveDirtPatch> patch;
    eng::Ref<TempGardeningActivityController> tempActivityController;
};

// A plant grown on a patch; tapped once grown, it is reaped.
class WorldInteractivePlant : public eng::Component {
public:
    static constexpr const char* TemplateTypeName = "WorldInteractivePlant";

    eng::Animator* animator = nullptr;
    eng::Collider* triggerCollider = nullptr;

    const std::shared_ptr<PlantData>& Data() const { return data; }
    WorldInteractiveDirtPatch* DirtPatch() const { return dirtPatch.Get(); }
    bool IsAvailable() const { return isAvailable; }
    void IsAvailable(bool value);

    void SetPlant(WorldInteractiveDirtPatch& patch, std::shared_ptr<PlantData> record, TempGardeningActivityController& controller);
    void Grow();
    void Idle();
    void OnTap();
    virtual void DestroyMe();

private:
    eng::Routine Reap();

    std::shared_ptr<PlantData> data;
    eng::Ref<WorldInteractiveDirtPatch> dirtPatch;
    eng::Ref<TempGardeningActivityController> activityController;
    bool isAvailable = false;
};

// Lets templates name the seed, the plant and the patch.
void RegisterPlantingTemplateTypes();

}  // namespace bm

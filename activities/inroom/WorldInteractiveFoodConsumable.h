#pragma once
#include <memory>

#include "activities/inroom/ConsumableRecords.h"
#include "activities/inroom/WorldInteractiveConsumable.h"
#include "partner/controller/PartnerProps.h"
#include "platform/engine/Ref.h"

namespace bm {

class TempEatingActivityController;

// A food in the room: tapped, the partner eats it; it goes back to its controller's pool when the
// partner lets it go.
class WorldInteractiveFoodConsumable : public WorldInteractiveConsumable<FoodConsumableData, WorldInteractiveFood> {
public:
    // The template type designers name it by.
    static constexpr const char* TemplateTypeName = "WorldInteractiveFood";

    eng::GameObject* bittenModel = nullptr;

    TempEatingActivityController* TempActivityController() const { return tempActivityController.Get(); }

    void Init(TempEatingActivityController& controller, std::shared_ptr<FoodConsumableData> record);
    void ResetModels() override;
    // Nothing unless available and owned by a controller; a refusal plays the wrong-action sound.
    void Consume() override;
    void Detach() override;
    void Bite() override;

private:
    eng::Ref<TempEatingActivityController> tempActivityController;
};

// Lets food templates name the food with its models, attach point and tap collider.
void RegisterFoodTemplateTypes();

}  // namespace bm

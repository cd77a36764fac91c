/*
 * Gives the food prop its two looks, whole and bitten, and routes its use through the eating
 * controller. Init binds the controller, the inherited OnSpawn makes the food available, and
 * Consume then asks the controller whether it may be eaten.
 */
#include "activities/inroom/WorldInteractiveFoodConsumable.h"

#include <mutex>

#include "activities/inroom/EatingActivity.h"
#include "activities/inroom/InRoomScene.h"
#include "platform/engine/Template.h"
#include "shell/audio/ProjectAudioManager.h"

namespace bm {

// The base Init leaves the food unavailable, so Consume does nothing until OnSpawn has run.
void WorldInteractiveFoodConsumable::Init(TempEatingActivityController& controller, std::shared_ptr<FoodConsumableData> record) {
    WorldInteractiveConsumable::Init(std::move(record));
    tempActivityController = &controller;
    if (bittenModel != nullptr) bittenModel->SetActive(false);
}

// OnSpawn calls this, so a reused food that was bitten appears whole again.
void WorldInteractiveFoodConsumable::ResetModels() {
    WorldInteractiveConsumable::ResetModels();
    if (bittenModel != nullptr) bittenModel->SetActive(false);
}

void WorldInteractiveFoodConsumable::Consume() {
    TempEatingActivityController* controller = tempActivityController.Get();
    if (!isAvailable || controller == nullptr) return;
    // Availability ends before onConsume fires, so a handler that calls Consume again is turned
    // away. On refusal the food stays available and can be tried again.
    if (controller->Consume()) {
        isAvailable = false;
        onConsume.Invoke();
        return;
    }
    if (ProjectAudioManager* cues = ProjectAudioManager::Registered()) cues->PlayWrongAction();
    onConsumeFails.Invoke();
}

void WorldInteractiveFoodConsumable::Detach() {
    if (TempEatingActivityController* controller = tempActivityController.Get()) controller->EnqueueFoodGameObject(*this);
}

void WorldInteractiveFoodConsumable::Bite() {
    if (fullModel != nullptr) fullModel->SetActive(false);
    if (bittenModel != nullptr) bittenModel->SetActive(true);
}

void RegisterFoodTemplateTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        eng::TemplateTypes::Register<WorldInteractiveFoodConsumable>(
            WorldInteractiveFoodConsumable::TemplateTypeName, [](WorldInteractiveFoodConsumable& food, const eng::TemplateValues& v) {
                food.fullModel = v.Object("fullModel");
                food.bittenModel = v.Object("bittenModel");
                // Without this object the attach point stays null, and AttachToPartner uses a zero
                // offset.
                if (eng::GameObject* point = v.Object("partnerAttachPoint")) food.partnerAttachPoint = &point->transform();
                inroomscene::MakeTappable(food, v);
            });
    });
}

}  // namespace bm

/*
 * Sets up an activity's object in a scene: making a copy charges the activity's consumable items,
 * and waking sorts the sprite groups and starts the interaction controller. The items already
 * charged are remembered in the scene's runtime data, not in the controller, so destroying a copy
 * and making another does not charge again while that list stands.
 */
#include "narrative/engine/NActivityController.h"

#include <cmath>
#include <functional>

#include "framework/inventory/InventoryItemData.h"
#include "narrative/engine/NActivityData.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NInteractionController.h"
#include "narrative/engine/NSceneData.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/Template.h"
#include "platform/ui/Physics2D.h"

namespace bm {

// Without a record the id is 0.
int NActivityController::Id() const { return data ? data->id : 0; }

void NActivityController::Awake() {
    Sort();
    if (interactionController) interactionController->Init();
}

void NActivityController::Sort() {
    if (isTutorial || !useAutoSorting) return;
    // Held in a std::function because the lambda calls itself for the children.
    std::function<void(eng::GameObject&)> visit = [&](eng::GameObject& object) {
        for (eng::SortingGroup* group : object.GetComponents<eng::SortingGroup>()) {
            group->sortingOrder = 0;
            const float z = transform().TransformPoint(object.transform().localPosition).z;
            // The cast cuts toward zero: an offset of 2 and a depth of 0.5 give 15. A smaller
            // depth gives a higher order.
            group->sortingOrder = int((fakeOffset - z) * 10.f);
        }
        for (eng::GameObject* child : object.Children()) visit(*child);
    };
    visit(*gameObject());
}

NActivityController* NActivityController::GenerateInstance(const eng::Template& prefab, eng::GameObject* parent) {
    eng::GameObject* copy = eng::Instantiate(prefab, parent, false);
    auto* controller = copy->GetComponent<NActivityController>();
    if (!controller) {
        eng::Log::Error("The activity template " + prefab.root.name + " has no NActivityController; its copy is removed");
        eng::Destroy(copy);
        return nullptr;
    }
    NActivityData* activity = controller->data;
    if (!activity || !activity->exclusions.HasConsumableItems() || !activity->scene) return controller;
    NSceneRuntimeData& state = activity->scene->runtimeData;
    for (const NActivityConsumableInventoryItem& consumable : activity->exclusions.consumableItems) {
        std::shared_ptr<InventoryItemData> item = consumable.ItemData();
        if (!item) continue;
        const auto& used = state.UsedItems();
        // The list is read again for each consumable, so two consumables naming the same item take
        // it once.
        if (std::find(used.begin(), used.end(), item->ID()) != used.end()) continue;
        // The amount never goes below zero: 3 becomes 2, and 0 stays 0. The item is recorded as
        // used in both cases.
        item->SetAmount(std::max(0, item->GetAmount() - 1));
        state.AddUsedItem(item->ID());
    }
    return controller;
}

}  // namespace bm

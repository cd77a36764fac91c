#pragma once
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "activities/inroom/ConsumableRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/ParticleSystem.h"

namespace eng {
class Transform;
}

namespace bm {

class NStoreObject;

// The shape an in-room activity controller keeps: per consumable record a queue of ready world
// objects, the points they move between and the particles that mark them. The feeding and planting
// controllers keep the same layout on their own; this is the common form for a new activity.
template <class UIController, class Data, class WorldInteractive>
class ActivityBaseController : public eng::Component {
public:
    std::shared_ptr<NStoreObject> store;
    eng::Transform* dequeuePoint = nullptr;   // where a taken object is shown
    eng::Transform* enqueuePoint = nullptr;   // where idle objects wait
    UIController* uIController = nullptr;
    eng::ParticleSystem* spawnParticleSystem = nullptr;
    eng::ParticleSystem* availableConsumableParticleSystem = nullptr;
    std::map<Data, std::deque<WorldInteractive*>> consumableDictionary;
    std::vector<Data> consumableAvailableList;
    WorldInteractive* selectedConsumableGameObject = nullptr;
    bool isConsumableLocked = false;

    const std::shared_ptr<NStoreObject>& Store() const { return store; }

    void Start() override {
        if (availableConsumableParticleSystem != nullptr) {
            availableConsumableParticleSystem->Stop();
            availableConsumableParticleSystem->Clear();
        }
        LoadConsumables();
    }

    virtual void LoadConsumables() = 0;
    virtual void OnSelectConsumable(OldConsumableData& data) = 0;
    virtual bool OnConsumeGameObject(WorldInteractive* consumed) = 0;
    virtual void DequeueConsumableGameObject(Data data) = 0;
    virtual void OnStopAction() = 0;
};

}  // namespace bm

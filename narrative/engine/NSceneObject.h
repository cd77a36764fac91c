#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/RecordJson.h"
#include "platform/engine/Component.h"

namespace bm {

class NSceneController;
class NSceneData;

// A decoration object of a narrative scene, told when scene loads start and end. It listens from
// its creation until it is first disabled or destroyed.
class NSceneObject : public eng::Component {
public:
    using Ids = std::vector<int32_t>;
    ~NSceneObject() override;

    NSceneData* sceneData = nullptr;
    NSceneData* SceneData() const { return sceneData; }

    std::optional<Ids> OnSceneLoadStartBase(int sceneId, std::optional<Ids> forcedIds);
    virtual std::optional<Ids> OnSceneLoadStart(std::optional<Ids> forcedIds) { return forcedIds; }
    virtual void OnSceneLoadEnd(NSceneController* /*controller*/, const std::optional<Ids>& /*forcedIds*/) {}
    // Asked by the scene manager of every new scene object before a load.
    virtual bool StopAutomaticDiaries() { return false; }
    virtual bool OnlyLoadOverwrittenActivities() { return false; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Unregister();
    uint64_t loadStartHandle = 0;
    uint64_t loadEndHandle = 0;
    bool registered = false;
};

// A background piece or the controller of a narrative scene.
class NSceneRootObject : public eng::Component {
public:
    NSceneData* sceneData = nullptr;
    NSceneData* SceneData() const { return sceneData; }
};

class NGenericSceneRootObject : public NSceneRootObject {};
// An authoring aid; nothing at run time.
class NEditorSceneActivitiesController : public NSceneRootObject {};

// Item records the narrative engine declares; nothing reads them.
struct NBaseItem {
    int32_t itemId = 0;
    int32_t inventoryType = 0;
};
ENG_RECORD(NBaseItem, itemId, inventoryType);

struct NInventoryItem : NBaseItem {
    bool consumable = true;
    bool sellable = true;
    float topLimit = 1.f;
    bool reStockable = true;
    int32_t baseCost = 1;
    bool isUnique() const { return int32_t(topLimit) == 1; }
};
ENG_RECORD(NInventoryItem, itemId, inventoryType, consumable, sellable, topLimit, reStockable, baseCost);

struct NEconomyModifer {
    bool priceAdditive = false;
    int32_t sellPriceAdditive = 0;
    int32_t buyPriceAdditive = 0;
    int32_t itemId = 0;
    float priceMultiply = 0.f;
};
ENG_RECORD(NEconomyModifer, priceAdditive, sellPriceAdditive, buyPriceAdditive, itemId, priceMultiply);

}  // namespace bm

#pragma once
#include <memory>
#include <vector>

#include "rooms/decoration/DecorationRecords.h"
#include "shell/databases/ItemCatalogue.h"

namespace bm {

// Backgrounds, floors and furniture, each kind from its own folder below "ScriptableObjectsRuntime".
class RoomDecoratorDatabaseManager : public ItemCatalogue {
public:
    RoomDecoratorDatabaseManager() {
        AddList(backgrounds, "RoomDecoration/Backgrounds");
        AddList(floors, "RoomDecoration/Floors");
        AddList(furniture, "RoomDecoration/Furniture");
    }
    std::vector<std::shared_ptr<BackgroundData>> backgrounds;
    std::vector<std::shared_ptr<FloorData>> floors;
    std::vector<std::shared_ptr<FurnitureData>> furniture;

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime"; }
    NewItemCounter Counter() const override { return NewItemCounter::Decoration; }
};

}  // namespace bm

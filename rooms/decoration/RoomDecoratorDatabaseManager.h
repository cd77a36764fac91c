#pragma once
#include <memory>
#include <string>
#include <vector>

#include "rooms/decoration/DecorationRecords.h"
#include "shell/databases/ItemCatalogue.h"

namespace bm {

// The room-decoration catalogue: furniture, backgrounds and floors, each kind from its own folder
// below "ScriptableObjectsRuntime".
class RoomDecoratorDatabaseManager : public ItemCatalogue {
public:
    RoomDecoratorDatabaseManager() {
        AddList(furniture, "Furniture");
        AddList(backgrounds, "Backgrounds");
        AddList(floors, "Floors");
    }

    const std::vector<std::shared_ptr<FurnitureData>>& Furniture() const { return furniture; }
    const std::vector<std::shared_ptr<BackgroundData>>& Backgrounds() const { return backgrounds; }
    const std::vector<std::shared_ptr<FloorData>>& Floors() const { return floors; }
    bool OutOfStock() const { return outOfStock; }
    bool HasNewFurniture() const { return NewFurnitureCount > 0; }
    bool HasNewBackground() const { return NewBackgroundCount > 0; }
    bool HasNewFloor() const { return NewFloorCount > 0; }

    eng::Routine LoadDataEnumerator() override;
    eng::Routine RefreshRecentlyUnlocked() override;

    // True when every record is owned (also when there are none).
    bool CalculateOutOfStock();

    // An unowned record of the kind whose premium flag equals isPremium, drawn uniformly, minus
    // the given records; nullptr when none is left. ignoresPremium changes nothing.
    std::shared_ptr<DecorationData> GetRandomDecorationData(bool ignoresPremium, DecorationType type, bool isPremium,
                                                            const std::vector<std::shared_ptr<DecorationData>>* decorationToRemove);
    std::shared_ptr<DecorationData> GetRandomDecorationData(DecorationType type, bool isPremium,
                                                            const std::vector<std::shared_ptr<DecorationData>>* decorationToRemove);
    // Premium records only.
    std::shared_ptr<DecorationData> GetRandomDecorationData(DecorationType type,
                                                            const std::vector<std::shared_ptr<DecorationData>>* decorationToRemove);

    // The first record that matches, or nullptr.
    std::shared_ptr<FurnitureData> GetFurnitureDataByUniqueID(const std::string& id) const;
    std::shared_ptr<BackgroundData> GetBackgroundsDataByUniqueID(const std::string& id) const;
    std::shared_ptr<FloorData> GetFloorDataByUniqueID(const std::string& id) const;
    std::shared_ptr<FurnitureData> GetFurnitureDataByName(const std::string& name) const;
    std::shared_ptr<BackgroundData> GetBackgroundDataByName(const std::string& name) const;
    std::shared_ptr<FloorData> GetFloorDataByName(const std::string& name) const;
    std::shared_ptr<FurnitureData> GetFurnitureDataByInventoryUniqueID(const std::string& id) const;
    std::shared_ptr<BackgroundData> GetBackgroundDataByInventoryUniqueID(const std::string& id) const;
    std::shared_ptr<FloorData> GetFloorDataByInventoryUniqueID(const std::string& id) const;

    int NewFurnitureCount = 0;
    int NewBackgroundCount = 0;
    int NewFloorCount = 0;

    std::vector<std::shared_ptr<FurnitureData>> furniture;
    std::vector<std::shared_ptr<BackgroundData>> backgrounds;
    std::vector<std::shared_ptr<FloorData>> floors;
    bool outOfStock = false;

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime"; }
    NewItemCounter Counter() const override { return NewItemCounter::Decoration; }
};

// The running game's decoration catalogue (through the item hub), or nothing.
RoomDecoratorDatabaseManager* DecorationCatalogue();

}  // namespace bm

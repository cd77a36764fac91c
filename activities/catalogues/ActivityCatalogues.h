#pragma once
#include <memory>
#include <vector>

#include "activities/catalogues/ActivityRecords.h"
#include "shell/databases/ItemCatalogue.h"

namespace bm {

class CookingActivityDatabaseManager : public ItemCatalogue {
public:
    CookingActivityDatabaseManager() {
        AddList(ingredients, "");
        AddList(creations, "");
    }
    std::vector<std::shared_ptr<FoodIngredientData>> ingredients;
    std::vector<std::shared_ptr<FoodCreationData>> creations;

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/Activities/Cooking/"; }
    NewItemCounter Counter() const override { return NewItemCounter::Photobooth; }
};

class GardeningActivityDatabaseManager : public ItemCatalogue {
public:
    GardeningActivityDatabaseManager() { AddList(plants, ""); }
    std::vector<std::shared_ptr<GardeningPlantData>> plants;

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/Activities/Gardening/"; }
    NewItemCounter Counter() const override { return NewItemCounter::None; }
};

class PhotoboothActivityDatabaseManager : public ItemCatalogue {
public:
    PhotoboothActivityDatabaseManager() {
        AddList(stages, "Stages");
        AddList(poses, "Poses");
        AddList(expressions, "Expressions");
        AddList(items, "Items");
    }
    std::vector<std::shared_ptr<PhotoboothTLData>> stages;
    std::vector<std::shared_ptr<PhotoboothTLData>> poses;
    std::vector<std::shared_ptr<PhotoboothTLData>> expressions;
    std::vector<std::shared_ptr<PhotoboothTLData>> items;

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/Photobooth/"; }
    NewItemCounter Counter() const override { return NewItemCounter::Photobooth; }
};

}  // namespace bm

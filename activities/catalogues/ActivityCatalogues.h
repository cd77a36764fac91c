#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "activities/catalogues/ActivityRecords.h"
#include "shell/databases/ItemCatalogue.h"

namespace bm {

// The kitchen's ingredients and the creations two of them make.
class CookingActivityDatabaseManager : public ItemCatalogue {
public:
    static constexpr const char* ingredientsPath = "Ingredients/";
    static constexpr const char* creationsPath = "Creations/";

    CookingActivityDatabaseManager() {
        AddList(ingredientsDataList, ingredientsPath);
        AddList(creationsDataList, creationsPath);
    }
    std::vector<std::shared_ptr<FoodIngredientData>> ingredientsDataList;
    std::vector<std::shared_ptr<FoodCreationData>> creationsDataList;

    // The first creation made of the two, in either order (the same record twice for a creation of
    // one ingredient); nothing, logged with both names, when none is.
    std::shared_ptr<FoodCreationData> FindCreation(const std::shared_ptr<FoodIngredientData>& ingredientData1,
                                                   const std::shared_ptr<FoodIngredientData>& ingredientData2) const;
    bool HasNewIngredients() const { return NewIngredientsCount > 0; }
    bool HasNewCreations() const { return NewCreationsCount > 0; }
    // Counts the new records of each kind, then adds the owned new ones to the hub's photo-booth counter.
    eng::Routine RefreshRecentlyUnlocked() override;

    // Loads both lists, then leaves out a creation that names an ingredient the kitchen lacks.
    eng::Routine LoadDataEnumerator() override;

    int32_t NewIngredientsCount = 0;
    int32_t NewCreationsCount = 0;

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/Activities/Cooking/"; }
    NewItemCounter Counter() const override { return NewItemCounter::Photobooth; }
};

// The garden's plants, in the order the resources give them; the album lists them all.
class GardeningActivityDatabaseManager : public ItemCatalogue {
public:
    static constexpr const char* ScriptablePath = "ScriptableObjectsRuntime/Activities/Gardening/";

    GardeningActivityDatabaseManager() { AddList(plantDataList, ""); }
    std::vector<std::shared_ptr<GardeningPlantData>> plantDataList;

    // One of the plants of that colour, each as likely, owned or not; nothing when none has it.
    std::shared_ptr<GardeningPlantData> GetRandomPlantData(GardeningSeed seed) const;
    // The owned plants, in list order.
    std::vector<std::shared_ptr<GardeningPlantData>> GetUnlockedPlants() const;

protected:
    std::string scriptablePath() const override { return ScriptablePath; }
    NewItemCounter Counter() const override { return NewItemCounter::None; }
};

// The photo booth's stages, poses and expressions. Ownership, the new mark and the used-in-a-
// picture mark live in each record's inventory entry.
class PhotoboothActivityDatabaseManager : public ItemCatalogue {
public:
    static constexpr const char* stagePath = "Stage/";
    static constexpr const char* expressionPath = "TL_Expression/";
    static constexpr const char* posePath = "TL_Pose/";

    PhotoboothActivityDatabaseManager() {
        AddList(stageDataList, stagePath);
        AddList(expressionDataList, expressionPath);
        AddList(poseDataList, posePath);
    }

    const std::vector<std::shared_ptr<PhotoboothStageData>>& StageDataList() const { return stageDataList; }
    const std::vector<std::shared_ptr<PhotoboothTLExpressionData>>& ExpressionDataList() const { return expressionDataList; }
    const std::vector<std::shared_ptr<PhotoboothTLPoseData>>& PoseDataList() const { return poseDataList; }
    bool HasNewStage() const { return NewStageCount > 0; }
    bool HasNewExpression() const { return NewExpressionCount > 0; }
    bool HasNewPose() const { return NewPoseCount > 0; }

    // The first record of the kind whose unique id, asset name or inventory entry's unique id is the
    // text exactly; nothing when none is (the empty text included).
    std::shared_ptr<PhotoboothStageData> GetStageByUniqueID(std::string_view id) const;
    std::shared_ptr<PhotoboothTLPoseData> GetPoseByUniqueID(std::string_view id) const;
    std::shared_ptr<PhotoboothTLExpressionData> GetExpressionByUniqueID(std::string_view id) const;
    std::shared_ptr<PhotoboothStageData> GetStageByName(std::string_view name) const;
    std::shared_ptr<PhotoboothTLPoseData> GetPoseByName(std::string_view name) const;
    std::shared_ptr<PhotoboothTLExpressionData> GetExpressionByName(std::string_view name) const;
    std::shared_ptr<PhotoboothStageData> GetStageByInventoryUniqueID(std::string_view id) const;
    std::shared_ptr<PhotoboothTLPoseData> GetPoseByInventoryUniqueID(std::string_view id) const;
    std::shared_ptr<PhotoboothTLExpressionData> GetExpressionByInventoryUniqueID(std::string_view id) const;

    // Counts the new records of each kind, owned or not, then adds the owned new ones to the hub's
    // photo-booth counter.
    eng::Routine RefreshRecentlyUnlocked() override;

    // How many records of each kind are new; lowered as the player taps them, recounted by the refresh.
    int32_t NewStageCount = 0;
    int32_t NewExpressionCount = 0;
    int32_t NewPoseCount = 0;

protected:
    void Awake() override;
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/Photobooth/"; }
    NewItemCounter Counter() const override { return NewItemCounter::Photobooth; }

private:
    std::vector<std::shared_ptr<PhotoboothStageData>> stageDataList;
    std::vector<std::shared_ptr<PhotoboothTLExpressionData>> expressionDataList;
    std::vector<std::shared_ptr<PhotoboothTLPoseData>> poseDataList;
};

}  // namespace bm

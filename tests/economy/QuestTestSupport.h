/*
 * Gives quest tests a clean world: saved-variable definitions, quest records on disk, a stepped
 * engine and a fixed seed. The quest classes keep static state, so it is reset both before and
 * after each test. Derived fixtures call this SetUp first and then create their manager, which
 * needs the records and the engine in place.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "economy/dailytasks/DailyTasksManager.h"
#include "economy/dailytasks/ProjectQuestData.h"
#include "economy/quests/QuestDatabase.h"
#include "economy/quests/QuestManager.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/framework/inventory/InventoryTestSupport.h"

namespace bm::test {

// The quests' and daily tasks' saved variables, one game record per quest (goal 1 unless told),
// a stepped engine (0.1 s frames) and a fixed random seed.
class QuestWorld : public InventoryWorld {
protected:
    static constexpr const char* kTrackedQuests = "55b5d14c-a040-4688-b69f-983cd55e35a8";
    static constexpr const char* kDailyTasks = "db307c36-65a9-4a58-844c-51c184656df2";
    static constexpr const char* kTapRewardData = "d52c4266-766d-4771-b403-b4d4fd37cd75";

    void SetUp() override {
        InventoryWorld::SetUp();
        QuestManager::ResetForTests();
        ProjectQuestDatabase::ResetForTests();
        WriteDefinitions({Definition(kTrackedQuests, "Quests", "TrackedQuests", 99, ""),
                          Definition("a3ab1c68-1a0a-4dc3-bf80-6b4d3bc77013", "Quests", "TotalQuestsFinished", 0, "0"),
                          Definition(kDailyTasks, "User", "DailyTasks", 2, ""),
                          Definition(kTapRewardData, "User", "TapRewardData", 2, "")});
        // Each known quest gets a repeatable record with goal 1; a test then overwrites or removes
        // the ones it cares about.
        for (const Quest* quest : Enumeration::GetMerbersOf<Quest>()) WriteQuest(*quest, 1);
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.1});
        // The same seed for each test keeps random draws repeatable, whatever tests ran before.
        eng::Random::InitState(7);
    }
    void TearDown() override {
        // The engine ends first, while the quest state and the base fixture it was set up on still
        // exist.
        engine.reset();
        QuestManager::ResetForTests();
        ProjectQuestDatabase::ResetForTests();
        InventoryWorld::TearDown();
    }

    // Type 0 is repeatable and 1 a milestone. The file is named after the quest, so a second call
    // replaces its record.
    void WriteQuest(const Quest& quest, int goal, int type = 0) {
        WriteData("Data/Quests/" + quest.Name(),
                  {{"$type", "ProjectQuestData"}, {"questId", {{"id", quest.ID()}}}, {"type", {{"id", type}}},
                   {"title", quest.Name() + " title"}, {"goal", goal}, {"localizationKey", "Task_" + quest.Name()}});
    }
    void RemoveQuest(const Quest& quest) {
        // Has to name the same file that WriteQuest writes. Removing a file that is not there is
        // no error.
        std::filesystem::remove(folder.path() / "data" / "Data" / "Quests" / (quest.Name() + ".json"));
    }

    QuestManager* MakeQuestManager() { return eng::GameObject::Create("Quests")->AddComponent<QuestManager>(); }

    // The variable's stored text, whatever its type.
    static std::string Stored(const char* guid) {
        const VariableBase* variable = SaveManager::GetPersistentVariableBase(eng::Guid::Parse(guid).value());
        return variable ? variable->Value() : std::string("?");
    }
    // The clock is moved in seconds, so 24 hours are 86400. No engine frames run here.
    static void AdvanceGameTime(double hours) { AdvanceClock(hours * 3600.0); }

    std::unique_ptr<eng::Engine> engine;
};

}  // namespace bm::test

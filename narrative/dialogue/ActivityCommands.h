#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/save/TimeObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/flowchart/Command.h"
#include "shell/tutorial/TutorialKeys.h"

namespace eng {
class Component;
}

namespace bm {

// Forces a waiting activity into its scene for a while and reloads the scene; a negative id only
// goes on.
class CallWaitActivity : public eng::Command {
public:
    int32_t activityID = -1;
    TimeObject TimeSpan{0, TimeObjectType::Hours};

    int32_t ActivityId() const { return activityID; }
    void Load(eng::Properties& properties) override;
    void OnEnter() override;
};

// Writes into a flag variable whether the activity stands in the current narrative scene.
class CheckActivityInScene : public eng::Command {
public:
    int32_t activityIDToCheck = 0;
    std::string existVariable;

    int32_t ActivityId() const { return activityIDToCheck; }
    const std::string& ExistVariable() const { return existVariable; }
    void Load(eng::Properties& properties) override;
    void GetReferences(eng::FlowchartReferences& references) const override;
    void OnEnter() override;
};

// The same test, logged.
class CheckIfExistActivity : public eng::Command {
public:
    int32_t activityId = 0;
    std::string sourceVariable;

    int32_t ActivityId() const { return activityId; }
    const std::string& SourceVariable() const { return sourceVariable; }
    void Load(eng::Properties& properties) override;
    void GetReferences(eng::FlowchartReferences& references) const override;
    void OnEnter() override;
};

// Reads the start or the end of an activity's appear window into a date-time variable.
class GetActivityStartAppearDate : public eng::Command {
public:
    int32_t activityId = 0;
    std::string sourceVariable;

    int32_t ActivityId() const { return activityId; }
    const std::string& SourceVariable() const { return sourceVariable; }
    void Load(eng::Properties& properties) override;
    void GetReferences(eng::FlowchartReferences& references) const override;
    void OnEnter() override;
};

class GetActivityEndAppearDate : public GetActivityStartAppearDate {
public:
    void OnEnter() override;
};

// Moves the start of an activity's appear window: to the earliest date, to a variable's date, or
// for good (never again, which also takes it off its scene's priority list). It can leave the
// alert marks the game's dialogs read.
class SetActivityStartAppearDate : public eng::Command {
public:
    enum class AppearMode : int32_t { Always = 0, Custom = 1, NeverAgain = 2 };
    static constexpr const char* AlertKeyPrefix = "DialogAlert-";
    static constexpr const char* AlertDateKeyPrefix = "DialogAlertDate-";

    int32_t activityId = 0;
    AppearMode mode = AppearMode::Always;
    bool showAlertDialog = true;
    std::string sourceVariable;

    int32_t ActivityId() const { return activityId; }
    AppearMode Mode() const { return mode; }
    const std::string& SourceVariable() const { return sourceVariable; }
    bool ShowAlertDialog() const { return showAlertDialog; }
    void ShowAlertDialog(bool value) { showAlertDialog = value; }
    void Load(eng::Properties& properties) override;
    void GetReferences(eng::FlowchartReferences& references) const override;
    void OnEnter() override;
};

// Moves the end of an activity's appear window: to the latest date or to a variable's date.
class SetActivityEndAppearDate : public eng::Command {
public:
    enum class AppearMode : int32_t { Always = 0, Custom = 1 };

    int32_t activityId = 0;
    AppearMode mode = AppearMode::Always;
    std::string sourceVariable;

    int32_t ActivityId() const { return activityId; }
    AppearMode Mode() const { return mode; }
    const std::string& SourceVariable() const { return sourceVariable; }
    void Load(eng::Properties& properties) override;
    void GetReferences(eng::FlowchartReferences& references) const override;
    void OnEnter() override;
};

// Forgets the stored appear windows of the activities.
class ResetAppearDate : public eng::Command {
public:
    std::vector<int32_t> activityId;

    void Load(eng::Properties& properties) override;
    void OnEnter() override;
};

// Ends the waiting activity in force.
class ResetOverwrittenWaitActivity : public eng::Command {
public:
    int32_t activityId = 0;   // kept in the record only

    int32_t ActivityId() const { return activityId; }
    void Load(eng::Properties& properties) override;
    void OnEnter() override;
};

// Hides an activity of the current narrative scene; one that is not there is left alone.
class HideActivity : public eng::Command {
public:
    int32_t activityId = 0;

    int32_t ActivityId() const { return activityId; }
    void Load(eng::Properties& properties) override;
    void OnEnter() override;
};

// Changes the narrative scene, with the listed activities forced into it when there are any.
class ChangeToScene : public eng::Command {
public:
    int32_t _sceneID = 0;
    std::vector<int32_t> _Activities;

    void Load(eng::Properties& properties) override;
    void OnEnter() override;
};

// The tutorial components a flowchart may act on, by their kind's name, each with the operations
// without parameters it may call. Nothing outside this list is ever called from flowchart data.
class TutorialComponentRegistry {
public:
    using Operation = std::function<void(eng::Component&)>;

    // The kind's operations; registering a kind again replaces them.
    template <class T>
    static void Register(std::string kind, std::map<std::string, std::function<void(T&)>> operations);
    // Calls the operation on the first live component of the kind in the loaded scenes; false,
    // logged, when the kind is not registered, none of it is live, or it has no such operation.
    static bool Call(std::string_view kind, std::string_view operation);
    static void ResetForTests();

private:
    struct Kind {
        std::function<eng::Component*()> findLive;
        std::map<std::string, Operation, std::less<>> operations;
    };
    static std::map<std::string, Kind, std::less<>>& Kinds();
};

// Calls a tutorial component's operation after a delay; the flowchart goes on at once.
class CallTutorialBlockFunction : public eng::Command {
public:
    float delay = 0.f;
    std::string blockType;
    std::string blockFunction;

    void Load(eng::Properties& properties) override;
    void OnEnter() override;
    std::string GetSummary() const override;

private:
    static eng::Routine Run(CallTutorialBlockFunction* command, float delay, std::string kind, std::string operation);
};

// Triggers or finishes a tutorial step after a delay; the flowchart goes on at once.
class SetTutorialBlockState : public eng::Command {
public:
    enum class BlockState : int32_t { Trigger = 0, Finish = 1 };

    float delay = 0.f;
    TutorialKeys key = TutorialKeys::None;
    BlockState state = BlockState::Trigger;

    void Load(eng::Properties& properties) override;
    void OnEnter() override;

private:
    static eng::Routine Run(float delay, TutorialKeys key, BlockState state);
};

template <class T>
void TutorialComponentRegistry::Register(std::string kind, std::map<std::string, std::function<void(T&)>> operations) {
    Kind entry;
    entry.findLive = [] { return static_cast<eng::Component*>(eng::GameObject::FindObjectOfType<T>()); };
    for (auto& [name, call] : operations)
        entry.operations.emplace(name, [call = std::move(call)](eng::Component& c) { call(static_cast<T&>(c)); });
    Kinds()[std::move(kind)] = std::move(entry);
}

}  // namespace bm

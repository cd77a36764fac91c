#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "narrative/engine/NStageController.h"
#include "platform/core/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/flowchart/BuiltinCommands.h"
#include "platform/flowchart/ConversationManager.h"

namespace eng {
class Character;
class Flowchart;
}  // namespace eng

namespace bm {

class NActivityController;
class NActivityData;
class NActorActivityController;
class QuarnSayDialog;

// Says one line, one of its marked variants drawn at random, in a say dialog the narrative assets
// make from the speaking character's dialog name (the default one without it); the custom tags and
// the flowchart's variables are put into the line first. A line whose dialog cannot be had is
// passed over.
class QuarnSay : public eng::Say {
public:
    static constexpr const char* VariantMarker = "{-}";
    static constexpr const char* DefaultDialogKey = "_DefaultSay_";

    std::string ownSayDialog;   // a say dialog key of the command's own; empty for none
    QuarnSayDialog* sayDialog = nullptr;   // the one chosen for this execution
    eng::Ref<eng::Flowchart> flowchart;

    void Load(eng::Properties& properties) override;
    void OnEnter() override;
    std::string GetSummary() const override;

    void NewComponent(std::string storyText, eng::Character* character);
    bool ValidateShowAlways() const;
    void UpdateExecCount() { ++executionCount; }
    virtual void SetActiveSayDialog();
    virtual void SetLocalSayDialog();
    void ConfigureSayDialog();
    void DoSay();
    static std::string StoryTextMatch(const std::string& displayText);
    static std::string HandleTextTags(std::string displayText);
    std::string HandleVariables(const std::string& displayText) const;
    void DoDialogSay(const std::string& subbedText);

protected:
    // The steps of saying the line once it is due.
    void SayLine();
    std::string processedText;   // the line as said, drawn and filled in once per execution
    eng::Character* SpeakingCharacter() const;

    eng::Ref<eng::Character> character;   // set by code in place of the named one
};

// Says a line spoken by an actor of the current narrative scene, whom it first shows, places on a
// stage point, turns, scales and animates. The actor is found by the line's localisation key
// (its "ActorID"), the activity named, or an integer variable.
class QuarnActorSay : public QuarnSay {
public:
    enum class CallActorMode : int32_t { ManualId = 0, ByVariable = 1 };
    enum class ActorAnimPlayType : int32_t { ByTriggerName = 0, ByStateName = 1 };
    enum class PointerSide : int32_t { none = 0, left = 1, right = 2, center = 3 };

    static constexpr const char* ActorEnter = "Move_In";
    static constexpr const char* ActorExit = "Move_Out";
    static constexpr float ParkDistance = 100.f;

    CallActorMode callActorMode = CallActorMode::ManualId;
    std::string actorIdVariable;   // an integer variable's key; empty for none
    int32_t actorActivity = 0;   // the actor's activity id; 0 for none
    ActorAnimPlayType animType = ActorAnimPlayType::ByStateName;
    std::string animationName;
    std::string animationTrigger;
    std::string faceExpression;
    std::string faceExpressionTrigger;
    ActorAnimPlayType transitionCallType = ActorAnimPlayType::ByTriggerName;
    std::string transitionAnimation;
    PointerSide triggerFeeling = PointerSide::none;
    bool waitForChange = true;
    ScreenAlign turnOrientation = ScreenAlign::None;
    ScreenAlign positionAlign = ScreenAlign::None;
    float textWaitTime = 0.f;
    bool hideOther = false;
    bool enableActor = true;
    eng::Vector3 scaleOverride = eng::Vector3::one();
    eng::Vector3 positionOffset;
    bool useScaleOverride = false;
    std::string customDialogName;
    bool autoFill = false;
    std::string defaultNameVariable;   // text variables' keys
    std::string userNameVariable;
    bool actorHasOffset = false;
    std::string varCommand;
    eng::Ref<NActivityController> ctrl;

    static const std::string& LastStoryName() { return CurrentStoryName(); }
    static void LastStoryName(std::string name) { CurrentStoryName() = std::move(name); }
    static eng::Event<>& onActorSay();
    static QuarnSayDialog* EnabledQuarnDialog();
    static bool ActorPositionSet();
    static void ResetForTests();
    NActivityData* ActorActivity() const;

    void NewComponent(int32_t actorID, std::string animationName, std::string faceExpression, std::string storyText,
                      std::string transitionAnimation, PointerSide triggerFeeling, ScreenAlign positionAlign,
                      ScreenAlign turnOrientation, std::string customDialogName);

    void Load(eng::Properties& properties) override;
    void GetReferences(eng::FlowchartReferences& references) const override;
    void OnEnter() override;
    void OnStopExecuting() override;
    void SetLocalSayDialog() override;
    std::string GetSummary() const override;

private:
    static std::string& CurrentStoryName();
    NActivityController* FindActor();
    void Stage(NActorActivityController& actor);
    void Animate(NActorActivityController& actor);
    static eng::Routine DefaultText(QuarnActorSay* command, float waitTime);
    static eng::Routine WaitTwoFrames(QuarnActorSay* command);
    static eng::Routine FaceExpressionDelayed(QuarnActorSay* command, eng::Ref<NActorActivityController> actor);
    eng::RoutineHandle textRoutine;
};

// Plays a conversation script of several lines, its variables put in.
class QuarnConversation : public eng::Command {
public:
    std::string conversationsTexts;
    bool clearPrevious = true;
    bool waitForInput = true;
    float waitForSeconds = 0.f;
    bool fadeWhenDone = true;

    void Load(eng::Properties& properties) override;
    void OnEnter() override;
    void OnStopExecuting() override;
    std::string GetSummary() const override;

private:
    static eng::Routine Run(QuarnConversation* command, std::string script);
    eng::ConversationManager manager;
    eng::RoutineHandle running;
};

}  // namespace bm

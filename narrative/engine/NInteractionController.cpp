/*
 * Connects taps on an activity to its flowchart. Init looks the flowchart up by the id in the
 * activity's data, so it must run before a tap can start a block. The base handler then raises the
 * bound listeners, while the derived one sends analytics and runs a block after clearing up what
 * played before.
 */
#include "narrative/engine/NInteractionController.h"

#include "framework/utils/AnalyticsEvents.h"
#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/dialogue/QuarnFlowchart.h"
#include "narrative/engine/NActivityController.h"
#include "narrative/engine/NActivityData.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/ui/Physics2D.h"

namespace bm {

void NInteractionControllerBase::Awake() { interactionCollider = GetComponent<eng::Collider2D>(); }

NActivityController* NInteractionControllerBase::ActivityController() {
    // Looked up on first use and retried while null, so callers need not wait for Awake.
    if (!activityController) activityController = GetComponent<NActivityController>();
    return activityController;
}

std::string NInteractionControllerBase::FlowchartIdentifier() {
    NActivityController* controller = ActivityController();
    // The cast also yields null for null data or another kind of activity, so those cases end in
    // an empty id too.
    auto* character = controller ? dynamic_cast<NCharacterActivityData*>(controller->Data()) : nullptr;
    return character ? character->flowchartId : std::string();
}

void NInteractionControllerBase::Init() {
    const std::string identifier = FlowchartIdentifier();
    if (identifier.empty()) return;
    // A failed lookup overwrites an earlier flowchart with null; an empty identifier leaves it as
    // it was.
    flowchart = NarrativeAssets::GetActiveFlowchart(identifier);
    if (flowchart) flowchart->SetInteractionController(this);
}

void NInteractionControllerBase::SetInteractionState(bool interactable) {
    if (interactionCollider) interactionCollider->SetEnabled(interactable);
}

void NInteractionControllerBase::OnPointerClick(eng::PointerEventData&) {
    CheckForPriorityRemove();
    onPointerDown.Invoke();
}

void NInteractionControllerBase::CheckForPriorityRemove() {
    NActivityController* controller = ActivityController();
    NActivityData* activity = controller ? controller->Data() : nullptr;
    if (activity && activity->exclusions.PriorityRemoveTriggerType() == ActivityPriorityRemoveTrigger::Interaction)
        activity->exclusions.AppearDateRecentlyChanged(false);
}

void NInteractionController::OnPointerClick(eng::PointerEventData& data) {
    NActivityController* controller = ActivityController();
    // Without a controller the id is 0. The scene is the id in whole thousands: 12034 gives 12.
    const int32_t id = controller ? controller->Id() : 0;
    AnalyticsEvents::SendEvent("ActivityInteraction",
                               AnalyticsData{{"Name", gameObject()->name}, {"ActivityID", id}, {"Scene", id / 1000}});
    const double t = (eng::DateTime::Now() - eng::Flowchart::LastBlockStartTime()).TotalSeconds();
    const bool pressedHere = data.pointerPress == gameObject();
    // The event above is sent even when this test rejects the tap. A gap of 0.3 s is rejected and
    // 0.5 s passes; a negative gap, as after the clock is set back, passes too, so taps do not
    // stay blocked until the clock catches up.
    if (flowchart && pressedHere && (t > MinSecondsBetweenBlocks || t < 0)) {
        CheckForPriorityRemove();
        CallFlowChartWithInitBlock();
    }
}

void NInteractionController::CallFlowChartWithInitBlock() { CallFlowChartWithStartingBlockName("Init"); }

void NInteractionController::CallFlowChartWithStartingBlockName(std::string blockName) {
    if (!flowchart) {
        eng::Log::Error(gameObject()->name + " Activity -> Character Flowchart NULL");
        return;
    }
    // Strips every "(Clone)", seven characters at a time: "Init(Clone)(Clone)" becomes "Init".
    for (size_t at = blockName.find("(Clone)"); at != std::string::npos; at = blockName.find("(Clone)"))
        blockName.erase(at, 7);
    // Must come before ExecuteBlock, since it stops running blocks and resets the dialogs.
    CleanFlowvineFlowchartBlocksAndSayDialogues();
    flowchart->ExecuteBlock(blockName);
}

void NInteractionController::CleanFlowvineFlowchartBlocksAndSayDialogues() {
    NarrativeAssets::StopAllBlocksInLastFlowcharts();
    NarrativeAssets::ResetAllActiveSayDialogs();
    NarrativeAssets::AssignLastFlowchart(flowchart);
}

}  // namespace bm

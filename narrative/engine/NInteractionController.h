#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/ui/PointerEvents.h"

namespace eng {
class Collider2D;
}

namespace bm {

class NActivityController;
class QuarnFlowchart;

// Tap handling of an activity: its collider, the character flowchart it plays and the listeners a
// designer binds to a tap.
class NInteractionControllerBase : public eng::PointerHandler {
public:
    eng::Event<> onPointerDown;

    NActivityController* ActivityController();
    eng::Collider2D* InteractionCollider() const { return interactionCollider; }
    QuarnFlowchart* Flowchart() const { return flowchart; }

    // The character activity's flowchart id; empty for other kinds.
    std::string FlowchartIdentifier();
    // Binds the flowchart registered under the identifier and makes this its owner.
    virtual void Init();
    void SetInteractionState(bool interactable);
    // The priority check, then the bound listeners.
    void OnPointerClick(eng::PointerEventData& data) override;
    // An activity whose priority ends on interaction loses its recently-changed mark.
    void CheckForPriorityRemove();

protected:
    void Awake() override;

    NActivityController* activityController = nullptr;
    eng::Collider2D* interactionCollider = nullptr;
    QuarnFlowchart* flowchart = nullptr;
};

// A tap sends "ActivityInteraction" and, unless a flowchart block started within the last 0.4 s or
// the press began elsewhere, starts the flowchart's "Init" block.
class NInteractionController : public NInteractionControllerBase {
public:
    static constexpr double MinSecondsBetweenBlocks = 0.4;

    void OnPointerClick(eng::PointerEventData& data) override;
    void CallFlowChartWithInitBlock();
    void CallFlowChartWithStartingBlockName(std::string blockName);
    void CleanFlowvineFlowchartBlocksAndSayDialogues();
};

}  // namespace bm

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/flowchart/Flowchart.h"

namespace bm {

// The game's flowchart: it owns child flowcharts, of which one named "Flowchart_" and a number can
// be started by that number, knows the narrative interaction that started it, and says its lines
// with the game's substitution (localisation tokens, private variables, saved variables).
class QuarnFlowchart : public eng::Flowchart {
public:
    static constexpr const char* ChildPrefix = "Flowchart_";

    // The child flowcharts: those placed under this one unless replaced.
    std::vector<eng::Flowchart*> ChildFlowcharts() const;
    void ChildFlowcharts(const std::vector<eng::Flowchart*>& list);

    // The narrative interaction controller that started it, or none.
    eng::Component* OwnerController() const { return ownerController.Get(); }
    void SetInteractionController(eng::Component* controller) { ownerController = controller; }

    // The first child named "Flowchart_<id>"; its block "Init" runs when it has one. None when no
    // child has that name.
    eng::Flowchart* ExecuteFlowchartById(int id);
    // Its own blocks, then those of every child flowchart in list order.
    void StopAllBlocks() override;

    std::string SubstituteVariables(std::string_view text) const override;

    // The id its texts are localised under ("localizationId" in its record; its name when left out).
    const std::string& LocalizationId() const { return localizationId.empty() ? Name() : localizationId; }
    void LoadProperties(eng::Properties& properties) override;

private:
    std::vector<eng::Ref<eng::Flowchart>> childFlowcharts;
    bool childListSet = false;
    eng::Ref<eng::Component> ownerController;
    std::string localizationId;
};

}  // namespace bm

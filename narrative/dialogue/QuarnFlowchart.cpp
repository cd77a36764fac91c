/*
 * Starting a child by number and stopping all blocks both work on one child list, which comes from
 * the base class until a caller replaces it.
 */
#include "narrative/dialogue/QuarnFlowchart.h"

#include "narrative/dialogue/SubstituteText.h"

namespace bm {

std::vector<eng::Flowchart*> QuarnFlowchart::ChildFlowcharts() const {
    // The flag, not the list's size, decides: a list set to empty means no children.
    if (!childListSet) return eng::Flowchart::ChildFlowcharts();
    std::vector<eng::Flowchart*> out;
    for (const eng::Ref<eng::Flowchart>& child : childFlowcharts)
        if (child) out.push_back(child.Get());
    return out;
}

void QuarnFlowchart::ChildFlowcharts(const std::vector<eng::Flowchart*>& list) {
    childFlowcharts.clear();
    for (eng::Flowchart* child : list) childFlowcharts.emplace_back(child);
    childListSet = true;
}

eng::Flowchart* QuarnFlowchart::ExecuteFlowchartById(int id) {
    // The whole name is compared, so id 7 matches "Flowchart_7" but not "Flowchart_70".
    const std::string wanted = ChildPrefix + std::to_string(id);
    for (eng::Flowchart* child : ChildFlowcharts()) {
        if (child->Name() != wanted) continue;
        if (child->HasBlock("Init")) child->ExecuteBlock("Init");
        return child;
    }
    return nullptr;
}

void QuarnFlowchart::StopAllBlocks() {
    eng::Flowchart::StopAllBlocks();
    // The call is virtual, so a child of this same class stops its own children in turn.
    for (eng::Flowchart* child : ChildFlowcharts()) child->StopAllBlocks();
}

std::string QuarnFlowchart::SubstituteVariables(std::string_view text) const {
    return SubstituteText::SubstituteVariables(text, this);
}

void QuarnFlowchart::LoadProperties(eng::Properties& properties) { localizationId = properties.Text("localizationId"); }

}  // namespace bm

#pragma once
#include "narrative/dialogue/QuarnFlowchart.h"
#include "platform/engine/Ref.h"

namespace bm {

class ConversationsSceneController;

// A day or miscellaneous flowchart of the conversations scene: it carries the scene controller that
// its conversation commands act on. A child flowchart answers with its parent's controller.
class ConversationsQuarnFlowchart : public QuarnFlowchart {
public:
    void SetConversationsController(ConversationsSceneController* controller) { conversationsSceneController = controller; }
    ConversationsSceneController* ConversationsController() const;

private:
    eng::Ref<ConversationsSceneController> conversationsSceneController;
};

}  // namespace bm

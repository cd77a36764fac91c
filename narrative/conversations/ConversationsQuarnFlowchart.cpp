/*
 * Answers with the flowchart's own scene controller or, failing that, with the one of the nearest
 * flowchart above it.
 */
#include "narrative/conversations/ConversationsQuarnFlowchart.h"

#include "narrative/conversations/ConversationsSceneController.h"
#include "platform/engine/GameObject.h"

namespace bm {

ConversationsSceneController* ConversationsQuarnFlowchart::ConversationsController() const {
    if (ConversationsSceneController* own = conversationsSceneController.Get()) return own;
    // The walk starts at the parent; starting here would find this same component and recurse
    // forever.
    for (const eng::GameObject* up = gameObject()->Parent(); up != nullptr; up = up->Parent())
        if (const auto* parent = up->GetComponent<ConversationsQuarnFlowchart>()) return parent->ConversationsController();
    return nullptr;
}

}  // namespace bm

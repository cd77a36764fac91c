#pragma once
#include <string>

#include "narrative/conversations/ConversationLog.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

namespace bm {

// A row view of the dialogue log: one text label in its own rectangle. While the log is being
// measured, setting the text also lays the label out at once and writes its height into the row.
class ConversationCell : public eng::Component {
public:
    eng::Ref<eng::RectTransform> textRectTransform;
    eng::Ref<eng::Text> text;

    virtual void SetText(const std::string& value, DialogueCellData& data, bool calculateLayout);
};

class DayTitleCell : public ConversationCell {};
class TLDialogueCell : public ConversationCell {};
class PlayerAnswerCell : public ConversationCell {};
class SeparatorCell : public ConversationCell {};

}  // namespace bm

#include "narrative/conversations/ConversationCells.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bm {

void ConversationCell::SetText(const std::string& value, DialogueCellData& data, bool calculateLayout) {
    eng::Text* label = text.Get();
    if (label == nullptr) return;
    // A pooled view may come back for another row, so the text is set on every showing; the row is
    // measured only while the log is laid out.
    label->SetText(value);
    if (!calculateLayout) return;
    const float height = label->PreferredHeight();
    if (eng::RectTransform* rect = textRectTransform.Get()) {
        rect->sizeDelta.y = height;
        data.cellSize = rect->rect().height;
    } else {
        data.cellSize = height;
    }
}

}  // namespace bm

#pragma once
#include <memory>
#include <vector>

#include "narrative/conversations/ConversationLog.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RecyclingScroller.h"

namespace eng {
class RectTransform;
struct Template;
class VerticalLayoutGroup;
}  // namespace eng

namespace bm {

class ConversationsManager;

// The dialogue log of the conversations scene: every line already played, day by day, as rows of a
// recycling list. The rows are measured by laying them out once with the whole list built, then
// the list is reloaded with the measured heights and scrolled to its end.
class ConversationsScrollerController : public eng::Component, public eng::ScrollerDelegate {
public:
    std::shared_ptr<const eng::Template> dayTitleCell;
    std::shared_ptr<const eng::Template> ppDialogueCell;
    std::shared_ptr<const eng::Template> playerAnswerCell;
    std::shared_ptr<const eng::Template> separatorCell;
    eng::Ref<eng::RecyclingScroller> scroller;
    std::vector<Day> conversationLog;   // entry n - 1 for day n
    ConversationsManager* conversations = nullptr;   // none: the registry's

    static constexpr float LookAhead = 50000.f;
    static constexpr float RowSpacing = 30.f;

    void RefreshScrollerData();
    void GoToEnd();

    int GetNumberOfCells(eng::RecyclingScroller& list) override;
    float GetCellViewSize(eng::RecyclingScroller& list, int dataIndex) override;
    eng::GameObject* GetCellView(eng::RecyclingScroller& list, int dataIndex, int cellIndex) override;

    const std::vector<DialogueCellData>& DialogueLog() const { return dialogueLog; }
    bool CalculateLayout() const { return calculateLayout; }
    bool SecondReload() const { return secondReload; }
    eng::VerticalLayoutGroup* LayoutGroup() const { return layoutGroup.Get(); }
    // The localisation key and its parameter that a row shows.
    std::string RowKey(const Dialogue& dialogue) const;

private:
    ConversationsManager* Manager() const;
    std::string StoredAnswer(const Dialogue& dialogue) const;
    float SeparatorHeight() const;
    void Resize();
    eng::Routine ReloadToGetFullSize();
    eng::Routine FinishSecondReload();

    std::vector<DialogueCellData> dialogueLog;
    bool calculateLayout = false;
    bool secondReload = false;
    bool finishing = false;   // the second reload's finish runs; the scroll to the end asks for the last row again
    eng::Ref<eng::RectTransform> rectTransform;
    eng::Vector2 size;
    eng::Ref<eng::VerticalLayoutGroup> layoutGroup;
};

}  // namespace bm

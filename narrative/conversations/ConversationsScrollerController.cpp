/*
 * Turns the player's progress and the authored dialogue log into one flat list of rows and shows
 * it in two layout passes. A refresh fills the rows and starts the measuring pass, in which the
 * viewport is stretched and text cells receive their row to measure into. Building the closing
 * separator starts the next pass, which restores the viewport and reloads with the known heights
 * before scrolling to the end. The list pulls counts, heights and views through the delegate
 * methods, while three flags tell those methods and the routines which pass is running.
 */
#include "narrative/conversations/ConversationsScrollerController.h"

#include <limits>

#include "narrative/conversations/ConversationCells.h"
#include "narrative/conversations/ConversationsManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "services/localization/Localization.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm {

// A manager set directly wins over the registry's. The result is null when there is no registry or
// its object is of another type, so callers test it.
ConversationsManager* ConversationsScrollerController::Manager() const {
    if (conversations != nullptr) return conversations;
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? dynamic_cast<ConversationsManager*>(refs->Conversations()) : nullptr;
}

// A row's answer is the one stored for its day and conversation; a conversation without a stored
// answer went on as if "A" was chosen, as the flowcharts read it back.
std::string ConversationsScrollerController::StoredAnswer(const Dialogue& dialogue) const {
    ConversationsManager* manager = Manager();
    const ConversationChoice* choice = manager != nullptr ? manager->GetConversationChoiceFromDay(dialogue.dayNumber, dialogue.conversationNumber) : nullptr;
    return choice != nullptr ? choice->choice : "A";
}

// With a stored answer "B", a base key "line_" becomes "line_B" for an answer or a direct reply,
// and "line_B_2" for a choice reply numbered 2. Separators show no text and get an empty key.
std::string ConversationsScrollerController::RowKey(const Dialogue& dialogue) const {
    switch (dialogue.DialogueType) {
        case DialogueType::PPDialogue:
        case DialogueType::DayTitle: return dialogue.Key;
        case DialogueType::PlayerAnswer:
        case DialogueType::PPDirectChoiceReply: return dialogue.Key + StoredAnswer(dialogue);
        case DialogueType::PPChoiceReply: return dialogue.Key + StoredAnswer(dialogue) + "_" + std::to_string(dialogue.replyNumber);
        case DialogueType::Separator:
        case DialogueType::None: return {};
    }
    return {};
}

// Reads the height from the template's data, so no separator has to be built first. Separators
// skip SetText and cannot measure themselves, which is why this height is set in advance. A
// missing cell or an unusable sizeDelta gives 0.
float ConversationsScrollerController::SeparatorHeight() const {
    if (!separatorCell) return 0.f;
    for (const auto& component : separatorCell->root.components) {
        if (component.type != "RectTransform") continue;
        const auto size = component.values.find("sizeDelta");
        if (size != component.values.end() && size->is_array() && size->size() == 2 && (*size)[1].is_number())
            return (*size)[1].get<float>();
    }
    return 0.f;
}

void ConversationsScrollerController::RefreshScrollerData() {
    eng::RecyclingScroller* list = scroller.Get();
    if (list == nullptr) return;
    if (list->Delegate == nullptr) list->Delegate = this;
    dialogueLog.clear();
    ConversationsManager* manager = Manager();
    const ConversationDay* last = manager != nullptr ? manager->GetLastDay() : nullptr;
    // Without a last day the count is 0, so the loop is skipped and the list ends up empty.
    const int days = last != nullptr ? last->DayNumber : 0;
    const float separatorHeight = SeparatorHeight();
    for (int d = 1; d <= days; ++d) {
        const ConversationDay* progress = manager->GetConversationDay(d);
        // A day the progress or the log does not hold has nothing to show.
        if (progress == nullptr) continue;
        // Days count from 1 and the log from 0, so day 3 is read from entry 2.
        if (d - 1 >= static_cast<int>(conversationLog.size())) {
            eng::Log::Warning("The dialogue log has no day " + std::to_string(d) + "; it is not listed");
            continue;
        }
        const Day& log = conversationLog[static_cast<size_t>(d - 1)];
        // The conversation that ConversationNumber stands at is left out: at 4, i runs from 0 to 2
        // and lists conversations 1 to 3; at 1 nothing is listed.
        for (int i = 0; i <= progress->ConversationNumber - 2; ++i) {
            if (i >= static_cast<int>(log.Conversations.size())) {
                eng::Log::Warning("The dialogue log of day " + std::to_string(d) + " has no conversation " + std::to_string(i + 1) +
                                  "; it is not listed");
                // Later indexes would be past the end too, so one warning covers the rest of the
                // day.
                break;
            }
            for (const Dialogue& dialogue : log.Conversations[static_cast<size_t>(i)].Dialogues)
                dialogueLog.push_back({dialogue, dialogue.DialogueType == DialogueType::Separator ? separatorHeight : 0.f});
        }
    }
    layoutGroup = list->gameObject()->GetComponentInChildren<eng::VerticalLayoutGroup>(true);
    Resize();
}

// Every row built at once in a list as high as a float goes, so each text row can measure itself.
void ConversationsScrollerController::Resize() {
    // Needs a list that exists; RefreshScrollerData has already returned if there is none.
    eng::RecyclingScroller* list = scroller.Get();
    StopAllRoutines();   // a layout of an earlier refresh gives way
    list->lookAheadBefore = LookAhead;
    list->lookAheadAfter = LookAhead;
    rectTransform = list->viewport;
    if (eng::RectTransform* rect = rectTransform.Get()) {
        // Saved before the height is overwritten, because ReloadToGetFullSize puts this size back.
        size = rect->sizeDelta;
        rect->sizeDelta.y = std::numeric_limits<float>::max();
    }
    // The flags must be set before the reload, since GetCellView reads them as it builds rows.
    // Clearing finishing matters as well: a routine stopped above never reaches its own reset.
    calculateLayout = true;
    secondReload = false;
    finishing = false;
    list->ReloadData();
}

// Started by GetCellView once the measuring pass builds the closing separator. The size and flags
// change before the wait, so rows built from then on count as the second pass.
eng::Routine ConversationsScrollerController::ReloadToGetFullSize() {
    if (eng::RectTransform* rect = rectTransform.Get()) rect->sizeDelta = size;
    calculateLayout = false;
    secondReload = true;
    co_await eng::WaitForEndOfFrame{};
    eng::RecyclingScroller* list = scroller.Get();
    // The list is looked up again after the wait because it may have gone in the meantime.
    if (list == nullptr) co_return;
    list->ReloadData();
    // At its own size the list builds only the rows near its top, so a log longer than that never
    // builds its last row again: the second pass is finished from the data, not from that row.
    if (secondReload && !finishing && !dialogueLog.empty() &&
        dialogueLog.back().dialogueData.DialogueType == DialogueType::Separator)
        StartRoutine(FinishSecondReload());
}

eng::Routine ConversationsScrollerController::FinishSecondReload() {
    finishing = true;
    if (eng::VerticalLayoutGroup* group = layoutGroup.Get()) {
        // Going through 0 makes the second assignment a real change even if the spacing already
        // was RowSpacing. The group ends enabled.
        group->spacing = 0.f;
        group->SetEnabled(false);
        group->spacing = RowSpacing;
        group->SetEnabled(true);
    }
    co_await eng::WaitForEndOfFrame{};
    GoToEnd();
    co_await eng::WaitForEndOfFrame{};
    // Cleared a frame after the scroll, so a last row rebuilt by that scroll still finds finishing
    // set and does not start this routine again.
    secondReload = false;
    finishing = false;
}

void ConversationsScrollerController::GoToEnd() {
    if (eng::RecyclingScroller* list = scroller.Get()) list->ScrollToEnd();
}

int ConversationsScrollerController::GetNumberOfCells(eng::RecyclingScroller&) { return static_cast<int>(dialogueLog.size()); }

// The height stays 0 for a text row until it has been measured. The index must lie within
// dialogueLog.
float ConversationsScrollerController::GetCellViewSize(eng::RecyclingScroller&, int dataIndex) {
    return dialogueLog[static_cast<size_t>(dataIndex)].cellSize;
}

eng::GameObject* ConversationsScrollerController::GetCellView(eng::RecyclingScroller& list, int dataIndex, int) {
    // A reference, not a copy: SetText gets this row, so a height it stores must land in
    // dialogueLog.
    DialogueCellData& row = dialogueLog[static_cast<size_t>(dataIndex)];
    const Dialogue& dialogue = row.dialogueData;
    std::shared_ptr<const eng::Template> cellTemplate;
    switch (dialogue.DialogueType) {
        case DialogueType::PPDialogue:
        case DialogueType::PPDirectChoiceReply:
        case DialogueType::PPChoiceReply: cellTemplate = ppDialogueCell; break;
        case DialogueType::PlayerAnswer: cellTemplate = playerAnswerCell; break;
        case DialogueType::Separator: cellTemplate = separatorCell; break;
        case DialogueType::DayTitle: cellTemplate = dayTitleCell; break;
        case DialogueType::None: return nullptr;
    }
    eng::GameObject* view = list.GetCellView(cellTemplate);
    if (view == nullptr) return nullptr;
    if (dialogue.DialogueType != DialogueType::Separator) {
        if (auto* cell = view->GetComponentInChildren<ConversationCell>(true)) {
            const std::string key = RowKey(dialogue);
            const std::string text = dialogue.DialogueType == DialogueType::DayTitle
                                         ? Localization::Get(key, std::to_string(dialogue.dayNumber))
                                         : Localization::Get(key);
            cell->SetText(text, row, calculateLayout);
        }
    }
    const bool lastRow = dataIndex == GetNumberOfCells(list) - 1;
    // The closing separator serves as the signal that a pass has reached the end of the data; with
    // 12 rows that is index 11. The measuring pass leads to the reload, and the second pass to its
    // finish unless that already runs.
    if (lastRow && dialogue.DialogueType == DialogueType::Separator) {
        if (calculateLayout) StartRoutine(ReloadToGetFullSize());
        else if (secondReload && !finishing) StartRoutine(FinishSecondReload());
    }
    return view;
}

}  // namespace bm

/*
 * Builds the conversations scene in code from one JSON record: a root object with the scene, UI
 * and scroller controllers, and under it a canvas with the labels, the buttons and the log. The
 * controllers are wired to each other and to the panels as these are made, and the buttons do no
 * more than forward to the scene controller. The cell types are registered first, because the row
 * templates name them. Without a readable record nothing is built at all.
 */
#include <mutex>
#include <string>

#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "narrative/conversations/ConversationCells.h"
#include "narrative/conversations/ConversationsSceneController.h"
#include "narrative/conversations/ConversationsScrollerController.h"
#include "narrative/conversations/ConversationsUIController.h"
#include "platform/core/Log.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingScroller.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTemplateTypes.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace bm {
namespace {

constexpr const char* SceneData = "scenes/Conversations";

// The cell types differ in name but share the same two references, which are looked up under the
// field names used in the row templates.
template <class Cell>
void RegisterCell(const char* name) {
    eng::TemplateTypes::Register<Cell>(name, [](Cell& cell, const eng::TemplateValues& v) {
        cell.textRectTransform = v.Find<eng::RectTransform>("textRectTransform");
        cell.text = v.Find<eng::Text>("text");
    });
}

void RegisterCellTypes() {
    // The registration belongs to the process, not to the scene, so building the scene a second
    // time skips it.
    static std::once_flag once;
    std::call_once(once, [] {
        eng::RegisterUiTemplateTypes();
        RegisterCell<DayTitleCell>("DayTitleCell");
        RegisterCell<TLDialogueCell>("TLDialogueCell");
        RegisterCell<PlayerAnswerCell>("PlayerAnswerCell");
        RegisterCell<SeparatorCell>("SeparatorCell");
    });
}

std::shared_ptr<const eng::Template> TemplateOf(const eng::Json& tree) {
    auto made = std::make_shared<eng::Template>();
    eng::from_json(tree, *made);
    return made;
}

// A row hanging from its top edge, as wide as the list's rows, with one label that fills its width.
std::shared_ptr<const eng::Template> TextCell(const char* name, const char* cellType, float width, float fontSize) {
    // "Text" in the cell's two fields is the name of the child below. The label's anchors run from
    // 0 to 1 across, so its width delta of 0 makes it as wide as the row, 900 by default. Row and
    // label both start with a height of 0.
    return TemplateOf(
        {{"name", name},
         {"components", eng::Json::array({{{"type", "RectTransform"}, {"sizeDelta", {width, 0.f}}, {"pivot", {0.5, 1.0}}},
                                          {{"type", cellType}, {"textRectTransform", "Text"}, {"text", "Text"}}})},
         {"children", eng::Json::array({{{"name", "Text"},
                                          {"components", eng::Json::array({{{"type", "RectTransform"},
                                                                            {"anchorMin", {0.0, 1.0}},
                                                                            {"anchorMax", {1.0, 1.0}},
                                                                            {"pivot", {0.5, 1.0}},
                                                                            {"sizeDelta", {0.f, 0.f}}},
                                                                           {{"type", "Text"}, {"fontSize", fontSize}}})}}})}});
}

QuarnDisplay* Panel(const std::string& name, eng::GameObject* parent, bool visible) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    object->AddComponent<eng::RectTransform>();
    object->AddComponent<eng::CanvasGroup>();
    auto* display = object->AddComponent<QuarnDisplay>();
    // The panels built below all pass false, so they start hidden.
    display->isVisibleOnStart = visible;
    return display;
}

// A button at `at` whose clear graphic takes the finger.
QuarnButton* ButtonIn(QuarnDisplay* panel, const std::string& name, eng::Vector2 at) {
    eng::GameObject* object = eng::GameObject::Create(name, panel->gameObject());
    auto* rect = object->AddComponent<eng::RectTransform>();
    rect->sizeDelta = {160.f, 160.f};
    rect->anchoredPosition = at;
    object->AddComponent<eng::Image>()->color = eng::Color::clear();
    return object->AddComponent<QuarnButton>();
}

// A line of text at `at`; it only shows, so a finger goes through it.
eng::Text* Label(const std::string& name, eng::GameObject* parent, float fontSize, eng::Vector2 at) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<eng::RectTransform>();
    rect->sizeDelta = {600.f, 60.f};
    rect->anchoredPosition = at;
    auto* text = object->AddComponent<eng::Text>();
    text->fontSize = fontSize;
    text->raycastTarget = false;
    return text;
}

}  // namespace

void BuildConversationsScene() {
    RegisterCellTypes();
    const std::shared_ptr<const eng::Json> data = eng::Resources::LoadJson(SceneData);
    if (data == nullptr || !data->is_object()) {
        eng::Log::Error("<color=red>Conversations scene data is missing</color>");
        return;
    }
    // A key that is absent gives the default beside it, so an empty object still builds a scene,
    // with rows 900 wide and text of size 36.
    const float rowWidth = data->value("rowWidth", 900.f);
    const float fontSize = data->value("fontSize", 36.f);
    const float separatorHeight = data->value("separatorHeight", 40.f);
    const std::vector<float> listSize = data->value("listSize", std::vector<float>{1000.f, 1400.f});

    // The three controllers sit on one root object, and the canvas becomes its child, so the whole
    // scene hangs from a single object.
    eng::GameObject* root = eng::GameObject::Create("ConversationsController");
    auto* controller = root->AddComponent<ConversationsSceneController>();
    auto* ui = root->AddComponent<ConversationsUIController>();
    auto* log = root->AddComponent<ConversationsScrollerController>();
    controller->uiController = ui;
    controller->scrollerController = log;
    // The fallback is the component's own value, so a record without the key leaves the dialog as
    // the controller has it.
    controller->sayDialogKey = data->value("sayDialog", controller->sayDialogKey);
    controller->menuDialogKey = data->value("menuDialog", controller->menuDialogKey);
    controller->characterKeys = data->value("characters", std::vector<std::string>{});
    // A record with no list under this name, or with something other than an array, leaves the log
    // without these entries and the scene is still built.
    if (const auto days = data->find("conversationLog"); days != data->end() && days->is_array()) {
        for (const eng::Json& day : *days) {
            std::optional<Day> read = eng::RecordJson::FromJson<Day>(day.dump());
            // An unreadable day keeps its place, empty, so the days after it stay where they are.
            if (!read) eng::Log::Error("<color=red>A day of the conversations log does not read; it shows nothing</color>");
            log->conversationLog.push_back(read.value_or(Day{}));
        }
    }

    eng::GameObject* canvasObject = eng::GameObject::Create("ConversationsCanvas", root);
    canvasObject->AddComponent<eng::Canvas>()->sortingOrder = 5;
    // Positions on the canvas are measured from its centre, so the edges lie at 540 to each side
    // and 960 above and below.
    canvasObject->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
    // The day and its count over the log, the way back in the top left corner and the log's button
    // in the bottom right one.
    ui->textDay = Label("DayTitleText", canvasObject, 48.f, {0.f, 800.f});
    ui->textConversation = Label("ConversationCounterText", canvasObject, 40.f, {0.f, 730.f});

    // The click handlers hold a Ref and not the bare pointer: they test it at each click, so one
    // that comes after the controller is destroyed does nothing.
    const eng::Ref<ConversationsSceneController> self(controller);
    ui->backButton = Panel("BackPanel", canvasObject, false);
    // The button is 160 wide and high, so at (-440, 860) it reaches -520 across and 940 up, 20
    // short of both canvas edges.
    ButtonIn(ui->backButton.Get(), "ConversationsBackButton", {-440.f, 860.f})->onClick.Add([self] {
        if (self) self->BackButton();
    });
    ui->logButton = Panel("LogPanel", canvasObject, false);
    ButtonIn(ui->logButton.Get(), "ConversationsLogButton", {440.f, -860.f})->onClick.Add([self] {
        if (self) self->OpenLog();
    });
    ui->logBackgroundDisplay = Panel("LogBackground", canvasObject, false);

    // The log: a viewport over a container whose layout group stacks the rows 30 apart.
    QuarnDisplay* scroll = Panel("LogScroll", canvasObject, false);
    ui->logScroll = scroll;
    auto* viewport = scroll->gameObject()->GetComponent<eng::RectTransform>();
    // Width and height fall back separately: a list size of just [800] gives a viewport of 800 by
    // 1400.
    viewport->sizeDelta = {listSize.size() > 0 ? listSize[0] : 1000.f, listSize.size() > 1 ? listSize[1] : 1400.f};
    auto* list = scroll->gameObject()->AddComponent<eng::RecyclingScroller>();
    list->viewport = viewport;
    eng::GameObject* container = eng::GameObject::Create("Container", scroll->gameObject());
    auto* containerRect = container->AddComponent<eng::RectTransform>();
    // Both anchors are the same point, the middle of the viewport's top edge, so the container
    // does not stretch with the viewport; the rows bring their own width.
    containerRect->anchorMin = {0.5f, 1.f};
    containerRect->anchorMax = {0.5f, 1.f};
    // The gap comes from the scroller controller's constant, so a change to it there reaches the
    // layout too.
    container->AddComponent<eng::VerticalLayoutGroup>()->spacing = ConversationsScrollerController::RowSpacing;
    list->container = container;
    // Under the list, whose rows take no finger of their own.
    ButtonIn(scroll, "ConversationsCloseLogButton", {0.f, -(viewport->sizeDelta.y * 0.5f + 100.f)})->onClick.Add([self] {
        if (self) self->CloseLog();
    });
    log->scroller = list;
    // The second name has to be one registered in RegisterCellTypes. A day title is a quarter
    // larger than the lines under it, 45 against 36 by default.
    log->dayTitleCell = TextCell("DayTitleCell", "DayTitleCell", rowWidth, fontSize * 1.25f);
    log->ppDialogueCell = TextCell("TLDialogueCell", "TLDialogueCell", rowWidth, fontSize);
    log->playerAnswerCell = TextCell("PlayerAnswerCell", "PlayerAnswerCell", rowWidth, fontSize);
    // A separator has no label, so it is given its height here, 40 by default, where the text rows
    // start at 0.
    log->separatorCell = TemplateOf(
        {{"name", "SeparatorCell"},
         {"components", eng::Json::array({{{"type", "RectTransform"}, {"sizeDelta", {rowWidth, separatorHeight}}, {"pivot", {0.5, 1.0}}},
                                          {{"type", "SeparatorCell"}}})}});
}

}  // namespace bm

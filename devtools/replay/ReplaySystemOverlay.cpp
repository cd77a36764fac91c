/*
 * Builds the whole replay system in code: an object with the recorder, macro keeper and player,
 * and under it the testers' overlay with its panel and save form. Small helpers create placed
 * objects, labels, buttons and fields, and BuildReplaySystem assembles them and hands the controls
 * to RecordInputsView. The order matters: objects are switched off before their components are
 * added, and the system is switched on only after all references are set. The overlay itself stays
 * off until ReplaySystemView shows it.
 */
#include "devtools/replay/ReplaySystemOverlay.h"

#include <string>

#include "devtools/replay/ReadReplayInputs.h"
#include "devtools/replay/RecordInputsView.h"
#include "devtools/replay/VirtualKeyBoard.h"
#include "devtools/replay/WriteReplayInputs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bm {
namespace {

// The other helpers build on this one, so whatever they create has a RectTransform, which Label
// needs on its parent.
eng::GameObject* Place(const char* name, eng::GameObject& parent, eng::Vector2 position, eng::Vector2 size) {
    eng::GameObject* object = eng::GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<eng::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

eng::Text* Label(eng::GameObject& parent, const std::string& text) {
    // The label copies its parent's size at this moment; a later change to the parent's sizeDelta
    // does not reach it.
    auto* label = Place("Label", parent, {0.f, 0.f}, parent.GetComponent<eng::RectTransform>()->sizeDelta)->AddComponent<eng::Text>();
    label->SetText(text);
    return label;
}

eng::Button* MakeButton(const char* name, eng::GameObject& parent, eng::Vector2 position, eng::Vector2 size, const std::string& text) {
    eng::GameObject* object = Place(name, parent, position, size);
    object->AddComponent<eng::Image>();
    auto* button = object->AddComponent<eng::Button>();
    Label(*object, text);
    return button;
}

eng::InputField* MakeField(const char* name, eng::GameObject& parent, eng::Vector2 position, eng::Vector2 size, const std::string& hint) {
    eng::GameObject* object = Place(name, parent, position, size);
    object->AddComponent<eng::Image>();
    auto* field = object->AddComponent<eng::InputField>();
    // The hint is an ordinary label under the field, handed over as its placeholder.
    field->placeholder = Label(*object, hint);
    return field;
}

}  // namespace

eng::GameObject* BuildReplaySystem(eng::GameObject& canvas) {
    // A canvas without a RectTransform gets a 1080 by 1920 layout.
    const eng::Vector2 screen = canvas.GetComponent<eng::RectTransform>() != nullptr ? canvas.GetComponent<eng::RectTransform>()->sizeDelta
                                                                                     : eng::Vector2{1080.f, 1920.f};
    eng::GameObject* system = Place("ReplaySystem", canvas, {0.f, 0.f}, screen);
    // Wired asleep: the macro keeper wakes with its keyboard set, and hides the keyboard's holder.
    system->SetActive(false);
    VirtualKeyBoard* keyboard = VirtualKeyBoard::Create(*system);
    // The keyboard may be null when its template is missing. The recorder accepts that and looks
    // for one later; the keeper's line below needs the check because it goes through the pointer.
    system->AddComponent<WriteReplayInputs>()->virtualKeyboard = keyboard;
    auto* kept = system->AddComponent<SaveReplayInputs>();
    if (keyboard != nullptr) kept->virtualKeyBoard = keyboard->gameObject();
    system->AddComponent<ReadReplayInputs>();

    // Wired while inactive, so the view wakes with its controls in place.
    eng::GameObject* ui = Place("ReplaySystemUI", *system, {0.f, 0.f}, screen);
    ui->SetActive(false);
    // The panel's own drag is measured from the screen's centre: it lies in a full-screen parent.
    eng::GameObject* panel = Place("ReplayPanel", *ui, {-screen.x / 2 + 190.f, screen.y / 2 - 330.f}, {340.f, 260.f});
    panel->AddComponent<eng::Image>();
    panel->AddComponent<DragAndDropUI>();
    eng::GameObject* top = Place("TopMenu", *panel, {0.f, 95.f}, {320.f, 60.f});
    eng::Text* timer = Place("Timer", *top, {0.f, 0.f}, {320.f, 60.f})->AddComponent<eng::Text>();
    eng::GameObject* rec = Place("RecUI", *panel, {0.f, 25.f}, {320.f, 70.f});
    // The two buttons are 150 wide and centred 80 either side of the middle, so they fill -155 to
    // -5 and 5 to 155 of the 320 wide row.
    eng::Button* record = MakeButton("Record", *rec, {-80.f, 0.f}, {150.f, 70.f}, "Record");
    eng::Button* stop = MakeButton("Stop", *rec, {80.f, 0.f}, {150.f, 70.f}, "Stop");
    // The overlay starts in its not-recording look, with only the record button showing.
    stop->gameObject()->SetActive(false);
    eng::GameObject* macros = Place("MenuMacros", *panel, {0.f, -75.f}, {320.f, 90.f});
    eng::InputField* macroId = MakeField("MacroId", *macros, {-80.f, 0.f}, {150.f, 70.f}, "Macro id");
    macroId->contentType = eng::InputField::ContentType::IntegerNumber;
    eng::Button* download = MakeButton("Download", *macros, {80.f, 0.f}, {150.f, 70.f}, "Play");

    // The form hangs from the full-screen overlay and not from the panel, so dragging the panel
    // leaves it in place.
    eng::GameObject* form = Place("SaveReplay", *ui, {0.f, 0.f}, {600.f, 420.f});
    form->AddComponent<eng::Image>();
    form->AddComponent<ReplayFileControllerView>();
    form->SetActive(false);
    eng::InputField* userName = MakeField("UserName", *form, {0.f, 130.f}, {560.f, 80.f}, "Your name");
    eng::InputField* description = MakeField("Description", *form, {0.f, 30.f}, {560.f, 80.f}, "What the macro does");
    eng::Button* upload = MakeButton("Upload", *form, {-140.f, -120.f}, {260.f, 90.f}, "Upload");
    eng::Button* cancel = MakeButton("Cancel", *form, {140.f, -120.f}, {260.f, 90.f}, "Cancel");

    // The view comes after the controls because it takes pointers to them. Its object is still
    // off, so it does not wake between these assignments.
    auto* view = ui->AddComponent<RecordInputsView>();
    view->timer = timer;
    view->recButton = record;
    view->stopRectButton = stop;
    view->uploadMacroButton = upload;
    view->cancelMacroButton = cancel;
    view->downloadMacroButton = download;
    view->saveReplay = form;
    view->menuMacros = macros;
    view->recUI = rec;
    view->topMenu = top;
    view->userName = userName;
    view->descriptionFile = description;
    view->macroId = macroId;
    system->AddComponent<ReplaySystemView>()->replaySystemGO = ui;
    // Last step: the recorder, keeper, player and ReplaySystemView wake now with their references
    // set. The overlay was switched off on its own account, so it remains hidden.
    system->SetActive(true);
    return system;
}

RecordInputsView* ReplayOverlayView(eng::GameObject& replaySystem) {
    auto* holder = replaySystem.GetComponent<ReplaySystemView>();
    // The view sits on the overlay object and not on the system itself, so it is reached through
    // the reference that ReplaySystemView holds.
    return holder != nullptr && holder->replaySystemGO ? holder->replaySystemGO->GetComponent<RecordInputsView>() : nullptr;
}

}  // namespace bm

/*
 * Builds the developer tools under the canvas: a code entry field, a pointer overlay, a clock
 * readout and the replay system. The code entry and the clock are switched off while their
 * components are connected; the clock is then switched on again, while the code entry is left off.
 */
#include "app/DevToolsWiring.h"

#include "devtools/DebugOverlays.h"
#include "devtools/codes/PasswordController.h"
#include "devtools/replay/ReplaySystemOverlay.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace bm::app {

namespace {

// Returns the component and not the object, so callers reach the object, and the RectTransform
// added here, through gameObject().
template <class T>
T* Child(eng::GameObject& parent, const char* name) {
    eng::GameObject* object = eng::GameObject::Create(name, &parent);
    object->AddComponent<eng::RectTransform>();
    return object->AddComponent<T>();
}

void BuildCodeEntry(eng::GameObject& canvas) {
    eng::GameObject* entry = eng::GameObject::Create("CodeEntry", &canvas);
    // At the left edge under the currency bar, clear of the partner, the room and the HUD's buttons.
    auto* place = entry->AddComponent<eng::RectTransform>();
    place->anchoredPosition = {-440.f, 720.f};
    place->sizeDelta = {200.f, 80.f};
    // Wired before it wakes, when it binds its button.
    entry->SetActive(false);
    auto* field = Child<eng::InputField>(*entry, "CodeInputField");
    field->gameObject()->GetComponent<eng::RectTransform>()->sizeDelta = {140.f, 80.f};
    eng::Image* acceptImage = Child<eng::Image>(*entry, "CodeAcceptButton");
    auto* acceptPlace = acceptImage->gameObject()->GetComponent<eng::RectTransform>();
    acceptPlace->anchoredPosition = {70.f, 0.f};
    acceptPlace->sizeDelta = {60.f, 80.f};
    // The button joins the image on the same object, so both share one rectangle.
    auto* accept = acceptImage->gameObject()->AddComponent<eng::Button>();
    auto* controller = entry->AddComponent<TuftlingPasswordController>();
    controller->_inputField = field;
    controller->_acceptButton = accept;
    // A failed load is only logged; the panel is built all the same, and its field and button stay
    // connected.
    if (!controller->LoadLocalCodes()) eng::Log::Error(std::string("The local codes could not be read at ") + PasswordController::LocalCodesPath);
    // Closed until someone opens it: its button must not lie over the room while nobody types.
}

void BuildOverlays(eng::GameObject& canvas) {
    eng::GameObject* pointer = eng::GameObject::Create("PointerOverlay", &canvas);
    pointer->AddComponent<eng::RectTransform>();
    auto* overlay = pointer->AddComponent<PointerInput>();
    overlay->txtFps = Child<eng::Text>(*pointer, "FpsText");

    eng::GameObject* clock = eng::GameObject::Create("ClockReadout", &canvas);
    clock->AddComponent<eng::RectTransform>();
    clock->SetActive(false);
    auto* readout = clock->AddComponent<TimeDebug>();
    readout->DateTimeUI = Child<eng::Text>(*clock, "DateTimeText");
    // Switches off the text's own object, so that waking the clock below leaves the line hidden
    // while the toggle can already be used.
    readout->DateTimeUI->gameObject()->SetActive(false);
    readout->OverwritenHours = Child<eng::InputField>(*clock, "HoursField");
    readout->checkTimer = Child<eng::Toggle>(*clock, "TimerToggle");
    // Comes after the text, the hours field and the toggle are assigned, so TimeDebug finds all
    // three when it wakes.
    clock->SetActive(true);
}

}  // namespace

void BuildDevTools(eng::GameObject& canvas) {
    BuildCodeEntry(canvas);
    BuildOverlays(canvas);
    BuildReplaySystem(canvas);
}

}  // namespace bm::app

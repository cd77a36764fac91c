/*
 * Lists the save's collections, lets a tester edit the variables of an opened or searched
 * collection, and holds the edits in memory until Save writes them. A row hands its text to
 * PendingVariables, whose static lists are shared by the rows and the section. Rows are destroyed
 * and rebuilt as the view changes, so an edit survives because a new row is initialized with the
 * pending text. Text is stored unchecked while it is typed. CheckedVariableText tests it when
 * Write runs, and a text that fails stays pending.
 */
#include "devtools/cheatmenu/GodModeVarsCheatsUISection.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveController.h"
#include "framework/save/SaveManager.h"
#include "framework/save/ValueText.h"
#include "framework/save/VariableBase.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/NativePickers.h"

namespace bm {
namespace {

using Type = PersistentTypeData::TypeData;

constexpr const char* MissingRows = "Variable section without its row template or list";

// Accepts an unset reference and does nothing, so callers can pass optional parts of a template
// without a test of their own.
void Show(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// "2024-3-5" at '-' or "14:7" at ':': exactly `count` whole numbers, else none.
std::optional<std::vector<int>> Numbers(std::string_view text, char separator, size_t count) {
    // "2024-3-5" is cut at indices 4 and 6 and gives {2024, 3, 5}. With count 3, "2024-3" reads as
    // two numbers and gives none, so callers can index the result up to count without further
    // checks.
    std::vector<int> out;
    for (size_t from = 0;;) {
        const size_t to = text.find(separator, from);
        // On the last piece there is no further separator, so npos is passed as the length and
        // substr takes the rest of the text.
        const auto n = eng::NumberText::ParseInt(text.substr(from, to == std::string_view::npos ? to : to - from));
        if (!n) return std::nullopt;
        out.push_back(*n);
        if (to == std::string_view::npos) break;
        from = to + 1;
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

// `at` must be below the list's size. Later elements move down by one and keep their order, so
// erasing the same index from two parallel lists leaves them aligned.
template <class T>
void Erase(std::vector<T>& list, size_t at) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

// ---- pending edits

std::vector<std::string> PendingVariables::variablesToSaveID;
// Parallel to variablesToSaveID: the text at index i belongs to the id at index i, so an entry
// must be added to or erased from both lists together.
std::vector<std::string> PendingVariables::variablesToSaveValue;
std::vector<std::string> PendingVariables::collectionID;
// Parallel to collectionID: entry i holds the ids pending in collection i. HasPending looks at
// collectionID alone, so a group is dropped when its last id goes.
std::vector<std::vector<std::string>> PendingVariables::collectionVarsToSave;

// A function-local static is created on first use, so a listener can be added without depending on
// the order in which static objects are initialized.
eng::Event<>& PendingVariables::Changed() {
    static eng::Event<> event;
    return event;
}

// Files an edit under its collection, or replaces the text if the id is already pending. Marking
// one id with "1", "12" and "120" in turn leaves a single entry, "120", and raises Changed once,
// because listeners are told about new entries and not about new texts.
void PendingVariables::Mark(const std::string& collection, const std::string& id, const std::string& text) {
    auto owner = std::find(collectionID.begin(), collectionID.end(), collection);
    if (owner == collectionID.end()) {
        collectionID.push_back(collection);
        collectionVarsToSave.emplace_back();
        // push_back may have moved the vector's storage, so the iterator is taken again from the
        // end.
        owner = collectionID.end() - 1;
    }
    const auto found = std::find(variablesToSaveID.begin(), variablesToSaveID.end(), id);
    if (found != variablesToSaveID.end()) {
        variablesToSaveValue[static_cast<size_t>(found - variablesToSaveID.begin())] = text;
        return;
    }
    variablesToSaveID.push_back(id);
    variablesToSaveValue.push_back(text);
    collectionVarsToSave[static_cast<size_t>(owner - collectionID.begin())].push_back(id);
    Changed().Invoke();
}

// Removes the edit from the parallel lists and from its collection's group. An id that is not
// pending returns early without raising Changed.
void PendingVariables::Unmark(const std::string& id) {
    const auto found = std::find(variablesToSaveID.begin(), variablesToSaveID.end(), id);
    if (found == variablesToSaveID.end()) return;
    const size_t at = static_cast<size_t>(found - variablesToSaveID.begin());
    Erase(variablesToSaveID, at);
    Erase(variablesToSaveValue, at);
    for (size_t c = 0; c < collectionVarsToSave.size(); ++c) {
        std::erase(collectionVarsToSave[c], id);
        // An emptied group takes its collection name with it. The loop must stop here, because the
        // erase has shifted the later groups down by one index.
        if (collectionVarsToSave[c].empty()) {
            Erase(collectionVarsToSave, c);
            Erase(collectionID, c);
            break;
        }
    }
    Changed().Invoke();
}

// No value means that nothing is pending. An empty string is a real pending edit, for example a
// text variable that the tester has cleared.
std::optional<std::string> PendingVariables::Value(const std::string& id) {
    const auto found = std::find(variablesToSaveID.begin(), variablesToSaveID.end(), id);
    if (found == variablesToSaveID.end()) return std::nullopt;
    return variablesToSaveValue[static_cast<size_t>(found - variablesToSaveID.begin())];
}

bool PendingVariables::HasPending(const std::string& collection) {
    return std::find(collectionID.begin(), collectionID.end(), collection) != collectionID.end();
}

// Raises Changed once, after the lists are all empty, so a listener that asks for the state sees
// the final one. It is raised even if nothing was pending.
void PendingVariables::ClearAll() {
    variablesToSaveID.clear();
    variablesToSaveValue.clear();
    collectionID.clear();
    collectionVarsToSave.clear();
    Changed().Invoke();
}

void PendingVariables::ClearCollection(const std::string& collection) {
    const auto owner = std::find(collectionID.begin(), collectionID.end(), collection);
    if (owner == collectionID.end()) return;
    // The ids are copied because Unmark erases from this very group and, with the last id, the
    // group itself. Looping over the original would use invalid iterators.
    const std::vector<std::string> ids = collectionVarsToSave[static_cast<size_t>(owner - collectionID.begin())];
    for (const std::string& id : ids) Unmark(id);
}

// The date controls' own form, "2024-3-5 14:7:30.250", whose last number is milliseconds.
static std::optional<eng::DateTime> ReadDateControls(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0, used = 0;
    // %n stores how many characters were read and does not count towards the 7 results. Comparing
    // it with the text's length refuses trailing characters: "2024-3-5 14:7:30.250x" stops at 20
    // of 21. The last number is a whole count, so ".25" means 25 milliseconds and ".1000" is out
    // of range.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d.%d%n", &year, &month, &day, &hour, &minute, &second, &millisecond, &used) != 7 ||
        used != static_cast<int>(text.size()) || millisecond < 0 || millisecond > 999)
        return std::nullopt;
    // Month, day and time limits are not tested here but left to TryCreate. The milliseconds are
    // widened to 64 bits before they are multiplied into ticks.
    return eng::DateTime::TryCreate(year, month, day, hour, minute, second, int64_t{millisecond} * eng::TimeSpan::TicksPerMillisecond);
}

// A date as the editor meets it: its own controls' form first, then the save's.
static std::optional<eng::DateTime> ReadEditorDate(const std::string& text) {
    // The order matters: the save's parser is asked only when the controls' form does not fit, so
    // the digits after the point keep their meaning as a count of milliseconds.
    if (auto date = ReadDateControls(text)) return date;
    return ValueText::ParseDateTime(text);
}

// Returns the text to store, or nothing if it does not read as the type. Numbers, flags and dates
// are parsed and formatted again, so what is stored has the save's own form however it was typed.
// The same function shapes the text that a row displays.
std::optional<std::string> CheckedVariableText(Type type, const std::string& text) {
    switch (type) {
        case Type::Int:
            if (auto v = ValueText::ParseInt(text)) return ValueText::Format(*v);
            return std::nullopt;
        case Type::Float:
            if (auto v = ValueText::ParseFloat(text)) return ValueText::Format(*v);
            return std::nullopt;
        case Type::Double:
            if (auto v = ValueText::ParseDouble(text)) return ValueText::Format(*v);
            return std::nullopt;
        case Type::Bool:
            if (auto v = ValueText::ParseBool(text)) return ValueText::Format(*v);
            return std::nullopt;
        case Type::DateTime:
            if (auto v = ReadEditorDate(text)) return ValueText::Format(*v);
            return std::nullopt;
        case Type::Null:
            // A Null variable takes any valid JSON. The text is only checked and comes back
            // exactly as typed, spacing included.
            if (nlohmann::json::accept(text)) return text;
            return std::nullopt;
        case Type::String: return text;
    }
    // Reached only if `type` holds a value outside the cases above; such a text counts as
    // unreadable.
    return std::nullopt;
}

// ---- VariableUIElement

void VariableUIElement::Awake() {
    // Handlers capture this reference instead of a bare pointer and test it when called, because a
    // row can be gone by the time a callback runs.
    const eng::Ref<VariableUIElement> self(this);
    auto bind = [&self](const eng::Ref<eng::Button>& button, void (VariableUIElement::*action)()) {
        if (button)
            button->onClick.Add([self, action] {
                if (self) (self.Get()->*action)();
            });
    };
    if (auto* own = gameObject()->GetComponent<eng::Button>())
        own->onClick.Add([self] {
            if (self) self->OnClickOption();
        });
    bind(copyValue, &VariableUIElement::OnClickCopyNoBooleanValue);
    bind(pasteValue, &VariableUIElement::OnClickPasteNoBooleanValue);
    bind(copyDefault, &VariableUIElement::OnClickCopyNoBooleanDefault);
    bind(copyDate, &VariableUIElement::OnClickCopyDateValue);
    bind(pasteDate, &VariableUIElement::OnClickPasteDateValue);
}

void VariableUIElement::OnEnable() { Show(Panel, false); }

// Fills the row from the variable and then attaches the editor's handlers. `newValue` is the
// pending text, if there is one; `collectionName` puts the full path in the heading, for lists
// that mix collections. Handlers are added without clearing earlier ones, so a row is meant to be
// initialized once.
void VariableUIElement::Initialize(const VariableBase& variable, bool collectionName, const std::optional<std::string>& newValue) {
    // While this is set, the text and date handlers ignore changes. Otherwise filling the fields
    // could mark an untouched variable as edited.
    filling = true;
    varType = variable.IdType();
    originalValue = variable.Value();
    defaultValue = variable.DefaultValue();
    idVariable = variable.StringIdVariable();
    collection = variable.NameCollection();
    std::string heading = collectionName ? variable.FullPath() : variable.NameVariable();
    // The heading keeps the stored value even when an edit is pending, so the tester can compare
    // the two. Dates leave it out.
    if (varType != Type::DateTime) heading += " (" + originalValue + ")";
    if (title) title->SetText(heading);
    if (description) description->SetText(variable.Description());
    if (newValue && selected) {
        selected->SetIsOnWithoutNotify(true);
        selectedInteractable = true;
    } else if (selected) {
        selected->SetIsOnWithoutNotify(false);
        selectedInteractable = false;
    }
    // A pending edit wins over the stored value, which is how an edit reappears after the list has
    // been rebuilt.
    const std::string v = newValue.value_or(originalValue);
    Show(Bool, varType == Type::Bool);
    Show(Date, varType == Type::DateTime);
    Show(NoBool, varType != Type::Bool && varType != Type::DateTime);
    // The option panel offers what the shown editor can copy and take.
    for (const eng::Ref<eng::Button>& b : {copyValue, pasteValue, copyDefault})
        if (b) b->gameObject()->SetActive(varType != Type::Bool && varType != Type::DateTime);
    for (const eng::Ref<eng::Button>& b : {copyDate, pasteDate})
        if (b) b->gameObject()->SetActive(varType == Type::DateTime);
    const eng::Ref<VariableUIElement> self(this);
    if (varType == Type::Bool) {
        // A flag that does not read as a bool is shown as off instead of stopping the listing.
        if (BoolValue) BoolValue->SetIsOnWithoutNotify(ValueText::ParseBool(v).value_or(false));
        if (BoolDefValue) BoolDefValue->SetIsOnWithoutNotify(ValueText::ParseBool(defaultValue).value_or(false));
        if (BoolValue)
            BoolValue->onValueChanged.Add([self](bool on) {
                if (self) self->markAsChanged(on ? "True" : "False");
            });
    } else if (varType == Type::DateTime) {
        FillDate(v, newValue.has_value());
        if (DateDefValue) DateDefValue->SetText(defaultValue);
        if (dateButton)
            dateButton->onClick.Add([self] {
                if (self) self->onClickDate();
            });
        if (timeButton)
            timeButton->onClick.Add([self] {
                if (self) self->onClickTime();
            });
        // Seconds and milliseconds are typed, while the day and the time of day come from pickers.
        // All of them end in onValueChangedDate, which rebuilds the whole date text.
        for (const eng::Ref<eng::InputField>& part : {seconds, milliseconds})
            if (part)
                part->onValueChanged.Add([self](const std::string&) {
                    if (self && !self->filling) self->onValueChangedDate();
                });
    } else {
        if (NoBoolValue) {
            if (varType == Type::Int) NoBoolValue->contentType = eng::InputField::ContentType::IntegerNumber;
            else if (varType == Type::Float || varType == Type::Double) NoBoolValue->contentType = eng::InputField::ContentType::DecimalNumber;
            else if (varType == Type::String) NoBoolValue->contentType = eng::InputField::ContentType::Standard;
        }
        // The content type is set before the text goes in, so the field already has its type's
        // input mode when it is filled.
        AssignValue(v, defaultValue);
        if (NoBoolValue)
            NoBoolValue->onValueChanged.Add([self](const std::string& text) {
                if (self && !self->filling) self->markAsChanged(text);
            });
    }
    if (selected)
        selected->onValueChanged.Add([self](bool on) {
            if (self) self->onSelectedToSave(on);
        });
    filling = false;
}

void VariableUIElement::AssignValue(const std::string& value, const std::string& def) {
    // A text that does not read as the type is shown as it is stored, so the listing goes on.
    auto shown = [this](const std::string& text) {
        if (varType == Type::Bool || varType == Type::Null) return text;
        return CheckedVariableText(varType, text).value_or(text);
    };
    // The earlier state is restored instead of false, because Initialize calls this while it is
    // still filling and must stay guarded afterwards.
    const bool was = filling;
    filling = true;
    // The edit field of a Null variable is left as it is; only its default is shown.
    if (NoBoolValue && varType != Type::Null) NoBoolValue->SetTextWithoutNotify(shown(value));
    if (NoBoolDefValue) NoBoolDefValue->SetText(shown(def));
    filling = was;
}

// `pending` tells which form the text may have. Stored text goes to the save's parser alone,
// because the controls' form could read the digits after its point differently.
void VariableUIElement::FillDate(const std::string& value, bool pending) {
    // A pending edit comes back in the controls' own form; a stored one is in the save's.
    if (const auto date = pending ? ReadEditorDate(value) : ValueText::ParseDateTime(value)) {
        FillDate(*date);
        return;
    }
    // Unreadable: the raw text stands in the date label and nothing else is filled.
    if (dateText) dateText->SetText(value);
    eng::Log::Warning("Variable " + idVariable + ": \"" + value + "\" is not a date");
}

// Parts are written without leading zeros, as in "2024-3-5" and "14:7", which is the form that
// Numbers and ReadDateControls read back. Anything finer than a millisecond has no control to hold
// it.
void VariableUIElement::FillDate(const eng::DateTime& date) {
    const bool was = filling;
    filling = true;
    if (dateText) dateText->SetText(std::to_string(date.Year()) + "-" + std::to_string(date.Month()) + "-" + std::to_string(date.Day()));
    if (timeText) timeText->SetText(std::to_string(date.Hour()) + ":" + std::to_string(date.Minute()));
    if (seconds) seconds->SetTextWithoutNotify(std::to_string(date.Second()));
    if (milliseconds) milliseconds->SetTextWithoutNotify(std::to_string(date.Millisecond()));
    filling = was;
}

// An absent control contributes an empty string, and the result is not validated. With the seconds
// empty, the text becomes "2024-3-5 14:7:.250", which ReadDateControls refuses.
std::string VariableUIElement::DateControlsText() const {
    auto read = [](const auto& ref) { return ref ? ref->text : std::string(); };
    return read(dateText) + " " + read(timeText) + ":" + read(seconds) + "." + read(milliseconds);
}

void VariableUIElement::markAsChanged(const std::string& text) {
    // The toggle is set without notifying, so onSelectedToSave does not run for a change that the
    // code itself made.
    if (selected) selected->SetIsOnWithoutNotify(true);
    selectedInteractable = true;
    PendingVariables::Mark(collection, idVariable, text);
}

void VariableUIElement::onValueChangedDate() { markAsChanged(DateControlsText()); }

void VariableUIElement::onClickDate() {
    if (!dateText) return;
    // A label that is no day (an unreadable stored value) opens the picker at today's game date.
    const eng::DateTime today = NTimeManager::CurrentTime();
    const std::vector<int> at = Numbers(dateText->text, '-', 3).value_or(std::vector<int>{today.Year(), today.Month(), today.Day()});
    const eng::Ref<VariableUIElement> self(this);
    // The picker answers through a callback, and the row may have been cleared meanwhile. The
    // label is updated first, because onValueChangedDate reads the date back from the controls.
    // The last argument passes no second callback.
    eng::NativePickers::Current()->ShowDatePicker(at[0], at[1], at[2], [self](int year, int month, int day) {
        if (!self || !self->dateText) return;   // the row went with its list
        self->dateText->SetText(std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day));
        self->onValueChangedDate();
    }, nullptr);
}

void VariableUIElement::onClickTime() {
    if (!timeText) return;
    // A label that does not hold exactly two numbers opens the picker at 0:00.
    const std::vector<int> at = Numbers(timeText->text, ':', 2).value_or(std::vector<int>{0, 0});
    const eng::Ref<VariableUIElement> self(this);
    eng::NativePickers::Current()->ShowTimePicker(at[0], at[1], [self](int hour, int minute) {
        if (!self || !self->timeText) return;
        self->timeText->SetText(std::to_string(hour) + ":" + std::to_string(minute));
        self->onValueChangedDate();
    }, nullptr);
}

// Ticking alone adds no pending edit; that takes a change of the value. Unticking drops the edit,
// and a text row gets its stored value back.
void VariableUIElement::onSelectedToSave(bool change) {
    if (change) {
        selectedInteractable = true;
        return;
    }
    PendingVariables::Unmark(idVariable);
    selectedInteractable = false;
    // AssignValue fills the field under the `filling` guard, so restoring the text does not mark
    // the variable again.
    if (varType != Type::Bool && varType != Type::DateTime) AssignValue(originalValue, defaultValue);
}

void VariableUIElement::OnClickOption() {
    if (LastPressed.Get() == this) CloseOption();
    else OpenOption();
}

void VariableUIElement::OpenOption() {
    // LastPressed is shared by all rows, so opening one closes the other. A row that has been
    // destroyed reads as null here and is skipped.
    if (VariableUIElement* open = LastPressed.Get(); open != nullptr) Show(open->Panel, false);
    Show(Panel, true);
    LastPressed = eng::Ref<VariableUIElement>(this);
}

void VariableUIElement::CloseOption() {
    LastPressed.Reset();
    Show(Panel, false);
}

void VariableUIElement::OnClickCopyNoBooleanValue() {
    if (NoBoolValue) eng::Clipboard::SetText(NoBoolValue->text);
}
void VariableUIElement::OnClickPasteNoBooleanValue() {
    // Uses SetText, not SetTextWithoutNotify, so that the pasted text can reach the field's change
    // handler and be marked like typed text.
    if (NoBoolValue) NoBoolValue->SetText(eng::Clipboard::Text());
}
void VariableUIElement::OnClickCopyNoBooleanDefault() {
    if (NoBoolDefValue) eng::Clipboard::SetText(NoBoolDefValue->text);
}
void VariableUIElement::OnClickCopyDateValue() { eng::Clipboard::SetText(DateControlsText()); }
void VariableUIElement::OnClickPasteDateValue() {
    const std::string text = eng::Clipboard::Text();
    // The date copy button's own form first, so a copied ".25" stays 25 milliseconds.
    const std::optional<eng::DateTime> date = ReadEditorDate(text);
    if (!date) return;   // not a date: the row stays as it is
    // FillDate suppresses the handlers of the single fields, so the paste is marked once, by the
    // call below, when all parts are in place.
    FillDate(*date);
    onValueChangedDate();
}

// ---- GodModeVarsCheatsUISection

void GodModeVarsCheatsUISection::Awake() {
    CheatsUISection::Awake();
    const eng::Ref<GodModeVarsCheatsUISection> self(this);
    // The event outlives the section, so the listener is kept for OnDestroy to remove.
    pendingListener = PendingVariables::Changed().Add([self] {
        if (self) self->OnCollectionChanged();
    });
    if (filterText)
        filterText->onValueChanged.Add([self](const std::string& value) {
            if (self) self->OnChangeFilter(value);
        });
    if (filterClear)
        filterClear->onClick.Add([self] {
            if (self) self->OnClearFilter();
        });
    Collections.clear();
    // The names are read once, here. Rows and OnCollection refer to collections by their index in
    // this list, so its order must not change afterwards. Without definitions it stays empty.
    if (const auto definitions = SaveManager::SaveScritableFile())
        for (const Collection& c : definitions->Collections.Collections) Collections.push_back(c.NameCollection());
}

void GodModeVarsCheatsUISection::OnDestroy() { PendingVariables::Changed().Remove(pendingListener); }

void GodModeVarsCheatsUISection::OnEnable() {
    OnCollection = -1;
    Show(FootButtons, false);
    SetReturnLabel("< Return", false);
    const eng::Ref<GodModeVarsCheatsUISection> self(this);
    auto bind = [&self](const eng::Ref<eng::Button>& button, void (GodModeVarsCheatsUISection::*action)()) {
        if (!button) return;
        // The section can be enabled many times. Clearing first keeps one handler per button, so
        // that one click does not save or cancel twice.
        button->onClick.Clear();
        button->onClick.Add([self, action] {
            if (self) (self.Get()->*action)();
        });
    };
    bind(save, &GodModeVarsCheatsUISection::OnSaveButtonClick);
    bind(cancel, &GodModeVarsCheatsUISection::OnCancelButtonClick);
    bind(returnFromCollection, &GodModeVarsCheatsUISection::OnReturnButtonClick);
    AddAllCollections();
}

void GodModeVarsCheatsUISection::OnDisable() {
    if (save) save->onClick.Clear();
    if (cancel) cancel->onClick.Clear();
}

void GodModeVarsCheatsUISection::OnCollectionChanged() { Show(FootButtons, PendingVariables::Any()); }

std::vector<eng::GameObject*> GodModeVarsCheatsUISection::Rows() const { return rows.Live(); }

void GodModeVarsCheatsUISection::ClearRows() { rows.Clear(); }

eng::GameObject* GodModeVarsCheatsUISection::AddRow(const eng::LazyTemplate& prefab) {
    return rows.Add(prefab, variablesContent.Get(), MissingRows);
}

void GodModeVarsCheatsUISection::AddVariableRow(const VariableBase& variable, bool collectionName) {
    eng::GameObject* row = AddRow(variablePrefab);
    if (row == nullptr) return;
    // Looks up the pending text by id, so a rebuilt row shows the tester's edit instead of the
    // stored value.
    if (auto* element = row->GetComponent<VariableUIElement>())
        element->Initialize(variable, collectionName, PendingVariables::Value(variable.StringIdVariable()));
}

void GodModeVarsCheatsUISection::AddAllCollections() {
    ClearRows();
    const eng::Ref<GodModeVarsCheatsUISection> self(this);
    // The first collection of the definitions is not listed; a search still finds its variables.
    for (size_t index = 1; index < Collections.size(); ++index) {
        const auto open = [self, index] {
            if (self) self->OnOpenCollection(static_cast<int>(index));
        };
        eng::GameObject* row = rows.AddEntry(collectionPrefab, variablesContent.Get(), MissingRows, Collections[index], open);
        // The remaining rows would use the same template and list, so the first failure ends the
        // loop.
        if (row == nullptr) return;
        // The row's second child is the marker for a collection with unsaved edits.
        if (eng::GameObject* marker = row->GetChild(1)) marker->SetActive(PendingVariables::HasPending(Collections[index]));
    }
}

// Also serves to rebuild the open collection, after a search is emptied or after a save that
// refused some values. An index out of range changes nothing.
void GodModeVarsCheatsUISection::OnOpenCollection(int index) {
    if (index < 0 || index >= static_cast<int>(Collections.size())) return;
    OnCollection = index;
    const std::string& name = Collections[static_cast<size_t>(index)];
    SetReturnLabel("< Return from \"" + name + "\"", true);
    ClearRows();
    const auto definitions = SaveManager::SaveScritableFile();
    if (const Collection* c = definitions ? definitions->Collections.GetCollection(name) : nullptr)
        for (const VariableBase* variable : c->GetListVariables())
            if (variable) AddVariableRow(*variable, false);
    // Inside a collection the buttons depend on that collection's own edits, since Save and Cancel
    // act on it alone.
    Show(FootButtons, PendingVariables::HasPending(name));
}

void GodModeVarsCheatsUISection::OnChangeFilter(const std::string& value) {
    // An empty filter ends the search and restores the listing it started from: the collections,
    // or the open collection's variables.
    if (value.empty()) {
        if (OnCollection == -1) {
            AddAllCollections();
            if (filterClear) filterClear->gameObject()->SetActive(false);
        } else {
            OnOpenCollection(OnCollection);
        }
        return;
    }
    if (filterClear) filterClear->gameObject()->SetActive(true);
    const bool inCollection = OnCollection != -1;
    // Within a collection the search key is prefixed with its name: "vol" typed inside "Audio"
    // becomes "Audio:vol". From the top level the text is used as typed, and the rows then show
    // full paths to tell collections apart.
    const std::string key = inCollection ? Collections[static_cast<size_t>(OnCollection)] + ":" + value : value;
    const std::vector<std::string> keys = SaveManager::GetPersistentVariableMatchWith(key, false);
    ClearRows();
    int shown = 0;
    for (const std::string& match : keys) {
        if (shown == MaxSearchRows) break;
        if (const VariableBase* variable = SaveManager::GetPersistentVariableBase(match)) {
            AddVariableRow(*variable, !inCollection);
            // Counts only matches that lead to a variable, so keys without one do not use up the
            // limit.
            ++shown;
        }
    }
}

void GodModeVarsCheatsUISection::OnClearFilter() { ClearFilter(filterText.Get(), filterClear.Get()); }

// Saves the edits that read as their type and leaves the others pending. `ids` is taken by value
// because callers pass the pending lists themselves, and Unmark erases from those lists during the
// loop.
void GodModeVarsCheatsUISection::Write(std::vector<std::string> ids) {
    const auto definitions = SaveManager::SaveScritableFile();
    std::vector<std::string> refused;
    for (const std::string& id : ids) {
        const auto text = PendingVariables::Value(id);
        const auto guid = eng::Guid::Parse(id);
        const VariableBase* variable = guid ? SaveManager::GetPersistentVariableBase(*guid) : nullptr;
        // An id that cannot be resolved, or missing definitions, skips the edit without dropping
        // it.
        if (!text || !variable || !definitions) continue;
        const auto checked = CheckedVariableText(variable->IdType(), *text);
        if (!checked) {
            refused.push_back(variable->FullPath());
            continue;
        }
        // The checked form is stored, not the typed text. The edit is unmarked only after it has
        // been handed over. If one of three edits is "abc" for an Int, two are written and the
        // third is reported.
        definitions->SetVariableValue(*guid, *checked);
        PendingVariables::Unmark(id);
    }
    if (!refused.empty()) {
        std::string names;
        for (const std::string& name : refused) names += (names.empty() ? "" : ", ") + name;
        eng::Log::Warning("Not saved, the value does not read as its type: " + names);
        NotifyResult("Not saved, the value does not read as its type: " + names);
    }
}

void GodModeVarsCheatsUISection::OnSaveButtonClick() {
    if (OnCollection == -1) {
        Write(PendingVariables::variablesToSaveID);
        AddAllCollections();
        return;
    }
    // Refers into Collections, which Write does not touch, so the name is still valid for the
    // check after saving.
    const std::string& name = Collections[static_cast<size_t>(OnCollection)];
    const auto owner = std::find(PendingVariables::collectionID.begin(), PendingVariables::collectionID.end(), name);
    if (owner != PendingVariables::collectionID.end())
        Write(PendingVariables::collectionVarsToSave[static_cast<size_t>(owner - PendingVariables::collectionID.begin())]);
    // Refused edits stay pending: the collection stays open to show them.
    if (PendingVariables::HasPending(name)) OnOpenCollection(OnCollection);
    else OnReturnButtonClick();
}

void GodModeVarsCheatsUISection::OnCancelButtonClick() {
    // Edits are dropped before the list is rebuilt, so that the new rows and markers no longer
    // show them.
    ClearVariablesInView();
    if (OnCollection == -1) AddAllCollections();
    else OnReturnButtonClick();
}

void GodModeVarsCheatsUISection::ClearVariablesInView() {
    if (OnCollection == -1) PendingVariables::ClearAll();
    else PendingVariables::ClearCollection(Collections[static_cast<size_t>(OnCollection)]);
}

void GodModeVarsCheatsUISection::OnReturnButtonClick() {
    // Must come before the filter is cleared: OnChangeFilter chooses its listing by OnCollection,
    // and with the old index an emptied filter would open the collection again.
    OnCollection = -1;
    SetReturnLabel("< Return", false);
    AddAllCollections();
    Show(FootButtons, PendingVariables::Any());
    OnClearFilter();
}

void GodModeVarsCheatsUISection::SetReturnLabel(const std::string& text, bool interactable) {
    SetReturnButton(returnFromCollection.Get(), text, interactable);
}

}  // namespace bm

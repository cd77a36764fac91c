/*
 * Shows the cheat registry as a list of classes, opens a class into its methods, and runs a method
 * with the values entered in its row. The section reads the registry in Awake and rebuilds its
 * rows from that list on enabling, on opening a class and on filter changes. A method row makes
 * one editor per parameter; on saving it collects their values in order and passes them with the
 * method's identifiers to CheatMethodInvoker. OnClass ties browsing and filtering together: -1
 * stands for the class list, other values index Class.
 */
#include "devtools/cheatmenu/GodModeMethodsCheatsUISection.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace bm {
namespace {

// Works byte by byte, so in the default C locale only ASCII letters change. The unsigned char
// parameter keeps bytes above 127 from reaching std::tolower as negative values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

constexpr const char* MissingRows = "Cheat-method section without its row template or list";

}  // namespace

// ---- ParameterUIElement

void ParameterUIElement::Initialize(const std::string& typeName, const std::string& name) {
    type = typeName;
    if (title) title->SetText(name);
    isBool = false;
    eng::InputField* field = noBoolParameter.Get();
    // Switched on again first, because an earlier Initialize for a Boolean may have hidden the
    // field.
    if (field != nullptr) field->gameObject()->SetActive(true);
    // Without a field this does nothing, so the element still gets its type and title. The initial
    // text is set without notifying, so that filling in a default does not count as an edit.
    auto set = [field](eng::InputField::ContentType contentType, const char* initial, const char* hint) {
        if (field == nullptr) return;
        field->contentType = contentType;
        field->SetTextWithoutNotify(initial);
        if (field->placeholder) field->placeholder->SetText(hint);
    };
    // A type without a branch here, such as DateTime, leaves the field's content type, text and
    // hint as they were.
    if (type == "Boolean") {
        if (field != nullptr) field->gameObject()->SetActive(false);
        isBool = true;
    } else if (type == "Int32") {
        set(eng::InputField::ContentType::IntegerNumber, "0", "int");
    } else if (type == "Double") {
        set(eng::InputField::ContentType::DecimalNumber, "0", "double");
    } else if (type == "Single") {
        set(eng::InputField::ContentType::DecimalNumber, "0", "float");
    } else if (type == "String") {
        set(eng::InputField::ContentType::Standard, "", "string");
    }
}

// The return value says whether the input could be read, and value receives the result. For an
// Int32, "12" gives true and 12, while "abc" gives false and leaves value empty. A type that is
// not handled gives true with an empty value, which OnSave leaves out of the call.
bool ParameterUIElement::GetObjectValue(std::optional<CheatValue>& value) const {
    value.reset();
    const std::string text = noBoolParameter ? noBoolParameter->text : std::string();
    // One generic lambda serves the parsers' different optional types; value is assigned only
    // after a successful parse.
    auto take = [&value](const auto& parsed) {
        if (!parsed) return false;
        value = *parsed;
        return true;
    };
    if (type == "Boolean") {
        value = boolParameter ? boolParameter->isOn() : false;
        return true;
    }
    if (type == "Int32") return take(eng::NumberText::ParseInt(text));
    if (type == "Double") return take(eng::NumberText::ParseDouble(text));
    if (type == "Single") return take(eng::NumberText::ParseFloat(text));
    if (type == "DateTime") return take(eng::DateTime::Parse(text));   // typed as "yyyy-M-d H:mm"
    if (type == "String") value = text;
    return true;
}

void ParameterUIElement::ResetValues() {
    if (type == "Boolean") {
        if (boolParameter) boolParameter->SetIsOn(false);
    } else if (type == "Int32" || type == "Double" || type == "Single") {
        if (noBoolParameter) noBoolParameter->SetText("0");
    } else if (type == "String") {
        if (noBoolParameter) noBoolParameter->SetText("");
    }
}

std::string ParameterUIElement::GetStringValue() const {
    // && binds tighter than the conditional operator, so a missing toggle reads as "False", just
    // like one that is off.
    if (isBool) return boolParameter && boolParameter->isOn() ? "True" : "False";
    return noBoolParameter ? noBoolParameter->text : std::string();
}

// ---- MethodUIElement

void MethodUIElement::Awake() {
    // Each callback tests this reference first, so a click that arrives after the row is gone is
    // ignored.
    const eng::Ref<MethodUIElement> self(this);
    if (eng::Button* own = gameObject()->GetComponent<eng::Button>())
        own->onClick.Add([self] {
            if (self) self->OnClickOption();
        });
    if (Apply)
        Apply->onClick.Add([self] {
            if (self) self->OnSave();
        });
}

void MethodUIElement::Initialize(const CheatMethodInfo& method) {
    // Kept for OnSave, which needs the class and method identifiers and the name for its warning.
    cheat = method;
    if (description) description->SetText(method.MethodDescription());
    if (title) title->SetText(method.MethodName());
    const std::shared_ptr<const eng::Template> row = prefabParameter.Get();
    for (const CheatMethodInfo::ParameterInfo& parameter : method.Parameters()) {
        // Tested inside the loop, so a method without parameters needs neither template nor
        // container and logs no error.
        if (!row || !MethodsContainer) {
            eng::Log::Error("Method row without a parameter template or container: " + method.MethodName());
            return;
        }
        eng::GameObject* made = eng::Instantiate(*row, MethodsContainer.Get(), false);
        auto* element = made->GetComponent<ParameterUIElement>();
        // Stored even when the component is missing; OnCancel and OnSave skip null entries.
        Parameters.emplace_back(element);
        // The count already includes the new row, so it lands just before the child that was last.
        // With one fixed child in the container, the first parameter gets 2 - 2 = 0 and the second
        // 3 - 2 = 1: parameters keep their order and the fixed child stays at the end.
        made->transform().SetSiblingIndex(MethodsContainer->ChildCount() - 2);
        if (element != nullptr) element->Initialize(parameter.Type(), parameter.Name());
    }
}

// LastPressed refers to the row whose panel is open. A second click on that row closes it, and a
// click on another row goes through OpenOption, which hides the former panel first.
void MethodUIElement::OnClickOption() {
    if (LastPressed.Get() == this) CloseOption();
    else OpenOption();
}

void MethodUIElement::OpenOption() {
    // Hiding comes before showing, so that when the open row is this one, its panel still ends up
    // visible.
    if (MethodUIElement* open = LastPressed.Get(); open != nullptr && open->ExtraPanel) open->ExtraPanel->SetActive(false);
    if (ExtraPanel) ExtraPanel->SetActive(true);
    LastPressed = eng::Ref<MethodUIElement>(this);
    // Resets the parameter editors, so values left from an earlier opening do not carry over.
    OnCancel();
}

void MethodUIElement::CloseOption() {
    LastPressed.Reset();
    if (ExtraPanel) ExtraPanel->SetActive(false);
}

void MethodUIElement::OnCancel() {
    for (const eng::Ref<ParameterUIElement>& parameter : Parameters)
        if (parameter) parameter->ResetValues();
}

// Every value is read before the cheat runs, so a single unreadable one stops the whole call. That
// early return skips the reset, which leaves the entries in place to be corrected.
void MethodUIElement::OnSave() {
    std::vector<CheatValue> values;
    for (const eng::Ref<ParameterUIElement>& parameter : Parameters) {
        if (!parameter) continue;
        std::optional<CheatValue> value;
        if (!parameter->GetObjectValue(value)) {
            eng::Log::Warning("Cheat " + cheat.MethodName() + " not run: a value does not read as its type");
            return;
        }
        if (value) values.push_back(std::move(*value));
    }
    CheatMethodInvoker::Invoke(CheatMethodInvokeInfo(cheat.ClassGUID(), cheat.MethodGUID(), values));
    // Reached only after the invocation. The editors go back to their defaults while the panel
    // stays open for another run.
    OnCancel();
}

// ---- GodModeMethodsCheatsUISection

void GodModeMethodsCheatsUISection::Awake() {
    CheatsUISection::Awake();
    const eng::Ref<GodModeMethodsCheatsUISection> self(this);
    if (filterText)
        filterText->onValueChanged.Add([self](const std::string& value) {
            if (self) self->OnChangeFilter(value);
        });
    if (filterClear)
        filterClear->onClick.Add([self] {
            if (self) self->OnClearFilter();
        });
    // Read once per Awake; enabling the section again shows this same list.
    methods = CheatMethodInvoker::GetAllCheatMethods();
    Class.clear();
    // Collects distinct class names in order of first appearance: methods of classes A, A, B, A
    // give A, B. OnClass and the class rows hold indexes into this list, so its order must not
    // change while they are in use.
    for (const CheatMethodInfo& method : methods)
        if (std::find(Class.begin(), Class.end(), method.ClassName()) == Class.end()) Class.push_back(method.ClassName());
}

void GodModeMethodsCheatsUISection::OnEnable() {
    OnClass = -1;
    SetReturnLabel("< Return", false);
    if (returnFromClass) {
        // OnEnable can run many times, and without the clear each run would add another handler to
        // the same button.
        returnFromClass->onClick.Clear();
        const eng::Ref<GodModeMethodsCheatsUISection> self(this);
        returnFromClass->onClick.Add([self] {
            if (self) self->OnReturnButtonClick();
        });
    }
    AddAllClasses();
}

std::vector<eng::GameObject*> GodModeMethodsCheatsUISection::Rows() const { return rows.Live(); }

void GodModeMethodsCheatsUISection::ClearRows() { rows.Clear(); }

eng::GameObject* GodModeMethodsCheatsUISection::AddRow(const eng::LazyTemplate& prefab) {
    return rows.Add(prefab, methodsContent.Get(), MissingRows);
}

void GodModeMethodsCheatsUISection::AddAllClasses() {
    ClearRows();
    const eng::Ref<GodModeMethodsCheatsUISection> self(this);
    for (size_t index = 0; index < Class.size(); ++index) {
        // The index is captured by value, so each row opens its own class whatever the loop does
        // next.
        const auto open = [self, index] {
            if (self) self->OnOpenClass(static_cast<int>(index));
        };
        // Stops at the first row that cannot be made, as the remaining ones would use the same
        // template and list.
        if (rows.AddEntry(classPrefab, methodsContent.Get(), MissingRows, Class[index], open) == nullptr) return;
    }
}

void GodModeMethodsCheatsUISection::AddMethodRow(const CheatMethodInfo& method) {
    eng::GameObject* row = AddRow(methodPrefab);
    if (row == nullptr) return;
    if (auto* element = row->GetComponent<MethodUIElement>()) element->Initialize(method);
}

void GodModeMethodsCheatsUISection::OnOpenClass(int index) {
    if (index < 0 || index >= static_cast<int>(Class.size())) return;
    // Set before the rows are built and kept afterwards, because OnChangeFilter limits its search
    // to this class.
    OnClass = index;
    SetReturnLabel("< Return from \"" + Class[static_cast<size_t>(index)] + "\"", true);
    ClearRows();
    for (const CheatMethodInfo& method : methods)
        if (method.ClassName() == Class[static_cast<size_t>(index)]) AddMethodRow(method);
}

void GodModeMethodsCheatsUISection::OnChangeFilter(const std::string& value) {
    // An empty filter brings back the plain view: the class list at -1, otherwise the open class
    // with its methods.
    if (value.empty()) {
        if (OnClass == -1) {
            AddAllClasses();
            if (filterClear) filterClear->gameObject()->SetActive(false);
        } else {
            OnOpenClass(OnClass);
        }
        return;
    }
    if (filterClear) filterClear->gameObject()->SetActive(true);
    ClearRows();
    // Names and descriptions that hold the text in any letter case, within the open class.
    const std::string wanted = Lower(value);
    int shown = 0;
    for (const CheatMethodInfo& method : methods) {
        // Only rows that matched are counted, so entries passed over do not use up the limit. Once
        // it is reached the scan ends, and further matches stay hidden until the text is narrowed.
        if (shown == MaxSearchRows) break;
        if (OnClass != -1 && method.ClassName() != Class[static_cast<size_t>(OnClass)]) continue;
        // Passed over only when both name and description lack the text. "PoInT" is lowered to
        // "point", which is found in "showpointers".
        if (Lower(method.MethodName()).find(wanted) == std::string::npos &&
            Lower(method.MethodDescription()).find(wanted) == std::string::npos)
            continue;
        AddMethodRow(method);
        ++shown;
    }
}

void GodModeMethodsCheatsUISection::OnClearFilter() { ClearFilter(filterText.Get(), filterClear.Get()); }

void GodModeMethodsCheatsUISection::OnReturnButtonClick() {
    // Reset before the filter is cleared, so a filter change raised by the clearing finds -1 and
    // draws the class list instead of the class just left.
    OnClass = -1;
    SetReturnLabel("< Return", false);
    // Called directly so that the list comes back even when the filter was already empty and
    // clearing it changes nothing.
    AddAllClasses();
    OnClearFilter();
}

void GodModeMethodsCheatsUISection::SetReturnLabel(const std::string& text, bool interactable) {
    SetReturnButton(returnFromClass.Get(), text, interactable);
}

}  // namespace bm

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devtools/CheatMethods.h"
#include "devtools/CheatsUISection.h"
#include "devtools/cheatmenu/SectionRows.h"
#include "platform/engine/Component.h"
#include "platform/engine/LazyTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace bm {

// One parameter editor of a method row: a text field for numbers and texts, a toggle for flags.
class ParameterUIElement : public eng::Component {
public:
    eng::Ref<eng::Text> title;
    eng::Ref<eng::InputField> noBoolParameter;
    eng::Ref<eng::Toggle> boolParameter;

    // `type` is the registry's short type name ("Int32", "String", ...).
    void Initialize(const std::string& type, const std::string& name);
    // False when the field's text does not read as the parameter's number or date; `value` stays
    // empty for a type without an editor.
    bool GetObjectValue(std::optional<CheatValue>& value) const;
    void ResetValues();
    std::string GetStringValue() const;

    bool IsBool() const { return isBool; }
    const std::string& Type() const { return type; }

private:
    bool isBool = false;
    std::string type;
};

// One method row: its name and description, and a panel with the parameter editors and Apply.
// Only one row's panel is open at a time.
class MethodUIElement : public eng::Component {
public:
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Text> description;
    eng::LazyTemplate prefabParameter;
    eng::Ref<eng::Button> Apply;
    eng::Ref<eng::GameObject> ExtraPanel;
    eng::Ref<eng::GameObject> MethodsContainer;   // the parameter rows go before its last child
    static inline eng::Ref<MethodUIElement> LastPressed;

    CheatMethodInfo cheat;
    std::vector<eng::Ref<ParameterUIElement>> Parameters;

    void Initialize(const CheatMethodInfo& method);
    void OnClickOption();
    void OpenOption();
    void CloseOption();
    void OnCancel();
    // Runs the method with the entered values; a value that does not read stops it before the call.
    void OnSave();

protected:
    void Awake() override;
};

// A component type the section does not use.
class MethodsUIElement : public eng::Component {
public:
    void Initialize(const CheatMethodInfo&) {}
};

// The cheat-method section: the classes of the registry, then the methods of the open class, each
// run with the parameters a tester enters.
class GodModeMethodsCheatsUISection : public CheatsUISection {
public:
    static constexpr int MaxSearchRows = 15;

    eng::Ref<eng::GameObject> classContent;   // not used: every row goes into methodsContent
    eng::LazyTemplate classPrefab;            // a button and its label (first child)
    eng::Ref<eng::InputField> filterText;
    eng::Ref<eng::Button> filterClear;
    eng::Ref<eng::GameObject> methodsContent;
    eng::LazyTemplate methodPrefab;           // carries a MethodUIElement
    eng::Ref<eng::Button> returnFromClass;    // its first child is its label

    static inline std::vector<CheatMethodInfo> methods;
    int32_t OnClass = -1;

    const std::vector<std::string>& Classes() const { return Class; }
    // The rows listed now, in order.
    std::vector<eng::GameObject*> Rows() const;

    void AddAllClasses();
    void OnOpenClass(int index);
    void OnChangeFilter(const std::string& value);
    void OnClearFilter();
    void OnReturnButtonClick();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ClearRows();
    eng::GameObject* AddRow(const eng::LazyTemplate& prefab);
    void AddMethodRow(const CheatMethodInfo& method);
    void SetReturnLabel(const std::string& text, bool interactable);

    std::vector<std::string> Class;
    SectionRows rows;
};

}  // namespace bm

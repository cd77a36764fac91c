#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devtools/CheatsUISection.h"
#include "devtools/cheatmenu/SectionRows.h"
#include "framework/save/PersistentTypeData.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/LazyTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace bm {

class VariableBase;

// Edits not yet written to the save, per collection in the order they were first made. They live
// for the whole run, across closing the menu and rebuilding rows. Main thread.
class PendingVariables {
public:
    static std::vector<std::string> variablesToSaveID;      // GUID texts, each once
    static std::vector<std::string> variablesToSaveValue;   // parallel to variablesToSaveID
    static std::vector<std::string> collectionID;           // collections with pending edits
    static std::vector<std::vector<std::string>> collectionVarsToSave;   // parallel to collectionID
    static eng::Event<>& Changed();   // on every addition, removal and clearing

    static void Mark(const std::string& collection, const std::string& id, const std::string& text);
    static void Unmark(const std::string& id);
    static std::optional<std::string> Value(const std::string& id);
    static bool HasPending(const std::string& collection);
    static bool Any() { return !variablesToSaveID.empty(); }
    static void ClearAll();
    static void ClearCollection(const std::string& collection);
};

// One variable row: its name, value and default, an editor fitted to its type, and the tick of a
// pending edit; unticking drops the edit and shows the listed value again.
class VariableUIElement : public eng::Component {
public:
    eng::Ref<eng::Text> title, description;
    eng::Ref<eng::GameObject> NoBool, Date, Bool, Panel;
    eng::Ref<eng::InputField> NoBoolValue;
    eng::Ref<eng::Text> NoBoolDefValue;
    eng::Ref<eng::Text> dateText, timeText, DateDefValue;
    eng::Ref<eng::Button> dateButton, timeButton;   // open the phone's date and time pickers
    eng::Ref<eng::InputField> seconds, milliseconds;
    eng::Ref<eng::Toggle> BoolValue, BoolDefValue;
    eng::Ref<eng::Toggle> selected;
    eng::Ref<eng::Button> copyValue, pasteValue, copyDefault;   // the option panel, for numbers and texts
    eng::Ref<eng::Button> copyDate, pasteDate;                  // the option panel, for dates
    static inline eng::Ref<VariableUIElement> LastPressed;

    std::string originalValue, defaultValue, idVariable, collection;

    void Initialize(const VariableBase& variable, bool collectionName, const std::optional<std::string>& newValue);
    bool SelectedInteractable() const { return selectedInteractable; }
    PersistentTypeData::TypeData Type() const { return varType; }

    void markAsChanged(const std::string& text);
    void onSelectedToSave(bool change);
    void onValueChangedDate();
    // Open the phone's picker at the day or the hour:minute the row shows; every value it reports
    // rewrites that label and marks the row changed; closing it changes nothing more.
    void onClickDate();
    void onClickTime();
    void OnClickOption();
    void OpenOption();
    void CloseOption();
    void OnClickCopyNoBooleanValue();
    void OnClickPasteNoBooleanValue();
    void OnClickCopyNoBooleanDefault();
    void OnClickCopyDateValue();
    void OnClickPasteDateValue();
    // "2024-3-5 14:7:30.250": the four date controls joined.
    std::string DateControlsText() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void AssignValue(const std::string& value, const std::string& def);
    void FillDate(const std::string& value, bool pending);
    void FillDate(const eng::DateTime& date);
    PersistentTypeData::TypeData varType = PersistentTypeData::TypeData::String;
    bool selectedInteractable = false;
    bool filling = false;   // a value set while the row is filled marks nothing
};

// The variable section of the cheat menu: the save's collections (all but the first), the
// variables of the open one, a search, and pending edits written or dropped in one step.
class GodModeVarsCheatsUISection : public CheatsUISection {
public:
    static constexpr int MaxSearchRows = 15;

    eng::Ref<eng::GameObject> collectionsContent;   // not used: every row goes into variablesContent
    eng::LazyTemplate collectionPrefab;             // a button, its label (first child), a marker (second)
    eng::Ref<eng::InputField> filterText;
    eng::Ref<eng::Button> filterClear;
    eng::Ref<eng::GameObject> variablesContent;
    eng::LazyTemplate variablePrefab;               // carries a VariableUIElement
    eng::Ref<eng::GameObject> FootButtons;
    eng::Ref<eng::Button> cancel, save;
    eng::Ref<eng::Button> returnFromCollection;     // its first child is its label
    int32_t OnCollection = -1;

    std::vector<eng::GameObject*> Rows() const;
    const std::vector<std::string>& CollectionNames() const { return Collections; }

    void AddAllCollections();
    void OnOpenCollection(int index);
    void OnChangeFilter(const std::string& value);
    void OnClearFilter();
    // Writes the pending edits that read as their variable's type; the others stay pending, with
    // a notice naming them.
    void OnSaveButtonClick();
    void OnCancelButtonClick();
    void OnReturnButtonClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnCollectionChanged();
    void ClearVariablesInView();
    void ClearRows();
    eng::GameObject* AddRow(const eng::LazyTemplate& prefab);
    void AddVariableRow(const VariableBase& variable, bool collectionName);
    void SetReturnLabel(const std::string& text, bool interactable);
    void Write(std::vector<std::string> ids);   // a copy: writing unmarks

    std::vector<std::string> Collections;
    SectionRows rows;
    eng::EventHandle pendingListener = 0;
};

// The text that the save keeps for an edit of a variable of this type; none when it does not read
// as one. Dates are written in the save's own full form.
std::optional<std::string> CheckedVariableText(PersistentTypeData::TypeData type, const std::string& text);

}  // namespace bm

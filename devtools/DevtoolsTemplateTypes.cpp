/*
 * Tells the template system how to fill the devtools components: for each type it registers a name
 * and a binder that copies a template's values into a component's fields. One public call runs the
 * whole list once per process, and the group functions only split that list by area. Inside a
 * binder, linked components go through Link, game objects through LinkObject, and plain values and
 * prefabs through v.Read. The quoted keys are the contract with the template data: a member can be
 * renamed freely, but a changed key must change in the templates too.
 */
#include "devtools/DevtoolsTemplateTypes.h"

#include <mutex>

#include "devtools/TimeCheatsUISection.h"
#include "devtools/cheatmenu/CheatsController.h"
#include "devtools/cheatmenu/GodModeMethodsCheatsUISection.h"
#include "devtools/cheatmenu/GodModeVarsCheatsUISection.h"
#include "devtools/cheatmenu/SnapshotCheatsUISection.h"
#include "devtools/cheatmenu/WarningLogic.h"
#include "devtools/codes/PasswordController.h"
#include "devtools/replay/RecordInputsView.h"
#include "devtools/replay/VirtualKeyBoard.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "services/ServiceTemplateTypes.h"

namespace bm {
namespace {

// Looks up a component of the field's own type T, deduced from out, so the field's declaration
// decides what is accepted. When nothing is found the field keeps its earlier value and nothing is
// logged; a misspelt key therefore shows up only as an unset reference.
template <class T>
void Link(const eng::TemplateValues& v, const char* key, eng::Ref<T>& out) {
    if (T* found = v.Find<T>(key)) out = found;
}

// The same rule for whole game objects, which are looked up by key alone with no component type: a
// failed lookup leaves out as it was.
void LinkObject(const eng::TemplateValues& v, const char* key, eng::Ref<eng::GameObject>& out) {
    if (eng::GameObject* found = v.Object(key)) out = found;
}

// Covers the menu's controller, its warning dialog and the time section. The binders capture
// nothing and work only on the component and values passed in, so they can be run for any number
// of components.
void RegisterMenu() {
    eng::TemplateTypes::Register<CheatsController>("CheatsController", [](CheatsController& c, const eng::TemplateValues& v) {
        Link(v, "sectionsDropdown", c.sectionsDropdown);
        Link(v, "resultText", c.resultText);
        Link(v, "ShowOnMenu", c.ShowOnMenu);
    });
    eng::TemplateTypes::Register<WarningLogic>("WarningLogic", [](WarningLogic& w, const eng::TemplateValues& v) {
        Link(v, "message", w.message);
        Link(v, "yes", w.yes);
        Link(v, "no", w.no);
    });
    eng::TemplateTypes::Register<TimeCheatsUISection>(
        "TimeCheatsUISection", [](TimeCheatsUISection& s, const eng::TemplateValues& v) {
            // Fills the section's own label, which hides the name of its object; the other
            // sections read the same key for the same purpose.
            v.Read("name", s.name);
            Link(v, "currentTimeText", s.currentTimeText);
            Link(v, "overwrittenTimeText", s.overwrittenTimeText);
            Link(v, "daysInputField", s.daysInputField);
            Link(v, "hoursInputField", s.hoursInputField);
            Link(v, "overwriteTimeButton", s.overwriteTimeButton);
            Link(v, "resetTimeButton", s.resetTimeButton);
            Link(v, "reloadSceneButton", s.reloadSceneButton);
        });
}

// Registers the section together with the element types for a method and for a parameter.
// Containers already in the layout are linked as objects, while classPrefab, methodPrefab and
// prefabParameter are read as values, so a new prefab field belongs with v.Read and not with
// LinkObject.
void RegisterMethodSection() {
    eng::TemplateTypes::Register<GodModeMethodsCheatsUISection>(
        "GodModeMethodsCheatsUISection", [](GodModeMethodsCheatsUISection& s, const eng::TemplateValues& v) {
            v.Read("name", s.name);
            LinkObject(v, "classContent", s.classContent);
            v.Read("classPrefab", s.classPrefab);
            Link(v, "filterText", s.filterText);
            Link(v, "filterClear", s.filterClear);
            LinkObject(v, "methodsContent", s.methodsContent);
            v.Read("methodPrefab", s.methodPrefab);
            Link(v, "returnFromClass", s.returnFromClass);
        });
    eng::TemplateTypes::Register<MethodUIElement>("MethodUIElement", [](MethodUIElement& m, const eng::TemplateValues& v) {
        Link(v, "title", m.title);
        Link(v, "description", m.description);
        v.Read("prefabParameter", m.prefabParameter);
        Link(v, "Apply", m.Apply);
        LinkObject(v, "ExtraPanel", m.ExtraPanel);
        LinkObject(v, "MethodsContainer", m.MethodsContainer);
    });
    eng::TemplateTypes::Register<ParameterUIElement>("ParameterUIElement", [](ParameterUIElement& p, const eng::TemplateValues& v) {
        Link(v, "title", p.title);
        Link(v, "noBoolParameter", p.noBoolParameter);
        Link(v, "boolParameter", p.boolParameter);
    });
}

// Registers the snapshot section and the element for a single snapshot. Both have a key called
// "important", but each binder sees only its own component's values, so the two do not clash.
void RegisterSnapshotSection() {
    eng::TemplateTypes::Register<SnapshotCheatsUISection>(
        "SnapshotCheatsUISection", [](SnapshotCheatsUISection& s, const eng::TemplateValues& v) {
            v.Read("name", s.name);
            Link(v, "totalSnapshots", s.totalSnapshots);
            Link(v, "autoSnapshotTime", s.autoSnapshotTime);
            Link(v, "maxSnapshotsNumber", s.maxSnapshotsNumber);
            Link(v, "snapshotNow", s.snapshotNow);
            Link(v, "reset", s.reset);
            // The key is a reserved word in C++, so the member needs a different name from the
            // template's.
            Link(v, "delete", s.deleteButton);
            Link(v, "upload", s.upload);
            Link(v, "load", s.load);
            Link(v, "copyToClipboard", s.copyToClipboard);
            Link(v, "unfoldFilters", s.unfoldFilters);
            Link(v, "unfoldSettings", s.unfoldSettings);
            LinkObject(v, "autoSnapshots", s.autoSnapshots);
            LinkObject(v, "maxSnapshotNumber", s.maxSnapshotNumber);
            LinkObject(v, "filtersSection", s.filtersSection);
            // Appends in the order the template lists them and does not clear the vector first, so
            // binding the same component twice would hold each separator twice. An empty list adds
            // nothing.
            for (eng::GameObject* separator : v.Objects("separatorsForSettings")) s.separatorsForSettings.emplace_back(separator);
            LinkObject(v, "checks", s.checks);
            Link(v, "Warning", s.Warning);
            LinkObject(v, "ElementButtons", s.ElementButtons);
            LinkObject(v, "UploadButtons", s.UploadButtons);
            Link(v, "filter", s.filter);
            Link(v, "idToDownload", s.idToDownload);
            Link(v, "download", s.download);
            Link(v, "timeToggle", s.timeToggle);
            Link(v, "eventToggle", s.eventToggle);
            Link(v, "demandToggle", s.demandToggle);
            Link(v, "onlineToggle", s.onlineToggle);
            Link(v, "backupToggle", s.backupToggle);
            Link(v, "important", s.important);
            Link(v, "sort", s.sort);
            LinkObject(v, "snapshotsContent", s.snapshotsContent);
            v.Read("snapshotPrefab", s.snapshotPrefab);
        });
    eng::TemplateTypes::Register<SnapshotUIElement>("SnapshotUIElement", [](SnapshotUIElement& r, const eng::TemplateValues& v) {
        Link(v, "title", r.title);
        Link(v, "branch", r.branch);
        Link(v, "idInServer", r.idInServer);
        // The key and the member share this spelling; correcting the key here alone would break
        // the link with templates that use it.
        Link(v, "auhor", r.auhor);
        Link(v, "date", r.date);
        Link(v, "description", r.description);
        Link(v, "version", r.version);
        Link(v, "os", r.os);
        Link(v, "typeText", r.type);   // "type" names the component itself
        Link(v, "selected", r.selected);
        Link(v, "titleEditor", r.titleEditor);
        Link(v, "descriptionEditor", r.descriptionEditor);
        Link(v, "Edit", r.Edit);
        Link(v, "Save", r.Save);
        Link(v, "Cancel", r.Cancel);
        Link(v, "InServer", r.InServer);
        Link(v, "important", r.important);
        LinkObject(v, "Panel", r.Panel);
    });
}

// Registers the variable section and the element for one variable. That element carries three
// alternative groups, NoBool, Date and Bool, each with a parent object linked by LinkObject and
// its own value and default widgets; all three are linked here whatever the variable's type, so
// the choice between them is left to the element.
void RegisterVariableSection() {
    eng::TemplateTypes::Register<GodModeVarsCheatsUISection>(
        "GodModeVarsCheatsUISection", [](GodModeVarsCheatsUISection& s, const eng::TemplateValues& v) {
            v.Read("name", s.name);
            LinkObject(v, "collectionsContent", s.collectionsContent);
            v.Read("collectionPrefab", s.collectionPrefab);
            Link(v, "filterText", s.filterText);
            Link(v, "filterClear", s.filterClear);
            LinkObject(v, "variablesContent", s.variablesContent);
            v.Read("variablePrefab", s.variablePrefab);
            LinkObject(v, "FootButtons", s.FootButtons);
            Link(v, "cancel", s.cancel);
            Link(v, "save", s.save);
            Link(v, "returnFromCollection", s.returnFromCollection);
        });
    eng::TemplateTypes::Register<VariableUIElement>("VariableUIElement", [](VariableUIElement& e, const eng::TemplateValues& v) {
        Link(v, "title", e.title);
        Link(v, "description", e.description);
        LinkObject(v, "NoBool", e.NoBool);
        Link(v, "NoBoolValue", e.NoBoolValue);
        Link(v, "NoBoolDefValue", e.NoBoolDefValue);
        LinkObject(v, "Date", e.Date);
        Link(v, "dateButton", e.dateButton);
        Link(v, "dateText", e.dateText);
        Link(v, "timeButton", e.timeButton);
        Link(v, "timeText", e.timeText);
        Link(v, "seconds", e.seconds);
        Link(v, "milliseconds", e.milliseconds);
        Link(v, "DateDefValue", e.DateDefValue);
        LinkObject(v, "Bool", e.Bool);
        Link(v, "BoolValue", e.BoolValue);
        Link(v, "BoolDefValue", e.BoolDefValue);
        LinkObject(v, "Panel", e.Panel);
        Link(v, "selected", e.selected);
        Link(v, "copyValue", e.copyValue);
        Link(v, "pasteValue", e.pasteValue);
        Link(v, "copyDefault", e.copyDefault);
        Link(v, "copyDate", e.copyDate);
        Link(v, "pasteDate", e.pasteDate);
    });
}

// The replay section needs only its label and the two controls that show and hide the replay
// interface.
void RegisterReplaySection() {
    eng::TemplateTypes::Register<ReplayToolCheatView>("ReplayToolCheatView", [](ReplayToolCheatView& s, const eng::TemplateValues& v) {
        v.Read("name", s.name);
        Link(v, "showReplayUI", s.showReplayUI);
        Link(v, "hideReplayUI", s.hideReplayUI);
    });
}

// Registers the keyboard and the type of its single keys. Each key links back to a keyboard
// through its own template value, so the binders do not depend on one another's order.
void RegisterKeyboard() {
    eng::TemplateTypes::Register<VirtualKeyBoard>("VirtualKeyBoard", [](VirtualKeyBoard& k, const eng::TemplateValues& v) {
        Link(v, "InputFieldDisplay", k.InputFieldDisplay);
        LinkObject(v, "BackgroundPanel", k.BackgroundPanel);
        // Each pair holds a key and a pointer to the member vector, so the copies made by the loop
        // still append to the keyboard itself. The three vectors must share one type, or the
        // braced list would not compile.
        for (auto [key, lines] : {std::pair{"NumericLines", &k.NumericLines}, std::pair{"AlphabeticLines", &k.AlphabeticLines},
                                  std::pair{"SymbolsLines", &k.SymbolsLines}})
            for (eng::GameObject* line : v.Objects(key)) lines->emplace_back(line);
        v.Read("ScaleAnim", k.ScaleAnim);
    });
    eng::TemplateTypes::Register<KeyboardButtonKey>("KeyboardButtonKey", [](KeyboardButtonKey& key, const eng::TemplateValues& v) {
        std::string character;
        v.Read("Char", character);
        // Char is one UTF-16 unit, so the text must be exactly one code point of at most 0xFFFF.
        // "ñ" is two bytes but one code point, 0xF1, and is accepted; "ab" fails because its first
        // code point covers one byte of two; an emoji such as 0x1F600 is too large. 0xFFFD,
        // Unicode's replacement character, is refused as well. A refused text leaves Char as it
        // was and logs a warning; an empty one does so silently.
        if (!character.empty()) {
            const char32_t code = eng::FirstUtf8CodePoint(character);
            const bool one = eng::Utf8PrefixBytes(character, 1) == character.size();
            if (one && code <= 0xFFFF && code != 0xFFFD) key.Char = static_cast<char16_t>(code);
            else eng::Log::Warning("KeyboardButtonKey: \"" + character + "\" is not one 16-bit character");
        }
        // Pairs each template name with the address of its flag, so v.Read writes straight into
        // the key. A new flag needs only one more pair here, provided it has the same type as the
        // others.
        for (auto [name, flag] : {std::pair{"IsChar", &key.IsChar}, std::pair{"EnterKey", &key.EnterKey}, std::pair{"MayusKey", &key.MayusKey},
                                  std::pair{"BackspaceKey", &key.BackspaceKey}, std::pair{"NumbersKey", &key.NumbersKey},
                                  std::pair{"AlphabethKey", &key.AlphabethKey}, std::pair{"SpaceKey", &key.SpaceKey},
                                  std::pair{"HideKey", &key.HideKey}, std::pair{"SymbolsKey", &key.SymbolsKey}})
            v.Read(name, *flag);
        Link(v, "VirtualKeyBoard", key.VirtualKeyBoard);
    });
}

// The code entry a popup holds: its field, its button and the shipped local codes.
void RegisterCodeEntry() {
    eng::TemplateTypes::Register<TuftlingPasswordController>(
        "TuftlingPasswordController", [](TuftlingPasswordController& c, const eng::TemplateValues& v) {
            Link(v, "_acceptButton", c._acceptButton);
            Link(v, "_inputField", c._inputField);
            Link(v, "_inputFieldUI", c._inputFieldUI);
            // The default path is set before the read, so a template has to give localCodes only
            // to use another file.
            std::string codes = PasswordController::LocalCodesPath;
            v.Read("localCodes", codes);
            // The codes are loaded each time this binder runs, not at registration. A failure is
            // logged and goes no further: the field and button links made above stay in place.
            if (!c.LoadLocalCodes(codes)) eng::Log::Error("The local codes could not be read at " + codes);
        });
}

// Registers the service types as well, so one call covers both sets. A new group function takes
// effect only once it is added to this list.
void RegisterAll() {
    RegisterServiceTemplateTypes();
    RegisterCodeEntry();
    RegisterMenu();
    RegisterMethodSection();
    RegisterSnapshotSection();
    RegisterVariableSection();
    RegisterKeyboard();
    RegisterReplaySection();
}

}  // namespace

// Must run before a template that names these types is built. Repeated calls do nothing, and a
// thread that arrives during the first call waits for it to finish, so no caller returns with the
// list half registered. If the first run throws, the flag stays unset and the next call starts the
// list again.
void RegisterDevtoolsTemplateTypes() {
    static std::once_flag once;
    std::call_once(once, RegisterAll);
}

}  // namespace bm

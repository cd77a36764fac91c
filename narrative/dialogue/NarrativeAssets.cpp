/*
 * Hands out narrative flowcharts, characters and dialogs by key, all from one function-local state
 * that holds a map per kind, four record slots and the last flowchart. A request first looks for a
 * living instance in its map, then takes the key's template from the record, instantiates it and
 * stores the result under the key. Dialogs have one more step: when the record yields nothing, a
 * default template is used and stored under the requested key. Records load lazily and get one
 * attempt each. The maps hold references rather than owning pointers, so an entry can outlive its
 * object and must be checked before use.
 */
#include "narrative/dialogue/NarrativeAssets.h"

#include <algorithm>

#include "narrative/dialogue/DialogueTemplateTypes.h"
#include "narrative/dialogue/QuarnCharacter.h"
#include "narrative/dialogue/QuarnFlowchart.h"
#include "narrative/dialogue/QuarnMenuDialog.h"
#include "narrative/dialogue/QuarnSayDialog.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/flowchart/Character.h"
#include "platform/flowchart/FlowchartTemplate.h"

namespace bm {
namespace {

// A record slot with a separate flag, so that "not tried yet" and "tried, but there is no record"
// stay distinct; both have a null record.
template <class R>
struct Loaded {
    bool tried = false;
    std::unique_ptr<R> record;
};

struct Statics {
    // std::less<> lets find() take a string_view directly; an insertion still has to build a
    // std::string from the key.
    std::map<std::string, eng::Ref<QuarnFlowchart>, std::less<>> activeFlowcharts;
    std::map<std::string, eng::Ref<QuarnCharacter>, std::less<>> activeCharacters;
    std::map<std::string, eng::Ref<QuarnSayDialog>, std::less<>> activeDialogs;
    std::map<std::string, eng::Ref<QuarnMenuDialog>, std::less<>> activeMenuDialogs;
    Loaded<FlowchartAssetRecord> flowcharts;
    Loaded<CharactersAssetRecord> characters;
    Loaded<SayDialogAssetRecord> dialogs;
    Loaded<QuarnMenuAssetRecord> menus;
    eng::Ref<QuarnFlowchart> lastFlowChart;
};

// Built on the first call, so code that runs during static initialisation elsewhere does not
// depend on the order of translation units.
Statics& S() {
    static Statics statics;
    return statics;
}

template <class R>
R* Load(Loaded<R>& slot, const char* route, const char* name, bool refreshAtLoad) {
    if (!slot.tried) {
        // Raised before the load, so a record that cannot be loaded is not looked for again on
        // each request; the slot stays null until ResetForTests replaces it.
        slot.tried = true;
        auto record = std::make_unique<R>();
        if (record->LoadRecord(NarrativeAssets::RecordPath(route, name))) {
            // Runs before the record is stored, so no caller sees it unrefreshed. Say and menu
            // dialog records ask for this, flowchart and character records do not.
            if (refreshAtLoad) record->Refresh();
            slot.record = std::move(record);
        }
    }
    return slot.record.get();
}

// The live instance registered under the key; a dead one (its scene went) is forgotten.
template <class T>
T* Live(std::map<std::string, eng::Ref<T>, std::less<>>& registry, std::string_view key) {
    const auto it = registry.find(key);
    if (it == registry.end()) return nullptr;
    if (T* alive = it->second.Get()) return alive;
    registry.erase(it);
    return nullptr;
}

// Dead entries are skipped but stay in the map, which is const here; Live erases them when their
// key is next requested. The keys come out sorted, as std::map iterates.
template <class T>
std::vector<std::string> LiveKeys(const std::map<std::string, eng::Ref<T>, std::less<>>& registry) {
    std::vector<std::string> keys;
    for (const auto& [key, instance] : registry)
        if (instance) keys.push_back(key);
    return keys;
}

template <class T>
void DestroyAll(std::map<std::string, eng::Ref<T>, std::less<>>& registry) {
    for (auto& [key, instance] : registry)
        if (T* alive = instance.Get()) eng::Destroy(alive->gameObject());
    // Emptied at once, so a request that follows makes a new instance instead of finding one that
    // is being destroyed.
    registry.clear();
}

// An instance of the template, whose component of type T is taken; none, with the object gone,
// when the template holds no such component.
template <class T>
T* Make(const eng::Template& asset, std::string_view what) {
    RegisterDialogueTemplateTypes();
    eng::GameObject* object = eng::Instantiate(asset);
    T* made = object->GetComponentInChildren<T>(true);
    if (made == nullptr) {
        eng::Log::Error("<color=red>The template " + asset.root.name + " holds no " + std::string(what) + "</color>");
        eng::Destroy(object);
    }
    return made;
}

// Stops flowcharts at any depth under the object, but not those on the object itself, which the
// caller handles. An inactive child's own flowcharts are left alone, yet the walk still goes on
// into its children, each of which is tested for itself.
void StopBlocksBelow(eng::GameObject& object) {
    for (eng::GameObject* child : object.Children()) {
        if (child->ActiveInHierarchy())
            for (eng::Flowchart* flowchart : child->GetComponents<eng::Flowchart>()) flowchart->StopAllBlocks();
        StopBlocksBelow(*child);
    }
}

template <class T>
using Registry = std::map<std::string, eng::Ref<T>, std::less<>>;

// The dialog registered under the key; else one made from the record's template of the key; else
// the default one.
template <class T, class Record>
T* FromRecord(Registry<T>& registry, std::string_view key, Record* record, const char* what, T* (*fallback)(std::string_view)) {
    if (T* live = Live(registry, key)) return live;
    // A null record, an unknown key, a missing asset and a template without the component all end
    // at the fallback. With a key "guide" that the record lacks, GetDefault("guide") registers its
    // dialog under "guide", so the next request is answered by the lookup above.
    if (record != nullptr && record->ContainsKey(key))
        if (const auto asset = record->GetAsset(key))
            if (T* made = Make<T>(*asset, what)) {
                registry[std::string(key)] = made;
                return made;
            }
    return fallback(key);
}

// A dialog made from the default template, inactive, under the default's object name.
template <class T>
T* Default(Registry<T>& registry, std::string_view key, const char* templatePath, const char* what, const char* objectName) {
    RegisterDialogueTemplateTypes();
    const auto asset = eng::Resources::Load<eng::Template>(templatePath);
    if (!asset) return nullptr;
    T* made = Make<T>(*asset, what);
    if (made == nullptr) return nullptr;
    // The default dialog is handed out inactive, so whoever shows it must activate it. A dialog
    // made from a record keeps its active state untouched by FromRecord.
    made->gameObject()->SetActive(false);
    made->gameObject()->name = objectName;
    // No lookup is made here, because FromRecord has already found no living dialog for the key
    // when it calls the fallback.
    registry[std::string(key)] = made;
    return made;
}

}  // namespace

// With "SayDialogs/{0}" and "SayDialogRecord", the marker is found at index 11 and its three
// characters are replaced, which gives "SayDialogs/SayDialogRecord". Just the first marker is
// replaced, and a route without one comes back unchanged.
std::string NarrativeAssets::RecordPath(std::string_view route, std::string_view recordName) {
    std::string path(route);
    const size_t at = path.find("{0}");
    if (at != std::string::npos) path.replace(at, 3, recordName);
    return path;
}

FlowchartAssetRecord* NarrativeAssets::Flowcharts() {
    return Load(S().flowcharts, flowchartRouteOnResources, flowchartRecordName, false);
}
CharactersAssetRecord* NarrativeAssets::Characters() {
    return Load(S().characters, characterRouteOnResources, characterRecordName, false);
}
SayDialogAssetRecord* NarrativeAssets::Dialogs() { return Load(S().dialogs, sayDialogRouteOnResources, sayDialogRecordName, true); }
QuarnMenuAssetRecord* NarrativeAssets::Menus() { return Load(S().menus, menuDialogRouteOnResources, menuDialogRecordName, true); }

QuarnFlowchart* NarrativeAssets::GetActiveFlowchart(std::string_view key) {
    if (QuarnFlowchart* live = Live(S().activeFlowcharts, key)) return live;
    FlowchartAssetRecord* record = Flowcharts();
    if (record == nullptr) return nullptr;
    const std::vector<std::string> keys = record->GetKeys();
    // Flowcharts have no default template, so an unknown key gives nullptr and callers must be
    // ready for it.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) return nullptr;
    const auto asset = record->GetAsset(key);
    QuarnFlowchart* made = asset ? asset->Instantiate<QuarnFlowchart>() : nullptr;
    // A failed instantiation is not registered, so the next request for the key tries again.
    if (made != nullptr) S().activeFlowcharts[std::string(key)] = made;
    return made;
}

// Held as a reference, so LastFlowchart returns nullptr once the object is gone. Assigning does
// not register the flowchart under a key.
void NarrativeAssets::AssignLastFlowchart(QuarnFlowchart* flowchart) { S().lastFlowChart = flowchart; }
QuarnFlowchart* NarrativeAssets::LastFlowchart() { return S().lastFlowChart.Get(); }

void NarrativeAssets::StopAllBlocksInLastFlowcharts() {
    QuarnFlowchart* last = S().lastFlowChart.Get();
    if (last == nullptr) return;
    last->StopAllBlocks();
    // The call above covers the flowchart and its child list, which may have been replaced; this
    // walk also reaches active flowcharts placed deeper under its object.
    StopBlocksBelow(*last->gameObject());
    // Forgotten afterwards, so a second call does nothing until another flowchart is assigned.
    S().lastFlowChart = nullptr;
}

// Works like the flowchart getter, without a default to fall back on: no record or no asset for
// the key gives nullptr.
QuarnCharacter* NarrativeAssets::GetCharacter(std::string_view key) {
    if (QuarnCharacter* live = Live(S().activeCharacters, key)) return live;
    CharactersAssetRecord* record = Characters();
    const auto asset = record != nullptr ? record->GetAsset(key) : nullptr;
    if (!asset) return nullptr;
    QuarnCharacter* made = asset->Instantiate<QuarnCharacter>();
    S().activeCharacters[std::string(key)] = made;
    return made;
}

// Dialogs() is evaluated as an argument, so the record is loaded on the first request even when a
// living dialog is already registered for the key.
QuarnSayDialog* NarrativeAssets::GetSayDialogue(std::string_view key) {
    return FromRecord(S().activeDialogs, key, Dialogs(), "say dialog", &NarrativeAssets::GetDefault);
}

QuarnSayDialog* NarrativeAssets::GetDefault(std::string_view key) {
    return Default(S().activeDialogs, key, DefaultSayDialogTemplate, "say dialog", "SayDialog");
}

QuarnMenuDialog* NarrativeAssets::GetMenuDialog(std::string_view key) {
    return FromRecord(S().activeMenuDialogs, key, Menus(), "menu dialog", &NarrativeAssets::GetDefaultMenuDialog);
}

QuarnMenuDialog* NarrativeAssets::GetDefaultMenuDialog(std::string_view key) {
    return Default(S().activeMenuDialogs, key, DefaultMenuDialogTemplate, "menu dialog", "MenuDialog");
}

// nullopt means there is no record, while an empty vector means a record without assets. The names
// are those of the templates' root objects, not the record's keys.
std::optional<std::vector<std::string>> NarrativeAssets::GetDialogNames() {
    SayDialogAssetRecord* record = Dialogs();
    if (record == nullptr) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& asset : record->GetAssets()) names.push_back(asset->root.name);
    return names;
}

// The dialogs are stopped but stay alive and registered, so later requests get the same instances.
void NarrativeAssets::ResetAllActiveSayDialogs() {
    for (auto& [key, dialog] : S().activeDialogs)
        if (QuarnSayDialog* alive = dialog.Get()) alive->Stop();
}

// The loaded records stay as well, so the next scene can make its instances without loading them
// again.
void NarrativeAssets::CleanSceneNarrativeAssets() {
    DestroyAll(S().activeFlowcharts);
    DestroyAll(S().activeDialogs);
    DestroyAll(S().activeMenuDialogs);
}

std::vector<std::string> NarrativeAssets::ActiveFlowchartKeys() { return LiveKeys(S().activeFlowcharts); }
std::vector<std::string> NarrativeAssets::ActiveDialogKeys() { return LiveKeys(S().activeDialogs); }
std::vector<std::string> NarrativeAssets::ActiveMenuDialogKeys() { return LiveKeys(S().activeMenuDialogs); }
std::vector<std::string> NarrativeAssets::ActiveCharacterKeys() { return LiveKeys(S().activeCharacters); }

void NarrativeAssets::ResetForTests() {
    // Drops the references without destroying the objects they point to, and lowers the tried
    // flags so that records load afresh. Record pointers obtained earlier dangle after this, since
    // the slots own the records.
    S() = {};
    // The character record keeps static state of its own outside Statics, so it is reset
    // separately.
    CharactersAssetRecord::ResetForTests();
}

}  // namespace bm

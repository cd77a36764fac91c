/*
 * Keeps key-to-template registries in memory, filled either from a JSON record file or by scanning
 * a resource folder. Both ways load a path through the kind's LoadTemplate and store it through
 * the virtual AddToRecord, so a kind that filters there filters both sources. The kinds differ in
 * where the key comes from and in when a read triggers Refresh. The character kind also keeps
 * process-wide state beside its registries: a flag for the one automatic rebuild and the key and
 * path pairs of a fixed record.
 */
#include "narrative/dialogue/AssetRecords.h"

#include <algorithm>

#include "narrative/dialogue/QuarnCharacter.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/flowchart/Character.h"
#include "platform/flowchart/FlowchartTemplate.h"

namespace bm {
namespace {

constexpr const char* kFlowchartFolder = "FlowvineFlowcharts";
constexpr const char* kCharacterFolder = "FlowvineCharacters";
constexpr const char* kSayDialogFolder = "SayDialogs";
constexpr const char* kMenuDialogFolder = "FlowvineMenuDialog";
constexpr const char* kCharacterRecord = "FlowvineCharacters/CharactersRecord";

// One copy serves all CharactersAssetRecord instances, so the first GetAssets on one of them uses
// up the automatic refresh for the others too.
struct CharacterStatics {
    bool isRefreshed = false;
    std::optional<std::vector<std::pair<std::string, std::string>>> cachedAssetRecord;   // key, path
    // Kept apart from the optional so that a failed read is remembered as well: true with an empty
    // cachedAssetRecord means the record was tried and gave nothing.
    bool cacheRead = false;
};

CharacterStatics& C() {
    static CharacterStatics statics;
    return statics;
}

// Linear search for an exact, case-sensitive match; the first match in registry order wins.
template <class Entry>
typename std::vector<Entry>::const_iterator FindKey(const std::vector<Entry>& list, std::string_view key) {
    return std::find_if(list.begin(), list.end(), [key](const Entry& e) { return e.key == key; });
}

// The {key, path} pairs a record file lists; none when there is no such record or it is not one.
std::optional<std::vector<std::pair<std::string, std::string>>> RecordEntries(std::string_view path) {
    const std::shared_ptr<const eng::Json> json = eng::Resources::LoadJson(path);
    if (!json) return std::nullopt;
    // The end iterator stands for both "not an object" and "no such member", so the next test
    // covers each case before the value is read.
    const auto registry = json->is_object() ? json->find("assetRegistry") : json->end();
    if (registry == json->end() || !registry->is_array()) {
        eng::Log::Error("<color=red>The record " + std::string(path) + " has no \"assetRegistry\" list; it is not used</color>");
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> out;
    for (const eng::Json& entry : *registry) {
        const auto key = entry.is_object() ? entry.find("key") : entry.end();
        const auto at = entry.is_object() ? entry.find("path") : entry.end();
        if (key == entry.end() || at == entry.end() || !key->is_string() || !at->is_string()) {
            eng::Log::Error("The record " + std::string(path) + " holds an entry without a \"key\" and a \"path\"; it is left out");
            // A malformed entry costs only itself; the rest of the list is still used. Of three
            // entries with the second lacking its path, two pairs come back.
            continue;
        }
        out.emplace_back(key->get<std::string>(), at->get<std::string>());
    }
    return out;
}

}  // namespace

// ---- Base ----------------------------------------------------------------------------------------

template <class W>
typename BaseAssetRecord<W>::Asset BaseAssetRecord<W>::GetAsset(std::string_view key) const {
    const auto it = FindKey(assetRegistry, key);
    return it != assetRegistry.end() ? it->asset : nullptr;
}

// A replaced entry keeps its place in the order. Adding A, B and then A again leaves A, B, with A
// holding the later asset and path. The search gives a const iterator, hence the detour through an
// index to reach a writable entry.
template <class W>
void BaseAssetRecord<W>::AddToRecord(std::string key, Asset asset, std::string path) {
    const auto it = FindKey(assetRegistry, key);
    if (it != assetRegistry.end()) {
        auto& entry = assetRegistry[static_cast<size_t>(it - assetRegistry.begin())];
        entry.asset = std::move(asset);
        entry.path = std::move(path);
        return;
    }
    assetRegistry.push_back({std::move(key), std::move(path), std::move(asset)});
}

// An empty registry gives nullopt, not an empty list; the GetKeys methods turn that into an empty
// vector.
template <class W>
std::optional<std::vector<std::string>> BaseAssetRecord<W>::GetCharacterNames() const {
    if (assetRegistry.empty()) return std::nullopt;
    std::vector<std::string> keys;
    for (const Entry& e : assetRegistry) keys.push_back(e.key);
    return keys;
}

// Entries with a null asset are skipped, so the result can be shorter than the key list and must
// not be matched to it by index.
template <class W>
std::vector<typename BaseAssetRecord<W>::Asset> BaseAssetRecord<W>::GetAssets() {
    std::vector<Asset> out;
    for (const Entry& e : assetRegistry)
        if (e.asset) out.push_back(e.asset);
    return out;
}

template <class W>
bool BaseAssetRecord<W>::ContainsKey(std::string_view key) const {
    return FindKey(assetRegistry, key) != assetRegistry.end();
}

template <class W>
void BaseAssetRecord<W>::Remove(std::string_view key) {
    const auto it = FindKey(assetRegistry, key);
    if (it != assetRegistry.end()) assetRegistry.erase(it);
}

// The path is stored even when the read fails, and ReadFolder skips it from then on. On failure
// the registry stays as it was; it is cleared only once the entries are in hand. Entries whose
// template does not load are dropped.
template <class W>
bool BaseAssetRecord<W>::LoadRecord(std::string_view path) {
    recordPath = std::string(path);
    const auto entries = RecordEntries(path);
    if (!entries) return false;
    assetRegistry.clear();
    for (const auto& [key, at] : *entries)
        if (Asset asset = LoadTemplate(at)) AddToRecord(key, std::move(asset), at);
    return true;
}

// Keys are left empty here, since the name to use depends on the kind; each Refresh takes it from
// the loaded asset. Paths that load no template are skipped, so callers may dereference every
// asset returned.
template <class W>
std::vector<typename BaseAssetRecord<W>::Entry> BaseAssetRecord<W>::ReadFolder(std::string_view folder) const {
    std::vector<Entry> out;
    for (const std::string& path : eng::Resources::RecordPaths(folder)) {
        if (path == recordPath) continue;
        if (Asset asset = LoadTemplate(path)) out.push_back({{}, path, std::move(asset)});
    }
    return out;
}

// The template members are defined in this file, so other files can link only against the kinds
// instantiated here; a new kind needs its own line.
template class BaseAssetRecord<eng::FlowchartTemplate>;
template class BaseAssetRecord<eng::CharacterTemplate>;
template class BaseAssetRecord<eng::Template>;

// ---- Flowcharts ----------------------------------------------------------------------------------

FlowchartAssetRecord::Asset FlowchartAssetRecord::LoadTemplate(std::string_view path) const {
    return eng::FlowchartTemplate::Load(path);
}

// Of two flowcharts with the same name, the one later in resource order wins, because the base
// AddToRecord replaces.
void FlowchartAssetRecord::Refresh() {
    assetRegistry.clear();
    for (Entry& entry : ReadFolder(kFlowchartFolder)) AddToRecord(entry.asset->Name(), entry.asset, entry.path);
}

// The rebuild invalidates references taken earlier from Entries(), while assets already handed out
// live on through their shared pointers. GetAsset called directly searches the registry without a
// rebuild.
FlowchartAssetRecord::Asset FlowchartAssetRecord::GetAssetByKey(std::string_view key) {
    Refresh();
    return GetAsset(key);
}

std::vector<std::string> FlowchartAssetRecord::GetKeys() {
    Refresh();
    return GetCharacterNames().value_or(std::vector<std::string>{});
}

// ---- Characters ----------------------------------------------------------------------------------

CharactersAssetRecord::Asset CharactersAssetRecord::LoadTemplate(std::string_view path) const {
    return eng::CharacterTemplate::Load(path);
}

// Clearing first matters here: AddToRecord refuses names already present, so old entries would
// otherwise block their reloaded versions.
void CharactersAssetRecord::Refresh() {
    assetRegistry.clear();
    for (Entry& entry : ReadFolder(kCharacterFolder)) AddToRecord(entry.asset->NameText(), entry.asset, entry.path);
}

// With "Ann" at p1 and then "Ann" at p2, p1 stays, the opposite of the base class. A name such as
// "Ann_TEMP" is refused wherever the mark stands in it.
void CharactersAssetRecord::AddToRecord(std::string key, Asset asset, std::string path) {
    if (key.find(TemporaryMark) != std::string::npos || ContainsKey(key)) return;
    BaseAssetRecord::AddToRecord(std::move(key), std::move(asset), std::move(path));
}

// Calling Refresh directly does not set the flag, so the next GetAssets may still rebuild once.
// After that, changes made through AddToRecord or Remove persist until another Refresh.
std::vector<CharactersAssetRecord::Asset> CharactersAssetRecord::GetAssets() {
    if (!C().isRefreshed) {
        C().isRefreshed = true;
        Refresh();
    }
    return BaseAssetRecord::GetAssets();
}

// Reads the registry as it stands; unlike the flowchart version it never refreshes, so the keys
// depend on what was loaded before.
std::vector<std::string> CharactersAssetRecord::GetKeys() const { return GetCharacterNames().value_or(std::vector<std::string>{}); }

// Works from the cached pairs and not from an instance's registry. Only the pairs are kept; the
// characters are looked up again on each call, and paths that give none are skipped. Equal keys
// are not merged here.
std::optional<std::vector<QuarnCharacter*>> CharactersAssetRecord::GetQuarnAssets() {
    CharacterStatics& statics = C();
    if (!statics.cacheRead) {
        statics.cacheRead = true;
        statics.cachedAssetRecord = RecordEntries(kCharacterRecord);
    }
    if (!statics.cachedAssetRecord) return std::nullopt;
    std::vector<QuarnCharacter*> out;
    for (const auto& [key, path] : *statics.cachedAssetRecord)
        if (key.find(TemporaryMark) == std::string::npos)
            if (QuarnCharacter* character = QuarnCharacter::Asset(path)) out.push_back(character);
    return out;
}

// Restores the refresh flag and the cached record to their initial state; registries held by
// existing instances keep their entries.
void CharactersAssetRecord::ResetForTests() { C() = {}; }

// ---- Dialogs -------------------------------------------------------------------------------------

namespace {

std::shared_ptr<const eng::Template> LoadDialogTemplate(std::string_view path) {
    return eng::Resources::Load<eng::Template>(path);
}

}  // namespace

SayDialogAssetRecord::Asset SayDialogAssetRecord::LoadTemplate(std::string_view path) const { return LoadDialogTemplate(path); }

void SayDialogAssetRecord::Refresh() {
    assetRegistry.clear();
    for (Entry& entry : ReadFolder(kSayDialogFolder)) AddToRecord(entry.asset->root.name, entry.asset, entry.path);
}

// The qualified call runs the base test on the fresh registry; an unqualified one would call this
// override again without end.
bool SayDialogAssetRecord::RecordIsEmpty() {
    Refresh();
    return BaseAssetRecord::RecordIsEmpty();
}

std::vector<SayDialogAssetRecord::Asset> SayDialogAssetRecord::GetAssets() {
    Refresh();
    return BaseAssetRecord::GetAssets();
}

QuarnMenuAssetRecord::Asset QuarnMenuAssetRecord::LoadTemplate(std::string_view path) const { return LoadDialogTemplate(path); }

void QuarnMenuAssetRecord::Refresh() {
    assetRegistry.clear();
    for (Entry& entry : ReadFolder(kMenuDialogFolder)) AddToRecord(entry.asset->root.name, entry.asset, entry.path);
}

// Once filled, the registry is served as it is, and later folder contents need an explicit
// Refresh. If the folder yields nothing, each call scans it again.
std::vector<QuarnMenuAssetRecord::Asset> QuarnMenuAssetRecord::GetAssets() {
    if (assetRegistry.empty()) Refresh();
    return BaseAssetRecord::GetAssets();
}

}  // namespace bm

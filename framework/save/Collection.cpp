/*
 * Groups save variables by name and finds the groups themselves by name. A Collection holds only
 * names and GUIDs; the variables stay with SaveManager, which is asked on each lookup, so a listed
 * GUID may yield no variable. CollectionController keeps the collections in a vector with a
 * separate index from name to position, which ReindexColection fills one entry at a time.
 */
#include "framework/save/Collection.h"

#include <algorithm>

#include "framework/save/SaveManager.h"
#include "framework/save/VariableBase.h"
#include "platform/core/Log.h"

namespace bm {

Collection::Collection(std::string name, const std::vector<VariableBase*>& definitions) : nameCollection(std::move(name)) {
    AddVarsID(definitions);
}

void Collection::AddVarsID(const std::vector<VariableBase*>& definitions) {
    for (const VariableBase* definition : definitions) {
        if (!definition) continue;
        const eng::Guid id = definition->IdVariable();
        // emplace keeps the first GUID for a repeated name. The second is still added to Vars, so
        // it can be found by GUID but not by name.
        if (!VarsID.emplace(definition->nameVariable, id).second)
            eng::Log::Error("The collection " + nameCollection + " holds the variable name " + definition->nameVariable +
                            " twice");
        Vars.push_back(id);
    }
}

// Name and GUID are checked separately: a known name keeps its old GUID, while a new GUID still
// joins Vars.
void Collection::AddVarID(const VariableBase& definition) {
    const eng::Guid id = definition.IdVariable();
    VarsID.emplace(definition.nameVariable, id);
    if (std::find(Vars.begin(), Vars.end(), id) == Vars.end()) Vars.push_back(id);
}

eng::Guid Collection::GetVariableID(std::string_view name) const {
    if (name.empty()) return eng::Guid::Empty();
    const auto it = VarsID.find(std::string(name));
    return it == VarsID.end() ? eng::Guid::Empty() : it->second;
}

VariableBase* Collection::GetVariable(std::string_view name) const {
    const auto it = VarsID.find(std::string(name));
    if (it == VarsID.end()) return nullptr;
    return SaveManager::GetPersistentVariableBase(it->second);
}

VariableBase* Collection::GetVariable(const eng::Guid& id) const {
    if (!ContainVariable(id)) return nullptr;
    return SaveManager::GetPersistentVariableBase(id);
}

// Keeps definition order but skips GUIDs that SaveManager does not resolve, so the result can be
// shorter than Vars.
std::vector<VariableBase*> Collection::GetListVariables() const {
    std::vector<VariableBase*> out;
    out.reserve(Vars.size());
    for (const eng::Guid& id : Vars)
        if (VariableBase* v = SaveManager::GetPersistentVariableBase(id)) out.push_back(v);
    return out;
}

bool Collection::ContainVariable(const eng::Guid& id) const { return std::find(Vars.begin(), Vars.end(), id) != Vars.end(); }

bool Collection::ContainVariable(std::string_view name) const { return VarsID.count(std::string(name)) > 0; }

bool Collection::ContainVariable(const VariableBase& definition) const { return ContainVariable(definition.IdVariable()); }

// One variable with another owner makes the whole collection read-only. A collection with no
// resolved variables passes the loop and counts as editable.
bool Collection::IsEditable() const {
    if (nameCollection == SaveManager::idToDelete) return false;
    for (const VariableBase* v : GetListVariables())
        if (v->Owner() != VarOwner::SaveManagerGUI) return false;
    return true;
}

int Collection::CompareTo(const Collection& other) const {
    const int c = nameCollection.compare(other.nameCollection);
    // Reduces the result to -1, 0 or 1, because string compare promises only the sign.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Hashes just the name, matching Equals, so equal collections get equal hashes.
size_t Collection::GetHashCode() const { return std::hash<std::string>()(nameCollection); }

int CollectionController::GetCollectionListID(std::string_view name) const {
    const auto it = CollectionsNames.find(std::string(name));
    return it == CollectionsNames.end() ? -1 : it->second;
}

Collection* CollectionController::GetCollection(std::string_view name) {
    // Shares the const lookup; casting const away is valid because this object is not const here.
    return const_cast<Collection*>(static_cast<const CollectionController&>(*this).GetCollection(name));
}

const Collection* CollectionController::GetCollection(std::string_view name) const {
    const int position = GetCollectionListID(name);
    // An indexed position in range is used without comparing names, so the index must be rebuilt
    // when Collections is reordered. The scan below finds collections that were never indexed.
    if (position >= 0 && position < static_cast<int>(Collections.size())) return &Collections[position];
    for (const Collection& c : Collections)
        if (c.nameCollection == name) return &c;
    return nullptr;
}

bool CollectionController::CollectionExist(std::string_view name) const { return GetCollection(name) != nullptr; }

void CollectionController::ReindexColection(const Collection* collection, int position) {
    if (!collection) return;
    // An existing name keeps its earlier position, so the index must be cleared before positions
    // are assigned anew.
    if (!CollectionsNames.emplace(collection->nameCollection, position).second)
        eng::Log::Error("The save definitions hold the collection " + collection->nameCollection + " twice");
}

}  // namespace bm

#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Guid.h"
#include "platform/core/RecordJson.h"

namespace bm {

class VariableBase;

// A named group of variable definitions.
class Collection {
public:
    Collection() = default;
    Collection(std::string name, const std::vector<VariableBase*>& definitions);
    virtual ~Collection() = default;
    Collection(const Collection&) = default;
    Collection& operator=(const Collection&) = default;

    // Adds each definition by name and GUID; a name already present is an error of the definitions.
    void AddVarsID(const std::vector<VariableBase*>& definitions);
    // Adds a definition unless the collection holds its name or GUID already.
    void AddVarID(const VariableBase& definition);

    eng::Guid GetVariableID(std::string_view name) const;
    VariableBase* GetVariable(std::string_view name) const;
    VariableBase* GetVariable(const eng::Guid& id) const;
    std::vector<VariableBase*> GetListVariables() const;
    std::vector<VariableBase*> GetVariables() const { return GetListVariables(); }

    bool ContainVariable(const eng::Guid& id) const;
    bool ContainVariable(std::string_view name) const;
    bool ContainVariable(const VariableBase& definition) const;

    // Only collections made wholly in the save editor may be edited there; "ToDelete" never.
    bool IsEditable() const;

    int CompareTo(const Collection& other) const;
    virtual bool Equals(const Collection& other) const { return nameCollection == other.nameCollection; }
    virtual size_t GetHashCode() const;
    const std::string& NameCollection() const { return nameCollection; }
    virtual std::string Description() const { return description; }

    std::string nameCollection;
    std::string description;
    std::unordered_map<std::string, eng::Guid> VarsID;   // run-time: name -> GUID
    std::vector<eng::Guid> Vars;                         // run-time: members in definition order
};

ENG_RECORD(Collection, nameCollection, description);

// The collections of the definitions, with their name index.
class CollectionController {
public:
    int GetCollectionListID(std::string_view name) const;
    Collection* GetCollection(std::string_view name);
    const Collection* GetCollection(std::string_view name) const;
    bool CollectionExist(std::string_view name) const;
    void ReindexColection(const Collection* collection, int position);

    std::vector<Collection> Collections;
    std::unordered_map<std::string, int> CollectionsNames;   // run-time
};

ENG_RECORD(CollectionController, Collections);

}  // namespace bm

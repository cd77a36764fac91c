#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/save/PersistentTypeData.h"
#include "framework/save/VarOperations.h"
#include "framework/save/VariableBase.h"
#include "platform/core/Event.h"
#include "platform/core/Guid.h"
#include "platform/core/RecordJson.h"

namespace bm {

class SaveController;

// The save store: one list of value texts keyed by variable GUID, kept under the preference key
// "CollectionN" and written back 3000 ms after the last write. Static; it starts itself on first use.
//
//   SaveManager::SetPersistentVariable<int32_t>("User:Days", 3);
//   int32_t days = SaveManager::GetPersistentVariable<int32_t>("User", "Days", 0);
//   bool def = false;
//   float music = SaveManager::GetPersistentVariable<float>(musicGuid, &def, 0.75f);
//
// Threads: value writes may come from any thread; the write-back runs on the timer's worker thread.
// Start-up, restarts, restores and the events belong to the main thread.
class SaveManager {
public:
    using SaveDeserialized = std::function<void()>;
    using SaveRestoreBackUp = std::function<void()>;

    static constexpr const char* idToDelete = "ToDelete";
    static constexpr const char* CollectionKey = "CollectionN";
    static constexpr const char* OldCollectionKey = "Collection";
    static constexpr const char* OldCollectionBackupKey = "OldCollection";
    // Where an unreadable save is kept before anything overwrites it (".2", ".3", ... when taken).
    static constexpr const char* CorruptCollectionKey = "CollectionN.corrupt";
    static constexpr const char* DefinitionsPath = "SaveManager/CollectionsNew";
    static constexpr const char* OldDefinitionsPath = "SaveManager/Collections";

    // Starting and restarting.
    static bool Initialized();
    static void Initialize();
    static void StartCollections();
    static void RestartCollection();

    // Reading and writing the list.
    static void Deserialize();
    // Writes the whole list back; true when the store took it. When it refused, the save stays dirty
    // and the write-back is tried again 3000 ms later and at the next Serialize.
    static bool Serialize();

    // The whole save text, written back first when there are unsaved writes.
    static std::string MakeBackup();
    // Replaces the save with the text. A text that is not a readable list (empty and null included),
    // or one the store refuses, changes nothing: false, logged.
    static bool RestoreBackup(std::string_view json);
    static eng::Event<>& OnSaveRestoreBackUp();
    static eng::Event<>& OnDeserializeSave();

    // Preference access.
    static bool CollectionPlayerPrefExist();
    static std::string CollectionPlayerPref();
    static void CollectionPlayerPref(std::string_view text);
    static std::shared_ptr<SaveController> SaveScritableFile();
    static std::shared_ptr<SaveController> GetSaveFileDefinition();

    // The old save format.
    // Migrates an old save; false while it stays under "Collection" (unreadable, no definitions, or
    // the store refused the migrated values: then the first write-back the store takes finishes it).
    static bool OldSave();
    static bool CheckCollection();
    // Puts the old save back under "Collection"; false when there is none or the store refused it.
    static bool RestoreOldSave();
    static std::string OldSavePlayerPref();
    static void OldSavePlayerPref(std::string_view text);
    static std::string OldSaveBackup();
    static void OldSaveBackup(std::string_view text);

    // Run-time global values, never saved.
    template <class T>
    static void SetGlobalVar(std::string name, T value);
    template <class T>
    static T GetGlobalVar(std::string_view name, T Default = T{});
    static std::optional<std::string> GetStringGlobalVar(std::string_view name);
    static std::optional<std::type_index> GetGlobalType(std::string_view name);
    static bool ExistVar(std::string_view name);

    // Lookups. A key text is a GUID text (matched exactly) or "collection:variable".
    static VariableBase* GetPersistentVariableBase(const eng::Guid& id);
    static VariableBase* GetPersistentVariableBase(std::string_view collection, std::string_view variable);
    static VariableBase* GetPersistentVariableBase(std::string_view key);
    static bool ExistPersistentVariable(const eng::Guid& id);
    static bool ExistPersistentVariable(std::string_view key);
    static bool ExistPersistentVariable(std::string_view collection, std::string_view variable);
    static bool ExistCollection(std::string_view name);
    // Pair text -> GUID text of every member of every collection (of the value type, when given), in order.
    static std::vector<std::pair<std::string, std::string>> GetAllVariablesKeys(
        std::optional<std::type_index> type = std::nullopt);
    static std::vector<std::string> GetPersistentVariableMatchWith(std::string_view key, bool CoincideOnlyAtStart = false,
                                                                   std::optional<std::type_index> type = std::nullopt);

    // Typed reads: the stored value, else the definition's default; `Default` only when there is no
    // definition. `def` (when given) is set when the value came from no stored text.
    template <class T>
    static T GetPersistentVariable(const eng::Guid& id, T Default = T{});
    template <class T>
    static T GetPersistentVariable(const eng::Guid& id, bool* def, T Default = T{});
    template <class T>
    static T GetPersistentVariable(std::string_view key, T Default = T{});
    template <class T>
    static T GetPersistentVariable(std::string_view key, bool* def, T Default = T{});
    template <class T>
    static T GetPersistentVariable(std::string_view collection, std::string_view variable, T Default);
    template <class T>
    static T GetPersistentVariable(std::string_view collection, std::string_view variable, bool* def, T Default = T{});

    // Typed writes; nothing is written without a definition or when a record meets a plain value.
    template <class T>
    static void SetPersistentVariable(const eng::Guid& id, const T& value);
    template <class T>
    static void SetPersistentVariable(std::string_view key, const T& value);
    template <class T>
    static void SetPersistentVariable(std::string_view collection, std::string_view variable, const T& value);

    // Variable operations, as the cheat bundles carry them.
    // Read from JSON, a member of the wrong type makes the operation (or the list) refused.
    struct OperationOnVariable {
        std::string idVariable;
        std::string value;
        VarOperations operation = VarOperations::Assign;
        bool unreadable = false;   // not part of the record
        eng::Guid guidVariable() const;
        void OnWrongType(const char*) { unreadable = true; }
    };
    struct OperationsOnVariables {
        std::vector<OperationOnVariable> Variables;
        bool unreadable = false;   // not part of the record
        void OnWrongType(const char*) { unreadable = true; }
    };
    // Applies a JSON operation list; false when the text is unreadable or any operation was not applied.
    static bool JSONAssimilation(std::string_view json);
    static bool VariablesAssimilation(const OperationsOnVariables& operations);
    static bool ApplyOperation(VariableBase* definition, const OperationOnVariable& operation);

    // Tests: forget the started store (definitions, list, indexes, globals, listeners) and stop the timer.
    static void ResetForTests();
    // Write-backs stored since the process (or the last reset) began.
    static uint64_t WriteBackCount();

    // A global value with the way to its text form.
    struct GlobalValue {
        std::any value;
        std::string (*text)(const std::any&) = nullptr;
    };

private:
    friend class SaveController;

    static void WriteBackFromTimer();
    // Serialises and stores the list (`text` receives it); false when the store refused, the save
    // then stays dirty with its timer running. Failures in a row are logged once.
    static bool WriteBack(std::string* text = nullptr);
    static bool FinishOldSave(const std::string& oldText);
    static void DeserializeLocked();
    // The start-up steps; `dropRecord` loads the definitions record again (a restart).
    static void Start(bool dropRecord);
    static bool NullMatches(bool valueIsRecord, const VariableBase& definition);
    static void SetGlobalValue(std::string name, GlobalValue value);
    static std::optional<GlobalValue> FindGlobalValue(std::string_view name);
    static void LogGlobalMismatch(std::string_view name);

    template <class T>
    static std::string GlobalText(const std::any& value);
};

ENG_RECORD(SaveManager::OperationOnVariable, idVariable, value, operation);
ENG_RECORD(SaveManager::OperationsOnVariables, Variables);

template <class T>
std::string SaveManager::GlobalText(const std::any& any) {
    const T& v = std::any_cast<const T&>(any);
    if constexpr (std::is_same_v<T, std::string>) return v;
    else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                       std::is_same_v<T, int32_t> || std::is_same_v<T, eng::DateTime>)
        return ValueText::Format(v);
    else if constexpr (std::is_integral_v<T>) return std::to_string(v);
    else if constexpr (std::is_enum_v<T>) return std::to_string(static_cast<std::underlying_type_t<T>>(v));
    else if constexpr (requires { v.ToString(); }) return std::string(v.ToString());
    else return typeid(T).name();
}

template <class T>
void SaveManager::SetGlobalVar(std::string name, T value) {
    using V = SaveValueType<T>;
    SetGlobalValue(std::move(name), GlobalValue{std::any(V(std::move(value))), &GlobalText<V>});
}

template <class T>
T SaveManager::GetGlobalVar(std::string_view name, T Default) {
    std::optional<GlobalValue> found = FindGlobalValue(name);
    if (!found) return Default;
    if (const T* v = std::any_cast<T>(&found->value)) return *v;
    LogGlobalMismatch(name);
    return Default;
}

template <class T>
T SaveManager::GetPersistentVariable(const eng::Guid& id, T Default) {
    return GetPersistentVariable<T>(id, static_cast<bool*>(nullptr), std::move(Default));
}

template <class T>
T SaveManager::GetPersistentVariable(const eng::Guid& id, bool* def, T Default) {
    const VariableBase* v = GetPersistentVariableBase(id);
    if (!v) {
        if (def) *def = true;
        return Default;
    }
    return v->GetValue<T>(def);
}

template <class T>
T SaveManager::GetPersistentVariable(std::string_view key, T Default) {
    return GetPersistentVariable<T>(key, static_cast<bool*>(nullptr), std::move(Default));
}

template <class T>
T SaveManager::GetPersistentVariable(std::string_view key, bool* def, T Default) {
    const VariableBase* v = GetPersistentVariableBase(key);
    if (!v) {
        if (def) *def = true;
        return Default;
    }
    return v->GetValue<T>(def);
}

template <class T>
T SaveManager::GetPersistentVariable(std::string_view collection, std::string_view variable, T Default) {
    return GetPersistentVariable<T>(collection, variable, static_cast<bool*>(nullptr), std::move(Default));
}

template <class T>
T SaveManager::GetPersistentVariable(std::string_view collection, std::string_view variable, bool* def, T Default) {
    const VariableBase* v = GetPersistentVariableBase(collection, variable);
    if (!v) {
        if (def) *def = true;
        return Default;
    }
    return v->GetValue<T>(def);
}

template <class T>
void SaveManager::SetPersistentVariable(const eng::Guid& id, const T& value) {
    VariableBase* v = GetPersistentVariableBase(id);
    if (!v || id.IsEmpty()) return;
    if (!NullMatches(ValueText::IsRecord<SaveValueType<T>>, *v)) return;
    v->SetValue(value);
}

template <class T>
void SaveManager::SetPersistentVariable(std::string_view key, const T& value) {
    if (key.find(':') != std::string_view::npos) {
        if (!ExistPersistentVariable(key)) return;
        const size_t colon = key.find(':');
        const std::string_view rest = key.substr(colon + 1);
        SetPersistentVariable(key.substr(0, colon), rest.substr(0, rest.find(':')), value);
        return;
    }
    VariableBase* v = GetPersistentVariableBase(key);
    if (!v) return;
    if (!NullMatches(ValueText::IsRecord<SaveValueType<T>>, *v)) return;
    v->SetValue(value);
}

template <class T>
void SaveManager::SetPersistentVariable(std::string_view collection, std::string_view variable, const T& value) {
    Initialize();
    const VariableBase* pair = GetPersistentVariableBase(collection, variable);
    SetPersistentVariable(pair ? pair->IdVariable() : eng::Guid::Empty(), value);
}

}  // namespace bm

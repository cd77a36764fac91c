#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/save/Collection.h"
#include "framework/save/UserVariableBase.h"
#include "framework/save/VarOwner.h"
#include "framework/save/VariableBase.h"
#include "platform/core/Guid.h"
#include "platform/core/RecordJson.h"

namespace bm {

// The save definitions record; at run time it also holds the stored list, the save timer and the
// dirty flag. The list, its index, the flag and the timer are guarded by one lock, so the timer's
// write-back on its worker thread and value writes from any thread never overlap.
class SaveController {
public:
    static constexpr int saveVarTimer = 3000;   // milliseconds of quiet before a write-back

    SaveController() = default;
    SaveController(const SaveController& other);
    SaveController& operator=(const SaveController& other);

    // Stores a value text for the GUID: the save turns dirty and the timer restarts, equal text or not.
    void SetVariableValue(const eng::Guid& id, std::string text);
    // The stored text; nothing when there is no entry or it has no text.
    std::optional<std::string> GetVariableValue(const eng::Guid& id) const;
    static void StopSaveTimer();   // clears dirty and stops the timer
    static void OnTimedEvent();    // the timer's expiry: writes the list back
    static bool IsDirty();
    static bool TimerRunning();

    VariableBase* GetVariable(const eng::Guid& id);
    VariableBase* GetVariable(std::string_view idText);   // exact text of the definition's GUID
    bool ExistVariable(const eng::Guid& id) const;
    bool ExistVariable(std::string_view idText) const;
    eng::Guid GetVariableID(std::string_view collection, std::string_view variable) const;
    std::vector<VariableBase*> VariablesFromOwner(VarOwner owner);
    std::vector<eng::Guid> VariablesIDFromOwner(VarOwner owner) const;

    // Rebuilds the collection-name and GUID indexes and fills the collections from the definitions.
    void IndexDefinitions();

    // A copy of the stored list, in order.
    std::vector<UserVariableBase> GetUserValues() const;
    size_t UserValuesCount() const;

    // The stored list as its JSON text; `generation` receives the write count it reflects.
    std::string SerializeList(uint64_t* generation) const;
    // Replaces the stored list (a read of the save) and rebuilds its index in one step.
    void ReplaceList(std::vector<UserVariableBase> list);
    // After a write-back: clean again only when no write came after the serialised state.
    static bool FinishWriteBack(uint64_t generation);
    // After a write-back the store refused: dirty, and the timer started again so it is retried.
    static void RetryWriteBack();
    static void ResetRunState();   // tests: clean, timer stopped

    // Designer-made part.
    int64_t initialDate = 0;
    std::vector<VariableBase> Variables;
    CollectionController Collections;

    // Definition indexes, built at start-up.
    std::unordered_map<eng::Guid, size_t> VariablesId;
    std::unordered_map<std::string, size_t> VariablesStringId;

private:
    // Run-time part, under the store lock.
    std::vector<UserVariableBase> UserValuesCollection;
    std::unordered_map<eng::Guid, size_t> UserValuesCollectionID;
};

ENG_RECORD(SaveController, initialDate, Variables, Collections);

}  // namespace bm

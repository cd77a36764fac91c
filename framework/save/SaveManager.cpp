#include "framework/save/SaveManager.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "framework/save/OldSave.h"
#include "framework/save/SaveController.h"
#include "framework/save/SaveList.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::SaveManager", [] { bm::SaveManager::ResetForTests(); });

}  // namespace

namespace bm {
namespace {

struct StoreState {
    std::atomic<bool> initialized{false};
    std::recursive_mutex startMutex;
    bool starting = false;
    // Every read and write of the save's preference keys, so write-backs, reads and restores come one
    // after the other; the stored list itself has the controller's lock, taken inside this one.
    std::recursive_mutex prefsMutex;
    std::mutex controllerMutex;
    std::shared_ptr<SaveController> controller;
    bool definitionsMissing = false;   // running on an empty stand-in record
    eng::Event<> onDeserialize;
    eng::Event<> onRestore;
    std::mutex globalsMutex;
    std::map<std::string, SaveManager::GlobalValue, std::less<>> globals;
    std::atomic<uint64_t> writeBacks{0};
    // Under prefsMutex. What the list holds that the store has not taken yet, and must before the
    // list is written over it: an unreadable save still to be kept aside, an old save whose
    // migrated values are not stored yet.
    std::optional<std::string> unkept;
    std::optional<std::string> pendingOldSave;
    uint64_t failedWriteBacks = 0;   // in a row
};

StoreState& S() {
    static StoreState state;
    return state;
}

std::shared_ptr<SaveController> Controller() {
    StoreState& s = S();
    std::lock_guard lock(s.controllerMutex);
    return s.controller;
}

void SetController(std::shared_ptr<SaveController> controller) {
    StoreState& s = S();
    std::lock_guard lock(s.controllerMutex);
    s.controller = std::move(controller);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The first free key for an unreadable save; a key that holds this very text already is reused.
// Nothing when the store refused it.
std::optional<std::string> KeepUnreadable(const std::string& text) {
    std::string key = SaveManager::CorruptCollectionKey;
    for (int n = 2; eng::PlayerPrefs::HasKey(key); ++n) {
        if (eng::PlayerPrefs::GetString(key) == text) return key;
        key = std::string(SaveManager::CorruptCollectionKey) + "." + std::to_string(n);
    }
    if (!eng::PlayerPrefs::SetString(key, text)) return std::nullopt;
    return key;
}

}  // namespace

bool SaveManager::Initialized() { return S().initialized.load(); }

void SaveManager::Initialize() {
    StoreState& s = S();
    if (s.initialized.load()) return;
    std::lock_guard lock(s.startMutex);
    if (s.initialized.load() || s.starting) return;
    StartCollections();
}

void SaveManager::StartCollections() { Start(false); }

void SaveManager::RestartCollection() {
    Initialize();
    Start(true);
}

void SaveManager::Start(bool dropRecord) {
    StoreState& s = S();
    {
        std::lock_guard lock(s.startMutex);
        // Held until the list is read: a timed write-back meanwhile would store a freshly loaded
        // record's empty list over the save.
        std::lock_guard prefs(s.prefsMutex);
        const bool wasStarting = s.starting;
        s.starting = true;
        if (dropRecord) SetController(nullptr);
        std::shared_ptr<SaveController> controller = Controller();
        if (!controller) {
            controller = GetSaveFileDefinition();
            s.definitionsMissing = !controller;
            if (!controller) {
                eng::Log::Error(std::string("The save definitions \"") + DefinitionsPath +
                                "\" are missing; saved values are kept but no variable can be read or written");
                controller = std::make_shared<SaveController>();
            }
            SetController(controller);
        }
        controller->IndexDefinitions();
        s.initialized = true;
        s.starting = wasStarting;
        DeserializeLocked();
    }
    s.onDeserialize.Invoke();
}

void SaveManager::Deserialize() {
    Initialize();
    {
        std::lock_guard lock(S().prefsMutex);
        DeserializeLocked();
    }
    S().onDeserialize.Invoke();
}

void SaveManager::DeserializeLocked() {
    const std::shared_ptr<SaveController> controller = Controller();
    if (!controller) return;
    // The list is read afresh: what it held unstored is found again below.
    S().unkept.reset();
    S().pendingOldSave.reset();
    if (!eng::PlayerPrefs::HasKey(CollectionKey)) {
        controller->ReplaceList({});
        WriteBack();
    } else {
        const std::string text = eng::PlayerPrefs::GetString(CollectionKey);
        SaveList::Parsed parsed = SaveList::Parse(text);
        if (!parsed.readable || parsed.dropped > 0) {
            // Kept before anything can overwrite it; the game goes on with what could be read.
            const std::optional<std::string> kept = KeepUnreadable(text);
            if (!kept) {
                S().unkept = text;   // no write-back stores over it until it is kept
                eng::Log::Error(std::string("The save under \"") + CollectionKey +
                                "\" is not readable and could not be kept aside yet; it is left as it is until it is");
            } else if (!parsed.readable) {
                eng::Log::Error(std::string("The save under \"") + CollectionKey +
                                "\" is not a readable list; its text is kept under \"" + *kept +
                                "\" and the game starts with an empty save");
            } else {
                eng::Log::Error(std::string("The save under \"") + CollectionKey + "\" has " +
                                std::to_string(parsed.dropped) + " unreadable entries; its text is kept under \"" +
                                *kept + "\" and the game starts with the readable ones");
            }
            controller->ReplaceList(std::move(parsed.entries));
            WriteBack();
        } else {
            controller->ReplaceList(std::move(parsed.entries));
        }
    }
    OldSave();
}

bool SaveManager::Serialize() {
    Initialize();
    return WriteBack();
}

bool SaveManager::WriteBack(std::string* stored) {
    StoreState& s = S();
    std::lock_guard lock(s.prefsMutex);
    const std::shared_ptr<SaveController> controller = Controller();
    if (!controller) return false;
    uint64_t generation = 0;
    std::string text = controller->SerializeList(&generation);
    if (s.unkept && KeepUnreadable(*s.unkept)) s.unkept.reset();
    bool ok = !s.unkept && eng::PlayerPrefs::SetString(CollectionKey, text);
    if (ok && s.pendingOldSave) {
        ok = FinishOldSave(*s.pendingOldSave);
        if (ok) s.pendingOldSave.reset();
    }
    if (ok) {
        SaveController::FinishWriteBack(generation);
        ++s.writeBacks;
        if (s.failedWriteBacks > 0)
            eng::Log::Info("The save is stored again after " + std::to_string(s.failedWriteBacks) +
                           " refused write-backs");
        s.failedWriteBacks = 0;
    } else {
        // Progress that is not stored must not count as saved: the next debounce, pause or quit tries again.
        SaveController::RetryWriteBack();
        if (s.failedWriteBacks++ == 0)
            eng::Log::Error("The save could not be stored; it stays unsaved and is tried again every " +
                            std::to_string(SaveController::saveVarTimer) + " ms and when the game pauses or quits");
    }
    if (stored) *stored = std::move(text);
    return ok;
}

void SaveManager::WriteBackFromTimer() {
    // Never starts the store from the worker thread.
    if (!Initialized()) return;
    WriteBack();
}

std::string SaveManager::MakeBackup() {
    Initialize();
    std::lock_guard lock(S().prefsMutex);
    // A snapshot without the writes of the last seconds would lose them in the cloud copy. The text is
    // the current save even when the store refuses it; the save then stays dirty.
    if (SaveController::IsDirty()) {
        std::string text;
        WriteBack(&text);
        return text;
    }
    return eng::PlayerPrefs::GetString(CollectionKey);
}

bool SaveManager::RestoreBackup(std::string_view json) {
    Initialize();
    eng::Log::Error("Restore");
    {
        std::lock_guard lock(S().prefsMutex);
        const SaveList::Parsed parsed = SaveList::Parse(json);
        // An empty or null text is an empty save at start-up, but a backup always holds a list: such a
        // text is a lost or truncated copy and must not wipe the save.
        if (!parsed.readable || !parsed.list || parsed.dropped > 0) {
            eng::Log::Error("The backup is not a readable save; the current save is kept");
            return false;
        }
        if (!eng::PlayerPrefs::SetString(CollectionKey, json)) {
            eng::Log::Error("The backup could not be stored; the current save is kept");
            return false;
        }
        eng::PlayerPrefs::Save();
        DeserializeLocked();
    }
    S().onDeserialize.Invoke();
    S().onRestore.Invoke();
    return true;
}

eng::Event<>& SaveManager::OnSaveRestoreBackUp() { return S().onRestore; }
eng::Event<>& SaveManager::OnDeserializeSave() { return S().onDeserialize; }

bool SaveManager::CollectionPlayerPrefExist() {
    Initialize();
    std::lock_guard lock(S().prefsMutex);
    return eng::PlayerPrefs::HasKey(CollectionKey);
}

std::string SaveManager::CollectionPlayerPref() {
    Initialize();
    std::lock_guard lock(S().prefsMutex);
    return eng::PlayerPrefs::GetString(CollectionKey);
}

void SaveManager::CollectionPlayerPref(std::string_view text) {
    Initialize();
    std::lock_guard lock(S().prefsMutex);
    eng::PlayerPrefs::SetString(CollectionKey, text);
}

std::shared_ptr<SaveController> SaveManager::SaveScritableFile() {
    Initialize();
    return Controller();
}

std::shared_ptr<SaveController> SaveManager::GetSaveFileDefinition() {
    return eng::Resources::Load<SaveController>(DefinitionsPath);
}

bool SaveManager::OldSave() {
    Initialize();
    std::lock_guard lock(S().prefsMutex);
    if (!CheckCollection()) return true;
    // Migrated already: applying it again would undo the writes made since; a write-back finishes it.
    if (S().pendingOldSave) return false;
    eng::Log::Info("Exist");
    const std::shared_ptr<bm::OldSave> definitions = eng::Resources::Load<bm::OldSave>(OldDefinitionsPath);
    eng::Log::Info("Scriptble: " + (definitions ? definitions->ToString() : std::string()));
    if (!definitions) return false;   // tried again at the next read
    if (S().definitionsMissing) {
        // No current variable to place the old values in: migrating now would only throw them away.
        eng::Log::Error(std::string("The save definitions \"") + DefinitionsPath +
                        "\" are missing; the old save under \"Collection\" is kept for a later start");
        return false;
    }
    const std::string text = eng::PlayerPrefs::GetString(OldCollectionKey);
    if (!OldSaveParser::OnParse(text, *definitions)) return false;   // unreadable: nothing is deleted
    // The old text goes only once the migrated values are stored: by this write-back, or else by the
    // first one the store takes (a later start would otherwise migrate it again over newer progress).
    S().pendingOldSave = text;
    if (!WriteBack()) {
        eng::Log::Error("The migrated old save could not be stored; \"Collection\" is kept until it is");
        return false;
    }
    return true;
}

bool SaveManager::FinishOldSave(const std::string& text) {
    eng::Log::Info("Reading");
    if (!eng::PlayerPrefs::SetString(OldCollectionBackupKey, text)) return false;
    eng::Log::Info("Set : " + std::to_string(eng::PlayerPrefs::GetString(OldCollectionBackupKey).size()) + " bytes");
    if (!eng::PlayerPrefs::DeleteKey(OldCollectionKey)) return false;
    eng::Log::Info("Delete");
    eng::PlayerPrefs::Save();
    return true;
}

bool SaveManager::CheckCollection() {
    Initialize();
    std::lock_guard lock(S().prefsMutex);
    return eng::PlayerPrefs::HasKey(OldCollectionKey);
}

bool SaveManager::RestoreOldSave() {
    Initialize();
    std::lock_guard lock(S().prefsMutex);
    if (!eng::PlayerPrefs::HasKey(OldCollectionBackupKey)) {
        eng::Log::Warning("There is no old save to put back");
        return false;
    }
    // The copy goes only once the old save is back in place.
    if (!eng::PlayerPrefs::SetString(OldCollectionKey, eng::PlayerPrefs::GetString(OldCollectionBackupKey))) {
        eng::Log::Error("The old save could not be put back; it is kept under \"OldCollection\"");
        return false;
    }
    eng::PlayerPrefs::DeleteKey(OldCollectionBackupKey);
    eng::PlayerPrefs::Save();
    return true;
}

std::string SaveManager::OldSavePlayerPref() {
    Initialize();
    std::lock_guard lock(S().prefsMutex);
    return eng::PlayerPrefs::GetString(OldCollectionKey);
}

void SaveManager::OldSavePlayerPref(std::string_view text) {
    Initialize();
    std::lock_guard lock(S().prefsMutex);
    eng::PlayerPrefs::SetString(OldCollectionKey, text);
}

std::string SaveManager::OldSaveBackup() {
    Initialize();
    std::lock_guard lock(S().prefsMutex);
    return eng::PlayerPrefs::GetString(OldCollectionBackupKey);
}

void SaveManager::OldSaveBackup(std::string_view text) {
    Initialize();
    std::lock_guard lock(S().prefsMutex);
    eng::PlayerPrefs::SetString(OldCollectionBackupKey, text);
}

void SaveManager::SetGlobalValue(std::string name, GlobalValue value) {
    Initialize();
    StoreState& s = S();
    std::lock_guard lock(s.globalsMutex);
    s.globals.insert_or_assign(std::move(name), std::move(value));
}

std::optional<SaveManager::GlobalValue> SaveManager::FindGlobalValue(std::string_view name) {
    Initialize();
    StoreState& s = S();
    std::lock_guard lock(s.globalsMutex);
    const auto it = s.globals.find(name);
    if (it == s.globals.end()) return std::nullopt;
    return it->second;
}

void SaveManager::LogGlobalMismatch(std::string_view name) {
    eng::Log::Error("The global value " + std::string(name) + " is of another type");
}

std::optional<std::string> SaveManager::GetStringGlobalVar(std::string_view name) {
    const std::optional<GlobalValue> found = FindGlobalValue(name);
    if (!found || !found->text) return std::nullopt;
    return found->text(found->value);
}

std::optional<std::type_index> SaveManager::GetGlobalType(std::string_view name) {
    const std::optional<GlobalValue> found = FindGlobalValue(name);
    if (!found) return std::nullopt;
    return std::type_index(found->value.type());
}

bool SaveManager::ExistVar(std::string_view name) { return FindGlobalValue(name).has_value(); }

VariableBase* SaveManager::GetPersistentVariableBase(const eng::Guid& id) {
    Initialize();
    const std::shared_ptr<SaveController> controller = Controller();
    return controller ? controller->GetVariable(id) : nullptr;
}

VariableBase* SaveManager::GetPersistentVariableBase(std::string_view collection, std::string_view variable) {
    Initialize();
    const std::shared_ptr<SaveController> controller = Controller();
    if (!controller) return nullptr;
    const eng::Guid id = controller->GetVariableID(collection, variable);
    return id.IsEmpty() ? nullptr : controller->GetVariable(id);
}

namespace {

// "collection:variable" split at its colons: the first two parts.
std::pair<std::string_view, std::string_view> SplitPair(std::string_view key) {
    const size_t colon = key.find(':');
    const std::string_view rest = key.substr(colon + 1);
    return {key.substr(0, colon), rest.substr(0, rest.find(':'))};
}

}  // namespace

VariableBase* SaveManager::GetPersistentVariableBase(std::string_view key) {
    Initialize();
    if (key.find(':') == std::string_view::npos) {
        const std::shared_ptr<SaveController> controller = Controller();
        return controller ? controller->GetVariable(key) : nullptr;
    }
    const auto [collection, variable] = SplitPair(key);
    return GetPersistentVariableBase(collection, variable);
}

bool SaveManager::ExistPersistentVariable(const eng::Guid& id) {
    Initialize();
    const std::shared_ptr<SaveController> controller = Controller();
    return controller && controller->ExistVariable(id);
}

bool SaveManager::ExistPersistentVariable(std::string_view key) {
    Initialize();
    if (key.find(':') == std::string_view::npos) {
        const std::shared_ptr<SaveController> controller = Controller();
        return controller && controller->ExistVariable(key);
    }
    const auto [collection, variable] = SplitPair(key);
    return ExistPersistentVariable(collection, variable);
}

bool SaveManager::ExistPersistentVariable(std::string_view collection, std::string_view variable) {
    Initialize();
    const std::shared_ptr<SaveController> controller = Controller();
    return controller && !controller->GetVariableID(collection, variable).IsEmpty();
}

bool SaveManager::ExistCollection(std::string_view name) {
    Initialize();
    const std::shared_ptr<SaveController> controller = Controller();
    return controller && controller->Collections.CollectionExist(name);
}

std::vector<std::pair<std::string, std::string>> SaveManager::GetAllVariablesKeys(std::optional<std::type_index> type) {
    Initialize();
    std::vector<std::pair<std::string, std::string>> out;
    const std::shared_ptr<SaveController> controller = Controller();
    if (!controller) return out;
    for (const Collection& collection : controller->Collections.Collections) {
        for (const eng::Guid& id : collection.Vars) {
            const VariableBase* v = controller->GetVariable(id);
            if (!v) continue;
            if (type && v->DataType() != type) continue;
            out.emplace_back(collection.nameCollection + ":" + v->nameVariable, id.ToString());
        }
    }
    return out;
}

std::vector<std::string> SaveManager::GetPersistentVariableMatchWith(std::string_view key, bool CoincideOnlyAtStart,
                                                                     std::optional<std::type_index> type) {
    Initialize();
    std::vector<std::string> out;
    const std::shared_ptr<SaveController> controller = Controller();
    if (!controller) return out;
    const auto matches = [&](std::string_view name, const std::string& part) {
        const std::string lowered = Lower(name);
        return CoincideOnlyAtStart ? lowered.starts_with(part) : lowered.find(part) != std::string::npos;
    };
    const auto passes = [&](const VariableBase& v) { return !type || v.DataType() == type; };
    const size_t colon = key.find(':');
    const bool isPair = std::count(key.begin(), key.end(), ':') == 1 && colon > 0;
    for (const Collection& collection : controller->Collections.Collections) {
        std::vector<const VariableBase*> members;
        for (const eng::Guid& id : collection.Vars)
            if (const VariableBase* v = controller->GetVariable(id)) members.push_back(v);
        const auto list = [&](const VariableBase& v) { out.push_back(collection.nameCollection + ":" + v.nameVariable); };
        if (!isPair) {
            const std::string lowered = Lower(key);
            const bool whole = matches(collection.nameCollection, lowered);
            for (const VariableBase* v : members)
                if (passes(*v) && (whole || matches(v->nameVariable, lowered))) list(*v);
        } else {
            if (Lower(collection.nameCollection) != Lower(key.substr(0, colon))) continue;
            const std::string after = Lower(key.substr(colon + 1));
            for (const VariableBase* v : members)
                if (passes(*v) && (after.empty() || matches(v->nameVariable, after))) list(*v);
        }
    }
    return out;
}

bool SaveManager::NullMatches(bool valueIsRecord, const VariableBase& definition) {
    return valueIsRecord == (definition.IdType() == PersistentTypeData::TypeData::Null);
}

void SaveManager::ResetForTests() {
    StoreState& s = S();
    std::lock_guard start(s.startMutex);
    std::lock_guard prefs(s.prefsMutex);
    SaveController::ResetRunState();
    if (const std::shared_ptr<SaveController> controller = Controller()) {
        // The record may stay cached by the resources; its listeners belong to the old run.
        for (VariableBase& v : controller->Variables) v.ChangeVariableEvent.Clear();
        controller->ReplaceList({});
    }
    SetController(nullptr);
    s.definitionsMissing = false;
    s.unkept.reset();
    s.pendingOldSave.reset();
    s.failedWriteBacks = 0;
    s.initialized = false;
    s.starting = false;
    {
        std::lock_guard lock(s.globalsMutex);
        s.globals.clear();
    }
    s.onDeserialize.Clear();
    s.onRestore.Clear();
    s.writeBacks = 0;
}

uint64_t SaveManager::WriteBackCount() { return S().writeBacks.load(); }

}  // namespace bm

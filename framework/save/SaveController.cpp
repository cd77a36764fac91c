#include "framework/save/SaveController.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/core/WorkerTimer.h"

namespace bm {
namespace {

struct RunState {
    std::mutex mutex;
    bool dirty = false;
    uint64_t generation = 0;   // counts value writes, so a write-back knows what it covered
    std::unique_ptr<eng::WorkerTimer> timer;   // last: stopped before the rest goes at exit
};

RunState& Run() {
    static RunState state;
    return state;
}

eng::WorkerTimer& TimerLocked(RunState& s) {
    if (!s.timer)
        s.timer = std::make_unique<eng::WorkerTimer>(std::chrono::milliseconds(SaveController::saveVarTimer),
                                                     [] { SaveController::OnTimedEvent(); });
    return *s.timer;
}

void AppendHex4(std::string& out, uint32_t code) {
    static const char digits[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(digits[(code >> shift) & 0xF]);
}

// Length of the valid UTF-8 sequence at s[i], 0 when it is not one.
size_t Utf8Length(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    const auto cont = [&](size_t k) { return k < s.size() && (b(k) & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(i + 1) || !cont(i + 2)) return 0;
        if (c == 0xE0 && b(i + 1) < 0xA0) return 0;   // overlong
        if (c == 0xED && b(i + 1) > 0x9F) return 0;   // surrogates
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        if (c == 0xF0 && b(i + 1) < 0x90) return 0;
        if (c == 0xF4 && b(i + 1) > 0x8F) return 0;
        return 4;
    }
    return 0;
}

// A JSON string; broken UTF-8 becomes U+FFFD so the save always reads back.
void AppendJsonString(std::string& out, std::string_view s) {
    out.push_back('"');
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20) AppendHex4(out, c);
                    else out.push_back(static_cast<char>(c));
            }
            ++i;
            continue;
        }
        const size_t n = Utf8Length(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    out.push_back('"');
}

template <class T>
void ReadMember(const nlohmann::json& json, const char* key, T& out) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    it->get_to(out);
}

}  // namespace

SaveController::SaveController(const SaveController& other)
    : initialDate(other.initialDate),
      Variables(other.Variables),
      Collections(other.Collections),
      VariablesId(other.VariablesId),
      VariablesStringId(other.VariablesStringId) {
    std::lock_guard lock(Run().mutex);
    UserValuesCollection = other.UserValuesCollection;
    UserValuesCollectionID = other.UserValuesCollectionID;
}

SaveController& SaveController::operator=(const SaveController& other) {
    if (this == &other) return *this;
    initialDate = other.initialDate;
    Variables = other.Variables;
    Collections = other.Collections;
    VariablesId = other.VariablesId;
    VariablesStringId = other.VariablesStringId;
    std::lock_guard lock(Run().mutex);
    UserValuesCollection = other.UserValuesCollection;
    UserValuesCollectionID = other.UserValuesCollectionID;
    return *this;
}

void SaveController::SetVariableValue(const eng::Guid& id, std::string text) {
    RunState& s = Run();
    std::lock_guard lock(s.mutex);
    s.dirty = true;
    ++s.generation;
    if (const auto it = UserValuesCollectionID.find(id); it != UserValuesCollectionID.end()) {
        UserValuesCollection[it->second].value = std::move(text);
    } else {
        UserValuesCollectionID.emplace(id, UserValuesCollection.size());
        UserValuesCollection.emplace_back(id.ToString(), std::move(text));
    }
    eng::WorkerTimer& timer = TimerLocked(s);
    timer.Stop();
    timer.Start();
}

std::optional<std::string> SaveController::GetVariableValue(const eng::Guid& id) const {
    std::lock_guard lock(Run().mutex);
    const auto it = UserValuesCollectionID.find(id);
    if (it == UserValuesCollectionID.end()) return std::nullopt;
    return UserValuesCollection[it->second].value;
}

void SaveController::StopSaveTimer() {
    RunState& s = Run();
    std::lock_guard lock(s.mutex);
    s.dirty = false;
    if (s.timer) s.timer->Stop();
}

void SaveController::OnTimedEvent() { SaveManager::WriteBackFromTimer(); }

bool SaveController::IsDirty() {
    RunState& s = Run();
    std::lock_guard lock(s.mutex);
    return s.dirty;
}

bool SaveController::TimerRunning() {
    RunState& s = Run();
    std::lock_guard lock(s.mutex);
    return s.timer && s.timer->Enabled();
}

std::string SaveController::SerializeList(uint64_t* generation) const {
    RunState& s = Run();
    std::lock_guard lock(s.mutex);
    if (generation) *generation = s.generation;
    std::string out;
    size_t size = 2;
    for (const UserVariableBase& e : UserValuesCollection)
        size += 32 + e.idVariable.size() + (e.value ? e.value->size() + 8 : 4);
    out.reserve(size);
    out.push_back('[');
    bool first = true;
    for (const UserVariableBase& e : UserValuesCollection) {
        if (!first) out.push_back(',');
        first = false;
        out += "{\"value\":";
        if (e.value) AppendJsonString(out, *e.value);
        else out += "null";
        out += ",\"IdVariable\":";
        AppendJsonString(out, e.idVariable);
        out.push_back('}');
    }
    out.push_back(']');
    return out;
}

void SaveController::ReplaceList(std::vector<UserVariableBase> list) {
    std::vector<std::string> repeated;
    {
        RunState& s = Run();
        std::lock_guard lock(s.mutex);
        ++s.generation;
        UserValuesCollection = std::move(list);
        UserValuesCollectionID.clear();
        UserValuesCollectionID.reserve(UserValuesCollection.size());
        for (size_t i = 0; i < UserValuesCollection.size(); ++i) {
            // The first of two entries with one GUID is the one read and written; the other is kept as it is.
            if (!UserValuesCollectionID.emplace(UserValuesCollection[i].IdVariable(), i).second)
                repeated.push_back(UserValuesCollection[i].idVariable);
        }
    }
    for (const std::string& id : repeated)
        eng::Log::Warning("The save holds two entries for " + id + "; the first one is used");
}

bool SaveController::FinishWriteBack(uint64_t generation) {
    RunState& s = Run();
    std::lock_guard lock(s.mutex);
    if (s.generation != generation) return false;   // a later write stays dirty, its timer running
    s.dirty = false;
    if (s.timer) s.timer->Stop();
    return true;
}

void SaveController::ResetRunState() { StopSaveTimer(); }

std::vector<UserVariableBase> SaveController::GetUserValues() const {
    std::lock_guard lock(Run().mutex);
    return UserValuesCollection;
}

size_t SaveController::UserValuesCount() const {
    std::lock_guard lock(Run().mutex);
    return UserValuesCollection.size();
}

VariableBase* SaveController::GetVariable(const eng::Guid& id) {
    const auto it = VariablesId.find(id);
    return it == VariablesId.end() ? nullptr : &Variables[it->second];
}

VariableBase* SaveController::GetVariable(std::string_view idText) {
    const auto it = VariablesStringId.find(std::string(idText));
    return it == VariablesStringId.end() ? nullptr : &Variables[it->second];
}

bool SaveController::ExistVariable(const eng::Guid& id) const { return VariablesId.count(id) > 0; }

bool SaveController::ExistVariable(std::string_view idText) const { return VariablesStringId.count(std::string(idText)) > 0; }

eng::Guid SaveController::GetVariableID(std::string_view collection, std::string_view variable) const {
    const Collection* c = Collections.GetCollection(collection);
    return c ? c->GetVariableID(variable) : eng::Guid::Empty();
}

std::vector<VariableBase*> SaveController::VariablesFromOwner(VarOwner owner) {
    std::vector<VariableBase*> out;
    for (VariableBase& v : Variables)
        if (v.Owner() == owner) out.push_back(&v);
    return out;
}

std::vector<eng::Guid> SaveController::VariablesIDFromOwner(VarOwner owner) const {
    std::vector<eng::Guid> out;
    for (const VariableBase& v : Variables)
        if (v.Owner() == owner) out.push_back(v.IdVariable());
    return out;
}

void SaveController::IndexDefinitions() {
    Collections.CollectionsNames.clear();
    VariablesId.clear();
    VariablesStringId.clear();
    for (size_t i = 0; i < Collections.Collections.size(); ++i)
        Collections.ReindexColection(&Collections.Collections[i], static_cast<int>(i));
    for (size_t i = 0; i < Variables.size(); ++i) {
        VariableBase& v = Variables[i];
        const eng::Guid id = v.IdVariable();
        if (id.IsEmpty()) {
            eng::Log::Error("The save definition " + v.FullPath() + " has no valid GUID and cannot be reached");
            continue;
        }
        VariablesId.emplace(id, i);
        VariablesStringId.emplace(v.idVariable, i);
        if (Collection* c = Collections.GetCollection(v.nameCollection); c && !c->ContainVariable(id)) c->AddVarID(v);
    }
}

void from_json(const nlohmann::json& json, SaveController& controller) {
    if (!json.is_object()) throw std::invalid_argument("the save definitions are not a record");
    ReadMember(json, "initialDate", controller.initialDate);
    ReadMember(json, "Variables", controller.Variables);
    ReadMember(json, "Collections", controller.Collections);
}

void to_json(nlohmann::json& json, const SaveController& controller) {
    json = nlohmann::json{{"initialDate", controller.initialDate},
                          {"Variables", controller.Variables},
                          {"Collections", controller.Collections}};
}

}  // namespace bm

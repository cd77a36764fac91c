#include "economy/progression/ProgressionManagers.h"

#include "platform/core/Log.h"

namespace bm {

namespace {
// The stored record, or a fresh one stored at once when nothing (or nothing readable) is there.
template <class T>
T ReadOrMake(const PersistentVariable<std::string>& variable, const char* what) {
    const std::string text = variable.Value();
    if (!text.empty()) {
        if (auto record = eng::RecordJson::FromJson<T>(text)) return *record;
        eng::Log::Error(std::string("<color=red>") + what + " record could not be read; a new one is used</color>");
    }
    T fresh;
    variable.Value(eng::RecordJson::ToJson(fresh));
    return fresh;
}
}  // namespace

void DailyTasksManager::Init() {
    data = ReadOrMake<DailyTasksSaveData>(tasksData, "DailyTasks");
    onDataUpdated.Invoke();
}

}  // namespace bm

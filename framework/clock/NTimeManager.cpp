#include "framework/clock/NTimeManager.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <string>

#include "framework/clock/TarnlowTime.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::NTimeManager", [] { bm::NTimeManager::ResetForTests(); });

}  // namespace

namespace bm {

namespace {

// Process-wide: the queue outlives any one clock component, and actions queued while none exists wait.
struct Queue {
    std::mutex lock;
    std::vector<Action> actionQueuesUpdateFunc;
    // Lets the every-frame check skip the lock while nothing is queued.
    std::atomic<bool> noActionQueueToExecuteUpdateFunc{true};
};

Queue& Q() {
    static Queue queue;
    return queue;
}

std::atomic<int64_t>& OverwrittenTicks() {
    static std::atomic<int64_t> ticks{0};
    return ticks;
}

struct ConfigHolder {
    std::mutex lock;
    std::shared_ptr<TimeConfiguration> config;
};

ConfigHolder& Configs() {
    static ConfigHolder holder;
    return holder;
}

std::optional<eng::DateTime> ReadDatePreference(const char* key) {
    if (!eng::PlayerPrefs::HasKey(key)) return std::nullopt;
    return eng::DateTime::Parse(eng::PlayerPrefs::GetString(key));
}

// The snapshot moment S (MinValue when none) and the base-clock moment R it has run from.
struct Snapshot {
    eng::DateTime time;
    eng::DateTime realTime;
    bool set = false;
};

// The two snapshot preferences as last read: the clock is asked many times a frame, and they
// change only when a snapshot is taken.
struct SnapshotPrefs {
    uint64_t revision = 0;   // the store's, when they were read; 0 before the first read
    std::optional<eng::DateTime> time;
    std::optional<eng::DateTime> realTime;
};

const SnapshotPrefs& ReadSnapshotPrefs() {
    thread_local SnapshotPrefs kept;
    const uint64_t revision = eng::PlayerPrefs::Revision();
    if (kept.revision != revision) {
        kept.time = ReadDatePreference(NTimeManager::SnapShotDateTimeKey);
        kept.realTime = ReadDatePreference(NTimeManager::SnapShotRealTimeKey);
        kept.revision = revision;
    }
    return kept;
}

Snapshot ReadSnapshot(eng::DateTime baseNow) {
    const SnapshotPrefs& prefs = ReadSnapshotPrefs();
    Snapshot s;
    // An unreadable snapshot date counts as none: the clock must answer either way.
    s.time = prefs.time.value_or(eng::DateTime::MinValue());
    s.set = s.time != eng::DateTime::MinValue();
    s.realTime = prefs.realTime.value_or(baseNow);
    return s;
}

}  // namespace

NTimeManager::~NTimeManager() { RevokeAll(); }

eng::DateTime NTimeManager::CurrentTime() {
    const eng::DateTime baseNow = TarnlowTime::Now();
    const Snapshot snapshot = ReadSnapshot(baseNow);
    eng::DateTime result = snapshot.set ? snapshot.time + (baseNow - snapshot.realTime) : baseNow;
    const eng::TimeSpan offset = OverwrittenTime();
    if (offset != eng::TimeSpan::Zero()) result = result + offset;
    return result;
}

eng::DateTime NTimeManager::Today() {
    const eng::DateTime baseNow = TarnlowTime::Now();
    const Snapshot snapshot = ReadSnapshot(baseNow);
    eng::DateTime date = baseNow.Date();
    if (snapshot.set) {
        const int wholeDays = (baseNow.Date() - snapshot.realTime.Date()).Days();
        date = snapshot.time.Date().AddDays(wholeDays);
    }
    const eng::TimeSpan offset = OverwrittenTime();
    if (offset != eng::TimeSpan::Zero()) date = date.AddDays(offset.Days());
    return date;
}

eng::DateTime NTimeManager::SnapShotTime() {
    return ReadSnapshotPrefs().time.value_or(eng::DateTime::MinValue());
}

eng::DateTime NTimeManager::SnapShotRealTime() {
    if (const auto& value = ReadSnapshotPrefs().realTime) return *value;
    return TarnlowTime::Now();
}

eng::TimeSpan NTimeManager::OverwrittenTime() { return eng::TimeSpan(OverwrittenTicks().load()); }

void NTimeManager::OverwriteCurrentTime(eng::TimeSpan overwrittenTime) { OverwrittenTicks().store(overwrittenTime.ticks); }

std::shared_ptr<TimeConfiguration> NTimeManager::Config() {
    ConfigHolder& holder = Configs();
    std::lock_guard<std::mutex> guard(holder.lock);
    if (!holder.config) holder.config = eng::Resources::Load<TimeConfiguration>(assetPath);
    return holder.config;
}

void NTimeManager::ResetForTests() {
    OverwriteCurrentTime(eng::TimeSpan::Zero());
    {
        ConfigHolder& holder = Configs();
        std::lock_guard<std::mutex> guard(holder.lock);
        holder.config.reset();
    }
    Queue& q = Q();
    std::lock_guard<std::mutex> guard(q.lock);
    q.actionQueuesUpdateFunc.clear();
    q.noActionQueueToExecuteUpdateFunc.store(true);
}

int NTimeManager::DayLenght() const {
    const std::shared_ptr<TimeConfiguration> config = Config();
    return config ? config->dayLenght() : TimeConfiguration().dayLenght();
}

void NTimeManager::ExecuteInUpdate(Action action) {
    if (!action) return;
    Queue& q = Q();
    std::lock_guard<std::mutex> guard(q.lock);
    q.actionQueuesUpdateFunc.push_back(std::move(action));
    q.noActionQueueToExecuteUpdateFunc.store(false);
}

void NTimeManager::OnTimeUp(Action callback) { ExecuteInUpdate(std::move(callback)); }

void NTimeManager::Update() {
    Queue& q = Q();
    if (q.noActionQueueToExecuteUpdateFunc.load()) return;
    actionCopiedQueueUpdateFunc.clear();
    {
        std::lock_guard<std::mutex> guard(q.lock);
        actionCopiedQueueUpdateFunc.swap(q.actionQueuesUpdateFunc);
        q.noActionQueueToExecuteUpdateFunc.store(true);
    }
    // Outside the lock, so an action may queue more (they run next frame). A failing action is
    // logged and the rest of the batch still runs.
    for (const Action& action : actionCopiedQueueUpdateFunc) {
        try {
            action();
        } catch (const std::exception& e) {
            eng::Log::Exception(std::string("NTimeManager action failed: ") + e.what(), name);
        } catch (...) {
            eng::Log::Exception("NTimeManager action failed", name);
        }
    }
    actionCopiedQueueUpdateFunc.clear();
}

void NTimeManager::ScheduleNewTask(Action action, eng::DateTime dateOfExecution) {
    if (!action) return;
    const double seconds = std::trunc((dateOfExecution - CurrentTime()).TotalSeconds());
    if (seconds <= 0) {
        action();
        return;
    }
    // The timer takes a 64-bit interval, so the whole range of dates is served; the seconds count
    // itself is an int.
    const int wholeSeconds =
        seconds >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : static_cast<int>(seconds);
    auto& schedulers = tasks[action];
    std::erase_if(schedulers, [](const std::unique_ptr<TimeScheduler>& s) { return !s->IsPending(); });
    auto scheduler = std::make_unique<TimeScheduler>();
    scheduler->Execute(action, this, wholeSeconds);
    schedulers.push_back(std::move(scheduler));
}

void NTimeManager::RemoveActiveTask(const Action& action) {
    auto it = tasks.find(action);
    if (it == tasks.end()) return;
    for (auto& scheduler : it->second) scheduler->Revoke();
    tasks.erase(it);
}

void NTimeManager::OnDestroy() { RevokeAll(); }

void NTimeManager::RevokeAll() {
    // Before any member goes: a timer firing now must not reach a half-destroyed clock.
    for (auto& [action, schedulers] : tasks)
        for (auto& scheduler : schedulers) scheduler->Revoke();
    tasks.clear();
}

}  // namespace bm

// The availability test of every activity of a 500-activity narrative database (calendar rules,
// presets, blocks of the day, appear windows, items and saved-variable conditions, a forced entry),
// timed in the same loop beside a plain loop over 500 records of the same shape (a window looked
// up by id and a block tested in a mask), and beside 1000 reads of the game clock, which the test
// reads twice per activity. It also counts the SQLite statements a pass runs: none, since the
// rules read the save and the clock from memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "narrative/engine/NActivitiesAppearDates.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NActivityExclusionsManager.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "shell/items/TuftlingInventoryItemData.h"
#include "bench/SavedWorld.h"

namespace {

using nlohmann::json;

constexpr int kScenes = 5;
constexpr int kPerScene = 100;
const char* kDays = "3d69df4e-4e87-4b92-b3c0-9a9848945ee3";   // User:Days, an Int

// Rules of activity `i`, cycling through the kinds of rule the game's data uses.
json Rules(int i) {
    json rules = {{"timeInterval", {{"intervals", {{{"executionRange", {{"start", i % 6}, {"end", 23}}}}}}}}};
    switch (i % 5) {
        case 0: rules["dateModifier"] = {{"groups", {{{"lapseFlags", 8}, {"internalWeekDay", {{"mode", 1}, {"lapse", {1, 5}}}}}}}}; break;
        case 1: rules["dateModifierMode"] = 1; rules["dateModifierPreset"] = "DateModifierPresets/Summer"; break;
        case 2: rules["requiredSMVariables"] = {{{"variableGUID", kDays}, {"compareOperator", 5}, {"comparedValue", "0"}}}; break;
        case 3: rules["requiredItems"] = {{{"itemData", "cur-soft"}, {"mode", 3}, {"quantity", 1000000}}}; break;
        default:
            rules["dateModifier"] = {{"groups", {{{"lapseFlags", 1 | 16}, {"internalDate", {{"fromDate", "2023-03-01"}, {"toDate", "2023-09-30"}}},
                                                 {"internalHour", {{"mode", 1}, {"lapse", {6, 22}}}}}}}};
            rules["optionalSMVariables"] = {{{"variableGUID", kDays}, {"compareOperator", 3}, {"comparedValue", "-1"}}};
    }
    return rules;
}

struct World : benchsupport::SavedWorld {
    World() : SavedWorld("bm-narrativebench") {
        json scenes = json::array();
        for (int s = 0; s < kScenes; ++s) {
            json activities = json::array();
            for (int a = 0; a < kPerScene; ++a) {
                const int id = (s + 1) * 1000 + a;
                activities.push_back({{"id", id}, {"type", a % 2}, {"dataName", "A" + std::to_string(id)}, {"exclusions", Rules(a)}});
            }
            scenes.push_back({{"id", s + 1}, {"dataName", std::to_string(s + 1) + "_Bench"}, {"activities", activities}});
        }
        bm::NActivityDatabase::SetInstance(bm::NActivityDatabase::FromJson({{"scenes", scenes}}));
        all = bm::NActivityDatabase::GetAllActivities();
        for (size_t i = 0; i < all.size(); i += 7)
            bm::NActivitiesAppearDates::AddDate(all[i]->id, bm::NDateRange(eng::DateTime(2024, 6, 1), eng::DateTime(2024, 6, 30)), false);
        bm::NActivityExclusionsManager::AddForcedActivity(*all[3]);
        for (const bm::NActivityData* activity : all) {
            plain.push_back({activity->id, static_cast<int>(activity->id % 6)});
            windows[activity->id] = {eng::DateTime::MinValue().Ticks(), eng::DateTime::MaxValue().Ticks()};
        }
    }
    ~World() {
        bm::NActivityDatabase::Unload();
        bm::NActivitiesAppearDates::ResetForTests();
        bm::NActivityExclusionsManager::ResetForTests();
    }

    struct Plain {
        int id;
        int firstBlock;
    };
    struct Window {
        int64_t start, end;
    };
    std::vector<bm::NActivityData*> all;
    std::vector<Plain> plain;
    std::unordered_map<int, Window> windows;
};

World& TheWorld() {
    static World world;
    return world;
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

void BM_AvailabilityOfEveryActivity(benchmark::State& state) {
    World& world = TheWorld();
    double measured = 0, baseline = 0, clock = 0;
    int available = 0;
    int64_t statements = 0;
    for (auto _ : state) {
        const int64_t statementsBefore = benchsupport::StatementsRun().load();
        const Clock::time_point t0 = Clock::now();
        available = 0;
        for (const bm::NActivityData* activity : world.all) available += activity->exclusions.IsUnlocked() ? 1 : 0;
        const Clock::time_point t1 = Clock::now();
        statements += benchsupport::StatementsRun().load() - statementsBefore;
        // The baseline: the same number of records, each a window looked up by id and a block tested.
        int plainAvailable = 0;
        const int64_t now = eng::DateTime(2024, 6, 12, 14, 30, 0).Ticks();
        for (const World::Plain& p : world.plain) {
            const World::Window& w = world.windows.at(p.id);
            const uint32_t mask = ~0u << p.firstBlock;
            plainAvailable += (now >= w.start && now <= w.end && ((mask >> 14) & 1u)) ? 1 : 0;
        }
        benchmark::DoNotOptimize(plainAvailable);
        const Clock::time_point t2 = Clock::now();
        for (size_t i = 0; i < 2 * world.all.size(); ++i) benchmark::DoNotOptimize(bm::NTimeManager::CurrentTime());
        const Clock::time_point t3 = Clock::now();
        state.SetIterationTime(Seconds(t0, t1));
        measured += Seconds(t0, t1);
        baseline += Seconds(t1, t2);
        clock += Seconds(t2, t3);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["activities"] = static_cast<double>(world.all.size());
    state.counters["available"] = available;
    state.counters["ms"] = measured / n * 1e3;
    state.counters["plain_loop_ms"] = baseline / n * 1e3;
    state.counters["game_clock_reads_ms"] = clock / n * 1e3;
    state.counters["sqlite_statements"] = static_cast<double>(statements) / n;
    state.counters["x_plain_loop"] = baseline > 0 ? measured / baseline : 0;
}
BENCHMARK(BM_AvailabilityOfEveryActivity)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

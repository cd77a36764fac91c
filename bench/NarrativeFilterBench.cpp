// The automatic activity selection of a narrative scene with 200 candidate activities (show rolls,
// character groups, shared characters, required and excluded chains, a VIP), timed beside two
// baselines of the same run: a plain loop that makes as many draws from the engine's generator and
// shuffles 200 pointers (the same draws, stored nowhere), and as many writes of the random block's
// saved state through the player preferences as the selection draws, which is what storing the
// state on every draw cost; the selection now stores it once, at its end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/save/SaveManager.h"
#include "narrative/engine/NActivitiesFilter.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NSceneController.h"
#include "narrative/engine/NSceneData.h"
#include "narrative/engine/QuarnRandom.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "bench/SavedWorld.h"

namespace {

using nlohmann::json;

constexpr int kCandidates = 200;
const char* const kCharacters[] = {"Bramble", "Fisher", "Marla", "Partner", "Wren"};

// Activity `i` of scene 7: a third basic props, the rest characters alone or in pairs; half roll for
// their place, some need or push out others.
json Activity(int i) {
    const int id = 7000 + i;
    json rules = {{"timeInterval", {{"intervals", {{{"executionRange", {{"start", 0}, {"end", 23}}}}}}}}};
    if (i % 2 == 1) {
        rules["alwaysShow"] = false;
        rules["showProbability"] = 40 + (i * 7) % 60;
    }
    if (i % 11 == 3) rules["requiredActivities"] = {7000 + (i + 5) % kCandidates};
    if (i % 13 == 4) rules["excludedActivities"] = {7000 + (i + 9) % kCandidates};
    json activity = {{"id", id}, {"dataName", "A" + std::to_string(id)}, {"exclusions", rules}};
    if (i % 3 == 0) {
        activity["type"] = 0;
        return activity;
    }
    activity["type"] = 1;
    json characters = json::array({std::string("FlowvineCharacters/") + kCharacters[i % 5]});
    if (i % 3 == 2 && (i / 5) % 5 != i % 5) characters.push_back(std::string("FlowvineCharacters/") + kCharacters[(i / 5) % 5]);
    activity["characters"] = characters;
    activity["flowchartId"] = "Meadow_Bramble";
    return activity;
}

struct World : benchsupport::SavedWorld {
    World() : SavedWorld("bm-filterbench") {
        json activities = json::array();
        for (int i = 0; i < kCandidates; ++i) activities.push_back(Activity(i));
        json scene = {{"id", 7}, {"dataName", "7_Bench"}, {"activities", activities},
                      {"exclusions", {{"vipCharacters", {"FlowvineCharacters/Marla"}}}}};
        bm::NActivityDatabase::SetInstance(bm::NActivityDatabase::FromJson({{"scenes", {scene}}}));
        scenePtr = bm::NActivityDatabase::GetSceneById(7);
        bool reached = false;
        block = std::make_shared<bm::QuarnRandom::Block>(bm::NSceneController::ActivitiesRandomBlockKey, eng::TimeSpan::FromHours(1), reached);
        bm::QuarnRandom::SetBlock(block);
    }
    ~World() {
        block.reset();
        bm::QuarnRandom::ResetForTests();
        bm::NActivityDatabase::Unload();
    }
    bm::NSceneData* scenePtr = nullptr;
    std::shared_ptr<bm::QuarnRandom::Block> block;
};

World& TheWorld() {
    static World world;
    return world;
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

void BM_ActivitySelectionOf200(benchmark::State& state) {
    World& world = TheWorld();
    double measured = 0, plain = 0, writes = 0, storing = 0;
    int64_t draws = 0, shown = 0, statements = 0, storeWrites = 0;
    for (auto _ : state) {
        world.block->SetSeedStep(0);
        const int64_t statementsBefore = benchsupport::StatementsRun().load();
        const uint64_t revisionBefore = eng::PlayerPrefs::Revision();
        Clock::time_point t0, t1, stored;
        std::optional<std::vector<bm::NActivityData*>> selected;
        {
            // Held here only to time the selection's one write apart from its draws.
            const bm::QuarnRandom::DeferWrites apart;
            t0 = Clock::now();
            bm::NActivitiesFilter filter(*world.scenePtr, std::nullopt, true);
            selected = filter.AutomaticFilter(false);
            t1 = Clock::now();
        }
        stored = Clock::now();
        storing += Seconds(t1, stored);
        statements += benchsupport::StatementsRun().load() - statementsBefore;
        storeWrites += static_cast<int64_t>(eng::PlayerPrefs::Revision() - revisionBefore);
        const int drawn = world.block->LastStep();
        draws += drawn;
        shown += selected ? static_cast<int64_t>(selected->size()) : 0;

        // The plain loop: as many draws, and a shuffle of 200 pointers.
        eng::Rng rng(12345u);
        std::vector<const void*> pool(kCandidates);
        for (int i = 0; i < kCandidates; ++i) pool[static_cast<size_t>(i)] = &pool[static_cast<size_t>(i)];
        double sum = 0;
        for (int i = 0; i < drawn; ++i) sum += rng.NextDouble();
        for (size_t i = pool.size() - 1; i > 0; --i) std::swap(pool[i], pool[static_cast<size_t>(rng.NextDouble() * double(i + 1))]);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(pool.data());
        const Clock::time_point t2 = Clock::now();

        // The store's share: the block's state written as often as the selection drew.
        const std::string text = eng::PlayerPrefs::GetString("RandomBlock_Activities", "");
        const Clock::time_point t3 = Clock::now();
        for (int i = 0; i < drawn; ++i) eng::PlayerPrefs::SetString("RandomBlockBaseline", text + std::to_string(i % 10));
        const Clock::time_point t4 = Clock::now();

        state.SetIterationTime(Seconds(t0, t1));
        measured += Seconds(t0, t1);
        plain += Seconds(stored, t2);
        writes += Seconds(t3, t4);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["candidates"] = kCandidates;
    state.counters["shown"] = static_cast<double>(shown) / n;
    state.counters["draws"] = static_cast<double>(draws) / n;
    state.counters["ms"] = measured / n * 1e3;
    state.counters["its_one_write_ms"] = storing / n * 1e3;
    state.counters["plain_loop_ms"] = plain / n * 1e3;
    state.counters["x_plain_loop"] = plain > 0 ? measured / plain : 0;
    state.counters["block_writes_ms"] = writes / n * 1e3;
    state.counters["x_block_writes"] = writes > 0 ? measured / writes : 0;
    state.counters["sqlite_statements"] = static_cast<double>(statements) / n;
    state.counters["store_writes"] = static_cast<double>(storeWrites) / n;
}
BENCHMARK(BM_ActivitySelectionOf200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

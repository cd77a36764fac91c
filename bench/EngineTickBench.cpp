// One engine frame over N components beside a plain loop making the same Update calls on the same
// components through a vector of pointers, both timed in the same iterations. Each row prints the
// frame's cost per component, the loop's, and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

// Two concrete kinds behind one interface, so neither side can turn the call into a direct one.
class Ticking : public eng::Component {
public:
    void Update() override = 0;
};

class Spinner final : public Ticking {
public:
    void Update() override { angle += 1.f; }
    float angle = 0.f;
};

class Counter final : public Ticking {
public:
    void Update() override { ++ticks; }
    int64_t ticks = 0;
};

using Clock = std::chrono::steady_clock;

double Nanos(Clock::duration d) { return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()); }

// range(0) components with a trivial Update, one per object, the objects grouped 50 to a parent as
// a scene would hold them. Only Update is overridden, as in most of the game's behaviours.
void BM_EngineFrame(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    eng::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    std::vector<Ticking*> plain;
    plain.reserve(static_cast<size_t>(count));
    eng::GameObject* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 50 == 0) group = eng::GameObject::Create("Group" + std::to_string(i / 50));
        eng::GameObject* go = eng::GameObject::Create("Ticker" + std::to_string(i), group);
        if (i % 2 == 0) plain.push_back(go->AddComponent<Spinner>());
        else plain.push_back(go->AddComponent<Counter>());
    }
    for (int i = 0; i < 3; ++i) engine.Tick(1.0 / 30);   // Start, and whatever the engine learns in first frames

    // Small sizes repeat inside one timed stretch so the clock reads do not dominate.
    const int reps = std::max(1, 2000 / std::max(count, 1));
    double frameNs = 0;
    double plainNs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int r = 0; r < reps; ++r) engine.Tick(1.0 / 30);
        const auto t1 = Clock::now();
        for (int r = 0; r < reps; ++r) {
            for (Ticking* t : plain) t->Update();
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        frameNs += Nanos(t1 - t0);
        plainNs += Nanos(t2 - t1);
        state.SetIterationTime(Nanos(t1 - t0) * 1e-9);   // the reported time covers `reps` frames
    }
    const double frames = static_cast<double>(state.iterations()) * reps;
    const double perComponent = std::max(count, 1);
    state.counters["frame_ns"] = frameNs / frames;
    state.counters["plain_ns"] = plainNs / frames;
    state.counters["frame_ns_per_comp"] = frameNs / frames / perComponent;
    state.counters["plain_ns_per_comp"] = plainNs / frames / perComponent;
    state.counters["ratio"] = plainNs > 0 ? frameNs / plainNs : 0;
    state.SetItemsProcessed(static_cast<int64_t>(frames) * count);
}

BENCHMARK(BM_EngineFrame)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

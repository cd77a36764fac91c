// One engine frame over N components beside a plain loop making the same Update calls on the same
// components, in the same order, through a vector of pointers. The two are timed in alternation, a
// stretch of each, and every figure is a median over the stretches: a stretch that the system
// interrupts (the machine is shared) moves a mean but not a median.
//   - BM_EngineFrame/N: one size; the frame's cost per component, the loop's, and their ratio.
//   - BM_EngineFrameSpread: the cost per component from 100 to 100,000 components, the sizes held
//     in one engine and measured in turn, round after round, so that each round's largest over
//     smallest compares figures taken within a few milliseconds of each other, whatever else the
//     machine does meanwhile. The plain loop's own spread over the same objects is its baseline:
//     at 100,000 components both read memory beyond the caches. Beside it, the engine's cost per
//     component at its dearest size over the plain loop's at its own dearest, in the same round,
//     and the cost of a loop that only reaches each component's fields, with no call: at 100,000
//     components that is what memory alone costs, below which no loop over them can come.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

// Two concrete kinds behind one interface, alternating, so the plain loop's call stays a virtual one.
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

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// `count` components with a trivial Update, one per object, the objects grouped 50 to a parent as a
// scene would hold them, under `parent` (scene roots when null). Only Update is overridden, as in
// most of the game's behaviours. Answers them in creation order, which is also the engine's pass
// order and the order of their memory.
std::vector<Ticking*> AddTickers(int count, eng::GameObject* parent) {
    std::vector<Ticking*> made;
    made.reserve(static_cast<size_t>(count));
    eng::GameObject* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 50 == 0) group = eng::GameObject::Create("Group" + std::to_string(i / 50), parent);
        eng::GameObject* go = eng::GameObject::Create("Ticker" + std::to_string(i), group);
        if (i % 2 == 0) made.push_back(go->AddComponent<Spinner>());
        else made.push_back(go->AddComponent<Counter>());
    }
    return made;
}

// Component calls per timed stretch: small sizes repeat their frame so the clock reads do not count,
// the largest runs one frame a stretch.
constexpr int kCallsPerStretch = 20000;

// Times stretches of `reps` engine frames and of `reps` plain loops over the same components.
class Stretches {
public:
    Stretches(eng::Engine& engine, const std::vector<Ticking*>& plain)
        : engine(engine), plain(plain), reps(std::max(1, kCallsPerStretch / std::max(static_cast<int>(plain.size()), 1))) {}

    // Start, whatever the engine learns in its first frames, and both sides' memory brought in.
    void Warm() {
        for (int i = 0; i < 3; ++i) engine.Tick(1.0 / 30);
        for (int i = 0; i < 5; ++i) Pair();
    }

    // One stretch of each, which goes first alternating, so neither always runs just after
    // whatever came before; the times are per frame.
    struct Times {
        double frameNs, plainNs;
    };
    Times Pair() {
        Times t{};
        if (frameFirst) {
            t.frameNs = Frames();
            t.plainNs = Loops();
        } else {
            t.plainNs = Loops();
            t.frameNs = Frames();
        }
        frameFirst = !frameFirst;
        return t;
    }

    int Reps() const { return reps; }

    // A loop that makes no call: it reads and writes back the first byte of each component's own
    // fields, the line its Update works on. What is left is the memory's cost of reaching them.
    double Touches() {
        const auto t0 = Clock::now();
        for (int r = 0; r < reps; ++r) {
            for (Ticking* t : plain) {
                volatile unsigned char* own = reinterpret_cast<unsigned char*>(t) + sizeof(Ticking);
                *own = *own;
            }
            benchmark::ClobberMemory();
        }
        return Nanos(Clock::now() - t0) / reps;
    }

private:
    double Frames() {
        const auto t0 = Clock::now();
        for (int r = 0; r < reps; ++r) engine.Tick(1.0 / 30);
        return Nanos(Clock::now() - t0) / reps;
    }
    double Loops() {
        const auto t0 = Clock::now();
        for (int r = 0; r < reps; ++r) {
            for (Ticking* t : plain) t->Update();
            benchmark::ClobberMemory();
        }
        return Nanos(Clock::now() - t0) / reps;
    }

    eng::Engine& engine;
    const std::vector<Ticking*>& plain;
    const int reps;
    bool frameFirst = true;
};

void BM_EngineFrame(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    eng::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    const std::vector<Ticking*> plain = AddTickers(count, nullptr);
    Stretches stretches(engine, plain);
    stretches.Warm();

    std::vector<double> frameNs, plainNs, ratios;
    for (auto _ : state) {
        const Stretches::Times t = stretches.Pair();
        frameNs.push_back(t.frameNs);
        plainNs.push_back(t.plainNs);
        ratios.push_back(t.plainNs > 0 ? t.frameNs / t.plainNs : 0);
        state.SetIterationTime(t.frameNs * stretches.Reps() * 1e-9);   // the reported time covers `reps` frames
    }
    const double frame = Median(frameNs);
    const double loop = Median(plainNs);
    const double perComponent = std::max(count, 1);
    state.counters["frame_ns"] = frame;
    state.counters["plain_ns"] = loop;
    state.counters["frame_ns_per_comp"] = frame / perComponent;
    state.counters["plain_ns_per_comp"] = loop / perComponent;
    state.counters["ratio"] = Median(ratios);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * stretches.Reps() * count);
}

BENCHMARK(BM_EngineFrame)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

constexpr std::array<int, 4> kSpreadSizes = {100, 1000, 10000, 100000};
constexpr int kSpreadRounds = 9;
// Timed stretches of one size in one round: at least this many, and at least this long.
constexpr int kLeastPairs = 11;
constexpr double kLeastRoundNsPerSize = 20e6;

// Each size under a root of its own, only one root active at a time: the frame calls only that
// size's components, and objects under an inactive root cost a frame nothing.
void BM_EngineFrameSpread(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    eng::Engine engine;
    struct Size {
        eng::GameObject* root;
        std::vector<Ticking*> plain;
    };
    std::vector<Size> sizes;
    for (int count : kSpreadSizes) {
        eng::GameObject* root = eng::GameObject::Create("Size" + std::to_string(count));
        root->SetActive(false);
        sizes.push_back({root, AddTickers(count, root)});
    }
    std::vector<double> spreads, plainSpreads, spreadsVsPlain, dearestVsPlain, memorySpreads;
    std::array<std::vector<double>, kSpreadSizes.size()> framePerComp, plainPerComp, touchPerComp;
    for (auto _ : state) {
        double timedNs = 0;
        for (int round = 0; round < kSpreadRounds; ++round) {
            std::array<double, kSpreadSizes.size()> frame{}, loop{}, touch{};
            for (size_t k = 0; k < sizes.size(); ++k) {
                // Each round starts at another size, so none is always the one measured first.
                const size_t at = (k + static_cast<size_t>(round)) % sizes.size();
                Size& size = sizes[at];
                size.root->SetActive(true);
                Stretches stretches(engine, size.plain);
                stretches.Warm();
                std::vector<double> frameNs, plainNs;
                double spent = 0;
                while (static_cast<int>(frameNs.size()) < kLeastPairs || spent < kLeastRoundNsPerSize) {
                    const Stretches::Times t = stretches.Pair();
                    frameNs.push_back(t.frameNs);
                    plainNs.push_back(t.plainNs);
                    spent += (t.frameNs + t.plainNs) * stretches.Reps();
                    timedNs += t.frameNs * stretches.Reps();
                }
                std::vector<double> touchNs;
                for (int i = 0; i < kLeastPairs; ++i) touchNs.push_back(stretches.Touches());
                size.root->SetActive(false);
                const auto n = static_cast<double>(size.plain.size());
                frame[at] = Median(frameNs) / n;
                loop[at] = Median(plainNs) / n;
                touch[at] = Median(touchNs) / n;
                touchPerComp[at].push_back(touch[at]);
                framePerComp[at].push_back(frame[at]);
                plainPerComp[at].push_back(loop[at]);
            }
            const auto [frameLo, frameHi] = std::minmax_element(frame.begin(), frame.end());
            const auto [loopLo, loopHi] = std::minmax_element(loop.begin(), loop.end());
            spreads.push_back(*frameHi / *frameLo);
            plainSpreads.push_back(*loopHi / *loopLo);
            spreadsVsPlain.push_back(spreads.back() / plainSpreads.back());
            dearestVsPlain.push_back(*frameHi / *loopHi);
            const auto [touchLo, touchHi] = std::minmax_element(touch.begin(), touch.end());
            memorySpreads.push_back(*touchHi / *touchLo);
        }
        state.SetIterationTime(timedNs * 1e-9);
    }
    state.counters["spread"] = Median(spreads);
    state.counters["plain_spread"] = Median(plainSpreads);
    state.counters["spread_vs_plain"] = Median(spreadsVsPlain);
    state.counters["dearest_vs_plain"] = Median(dearestVsPlain);
    state.counters["memory_spread"] = Median(memorySpreads);
    for (size_t k = 0; k < sizes.size(); ++k) {
        const std::string n = std::to_string(kSpreadSizes[k]);
        state.counters["frame_ns_per_comp_" + n] = Median(framePerComp[k]);
        state.counters["plain_ns_per_comp_" + n] = Median(plainPerComp[k]);
        state.counters["memory_ns_per_comp_" + n] = Median(touchPerComp[k]);
    }
}

BENCHMARK(BM_EngineFrameSpread)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

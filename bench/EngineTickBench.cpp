#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

class Spinner : public eng::Component {
public:
    float angle = 0.f;

protected:
    void Update() override { angle += 1.f; }
};

// One frame of the engine over range(0) components with a trivial Update, one per object, the
// objects grouped 50 to a parent as a scene would hold them.
void BM_EngineTick(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    eng::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    eng::GameObject* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 50 == 0) group = eng::GameObject::Create("Group" + std::to_string(i / 50));
        eng::GameObject::Create("Spinner" + std::to_string(i), group)->AddComponent<Spinner>();
    }
    engine.Tick(1.0 / 30);   // the Start pass, once
    for (auto _ : state) engine.Tick(1.0 / 30);
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_EngineTick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

// A 200-command flowchart run to its end, and one dialogue line of three tokens substituted, each
// beside a baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/save/SaveManager.h"
#include "narrative/dialogue/SubstituteText.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/flowchart/FlowchartRuntime.h"
#include "platform/flowchart/FlowchartTemplate.h"

namespace {

eng::Json TwoHundredCommands() {
    eng::Json commands = eng::Json::array();
    for (int i = 0; i < 200; ++i) {
        if (i % 4 == 3) commands.push_back({{"type", "If"}, {"variable", "n"}, {"operator", ">"}, {"value", -1}});
        else if (i % 4 == 0 && i > 0) commands.push_back({{"type", "End"}});
        else commands.push_back({{"type", "SetVariable"}, {"variable", "n"}, {"operator", "+="}, {"value", 1}});
    }
    return {{"name", "Bench"},
            {"variables", {{{"key", "n"}, {"type", "int"}}}},
            {"blocks", {{{"name", "Init"}, {"commands", commands}}}}};
}

void FlowchartRun200Commands(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    eng::Engine engine;
    eng::ResetFlowchartRuntimeForTests();
    eng::Flowchart* flowchart = eng::FlowchartTemplate::Parse(TwoHundredCommands(), "Bench")->Instantiate();
    for (auto _ : state) {
        flowchart->ExecuteBlock("Init");
        benchmark::DoNotOptimize(flowchart->GetValue<int32_t>("n"));
    }
}
BENCHMARK(FlowchartRun200Commands);

// Baseline: 200 virtual calls that add to one integer, what the commands do at the least.
struct Step {
    virtual ~Step() = default;
    virtual void Run(int& n) const = 0;
};
struct Add : Step {
    void Run(int& n) const override { n += 1; }
};

void BaselineLoop200VirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Step>> steps;
    for (int i = 0; i < 200; ++i) steps.push_back(std::make_unique<Add>());
    int n = 0;
    for (auto _ : state) {
        for (const auto& s : steps) s->Run(n);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BaselineLoop200VirtualCalls);

const char* kLine = "Hello {$name}, {%greeting%} It is {$mood} today.";

void SubstituteLineOfThreeTokens(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    eng::Resources::SetDataRoot(BM_SOURCE_DATA_DIR);
    eng::Engine engine;
    eng::ResetFlowchartRuntimeForTests();
    const eng::Json json = {{"name", "Line"},
                            {"variables",
                             {{{"key", "name"}, {"type", "string"}, {"value", "Pip"}},
                              {{"key", "mood"}, {"type", "string"}, {"value", "sunny"}}}}};
    eng::Flowchart* flowchart = eng::FlowchartTemplate::Parse(json, "Line")->Instantiate();
    bm::SubstituteText::SubstituteVariables(kLine, flowchart);   // loads the tables once
    for (auto _ : state) benchmark::DoNotOptimize(bm::SubstituteText::SubstituteVariables(kLine, flowchart));
}
BENCHMARK(SubstituteLineOfThreeTokens);

// Baseline: the same line with its three tokens replaced by fixed texts through std::string.
void BaselineReplaceThreeFixedTexts(benchmark::State& state) {
    for (auto _ : state) {
        std::string line = kLine;
        line.replace(line.find("{$name}"), 7, "Pip");
        line.replace(line.find("{%greeting%}"), 12, "Good morning");
        line.replace(line.find("{$mood}"), 7, "sunny");
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BaselineReplaceThreeFixedTexts);

}  // namespace

// A 200-command flowchart run to its end, one dialogue line of three tokens substituted, and a day's
// conversation flowchart loaded from its file, each beside a baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "narrative/NarrativeCommands.h"

#include "framework/save/SaveManager.h"
#include "narrative/dialogue/SubstituteText.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/flowchart/FlowchartRuntime.h"
#include "platform/flowchart/FlowchartTemplate.h"

namespace {

// Times flowchart work in three benchmarks, and each has a cheap yardstick to be read against. The
// first two build a flowchart from in-memory JSON through Parse and Instantiate, then loop over
// running a block or substituting a line; their yardsticks are separate benchmarks. The third
// loads a flowchart from disk and times its yardstick inside the same iteration, reporting the
// ratio as a counter. Setup stays outside the timed loops, and each flowchart benchmark creates an
// Engine and then resets the flowchart runtime before it touches a template.
eng::Json TwoHundredCommands() {
    eng::Json commands = eng::Json::array();
    for (int i = 0; i < 200; ++i) {
        // An If at i = 3 is followed directly by its End at i = 4, so the Ifs enclose nothing and
        // all 101 increments run whatever the condition gives.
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
        // The engine is not ticked in this loop, so the figure covers only what ExecuteBlock does
        // before it returns.
        flowchart->ExecuteBlock("Init");
        benchmark::DoNotOptimize(flowchart->GetValue<int32_t>("n"));
    }
}
BENCHMARK(FlowchartRun200Commands);

// Baseline: 200 virtual calls that add to one integer, what the commands do at the least.
struct Step {
    // Needed because the steps are destroyed through unique_ptr<Step>.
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

// The baseline hard-codes the token spellings and lengths of this line, so change both together.
const char* kLine = "Hello {$name}, {%greeting%} It is {$mood} today.";

void SubstituteLineOfThreeTokens(benchmark::State& state) {
    eng::Log::SetConsoleEnabled(false);
    eng::Resources::SetDataRoot(BM_SOURCE_DATA_DIR);
    eng::Engine engine;
    eng::ResetFlowchartRuntimeForTests();
    // Only name and mood are declared here; the text for greeting does not come from this
    // flowchart's variables.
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
        // A fresh copy each pass, because replace edits in place; the copy is part of the measured
        // time.
        std::string line = kLine;
        // The counts are token lengths: 7 for {$name} and {$mood}, 12 for {%greeting%}. A token
        // missing from the line would make find return npos and replace throw out_of_range.
        line.replace(line.find("{$name}"), 7, "Pip");
        line.replace(line.find("{%greeting%}"), 12, "Good morning");
        line.replace(line.find("{$mood}"), 7, "sunny");
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BaselineReplaceThreeFixedTexts);

// The largest of the day conversations, loaded cold (nothing cached) as the conversations scene
// loads it, beside RapidJSON reading and parsing the same file into a document, in turn.
constexpr const char* kDayFlowchart = "FlowvineFlowcharts/Conversations/DayConversations/Day_2";

bool RapidJsonParse(const std::string& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) return false;
    std::string text;
    char chunk[65536];
    // Only the n bytes just read are appended, so a short last chunk adds no stale data.
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) text.append(chunk, n);
    std::fclose(in);
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    benchmark::DoNotOptimize(doc.IsObject());
    return !doc.HasParseError();
}

void BM_FlowchartLoadBesideRapidJson(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    eng::Log::SetConsoleEnabled(false);
    eng::Resources::SetDataRoot(BM_SOURCE_DATA_DIR);
    eng::Engine engine;
    eng::ResetFlowchartRuntimeForTests();
    bm::RegisterNarrativeCommands();
    const std::string file = std::string(BM_SOURCE_DATA_DIR) + "/" + kDayFlowchart + ".json";
    double measured = 0, baseline = 0;
    for (auto _ : state) {
        // Done before t0, so emptying the cache is not counted as loading.
        eng::Resources::UnloadAll();
        const Clock::time_point t0 = Clock::now();
        const std::shared_ptr<const eng::FlowchartTemplate> loaded = eng::FlowchartTemplate::Load(kDayFlowchart);
        const Clock::time_point t1 = Clock::now();
        const bool parsed = RapidJsonParse(file);
        const Clock::time_point t2 = Clock::now();
        if (!loaded || !parsed) {
            state.SkipWithError("the day's flowchart does not load");
            return;
        }
        // Manual timing reports the template load alone; the RapidJSON pass goes only into the
        // counters.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        measured += std::chrono::duration<double>(t1 - t0).count();
        baseline += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    // Mean per iteration in microseconds: 0.5 s over 1000 iterations gives 500.
    state.counters["load_us"] = measured / n * 1e6;
    state.counters["rapidjson_us"] = baseline / n * 1e6;
    // Both sums cover the same iterations, so they divide directly; 3 means the load took three
    // times as long as the plain parse.
    state.counters["vs_rapidjson"] = baseline > 0 ? measured / baseline : 0;
}
BENCHMARK(BM_FlowchartLoadBesideRapidJson)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

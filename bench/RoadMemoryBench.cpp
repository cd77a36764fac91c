// The peak resident memory of a new save's whole road, as `make run` plays it, in a process of its
// own; beside it the peak of a process of the same program that plays nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/BenchSupport.h"

namespace {

// The process's peak resident set so far, in kB: VmHWM of /proc/self/status.
long PeakKb() {
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (status == nullptr) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(status);
    return kb;
}

struct Peak : benchsupport::ChildResult {
    long kb = -1;
};

void BM_NewSaveRoadPeakMemory(benchmark::State& state) {
    Peak road, idle;
    for (auto _ : state) {
        idle = benchsupport::InChild<Peak>([](Peak& r) { r.kb = PeakKb(); });
        road = benchsupport::InChild<Peak>([](Peak& r) {
            const std::filesystem::path folder = benchsupport::FreshFolder("bm-roadmemory");
            const std::string error = benchsupport::PlayNewSaveRoad(folder);
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
            if (!error.empty()) r.Fail(error);
            r.kb = PeakKb();
        });
        if (road.Failed() || idle.Failed() || road.kb < 0 || idle.kb < 0) {
            state.SkipWithError(road.Failed() ? road.error : "the peak memory could not be read");
            return;
        }
    }
    state.counters["peak_rss_mb"] = static_cast<double>(road.kb) / 1024.0;
    state.counters["idle_process_peak_rss_mb"] = static_cast<double>(idle.kb) / 1024.0;
    state.counters["road_over_idle_mb"] = static_cast<double>(road.kb - idle.kb) / 1024.0;
}
BENCHMARK(BM_NewSaveRoadPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

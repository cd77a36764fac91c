// Reads the JSON results of the benchmark programs (one file per program, named after it) and holds
// each guarded figure to its limit. A ratio of two timings of the same run fails only when it misses
// its limit by more than half again, so a noisy machine cannot fail it but a real regression does;
// a count or a byte total does not depend on the machine and is held to its limit as it stands.
// Exits 1 when a figure fails or is missing, 2 when the results cannot be read.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr double kNoiseAllowance = 1.5;

// One program's results: the median of each benchmark's repetitions, or its only run.
class Results {
public:
    explicit Results(const Json& doc) {
        for (const Json& b : doc.value("benchmarks", Json::array())) {
            const std::string run = b.value("run_name", b.value("name", ""));
            if (b.value("error_occurred", false)) continue;
            if (b.value("run_type", "") == "aggregate") {
                if (b.value("aggregate_name", "") == "median") medians[run] = b;
            } else {
                runs[run].push_back(b);
            }
        }
    }
    std::optional<double> Figure(const std::string& benchmark, const std::string& counter) const {
        if (auto m = medians.find(benchmark); m != medians.end() && m->second.contains(counter))
            if (m->second[counter].is_number()) return m->second[counter].get<double>();
        auto r = runs.find(benchmark);
        if (r == runs.end()) return std::nullopt;
        std::vector<double> values;
        for (const Json& b : r->second)
            if (b.contains(counter) && b[counter].is_number()) values.push_back(b[counter].get<double>());
        if (values.empty()) return std::nullopt;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

private:
    std::map<std::string, Json> medians;
    std::map<std::string, std::vector<Json>> runs;
};

enum class Kind { Ratio, Exact };

struct Check {
    std::string program;
    std::string what;
    Kind kind;
    double limit;   // the figure must be at most this
    std::function<std::optional<double>(const Results&)> figure;
};

std::function<std::optional<double>(const Results&)> Counter(std::string benchmark, std::string counter) {
    return [benchmark, counter](const Results& r) { return r.Figure(benchmark, counter); };
}

// The sizes measured in turn within one engine, the largest over the smallest cost per component in
// each round, its median over the rounds.
const std::string kSpread = "BM_EngineFrameSpread/iterations:1/repeats:3/manual_time";

std::vector<Check> Checks() {
    std::vector<Check> checks;
    for (const char* size : {"100", "1000", "10000", "100000"})
        checks.push_back({"EngineTickBench", std::string("engine frame / plain virtual loop, ") + size + " components",
                          Kind::Ratio, 1.0,
                          Counter(std::string("BM_EngineFrame/") + size + "/repeats:5/manual_time", "ratio")});
    // At 100,000 components any loop over them reads memory beyond the caches, as fast as the rest
    // of the machine lets it, while within the caches the engine's frame costs less than the plain
    // loop: its own spread is then mostly the memory's. What is held is that no size costs the
    // engine more per component than the plain loop's dearest size, in the same rounds.
    checks.push_back({"EngineTickBench",
                      "engine cost per component at its dearest size / the plain loop's, 100 to 100,000",
                      Kind::Ratio, 1.0, Counter(kSpread, "dearest_vs_plain")});
    checks.push_back({"MainRoomBench", "idle main-room frame / plain virtual loop over as many components", Kind::Ratio,
                      4.0, Counter("BM_MainRoomFrame/iterations:1/repeats:3/manual_time", "ratio")});
    checks.push_back({"MainRoomBench", "SQLite statements in an idle main-room frame", Kind::Exact, 0.0,
                      Counter("BM_MainRoomFrame/iterations:1/repeats:3/manual_time", "sqlite_statements_per_frame")});
    checks.push_back({"MainRoomBench", "idle conversations frame with a 200-row log / idle main-room frame", Kind::Ratio,
                      2.0, Counter("BM_ConversationsFrame/20/iterations:1/repeats:3/manual_time", "ratio")});
    checks.push_back({"MainRoomBench", "idle conversations frame with a 2,000-row log / idle main-room frame", Kind::Ratio,
                      2.0, Counter("BM_ConversationsFrame/200/iterations:1/repeats:3/manual_time", "ratio")});
    // Both layout passes of a 2,000-row log: the measuring frame, the reload and the scroll to the end.
    checks.push_back({"MainRoomBench", "frames until a 2,000-row log is laid out", Kind::Exact, 4.0,
                      Counter("BM_ConversationsFrame/200/iterations:1/repeats:3/manual_time", "settle_frames")});
    // The road plays the first conversation through: the new day, its end, its reward and leaving
    // the scene are four durable saves of their own, each a few pages now that rows are rewritten
    // in place.
    checks.push_back({"StoreWritesBench", "bytes a new save's whole road writes to the store folder", Kind::Exact,
                      512.0 * 1024, Counter("BM_NewSaveRoadStoreWrites/iterations:1", "folder_bytes_written")});
    // One sync per commit, and a few more to fold the log into the file: smaller writes must not
    // come from more syncs.
    checks.push_back({"StoreWritesBench", "syncs per durable commit over a new save's whole road", Kind::Exact, 1.25,
                      Counter("BM_NewSaveRoadStoreWrites/iterations:1", "syncs_per_commit")});
    checks.push_back({"NarrativeAvailabilityBench", "SQLite statements in the availability of 500 narrative activities",
                      Kind::Exact, 0.0, Counter("BM_AvailabilityOfEveryActivity/manual_time", "sqlite_statements")});
    // The album decodes only its first page, at the cells' size: well under reading every file.
    checks.push_back({"AlbumBench", "album opening on 100 pictures / libpng reading those 100 files", Kind::Ratio, 0.5,
                      Counter("BM_AlbumOpensOnAHundredPictures", "vs_libpng_hundred")});
    checks.push_back({"AlbumBench", "resident memory the album takes to open and swipe 10,000 pictures, MB", Kind::Exact, 128.0,
                      Counter("BM_AlbumOpensAndSwipesTenThousandPictures/iterations:1", "resident_growth_mb")});
    for (const char* entries : {"2000", "10000"})
        checks.push_back({"SerializeBench", std::string("save text / RapidJSON's writer, ") + entries + " entries",
                          Kind::Ratio, 1.0,
                          Counter(std::string("BM_StoreSerializerRatios/") + entries + "/manual_time", "vs_rapidjson")});
    checks.push_back({"SaveBench", "storing 10,000 entries / write+fsync of the same bytes", Kind::Ratio, 3.0,
                      Counter("BM_StoreSaveText/10000/manual_time", "x_write_fsync")});
    checks.push_back({"SaveBench", "a small write beside a 1.77 MB save / bare SQLite's beside the same save", Kind::Ratio, 2.0,
                      Counter("BM_SmallWriteBesideBareSqlite/1812480/manual_time", "vs_bare_sqlite")});
    // A selection's draws are stored once, at its end, not on every draw.
    checks.push_back({"NarrativeFilterBench", "preference writes in one selection among 200 activities", Kind::Exact, 1.0,
                      Counter("BM_ActivitySelectionOf200/iterations:5/manual_time", "store_writes")});
    checks.push_back({"NarrativeFilterBench", "one selection among 200 activities / the same draws and a shuffle, stored nowhere",
                      Kind::Ratio, 25.0, Counter("BM_ActivitySelectionOf200/iterations:5/manual_time", "x_plain_loop")});
    // The whole road in a process of its own, as a phone keeps it: megabytes at its peak.
    checks.push_back({"RoadMemoryBench", "peak resident memory over a new save's whole road, MB (aim: 32)", Kind::Exact, 33.0,
                      Counter("BM_NewSaveRoadPeakMemory/iterations:1", "peak_rss_mb")});
    // Libpng itself is the floor: the texture's encode may only add its copy of the result.
    checks.push_back({"ScreenCaptureBench", "a full-screen PNG / one libpng call over the same bytes", Kind::Ratio, 1.1,
                      Counter("BM_EncodeToPngBesideLibpng/manual_time", "vs_libpng")});
    // A day's conversation flowchart read cold: one read, one parse, the template built over the
    // parsed document; the parse of the JSON library itself is most of what is left.
    checks.push_back({"FlowchartBench", "a day's flowchart loaded cold / RapidJSON reading and parsing the file",
                      Kind::Ratio, 6.0, Counter("BM_FlowchartLoadBesideRapidJson/manual_time", "vs_rapidjson")});
    return checks;
}

// Figures printed beside the checks, for the reader; nothing fails on them.
struct Note {
    std::string program, what, benchmark, counter;
};

const std::vector<Note> kNotes = {
    {"EngineTickBench", "engine frame cost per component, largest / smallest from 100 to 100,000 (aim: 1.3)", kSpread,
     "spread"},
    {"EngineTickBench", "plain loop cost per component over the same objects, largest / smallest", kSpread, "plain_spread"},
    {"EngineTickBench", "the engine's spread / the plain loop's", kSpread, "spread_vs_plain"},
    {"EngineTickBench", "reaching each component's fields with no call, largest / smallest", kSpread, "memory_spread"},
    {"EngineTickBench", "engine frame per component at 100 components, ns", kSpread, "frame_ns_per_comp_100"},
    {"EngineTickBench", "engine frame per component at 100,000 components, ns", kSpread, "frame_ns_per_comp_100000"},
    {"EngineTickBench", "reaching each of 100,000 components' fields with no call, ns", kSpread,
     "memory_ns_per_comp_100000"},
    {"MainRoomBench", "idle main-room frame, us (a guide: 10 us)", "BM_MainRoomFrame/iterations:1/repeats:3/manual_time", "room_us"},
    {"MainRoomBench", "each object added to the room without an Update, ns a frame", "BM_MainRoomFrame/iterations:1/repeats:3/manual_time", "idle_object_ns"},
    {"MainRoomBench", "idle conversations frame with a 200-row log, us", "BM_ConversationsFrame/20/iterations:1/repeats:3/manual_time", "conversations_us"},
    {"StoreWritesBench", "syncs over a new save's whole road", "BM_NewSaveRoadStoreWrites/iterations:1", "syncs"},
    {"StoreWritesBench", "durable commits over a new save's whole road", "BM_NewSaveRoadStoreWrites/iterations:1", "commits"},
    {"StoreWritesBench", "bytes the store holds at its end", "BM_NewSaveRoadStoreWrites/iterations:1", "held_bytes"},
    {"AlbumBench", "album opening on 100 pictures, ms (aim: 200 ms)", "BM_AlbumOpensOnAHundredPictures", "open_ms"},
    {"AlbumBench", "libpng reading those 100 files, ms", "BM_AlbumOpensOnAHundredPictures", "libpng_hundred_ms"},
    {"AlbumBench", "album opening on 10,000 pictures, ms", "BM_AlbumOpensAndSwipesTenThousandPictures/iterations:1", "open_ms"},
    {"AlbumBench", "one swipe over 10,000 pictures, ms", "BM_AlbumOpensAndSwipesTenThousandPictures/iterations:1", "swipe_ms"},
    {"NarrativeAvailabilityBench", "availability of 500 narrative activities, ms (aim: 1 ms)",
     "BM_AvailabilityOfEveryActivity/manual_time", "ms"},
    {"NarrativeAvailabilityBench", "the game clock's 1,000 reads that test makes, ms",
     "BM_AvailabilityOfEveryActivity/manual_time", "game_clock_reads_ms"},
    {"NarrativeFilterBench", "activity selection over 200 candidates, ms (aim: 1 ms)",
     "BM_ActivitySelectionOf200/iterations:5/manual_time", "ms"},
    {"NarrativeFilterBench", "the same number of the random block's saved-state writes, ms",
     "BM_ActivitySelectionOf200/iterations:5/manual_time", "block_writes_ms"},
    {"NarrativeFilterBench", "the selection besides those writes, ms",
     "BM_ActivitySelectionOf200/iterations:5/manual_time", "ms_besides_block_writes"},
};

std::optional<Results> Load(const fs::path& dir, const std::string& program) {
    std::ifstream in(dir / (program + ".json"));
    if (!in) return std::nullopt;
    // The benchmark library writes NaN and inf as bare words, which JSON has no place for.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string word : {"-nan", "nan", "NaN", "-NaN", "-inf", "inf"}) {
        const std::string bare = ": " + word + ",", bareLast = ": " + word + "\n";
        for (size_t at; (at = text.find(bare)) != std::string::npos;) text.replace(at, bare.size(), ": null,");
        for (size_t at; (at = text.find(bareLast)) != std::string::npos;) text.replace(at, bareLast.size(), ": null\n");
    }
    try {
        return Results(Json::parse(text));
    } catch (const Json::exception& e) {
        std::fprintf(stderr, "bench-check: %s.json is not readable: %s\n", program.c_str(), e.what());
        return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: BenchCheck RESULTS_FOLDER\n");
        return 2;
    }
    const fs::path dir = argv[1];
    std::map<std::string, std::optional<Results>> programs;
    auto results = [&](const std::string& program) -> const std::optional<Results>& {
        auto it = programs.find(program);
        if (it == programs.end()) it = programs.emplace(program, Load(dir, program)).first;
        return it->second;
    };

    int failed = 0;
    for (const Check& c : Checks()) {
        const std::optional<Results>& r = results(c.program);
        const std::optional<double> v = r ? c.figure(*r) : std::nullopt;
        const double failsAbove = c.kind == Kind::Ratio ? c.limit * kNoiseAllowance : c.limit;
        const char* verdict = !v ? "MISSING" : *v <= c.limit ? "ok" : *v <= failsAbove ? "ok (within noise)" : "FAIL";
        if (!v || *v > failsAbove) ++failed;
        std::printf("%-18s %-80s %12s  limit %-10g fails above %-10g %s\n", c.program.c_str(), c.what.c_str(),
                    v ? std::to_string(*v).c_str() : "-", c.limit, failsAbove, verdict);
    }
    for (const Note& n : kNotes) {
        const std::optional<Results>& r = results(n.program);
        const std::optional<double> v = r ? r->Figure(n.benchmark, n.counter) : std::nullopt;
        std::printf("%-18s %-80s %12s\n", n.program.c_str(), n.what.c_str(), v ? std::to_string(*v).c_str() : "-");
    }
    if (failed > 0) {
        std::printf("bench-check: %d figure(s) failed or missing\n", failed);
        return 1;
    }
    std::printf("bench-check: every guarded figure holds\n");
    return 0;
}

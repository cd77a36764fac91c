// The text of the whole stored list, beside nlohmann's dump and RapidJSON's writer of the same list
// and a memcpy of the same bytes, at 2,000 and 10,000 entries.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "framework/save/SaveController.h"
#include "framework/save/UserVariableBase.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/core/RecordJson.h"

namespace {

// A room's furniture, as the room layouts keep it in their text variables.
struct PlacedItem {
    std::string item;
    int32_t x = 0;
    int32_t y = 0;
};
ENG_RECORD(PlacedItem, item, x, y);

struct RoomLayout {
    std::string room;
    std::vector<PlacedItem> placed;
};
ENG_RECORD(RoomLayout, room, placed);

// About 200 bytes of record JSON, with the quotes every few bytes that records have.
std::string RecordText(int i) {
    RoomLayout layout{"room_" + std::to_string(i % 12), {}};
    // Index k runs inside one layout and the remainders vary it between entries: i = 98 gives
    // sofa_1 to sofa_5, all at x = 7, with y = 0, 7, 14, 21 and 28.
    for (int k = 0; k < 5; ++k) layout.placed.push_back({"sofa_" + std::to_string(i % 97 + k), i % 13, k * 7});
    return eng::RecordJson::ToJson(layout);
}

// Half records, half numbers; now and then a player's text with a line break and accents.
std::vector<bm::UserVariableBase> MakeList(int entries) {
    std::vector<bm::UserVariableBase> list;
    list.reserve(static_cast<size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        std::string text;
        // Entry 1 of each hundred is odd, so it replaces a number and never a record: 2,000
        // entries hold 1,000 records, 980 numbers and 20 of these texts. The tab and line break
        // need escaping, while the accented letter is two UTF-8 bytes.
        if (i % 100 == 1) text = "Bramble\tthe \xC3\xA9lan\n" + std::to_string(i);
        else text = i % 2 == 0 ? RecordText(i) : std::to_string(i * 13);
        // The ids are made anew for each list, so texts can only be compared when they come from
        // the same SaveOfSize.
        list.emplace_back(eng::Guid::NewGuid().ToString(), std::move(text));
    }
    return list;
}

// One list in the forms the benchmarks need: raw entries for RapidJSON, a filled controller for
// the store, and a ready document for nlohmann, so that building them stays out of the timings.
struct SaveOfSize {
    explicit SaveOfSize(int entries) : list(MakeList(entries)) {
        controller.ReplaceList(list);
        text = controller.SerializeList(nullptr);
        ordered = nlohmann::ordered_json::array();
        for (const bm::UserVariableBase& e : list) {
            nlohmann::ordered_json item = nlohmann::ordered_json::object();
            // The keys go in as value, then IdVariable, and ordered_json keeps that order. A plain
            // nlohmann::json would sort IdVariable first, and the comparison with the store's text
            // would fail.
            item["value"] = e.value ? nlohmann::ordered_json(*e.value) : nlohmann::ordered_json(nullptr);
            item["IdVariable"] = e.idVariable;
            ordered.push_back(std::move(item));
        }
    }
    std::vector<bm::UserVariableBase> list;
    bm::SaveController controller;
    std::string text;   // the store's own text, for the byte counts and the comparisons
    nlohmann::ordered_json ordered;
};

// Builds a size on first request and hands the same object to later benchmarks. Callers ask for it
// before their timed loop, so the build is not measured.
SaveOfSize& Save(int entries) {
    static std::map<int, std::unique_ptr<SaveOfSize>> saves;
    std::unique_ptr<SaveOfSize>& save = saves[entries];
    if (!save) {
        eng::Log::SetConsoleEnabled(false);
        save = std::make_unique<SaveOfSize>(entries);
    }
    return *save;
}

std::string NlohmannDump(const SaveOfSize& save) {
    return save.ordered.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Streams the list straight from the entries, as the store does.
void RapidJsonWrite(const SaveOfSize& save, rapidjson::StringBuffer& out) {
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    writer.StartArray();
    for (const bm::UserVariableBase& e : save.list) {
        writer.StartObject();
        // The second argument is the key's length, 5 here and 10 for IdVariable, and must change
        // along with the name.
        writer.Key("value", 5);
        if (e.value) writer.String(e.value->data(), static_cast<rapidjson::SizeType>(e.value->size()));
        else writer.Null();
        writer.Key("IdVariable", 10);
        writer.String(e.idVariable.data(), static_cast<rapidjson::SizeType>(e.idVariable.size()));
        writer.EndObject();
    }
    writer.EndArray();
}

// Called after the loop, when the iteration count is final. Every benchmark is credited with the
// store's text size, so their bytes per second compare directly: 10 iterations over 400,000 bytes
// count as 4,000,000.
void Bytes(benchmark::State& state, const SaveOfSize& save) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(save.text.size()));
    state.counters["text_bytes"] = static_cast<double>(save.text.size());
}

void BM_StoreSerializer(benchmark::State& state) {
    const SaveOfSize& save = Save(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string out = save.controller.SerializeList(nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    Bytes(state, save);
}
BENCHMARK(BM_StoreSerializer)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_NlohmannDump(benchmark::State& state) {
    const SaveOfSize& save = Save(static_cast<int>(state.range(0)));
    // Checked once, outside the timing. After SkipWithError the loop below runs no iterations and
    // the run is reported as an error.
    if (NlohmannDump(save) != save.text) state.SkipWithError("nlohmann's text differs from the store's");
    for (auto _ : state) {
        std::string out = NlohmannDump(save);
        benchmark::DoNotOptimize(out.data());
    }
    Bytes(state, save);
}
BENCHMARK(BM_NlohmannDump)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RapidJsonWriter(benchmark::State& state) {
    const SaveOfSize& save = Save(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new buffer each time, so its growth is part of the cost, as the output string's
        // allocation is for the other serialisers.
        rapidjson::StringBuffer out;
        RapidJsonWrite(save, out);
        benchmark::DoNotOptimize(out.GetString());
    }
    Bytes(state, save);
}
BENCHMARK(BM_RapidJsonWriter)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_MemcpySameBytes(benchmark::State& state) {
    const SaveOfSize& save = Save(static_cast<int>(state.range(0)));
    // Allocated once before the loop, which leaves only the copy itself to be timed.
    std::string copy(save.text.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), save.text.data(), save.text.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    Bytes(state, save);
}
BENCHMARK(BM_MemcpySameBytes)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The store's serialiser and each baseline in turn within one loop, so the ratios come from the
// same moments of the machine. Ratios are store time / baseline time: below 1 is faster.
void BM_StoreSerializerRatios(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const SaveOfSize& save = Save(static_cast<int>(state.range(0)));
    double store = 0, nlohmann = 0, rapid = 0, copy = 0;
    std::string buffer(save.text.size(), '\0');
    const auto seconds = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // The three outputs live until the end of the iteration, so freeing them falls after t4
        // and outside every interval; allocating them is still counted.
        std::string ours = save.controller.SerializeList(nullptr);
        benchmark::DoNotOptimize(ours.data());
        const auto t1 = Clock::now();
        rapidjson::StringBuffer theirs;
        RapidJsonWrite(save, theirs);
        benchmark::DoNotOptimize(theirs.GetString());
        const auto t2 = Clock::now();
        std::string dumped = NlohmannDump(save);
        benchmark::DoNotOptimize(dumped.data());
        const auto t3 = Clock::now();
        std::memcpy(buffer.data(), save.text.data(), save.text.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
        const auto t4 = Clock::now();
        store += seconds(t0, t1);
        rapid += seconds(t1, t2);
        nlohmann += seconds(t2, t3);
        copy += seconds(t3, t4);
        // Only the store's share is reported as the iteration's time; the baselines show up
        // through the ratios alone.
        state.SetIterationTime(seconds(t0, t1));
    }
    Bytes(state, save);
    // Total over total, so the iteration count cancels out: 2 ms of store time against 4 ms of
    // RapidJSON gives 0.5.
    state.counters["vs_rapidjson"] = store / rapid;
    state.counters["vs_nlohmann"] = store / nlohmann;
    state.counters["vs_memcpy"] = store / copy;
}
// BenchCheck looks up vs_rapidjson under names such as BM_StoreSerializerRatios/2000/manual_time.
// Changing the function name, the sizes or UseManualTime alters those names, and a figure it
// cannot find counts as failed.
BENCHMARK(BM_StoreSerializerRatios)->Arg(2000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

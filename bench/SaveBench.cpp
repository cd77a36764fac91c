// The save's write-back and its store in the preference file, each beside a plain write and fsync
// of the same bytes in the same folder, timed in the same loop; typed reads; a copy of the text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sqlite3.h>
#include <unordered_map>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/save/SaveController.h"
#include "framework/save/SaveManager.h"
#include "framework/save/UserVariableBase.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"

namespace {

const char* kRecordVariable = "7bd7678b-b521-4f73-b95b-ecd9a0b9b221";   // User:LevelSaveData, a String
const char* kIntVariable = "3d69df4e-4e87-4b92-b3c0-9a9848945ee3";      // User:Days

struct LevelRecord {
    std::string version;
    int32_t level = 0;
    int32_t experience = 0;
    std::vector<std::string> unlocked;
};
ENG_RECORD(LevelRecord, version, level, experience, unlocked);

// About 200 bytes of record JSON, like the managers keep in their text variables.
std::string RecordText(int i) {
    LevelRecord r{"1.0", i % 40, i * 37, {}};
    for (int k = 0; k < 6; ++k) r.unlocked.push_back("item_" + std::to_string(i) + "_" + std::to_string(k) + "_unlocked");
    return nlohmann::json(r).dump();
}

// A save of `entries` values, half of them records; the two defined variables come last.
std::vector<bm::UserVariableBase> SaveEntries(int entries) {
    std::vector<bm::UserVariableBase> list;
    list.reserve(static_cast<size_t>(entries));
    for (int i = 0; i < entries - 2; ++i)
        list.emplace_back(eng::Guid::NewGuid().ToString(), i % 2 == 0 ? RecordText(i) : std::to_string(i * 13));
    list.emplace_back(kRecordVariable, RecordText(7));
    list.emplace_back(kIntVariable, "42");
    return list;
}

// A save folder of its own with the game's definitions; the store is started once.
struct Folder {
    Folder() {
        eng::Log::SetConsoleEnabled(false);
        char pattern[] = "/tmp/bm-savebench-XXXXXX";
        dir = mkdtemp(pattern);
        eng::PlayerPrefs::Close();
        eng::Application::SetPersistentDataPath(dir);
        eng::Resources::SetDataRoot(BM_SOURCE_DATA_DIR);
        bm::SaveManager::Initialize();
    }
    ~Folder() {
        bm::SaveManager::ResetForTests();
        eng::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

// The store's list holds a save of `entries` values, written back once; its text.
const std::string& UseSave(int entries) {
    static std::map<int, std::string> texts;
    static int current = 0;
    TheFolder();
    if (current != entries) {
        bm::SaveManager::SaveScritableFile()->ReplaceList(SaveEntries(entries));
        bm::SaveManager::Serialize();
        texts[entries] = bm::SaveManager::CollectionPlayerPref();
        current = entries;
    }
    return texts[entries];
}

// The baseline: the same bytes written over a file of the same folder and synced. After the first
// round the file has its full size, so this is the least a durable write of those bytes costs.
void WriteAndSync(const std::filesystem::path& file, const std::string& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) std::abort();
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) std::abort();
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) std::abort();
    ::close(fd);
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// Times `work` (the iteration's figure) and, right after it, the baseline of `bytes`; reports both
// and their ratio.
template <class Work>
void BesideWriteAndSync(benchmark::State& state, const std::string& bytes, Work work) {
    const std::filesystem::path plain = TheFolder().dir / "plain-copy";
    double measured = 0, baseline = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        work();
        const Clock::time_point t1 = Clock::now();
        WriteAndSync(plain, bytes);
        const Clock::time_point t2 = Clock::now();
        state.SetIterationTime(Seconds(t0, t1));
        measured += Seconds(t0, t1);
        baseline += Seconds(t1, t2);
    }
    const double n = static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["text_bytes"] = static_cast<double>(bytes.size());
    state.counters["ms"] = measured / n * 1e3;
    state.counters["write_fsync_ms"] = baseline / n * 1e3;
    state.counters["x_write_fsync"] = baseline > 0 ? measured / baseline : 0;
}

// The save text of range(0) entries stored under "CollectionN". Every store changes the whole
// text: it alternates with the same text shifted by one byte, since a row rewritten with the bytes
// it holds writes no page.
void BM_StoreSaveText(benchmark::State& state) {
    const std::string& text = UseSave(static_cast<int>(state.range(0)));
    std::string shifted = text;
    std::rotate(shifted.begin(), shifted.begin() + 1, shifted.end());
    bool odd = false;
    BesideWriteAndSync(state, text, [&] {
        odd = !odd;
        if (!eng::PlayerPrefs::SetString(bm::SaveManager::CollectionKey, odd ? shifted : text))
            state.SkipWithError("the store refused");
    });
    state.counters["entries"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_StoreSaveText)->Arg(2000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

// A text of about `bytes` bytes that reads like a save's list.
std::string SaveLikeText(size_t bytes) {
    std::string text = "[";
    for (int i = 0; text.size() < bytes; ++i) text += RecordText(i) + ",";
    text.back() = ']';
    return text;
}

// The preference store beside bare SQLite (its default pages, a write-ahead log, every commit
// synced), each holding a save text of range(0) bytes, timed in turn writing one small value that
// changes every time, as the game's counters and flags are written beside its save.
void BM_SmallWriteBesideBareSqlite(benchmark::State& state) {
    TheFolder();
    const std::string text = SaveLikeText(static_cast<size_t>(state.range(0)));
    const std::filesystem::path file = TheFolder().dir / ("bare-" + std::to_string(state.range(0)) + ".db");
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    const auto put = [&](const char* key, const std::string& value) {
        sqlite3_bind_text(upsert, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_text64(upsert, 2, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
        const bool ok = sqlite3_step(upsert) == SQLITE_DONE;
        sqlite3_reset(upsert);
        return ok;
    };
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)",
                     nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert, nullptr) != SQLITE_OK ||
        !put("CollectionN", text) || !eng::PlayerPrefs::SetString(bm::SaveManager::CollectionKey, text)) {
        state.SkipWithError("the stores could not be set up");
        sqlite3_finalize(upsert);
        sqlite3_close(db);
        return;
    }
    int value = 0;
    double measured = 0, baseline = 0;
    for (auto _ : state) {
        ++value;
        const Clock::time_point t0 = Clock::now();
        if (!eng::PlayerPrefs::SetInt("BenchCounter", value)) state.SkipWithError("the store refused");
        const Clock::time_point t1 = Clock::now();
        if (!put("BenchCounter", std::to_string(value))) state.SkipWithError("bare SQLite refused");
        const Clock::time_point t2 = Clock::now();
        state.SetIterationTime(Seconds(t0, t1));
        measured += Seconds(t0, t1);
        baseline += Seconds(t1, t2);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    const double n = static_cast<double>(state.iterations());
    state.counters["save_bytes"] = static_cast<double>(text.size());
    state.counters["ms"] = measured / n * 1e3;
    state.counters["bare_sqlite_ms"] = baseline / n * 1e3;
    state.counters["vs_bare_sqlite"] = baseline > 0 ? measured / baseline : 0;
}
BENCHMARK(BM_SmallWriteBesideBareSqlite)->Arg(60 << 10)->Arg(1770 << 10)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole write-back after a change: serialising the list and storing it.
void BM_WriteBack(benchmark::State& state) {
    const std::string& text = UseSave(static_cast<int>(state.range(0)));
    const auto controller = bm::SaveManager::SaveScritableFile();
    const eng::Guid id = eng::Guid::Parse(kIntVariable).value();
    int value = 0;
    BesideWriteAndSync(state, text, [&] {
        controller->SetVariableValue(id, std::to_string(++value % 10));
        if (!bm::SaveManager::Serialize()) state.SkipWithError("the write-back was not stored");
    });
    state.counters["entries"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_WriteBack)->Arg(2000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SerializeListOnly(benchmark::State& state) {
    const std::string& text = UseSave(2000);
    const auto controller = bm::SaveManager::SaveScritableFile();
    for (auto _ : state) {
        std::string out = controller->SerializeList(nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SerializeListOnly)->Unit(benchmark::kMicrosecond);

void BM_MemcpySaveText(benchmark::State& state) {
    const std::string& text = UseSave(2000);
    std::string copy(text.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MemcpySaveText)->Unit(benchmark::kMicrosecond);

void BM_TypedReadInt(benchmark::State& state) {
    UseSave(2000);
    const eng::Guid id = eng::Guid::Parse(kIntVariable).value();
    for (auto _ : state) benchmark::DoNotOptimize(bm::SaveManager::GetPersistentVariable<int32_t>(id));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_TypedReadInt);

// A preference read, as the game clock makes two every frame, beside a lookup of the same key in a
// plain hash map, timed in the same loop.
void BM_PreferenceReadBesideAMapLookup(benchmark::State& state) {
    UseSave(2000);
    const std::string key = "TimeFirstOpen";
    eng::PlayerPrefs::SetInt(key, 1234);
    std::unordered_map<std::string, int32_t> plain{{key, 1234}, {"other", 1}};
    double read = 0, lookup = 0;
    constexpr int kBatch = 256;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(eng::PlayerPrefs::GetInt(key));
        const Clock::time_point t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(plain.find(key)->second);
        const Clock::time_point t2 = Clock::now();
        read += Seconds(t0, t1);
        lookup += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    const double reads = static_cast<double>(state.iterations()) * kBatch;
    state.counters["read_ns"] = read / reads * 1e9;
    state.counters["map_lookup_ns"] = lookup / reads * 1e9;
    state.counters["x_map_lookup"] = lookup > 0 ? read / lookup : 0;
}
BENCHMARK(BM_PreferenceReadBesideAMapLookup)->UseManualTime();

void BM_TypedReadRecord(benchmark::State& state) {
    UseSave(2000);
    const eng::Guid id = eng::Guid::Parse(kRecordVariable).value();
    const size_t bytes = bm::SaveManager::GetPersistentVariable<std::string>(id).size();
    for (auto _ : state) {
        const std::string text = bm::SaveManager::GetPersistentVariable<std::string>(id);
        LevelRecord record = nlohmann::json::parse(text).get<LevelRecord>();
        benchmark::DoNotOptimize(record.level);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_TypedReadRecord);

}  // namespace

// Write-back of a full save and a typed read, beside a plain copy of the same text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/RecordJson.h"

#include "framework/save/SaveController.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"

namespace {

constexpr int kEntries = 2000;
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

// A save folder of its own, the game's definitions, and a save of kEntries values.
struct SaveFixture {
    SaveFixture() {
        eng::Log::SetConsoleEnabled(false);
        char pattern[] = "/tmp/bm-savebench-XXXXXX";
        dir = mkdtemp(pattern);
        eng::PlayerPrefs::Close();
        eng::Application::SetPersistentDataPath(dir);
        eng::Resources::SetDataRoot(BM_SOURCE_DATA_DIR);
        bm::SaveManager::Initialize();
        const auto controller = bm::SaveManager::SaveScritableFile();
        for (int i = 0; i < kEntries - 2; ++i) {
            const std::string text = i % 2 == 0 ? RecordText(i) : std::to_string(i * 13);
            controller->SetVariableValue(eng::Guid::NewGuid(), text);
        }
        bm::SaveManager::SetPersistentVariable(eng::Guid::Parse(kRecordVariable).value(), RecordText(7));
        bm::SaveManager::SetPersistentVariable<int32_t>(eng::Guid::Parse(kIntVariable).value(), 42);
        bm::SaveManager::Serialize();   // also stops the pending timer
        text = bm::SaveManager::CollectionPlayerPref();
    }
    ~SaveFixture() {
        bm::SaveManager::ResetForTests();
        eng::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::string text;
};

SaveFixture& Fixture() {
    static SaveFixture fixture;
    return fixture;
}

void BM_WriteBack(benchmark::State& state) {
    const SaveFixture& f = Fixture();
    for (auto _ : state) bm::SaveManager::Serialize();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.text.size()));
    state.counters["entries"] = kEntries;
    state.counters["text_bytes"] = static_cast<double>(f.text.size());
}
BENCHMARK(BM_WriteBack)->Unit(benchmark::kMillisecond);

void BM_SerializeListOnly(benchmark::State& state) {
    const SaveFixture& f = Fixture();
    const auto controller = bm::SaveManager::SaveScritableFile();
    for (auto _ : state) {
        std::string out = controller->SerializeList(nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.text.size()));
}
BENCHMARK(BM_SerializeListOnly)->Unit(benchmark::kMicrosecond);

void BM_MemcpySaveText(benchmark::State& state) {
    const SaveFixture& f = Fixture();
    std::string copy(f.text.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), f.text.data(), f.text.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.text.size()));
}
BENCHMARK(BM_MemcpySaveText)->Unit(benchmark::kMicrosecond);

void BM_TypedReadInt(benchmark::State& state) {
    Fixture();
    const eng::Guid id = eng::Guid::Parse(kIntVariable).value();
    for (auto _ : state) benchmark::DoNotOptimize(bm::SaveManager::GetPersistentVariable<int32_t>(id));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_TypedReadInt);

void BM_TypedReadRecord(benchmark::State& state) {
    Fixture();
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

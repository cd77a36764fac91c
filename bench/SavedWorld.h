#pragma once
// The headless world a save benchmark stands on: a fresh save folder, the shipped data, a frozen
// device clock, a stepped engine and the save manager; removed again on destruction.
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "bench/BenchSupport.h"
#include "bench/SqliteStatements.h"
#include "framework/save/SaveManager.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"

namespace benchsupport {

struct SavedWorld {
    explicit SavedWorld(std::string_view folderPrefix) {
        eng::Log::SetConsoleEnabled(false);
        CountSqliteStatements();
        dir = FreshFolder(folderPrefix);
        eng::PlayerPrefs::Close();
        eng::Application::SetPersistentDataPath(dir);
        eng::Resources::SetDataRoot(BM_SOURCE_DATA_DIR);
        eng::DeviceClock::Simulate(eng::DateTime(2024, 6, 12, 14, 30, 0, eng::DateTimeKind::Utc), eng::TimeSpan::Zero());
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 1.0 / 30});
        bm::SaveManager::Initialize();
    }
    ~SavedWorld() {
        bm::SaveManager::ResetForTests();
        engine.reset();
        eng::PlayerPrefs::Close();
        eng::DeviceClock::UseSystem();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    SavedWorld(const SavedWorld&) = delete;
    SavedWorld& operator=(const SavedWorld&) = delete;

    std::filesystem::path dir;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace benchsupport

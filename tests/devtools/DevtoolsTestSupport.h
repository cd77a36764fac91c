#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/DeviceClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"

namespace devtest {

inline constexpr const char* NameId = "3e0c4b1a-9d7f-4f2a-b6e5-8c1d2a3b4c5d";   // "Player:Name", text

// A fresh save folder with one saved text variable, the device clock frozen at UTC+0, no
// developer offset, and a stepped engine.
class DevWorld : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("bm_dev_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(folder / "data/SaveManager");
        const nlohmann::json definitions = {
            {"initialDate", 0},
            {"Variables",
             {{{"idVariable", NameId}, {"nameVariable", "Name"}, {"nameCollection", "Player"}, {"owner", 2},
               {"idType", 2}, {"defaultValue", "nobody"}, {"description", ""}}}}};
        std::ofstream(folder / "data/SaveManager/CollectionsNew.json") << definitions.dump();
        eng::PlayerPrefs::Close();
        eng::Application::SetPersistentDataPath(folder);
        bm::SaveManager::ResetForTests();
        eng::Resources::SetDataRoot(folder / "data");
        eng::DeviceClock::Simulate(eng::DateTime(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc), eng::TimeSpan::Zero());
        bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
        engine = std::make_unique<eng::Engine>();
    }
    void TearDown() override {
        engine.reset();
        bm::SaveManager::ResetForTests();
        bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
        eng::DeviceClock::UseSystem();
        eng::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path folder;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace devtest

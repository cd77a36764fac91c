#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/save/SaveManager.h"
#include "online/backend/FirebaseManager.h"
#include "online/backend/PushedCheats.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/Resources.h"
#include "platform/services/Attribution.h"
#include "platform/services/CloudAnalytics.h"
#include "platform/services/CloudBackend.h"
#include "platform/services/Http.h"
#include "platform/services/ConsentManagement.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/testmain/TestKit.h"

namespace onlinetest {

// A fresh save folder over the shipped designer data, the device clock frozen at UTC+0, a stepped
// engine, a log capture, and every online stand-in back at its start.
class OnlineWorld : public ::testing::Test {
protected:
    void SetUp() override {
        bm::SaveManager::ResetForTests();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        folder.SimulateClock(eng::DateTime(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc));
        ResetStandIns();
        engine = std::make_unique<eng::Engine>();
        log = eng::LogCapture::Start();
    }
    void TearDown() override {
        eng::CloudBackend::ResetForTests();   // the client's thread ends before the engine does
        log->Stop();
        engine.reset();
        bm::SaveManager::ResetForTests();
        ResetStandIns();
    }

    static void ResetStandIns() {
        bm::FirebaseManager::ResetForTests();
        eng::CloudBackend::ResetForTests();
        eng::Http::ResetForTests();
        eng::EngineAnalytics::ClearForTests();
        bm::PushedCheats::Register(nullptr);
        bm::TutorialManager::UpdateLastFinishedBlock(nullptr);
        eng::ConsentManagement::ResetForTests();
        eng::Attribution::ClearForTests();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }

    static std::vector<std::string> SentNames() {
        std::vector<std::string> names;
        for (const auto& e : eng::CloudAnalytics::LoggedEvents()) names.push_back(e.name);
        return names;
    }

    // The names of an event's parameters, in order.
    static std::vector<std::string> ParameterNames(const eng::CloudAnalyticsEvent& event) {
        std::vector<std::string> names;
        for (const auto& p : event.parameters) names.push_back(p.name);
        return names;
    }

    static std::string Parameter(const eng::CloudAnalyticsEvent& event, const std::string& name) {
        for (const auto& p : event.parameters)
            if (p.name == name) return p.ValueText();
        return "<absent>";
    }

    eng::test::SaveFolderScope folder{"bm_online"};   // closes the store and frees the clock after TearDown
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::LogCapture> log;
};

}  // namespace onlinetest

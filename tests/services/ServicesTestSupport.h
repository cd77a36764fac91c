#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "services/Quarn.h"
#include "services/audio/AudioDatabase.h"
#include "services/audio/AudioManager.h"
#include "services/audio/ToolAudioManager.h"
#include "services/popups/PopupNavigationController.h"
#include "tests/testmain/TestKit.h"

namespace servicestest {

// A fresh save folder, the game's designer data, the device clock frozen at UTC+0, a stepped
// engine (0.05 s frames) and a log capture per test.
class ServicesWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        folder.SimulateClock(eng::DateTime(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc));
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
        log = eng::LogCapture::Start();
    }
    void TearDown() override {
        log->Stop();
        engine.reset();
        Reset();
    }
    static void Reset() {
        bm::SaveManager::ResetForTests();
        bm::PopupNavigationController::ResetForTests();
        bm::AudioDatabase::ResetForTests();
        bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
        eng::Resources::UnloadAll();
        eng::Application::ClearQuit();
        eng::Time::SetTimeScale(1.f);
    }

    // The root object as the first scene holds it: popup stack, audio facade with its manager on
    // the game's mixer, a canvas and a listener. Services are started as on the root's first frame.
    template <class Popups = bm::PopupNavigationController, class Facade = bm::ToolAudioManager>
    bm::Quarn* MakeRoot(bool start = true) {
        eng::GameObject* root = eng::GameObject::Create("Quarn");
        quarn = root->AddComponent<bm::Quarn>();
        eng::GameObject::Create("Canvas", root)->AddComponent<eng::Canvas>();
        popups = eng::GameObject::Create("Popups", root)->AddComponent<Popups>();
        eng::GameObject* audioObject = eng::GameObject::Create("Audio", root);
        audio = audioObject->AddComponent<bm::AudioManager>();
        audio->_mixer = eng::Resources::Load<eng::AudioMixer>("AudioManager/MasterMixer");
        facade = audioObject->AddComponent<Facade>();
        facade->_aManager = audio;
        eng::GameObject::Create("Listener")->AddComponent<eng::AudioListener>();
        quarn->popUpManager = popups;
        quarn->audioManager = facade;
        if (start) engine->Step();
        return quarn;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    // Frames until the popup's animation has ended (at most 2 s).
    void Settle() { Frames(8); }

    eng::test::SaveFolderScope folder{"bm-services"};
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::LogCapture> log;
    bm::Quarn* quarn = nullptr;
    bm::PopupNavigationController* popups = nullptr;
    bm::AudioManager* audio = nullptr;
    bm::ToolAudioManager* facade = nullptr;
};

}  // namespace servicestest

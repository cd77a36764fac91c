// Runs the save sample on a save folder, as a developer tries it:
//   brackenmoor-samples --save-dir DIR [--data-dir DIR]
// It logs the sample's date and name as the save holds them, writes new ones, logs them again and
// waits for the save to be written. A second run on the same folder starts with the first run's.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "devtools/samples/TestSaveManager.h"
#include "framework/save/SaveManager.h"
#include "platform/core/DeviceClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"

namespace {

int Usage() {
    std::fputs("usage: brackenmoor-samples --save-dir DIR [--data-dir DIR]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path saveDir;
    std::filesystem::path dataDir = BM_SOURCE_DATA_DIR;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i + 1 >= args.size()) return Usage();
        if (args[i] == "--save-dir") saveDir = args[++i];
        else if (args[i] == "--data-dir") dataDir = args[++i];
        else return Usage();
    }
    if (saveDir.empty()) return Usage();
    std::error_code ec;
    std::filesystem::create_directories(saveDir, ec);
    if (ec) {
        std::fprintf(stderr, "brackenmoor-samples: cannot make %s: %s\n", saveDir.c_str(), ec.message().c_str());
        return 1;
    }
    eng::Application::SetPersistentDataPath(saveDir);
    eng::Resources::SetDataRoot(dataDir);
    eng::DeviceClock::Simulate(eng::DeviceClock::UtcNow(), eng::DeviceClock::UtcOffset());
    {
        eng::Engine engine;
        eng::GameObject::Create("TestSaveManager")->AddComponent<bm::TestSaveManager>();
        // The save is written 3 s after the last write.
        engine.StepFor(4.0);
        engine.Quit();
    }
    eng::PlayerPrefs::Close();
    eng::DeviceClock::UseSystem();
    return 0;
}

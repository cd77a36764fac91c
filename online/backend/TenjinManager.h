#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace bm {

// Connects the game to its two install-attribution services; a minor is opted out of both. The
// splash runs the first connection as a step of the consent chain; later the main service is
// reconnected each time the game comes back from the background.
class TenjinManager : public eng::Component {
public:
    static constexpr const char* SetupDataPath = "BasicPackage/BasicSetupData";

    static std::string tenjinSDKKey;   // from the start-up settings record
    static bool started;               // the first connection has finished

    // Neither argument is used; the splash passes what its chain has at hand.
    eng::Routine FirstConnect(bool firstTime, eng::GameObject* aTTPrePrompt);

    static void ResetForTests();

protected:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace bm

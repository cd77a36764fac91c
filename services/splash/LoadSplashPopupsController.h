#pragma once
#include "framework/kit/Singleton.h"
#include "platform/core/Subscription.h"
#include "platform/engine/Ref.h"

namespace bm {

class SplashScreenController;

// Runs the splash's consent chain from the game's loading screen when the start-up settings ask
// for that, and ends the splash afterwards.
class LoadSplashPopupsController : public Singleton<LoadSplashPopupsController> {
public:
    bool startLoading = false;
    eng::Ref<SplashScreenController> _splashScreenController;

    void Init(SplashScreenController* splashScreenController);
    void OnStartLoading() { startLoading = true; }
    eng::Routine WaitToShowPopups();

    // What the loading screen awaits before it loads the main scene: the chain handed to it when
    // there is one, else the end of the splash's own chain.
    static eng::Routine WaitForSplashPopups();

private:
    eng::Subscription offerClosed;
};

}  // namespace bm

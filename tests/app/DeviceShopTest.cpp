/*
 * Plays a save through its onboarding in one device run, then opens the same folder in a second,
 * stepped device and buys with a watched video. The second part presses buttons by object name and
 * steps the engine between presses, so each popup has time to appear before it is checked. The
 * balance, the flying icons, the popup stack and the stored ads record together show the payment.
 */
#include <gtest/gtest.h>

#include "app/Device.h"
#include "app/ScriptedPlayer.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/shop/IAPPopup.h"
#include "framework/save/SaveManager.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/Button.h"
#include "services/Quarn.h"
#include "services/localization/Localization.h"
#include "services/particles/ParticleController.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/popups/CurrencyPopup.h"
#include "shell/tutorial/TutorialManager.h"
#include "tests/app/SteppedDevice.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

// False when the object is missing, has no Button, or the button turns the press down, so an
// ASSERT_TRUE around it covers all three.
bool Press(const char* name) {
    eng::GameObject* object = eng::GameObject::Find(name);
    auto* button = object != nullptr ? object->GetComponent<eng::Button>() : nullptr;
    return button != nullptr && button->Press();
}

// The game as the device runs it, on a save whose onboarding is done: once the built-in player is
// back in the main room, the test takes the currency bar's soft counter into the shop.
TEST(DeviceShop, TheCounterOpensTheShopAndAWatchedVideoPaysWithIconsFlyingThroughTheInterfaceParticles) {
    eng::test::SaveFolderScope root{"bm-device-shop"};
    Options options;
    options.saveDir = root.path() / "save";
    options.dataDir = BM_TEST_DATA_DIR;
    options.seconds = 60;
    SaveManager::ResetForTests();
    auto log = eng::LogCapture::Start();
    ASSERT_EQ(RunDevice(options), 0);   // the onboarding
    eng::PlayerPrefs::Close();
    SaveManager::ResetForTests();
    TutorialManager::ResetForTests();
    // Without this, a line left by the first run could end the wait for the main room below too
    // early.
    log->Clear();

    {
        test::SteppedDevice device(options.saveDir, options.dataDir);
        eng::Engine& engine = device.Engine();
        ASSERT_TRUE(engine.StepUntil([&] { return log->Count("Script is back in the main room") > 0; }, 30 * 40));
        // The built-in player would go on to tap a dusty, whose win would blur the balance checked here.
        test::SteppedDevice::StopBuiltInPlayer();
        CurrencyManager* currencies = CurrencyManager::Registered();
        ASSERT_NE(currencies, nullptr);
        // Read after the built-in player is stopped, so the difference checked later comes from
        // the video alone.
        const int before = currencies->SoftCurrency();

        ASSERT_TRUE(Press("SoftButton"));
        engine.StepFor(2.0);
        auto* shop = eng::GameObject::FindObjectOfType<IAPPopup>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(Quarn::PopUp()->Top(), shop);
        ASSERT_TRUE(Press("SoftOffer"));
        engine.StepFor(2.0);
        ASSERT_NE(dynamic_cast<CurrencyPopup*>(Quarn::PopUp()->Top()), nullptr);
        ASSERT_TRUE(Press("AdsButton"));
        // Just half a second past the video's end: long enough for the payment, yet early enough
        // to catch the icons still in flight.
        engine.StepFor(eng::AdMediation::VideoSeconds() + 0.5);
        EXPECT_EQ(currencies->SoftCurrency(), before + 50);   // no placement configured: the popup's floor
        EXPECT_GT(Quarn::ParticleController()->IconCount(), 0) << "the coins flew through the root's particles";
        EXPECT_EQ(Quarn::PopUp()->Top(), shop);
        shop->Unpresent();
        // The popup is given time to leave before the stack is expected to be empty.
        engine.StepFor(2.0);
        EXPECT_EQ(Quarn::PopUp()->Top(), nullptr);
    }
    // The raw string keeps its backslashes, because the ads record is stored as JSON text inside
    // another JSON string, with its quotes escaped.
    EXPECT_NE(eng::PlayerPrefs::GetString("CollectionN").find(R"(\"AvailableAds\":2,\"AdType\":0)"), std::string::npos)
        << "the used video is in the stored ads record";
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "unknown component type"), 0);
    log->Stop();
    SaveManager::ResetForTests();
    eng::PlayerPrefs::Close();
    eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace bm::app

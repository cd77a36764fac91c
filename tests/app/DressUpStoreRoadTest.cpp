/*
 * Follows one purchase through two runs of the game on a single save folder. The first run buys a
 * hat, puts it on in the closet and quits; the second starts on the same folder and looks for that
 * hat by its unique ID among the worn accessories. Between the runs the save, tutorial and
 * inventory statics are reset. Each step presses a button and then steps frames until the expected
 * scene is idle, so every wait has a time budget and fails the test when it runs out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/Device.h"
#include "app/ScriptedPlayer.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/save/SaveManager.h"
#include "partner/wearables/AccessoriesController.h"
#include "partner/wearables/WearableRecords.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "rooms/dressupstore/DressUpStoreController.h"
#include "rooms/dressupstore/DressUpStoreSlidersHandler.h"
#include "rooms/stores/BaseStandController.h"
#include "rooms/stores/SliderStoreBuyPopup.h"
#include "rooms/stores/StandSliderController.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/tutorial/TutorialManager.h"
#include "shell/widgets/TuftButton.h"
#include "tests/app/GameRunSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

// A selling, unlocked hat on the head slider, once that slider is in focus and filled. A new player
// owns the starting tops and bottoms, and hats are the accessories the first level opens.
BaseStandController* HatToBuy() {
    // Any condition not yet met gives null instead of a failure, so the test can poll this frame
    // after frame while the store loads and the slider fills.
    auto* store = eng::GameObject::FindObjectOfType<DressUpStoreController>();
    DressUpStoreSlider* slider = store != nullptr ? store->SlidersHandler()->SelectedSlider() : nullptr;
    if (slider == nullptr || slider->type != DressUpSliderType::Head || !slider->slider || store->SlidersHandler()->IsBusy())
        return nullptr;
    for (const auto& stand : slider->slider->Stands()) {
        // An empty stand and data that is no accessory both end up as null here and are skipped
        // together.
        auto hat = stand ? std::dynamic_pointer_cast<AccessoryData>(stand->Data()) : nullptr;
        if (hat == nullptr || hat->Type() != AccessoryType::Hat || stand->IsLocked()) continue;
        if (stand->CurrentState() == BaseStandController::StandState::Selling) return stand.Get();
    }
    return nullptr;
}

TEST(DressUpStoreRoad, AnItemBoughtInTheStoreIsWornAndANewProcessShowsItOwnedAndWorn) {
    eng::test::SaveFolderScope root{"bm-store-road"};
    Options options;
    options.saveDir = root.path() / "save";
    options.dataDir = BM_TEST_DATA_DIR;
    std::filesystem::create_directories(options.saveDir);
    // These statics belong to the process, not to a GameRun, so what an earlier test in the same
    // binary left in them has to go before the first launch.
    SaveManager::ResetForTests();
    TutorialManager::ResetForTests();
    InventoryDatabase::ResetForTests();
    auto log = eng::LogCapture::Start();
    // Declared outside the block because they outlive the first engine: the name finds the hat's
    // button in the closet, the ID finds the hat in the second run.
    std::string bought;
    std::string boughtID;
    {
        // The end of this block is the end of the first process: the destructor pauses and quits
        // the engine, then closes PlayerPrefs. Time budgets become frames of a thirtieth of a
        // second, so 90 seconds is about 2700 steps.
        GameRun run(options);
        // The built-in input goes through the onboarding and the dress-up scene, and comes back.
        ASSERT_TRUE(run.Until([&] { return log->Contains("Script is back in the main room"); }, 90));
        // From here the test is the player: the built-in one would go on to the dusties and the furniture store.
        for (ScriptedPlayer* player : eng::GameObject::FindObjectsOfType<ScriptedPlayer>()) player->SetEnabled(false);
        ASSERT_TRUE(run.Until([] { return IdleScene() == "MainRoom"; }, 5));
        ASSERT_TRUE(Press("DressUpStoreButton"));
        ASSERT_TRUE(run.Until([] { return IdleScene() == "DressUpStore"; }, 20));
        // Press gives false until the button exists and is active, so the wait repeats it and
        // stops at the first press that lands.
        ASSERT_TRUE(run.Until([] { return Press("HeadSliderButton"); }, 5));
        ASSERT_TRUE(run.Until([] { return IdleScene() == "DressUpStore" && HatToBuy() != nullptr; }, 10));
        BaseStandController* stand = HatToBuy();
        // A shared pointer of the test's own, still valid for the ownership check after the
        // purchase.
        const auto hat = stand->Data();
        bought = hat->name;
        boughtID = hat->UniqueID();
        stand->SetFirstTapped(true);   // the press began on this stand
        stand->Tap();
        SliderStoreBuyPopup* popup = nullptr;
        ASSERT_TRUE(run.Until([&] {
            popup = eng::GameObject::FindObjectOfType<SliderStoreBuyPopup>();
            return popup != nullptr && popup->buyButton && popup->buyButton->gameObject()->ActiveInHierarchy();
        }, 5));
        run.For(1.0);
        ASSERT_TRUE(popup->buyButton->Press());
        // Owning the hat is not enough to go on: the store must also be idle again before the back
        // button is pressed.
        ASSERT_TRUE(run.Until([&] { return hat->ExistsInInventory() && IdleScene() == "DressUpStore"; }, 10)) << bought;
        ASSERT_TRUE(Press("BackButton"));
        ASSERT_TRUE(run.Until([] { return IdleScene() == "MainRoom"; }, 10));

        // The bought hat waits in the closet.
        ASSERT_TRUE(Press("DressUpButton"));
        ASSERT_TRUE(run.Until([] { return IdleScene() == "DressUp"; }, 10));
        ASSERT_TRUE(Press("AccessoriesCategoryButton"));
        ASSERT_TRUE(run.Until([] { return IdleScene() == "DressUp"; }, 10));
        ASSERT_TRUE(Press("Accessory_Hat"));
        ASSERT_TRUE(run.Until([&] { return IdleScene() == "DressUp" && eng::GameObject::Find(bought) != nullptr; }, 10));
        ASSERT_TRUE(Press(bought));
        run.For(4.0);   // the worn accessories reach the stored save
        ASSERT_TRUE(Press("BackButton"));
        ASSERT_TRUE(run.Until([] { return IdleScene() == "MainRoom"; }, 10));
    }
    // Counted after the block, so errors logged while the engine quits are included.
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);

    // A new process on the same folder reads the hat back as owned and worn.
    SaveManager::ResetForTests();
    TutorialManager::ResetForTests();
    InventoryDatabase::ResetForTests();
    log->Clear();
    {
        GameRun run(options);
        ASSERT_TRUE(run.Until([] { return IdleScene() == "MainRoom"; }, 30));
        auto* accessories = eng::GameObject::FindObjectOfType<AccessoriesController>();
        ASSERT_NE(accessories, nullptr);
        // Both flags stay false when the hat is not worn at all; only owned false means it is worn
        // but absent from the inventory.
        bool wearing = false;
        bool owned = false;
        for (const auto& worn : accessories->AccessoriesStored()) {
            if (!worn || worn->UniqueID() != boughtID) continue;
            wearing = true;
            owned = worn->ExistsInInventory();
        }
        EXPECT_TRUE(wearing) << bought;
        EXPECT_TRUE(owned) << bought;
    }
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
    log->Stop();
    SaveManager::ResetForTests();
    TutorialManager::ResetForTests();
    InventoryDatabase::ResetForTests();
    eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace bm::app

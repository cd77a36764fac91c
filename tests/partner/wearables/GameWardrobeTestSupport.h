/*
 * Gives tests a running engine with the five wardrobe catalogues loaded through the item hub, and
 * short lookups by name. SetUp clears the state shared between tests, wires the catalogues to the
 * hub and runs the load routine to its end, so a test starts with its records ready and an empty
 * log. TearDown destroys the engine before it clears that shared state again. The raw pointers own
 * nothing and are for use within a test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/clock/NTimeManager.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/save/SaveManager.h"
#include "partner/catalogues/DressUpCatalogues.h"
#include "platform/core/Log.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "tests/testmain/TestKit.h"

namespace bm::test {

// The game's own wardrobe data (bundles, clothing, accessories, hair, skins and their inventory entries)
// loaded by the item hub as the start-up loads it, on a fresh save, with the device clock frozen at
// 2024-03-05 09:30:00 UTC.
class GameWardrobe : public ::testing::Test {
protected:
    static constexpr const char* kFolder = "ScriptableObjectsRuntime/CharacterCustomization/";

    void SetUp() override {
        // Saves, inventory and assets are static state that outlives a fixture. They are cleared
        // here as well as in TearDown, so whatever ran earlier in the process cannot reach this
        // test.
        SaveManager::ResetForTests();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        folder.SimulateClock(eng::DateTime(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc));
        NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
        log = eng::LogCapture::Start();
        engine = std::make_unique<eng::Engine>();
        databases = eng::GameObject::Create("Databases");
        hub = databases->AddComponent<ItemDatabaseManager>();
        // Each chained assignment gives the hub and the fixture the same component. The five are
        // set before the load routine starts, because the hub reaches its catalogues through these
        // fields.
        hub->bundlesDatabaseManager = bundles = databases->AddComponent<DressUpBundlesDatabaseManager>();
        hub->clothingDatabaseManager = clothing = databases->AddComponent<ClothingDatabaseManager>();
        hub->accessoriesDatabaseManager = accessories = databases->AddComponent<AccessoriesControllerDatabaseManager>();
        hub->hairDatabaseManager = hair = databases->AddComponent<HairDatabaseManager>();
        hub->skinDatabaseManager = skin = databases->AddComponent<SkinDatabaseManager>();
        const eng::RoutineHandle load = hub->StartRoutine(hub->LoadDatabaseEnumerator());
        // Loading spreads over frames and gets at most 100 steps. If it does not finish, the
        // failed assertion ends SetUp and GoogleTest skips the test body, so no test runs on
        // half-loaded records.
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 100));
        // Drops the messages of the load, so tests that count log entries see just their own.
        log->Clear();
    }
    void TearDown() override {
        engine.reset();
        log->Stop();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        SaveManager::ResetForTests();
    }

    // An unknown name gives null, so tests check the result before following it.
    std::shared_ptr<DressUpBundleData> Bundle(const std::string& name) const { return bundles->GetBundleByName(name); }
    std::shared_ptr<ClothingData> Cloth(const std::string& name) const { return clothing->GetClothingByName(name); }
    std::shared_ptr<AccessoryData> Accessory(const std::string& name) const { return accessories->GetAccessoryByName(name); }
    std::shared_ptr<HairData> Hair(const std::string& name) const { return hair->GetHairDataName(name); }

    // Members are destroyed in reverse order, so being declared first keeps the save folder and
    // the simulated clock in place until the others are gone.
    eng::test::SaveFolderScope folder{"bm-wardrobe"};
    std::shared_ptr<eng::LogCapture> log;
    std::unique_ptr<eng::Engine> engine;
    eng::GameObject* databases = nullptr;
    ItemDatabaseManager* hub = nullptr;
    DressUpBundlesDatabaseManager* bundles = nullptr;
    ClothingDatabaseManager* clothing = nullptr;
    AccessoriesControllerDatabaseManager* accessories = nullptr;
    HairDatabaseManager* hair = nullptr;
    SkinDatabaseManager* skin = nullptr;
};

}  // namespace bm::test

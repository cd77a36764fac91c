/*
 * Provides the fixture on which wearable tests run: a data folder, three loaded catalogues and a
 * partner whose controllers read from them. SetUp's order matters: files are written before the
 * catalogues load, the catalogues are handed to the controllers before the first frame, and the
 * log is cleared last. Tests then act through the controllers and read back worn items, saved JSON
 * or the recorded reactions. The raw pointers are for use until TearDown resets the engine.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/events/GameEvent.h"
#include "partner/catalogues/DressUpRecords.h"
#include "partner/wearables/AccessoriesController.h"
#include "partner/wearables/AccessoriesControllerDatabaseManager.h"
#include "partner/wearables/ClothingController.h"
#include "partner/wearables/ClothingDatabaseManager.h"
#include "partner/wearables/HairController.h"
#include "partner/wearables/HairDatabaseManager.h"
#include "partner/wearables/PartnerWearables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Texture.h"
#include "tests/framework/inventory/InventoryTestSupport.h"

namespace bm::test {

// What the partner was asked to play.
class RecordedReactions : public PartnerWearReactions {
public:
    // Plays nothing and keeps each request in call order, repeats included, so tests can check
    // order as well as number.
    void PlayPoofParticles(PoofSpot spot) override { poofs.push_back(spot); }
    void PlaySquash() override { ++squashes; }
    void TriggerWearReaction(DressupAnimationType type) override { reactions.push_back(type); }
    std::vector<PoofSpot> poofs;
    std::vector<DressupAnimationType> reactions;
    int squashes = 0;
};

// A data folder with a small wardrobe (records, models, paint textures, inventory entries and the
// three saved variables), the catalogues loaded from it, and a partner with its body and its
// clothing, accessory and hair controllers.
class Wardrobe : public InventoryWorld {
protected:
    // These GUIDs are the keys under which WriteWardrobe defines the saved variables and by which
    // Saved reads them back.
    static constexpr const char* kClothes = "d53563fd-94b3-4a95-9266-a0d6f6739ea2";
    static constexpr const char* kAccessories = "e42ed32e-bd94-4f58-90c2-fef4212582a2";
    static constexpr const char* kHair = "ddd62cfa-1c97-4e45-9778-3bf4557aa994";
    static constexpr const char* kFolder = "ScriptableObjectsRuntime/CharacterCustomization/";

    void SetUp() override {
        InventoryWorld::SetUp();
        WriteWardrobe();
        // The engine exists before the first object is created and before any routine is started
        // on it.
        engine = std::make_unique<eng::Engine>();
        eng::GameObject* databases = eng::GameObject::Create("Databases");
        clothingDb = databases->AddComponent<ClothingDatabaseManager>();
        accessoryDb = databases->AddComponent<AccessoriesControllerDatabaseManager>();
        hairDb = databases->AddComponent<HairDatabaseManager>();
        for (BaseDatabaseManager* catalogue : std::vector<BaseDatabaseManager*>{clothingDb, accessoryDb, hairDb}) {
            // The catalogues load one after another, each stepped until its routine is done. If
            // one does not finish within the limit, the assertion leaves SetUp before a partner is
            // built on a half-loaded catalogue.
            const eng::RoutineHandle load = catalogue->StartRoutine(catalogue->LoadDataEnumerator());
            ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 10));
        }
        partnerObject = eng::GameObject::Create("Partner");
        // The partner is given the addresses of two fixture members, so both must outlive it.
        wearables = BuildPartnerWearables(*partnerObject, nullptr, &loaded, &reactions);
        wearables.clothing->clothingDatabase = clothingDb;
        wearables.accessories->accessoriesDatabase = accessoryDb;
        wearables.hair->hairDatabase = hairDb;
        body = partnerObject->GetComponent<BodyMeshReferences>();
        engine->Step();   // the controllers start and listen for the loaded game data
        log->Clear();
    }
    void TearDown() override {
        // The engine goes first, while the event, the reactions and the base class's world still
        // exist.
        engine.reset();
        InventoryWorld::TearDown();
    }

    void WriteWardrobe();
    void WriteTexture(const std::string& path, uint8_t shade);

    // Records by name, as the catalogues loaded them.
    std::shared_ptr<ClothingData> Cloth(const std::string& name) const { return clothingDb->GetClothingByName(name); }
    std::shared_ptr<AccessoryData> Accessory(const std::string& name) const { return accessoryDb->GetAccessoryByName(name); }
    std::shared_ptr<HairData> Hair(const std::string& name) const { return hairDb->GetHairDataName(name); }
    std::shared_ptr<HairColorData> Color(const std::string& name) const { return hairDb->GetHairColorDataByName(name); }

    // Names in the order the controller stores them; comparisons with a vector therefore check
    // order too.
    std::vector<std::string> WornClothes() const {
        std::vector<std::string> names;
        for (const auto& worn : wearables.clothing->ClothesStoredList()) names.push_back(worn->name);
        return names;
    }
    // Frames enough for every wear routine to end.
    void Settle() { engine->StepFor(0.2); }

    // Parsing throws on text that is not JSON, which fails the test.
    nlohmann::json Saved(const char* guid) const { return nlohmann::json::parse(StoredText(guid)); }

    // Declared ahead of the engine, so members are destroyed in the order engine, reactions,
    // event.
    GameEvent loaded;
    RecordedReactions reactions;
    std::unique_ptr<eng::Engine> engine;
    ClothingDatabaseManager* clothingDb = nullptr;
    AccessoriesControllerDatabaseManager* accessoryDb = nullptr;
    HairDatabaseManager* hairDb = nullptr;
    eng::GameObject* partnerObject = nullptr;
    BodyMeshReferences* body = nullptr;
    PartnerWearables wearables;
};

}  // namespace bm::test

#pragma once
#include <memory>
#include <string>

#include "economy/currencies/CurrencyManager.h"
#include "framework/inventory/InventoryDatabase.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DataAssets.h"
#include "tests/shell/SpineTestSupport.h"

namespace bm::test {

// The main scene's globals over the game's own data, with the currency manager on the registry
// holding the shipped currency items ("cur-soft", "cur-hard", "cur-ticket"). The get-currency cue
// plays "MENU_OPEN" and the get-ticket cue "MENU_CLOSE", so a test sees which sound started.
class CurrencyWorld : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        // The items are cached records; a fresh copy drops the listeners of earlier tests.
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        MakeGlobals(false);
        cues->getCurrency = "MENU_OPEN";
        cues->getTicket = "MENU_CLOSE";
        currencies = eng::GameObject::Create("Currencies", refs->gameObject())->AddComponent<CurrencyManager>();
        currencies->softCurrencyVariable = Currency("cur-soft");
        currencies->hardCurrencyVariable = Currency("cur-hard");
        currencies->ticketCurrencyVariable = Currency("cur-ticket");
        refs->currencyManager = currencies;
        engine->Step();
    }
    void TearDown() override {
        SpineWorld::TearDown();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
    }
    static std::shared_ptr<TuftlingInventoryItemData> Currency(const std::string& uniqueID) {
        return std::dynamic_pointer_cast<TuftlingInventoryItemData>(InventoryDatabase::GetItemByUniqueID(uniqueID));
    }
    bool Playing(const std::string& cue) const { return audio->GetAudioSourceOfCurrentSFXPlayingByName(cue) != nullptr; }
    // A main camera at (0, 0, -10) looking along +z with a 60-degree lens.
    eng::Camera* MakeMainCamera() {
        eng::GameObject* object = eng::GameObject::Create("Main Camera");
        object->transform().localPosition = {0.f, 0.f, -10.f};
        auto* camera = object->AddComponent<eng::Camera>();
        camera->isMainCamera = true;
        return camera;
    }

    CurrencyManager* currencies = nullptr;
};

}  // namespace bm::test

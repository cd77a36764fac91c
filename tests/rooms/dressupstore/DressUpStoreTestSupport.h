/*
 * Supplies the fixture for tests that run the real dress-up store scene with simple stands in
 * place of its mannequins. SetUp builds the globals, loads the four catalogues and prepares one
 * stand template; Build then creates the scene and puts that template into the sliders handler,
 * and Open goes on to initialise the store and step it until idle. The helpers that look at
 * sliders need Build to have run, because the scene pointers are null before it. The order in
 * which stands are set is gathered in one static list, which SetUp empties for each test.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/inventory/InventoryDatabase.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/wearables/AccessoriesControllerDatabaseManager.h"
#include "partner/wearables/ClothingDatabaseManager.h"
#include "partner/wearables/DressUpBundlesDatabaseManager.h"
#include "partner/wearables/HairDatabaseManager.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "rooms/dressupstore/DressUpStoreController.h"
#include "rooms/dressupstore/DressUpStoreSaveDataManager.h"
#include "rooms/dressupstore/DressUpStoreSlidersHandler.h"
#include "rooms/dressupstore/DressUpStoreUIController.h"
#include "rooms/stores/BaseStandController.h"
#include "rooms/stores/StandSliderController.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/registry/SaveDataManager.h"
#include "shell/widgets/JuiceEffects.h"
#include "shell/widgets/TuftButton.h"
#include "tests/shell/SpineTestSupport.h"

namespace bm::storetest {

// A plain stand that records on which slider it was set, in the order the stands were set.
class RecordingStand : public BaseStandController {
public:
    // One list for all stands in the process, created on first use. It outlives a test, so without
    // the clear in SetUp the entries of earlier tests would still be in it.
    static std::vector<DressUpSliderType>& SetOrder() {
        static std::vector<DressUpSliderType> order;
        return order;
    }
    void SetStand(std::shared_ptr<SellablePartnerItemData> item, NStoreObject* itemStore,
                  BaseSliderStoreController* store, StandSliderController* slider, bool locked) override {
        // The base call comes first because `data` and `isLocked`, read below, are not set here.
        BaseStandController::SetStand(item, itemStore, store, slider, locked);
        // A stand is not told its slider's type, so the type is looked up: the handler sits on the
        // store's own object, and the entry whose slider is this one supplies it. Without a store,
        // a handler or a matching entry nothing is recorded, but the stand is still set.
        auto* handler = store != nullptr ? store->gameObject()->GetComponent<DressUpStoreSlidersHandler>() : nullptr;
        if (handler != nullptr)
            for (const DressUpStoreSlider& entry : handler->sliders)
                if (entry.slider.Get() == slider) SetOrder().push_back(entry.type);
        // Clears what an earlier item left before one of three states is chosen. A missing item is
        // tested before the lock, so a null item with `locked` true shows as out of stock and not
        // as locked.
        ClearStand();
        if (!data) SetAsOutOfStock();
        else if (isLocked) SetAsLocked();
        else SetBuyMethod();
    }
    void SetBuyMethod() override { ShowItemBuyMethod(); }
    void OnPointerDown() override {}
    void OnPointerUp() override {}
};

// The shell's globals with the game's wearable and bundle catalogues, the dress-up store keeper,
// a currency bar, and the real store scene whose mannequins are recording stands. The change-shop
// sound plays "MENU_OPEN", so a test sees it start.
class StoreWorld : public test::SpineWorld {
protected:
    void SetUp() override {
        // The inventory and the loaded assets are global, so they are emptied before the base
        // builds its world; items owned in one test would otherwise carry over into the next.
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        SpineWorld::SetUp();
        RecordingStand::SetOrder().clear();
        // Stands in for the furniture store with a lone counting controller, so a change to that
        // scene can be followed without building the real room.
        eng::SceneManager::RegisterScene("FurnitureStore", -1, [](eng::Scene&) {
            eng::GameObject::Create("Controller")->AddComponent<test::CountingSceneController>();
        });
        MakeGlobals(false);
        cues->changeShopCategory = "MENU_OPEN";
        eng::GameObject* hub = databases->gameObject();
        clothing = hub->AddComponent<ClothingDatabaseManager>();
        accessories = hub->AddComponent<AccessoriesControllerDatabaseManager>();
        hair = hub->AddComponent<HairDatabaseManager>();
        bundles = hub->AddComponent<DressUpBundlesDatabaseManager>();
        // The catalogues are wired into the shared databases by hand, and this has to precede
        // loading and opening the store, which reach them through these fields.
        databases->clothingDatabaseManager = clothing;
        databases->accessoriesDatabaseManager = accessories;
        databases->hairDatabaseManager = hair;
        databases->bundlesDatabaseManager = bundles;
        eng::GameObject* keepers = eng::GameObject::Create("SaveData", refs->gameObject());
        auto* holder = keepers->AddComponent<SaveDataManager>();
        keeper = keepers->AddComponent<DressUpStoreSaveDataManager>();
        holder->dressUpStoreSaveDataManager = keeper;
        refs->saveDataManager = holder;
        eng::GameObject* canvasObject = eng::GameObject::Create("GlobalCanvas", refs->gameObject());
        auto* canvas = canvasObject->AddComponent<GlobalCanvasManager>();
        eng::GameObject* bar = eng::GameObject::Create("CurrencyBar", canvasObject);
        bar->AddComponent<eng::RectTransform>();
        bar->AddComponent<eng::CanvasGroup>();
        currencyBar = bar->AddComponent<QuarnDisplay>();
        canvas->currencyDisplay = currencyBar;
        refs->globalCanvasManager = canvas;
        engine->Step();
        // Loads the catalogues one after another, each within 20 frames. The vector's type is
        // written out because the four pointers have different types. If a load fails, ASSERT
        // leaves SetUp and googletest skips the test body.
        for (BaseDatabaseManager* catalogue : std::vector<BaseDatabaseManager*>{clothing, accessories, hair, bundles}) {
            const eng::RoutineHandle load = catalogue->StartRoutine(catalogue->LoadDataEnumerator());
            ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 20));
        }
        // Both types are registered under the names that the template below uses for its
        // components. PopJuiceEffect may already be registered by other code in the same process,
        // hence the check.
        eng::TemplateTypes::Register<RecordingStand>("RecordingStand");
        if (!eng::TemplateTypes::IsRegistered("PopJuiceEffect")) eng::TemplateTypes::Register<PopJuiceEffect>("PopJuiceEffect");
        auto made = std::make_shared<eng::Template>();
        eng::from_json(eng::Json{{"name", "Stand"},
                                 {"components", eng::Json::array({{{"type", "PopJuiceEffect"}}, {{"type", "RecordingStand"}}})}},
                       *made);
        stand = made;
        // Drops what setting up has logged, so a test counts only its own messages.
        log->Clear();
    }
    // Undoes SetUp in reverse: the world goes first, then the inventory and assets that its
    // objects use.
    void TearDown() override {
        SpineWorld::TearDown();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
    }

    // Builds the store scene as its load would, with recording stands for every mannequin.
    void Build() {
        // The templates are swapped after the scene exists but before Init, so the sliders are
        // filled with recording stands from the start. All six slots share the one template.
        BuildDressUpStoreScene();
        store = eng::GameObject::FindObjectOfType<DressUpStoreController>();
        ASSERT_NE(store, nullptr);
        handler = store->SlidersHandler();
        ui = store->UIController();
        for (auto* templ : {&handler->bustMannequin, &handler->feetMannequin, &handler->handsMannequin, &handler->legsMannequin,
                            &handler->torsoMannequin, &handler->bundleOutfitMannequin})
            *templ = stand;
    }
    // Builds, initialises and runs the store until it is idle with the sliders filled.
    bool Open(int maxFrames = 400) {
        Build();
        store->Init();
        // The store must become idle within maxFrames, or Open returns false without settling. The
        // 40 further frames let effects that the idle check does not cover run on, so a default
        // call steps at most 440 frames.
        return engine->StepUntil([this] { return store->IsIdle() && !handler->IsBusy(); }, maxFrames) && Settle(40);
    }
    // Returns true regardless, which lets it close the condition in Open.
    bool Settle(int frames) {
        for (int i = 0; i < frames; ++i) engine->Step();
        return true;
    }
    bool Idle(int maxFrames = 200) { return engine->StepUntil([this] { return store->IsIdle() && !handler->IsBusy(); }, maxFrames); }

    DressUpStoreSlider* Slider(DressUpSliderType type) const { return handler->GetSlider(type); }
    // The items on the slider's stands, in shelf order; "" for a stand without one.
    std::vector<std::string> Shown(DressUpSliderType type) const {
        // Empty slots in the slider's list are skipped, while a stand without an item adds "". Two
        // stands of which only the second holds TailBow give {"", "TailBow"}, so positions stay
        // comparable.
        std::vector<std::string> names;
        for (const auto& s : Slider(type)->slider->Stands())
            if (s) names.push_back(s->Data() ? s->Data()->name : std::string());
        return names;
    }
    // Tells whether the cue is sounding at this moment; one that has already ended does not count.
    bool Playing(const std::string& cue) const { return audio->GetAudioSourceOfCurrentSFXPlayingByName(cue) != nullptr; }
    void Own(const std::shared_ptr<SellablePartnerItemData>& item) const { item->AddItemToInventory(1, false); }

    ClothingDatabaseManager* clothing = nullptr;
    AccessoriesControllerDatabaseManager* accessories = nullptr;
    HairDatabaseManager* hair = nullptr;
    DressUpBundlesDatabaseManager* bundles = nullptr;
    DressUpStoreSaveDataManager* keeper = nullptr;
    QuarnDisplay* currencyBar = nullptr;
    std::shared_ptr<const eng::Template> stand;
    // Set by Build; null until then, so Idle, Slider and Shown must not be called earlier.
    DressUpStoreController* store = nullptr;
    DressUpStoreSlidersHandler* handler = nullptr;
    DressUpStoreUIController* ui = nullptr;
};

}  // namespace bm::storetest

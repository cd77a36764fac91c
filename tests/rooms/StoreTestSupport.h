/*
 * Builds a furniture store scene in memory and gives tests the handles to drive it. StoreWorld's
 * SetUp creates the globals, currency, camera, store and slider; a test then adds stands to the
 * shelf, binds records to them through SetStand and sends pointer input given in world
 * coordinates. TestSliderStore fills in the states and popups that its base leaves to subclasses,
 * while TestStand turns a bound record into a model and a buy method. The inventory, trading and
 * asset data are static, so SetUp and TearDown both clear them.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "economy/trading/NStoreObject.h"
#include "economy/trading/TradingManager.h"
#include "economy/trading/TradingObject.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "rooms/stores/BasePrefabStandController.h"
#include "rooms/stores/BaseSliderStoreController.h"
#include "rooms/stores/SliderStoreBuyPopup.h"
#include "rooms/stores/SliderStoreUIController.h"
#include "rooms/stores/StandSliderController.h"
#include "rooms/stores/StoreSliderReloadPopup.h"
#include "shell/ads/ProjectAdsManager.h"
#include "shell/widgets/TuftButton.h"
#include "tests/shell/OnboardingTestSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace bm::test {

// A slider store of the tests' own: states that only mark where the store is, and popups opened
// as a concrete store opens them ("Furniture"/"All" for buying, "FurnitureStore"/"All" for restocking).
class TestSliderStore : public BaseSliderStoreController {
public:
    // Points at a counter of the store instead of keeping its own, so several states can add to
    // one total.
    struct Mark : State {
        explicit Mark(int* entered) : entered(entered) {}
        void Enter() override { ++*entered; }
        int* entered;
    };

    State* LoadingState() override { return &loading; }
    State* OpeningState() override { return &opening; }
    State* ClosingState() override { return &closing; }
    State* IdleState() override { return &idle; }
    State* ShowingTutorialState() override { return &tutorial; }
    State* ShowingPopupState() override { return &popup; }
    State* ReloadSliderState() override { return &reload; }

    // Goes straight to idle with no loading step. OpenBuyPopup and OpenReloadPopup both return
    // early unless the store is idle, so a test must have run this first.
    void Init() override { stateMachine.ChangeState(idle); }
    void OnStartLevelUp() override {}
    void OnEndLevelUp() override {}
    void OnOpenRewardsPopup() override {}
    void OnCloseRewardsPopup() override {}

    eng::Routine InitializeStore() override { co_return; }
    void HideStore() override { HideAllUI(); }
    eng::Routine ReloadStore() override { co_return; }
    eng::Routine LoadFromSaveManager() override { co_return; }
    void OpenIAPPopup() override { ++iapOpened; }
    // The flag records the request even when no UI controller is attached, so a test can check it
    // in either case.
    void ShowAllUI() override {
        uiShown = true;
        if (ui) ui->ShowAllUI();
    }
    void HideAllUI() override {
        uiShown = false;
        if (ui) ui->HideAllUI();
    }

    // A null stand or a store that is not idle is refused before anything changes, so buyPopup
    // keeps its earlier value after a refused call.
    void OpenBuyPopup(BaseStandController* stand) override {
        if (!IsIdle() || stand == nullptr) return;
        BaseSliderStoreController::OpenBuyPopup(stand);
        HideAllUI();
        buyPopup = PresentBuyPopup(*stand, "Furniture", "All");
    }
    // Has the same idle rule as the buy popup. HideStore ends in HideAllUI, so uiShown is false
    // once the popup is up.
    void OpenReloadPopup() override {
        if (!IsIdle()) return;
        BaseSliderStoreController::OpenReloadPopup();
        HideStore();
        reloadPopup = PresentReloadPopup("FurnitureStore", "All");
    }

    // Compares addresses, because all seven states share the type Mark and differ only by which
    // member they are.
    bool In(const State& state) const { return stateMachine.CurrentState() == &state; }

    // Six marks add to this one total, while the reload mark adds to reloads alone. Going from
    // idle to popup and back raises entered by two and leaves reloads as it was.
    int entered = 0;
    int reloads = 0;
    Mark loading{&entered}, opening{&entered}, closing{&entered}, idle{&entered}, tutorial{&entered}, popup{&entered};
    Mark reload{&reloads};
    int iapOpened = 0;
    bool uiShown = false;
    eng::Ref<SliderStoreUIController> ui;
    eng::Ref<SliderStoreBuyPopup> buyPopup;
    eng::Ref<StoreSliderReloadPopup> reloadPopup;

protected:
    void CloseSceneController() override { FinishClosing(); }
};

// A stand that shows its item as one model at its front spawn point, as a furniture stand does.
class TestStand : public BasePrefabStandController {
public:
    void SetStand(std::shared_ptr<SellablePartnerItemData> item, NStoreObject* itemStore, BaseSliderStoreController* owner,
                  StandSliderController* slider, bool locked) override {
        // The base stores the item first. From then on the code must read data, because item has
        // been moved from and would look empty even for a real record.
        BasePrefabStandController::SetStand(std::move(item), itemStore, owner, slider, locked);
        // Clearing comes before the null check, so a model from an earlier binding does not stay
        // behind on a stand that goes out of stock.
        ClearStand();
        if (!data) {
            SetAsOutOfStock();
            return;
        }
        // Without a front spawn point the model hangs directly on the stand's own object.
        frontPrefabInstance = eng::GameObject::Create("Model", frontSpawnPoint != nullptr ? frontSpawnPoint->gameObject() : gameObject());
        SetBuyMethod();
    }
    void SetBuyMethod() override { ShowItemBuyMethod(); }
};

// MakeStand puts its colliders on this layer and SetUp gives the slider the mask 1 << 9 = 512.
// Both read this constant, so they change together.
inline constexpr int StandLayer = 9;

// The game's data, the shell's globals with analytics, ad placements over the ads facade and a
// currency bar, and a store scene: the store, its three panels, and a shelf under a camera at
// (0, 0, -10) looking along +z. Soft currency starts at 1000; the game's "FurnitureStore" sells.
class StoreWorld : public OnboardingWorld {
protected:
    void SetUp() override {
        OnboardingWorld::SetUp();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        TradingManager::ResetForTests();
        // A fixed resolution keeps the world-to-screen results of ScreenAt the same on every
        // machine.
        eng::Screen::SetResolution(1080, 1920);
        MakeGlobals(false);
        eng::GameObject* main = refs->gameObject();
        refs->partnerAnalyticsManager = eng::GameObject::Create("Analytics", main)->AddComponent<PartnerAnalyticsManager>();
        refs->adsManager = eng::GameObject::Create("Placements", main)->AddComponent<ProjectAdsManager>();
        eng::GameObject* canvas = eng::GameObject::Create("GlobalCanvas", main);
        refs->globalCanvasManager = canvas->AddComponent<GlobalCanvasManager>();
        currencyBar = Display("CurrencyBar", canvas);
        refs->globalCanvasManager->currencyDisplay = currencyBar;
        TradingManager::InitializeTrading();
        // An exact starting balance makes the result of a purchase easy to state: a lamp at 150
        // leaves 850.
        Item("cur-soft")->SetAmount(1000);

        eng::GameObject* cameraObject = eng::GameObject::Create("MainCamera");
        cameraObject->transform().SetPosition({0.f, 0.f, -10.f});
        camera = cameraObject->AddComponent<eng::Camera>();
        camera->isMainCamera = true;

        eng::GameObject* storeObject = eng::GameObject::Create("Store");
        store = storeObject->AddComponent<TestSliderStore>();
        store->store = Shop();
        eng::GameObject* uiObject = eng::GameObject::Create("StoreUI", storeObject);
        ui = uiObject->AddComponent<SliderStoreUIController>();
        for (int i = 0; i < 3; ++i) ui->storeSwitchDisplay[static_cast<size_t>(i)] = Display("Panel" + std::to_string(i), uiObject);
        store->ui = ui;
        eng::GameObject* sliderObject = eng::GameObject::Create("Slider", storeObject);
        slider = sliderObject->AddComponent<StandSliderController>();
        shelf = eng::GameObject::Create("Shelf", sliderObject);
        slider->sliderTransform = &shelf->transform();
        slider->standLayerMask = 1 << StandLayer;
        store->sliderController = slider;
        // One frame passes after the wiring, so both Init calls meet a scene the engine has
        // already stepped. The store comes first because the slider takes it as its owner.
        engine->Step();
        store->Init();
        slider->Init(store);
    }
    void TearDown() override {
        // The base goes first, so whatever its teardown touches still finds the databases and
        // assets loaded.
        OnboardingWorld::TearDown();
        TradingManager::ResetForTests();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        eng::Screen::ResetForTests();
    }

    // The transform and the canvas group are added before the display, so they are already on the
    // object when the display arrives.
    QuarnDisplay* Display(const std::string& name, eng::GameObject* parent) {
        eng::GameObject* object = eng::GameObject::Create(name, parent);
        object->AddComponent<eng::RectTransform>();
        object->AddComponent<eng::CanvasGroup>();
        return object->AddComponent<QuarnDisplay>();
    }

    static NStoreObject* Shop() { return TradingManager::GetStore("FurnitureStore"); }
    static std::shared_ptr<InventoryItemData> Item(const std::string& uniqueID) {
        return InventoryDatabase::GetItemByUniqueID(uniqueID);
    }
    static int Soft() { return Item("cur-soft")->GetAmount(); }
    // The catalogue price of the entry's product, changed for the test.
    static void SetPrice(const std::string& uniqueID, double price) {
        // The catalogue hands out a const product. The cast lets a test write to that shared
        // object, so the new price holds for every later lookup until the trading data is reset.
        auto* product = const_cast<ProductObject*>(TradingManager::tradingObject()->GetProductByGUID(uniqueID));
        // A fatal assertion returns only from this helper. The calling test runs on, already
        // marked as failed.
        ASSERT_NE(product, nullptr) << uniqueID;
        // Replaces the whole list, so the product has exactly one cost afterwards.
        product->costAmmounts = {price};
    }

    // A record of the entry, named as the designers name the records.
    static std::shared_ptr<TestItemData> Record(const std::string& inventoryID, const std::string& name,
                                                bool premium = false) {
        auto record = std::make_shared<TestItemData>();
        // The record has an ID of its own, apart from the inventory entry it points to: for
        // "furniture-lamp" they are "rec-furniture-lamp" and "furniture-lamp".
        record->uniqueID = "rec-" + inventoryID;
        record->inventoryData = inventoryID;
        record->name = name;
        record->isPremium = premium;
        record->thumbnailResourcePath = "Thumbnails/" + inventoryID;
        return record;
    }

    // A stand on the shelf with its markers, a box collider on the stand layer and a spawn point.
    TestStand* MakeStand(const std::string& name) {
        eng::GameObject* object = eng::GameObject::Create(name, shelf);
        // The object stays inactive while it is put together and is switched on at the end, so the
        // stand becomes active with its collider, markers and spawn point in place.
        object->SetActive(false);
        auto* stand = object->AddComponent<TestStand>();
        auto* box = object->AddComponent<eng::BoxCollider>();
        box->layer = StandLayer;
        box->size = {1.f, 1.f, 1.f};
        // Markers start inactive, so one found active later was switched on after the stand was
        // built.
        auto marker = [object](const char* markerName) {
            eng::GameObject* m = eng::GameObject::Create(markerName, object);
            m->SetActive(false);
            return m;
        };
        stand->soldMarker = marker("Sold");
        stand->outOfStockMarker = marker("OutOfStock");
        stand->priceMarker = marker("Price");
        stand->adMarker = marker("Ad");
        stand->lockedMarker = marker("Locked");
        eng::GameObject::Create("PriceGtx", stand->priceMarker.Get())->AddComponent<eng::Text>();
        stand->frontSpawnPoint = &eng::GameObject::Create("Front", object)->transform();
        object->SetActive(true);
        return object->GetComponent<TestStand>();
    }
    // Only creates the stands, named Stand0, Stand1 and so on. The caller still has to pass them
    // to the slider with SetSliderStands.
    std::vector<eng::Ref<BaseStandController>> MakeStands(int count) {
        std::vector<eng::Ref<BaseStandController>> made;
        for (int i = 0; i < count; ++i) made.emplace_back(MakeStand("Stand" + std::to_string(i)));
        return made;
    }
    // One stand alone on the shelf, and the lamp's record (150 soft coins in the store).
    void MakeLampStand() {
        // Fills the members stand and lamp but does not bind them to each other; a test does that
        // with SetStand(stand, lamp).
        stand = MakeStand("Stand");
        slider->SetSliderStands({stand});
        lamp = Record("furniture-lamp", "Decoration_Furniture_Lamp");
    }
    // The parameter hides the member of the same name, so this works for any stand, not just the
    // one from MakeLampStand.
    void SetStand(TestStand* stand, std::shared_ptr<SellablePartnerItemData> item, bool locked = false) {
        stand->SetStand(std::move(item), Shop(), store, slider, locked);
    }

    // Screen point of a world x on the shelf's plane (z = 0, y = 0).
    eng::Vector2 ScreenAt(float worldX) const {
        // The camera sits at x = 0 on a screen 1080 wide, so world x 0 lands at screen x 540.
        const eng::Vector3 s = camera->WorldToScreenPoint({worldX, 0.f, 0.f});
        return {s.x, s.y};
    }
    float ShelfX() const { return shelf->transform().position().x; }
    void PressAt(float worldX) {
        const eng::Vector2 p = ScreenAt(worldX);
        // The event is injected before the step, so the frame that follows sees it. MoveTo and
        // Release work the same way, one frame for each event.
        eng::Input::InjectPointerDown(p.x, p.y);
        engine->Step();
    }
    void MoveTo(float worldX) {
        const eng::Vector2 p = ScreenAt(worldX);
        eng::Input::InjectPointerMove(p.x, p.y);
        engine->Step();
    }
    void Release() {
        // Lets go where the pointer already is, so the release adds no movement to a drag.
        const eng::Vector2 p = eng::Input::PointerPosition();
        eng::Input::InjectPointerUp(p.x, p.y);
        engine->Step();
    }
    bool InSlider(const State* state) const { return slider->SliderStateMachine()->CurrentState() == state; }

    // Frames until the ads facade has answered the video asked for (the video plays out).
    void PlayVideo() { engine->StepFor(eng::AdMediation::VideoSeconds() + 0.5); }

    // Plain pointers into the scene, set by SetUp. The members stand and lamp stay null until
    // MakeLampStand runs.
    TestSliderStore* store = nullptr;
    SliderStoreUIController* ui = nullptr;
    StandSliderController* slider = nullptr;
    eng::GameObject* shelf = nullptr;
    eng::Camera* camera = nullptr;
    QuarnDisplay* currencyBar = nullptr;
    TestStand* stand = nullptr;
    std::shared_ptr<TestItemData> lamp;
};

}  // namespace bm::test

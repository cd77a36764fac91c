/*
 * Runs the game's own cheat panels and its remote cheats against real catalogues and managers. A
 * panel is built inactive, given the fields a test needs and then activated; its actions end in
 * the managers, and it reports back through onResultChanged, which the fixture gathers in
 * `results`. Remote cheats are either invoked directly by class and method GUID or pushed as a
 * bundle, where the device and the signature decide whether anything is applied. Inventory, assets
 * and cheat use counts are static, so the fixtures reset them before and after a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "devtools/CheatGate.h"
#include "devtools/CheatMethods.h"
#include "devtools/CheatsManager.h"
#include "devtools/game/GameCheatPanels.h"
#include "devtools/game/GameCheats.h"
#include "devtools/game/ProjectCheatsDefinition.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/levels/LevelManager.h"
#include "economy/levels/LevelsDatabase.h"
#include "framework/inventory/InventoryDatabase.h"
#include "online/backend/PushedCheats.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/pictures/PictureDatabaseManager.h"
#include "tests/activities/GameCatalogueSet.h"
#include "tests/devtools/DevtoolsTestSupport.h"
#include "tests/shell/SpineTestSupport.h"

namespace bm::test {
namespace {

// The main scene's globals with every catalogue of the game loaded, a level table of the test's
// own (levels 1 to 5 finish at 100, 100, 100, 200 and 300) and the currency manager with the
// shipped currency items.
class GamePanels : public SpineWorld {
protected:
    // Inventory and assets are dropped before the catalogues are built, so these start from fresh
    // data. The managers are hung on the globals before the engine takes its first step, and the
    // closing ASSERT keeps a test body from running on a game that did not finish starting.
    void SetUp() override {
        SpineWorld::SetUp();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        RegisterGameCheats();
        MakeGlobals(false);
        catalogues = std::make_unique<GameCatalogueSet>(*eng::GameObject::Create("Catalogues", refs->gameObject()));
        databases = catalogues->hub;
        refs->databasesManager = databases;
        levels = eng::GameObject::Create("Levels", refs->gameObject())->AddComponent<LevelManager>();
        auto table = std::make_shared<LevelsDatabase>();
        // The last two rows differ from the rest so that a sum shows which rows went into it: from
        // level 3 to 5 it is 200 + 300 = 500, and with the row of level 3 it would be 600.
        const int targets[] = {100, 100, 100, 200, 300};
        for (int i = 0; i < 5; ++i) {
            Level row;
            row.level = i + 1;
            row.levelUpExperience = targets[i];
            table->levels.push_back(row);
        }
        levels->levelDatabase = table;
        refs->levelManager = levels;
        currencies = eng::GameObject::Create("Currencies", refs->gameObject())->AddComponent<CurrencyManager>();
        currencies->softCurrencyVariable = Currency("cur-soft");
        currencies->ticketCurrencyVariable = Currency("cur-ticket");
        currencies->hardCurrencyVariable = Currency("cur-hard");
        refs->currencyManager = currencies;
        engine->Step();
        ASSERT_TRUE(engine->StepUntil([] { return GlobalGameStateManager::Initialized(); }, 600));
    }
    // The world is torn down first, so inventory and assets are still there while its objects go.
    void TearDown() override {
        SpineWorld::TearDown();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
    }
    // Null if the id is unknown or the item is of another type. The restart test dereferences the
    // result, so pass the id of a shipped currency.
    static std::shared_ptr<TuftlingInventoryItemData> Currency(const std::string& uniqueID) {
        return std::dynamic_pointer_cast<TuftlingInventoryItemData>(InventoryDatabase::GetItemByUniqueID(uniqueID));
    }
    template <class P>
    P* Panel(const char* name) {
        // The panel comes back inactive. Set its fields and then activate the object, since a
        // panel may read them as soon as it is shown. Reports from several panels in one test end
        // up in the same list.
        eng::GameObject* object = eng::GameObject::Create(name);
        object->SetActive(false);
        auto* panel = object->AddComponent<P>();
        panel->onResultChanged.Add([this](const std::string& r) { results.push_back(r); });
        return panel;
    }
    template <class C>
    static C* Child(eng::Component& panel, const char* name) {
        return eng::GameObject::Create(name, panel.gameObject())->AddComponent<C>();
    }
    // Counts the records owned at all, not their amounts: three pieces of one item add 1.
    int OwnedCount(const std::vector<std::shared_ptr<SellablePartnerItemData>>& records) const {
        int owned = 0;
        for (const auto& record : records) owned += record->GetAmountFromInventory() > 0 ? 1 : 0;
        return owned;
    }

    std::unique_ptr<GameCatalogueSet> catalogues;
    LevelManager* levels = nullptr;
    CurrencyManager* currencies = nullptr;
    // The reports in the order they came. Its size also shows when an action reported nothing.
    std::vector<std::string> results;
};

TEST_F(GamePanels, RaisingTheLevelAddsTheExperienceOfEveryLevelUpToTheTarget) {
    levels->SaveLevel(3);
    // Read after SaveLevel, so the difference taken later is the work of the cheat alone.
    const int before = levels->Experience();
    auto* panel = Panel<LevelUISection>("Level");
    panel->level = Child<eng::InputField>(*panel, "Level");
    panel->levelUp = Child<eng::Button>(*panel, "LevelUp");
    panel->gameObject()->SetActive(true);
    // Showing the panel again must not leave two listeners on the button; with two, one press
    // would add 1000 instead of 500.
    panel->Disable();
    panel->Enable();   // shown twice: the button is bound once
    panel->level->SetText("5");
    ASSERT_TRUE(panel->levelUp->Press());
    EXPECT_EQ(levels->Experience() - before, 200 + 300);
    EXPECT_EQ(levels->Level(), 3);   // the badge tap raises it
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Added experience: 500"), 1);
}

// The current level is refused just like a lower one, with one error for each call. The other
// message is counted over all log levels and comes twice per call, hence 4; its spelling here has
// to match the logged text.
TEST_F(GamePanels, TheCurrentLevelOrBelowAddsNothing) {
    levels->SaveLevel(3);
    const int before = levels->Experience();
    for (int target : {3, 1}) ProjectCheatsDefinition::LevelUpToLevel(target);
    EXPECT_EQ(levels->Experience(), before);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "You can't level up to a lower level."), 2);
    EXPECT_EQ(log->Count("Cunrrent level: 3"), 4);
}

// Level 9 lies past the five rows. What the table does hold is still added, 200 + 300, and the
// warning comes once, for level 6, the first without a row.
TEST_F(GamePanels, LevelsPastTheTableEndAddNothing) {
    levels->SaveLevel(3);
    const int before = levels->Experience();
    ProjectCheatsDefinition::LevelUpToLevel(9);
    EXPECT_EQ(levels->Experience() - before, 500);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "The level table ends before level 6"), 1);
}

// The button accepts the press in both cases, so it is the reading of the text that has to stop
// the cheat, without touching the experience.
TEST_F(GamePanels, ALevelTextThatIsNoNumberChangesNothing) {
    const int before = levels->Experience();
    auto* panel = Panel<LevelUISection>("Level");
    panel->level = Child<eng::InputField>(*panel, "Level");
    panel->levelUp = Child<eng::Button>(*panel, "LevelUp");
    panel->gameObject()->SetActive(true);
    for (const char* text : {"", "five"}) {
        panel->level->SetText(text);
        ASSERT_TRUE(panel->levelUp->Press());
    }
    EXPECT_EQ(levels->Experience(), before);
}

class MoneyPanel : public GamePanels {
protected:
    void SetUp() override {
        GamePanels::SetUp();
        // With an argument SoftCurrency sets the balance, without one it returns it. It is set
        // before the panel is activated because the panel writes its balance text when it is
        // shown.
        currencies->SoftCurrency(12345);
        panel = Panel<MoneyCheatsUISection>("Money");
        panel->currentCurrencyText = Child<eng::Text>(*panel, "Balance");
        panel->moneyInputField = Child<eng::InputField>(*panel, "Amount");
        panel->addCurrencyButton = Child<eng::Button>(*panel, "Add");
        panel->substracButton = Child<eng::Button>(*panel, "Subtract");
        panel->gameObject()->SetActive(true);
    }
    MoneyCheatsUISection* panel = nullptr;
};

// The text must follow each change, with the thousands set apart by a comma. Hiding and showing
// the panel first checks the binding: with a second listener one press would add 2000 and report
// DONE twice.
TEST_F(MoneyPanel, ShowsTheBalanceGroupedAndAddsAndTakesAway) {
    EXPECT_EQ(panel->currentCurrencyText->text, "Soft Currency: 12,345");
    panel->Disable();
    panel->Enable();
    panel->moneyInputField->SetText("1000");
    ASSERT_TRUE(panel->addCurrencyButton->Press());
    EXPECT_EQ(currencies->SoftCurrency(), 13345);
    EXPECT_EQ(panel->currentCurrencyText->text, "Soft Currency: 13,345");
    ASSERT_TRUE(panel->substracButton->Press());
    EXPECT_EQ(currencies->SoftCurrency(), 12345);
    EXPECT_EQ(results, (std::vector<std::string>{"DONE", "DONE"}));
}

// 12345 - 20000 would be -7655; the balance stops at 0 instead.
TEST_F(MoneyPanel, TakingAwayMoreThanTheBalanceLeavesNothing) {
    panel->moneyInputField->SetText("20000");
    ASSERT_TRUE(panel->substracButton->Press());
    EXPECT_EQ(currencies->SoftCurrency(), 0);
    EXPECT_EQ(panel->currentCurrencyText->text, "Soft Currency: 0");
}

// An untouched field counts as 0, so the action runs, changes nothing and reports DONE. A word is
// no amount: the balance stays and there is no report, which is why the list still has one entry.
TEST_F(MoneyPanel, AnEmptyAmountIsZeroAndLettersChangeNothing) {
    ASSERT_TRUE(panel->addCurrencyButton->Press());
    EXPECT_EQ(currencies->SoftCurrency(), 12345);
    EXPECT_EQ(results, std::vector<std::string>{"DONE"});
    panel->moneyInputField->SetText("ten");
    ASSERT_TRUE(panel->addCurrencyButton->Press());
    EXPECT_EQ(currencies->SoftCurrency(), 12345);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(GamePanels, TheRemoteCheatsGiveCurrencyWithTheirCues) {
    const int soft = currencies->SoftCurrency(), tickets = currencies->TicketCurrency();
    int flown = 0;
    // Sums the values the event carries, to show that the cheat takes the path with the visible
    // cue and does not just raise the balance.
    currencies->onSoftCurrencyAddedFromPosition.Add([&](eng::Vector3, int value) { flown += value; });
    CheatMethodInvoker::Invoke(CheatMethodInvokeInfo("39a0fae8-dce4-4be3-bd17-97a45e174383",
                                                     "8cf3c1ed-6e9a-48ca-8e21-0739d4830afb", {int32_t{100}}));
    // The class GUID is in capitals this time, so the lookup must not depend on letter case.
    CheatMethodInvoker::Invoke(CheatMethodInvokeInfo("39A0FAE8-DCE4-4BE3-BD17-97A45E174383",
                                                     "472f215e-1d41-406a-9b17-e994a5337011", {int32_t{3}}));
    EXPECT_EQ(currencies->SoftCurrency(), soft + 100);
    EXPECT_EQ(currencies->TicketCurrency(), tickets + 3);
    EXPECT_EQ(flown, 100);
}

TEST_F(GamePanels, UnlockingEverythingWithoutTheToggleLeavesTheCookingItemsOut) {
    auto* panel = Panel<ItemsCheatsUISection>("Items");
    panel->ignoreRecentlyUnlocked = Child<eng::Toggle>(*panel, "Ignore");
    panel->ignoreRecentlyUnlocked->SetIsOn(false);
    panel->gameObject()->SetActive(true);
    // Harvested produce is both a gardening item and a cooking ingredient: gardening gives it.
    std::vector<std::shared_ptr<SellablePartnerItemData>> cooking;
    const auto garden = catalogues->gardening->AllRecords();
    // Drops the records that gardening has too. Left in, they would raise the count when gardening
    // is unlocked, and the check that cooking is untouched would fail.
    for (const auto& record : catalogues->cooking->AllRecords())
        if (std::none_of(garden.begin(), garden.end(),
                         [&](const auto& g) { return g->InventoryUniqueID() == record->InventoryUniqueID(); }))
            cooking.push_back(record);
    // A new game already owns some ingredients, so the later counts are compared with this number
    // and not with 0. The ASSERT makes sure that something is left to unlock; otherwise the checks
    // would pass without proving anything.
    const int startingIngredients = OwnedCount(cooking);
    ASSERT_LT(startingIngredients, static_cast<int>(cooking.size()));

    panel->UnlockAll();
    EXPECT_EQ(OwnedCount(cooking), startingIngredients);
    const auto hair = catalogues->hair->AllRecords();
    EXPECT_EQ(OwnedCount(hair), static_cast<int>(hair.size()));
    EXPECT_EQ(results, std::vector<std::string>{"DONE"});

    // The same call with the toggle on now takes in the cooking items as well.
    panel->ignoreRecentlyUnlocked->SetIsOn(true);
    panel->UnlockAll();
    EXPECT_EQ(OwnedCount(cooking), static_cast<int>(cooking.size()));

    // The reset concerns cooking alone: the hair items unlocked above must stay owned.
    panel->ResetCookinggData();   // back to the ingredients every new game starts with
    EXPECT_EQ(OwnedCount(cooking), startingIngredients);
    EXPECT_EQ(OwnedCount(hair), static_cast<int>(hair.size()));
}

TEST_F(GamePanels, DeletingThePicturesSaysToWaitThenThatItIsDone) {
    // The fixture sets up no picture manager, so the test adds one and hands it to the databases
    // before the panel needs it.
    auto* pictures = eng::GameObject::Create("Pictures", refs->gameObject())->AddComponent<PictureDatabaseManager>();
    databases->pictureDatabaseManager = pictures;
    auto* panel = Panel<AlbumCheatsUISection>("Album");
    panel->gameObject()->SetActive(true);
    // Deleting goes on after the call returns. The first report is there at once, the second comes
    // while the engine is stepped, so a check for both right here would fail.
    panel->DeletePhotoboothPicturesData();
    EXPECT_EQ(results, std::vector<std::string>{"#### WAIT ####"});
    ASSERT_TRUE(engine->StepUntil([&] { return results.size() == 2; }, 100));
    EXPECT_EQ(results.back(), "### DONE ###");
    EXPECT_TRUE(pictures->GetPhotoboothPictureDataList().PhotoboothPictureList.empty());
}

// Settling before and after means that the scene names are read from a stack at rest. The reload
// must leave MainRoom as its one entry, not put a second copy on top, and it gives no report.
TEST_F(GamePanels, TheItemsPanelReloadsTheMainRoomAsTheOnlyScene) {
    auto* panel = Panel<ItemsCheatsUISection>("Items");
    panel->gameObject()->SetActive(true);
    ASSERT_TRUE(Settle());
    panel->ReloadMainRoomScene();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainRoom"});
    EXPECT_TRUE(results.empty());
}

// The game's remote cheat as a tester sends it: pushed to the QA device, signed for it.
class PushedGameCheat : public GamePanels {
protected:
    // The signature is made over this text, so the same string has to be signed and redeemed; a
    // changed space would already make it another bundle. It calls the method that the direct
    // invocation uses for soft currency, with 100.
    static constexpr const char* Bundle =
        R"({"Variables":[],"Methods":[{"classGUID":"39a0fae8-dce4-4be3-bd17-97a45e174383",)"
        R"("methodGUID":"8cf3c1ed-6e9a-48ca-8e21-0739d4830afb","parameters":[{"type":"System.Int32","value":"100"}]}]})";
    // The service is started last. Before that its counts are reset, the test key's public half is
    // put in place so that signatures made with `key` are accepted, and the device's own
    // identifier is stored under QAMenuKey, which marks it as the QA device.
    void SetUp() override {
        GamePanels::SetUp();
        CheatsManager::ResetForTests();
        CheatGate::UsePublicKeyForTests(key.PublicBase64());
        eng::PlayerPrefs::SetString(CheatsManager::QAMenuKey, eng::DeviceInfo::UniqueIdentifier());
        StartService();
    }
    // The test key is set for the whole process, so it is withdrawn here; later tests would
    // otherwise check signatures against it.
    void TearDown() override {
        CheatGate::UsePublicKeyForTests(std::nullopt);
        CheatsManager::ResetForTests();
        GamePanels::TearDown();
    }
    // Kept apart from SetUp so that the restart test can start the service a second time. The
    // template ignores the press callback, as no test here opens the menu with the button.
    void StartService() {
        auto* cheats = eng::GameObject::Create("Cheats")->AddComponent<CheatsManager>();
        cheats->MenuToShow = eng::GameObject::Create("Menu");
        cheats->buttonTemplate = [](eng::GameObject& parent, std::function<void()>) {
            return eng::GameObject::Create("CheatsButton", &parent);
        };
        cheats->Init();
    }
    // The two steps give work that is put off to a later frame the time to run, so a test can
    // check the outcome right after the call. Without a signature the push goes in unsigned.
    void Push(const std::optional<std::string>& signature) {
        PushedCheats::Redeem(Bundle, std::string("qa-coins"), signature);
        engine->Step();
        engine->Step();
    }
    devtest::TestKey key{7};
};

TEST_F(PushedGameCheat, SignedForTheQADeviceItGivesTheCurrencyOnceAndBothStayAfterARestart) {
    const int before = currencies->SoftCurrency();
    Push(key.SignCheat(eng::DeviceInfo::UniqueIdentifier(), Bundle, "qa-coins"));
    EXPECT_EQ(currencies->SoftCurrency(), before + 100);
    EXPECT_EQ(CheatsManager::GetCheatUses("qa-coins"), 1);
    // The save must be written before the resets below, or the currency would be lost with the
    // state in memory.
    ASSERT_TRUE(SaveManager::Serialize());

    // A restart: the save and the use counts are read again from the device's store.
    CheatsManager::ResetForTests();
    SaveManager::ResetForTests();
    InventoryDatabase::ResetForTests();
    eng::DataAssets::UnloadAll();
    // Read from a newly loaded item and not through `currencies`, which still holds the item
    // objects from before the reset.
    EXPECT_EQ(Currency("cur-soft")->GetAmount(), before + 100);
    StartService();
    EXPECT_EQ(CheatsManager::GetCheatUses("qa-coins"), 1);
}

// Pushes waiting on the backend come in while the game starts: they wait for it, then apply in turn.
TEST_F(PushedGameCheat, PushedBeforeTheGameIsReadyItWaitsAndThenGivesTheCurrencyOnce) {
    const int before = currencies->SoftCurrency();
    PushedCheats::HoldUntilReady();
    Push(key.SignCheat(eng::DeviceInfo::UniqueIdentifier(), Bundle, "qa-coins"));
    // An unsigned push is held like a signed one, so two are waiting. Whether a push is valid is
    // decided when it is released, not when it comes in.
    Push(std::nullopt);
    EXPECT_EQ(currencies->SoftCurrency(), before);
    EXPECT_EQ(CheatsManager::GetCheatUses("qa-coins"), 0);
    EXPECT_EQ(PushedCheats::Waiting(), 2u);

    PushedCheats::Ready();
    engine->Step();
    EXPECT_EQ(currencies->SoftCurrency(), before + 100);   // the unsigned one is dropped as it would be at once
    EXPECT_EQ(CheatsManager::GetCheatUses("qa-coins"), 1);
    EXPECT_EQ(PushedCheats::Waiting(), 0u);

    // Once the game is ready, a push applies as it comes.
    Push(key.SignCheat(eng::DeviceInfo::UniqueIdentifier(), Bundle, "qa-coins"));
    // The same bundle under the same name works again: the use count goes from 1 to 2 and the
    // currency rises by another 100.
    EXPECT_EQ(currencies->SoftCurrency(), before + 200);
    EXPECT_EQ(CheatsManager::GetCheatUses("qa-coins"), 2);
}

// Holding anew empties the queue. The push is correctly signed, so if it were still waiting, Ready
// would apply it and the balance would rise by 100.
TEST_F(PushedGameCheat, ANewStartForgetsThePushesAnEarlierOneHeld) {
    const int before = currencies->SoftCurrency();
    PushedCheats::HoldUntilReady();
    Push(key.SignCheat(eng::DeviceInfo::UniqueIdentifier(), Bundle, "qa-coins"));
    PushedCheats::HoldUntilReady();
    PushedCheats::Ready();
    engine->Step();
    EXPECT_EQ(currencies->SoftCurrency(), before);
    EXPECT_EQ(CheatsManager::GetCheatUses("qa-coins"), 0);
}

// A case sets two things: whether this device is the QA device, and for whom the push is signed. A
// null `signedFor` sends no signature, an empty one signs for the running device, and other text
// signs for the device of that name.
struct RefusedPush {
    const char* name;
    bool qaDevice;
    const char* signedFor;   // nullptr: unsigned
};
void PrintTo(const RefusedPush& c, std::ostream* os) { *os << c.name; }

class RefusedGameCheat : public PushedGameCheat, public ::testing::WithParamInterface<RefusedPush> {};

TEST_P(RefusedGameCheat, ChangesNothing) {
    // Stores a foreign identifier in place of the one written by SetUp, so this device is no
    // longer the QA device even when the signature is right for it.
    if (!GetParam().qaDevice) eng::PlayerPrefs::SetString(CheatsManager::QAMenuKey, "another-device");
    const std::string device = GetParam().signedFor ? GetParam().signedFor : "";
    const int before = currencies->SoftCurrency();
    Push(GetParam().signedFor ? std::optional<std::string>(key.SignCheat(device.empty() ? eng::DeviceInfo::UniqueIdentifier() : device, Bundle, "qa-coins"))
                              : std::nullopt);
    EXPECT_EQ(currencies->SoftCurrency(), before);
    EXPECT_EQ(CheatsManager::GetCheatUses("qa-coins"), 0);
    // No stored use counts at all is as good as counts without this name, so HasKey is asked first
    // and the text is searched just when there is one.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(CheatsManager::CheatUsesKey) &&
                 eng::PlayerPrefs::GetString(CheatsManager::CheatUsesKey).find("qa-coins") != std::string::npos);
}

// Each case breaks one condition and keeps the other. The first two run on the QA device with no
// signature or with a foreign one; the last has a matching signature on a device that is not the
// QA device.
INSTANTIATE_TEST_SUITE_P(Table, RefusedGameCheat,
                         ::testing::Values(RefusedPush{"Unsigned", true, nullptr},
                                           RefusedPush{"SignedForAnotherDevice", true, "another-device"},
                                           RefusedPush{"OnAnotherDevice", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePanels, TheGamesCheatClassIsInTheRegistryOnce) {
    // SetUp has registered the class already, so this second call must not add another entry.
    RegisterGameCheats();
    int found = 0;
    for (const CheatClass* cheatClass : CheatSystemUtility::GetAllCheatClasses())
        found += cheatClass->attribute.GUID == "39a0fae8-dce4-4be3-bd17-97a45e174383" ? 1 : 0;
    EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace bm::test

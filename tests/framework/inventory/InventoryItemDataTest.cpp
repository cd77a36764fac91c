/*
 * Checks how an inventory item turns its stored record, a JSON text in a saved variable, into
 * amount, unlock date and flags. Each test fetches an item by name, changes it through its setters
 * and then reads either the item or the saved text behind it. The items differ in what matters: a
 * limit of one, no limit plus an older amount variable, a default amount, and no stored record at
 * all. The clock of the base fixture is fixed, so dates can be compared as text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "framework/inventory/InventoryDatabase.h"
#include "framework/inventory/InventoryItemStoredDataInitializator.h"
#include "framework/save/SaveManager.h"
#include "framework/utils/InvariantDate.h"
#include "tests/framework/inventory/InventoryTestSupport.h"

namespace bm::test {
namespace {

// The values have no meaning of their own; they must differ from one another and be the same in
// the definitions and in the items.
constexpr const char* TopGuid = "0a6f7e10-2b1c-4d3e-8f90-a1b2c3d4e501";
constexpr const char* GemGuid = "0a6f7e10-2b1c-4d3e-8f90-a1b2c3d4e502";
constexpr const char* OldGemGuid = "0a6f7e10-2b1c-4d3e-8f90-a1b2c3d4e503";
constexpr const char* TicketGuid = "0a6f7e10-2b1c-4d3e-8f90-a1b2c3d4e504";

class InventoryItem : public InventoryWorld {
protected:
    void SetUp() override {
        InventoryWorld::SetUp();
        // The first three variables are JSON text records with the default "{}". The last is a
        // plain integer that holds Gem's amount from before it had a record.
        WriteDefinitions({StoredDefinition(TopGuid, 2300001), StoredDefinition(GemGuid, 4200001),
                          StoredDefinition(TicketGuid, 4200002),
                          Definition(OldGemGuid, "Currencies", "Currencies_Gem", 0, "0")});
        nlohmann::json gem = Item(4200001, "cur-gem", "Gem", GemGuid);
        gem["hasUnlimitedAmount"] = true;
        // Links Gem to the integer variable as well as to its record, so both can contribute to
        // its amount.
        gem["amountSmVariableID"] = OldGemGuid;
        // Ticket is limited to 50 and has a default of 10, so it can show both clamping and the
        // default.
        nlohmann::json ticket = Item(4200002, "cur-ticket", "Ticket", TicketGuid, 50);
        ticket["hasDefaultValue"] = true;
        ticket["defaultValue"] = 10;
        WriteDatabase({{{"id", 1}, {"uniqueID", "inv-tops"}, {"dataName", "TopClothing"}, {"inventoryType", 23},
                        {"items", {Item(2300001, "top-1", "Striped Top", TopGuid)}}},
                       {{"id", 2}, {"uniqueID", "inv-cur"}, {"dataName", "Currencies"}, {"inventoryType", 42},
                        {"items", {gem, ticket, Item(4200003, "cur-none", "Nothing", "")}}}});
    }
    static std::shared_ptr<InventoryItemData> ItemNamed(const char* name) {
        auto item = InventoryDatabase::GetItemByName(name);
        // EXPECT rather than ASSERT, because fatal assertions need a function returning void. On
        // failure the name is reported and null is still returned to the caller.
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
};

// The limit is 1 and the floor is 0: 5 becomes 1 and -3 becomes 0. Listeners get those results,
// not the numbers passed in.
TEST_F(InventoryItem, AmountIsClampedToTheTopAndTheCallbackCarriesTheClampedValue) {
    auto top = ItemNamed("Striped Top");
    std::vector<int32_t> raised;
    top->AmountChanged([&raised](int32_t amount) { raised.push_back(amount); });

    top->SetAmount(5);
    EXPECT_EQ(top->GetAmount(), 1);
    top->SetAmount(-3);
    EXPECT_EQ(top->GetAmount(), 0);
    EXPECT_EQ(raised, (std::vector<int32_t>{1, 0}));
}

// The comparison is on the whole text, so a renamed, added or reordered member fails here. One
// amount write stores all the members, including flags that nobody set.
TEST_F(InventoryItem, StoredRecordHoldsItsMembersInOrder) {
    auto top = ItemNamed("Striped Top");
    EXPECT_EQ(StoredText(TopGuid), "{}") << "nothing stored before the first write";
    top->SetAmount(5);
    EXPECT_EQ(StoredText(TopGuid),
              R"({"amount":1,"firstUnlockDate":"03/05/2024 09:30:00","isRecentlyUnlock":false,"usedInPhotobooth":false})");
    const VariableBase* definition = SaveManager::GetPersistentVariableBase(top->GetStoredDataSMVariableGUID());
    ASSERT_NE(definition, nullptr);
    // The full path is the collection and the variable name joined by a colon.
    EXPECT_EQ(definition->FullPath(), "InventoryStoredData:" + top->GetStoredDataSMVariableName());
}

// The stamp belongs to the first write, not to the first amount above zero. Writing 0 at 09:30
// sets it, and writing 1 an hour later leaves it alone.
TEST_F(InventoryItem, FirstAmountWriteStampsTheDateOnceEvenForZero) {
    auto top = ItemNamed("Striped Top");
    EXPECT_EQ(top->GetFirstUnlockDate(), "");
    top->SetAmount(0);
    EXPECT_EQ(top->GetFirstUnlockDate(), "03/05/2024 09:30:00");
    AdvanceClock(3600);
    top->SetAmount(1);
    EXPECT_EQ(top->GetFirstUnlockDate(), "03/05/2024 09:30:00");
}

TEST_F(InventoryItem, FirstUnlockDateReadsBackAsTheGameTimeItWasWrittenAt) {
    auto top = ItemNamed("Striped Top");
    const eng::DateTime written = NTimeManager::CurrentTime();
    top->SetAmount(1);
    const std::optional<eng::DateTime> read = InvariantDate::Parse(top->GetFirstUnlockDate());
    ASSERT_TRUE(read.has_value());
    // The text stops at whole seconds, so the expected time is rebuilt from its parts down to the
    // second.
    EXPECT_EQ(*read, eng::DateTime(written.Year(), written.Month(), written.Day(), written.Hour(), written.Minute(),
                                   written.Second()));
}

// Before any write the amount comes from the old variable, here 7. SetAmount(3) must also zero
// that variable: were the 7 left in place and still counted, the item would not read 3.
TEST_F(InventoryItem, OldAmountVariableCountsUntilTheFirstWriteClearsIt) {
    SaveManager::SetPersistentVariable<int32_t>(eng::Guid::Parse(OldGemGuid).value(), 7);
    auto gem = ItemNamed("Gem");
    EXPECT_EQ(gem->GetAmount(), 7);
    gem->SetAmount(3);
    EXPECT_EQ(gem->GetAmount(), 3);
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(eng::Guid::Parse(OldGemGuid).value(), -1), 0);
}

// A stored 0 cannot be told from "never set" through GetAmount: after SetAmount(0) Ticket still
// reads its default of 10. Any caller that wants to use such an item up has to know this.
TEST_F(InventoryItem, DefaultValueStandsForAStoredZero) {
    auto ticket = ItemNamed("Ticket");
    EXPECT_EQ(ticket->GetAmount(), 10);
    EXPECT_TRUE(ticket->IsUnlocked());
    ticket->SetAmount(0);
    EXPECT_EQ(ticket->GetAmount(), 10);
    ticket->SetAmount(4);
    EXPECT_EQ(ticket->GetAmount(), 4);
}

struct TopAmountCase {
    const char* name;
    int32_t newTop;
    bool unlimited;
    int32_t expected;
};
void PrintTo(const TopAmountCase& c, std::ostream* os) { *os << c.name; }
// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from InventoryItem.
class InventoryTopAmount : public InventoryItem, public ::testing::WithParamInterface<TopAmountCase> {};

// Ticket starts at 5. A limit of 3 cuts it to 3, the same limit on an unlimited item leaves 5, and
// a limit of 9 does not raise it. The listener is added after SetAmount, so the zero count refers
// to SetTopAmount alone: a lowered limit changes the amount without raising the callback.
TEST_P(InventoryTopAmount, LoweredTopClampsOnlyWhenLimited) {
    const TopAmountCase c = GetParam();
    auto ticket = ItemNamed("Ticket");
    ticket->SetAmount(5);
    int raised = 0;
    ticket->AmountChanged([&raised](int32_t) { ++raised; });
    ticket->SetTopAmount(c.newTop, c.unlimited);
    EXPECT_EQ(ticket->GetAmount(), c.expected);
    EXPECT_EQ(ticket->TopAmount(), c.newTop);
    EXPECT_EQ(ticket->HasUnlimitedAmount(), c.unlimited);
    EXPECT_EQ(raised, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, InventoryTopAmount,
                         ::testing::Values(TopAmountCase{"Limited", 3, false, 3}, TopAmountCase{"Unlimited", 3, true, 5},
                                           TopAmountCase{"Raised", 9, false, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two billion still fits in int32_t, whose maximum is 2147483647. Ticket shows that a limited item
// can be consumable too, with its limit of 50; Striped Top, limited to 1, is not.
TEST_F(InventoryItem, UnlimitedItemTakesAnyAmountAndIsConsumable) {
    auto gem = ItemNamed("Gem");
    gem->SetAmount(2000000000);
    EXPECT_EQ(gem->GetAmount(), 2000000000);
    EXPECT_TRUE(gem->IsConsumable());
    EXPECT_FALSE(ItemNamed("Striped Top")->IsConsumable());
    EXPECT_TRUE(ItemNamed("Ticket")->IsConsumable());
}

TEST_F(InventoryItem, FlagsAreSavedAndReadBackAfterARestart) {
    auto top = ItemNamed("Striped Top");
    top->SetIsRecentlyUnlock(true);
    top->StoredData().Values()->UsedInPhotobooth(true);
    top->SetAmount(1);
    SaveManager::Serialize();

    // Plays a restart: the data files and the serialized save remain while the loaded state is
    // dropped, and Initialize then reads the records as at startup.
    SaveManager::ResetForTests();
    InventoryDatabase::ResetForTests();
    eng::DataAssets::UnloadAll();
    InventoryItemStoredDataInitializator::Initialize();
    auto again = ItemNamed("Striped Top");
    // `top` is still held, so its address cannot be reused; a different pointer proves that the
    // item was loaded anew.
    ASSERT_NE(again.get(), top.get());
    // Asked before the getters below, so the values must have come from Initialize and not from a
    // read on demand.
    EXPECT_TRUE(again->StoredData().HasValues()) << "read at start";
    EXPECT_TRUE(again->GetIsRecentlyUnlock());
    EXPECT_TRUE(again->StoredData().Values()->UsedInPhotobooth());
    EXPECT_EQ(again->GetAmount(), 1);
}

TEST_F(InventoryItem, ItemWithoutStoredDataIdLogsOnEveryReadAndKeepsNoState) {
    auto none = ItemNamed("Nothing");
    EXPECT_EQ(none->GetAmount(), 0);
    none->SetAmount(1);
    EXPECT_EQ(none->GetAmount(), 0);
    // Three calls, three errors: read, write, read. The odd spelling is part of the logged text
    // that is searched for.
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Inventory Item stored data json cloudn't be empty."), 3);
}

// A damaged record counts as an empty one, so the amount is 0. The warning names the variable,
// which is enough to find it.
TEST_F(InventoryItem, UnreadableStoredRecordStartsEmptyWithAWarning) {
    SaveManager::SetPersistentVariable<std::string>(eng::Guid::Parse(TopGuid).value(), std::string("{not json"));
    auto top = ItemNamed("Striped Top");
    EXPECT_EQ(top->GetAmount(), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "InventoryItemStoredData_2300001"), 1);
    EXPECT_EQ(log->Count("{not json"), 0) << "the save's text is not logged";
}

TEST_F(InventoryItem, ReviewDescribesTheStoredAndTheOldVariables) {
    std::optional<VariableRev> old;
    const VariableRev stored = ItemNamed("Gem")->GetStoredDataSMVariableForReview(old);
    EXPECT_EQ(stored.collectionName, "InventoryStoredData");
    EXPECT_EQ(stored.variableName, "InventoryItemStoredData_4200001");
    EXPECT_EQ(stored.defValueString, "{}");
    EXPECT_EQ(stored.typeData, PersistentTypeData::TypeData::String);
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(old->collectionName, "Currencies");
    EXPECT_EQ(old->variableName, "Currencies_Gem");
    EXPECT_EQ(old->typeData, PersistentTypeData::TypeData::Int);
    EXPECT_EQ(old->idVariable, eng::Guid::Parse(OldGemGuid).value());

    // `old` still holds Gem's variable here, so this also shows that the call clears the argument
    // for an item without an older variable.
    ItemNamed("Striped Top")->GetStoredDataSMVariableForReview(old);
    EXPECT_FALSE(old.has_value());
}

}  // namespace
}  // namespace bm::test

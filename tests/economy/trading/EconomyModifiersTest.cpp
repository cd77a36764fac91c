/*
 * Checks what economy modifiers do to prices and when their hour, day, date and variable
 * conditions hold. The first tests drive modifier objects directly, and the calendar ones move the
 * game clock with SetNow before they evaluate. The Precedence tests go through the store instead:
 * they put modifiers on the product, the store and the vault, then ask for price, availability and
 * the offered list. All of those modifiers sit on catalogue objects that SetUp writes afresh for
 * each test, so a test may change them freely.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/economy/trading/TradingTestSupport.h"

namespace bm::test {
namespace {

// One row of the price table. The flag chooses which modifier field receives the amount: a sum to
// add to each cost, or a factor to multiply it by.
struct PriceCase {
    const char* name;
    std::vector<double> costs;
    bool additive;
    double amount;
    std::vector<double> expected;
};
// GoogleTest finds this overload by argument lookup and prints the row's name on a failure instead
// of its raw bytes.
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }
class ModifierPrices : public ::testing::TestWithParam<PriceCase> {};

TEST_P(ModifierPrices, AreTruncatedTowardZero) {
    const PriceCase& c = GetParam();
    NEconomyModifier modifier;
    modifier.costAdditive = c.additive;
    // The amount is narrowed to float, as the modifier stores it. 0.7 as a float lies slightly
    // below 0.7, so a product with 100 taken in double and then truncated would give 69. The table
    // expects 70, which holds when the product is rounded to float before the cut.
    if (c.additive) modifier.costAdditiveAmount = static_cast<float>(c.amount);
    else modifier.costPriceMultiplier = static_cast<float>(c.amount);
    // Exact comparison of doubles is sound here because truncated prices are whole numbers.
    EXPECT_EQ(modifier.GetPrices(c.costs), c.expected);
}
// Worked rows: 15 * 0.75 = 11.25 gives 11, and 15 - 2.5 = 12.5 gives 12. The last row tells
// truncation from rounding down: 1 - 2.5 = -1.5 gives -1, not -2. It also shows that a negative
// price is not raised to zero.
INSTANTIATE_TEST_SUITE_P(Table, ModifierPrices,
                         ::testing::Values(PriceCase{"Multiplied", {100, 15}, false, 0.75, {75, 11}},
                                           PriceCase{"Added", {100, 15}, true, -2.5, {97, 12}},
                                           PriceCase{"Halved", {19}, false, 0.5, {9}},
                                           PriceCase{"AsTheDesignerWroteIt", {100}, false, 0.7, {70}},
                                           PriceCase{"NegativeTowardZero", {1}, true, -2.5, {-1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The calendar rules need the game clock and nothing else.
class Calendar : public TradingWorld {};

// A hit is kept in finishDate and a miss in retryDate, so both the answer and the time it stays
// valid are checked.
TEST_F(Calendar, AnHourRangeCachesToTheEndOfItsLastHourAndAMissUntilTheNextHour) {
    NTimeModifier hours;
    hours.AddHours(9, 17);
    const eng::DateTime half = eng::DateTime(2024, 3, 5, 17, 30, 0);
    SetNow(half);
    // The last hour belongs to the range: 9 to 17 still holds at 17:30 and ends at 17:59:59.
    EXPECT_TRUE(hours.Evaluate(half));
    EXPECT_EQ(hours.finishDate, eng::DateTime(2024, 3, 5, 17, 59, 59));
    EXPECT_EQ(hours.TicksToConclude(half), eng::TimeSpan::FromSeconds(29 * 60 + 59));

    // A new modifier is needed, since the first one already carries a cached hit up to 17:59:59.
    NTimeModifier fresh;
    fresh.AddHours(9, 17);
    const eng::DateTime six = eng::DateTime(2024, 3, 5, 18, 0, 0);
    SetNow(six);
    EXPECT_FALSE(fresh.Evaluate(six));
    EXPECT_EQ(fresh.retryDate, eng::DateTime(2024, 3, 5, 19, 0, 0));
    // The cached miss stands until the retry time, even for a range that now holds; then it is tested again.
    ASSERT_TRUE(fresh.ChangeHours(0, 9, 20));
    EXPECT_FALSE(fresh.Evaluate(eng::DateTime(2024, 3, 5, 18, 30, 0)));
    // One second past the retry time of 19:00:00, so the cached miss no longer applies and the
    // widened range 9 to 20 is what gets tested.
    const eng::DateTime later = eng::DateTime(2024, 3, 5, 19, 0, 1);
    SetNow(later);
    EXPECT_TRUE(fresh.Evaluate(later));
    EXPECT_EQ(fresh.finishDate, eng::DateTime(2024, 3, 5, 20, 59, 59));
}

struct DayCase {
    int day;   // of March 2024: the 3rd is a Sunday
    bool holds;
};
void PrintTo(const DayCase& c, std::ostream* os) { *os << "March " << c.day; }
class WeekendRange : public Calendar, public ::testing::WithParamInterface<DayCase> {};

TEST_P(WeekendRange, SixToZeroIsSaturdayAndSunday) {
    const eng::DateTime when(2024, 3, GetParam().day, 12, 0, 0);
    SetNow(when);
    NTimeModifier days;
    // The range runs over the end of the week: 6 is Saturday and 0 is Sunday. A plain test of
    // first <= day <= last would match no day at all.
    days.AddDays(6, 0);
    EXPECT_EQ(days.Evaluate(when), GetParam().holds) << "March " << GetParam().day;
}
// Eight days in a row, from Saturday the 2nd to Saturday the 9th, so both edges of the weekend and
// every weekday are covered.
INSTANTIATE_TEST_SUITE_P(Week, WeekendRange,
                         ::testing::Values(DayCase{2, true}, DayCase{3, true}, DayCase{4, false}, DayCase{5, false},
                                           DayCase{6, false}, DayCase{7, false}, DayCase{8, false}, DayCase{9, true}));

struct DateCase {
    int year, month, day;
    bool holds;
};
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.year << "-" << c.month << "-" << c.day; }
class LeapDayRange : public Calendar, public ::testing::WithParamInterface<DateCase> {};

TEST_P(LeapDayRange, SixtyToSixtyIsOnlyTheTwentyNinthOfFebruary) {
    const DateCase& c = GetParam();
    const eng::DateTime when(c.year, c.month, c.day, 8, 0, 0);
    SetNow(when);
    NTimeModifier dates;
    // Day 60 is counted as in a leap year: 31 days of January plus 29 is 29 February. In 2023 the
    // 60th day is 1 March, yet that row expects false, so a common year must skip the number
    // instead of shifting it.
    dates.AddDates(60, 60);
    EXPECT_EQ(dates.Evaluate(when), c.holds) << c.year << "-" << c.month << "-" << c.day;
}
INSTANTIATE_TEST_SUITE_P(Years, LeapDayRange,
                         ::testing::Values(DateCase{2024, 2, 29, true}, DateCase{2024, 2, 28, false}, DateCase{2024, 3, 1, false},
                                           DateCase{2023, 2, 28, false}, DateCase{2023, 3, 1, false}));

TEST_F(Calendar, AModifierWithoutConditionsAlwaysApplies) {
    NEconomyModifier plain;
    EXPECT_TRUE(plain.Evaluate(eng::DateTime(2031, 7, 1)));
}

TEST_F(Calendar, AVariableConditionHoldsOnlyForAGuidThatNamesAVariable) {
    NVarModifier conditions;
    conditions.AddVariable("not a guid", operation::greater, "1");
    EXPECT_FALSE(conditions.Evaluate());
    // The guid has to name a real variable, because the first check shows that other text makes
    // the condition fail.
    const std::string stored = GuidOf(3);   // a text variable of the shell's definitions
    SaveManager::SetPersistentVariable<std::string>(eng::Guid::Parse(stored).value(), std::string("12"));
    NVarModifier greater;
    // The comparison is numeric: 12 > 5 holds, while as text "12" would sort before "5".
    greater.AddVariable(stored, operation::greater, "5");
    EXPECT_TRUE(greater.Evaluate());
    NVarModifier less;
    // An operand that cannot be read as a number makes the condition false.
    less.AddVariable(stored, operation::less, "not a number");
    EXPECT_FALSE(less.Evaluate());
}

// Store modifiers and vaults over the catalogue of TradingWorld; product 15 costs 19.
class Precedence : public TradingWorld {
protected:
    void SetUp() override {
        TradingWorld::SetUp();
        WriteCatalogue();
        product = &MutableProduct(15);
        // Vault modifiers are held by position in the store's offered list. Product 15 is third
        // there, so slot 2 must exist before Vault() is used.
        Shop()->modifiers.arrayModifiers.resize(3);
    }
    std::vector<NEconomyModifier>& Vault() { return Shop()->modifiers.arrayModifiers[2].modifiers; }
    std::vector<double> Price() { return Shop()->GetPrice(*product, NTimeManager::CurrentTime()); }
    bool Available() { return Shop()->IsAvailable(*product, NTimeManager::CurrentTime()); }
    ProductObject* product = nullptr;
};

TEST_F(Precedence, TheVaultGoesBeforeTheStoreAndTheStoreBeforeTheEntry) {
    product->modifiers = {Multiplier(0.9)};
    // 19 * 0.9 = 17.1, cut to 17. Each later level replaces the one below and does not multiply
    // with it: the store's half gives 9 from 9.5, where stacking would give 8.
    EXPECT_EQ(Price(), std::vector<double>{17});
    Shop()->storeModifier = {Multiplier(0.5)};
    EXPECT_EQ(Price(), std::vector<double>{9});
    Vault() = {Multiplier(2)};
    EXPECT_EQ(Price(), std::vector<double>{38});
    // Compares addresses: the store hands back the vault's own modifier, not a copy.
    EXPECT_EQ(Shop()->GetModifier(*product, NTimeManager::CurrentTime()), &Vault()[0]);
    // Another store's vault does not reach the entries it does not offer.
    EXPECT_EQ(TradingManager::GetStore("Other")->GetPrice(*product, NTimeManager::CurrentTime()), std::vector<double>{17});
}

TEST_F(Precedence, AnUnavailableStoreModifierGivesPlainCostsAndNoSale) {
    product->modifiers = {Multiplier(0.5)};
    // The second argument switches availability off. This modifier still outranks the product's
    // own, so neither its 0.1 nor the product's 0.5 touches the price.
    Shop()->storeModifier = {Multiplier(0.1, false)};
    EXPECT_EQ(Price(), std::vector<double>{19});
    EXPECT_FALSE(Available());
    const auto offered = Shop()->GetAvailableProducts(NTimeManager::CurrentTime());
    EXPECT_EQ(std::find(offered.begin(), offered.end(), product), offered.end());
}

TEST_F(Precedence, OfTwoOwnModifiersThePriceComesFromTheLastAndAvailabilityFromTheFirst) {
    product->modifiers = {Multiplier(0.5, false), Multiplier(2, true)};
    // Asked directly, the product gives 19 * 2 = 38 from its last modifier. The store checks
    // availability first and so answers 19 below.
    EXPECT_EQ(product->GetPurchasePrices(NTimeManager::CurrentTime()), std::vector<double>{38});
    EXPECT_FALSE(product->isAvailable(NTimeManager::CurrentTime()));
    EXPECT_EQ(Price(), std::vector<double>{19});   // the store sells it at plain cost while it is unavailable
    EXPECT_FALSE(Available());
}

TEST_F(Precedence, TheMasterSwitchWinsOverEveryModifierButTheStoresListFollowsThem) {
    product->available = false;
    Vault() = {Multiplier(1, true)};
    EXPECT_FALSE(Available());
    const auto offered = Shop()->GetAvailableProducts(NTimeManager::CurrentTime());
    EXPECT_NE(std::find(offered.begin(), offered.end(), product), offered.end());
}

TEST_F(Precedence, TheShownPriceIsWhatAPurchaseCharges) {
    Shop()->storeModifier = {Multiplier(0.5)};
    // Read before the purchase: 19 * 0.5 is shown as 9, and the balance must fall from 1000 to
    // 991.
    const double shown = Price()[0];
    ASSERT_TRUE(Shop()->buyProduct(product, 1));
    EXPECT_EQ(1000 - Entry(0)->GetAmount(), static_cast<int>(shown));
}

}  // namespace
}  // namespace bm::test

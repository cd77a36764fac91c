/*
 * Drives a currency bar controller and checks what a player would see: grouped numbers, texts that
 * count up, icon flights, a squashing or shaking counter. The fixture builds the bar inactive,
 * fills its fields, activates it, runs one frame and then sends the data-loaded event; the tests
 * rely on that order having finished. After that they change balances through the currency manager
 * or the controller and read the result from the texts, the button's rectangle and the recorded
 * flights. Icons do not move by themselves here, so a test that needs an arrival calls Land.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "economy/currencies/CurrencyUIController.h"
#include "framework/ui/QuarnButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/economy/EconomyTestSupport.h"

namespace bm::test {
namespace {

struct FormatCase {
    int value;
    const char* shown;
};
// The test framework finds this overload through the namespace of FormatCase and prints the number
// in a failure message instead of the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value; }
class BalanceText : public ::testing::TestWithParam<FormatCase> {};
TEST_P(BalanceText, SeparatesThousandsAndKeepsOneDigit) {
    EXPECT_EQ(CurrencyUIController::FormatBalance(GetParam().value), GetParam().shown);
}
// 999 and 1234 sit on the two sides of the first separator. -1234 shows that the sign is not
// counted as a digit, and 2147483647 is the largest 32-bit value.
INSTANTIATE_TEST_SUITE_P(Table, BalanceText,
                         ::testing::Values(FormatCase{0, "0"}, FormatCase{7, "7"}, FormatCase{999, "999"}, FormatCase{1234, "1,234"},
                                           FormatCase{1000000, "1,000,000"}, FormatCase{-1234, "-1,234"},
                                           FormatCase{2147483647, "2,147,483,647"}));

// The bar with two texts per counter and a button each at (100, 50); icon flights are recorded and
// land at once when a test says so.
class CurrencyCounters : public CurrencyWorld {
protected:
    // One request for flying icons. The end callback belongs to the last icon and the interval
    // callback to each icon before it; either may be empty.
    struct Flight {
        int steps;
        std::string sprite;
        CurrencyUIController::Callback end, interval;
    };
    void SetUp() override {
        CurrencyWorld::SetUp();
        eng::GameObject* bar = eng::GameObject::Create("CurrencyBar");
        // The bar stays inactive until its fields are filled, so the controller is enabled with
        // its sprites, buttons, texts and load event in place.
        bar->SetActive(false);
        counters = bar->AddComponent<CurrencyUIController>();
        counters->softCurrencySprite = "Icons/Currencies/Soft";
        counters->ticketCurrencySprite = "Icons/Currencies/Ticket";
        counters->softCurrencyButton = Button(bar, "Soft");
        counters->ticketsButton = Button(bar, "Tickets");
        // Two texts per counter make it visible when only the first one is written.
        for (int i = 0; i < 2; ++i) {
            counters->softTMP.push_back(eng::GameObject::Create("SoftText", bar)->AddComponent<eng::Text>());
            counters->ticketTMP.push_back(eng::GameObject::Create("TicketText", bar)->AddComponent<eng::Text>());
        }
        // Stands in for the real icon animation: it stores the request with its callbacks and
        // moves nothing. The delay check runs for each flight that a test in this suite causes.
        counters->iconFlights = [this](int steps, eng::Vector3, const std::string& sprite, eng::Transform*, float delay,
                                       CurrencyUIController::Callback end, CurrencyUIController::Callback interval) {
            EXPECT_FLOAT_EQ(delay, 0.05f);
            flights.push_back({steps, sprite, std::move(end), std::move(interval)});
        };
        counters->onGameDataLoaded = &dataLoaded;
        // Written before the bar is active, so the tests start from 1,234 soft while the tickets
        // stay at 0.
        currencies->SoftCurrency(1234);
        bar->SetActive(true);
        engine->Step();
        dataLoaded.Send();
    }
    QuarnButton* Button(eng::GameObject* parent, const char* name) {
        eng::GameObject* object = eng::GameObject::Create(name, parent);
        // A place other than the origin, so the shake test can tell a return to the counter's own
        // position from a reset to zero.
        object->AddComponent<eng::RectTransform>()->anchoredPosition = {100.f, 50.f};
        return object->AddComponent<QuarnButton>();
    }
    // Lands the flight's icons in order and counts the arrivals that squash the counter.
    static int Land(const Flight& flight) {
        // With ten steps, indices 0 to 8 call the interval callback and index 9 calls the end
        // callback. An empty callback is skipped and not counted, so the result tells which of the
        // two were set.
        int squashes = 0;
        for (int i = 0; i < flight.steps; ++i) {
            const auto& arrival = i + 1 == flight.steps ? flight.end : flight.interval;
            if (arrival) {
                arrival();
                ++squashes;
            }
        }
        return squashes;
    }
    std::vector<std::string> SoftTexts() const { return {counters->softTMP[0]->text, counters->softTMP[1]->text}; }
    // The rectangle of the button's own object, which is the part that moves when the counter
    // shakes.
    eng::RectTransform& SoftRect() const { return *counters->softCurrencyButton->gameObject()->GetComponent<eng::RectTransform>(); }

    CurrencyUIController* counters = nullptr;
    std::vector<Flight> flights;
};

TEST_F(CurrencyCounters, TheLoadedBalancesShowInEveryTextWhenTheGameDataHasLoaded) {
    EXPECT_TRUE(counters->Initialized());
    EXPECT_EQ(SoftTexts(), (std::vector<std::string>{"1,234", "1,234"}));
    // No ticket balance was written in SetUp, so the second ticket text shows the formatted zero.
    EXPECT_EQ(counters->ticketTMP[1]->text, "0");
    dataLoaded.Send();   // a second load changes nothing
    EXPECT_EQ(SoftTexts()[1], "1,234");
}

TEST_F(CurrencyCounters, ABalanceChangeCountsUpInATenthOfASecond) {
    currencies->SoftCurrency(3234);   // from 1,234 the count starts at once, one frame (0.05 s) of the way
    // Half of the way: 1,234 + 2,000 x 0.05 / 0.1 = 2,234. The next frame completes the tenth of a
    // second.
    EXPECT_EQ(SoftTexts()[0], "2,234");
    engine->Step();
    EXPECT_EQ(SoftTexts(), (std::vector<std::string>{"3,234", "3,234"}));
}

TEST_F(CurrencyCounters, AddingTwentyFiveFliesTenIconsThatSquashNineTimes) {
    currencies->AddSoftCurrencyFromCanvas({10.f, 20.f, 0.f}, 25);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].steps, 10);
    EXPECT_EQ(flights[0].sprite, "Icons/Currencies/Soft");
    // Nine arrivals out of ten steps mean that the interval callback is set and the end callback
    // is empty, because the last icon is the one that calls the end.
    EXPECT_EQ(Land(flights[0]), 9);
}

TEST_F(CurrencyCounters, AddingOneFliesOneIconThatSquashesOnLanding) {
    currencies->AddTicketCurrencyFromCanvas({}, 1);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].steps, 1);
    EXPECT_EQ(flights[0].sprite, "Icons/Currencies/Ticket");
    // With a single icon the interval callback is never reached, so here the end callback has to
    // carry the squash.
    EXPECT_EQ(Land(flights[0]), 1);
    eng::Transform& button = counters->ticketsButton->transform();
    // Land has already run the callback, so the squash is under way after 0.05 s. A further 0.2 s
    // must bring both axes back to exactly 1.
    engine->StepFor(0.05);
    EXPECT_NE(button.localScale.x, 1.f);   // squashing
    engine->StepFor(0.2);
    EXPECT_FLOAT_EQ(button.localScale.x, 1.f);
    EXPECT_FLOAT_EQ(button.localScale.y, 1.f);
}

TEST_F(CurrencyCounters, ADropShakesTheCounterDownByTwentyOverAQuarterSecond) {
    // From 1,234 to 1,300 is a rise. The 0.3 s outlast a shake, so the position is back at rest
    // before the drop begins.
    currencies->SoftCurrency(1300);
    engine->StepFor(0.3);
    EXPECT_FLOAT_EQ(SoftRect().anchoredPosition.y, 50.f);   // a rise does not shake
    currencies->SoftCurrency(40);
    // Starts at the resting height and only takes lower values, so it ends as the deepest point
    // seen in any of the five frames.
    float lowest = 50.f;
    for (int frame = 0; frame < 5; ++frame) {   // 0.25 s
        engine->Step();
        lowest = std::min(lowest, SoftRect().anchoredPosition.y);
        EXPECT_FLOAT_EQ(SoftRect().anchoredPosition.x, 100.f);
    }
    // The range for the low point is 50 - 20 = 30 up to 40: the shake may not overshoot its depth,
    // yet it must be clearly visible in at least one sampled frame.
    EXPECT_GE(lowest, 30.f - 1e-3f);   // never further than 20 below its place
    EXPECT_LT(lowest, 40.f);
    // The sixth frame lies past the quarter second, so the counter has to be back in place. The
    // count down to 40 takes a tenth of a second and has ended as well.
    engine->Step();
    EXPECT_NEAR(SoftRect().anchoredPosition.y, 50.f, 0.01f);
    EXPECT_EQ(SoftTexts()[0], "40");
}

TEST_F(CurrencyCounters, ADisabledBarListensNoMore) {
    counters->gameObject()->SetActive(false);
    EXPECT_FALSE(counters->Initialized());
    // The manager is still active and takes the 5, but the bar neither starts a flight nor
    // rewrites its text, which stays at the old balance.
    currencies->AddSoftCurrencyFromCanvas({}, 5);
    EXPECT_TRUE(flights.empty());
    EXPECT_EQ(SoftTexts()[0], "1,234");
}

TEST_F(CurrencyCounters, AnAdRewardIsAddedFromTheIconAndTheCallbackRunsOnce) {
    int called = 0;
    counters->SetOnAdSuccess([&called] { ++called; });
    counters->OnAdSuccess(3, CurrencyTypes::Ticket, {5.f, 6.f, 0.f});
    // The second reward is paid like the first, 3 + 2 = 5, and flies its own icons. The success
    // callback is used up by the first call and does not run again.
    counters->OnAdSuccess(2, CurrencyTypes::Ticket, {5.f, 6.f, 0.f});
    EXPECT_EQ(currencies->TicketCurrency(), 5);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(flights.size(), 2u);
}

struct RichCase {
    // Becomes part of the generated test name, so it must be unique in its table and free of
    // spaces and punctuation.
    const char* name;
    int32_t balance;
    int32_t expected;
};
void PrintTo(const RichCase& c, std::ostream* out) { *out << c.name; }
// Takes the parameter through WithParamInterface because the fixture already is a test class;
// TestWithParam would bring in a second test base.
class TheDeveloperButtonsNearTheTop : public CurrencyCounters, public ::testing::WithParamInterface<RichCase> {};

TEST_P(TheDeveloperButtonsNearTheTop, StopAtTheLargestBalance) {
    const RichCase& c = GetParam();
    currencies->SoftCurrency(c.balance);
    currencies->HardCurrency(c.balance);
    currencies->TicketCurrency(c.balance);
    // Each of these adds 1,000, so the cases meet the limit exactly (top - 1000), pass it by one
    // (top - 999) or start on it. All must end on the top value and not wrap to a negative one.
    counters->MakeMeSoftRich();
    counters->MakeMeHardRich();
    counters->MakeMeTicketRich();
    EXPECT_EQ(currencies->SoftCurrency(), c.expected);
    EXPECT_EQ(currencies->HardCurrency(), c.expected);
    EXPECT_EQ(currencies->TicketCurrency(), c.expected);
}
constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
INSTANTIATE_TEST_SUITE_P(Table, TheDeveloperButtonsNearTheTop,
                         ::testing::Values(RichCase{"AThousandBelow", kTop - 1000, kTop}, RichCase{"OneShortOfAThousand", kTop - 999, kTop},
                                           RichCase{"AtTheTop", kTop, kTop}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrencyCounters, TheDeveloperButtonsAddAThousandWithoutIcons) {
    counters->MakeMeSoftRich();
    counters->MakeMeHardRich();
    counters->MakeMeTicketRich();
    // 1,234 from SetUp plus 1,000; the other two start from zero. No flight is recorded, unlike an
    // add from the canvas.
    EXPECT_EQ(currencies->SoftCurrency(), 2234);
    EXPECT_EQ(currencies->HardCurrency(), 1000);
    EXPECT_EQ(currencies->TicketCurrency(), 1000);
    EXPECT_TRUE(flights.empty());
}

}  // namespace
}  // namespace bm::test

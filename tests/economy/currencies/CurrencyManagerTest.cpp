/*
 * Checks how the currency manager pays a currency: the sound cue starts, the balance is written,
 * and then the from-position event announces the gain. A parameterised suite runs the same checks
 * over soft, hard and ticket, with helpers that pick the matching item, event and add method,
 * while Watch records the notifications in the order they arrive. Further tests cover direct
 * writes, unsubscribing, gains that start at a point in the world, the start-up report about
 * capped items and the registry. Balances are prepared before Watch is called, because a write
 * made afterwards would be recorded too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Screen.h"
#include "tests/economy/EconomyTestSupport.h"

namespace bm::test {
namespace {

// One notification as it arrived. The value is the new balance for "changed" and the amount gained
// for "from"; only the latter fills in a position.
struct Seen {
    std::string what;
    int value;
    bool soundPlaying;
    eng::Vector3 from;
};

struct AddCase {
    const char* name;
    CurrencyTypes type;
    const char* cue;   // nullptr: no sound
};
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class CurrencyAdds : public CurrencyWorld, public ::testing::WithParamInterface<AddCase> {
protected:
    // Soft leaves the switch for the final return, so a value outside the three enumerators would
    // get the soft item too.
    std::shared_ptr<TuftlingInventoryItemData> Item(CurrencyTypes type) const {
        switch (type) {
            case CurrencyTypes::Hard: return currencies->hardCurrencyVariable;
            case CurrencyTypes::Ticket: return currencies->ticketCurrencyVariable;
            case CurrencyTypes::Soft: break;
        }
        return currencies->softCurrencyVariable;
    }
    // Returns the manager's own event by reference, so that a listener added through it is one the
    // manager will call.
    eng::Event<eng::Vector3, int>& FromPosition(CurrencyTypes type) const {
        switch (type) {
            case CurrencyTypes::Hard: return currencies->onHardCurrencyAddedFromPosition;
            case CurrencyTypes::Ticket: return currencies->onTicketCurrencyAddedFromPosition;
            case CurrencyTypes::Soft: break;
        }
        return currencies->onSoftCurrencyAddedFromPosition;
    }
    // Each case names its own add method and there is no fallback: a value outside the three
    // enumerators adds nothing.
    void AddFromCanvas(CurrencyTypes type, eng::Vector3 from, int value) const {
        switch (type) {
            case CurrencyTypes::Hard: currencies->AddHardCurrencyFromCanvas(from, value); return;
            case CurrencyTypes::Ticket: currencies->AddTicketCurrencyFromCanvas(from, value); return;
            case CurrencyTypes::Soft: currencies->AddSoftCurrencyFromCanvas(from, value); return;
        }
    }
    // Records the amount-changed and from-position calls in order, with whether the cue had started.
    void Watch(CurrencyTypes type) {
        // The listeners run after Watch has returned, so they capture the cue and the type by
        // value and not by reference.
        const char* cue = GetParam().cue;
        // A currency without a cue is recorded as not playing, and Playing is not called with a
        // null name.
        Item(type)->AmountChangedListeners().Add([this, cue](int amount) {
            seen.push_back({"changed", amount, cue != nullptr && Playing(cue), {}});
        });
        FromPosition(type).Add([this, type, cue](eng::Vector3 from, int value) {
            seen.push_back({"from", value, cue != nullptr && Playing(cue), from});
            // Read inside the event, so it shows whether the new balance was already stored when
            // the gain was announced.
            balanceAtFlight = Item(type)->GetAmount();
        });
    }
    std::vector<Seen> seen;
    // A value that no test here expects as a balance, so an event that never came cannot look like
    // a correct one.
    int balanceAtFlight = -1;
};

TEST_P(CurrencyAdds, PlayTheCueThenStoreTheBalanceThenAnnounceTheGain) {
    const AddCase& c = GetParam();
    // Comes before Watch, otherwise this write would be recorded as the first "changed" entry and
    // the expected count of two would be wrong.
    Item(c.type)->SetAmount(40);
    Watch(c.type);
    AddFromCanvas(c.type, {120.f, 300.f, 0.f}, 25);
    // 40 + 25 = 65. The "changed" entry carries this total, while the "from" entry carries only
    // the 25.
    EXPECT_EQ(Item(c.type)->GetAmount(), 65);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].what, "changed");
    EXPECT_EQ(seen[0].value, 65);
    EXPECT_EQ(seen[1].what, "from");
    EXPECT_EQ(seen[1].value, 25);
    EXPECT_EQ(balanceAtFlight, 65);   // the counters see the new balance before icons fly
    EXPECT_FLOAT_EQ(seen[1].from.x, 120.f);
    EXPECT_FLOAT_EQ(seen[1].from.y, 300.f);
    if (c.cue != nullptr) {
        EXPECT_TRUE(seen[0].soundPlaying) << "the cue starts before the balance is written";
    } else {
        // Hard currency has no cue, so neither of the cues that belong to the other two currencies
        // may be heard.
        EXPECT_FALSE(Playing("MENU_OPEN"));
        EXPECT_FALSE(Playing("MENU_CLOSE"));
    }
}

TEST_P(CurrencyAdds, AddingZeroStillPlaysAndAnnouncesZero) {
    const AddCase& c = GetParam();
    Watch(c.type);
    AddFromCanvas(c.type, {}, 0);
    // The balance does not change, yet both notifications arrive: writing an equal amount still
    // calls the amount-changed listeners.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].value, 0);
    if (c.cue != nullptr) {
        EXPECT_TRUE(Playing(c.cue));
    }
}

TEST_P(CurrencyAdds, ANegativeAddIsRefusedAndLoggedWithoutASoundOrEvent) {
    const AddCase& c = GetParam();
    Item(c.type)->SetAmount(30);
    Watch(c.type);
    AddFromCanvas(c.type, {}, -10);
    EXPECT_EQ(Item(c.type)->GetAmount(), 30);
    // Nothing was recorded, so the refusal happens before any write: not even an amount-changed
    // call with the old 30 is made.
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(Playing("MENU_OPEN"));
    EXPECT_FALSE(Playing("MENU_CLOSE"));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "is refused; spending goes through the trading catalogue"), 1);
}

TEST_P(CurrencyAdds, BalancesStopAtTheLargestIntInsteadOfWrapping) {
    const AddCase& c = GetParam();
    constexpr int top = std::numeric_limits<int32_t>::max();
    // The first add would pass the limit by 5 and stops on it. The second adds the largest int to
    // a full balance, the biggest sum that two such values can give, and must not wrap either.
    Item(c.type)->SetAmount(top - 5);
    AddFromCanvas(c.type, {}, 10);
    EXPECT_EQ(Item(c.type)->GetAmount(), top);
    AddFromCanvas(c.type, {}, top);
    EXPECT_EQ(Item(c.type)->GetAmount(), top);
}

// The third member of each case is the cue expected for that currency. The lambda turns the case
// name into the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Currencies, CurrencyAdds,
                         ::testing::Values(AddCase{"Soft", CurrencyTypes::Soft, "MENU_OPEN"},
                                           AddCase{"Hard", CurrencyTypes::Hard, nullptr},
                                           AddCase{"Ticket", CurrencyTypes::Ticket, "MENU_CLOSE"}),
                         [](const auto& info) { return std::string(info.param.name); });

using CurrencyManagerTest = CurrencyWorld;

TEST_F(CurrencyManagerTest, ADirectWriteRaisesTheChangedListenersButNoFromPositionEvent) {
    std::vector<int> changed;
    int flights = 0;
    currencies->SubscribeSoftCurrencyChanged([&](int amount) { changed.push_back(amount); });
    currencies->onSoftCurrencyAddedFromPosition.Add([&](eng::Vector3, int) { ++flights; });
    currencies->SoftCurrency(250);
    EXPECT_EQ(currencies->SoftCurrency(), 250);
    // One write gives exactly one call, and it carries the new amount.
    EXPECT_EQ(changed, std::vector<int>{250});
    EXPECT_EQ(flights, 0);
    EXPECT_FALSE(Playing("MENU_OPEN"));
}

TEST_F(CurrencyManagerTest, AnUnsubscribedListenerHearsNoMoreWrites) {
    std::vector<int> heard;
    // The handle returned by the subscription is what identifies this listener when it is removed.
    const eng::EventHandle handle = currencies->SubscribeTicketCurrencyChanged([&](int amount) { heard.push_back(amount); });
    currencies->TicketCurrency(3);
    currencies->UnsubscribeTicketCurrencyChanged(handle);
    currencies->TicketCurrency(4);
    // Only the 3 was heard. The later 4 is stored all the same, so unsubscribing affects the
    // listener and not the write.
    EXPECT_EQ(heard, std::vector<int>{3});
    EXPECT_EQ(currencies->TicketCurrency(), 4);
}

TEST_F(CurrencyManagerTest, AGainFromTheWorldStartsAtTheMainCamerasScreenPoint) {
    // Fixes the pixel size that the expected points depend on: the centre of 1080 x 1920 is (540,
    // 960).
    eng::Screen::SetResolution(1080, 1920);
    MakeMainCamera();
    std::vector<eng::Vector3> starts;
    currencies->onSoftCurrencyAddedFromPosition.Add([&](eng::Vector3 from, int) { starts.push_back(from); });
    // At 10 units the picture is 2 x 10 x tan(30 deg) high and 9/16 of that wide.
    const float halfWidth = 10.f * std::tan(30.f * eng::Quaternion::kDegToRad) * (1080.f / 1920.f);
    // The origin lies on the camera's axis and lands in the centre. Half of the half width to the
    // right is a quarter of the screen, 540 + 270 = 810, with the height unchanged.
    currencies->AddSoftCurrencyFromWorld({0.f, 0.f, 0.f}, 5);
    currencies->AddSoftCurrencyFromWorld({halfWidth * 0.5f, 0.f, 0.f}, 5);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[0].x, 540.f, 0.01f);
    EXPECT_NEAR(starts[0].y, 960.f, 0.01f);
    EXPECT_NEAR(starts[1].x, 810.f, 0.05f);
    EXPECT_NEAR(starts[1].y, 960.f, 0.01f);
    // Both gains were paid as well, 5 + 5.
    EXPECT_EQ(currencies->SoftCurrency(), 10);
}

TEST_F(CurrencyManagerTest, ACurrencyItemWithATopAmountIsReportedWhenTheManagerStarts) {
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "caps its balance"), 0);   // the shipped items are unlimited
    auto capped = Currency("cur-ticket");
    capped->SetTopAmount(99, false);
    // A second manager beside the fixture's own. Its items are assigned before the next frame,
    // because the check runs when the manager starts and reads them then.
    auto* second = eng::GameObject::Create("More")->AddComponent<CurrencyManager>();
    second->softCurrencyVariable = Currency("cur-soft");
    second->hardCurrencyVariable = Currency("cur-hard");
    second->ticketCurrencyVariable = capped;
    engine->Step();
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "the currency item Ticket (cur-ticket) of the currency manager has a top amount of 99"), 1);
}

// Compares pointers: the registry must return the fixture's manager itself.
TEST_F(CurrencyManagerTest, TheRegistryHandsOutTheManager) { EXPECT_EQ(CurrencyManager::Registered(), currencies); }

}  // namespace
}  // namespace bm::test

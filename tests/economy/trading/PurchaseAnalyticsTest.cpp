/*
 * Checks which analytics events a purchase leaves in the backend's queue and what they carry. The
 * fixture adds the adapter component to an engine and registers the backend's sender; a product
 * purchase then passes through both, while a service purchase yields one event. An adult age is
 * set by default, because a minor's purchases are not reported.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "online/backend/FirebaseManager.h"
#include "online/privacy/MWAnalyticsAdapter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/economy/trading/TradingTestSupport.h"

namespace bm::test {
namespace {

// Purchases through the game's two analytics fronts; the backend holds events until its analytics
// starts, so what was sent is its queue.
class PurchaseAnalytics : public TradingWorld {
protected:
    void SetUp() override {
        TradingWorld::SetUp();
        WriteCatalogue();
        // Empties the queue first, since the tests count events exactly.
        FirebaseManager::ResetForTests();
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
        eng::GameObject::Create("Analytics")->AddComponent<MWAnalyticsAdapter>();
        BackendAnalytics::Register(&FirebaseManager::SendEvents);
        eng::PlayerPrefs::SetInt("PlayerAge", 30);
        Entry(4)->SetAmount(1);   // one item already owned
    }
    void TearDown() override {
        // Takes things down in reverse order: the engine with its adapter component goes first,
        // then the queue, and the trading world last.
        engine.reset();
        FirebaseManager::ResetForTests();
        TradingWorld::TearDown();
    }
    // A missing parameter comes back as a visible marker, so a failed comparison shows that it was
    // absent rather than empty.
    static std::string Param(const FirebaseManager::Parameters& parameters, const std::string& name) {
        for (const auto& p : parameters)
            if (p.name == name) return p.ValueText();
        return "<absent>";
    }
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(PurchaseAnalytics, AProductPurchaseSendsItemBroughtThroughBothFronts) {
    // Entry2 and Entry4 are now owned once each, so a TotalItems of 1 shows that the event does
    // not sum the two.
    Entry(2)->SetAmount(1);
    // Two pieces are bought, yet both events give the price of one: 7, not 14.
    ASSERT_TRUE(TradingManager::GetStore("Other")->buyProduct(14, 2));
    const auto events = FirebaseManager::FIFOEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "ItemBrought");
    EXPECT_EQ(Param(events[0].second, "ItemBrought"), "Entry4");
    EXPECT_EQ(Param(events[0].second, "Price"), "7");
    EXPECT_EQ(Param(events[0].second, "Money"), "1000");   // the balance before paying
    EXPECT_EQ(events[1].first, "ItemBrought");
    EXPECT_EQ(Param(events[1].second, "Name"), "Entry4");
    // The second front sends the whole cost list as text, hence the brackets.
    EXPECT_EQ(Param(events[1].second, "Price"), "[7]");
    EXPECT_EQ(Param(events[1].second, "TotalItems"), "1");   // counted before this purchase
    EXPECT_EQ(Param(events[1].second, "IdStore"), "8");
    EXPECT_EQ(Param(events[1].second, "StoreName"), "Other");
}

TEST_F(PurchaseAnalytics, AServicePurchaseSendsServiceBrought) {
    ASSERT_TRUE(Shop()->buyService(1, 1));
    const auto events = FirebaseManager::FIFOEvents();
    // One event, against two for a product.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "ServiceBrought");
    EXPECT_EQ(Param(events[0].second, "ServiceBrought"), "Cooking");
    EXPECT_EQ(Param(events[0].second, "Price"), "2");
    EXPECT_EQ(Param(events[0].second, "Money"), "1000");
}

TEST_F(PurchaseAnalytics, AMinorsPurchasesSendNothing) {
    // Overrides the age of 30 from SetUp. The purchases themselves must still succeed.
    eng::PlayerPrefs::SetInt("PlayerAge", 12);
    ASSERT_TRUE(Shop()->buyProduct(12, 1));
    ASSERT_TRUE(Shop()->buyService(1, 1));
    EXPECT_TRUE(FirebaseManager::FIFOEvents().empty());
}

TEST_F(PurchaseAnalytics, AFailedPurchaseSendsNothing) {
    // Product 12 costs 30, so a balance of 1 is refused before any event is made.
    Entry(0)->SetAmount(1);
    EXPECT_FALSE(Shop()->buyProduct(12, 1));
    EXPECT_TRUE(FirebaseManager::FIFOEvents().empty());
}

}  // namespace
}  // namespace bm::test

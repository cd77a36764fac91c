/*
 * Plays the currency shop from the counter press to the payout: the bar opens the shop, an offer
 * opens the watch-ad popup above it, and a watched video pays through the bar and uses up one
 * video of that offer. The fixture builds the real objects in dependency order and replaces only
 * the icon flights with a recorder. Allowances are stored as records with a count and a refill
 * date, so tests seed a record before opening the shop to start from a given state. Popups, videos
 * and refills need frames to pass, hence the steps between an action and its check. A busy flag
 * keeps the shop open while the watch-ad popup is up.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "economy/currencies/CurrencyUIController.h"
#include "economy/shop/IAPPopup.h"
#include "framework/clock/NTimeManager.h"
#include "framework/save/ValueText.h"
#include "framework/ui/QuarnButton.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ads/ToolAdsManager.h"
#include "shell/ads/ProjectAdsManager.h"
#include "shell/global/GlobalCanvasManager.h"
#include "shell/popups/CurrencyPopup.h"
#include "shell/registry/SaveDataManager.h"
#include "shell/timers/TimersManager.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/framework/clock/ClockAheadCases.h"

namespace bm::test {
namespace {

// The global objects with the real currency bar in the global canvas, the ads facade over the
// mediation stand-in (soft videos pay 80, ticket videos 2), the timers and the ads record. The
// shop's offers, as its template ships them: 3 soft videos per 4 hours, 3 ticket videos per 8.
class CurrencyShop : public CurrencyWorld {
protected:
    void SetUp() override {
        CurrencyWorld::SetUp();
        // The mediation state is static and outlives a test, so it is cleared here as well as in
        // TearDown.
        eng::AdMediation::ResetForTests();
        eng::AdMediation::ConfigurePlacement({"CurrencyAds", "Soft", 80});
        eng::AdMediation::ConfigurePlacement({"TicketsAds", "Ticket", 2});
        eng::GameObject* adsObject = eng::GameObject::Create("Ads", quarn->gameObject());
        auto* mediation = adsObject->AddComponent<AdsManager>();
        auto* offerwall = adsObject->AddComponent<TapJoyOfferwall>();
        ads = adsObject->AddComponent<ToolAdsManager>();
        // Both managers are assigned before Init is called on the facade.
        ads->_adsManager = mediation;
        ads->_offerwallManager = offerwall;
        quarn->adsManager = ads;
        ads->Init();

        eng::GameObject* main = refs->gameObject();
        refs->adsManager = eng::GameObject::Create("Placements", main)->AddComponent<ProjectAdsManager>();
        refs->timersManager = eng::GameObject::Create("Timers", main)->AddComponent<TimersManager>();
        auto* saves = eng::GameObject::Create("SaveData", main)->AddComponent<SaveDataManager>();
        // The ads record sits on the same object as the save manager; the fixture keeps a pointer
        // to it so that tests can seed and read allowances.
        adsSave = saves->gameObject()->AddComponent<ADsSaveDataManager>();
        saves->adsDataManager = adsSave;
        refs->saveDataManager = saves;

        eng::GameObject* canvas = eng::GameObject::Create("GlobalCanvas", main);
        refs->globalCanvasManager = canvas->AddComponent<GlobalCanvasManager>();
        eng::GameObject* barObject = eng::GameObject::Create("CurrencyBar", canvas);
        // Kept inactive until buttons, texts and the load event are assigned.
        barObject->SetActive(false);
        bar = barObject->AddComponent<CurrencyUIController>();
        bar->softCurrencySprite = "Icons/Soft";
        bar->ticketCurrencySprite = "Icons/Ticket";
        bar->softCurrencyButton = Counter(barObject, "SoftButton", bar->softTMP);
        bar->ticketsButton = Counter(barObject, "TicketsButton", bar->ticketTMP);
        // Records how many icons start, where and with which sprite. The callbacks are dropped, so
        // no counter squashes in these tests.
        bar->iconFlights = [this](int steps, eng::Vector3 from, const std::string& sprite, eng::Transform*, float,
                                  CurrencyUIController::Callback, CurrencyUIController::Callback) {
            flights.push_back({steps, from, sprite});
        };
        bar->onGameDataLoaded = &dataLoaded;
        // The offers reach the bar through this reference; a later test clears it to see what an
        // offer does without one.
        refs->globalCanvasManager->currencyUIController = bar;
        barObject->SetActive(true);
        engine->Step();
        dataLoaded.Send();
    }
    void TearDown() override {
        eng::AdMediation::ResetForTests();
        CurrencyWorld::TearDown();
    }
    // Creates a counter button with an amount text below it. The text is appended to the list
    // passed in, so one call fills both the button and the text field of the bar.
    static QuarnButton* Counter(eng::GameObject* bar, const char* name, std::vector<eng::Text*>& texts) {
        eng::GameObject* object = eng::GameObject::Create(name, bar);
        object->AddComponent<eng::RectTransform>();
        texts.push_back(eng::GameObject::Create("Amount", object)->AddComponent<eng::Text>());
        return object->AddComponent<QuarnButton>();
    }

    // The shop opened by the soft counter, once its open animation has ended.
    IAPPopup* OpenShop() {
        // Goes through the counter as a player would, so the bar's own popup state is set as well.
        // The result is null if no shop has opened.
        bar->softCurrencyButton->Press();
        Animate();
        return eng::GameObject::FindObjectOfType<IAPPopup>();
    }
    // Finds an offer by its object's name and returns null when the object or its handler is
    // missing.
    static AdButtonDisplayHandler* Offer(const char* name) {
        eng::GameObject* object = eng::GameObject::Find(name);
        return object != nullptr ? object->GetComponent<AdButtonDisplayHandler>() : nullptr;
    }
    // Returns false for a missing object, for one without a button and for a press that the button
    // refuses, so a test can assert the result directly.
    static bool Press(const char* name) {
        eng::GameObject* object = eng::GameObject::Find(name);
        auto* button = object != nullptr ? object->GetComponent<eng::Button>() : nullptr;
        return button != nullptr && button->Press();
    }
    // The countdown is switched as a group, so the parent's active flag tells whether it is shown
    // and not the text itself.
    static bool CountdownShown(const AdButtonDisplayHandler& offer) {
        return offer.reloadTimeText->gameObject()->Parent()->ActiveSelf();
    }
    // The date in the text form in which the allowance records hold it.
    static std::string InHours(double hours) { return ValueText::ToText(NTimeManager::CurrentTime().AddHours(hours)); }
    // How far a saved date lies ahead of the game clock, in hours (the clock runs with the frames).
    static double HoursAhead(const std::string& date) {
        return (ValueText::ParseDateTime(date).value_or(eng::DateTime::MinValue()) - NTimeManager::CurrentTime()).TotalHours();
    }
    // Long enough for any popup's open or close animation.
    void Animate() { engine->StepFor(2.0); }
    // Null when no popup is up, and also when the top one is of another kind, such as the shop
    // itself.
    CurrencyPopup* AdPopup() const {
        return dynamic_cast<CurrencyPopup*>(Quarn::PopUp()->Top());
    }
    // The length of the video plus half a second for its answer to arrive.
    void PlayVideo() { engine->StepFor(eng::AdMediation::VideoSeconds() + 0.5); }

    struct Flight {
        int steps;
        eng::Vector3 from;
        std::string sprite;
    };
    ToolAdsManager* ads = nullptr;
    ADsSaveDataManager* adsSave = nullptr;
    CurrencyUIController* bar = nullptr;
    std::vector<Flight> flights;
};

TEST_F(CurrencyShop, TheFirstOpeningShowsEveryOfferFullWithItsCountdownHiddenAndSavesTheAllowances) {
    IAPPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Quarn::PopUp()->Top(), shop);
    // No record exists yet, so both offers start full at 3/3 with nothing to count down to.
    for (const char* name : {"SoftOffer", "TicketOffer"}) {
        AdButtonDisplayHandler* offer = Offer(name);
        ASSERT_NE(offer, nullptr) << name;
        EXPECT_EQ(offer->countText->text, "3/3") << name;
        EXPECT_FALSE(CountdownShown(*offer)) << name;
    }
    // The quantities are those configured for the placements in SetUp.
    EXPECT_EQ(Offer("SoftOffer")->productQuantityText[0]->text, "+80");
    EXPECT_EQ(Offer("TicketOffer")->productQuantityText[0]->text, "+2");
    const std::optional<ADSave> soft = adsSave->GetADSave(AdType::Soft_Currency_Ad);
    ASSERT_TRUE(soft.has_value());
    EXPECT_EQ(soft->AvailableAds, 3);
    // The refill date is saved at the first opening, one period ahead: 4 hours for soft, 8 for
    // tickets.
    EXPECT_NEAR(HoursAhead(soft->NextRefresDate), 4.0, 0.01);
    ASSERT_TRUE(adsSave->GetADSave(AdType::Ticket_Currency_Ad).has_value());
    EXPECT_NEAR(HoursAhead(adsSave->GetADSave(AdType::Ticket_Currency_Ad)->NextRefresDate), 8.0, 0.01);
}

TEST_F(CurrencyShop, WhileTheShopShowsSceneNavigationWaitsAndTheCountersOpenNoSecondShop) {
    IAPPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(navigation->isShowingIAPPopup);
    // The other counter is pressed as well, since both can open the shop; there must still be only
    // one.
    bar->ticketsButton->Press();
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<IAPPopup>().size(), 1u);
    // While the shop is open, a scene change is turned away with a log line.
    navigation->PushScene("A");
    EXPECT_EQ(log->Count(SceneNavigationManager::BusyLog), 1);

    shop->Unpresent();
    Animate();
    // Closing has to release both the navigation flag and the bar's popup state, or neither scenes
    // nor the shop could be opened afterwards.
    EXPECT_FALSE(navigation->isShowingIAPPopup);
    EXPECT_FALSE(bar->PopupOpened());
    EXPECT_EQ(Quarn::PopUp()->Top(), nullptr);
}

TEST_F(CurrencyShop, OneSoftVideoOfThreePaysFromThePopupsIconAndLeavesTwoWithTheCountdownShown) {
    IAPPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Press("SoftOffer"));
    Animate();
    CurrencyPopup* watch = AdPopup();
    ASSERT_NE(watch, nullptr);
    // The shop is busy from the press until the watch-ad popup has closed, and the overlay follows
    // the same state.
    EXPECT_TRUE(shop->isBuying);
    EXPECT_TRUE(shop->loadingOverlay->ActiveSelf());
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "IAPPopup isBuying: True"), 1);
    // Taken just before the video, so the check measures the payout alone.
    const int before = currencies->SoftCurrency();

    ASSERT_TRUE(Press("AdsButton"));
    PlayVideo();
    Animate();
    EXPECT_EQ(currencies->SoftCurrency(), before + 80);
    ASSERT_EQ(flights.size(), 1u);
    // 80 soft currency is shown by ten icons; their number does not grow with the amount.
    EXPECT_EQ(flights[0].steps, 10);
    EXPECT_EQ(flights[0].sprite, "Icons/Soft");
    EXPECT_FALSE(shop->isBuying);
    EXPECT_FALSE(shop->loadingOverlay->ActiveSelf());
    EXPECT_EQ(Quarn::PopUp()->Top(), shop) << "the shop stays open after a video";

    AdButtonDisplayHandler* offer = Offer("SoftOffer");
    // Gives the offer some frames to show its new state.
    engine->StepFor(0.5);
    EXPECT_EQ(offer->countText->text, "2/3");
    EXPECT_TRUE(CountdownShown(*offer));
    EXPECT_FALSE(offer->reloadTimeText->text.empty());
    // The used video is also in the saved record, and the ticket offer keeps its own count.
    EXPECT_EQ(adsSave->GetADSave(AdType::Soft_Currency_Ad)->AvailableAds, 2);
    EXPECT_EQ(Offer("TicketOffer")->countText->text, "3/3");
}

TEST_F(CurrencyShop, TheShopCannotCloseWhileTheWatchAdPopupIsUp) {
    IAPPopup* shop = OpenShop();
    ASSERT_TRUE(Press("TicketOffer"));
    Animate();
    CurrencyPopup* watch = AdPopup();
    ASSERT_NE(watch, nullptr);
    // Both ways of closing the shop are tried, and both must be refused while the popup above it
    // is open.
    shop->Unpresent();
    shop->Close();
    Animate();
    EXPECT_TRUE(shop->gameObject()->ActiveSelf());
    EXPECT_EQ(AdPopup(), watch) << "refusing is not closing the popup above instead";
    EXPECT_TRUE(navigation->isShowingIAPPopup);

    // Closing the watch-ad popup without a video frees the shop and costs no video.
    watch->Unpresent();
    Animate();
    EXPECT_FALSE(shop->isBuying);
    EXPECT_EQ(Quarn::PopUp()->Top(), shop);
    EXPECT_EQ(Offer("TicketOffer")->countText->text, "3/3");
    shop->Unpresent();
    Animate();
    EXPECT_EQ(Quarn::PopUp()->Top(), nullptr);
}

struct UnpaidCase {
    const char* name;
    // What the mediation does with the next video instead of paying for it.
    eng::AdVideoOutcome outcome;
};
void PrintTo(const UnpaidCase& c, std::ostream* os) { *os << c.name; }
class UnpaidVideo : public CurrencyShop, public ::testing::WithParamInterface<UnpaidCase> {};

TEST_P(UnpaidVideo, CostsNoVideoAndTheShopIsFreeAgainOnceThePopupCloses) {
    // Shortens the wait for an answer, so that the case in which the video never answers also ends
    // within the test.
    ads->answerTimeoutSeconds = 2.f;
    // Set before the video is requested, because it applies to the next one only.
    eng::AdMediation::SetNextVideoOutcome(GetParam().outcome);
    IAPPopup* shop = OpenShop();
    ASSERT_TRUE(Press("SoftOffer"));
    Animate();
    CurrencyPopup* watch = AdPopup();
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(Press("AdsButton"));
    // Covers the video, the timeout and a margin, so each of the three outcomes has been settled
    // by the time of the checks.
    engine->StepFor(eng::AdMediation::VideoSeconds() + ads->answerTimeoutSeconds + 0.5);
    EXPECT_EQ(AdPopup(), watch) << "a video that was not watched leaves the watch-ad popup up";
    watch->Unpresent();
    Animate();
    EXPECT_FALSE(shop->isBuying);
    // No reward means that the saved allowance stays at 3 and no icons fly.
    EXPECT_EQ(adsSave->GetADSave(AdType::Soft_Currency_Ad)->AvailableAds, 3);
    EXPECT_TRUE(flights.empty());
}
INSTANTIATE_TEST_SUITE_P(Table, UnpaidVideo,
                         ::testing::Values(UnpaidCase{"Cancelled", eng::AdVideoOutcome::ClosedWithoutReward},
                                           UnpaidCase{"Failed", eng::AdVideoOutcome::FailsToShow},
                                           UnpaidCase{"TimedOut", eng::AdVideoOutcome::NeverAnswers}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrencyShop, AnOfferWithNoVideosLeftDoesNothingWhenPressed) {
    // The refill date lies an hour ahead; a date already past would fill the offer up again on
    // opening.
    adsSave->SaveData({InHours(1), 0, AdType::Soft_Currency_Ad});
    IAPPopup* shop = OpenShop();
    AdButtonDisplayHandler* offer = Offer("SoftOffer");
    EXPECT_EQ(offer->countText->text, "0/3");
    EXPECT_TRUE(CountdownShown(*offer));
    // The button itself still accepts the press, but the shop does not become busy and no popup
    // opens.
    ASSERT_TRUE(Press("SoftOffer"));
    Animate();
    EXPECT_FALSE(shop->isBuying);
    EXPECT_EQ(Quarn::PopUp()->Top(), shop);
    EXPECT_EQ(log->Count("Watch Ad continue"), 0);
}

TEST_F(CurrencyShop, TheAllowanceRefillsATenthOfASecondAfterItsDateAndTheNextRefillFollowsThePeriod) {
    adsSave->SaveData({InHours(1), 1, AdType::Soft_Currency_Ad});
    OpenShop();
    AdButtonDisplayHandler* offer = Offer("SoftOffer");
    EXPECT_EQ(offer->countText->text, "1/3");

    // Five seconds before the refill date. The half second of frames does not bridge that gap, so
    // the count must stay at 1/3.
    NTimeManager::OverwriteCurrentTime(eng::TimeSpan::FromHours(1) - eng::TimeSpan::FromSeconds(5));
    engine->StepFor(0.5);
    EXPECT_EQ(offer->countText->text, "1/3");
    EXPECT_TRUE(CountdownShown(*offer));
    // Now the date has been reached: the offer fills up, hides its countdown and saves a new date
    // one period of 4 hours ahead.
    NTimeManager::OverwriteCurrentTime(eng::TimeSpan::FromHours(1));
    engine->StepFor(0.5);
    EXPECT_EQ(offer->countText->text, "3/3");
    EXPECT_FALSE(CountdownShown(*offer));
    EXPECT_EQ(adsSave->GetADSave(AdType::Soft_Currency_Ad)->AvailableAds, 3);
    EXPECT_NEAR(HoursAhead(adsSave->GetADSave(AdType::Soft_Currency_Ad)->NextRefresDate), 4.0, 0.01);
}

class CurrencyShopClockPutRight : public CurrencyShop, public ::testing::WithParamInterface<clocktest::ClockAheadCase> {};

TEST_P(CurrencyShopClockPutRight, TheAllowanceRefillsAtMostOnePeriodAfterTheClockIsPutRight) {
    // The record is saved while the device clock runs ahead, and then the clock is put back. A
    // clock 24 hours ahead, for example, would leave a refill date 28 hours away.
    clocktest::MoveDeviceClock(GetParam().ahead);
    adsSave->SaveData({InHours(4), 1, AdType::Soft_Currency_Ad});   // one video left, a full period to wait
    clocktest::MoveDeviceClock(-GetParam().ahead);
    OpenShop();
    AdButtonDisplayHandler* offer = Offer("SoftOffer");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->countText->text, "1/3");
    // Opening the shop pulls the date back to one period from now and saves it, so the player
    // waits 4 hours at most.
    EXPECT_NEAR(HoursAhead(adsSave->GetADSave(AdType::Soft_Currency_Ad)->NextRefresDate), 4.0, 0.01) << "the held date is stored";

    // 14,400 - 60 = 14,340 seconds, one minute before the refill. The later 120 seconds lead to
    // one minute after it, so the two checks enclose the date.
    eng::DeviceClock::Advance(eng::TimeSpan::FromSeconds(4 * 3600 - 60));
    engine->StepFor(0.5);
    EXPECT_EQ(offer->countText->text, "1/3");
    eng::DeviceClock::Advance(eng::TimeSpan::FromSeconds(120));
    engine->StepFor(0.5);
    EXPECT_EQ(offer->countText->text, "3/3");
}
INSTANTIATE_TEST_SUITE_P(Table, CurrencyShopClockPutRight, clocktest::ClockAheadCases(), clocktest::ClockAheadName);

TEST_F(CurrencyShop, WithoutTheCurrencyBarAnOfferLeavesTheShopFreeToClose) {
    IAPPopup* shop = OpenShop();
    // Cleared only after the shop is open, since the shop is opened through the bar.
    refs->globalCanvasManager->currencyUIController = nullptr;
    ASSERT_TRUE(Press("SoftOffer"));
    // With no bar to open the watch-ad popup, the offer must not leave the shop busy, because a
    // busy shop refuses to close.
    EXPECT_FALSE(shop->isBuying);
    EXPECT_FALSE(shop->loadingOverlay->ActiveSelf());
    EXPECT_EQ(Offer("SoftOffer")->Save.AvailableAds, 3);
    shop->Unpresent();
    Animate();
    EXPECT_EQ(Quarn::PopUp()->Top(), nullptr);
}

TEST_F(CurrencyShop, TheWatchAdPopupOpensOverAnotherOfTheBarsPopupsOnlyWhenAskedToStack) {
    int closed = 0;
    // The third argument runs when the popup closes; the counter shows that it runs exactly once.
    ASSERT_TRUE(bar->OpenPopup(CurrencyTypes::Ticket, false, [&closed] { ++closed; }, {}));
    EXPECT_TRUE(bar->PopupOpened());
    // False as the second argument means no stacking, so this call is refused while the ticket
    // popup is up. The shop's own offers do open their popup above another one.
    EXPECT_FALSE(bar->OpenPopup(CurrencyTypes::Soft, false, {}, {}));
    Animate();
    AdPopup()->Unpresent();
    Animate();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(bar->PopupOpened());
}

}  // namespace
}  // namespace bm::test

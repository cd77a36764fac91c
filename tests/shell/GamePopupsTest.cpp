/*
 * Drives popups, rewarded-ad requests, offerwall credit, outgoing links, a reward preview, a
 * snackbar and partner names inside a simulated game world. The shared fixture builds the
 * onboarding world and hangs an ads manager on its references. A popup test takes a popup by name,
 * leaves callbacks on it, presents it and steps the engine before checking what was paid, logged
 * or closed. Ad placements, video outcomes, opened links and player prefs are reached through
 * static service calls, so a test sets them before the call that depends on them. The partner name
 * test stands apart and makes an engine of its own.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "framework/inventory/InventoryDatabase.h"
#include "framework/inventory/InventoryItemData.h"
#include "platform/engine/Input.h"
#include "shell/ads/ProjectAdsManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/OfferwallService.h"
#include "platform/services/UrlOpener.h"
#include "shell/popups/GoToURLMinorCheck.h"
#include "shell/popups/PartnerName.h"
#include "shell/popups/ProjectSnackbar.h"
#include "shell/popups/RewardPreview.h"
#include "platform/engine/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/shell/OnboardingTestSupport.h"

namespace bm::test {
namespace {

class GamePopups : public OnboardingWorld {
protected:
    // The references must exist by the last step, because the new object is parented to their game
    // object. Tests then reach the manager through refs->Ads().
    void SetUp() override {
        OnboardingWorld::SetUp();
        MakeOnboarding();
        refs->adsManager = eng::GameObject::Create("Placements", refs->gameObject())->AddComponent<ProjectAdsManager>();
    }
    // The lookup goes by name and by type, and the result may be null, so tests that build on it
    // assert it first.
    template <class T>
    T* Take(const char* name) {
        return Quarn::PopUp()->GetPopup<T>(name);
    }
    // A popup taken from its template is disposable: its close destroys it, so a test keeps a
    // reference that reads null then rather than a pointer that dangles.
    static bool IsClosed(const eng::Ref<NavigationItem>& popup) { return !popup || !popup->gameObject()->ActiveSelf(); }
};

// Without an animator there is no closing animation to wait for, so the callback and the inactive
// object are both checked straight after Close, with no engine step between. The null animator is
// asserted because the rest of the test depends on it.
TEST_F(GamePopups, APopupWithoutAnimatorClosesAtOnceAndRunsItsCustomClose) {
    auto* popup = Take<WelcomeMessagePopup>(WelcomeMessagePopup::PopupName);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Animator(), nullptr);
    int closes = 0;
    popup->SetCustomOnClose([&] { ++closes; });
    popup->Present();
    popup->Close();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(popup->gameObject()->ActiveSelf());
}

// Unpresent runs the close callback and then holds neither callback any more. The first round
// brings closes and opens to 1, and the second round must leave both there, or one caller's
// callbacks would fire for the next user of the cached popup.
TEST_F(GamePopups, UnpresentingACachedPopupClearsTheCallbacksItsCallerLeft) {
    auto* popup = Take<WelcomeMessagePopup>(WelcomeMessagePopup::PopupName);
    int closes = 0, opens = 0;
    popup->SetCustomOnClose([&] { ++closes; });
    popup->SetCustomOnOpen([&] { ++opens; });
    popup->Present();
    popup->Unpresent();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(popup->HasCustomOnClose());
    EXPECT_FALSE(popup->HasCustomOnOpen());
    // The next use of the same popup hears nothing of the first caller's callbacks.
    popup->Present();
    popup->Unpresent();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(opens, 1);
}

// The callback replaces itself while it is running. An Unpresent that cleared the callbacks after
// calling them would wipe out the new one, so the clearing has to be done before the call.
TEST_F(GamePopups, ACloseCallbackThatSetsNewCallbacksKeepsThem) {
    auto* popup = Take<WelcomeMessagePopup>(WelcomeMessagePopup::PopupName);
    popup->SetCustomOnClose([popup] { popup->SetCustomOnClose([] {}); });
    popup->Present();
    popup->Unpresent();
    EXPECT_TRUE(popup->HasCustomOnClose());
}

TEST_F(GamePopups, TheBackKeyWithTwoPopupsPresentedClosesOnlyTheTopOne) {
    auto* below = Take<WelcomeMessagePopup>(WelcomeMessagePopup::PopupName);
    auto* taken = Take<CurrencyPopup>(CurrencyPopup::PopupName);
    // Held as a reference because the back key may destroy this popup; the raw pointer is not used
    // once the key has been handled.
    const eng::Ref<NavigationItem> top = taken;
    ASSERT_NE(below, nullptr);
    ASSERT_NE(taken, nullptr);
    below->Present();
    taken->Present();
    engine->Step();
    // The key goes in between two steps, so both popups have had a frame on the stack before the
    // frame that handles it.
    eng::Input::InjectBackKey();
    engine->Step();
    EXPECT_TRUE(IsClosed(top));
    EXPECT_TRUE(below->gameObject()->ActiveSelf());
    EXPECT_EQ(Quarn::PopUp()->Top(), below);
}

// One row of the amount table. An empty placementValue leaves the placement unconfigured, which is
// a different case from a configured 0, although both end at the floor.
struct AmountCase {
    const char* name;
    CurrencyTypes type;
    std::optional<int> placementValue;
    int expected;
    const char* text;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }
class CurrencyAmounts : public GamePopups, public ::testing::WithParamInterface<AmountCase> {};
TEST_P(CurrencyAmounts, FollowThePlacementsWithTheirFloors) {
    const AmountCase c = GetParam();
    const char* placement = c.type == CurrencyTypes::Ticket ? CurrencyPopup::TicketPlacement : CurrencyPopup::SoftPlacement;
    // Configured before SetOnAdSuccess, after which the amount is read. A row without a value
    // skips this step.
    if (c.placementValue) eng::AdMediation::ConfigurePlacement({placement, "Reward", *c.placementValue});
    auto* popup = Take<CurrencyPopup>(CurrencyPopup::PopupName);
    ASSERT_NE(popup, nullptr);
    // The callback is empty because no video is shown here. The call is made for its type
    // argument: amount, text and both icons are checked right after it, without presenting the
    // popup.
    popup->SetOnAdSuccess([](int, CurrencyTypes, eng::GameObject*) {}, c.type);
    EXPECT_EQ(popup->reward, c.expected) << c.name;
    EXPECT_EQ(popup->amountGtx->text, c.text) << c.name;
    const bool ticket = c.type == CurrencyTypes::Ticket;
    EXPECT_EQ(popup->currencyIcon->sprite, ticket ? "Icons/Ticket" : "Icons/Soft");
    EXPECT_EQ(popup->currencyIconOutline->sprite, ticket ? "Icons/TicketOutline" : "Icons/SoftOutline");
}
// The floors are 1 for tickets and 50 for soft currency: an unknown or zero placement gives the
// floor, while 3 tickets or 1500 soft pass through unchanged. The text adds a plus sign and groups
// thousands, so 1234567 reads +1,234,567.
INSTANTIATE_TEST_SUITE_P(
    Table, CurrencyAmounts,
    ::testing::Values(AmountCase{"ticket unknown", CurrencyTypes::Ticket, std::nullopt, 1, "+1"},
                      AmountCase{"ticket 0", CurrencyTypes::Ticket, 0, 1, "+1"},
                      AmountCase{"ticket 1", CurrencyTypes::Ticket, 1, 1, "+1"},
                      AmountCase{"ticket 3", CurrencyTypes::Ticket, 3, 3, "+3"},
                      AmountCase{"soft unknown", CurrencyTypes::Soft, std::nullopt, 50, "+50"},
                      AmountCase{"soft 0", CurrencyTypes::Soft, 0, 50, "+50"},
                      AmountCase{"soft 1500", CurrencyTypes::Soft, 1500, 1500, "+1,500"},
                      AmountCase{"soft 1234567", CurrencyTypes::Soft, 1234567, 1234567, "+1,234,567"}));

class CurrencyVideo : public GamePopups {
protected:
    // Sets the callback before presenting, then steps one frame so that the popup is up when a
    // test presses its button. Each payment adds one entry to paid and one to icons, so equal
    // indexes belong to the same payment. The callback captures the fixture.
    CurrencyPopup* Open(CurrencyTypes type) {
        auto* popup = Take<CurrencyPopup>(CurrencyPopup::PopupName);
        popup->SetOnAdSuccess(
            [this](int reward, CurrencyTypes t, eng::GameObject* icon) {
                paid.emplace_back(reward, t);
                icons.push_back(icon);
            },
            type);
        popup->Present();
        engine->Step();
        return popup;
    }
    std::vector<std::pair<int, CurrencyTypes>> paid;
    std::vector<eng::GameObject*> icons;
};

TEST_F(CurrencyVideo, ADoubleTapStartsOneVideoAndAWatchedOnePaysOnceAndCloses) {
    // The placement is worth 80 here so that the 50 paid below cannot be mistaken for the
    // service's own reward.
    eng::AdMediation::ConfigurePlacement({"Currency_Soft", "Soft", 80});
    CurrencyPopup* popup = Open(CurrencyTypes::Soft);
    // The reference and the icon pointer are taken now because the paid close may destroy the
    // popup. Afterwards the icon pointer is only compared, never followed.
    const eng::Ref<NavigationItem> opened = popup;
    eng::GameObject* icon = popup->currencyIconObject.Get();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(Press("AdsButton"));
    popup->OnAdsButton();   // the second tap of a quick double tap
    EXPECT_EQ(eng::AdMediation::ShownVideos(), 1);
    EXPECT_FALSE(popup->adsButton->interactable);
    EXPECT_FALSE(popup->closeButton->interactable);

    popup->Unpresent();   // refused while the video plays
    popup->Close();
    EXPECT_TRUE(popup->gameObject()->ActiveSelf());
    EXPECT_EQ(Quarn::PopUp()->Top(), popup);

    // Half a second more than the video lasts leaves room for the payment and the close that
    // follow it.
    engine->StepFor(eng::AdMediation::VideoSeconds() + 0.5);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0], std::make_pair(50, CurrencyTypes::Soft));   // the popup's own amount, not the placement's
    EXPECT_EQ(icons[0], icon);
    EXPECT_TRUE(IsClosed(opened));
    const auto* sent = recorder->Last("AdPlacement_Video");
    ASSERT_NE(sent, nullptr);
    // These checks go by position, so the order of an event's parameters is fixed here along with
    // their values: reordering them in the sender breaks this test.
    EXPECT_EQ(sent->data[0], std::make_pair(std::string("PlacementName"), std::string("Currency_Soft")));
    const auto* watched = recorder->Last("Ad_Watched");
    ASSERT_NE(watched, nullptr);
    EXPECT_EQ(watched->data[1], std::make_pair(std::string("Reward_type"), std::string("Soft_currency")));
    EXPECT_EQ(watched->data[3], std::make_pair(std::string("Completed"), std::string("True")));
}

// A video without a reward pays nothing but must not use up the popup. Both buttons come back, the
// success callback stays for another try, and Unpresent, which is refused during a video, works
// again.
TEST_F(CurrencyVideo, AVideoClosedEarlyLeavesThePopupOpenAndUsable) {
    eng::AdMediation::SetNextVideoOutcome(eng::AdVideoOutcome::ClosedWithoutReward);
    CurrencyPopup* popup = Open(CurrencyTypes::Ticket);
    ASSERT_TRUE(Press("AdsButton"));
    engine->StepFor(eng::AdMediation::VideoSeconds() + 0.5);
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(popup->gameObject()->ActiveSelf());
    EXPECT_TRUE(popup->adsButton->interactable);
    EXPECT_TRUE(popup->closeButton->interactable);
    EXPECT_TRUE(popup->HasAdSuccessCallback());
    popup->Unpresent();
    EXPECT_FALSE(popup->gameObject()->ActiveSelf());
}

// Each row pairs a request with the placement name it must form, mostly a prefix joined to the
// argument: ShowStoreBuy with DressUpStore_Head has to ask for Buy_DressUpStore_Head. A name
// formed differently would miss the configured placement.
TEST_F(GamePopups, EveryPlacementNameIsFormedAsTheServiceIsConfigured) {
    struct Case {
        std::string expected;
        std::function<void(ProjectAdsManager&, ProjectAdsManager::Callback)> show;
    };
    const std::vector<Case> cases{
        {"DoubleReward", [](ProjectAdsManager& a, auto cb) { a.ShowDoubleReward(cb); }},
        {"Currency_Soft", [](ProjectAdsManager& a, auto cb) { a.ShowCurrency(cb, CurrencyTypeName(CurrencyTypes::Soft)); }},
        {"Buy_DressUpStore_Head", [](ProjectAdsManager& a, auto cb) { a.ShowStoreBuy(cb, "DressUpStore_Head"); }},
        {"Reload_FurnitureStore_Limbs", [](ProjectAdsManager& a, auto cb) { a.ShowSliderReload(cb, "FurnitureStore_Limbs"); }},
        {"Consumable_waterCan", [](ProjectAdsManager& a, auto cb) { a.ShowConsumable(cb, "waterCan"); }},
        {"BubbleTapReward", [](ProjectAdsManager& a, auto cb) { a.ShowTapReward(cb); }},
    };
    for (const Case& c : cases) {
        // The service names the shown video by its configured placement: the one asked for.
        eng::AdMediation::ConfigurePlacement({c.expected, "Reward", 5});
        PlacementReward got;
        bool answered = false;
        // The callback writes to locals of this loop pass, so the video has to end before the pass
        // does. Stepping beyond its length also frees the manager for the next row, because a
        // request made during another is answered false.
        c.show(*refs->Ads(), [&](PlacementReward reward, bool completed) {
            got = reward;
            answered = completed;
        });
        engine->StepFor(eng::AdMediation::VideoSeconds() + 0.5);
        EXPECT_TRUE(answered) << c.expected;
        EXPECT_EQ(got.PlacementName, c.expected);
    }
}

// The refusal arrives inside the second call, before any engine step, so it is first in the list.
// The first request hears true only once its video has run out.
TEST_F(GamePopups, ARequestBeforeTheFirstEndsIsAnsweredFalseAndTheFirstKeepsItsAnswer) {
    std::vector<std::string> answers;
    refs->Ads()->ShowDoubleReward([&](PlacementReward, bool completed) { answers.push_back(completed ? "first+" : "first-"); });
    refs->Ads()->ShowTapReward([&](PlacementReward, bool completed) { answers.push_back(completed ? "second+" : "second-"); });
    EXPECT_EQ(answers, std::vector<std::string>{"second-"});
    engine->StepFor(eng::AdMediation::VideoSeconds() + 0.5);
    EXPECT_EQ(answers, (std::vector<std::string>{"second-", "first+"}));
}

TEST_F(GamePopups, OfferwallCreditIsPaidThroughTheCurrencyItemSoItsCountersHear) {
    auto soft = bm::InventoryDatabase::GetItemByName("Soft");
    ASSERT_NE(soft, nullptr);
    soft->InitializeStoredData();
    soft->SetAmount(10);
    std::vector<int> shown;
    // Subscribed after the amount was set to 10, so the list holds only the change made by the
    // credit.
    soft->AmountChanged([&](int32_t amount) { shown.push_back(amount); });
    // The event hands over a pay function and the amount, and the listener picks the item to
    // credit. The subscription is kept in a local that lasts as long as the test.
    auto listener = ads->onOfferwallCreditAvaible.Subscribe(
        [&](ToolAdsManager::OfferwallPayment pay, int amount) { pay(soft.get(), amount); });

    // A credit of 0 must not be reported as an offerwall event.
    offerwall->onOfferwallCreditAvaible.Invoke(0);
    EXPECT_EQ(recorder->Count("Ad_Offerwall"), 0);

    engine->StepFor(TapJoyOfferwall::ConnectDelaySeconds + 0.2);   // the offerwall connects
    eng::OfferwallService::Earn(25);
    engine->Focus(false);
    engine->Focus(true);   // back in the game, the offerwall asks for the balance
    Frames(3);
    // The 10 already held plus the 25 earned. The counter hears the new total of 35, not the
    // difference.
    EXPECT_EQ(soft->GetAmount(), 35);
    EXPECT_EQ(shown, std::vector<int>{35});
    const auto* sent = recorder->Last("Ad_Offerwall");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->data.back(), std::make_pair(std::string("RewardAmount"), std::string("25")));
}

TEST_F(GamePopups, AnAdultGoesToTheWebPageAtOnce) {
    // The list of opened links is static, so it is emptied before the test counts on its contents.
    eng::UrlOpener::ClearForTests();
    auto* link = eng::GameObject::Create("Link")->AddComponent<GoToURLMinorCheck>();
    link->url = "https://example.org/help";
    link->outAppPopupRoute = "Popups/LinkOutOfGamePopup";
    link->outAppMessage = "LeaveGame";
    // The confirmation route and message are set, yet an adult skips them: the page is opened
    // inside Go, without a popup or an engine step.
    link->Go();
    EXPECT_EQ(eng::UrlOpener::OpenedLinks(), std::vector<std::string>{"https://example.org/help"});
    EXPECT_TRUE(log->Contains("GO: https://example.org/help"));
}

TEST_F(GamePopups, AMinorConfirmsBeforeLeavingAndWithoutAConfirmationStays) {
    eng::UrlOpener::ClearForTests();
    // With an age of 12 the link asks first. Having nothing to ask with, it opens nothing; once it
    // has a route and a message, it puts a popup on top and still opens nothing until accept is
    // pressed.
    eng::PlayerPrefs::SetInt("PlayerAge", 12);
    auto* link = eng::GameObject::Create("Link")->AddComponent<GoToURLMinorCheck>();
    link->url = "https://example.org/help";
    link->Go();   // no confirmation texts
    EXPECT_TRUE(eng::UrlOpener::OpenedLinks().empty());

    link->outAppPopupRoute = "Popups/LinkOutOfGamePopup";
    link->outAppMessage = "LeaveGame";
    link->Go();
    EXPECT_TRUE(eng::UrlOpener::OpenedLinks().empty());
    NavigationItem* confirm = Quarn::PopUp()->Top();
    ASSERT_NE(confirm, nullptr);
    Frames(20);   // its opening animation
    // The cast is unchecked and relies on the route leading to a ModalPopup.
    auto* accept = static_cast<ModalPopup*>(confirm)->_acceptButton.Get();
    ASSERT_NE(accept, nullptr);
    accept->Press();
    EXPECT_EQ(eng::UrlOpener::OpenedLinks(), std::vector<std::string>{"https://example.org/help"});
}

// The last argument of Setup hides the badge. The second call must bring it back, so that a
// preview can be filled again for another reward. The amount is plain here, 1500 without the plus
// sign or the comma of the currency popup.
TEST_F(GamePopups, ARewardPreviewShowsItsRewardAndHidesTheBadgeWhenAsked) {
    eng::GameObject* root = eng::GameObject::Create("Preview");
    auto* preview = root->AddComponent<RewardPreview>();
    preview->image = eng::GameObject::Create("Image", root)->AddComponent<eng::Image>();
    preview->amountGtx = eng::GameObject::Create("Amount", root)->AddComponent<eng::Text>();
    preview->badge = eng::GameObject::Create("Badge", root);
    preview->Setup("Icons/Soft", 1500, true);
    EXPECT_EQ(preview->image->sprite, "Icons/Soft");
    EXPECT_EQ(preview->amountGtx->text, "1500");
    EXPECT_FALSE(preview->badge->ActiveSelf());
    preview->Setup("Icons/Soft", 5, false);
    EXPECT_TRUE(preview->badge->ActiveSelf());
}

TEST_F(GamePopups, TheSnackbarShowsItsMessageAndClosesAfterItsTime) {
    eng::GameObject* root = eng::GameObject::Create("Snackbar");
    root->AddComponent<eng::RectTransform>();
    root->AddComponent<eng::CanvasGroup>();
    // The object stays inactive while its parts are attached, so that its activation finds the
    // thumbnail, the text and the duration in place.
    root->SetActive(false);
    auto* snackbar = root->AddComponent<ProjectSnackbar>();
    snackbar->thumbnail = eng::GameObject::Create("Thumbnail", root)->AddComponent<eng::Image>();
    snackbar->textGtx = eng::GameObject::Create("Text", root)->AddComponent<eng::Text>();
    snackbar->duration = 1.f;
    root->SetActive(true);
    EXPECT_EQ(snackbar->animationCheckStateNameHash, eng::Animator::StringToHash("Check"));
    snackbar->Set("Icons/Task", "Task done!");
    EXPECT_EQ(snackbar->thumbnail->sprite, "Icons/Task");
    EXPECT_EQ(snackbar->textGtx->text, "Task done!");
    int closed = 0;
    snackbar->onClose = [&] { ++closed; };
    engine->Step();   // its first frame hides it
    snackbar->Show();
    // The whole run takes 0.35 + 1 + 0.35 = 1.7 seconds. At 1.6 the snackbar is still fading out
    // and onClose has not run; the further 0.2 passes the end, and it has run exactly once.
    engine->StepFor(1.6);   // shown in 0.35 s, visible for 1 s, hidden in 0.35 s
    EXPECT_EQ(closed, 0);
    engine->StepFor(0.2);
    EXPECT_EQ(closed, 1);
}

TEST(PartnerNameRules, StoredTrimmedAndCutAndShownAsWritten) {
    EXPECT_EQ(PartnerName::ForStorage("  Mossy  "), "Mossy");
    EXPECT_EQ(PartnerName::ForStorage("   "), "Partner");
    EXPECT_EQ(PartnerName::ForStorage(""), "Partner");
    // Twenty characters are kept, so the alphabet is cut after t.
    EXPECT_EQ(PartnerName::ForStorage("abcdefghijklmnopqrstuvwxyz"), "abcdefghijklmnopqrst");
    std::string twentyOne, twenty;
    // Each of these characters takes two bytes in UTF-8. The 21 of them are 42 bytes and must come
    // back as 20 characters in 40 bytes; a cut at 20 bytes would leave only ten.
    for (int i = 0; i < 21; ++i) twentyOne += "\xC3\xA9";   // counted in characters, not bytes
    for (int i = 0; i < 20; ++i) twenty += "\xC3\xA9";
    EXPECT_EQ(PartnerName::ForStorage(twentyOne), twenty);

    eng::Engine engine(eng::Engine::Options{.stepped = true});
    auto* label = eng::GameObject::Create("Name")->AddComponent<eng::Text>();
    label->text = PartnerName::ForRichText("<color=red>Mo</noparse><b>");
    // The sum is 13 + 1 + 12 = 26, the length of the name as typed, so every character is shown,
    // including the closing tag that could have ended the protection early. The bare text below
    // shows the contrast: its color tag is parsed and only the two letters count.
    EXPECT_EQ(label->CharacterCount(), static_cast<int>(std::string("<color=red>Mo").size() + 1 + std::string("/noparse><b>").size()));
    label->text = "<color=red>Mo";
    EXPECT_EQ(label->CharacterCount(), 2);
}

}  // namespace
}  // namespace bm::test

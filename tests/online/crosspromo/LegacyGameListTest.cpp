/*
 * Follows the game list from the request to the screen. QuarnCrossActions asks for it through
 * HttpRequestCore unless the list kept by CrossPromotionState is still fresh, the state announces
 * it through an event, and the views fill themselves from that event. A view therefore has to be
 * awake before the list is announced, and the tests build views first and fetch afterwards. The
 * state, the game clock offset and the random generator are shared by the whole process, so they
 * are reset or seeded where a test depends on them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/clock/NTimeManager.h"
#include "online/crosspromo/CrossPromotionState.h"
#include "online/crosspromo/QuarnCrossActions.h"
#include "online/crosspromo/QuarnCrossViews.h"
#include "online/http/HttpRequestCore.h"
#include "platform/core/Base64.h"
#include "platform/core/Random.h"
#include "platform/engine/EngineAnalytics.h"
#include "platform/engine/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/online/CrossPromoTestSupport.h"

namespace {

using bm::CrossPromotionState;
using bm::QuarnGame;
using bm::QuarnGameList;

// Fills in the two fields the choices depend on. In the choice table below, a cross_promotion of 2
// marks a featured game, 1 an eligible one, and 0 or less one that isn't promoted.
QuarnGame Game(const std::string& name, int crossPromotion) {
    QuarnGame g;
    g.name = name;
    g.cross_promotion = crossPromotion;
    return g;
}

class LegacyList : public crosspromotest::CrossPromoWorld {
protected:
    void SetUp() override {
        // The base comes first, since the backend and the address from Base() used below belong to
        // it.
        CrossPromoWorld::SetUp();
        CrossPromotionState::ResetForTests();
        eng::EngineAnalytics::ClearForTests();
        games().ServeSampleList(Base(), "Tuftling");
        // Records every announcement, so tests can count them as well as read the lists.
        heard = CrossPromotionState::SuccessGamesEvent().Subscribe(
            [this](const std::optional<QuarnGameList>& list) { announced.push_back(list); });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it is dropped before the rest is taken
        // down.
        heard.Reset();
        CrossPromotionState::ResetForTests();
        // The clock offset would outlive the test, so it goes back to zero for whichever test runs
        // next.
        bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
        CrossPromoWorld::TearDown();
    }
    devbackend::GamesService& games() { return backend->Group<devbackend::GamesService>(); }
    // The offset is cleared first because it is computed from the current reading. With two hours
    // still set, a real time of 12:00 would read 14:00; asking for 15:00 would then give an offset
    // of one hour and a clock at 13:00.
    void SetGameTime(eng::DateTime at) {
        bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
        bm::NTimeManager::OverwriteCurrentTime(at - bm::NTimeManager::CurrentTime());
    }
    std::vector<std::optional<QuarnGameList>> announced;
    eng::Subscription heard;
};

// --- The one-day cache ---------------------------------------------------------------------------------

TEST_F(LegacyList, AListStoredAtTenIsServedUntilTenTheNextDayAndAfterAClockSetBack) {
    SetGameTime(eng::DateTime(2024, 3, 5, 10, 0, 0));
    CrossPromotionState::SuccesfullCall(R"({"games":[{"name":"Meadow Pals","cross_promotion":2}]})");
    EXPECT_EQ(eng::PlayerPrefs::GetString(CrossPromotionState::LAST_UPDATED_KEY), "2024-03-05 10:00");
    ASSERT_EQ(announced.size(), 1u);
    ASSERT_TRUE(announced[0].has_value());
    EXPECT_EQ(announced[0]->at(0).name, "Meadow Pals");

    CrossPromotionState::ResetForTests();   // a new launch reads it back to the minute
    // Exactly one day after the stamp the list is still served; the limit is inclusive. The stamp
    // is kept to the minute, so 10:01 is the first time that counts as too old.
    SetGameTime(eng::DateTime(2024, 3, 6, 10, 0, 0));
    ASSERT_TRUE(CrossPromotionState::games().has_value());
    EXPECT_EQ(CrossPromotionState::games()->at(0).cross_promotion, 2);
    SetGameTime(eng::DateTime(2024, 3, 6, 10, 1, 0));
    EXPECT_FALSE(CrossPromotionState::games().has_value());
    // A clock set back makes the age negative, which is still less than a day, so the list is
    // served rather than dropped.
    SetGameTime(eng::DateTime(2024, 3, 1, 8, 0, 0));
    EXPECT_TRUE(CrossPromotionState::games().has_value());
    EXPECT_TRUE(log->Contains("Last updated: 2024-03-05 10:00"));
}

TEST_F(LegacyList, AnAnswerThatIsNoListIsStoredButAnnouncesNothing) {
    CrossPromotionState::SuccesfullCall("<html>maintenance</html>");
    EXPECT_TRUE(announced.empty());
    // The text is stored before it is known to be a list, and reading it back later yields no
    // games. Stored text is therefore no sign that a list exists.
    EXPECT_EQ(eng::PlayerPrefs::GetString(CrossPromotionState::JSON_STRING_KEY), "<html>maintenance</html>");
    EXPECT_FALSE(CrossPromotionState::games().has_value());
    std::vector<std::string> failures;
    auto failed = CrossPromotionState::FailedGameEvent().Subscribe([&](const std::string& e) { failures.push_back(e); });
    CrossPromotionState::FailedCall("Couldn't connect");
    EXPECT_EQ(failures, std::vector<std::string>{"Couldn't connect"});
    EXPECT_TRUE(log->Contains("WWW Error: Couldn't connect"));
}

// --- Fetching ------------------------------------------------------------------------------------------

TEST_F(LegacyList, TheActionsFetchTheListOnceThroughTheRequestCoreAndThenAnnounceTheCache) {
    // The request core has to exist before the actions, which start the fetch as soon as they are
    // enabled.
    eng::GameObject::Create("HttpRequestCore")->AddComponent<bm::HttpRequestCore>();
    eng::GameObject* object = eng::GameObject::Create("CrossActions");
    object->AddComponent<bm::QuarnCrossActions>();
    ASSERT_TRUE(eng::test::StepUntilAnswered(*engine, [&] { return !announced.empty(); }));
    EXPECT_EQ(games().Requests(), 1);
    const auto asked = backend->Server().RequestsTo("/api/game/");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].method, "POST");
    ASSERT_TRUE(announced[0].has_value());
    ASSERT_EQ(announced[0]->size(), 3u);
    EXPECT_EQ((*announced[0])[1].name, "Tuftling");

    eng::GameObject::Create("SecondActions")->AddComponent<bm::QuarnCrossActions>();   // a later scene's
    // Long enough for an unwanted second request to reach the server. The second announcement must
    // come from the stored list.
    engine->StepFor(0.3);
    EXPECT_EQ(games().Requests(), 1) << "a fresh list is announced from the cache";
    EXPECT_EQ(announced.size(), 2u);
    // The first actions object stays the instance when a later one appears.
    EXPECT_EQ(bm::QuarnCrossActions::instance(), object->GetComponent<bm::QuarnCrossActions>());
}

TEST_F(LegacyList, WithoutTheActionsThereIsNoGameNameAndWithoutAnInterstitialItIsEmpty) {
    EXPECT_EQ(bm::QuarnCrossActions::instance(), nullptr);
    eng::GameObject* object = eng::GameObject::Create("CrossActions");
    // Kept inactive so that downloadOnEnable can be turned off before enabling happens; otherwise
    // the object would start a fetch, and this test has no request core.
    object->SetActive(false);
    auto* actions = object->AddComponent<bm::QuarnCrossActions>();
    actions->downloadOnEnable = false;
    object->SetActive(true);
    EXPECT_EQ(actions->GameName(), "");
    EXPECT_TRUE(log->Contains("CrossInstertitial was not Assigned."));
}

// --- The interstitial's choice --------------------------------------------------------------------------

struct ChoiceCase {
    const char* name;
    std::vector<int> crossPromotion;
    int thisApp;                       // position of this app; -1 when absent
    std::vector<size_t> possible;      // positions it may choose; empty: none
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
// ChooseGame is a static function of the list and the app name, so these cases need neither engine
// nor backend.
class InterstitialChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(InterstitialChoice, PrefersFeaturedGamesOtherThanThisApp) {
    const ChoiceCase& c = GetParam();
    // A fixed seed makes the 300 draws the same on each run, so a case can't fail by chance now
    // and then.
    eng::Random::InitState(43);
    QuarnGameList list;
    for (size_t i = 0; i < c.crossPromotion.size(); ++i)
        list.push_back(Game(static_cast<int>(i) == c.thisApp ? "Tuftling" : "Game" + std::to_string(i), c.crossPromotion[i]));
    std::map<size_t, int> seen;
    for (int draw = 0; draw < 300; ++draw) {
        const std::optional<size_t> chosen = bm::QuarnCrossInterstatial::ChooseGame(list, "Tuftling");
        if (c.possible.empty()) {
            EXPECT_FALSE(chosen.has_value());
            return;
        }
        ASSERT_TRUE(chosen.has_value());
        ++seen[*chosen];
    }
    // The two checks together compare sets: no position outside the allowed ones was drawn, and as
    // many different ones were seen as are allowed, so each allowed one came up.
    for (const auto& [position, count] : seen)
        EXPECT_NE(std::find(c.possible.begin(), c.possible.end(), position), c.possible.end()) << position;
    EXPECT_EQ(seen.size(), c.possible.size());
}

// The choice falls back in steps: featured games of other apps, then eligible games of other apps,
// then this app if it is featured itself. With {0, 2, 1, 1} and this app at 1 the choice is 2 or
// 3; with {2, 0, 0} and this app at 0 nothing else is promoted, so it is 0.
INSTANTIATE_TEST_SUITE_P(
    Table, InterstitialChoice,
    ::testing::Values(ChoiceCase{"FeaturedFirstThisAppSecond", {2, 0, 1}, 1, {0}},
                      ChoiceCase{"TwoFeatured", {2, 2, 1}, -1, {0, 1}},
                      ChoiceCase{"OnlyEligible", {1, 0, 1}, -1, {0, 2}},
                      ChoiceCase{"OnlyThisAppFeaturedAndNoOther", {2, 0, 0}, 0, {0}},
                      ChoiceCase{"OnlyThisAppFeaturedWithOthers", {0, 2, 1, 1}, 1, {2, 3}},
                      ChoiceCase{"NothingPromoted", {0, 0, -1}, -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The views ----------------------------------------------------------------------------------------

class LegacyViews : public LegacyList {
protected:
    // An interstitial whose values are set before it wakes.
    bm::QuarnCrossInterstatial* MakeInterstitial() {
        eng::GameObject* object = eng::GameObject::Create("Interstitial");
        object->SetActive(false);
        // The background is a child with its own Image, which is where the view puts the
        // downloaded sprite.
        eng::GameObject* background = eng::GameObject::Create("Background", object);
        background->AddComponent<eng::Image>();
        auto* view = object->AddComponent<bm::QuarnCrossInterstatial>();
        view->background = background;
        view->gameName = "Tuftling";
        view->tutorialFinishedPlayerPrefsKey = "TutorialFinished";
        object->SetActive(true);
        return view;
    }
    // Clearing the stamp makes the stored list count as outdated, so the actions really ask the
    // server. The announcement comes before the pictures, and Settle then lets the downloads it
    // set off finish.
    void Fetch() {
        CrossPromotionState::SetLastUpdated(std::nullopt);
        eng::GameObject::Create("HttpRequestCore")->AddComponent<bm::HttpRequestCore>();
        eng::GameObject::Create("CrossActions")->AddComponent<bm::QuarnCrossActions>();
        ASSERT_TRUE(eng::test::StepUntilAnswered(*engine, [&] { return !announced.empty(); }));
        Settle();
    }
};

TEST_F(LegacyViews, TheInterstitialShowsTheFeaturedGameAndKeepsItsImageAndLink) {
    bm::QuarnCrossInterstatial* view = MakeInterstitial();
    Fetch();
    ASSERT_TRUE(view->Game().has_value());
    EXPECT_EQ(view->Game()->name, "Meadow Pals");
    EXPECT_TRUE(view->hasBeenLoaded);
    EXPECT_FALSE(view->usingMemory);
    auto* image = view->background->GetComponent<eng::Image>();
    ASSERT_NE(image->runtimeSprite, nullptr);
    EXPECT_EQ(eng::PlayerPrefs::GetString("WebLink"), "https://play.google.com/store/apps/details?id=com.brackenmoor.meadowpals");
    // The picture is kept as Base64 text because preferences hold strings. Decoding it and loading
    // the result shows that a later launch could use it.
    const auto stored = eng::Base64::Decode(eng::PlayerPrefs::GetString("ImgIntersitial"));
    ASSERT_TRUE(stored.has_value());
    eng::Texture decoded;
    EXPECT_TRUE(decoded.LoadImage(*stored));
    EXPECT_EQ(decoded.width(), 64);

    view->ClickPromo();
    EXPECT_EQ(eng::UrlOpener::OpenedLinks(), std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.brackenmoor.meadowpals"});
    ASSERT_EQ(eng::EngineAnalytics::SentEvents(), std::vector<std::string>{"Cross Promo Click"});
    EXPECT_EQ(eng::EngineAnalytics::SentEventData()[0],
              (std::vector<std::pair<std::string, std::string>>{{"Game Name", "Meadow Pals"}}));
}

TEST_F(LegacyViews, AFailedDownloadShowsTheStoredImage) {
    // The stored picture is 5 pixels wide and the served one 64, so the width found at the end
    // tells where the sprite came from.
    eng::Texture kept(5, 5, eng::TextureFormat::RGB24);
    eng::PlayerPrefs::SetString("ImgIntersitial", eng::Base64::Encode(kept.EncodeToPNG()));
    backend->Server().SetFault("/api/game/media/", devbackend::Fault::Status(404));
    bm::QuarnCrossInterstatial* view = MakeInterstitial();
    Fetch();
    EXPECT_TRUE(log->Contains("No internet conection or couldn't download the image"));
    EXPECT_TRUE(view->usingMemory);
    EXPECT_TRUE(view->hasBeenLoaded);
    auto* image = view->background->GetComponent<eng::Image>();
    ASSERT_NE(image->runtimeSprite, nullptr);
    EXPECT_EQ(image->runtimeSprite->texture()->width(), 5);
}

TEST_F(LegacyViews, AnInterstitialWithoutItsNamesListensToNothing) {
    eng::GameObject* object = eng::GameObject::Create("Interstitial");
    // The object is active, so the view wakes right here, before a name could be set. It logs both
    // missing values and doesn't subscribe, and the fetch below leaves it without a game.
    auto* view = object->AddComponent<bm::QuarnCrossInterstatial>();
    EXPECT_TRUE(log->Contains("QuarnCrossInterstatial:: Add a Game Name!"));
    EXPECT_TRUE(log->Contains("QuarnCrossInterstatial:: There should be a Tutorial PlayerPref!"));
    Fetch();
    EXPECT_FALSE(view->Game().has_value());
}

TEST_F(LegacyViews, TheListFillsItsEntriesWithNameIconAndInstallButton) {
    eng::GameObject* listObject = eng::GameObject::Create("List");
    // Inactive until the entries are wired up, so that the list finds its items complete when it
    // wakes.
    listObject->SetActive(false);
    auto* list = listObject->AddComponent<bm::QuarnCrossList>();
    std::vector<bm::QuarnCrossGameObject*> entries;
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* entry = eng::GameObject::Create("Entry", listObject);
        auto* game = entry->AddComponent<bm::QuarnCrossGameObject>();
        eng::GameObject* icon = eng::GameObject::Create("Icon", entry);
        icon->AddComponent<eng::Image>();
        game->storeIcon = icon->AddComponent<bm::QuarnCrossGameIcon>();
        eng::GameObject* name = eng::GameObject::Create("Name", entry);
        name->AddComponent<eng::Text>();
        game->gameName = name->AddComponent<bm::QuarnCrossGameName>();
        eng::GameObject* install = eng::GameObject::Create("Install", entry);
        install->AddComponent<eng::Button>();
        game->installButton = install->AddComponent<bm::QuarnCrossInstallButton>();
        list->items.emplace_back(game);
        entries.push_back(game);
    }
    listObject->SetActive(true);
    Fetch();
    // Entries take games by position. The sample list has three games and there are two entries,
    // so the third game is left out without an error.
    EXPECT_EQ(entries[0]->gameName->GetComponent<eng::Text>()->text, "Meadow Pals");
    EXPECT_EQ(entries[1]->gameName->GetComponent<eng::Text>()->text, "Tuftling");
    EXPECT_NE(entries[0]->storeIcon->GetComponent<eng::Image>()->runtimeSprite, nullptr);
    // Pressing the second button must open the second game's link, which shows that each entry
    // keeps its own game.
    entries[1]->installButton->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(eng::UrlOpener::OpenedLinks(), std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.brackenmoor.brackenmoor"});
}

TEST_F(LegacyViews, AnInstallLinkThatIsNoHttpsOrStoreLinkIsNotOpened) {
    eng::GameObject* object = eng::GameObject::Create("Install");
    object->AddComponent<eng::Button>();
    auto* install = object->AddComponent<bm::QuarnCrossInstallButton>();
    QuarnGame game = Game("Sly", 1);
    // The link has neither of the accepted forms. The button still takes the press, and the
    // refusal shows in the empty list of opened links.
    game.androidLink = "javascript:steal()";
    install->SetGame(game);
    object->GetComponent<eng::Button>()->Press();
    EXPECT_TRUE(eng::UrlOpener::OpenedLinks().empty());
}

// names is the list in order, with each game eligible; filled holds the positions, 0 to 2, of the
// banners that must end up with a game.
struct PromoCase {
    const char* name;
    std::vector<std::string> names;
    std::vector<int> filled;   // banners that get a game
};
void PrintTo(const PromoCase& c, std::ostream* os) { *os << c.name; }
class Promo : public LegacyList, public ::testing::WithParamInterface<PromoCase> {};

TEST_P(Promo, FillsTheBannersItCanWithDifferentGamesAndAlwaysEnds) {
    const PromoCase& c = GetParam();
    eng::Random::InitState(43);
    QuarnGameList list;
    for (const std::string& n : c.names) list.push_back(Game(n, 1));
    // The picks are random, so one round proves little. Forty rounds with a new view each check
    // that no banner repeats a game or shows this app.
    for (int round = 0; round < 40; ++round) {
        eng::GameObject* object = eng::GameObject::Create("Promo");
        object->SetActive(false);
        auto* promoView = object->AddComponent<bm::QuarnCrossPromo>();
        promoView->gameName = "Tuftling";
        object->SetActive(true);
        CrossPromotionState::SetGames(list);
        CrossPromotionState::SetLastUpdated(bm::NTimeManager::CurrentTime());
        // The view is awake and listening by now, and the list was just stamped as current, so
        // this announces it without a request.
        CrossPromotionState::OnCacheFound();
        std::vector<std::string> shown;
        for (int i = 0; i < 3; ++i) {
            const std::string& n = promoView->gameNames[static_cast<size_t>(i)];
            const bool filled = std::find(c.filled.begin(), c.filled.end(), i) != c.filled.end();
            EXPECT_EQ(!n.empty(), filled) << i;
            if (n.empty()) continue;
            EXPECT_NE(n, "Tuftling");
            EXPECT_EQ(std::find(shown.begin(), shown.end(), n), shown.end()) << n << " twice";
            shown.push_back(n);
        }
        // The first banner isn't random: it takes the first game of the list unless that is this
        // app.
        if (!list.empty() && list[0].name != "Tuftling") {
            EXPECT_EQ(promoView->gameNames[0], list[0].name);
        }
        eng::Destroy(object);
        // The frame removes the old view, so it no longer listens when the next round announces
        // its list.
        Frames(1);
    }
}

// TwoGames shows why picking must be able to give up: with A and Tuftling the first banner takes
// A, no other game is left, and banners 1 and 2 stay empty. Drawing again until a different game
// came up would never end.
INSTANTIATE_TEST_SUITE_P(Table, Promo,
                         ::testing::Values(PromoCase{"FirstIsAnotherApp", {"A", "Tuftling", "B", "C", "D"}, {0, 1, 2}},
                                           PromoCase{"FirstIsThisApp", {"Tuftling", "A", "B", "C"}, {0, 1, 2}},
                                           PromoCase{"TwoGames", {"A", "Tuftling"}, {0}},
                                           PromoCase{"TwoOthers", {"A", "B"}, {0, 1}},
                                           PromoCase{"OnlyThisApp", {"Tuftling"}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegacyList, ABannerClickCountsItsGame) {
    eng::GameObject* object = eng::GameObject::Create("Promo");
    auto* promoView = object->AddComponent<bm::QuarnCrossPromo>();
    // The names are set by hand and no list is loaded, so the click is counted under the name at
    // index 1 while there is no link to open.
    promoView->gameNames = {"A", "B", "C"};
    promoView->ClickBannerPromo(1);
    EXPECT_EQ(eng::EngineAnalytics::SentEventData().back(),
              (std::vector<std::pair<std::string, std::string>>{{"Game Name", "B"}}));
    EXPECT_TRUE(eng::UrlOpener::OpenedLinks().empty());
}

TEST_F(LegacyList, TheBackKeyHidesTheObjectOnlyWhileTheHiderIsActive) {
    eng::GameObject* panel = eng::GameObject::Create("Panel");
    eng::GameObject* hiderObject = eng::GameObject::Create("Hider");
    auto* hider = hiderObject->AddComponent<bm::HideShowGO>();
    hider->goToHideOnEscape = panel;
    // An inactive hider gets no updates, so the first back key passes without effect. The key is
    // sent again once the hider is active.
    hiderObject->SetActive(false);
    eng::Input::InjectBackKey();
    Frames(1);
    EXPECT_TRUE(panel->ActiveSelf());
    hiderObject->SetActive(true);
    eng::Input::InjectBackKey();
    Frames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    hider->ShowGO();
    EXPECT_TRUE(panel->ActiveSelf());
}

}  // namespace

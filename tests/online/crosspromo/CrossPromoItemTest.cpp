/*
 * Checks how a CrossPromoItem is shown, hidden, clicked and counted, using offers served by a
 * local backend. A test first calls Ready, which serves a sale and waits until the manager has an
 * offer for one image size, then shows it and acts on the item. The fixture counts close notices,
 * which tell a plain hide from one that ends in an exit animation. The final test is separate and
 * checks the layout scaler with an engine of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/online/CrossPromoTestSupport.h"

namespace {

using bm::CrossPromoAdDirection;
using bm::CrossPromoItem;
using bm::CrossPromoManager;
using Size = bm::CrossPromoMedia::ImageSize;

// Each name goes with one Size: a test gives the name to App and the matching Size to Ready, so
// that the wait is for the picture being served.
const std::string kPortrait = "INTERSTITIAL_PORTRAIT_1536x2048";
const std::string kBanner = "LARGE_BANNER_640x200";

class Item : public crosspromotest::CrossPromoWorld {
protected:
    // The notice is reached through a static function, not through one item, so one subscription
    // covers any item a test shows. It is kept in a member to last for the whole test.
    void SetUp() override {
        CrossPromoWorld::SetUp();
        closes = CrossPromoItem::OnCloseCrossPromo().Subscribe([this] { ++closed; });
    }
    // The sale is served before the manager is made, so the manager finds it when it starts.
    // EXPECT is used because ASSERT cannot return from a function that has a result.
    CrossPromoManager* Ready(nlohmann::json sale, Size size) {
        Serve(std::move(sale));
        CrossPromoManager* manager = MakeManager();
        EXPECT_TRUE(Prepared(*manager, size));
        return manager;
    }
    // Looks at direct children only and stops at the first with that name. The result is null when
    // there is no such child or when it has no Button, so callers check it before pressing.
    static eng::Button* Child(CrossPromoItem& item, const std::string& name) {
        eng::GameObject* go = item.gameObject();
        for (int i = 0; i < go->ChildCount(); ++i)
            if (go->GetChild(i)->name == name) return go->GetChild(i)->GetComponent<eng::Button>();
        return nullptr;
    }
    int closed = 0;
    eng::Subscription closes;
};

TEST_F(Item, AFullscreenOfferClosedWithItsButtonTellsTheSplashOnce) {
    CrossPromoManager* manager = Ready({App("meadowpals", 1, {kPortrait})}, Size::InterstitialPortrait);
    ASSERT_TRUE(manager->ShowFullscreen());
    CrossPromoItem* item = manager->FullscreenItem();
    EXPECT_TRUE(item->gameObject()->ActiveSelf());
    EXPECT_TRUE(item->IsLoaded());
    ASSERT_NE(item->promoImage.Get(), nullptr);
    ASSERT_NE(item->promoImage->runtimeSprite, nullptr);
    // The loaded texture is expected to be 8 pixels wide, whatever size the media name states.
    EXPECT_EQ(item->promoImage->runtimeSprite->texture()->width(), 8);
    eng::Button* close = Child(*item, "Close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->Press());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(item->gameObject()->ActiveSelf());
    EXPECT_FALSE(item->IsShowing());
    item->HideItem();   // not showing any more: it only stays hidden
    EXPECT_EQ(closed, 1);
}

// An animated hide has two stages: the item stays active while "exit" plays and is switched off
// afterwards. This path must not raise the close notice, unlike the fullscreen one.
TEST_F(Item, ABannerShownFromTheTopPlaysItsExitAndLeavesWithoutTheCloseNotice) {
    CrossPromoManager* manager = Ready({App("meadowpals", 1, {kBanner})}, Size::LargeBanner);
    ASSERT_TRUE(manager->ShowBanner(CrossPromoAdDirection::Top));
    CrossPromoItem* item = manager->LargeBannerItem();
    ASSERT_NE(item->animatorController.Get(), nullptr);
    EXPECT_EQ(item->ShowDirection(), CrossPromoAdDirection::Top);
    // The animator changes state as frames run, so the name is read after two of them; the same
    // holds after HideItem.
    Frames(2);
    EXPECT_EQ(item->animatorController->GetCurrentAnimatorStateInfo(0).name, "top");
    engine->StepFor(0.5);
    item->HideItem();
    Frames(2);
    EXPECT_EQ(item->animatorController->GetCurrentAnimatorStateInfo(0).name, "exit");
    EXPECT_TRUE(item->gameObject()->ActiveSelf()) << "it stays while the exit plays";
    int frames = 0;
    // The limit of 60 frames, two seconds at 30 frames a second, makes an item that never leaves
    // fail the next check instead of hanging the test.
    while (item->gameObject()->ActiveSelf() && frames < 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(item->gameObject()->ActiveSelf());
    EXPECT_FALSE(item->IsShowing());
    EXPECT_GE(frames, 8);   // about 0.3 s of exit at 30 frames a second
    EXPECT_EQ(closed, 0);
}

// Both hides run without an animation and each gives the close notice at once, hence 2 at the end:
// one after ShowFullscreen and one after the direct ShowItem.
TEST_F(Item, AnItemWithoutAnAnimatorShownAnimatedShowsAndHidesAtOnce) {
    CrossPromoManager* manager = Ready({App("meadowpals", 1, {kPortrait})}, Size::InterstitialPortrait);
    ASSERT_TRUE(manager->ShowFullscreen());
    CrossPromoItem* item = manager->FullscreenItem();
    item->HideItem();
    ASSERT_TRUE(Prepared(*manager, Size::InterstitialPortrait));
    // The offer is taken from the setup by hand because ShowItem has to be called with a chosen
    // direction. Pop is asked for, but without an animator the item falls back to None.
    const bm::CrossPromoNextAdSetup::Offer offer = manager->NextAdSetup().GetNextAdInfo(Size::InterstitialPortrait);
    ASSERT_TRUE(item->SetData(offer.app, offer.media));
    item->ShowItem(CrossPromoAdDirection::Pop, nullptr);
    EXPECT_EQ(item->ShowDirection(), CrossPromoAdDirection::None);
    item->HideItem();
    EXPECT_FALSE(item->gameObject()->ActiveSelf());
    EXPECT_EQ(closed, 2);
}

// The name also becomes the test's name, so it must be unique and made of letters, digits or
// underscores.
struct LinkCase {
    const char* name;
    std::string clickUrl;
    std::string opened;   // empty: nothing opens
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }
class Links : public Item, public ::testing::WithParamInterface<LinkCase> {};

// The log line is expected in every case, so it appears for refused links as well; only the list
// of opened links tells the two apart. Its size of 1 also rules out opening a link twice.
TEST_P(Links, OpenOnlyWhenHttpsOrTheStoresOwn) {
    const LinkCase& c = GetParam();
    CrossPromoManager* manager = Ready({App("meadowpals", 1, {kPortrait}, "", c.clickUrl)}, Size::InterstitialPortrait);
    ASSERT_TRUE(manager->ShowFullscreen());
    eng::Button* picture = Child(*manager->FullscreenItem(), "Picture");
    ASSERT_NE(picture, nullptr);
    picture->Press();
    const std::vector<std::string> opened = eng::UrlOpener::OpenedLinks();
    if (c.opened.empty()) {
        EXPECT_TRUE(opened.empty());
    } else {
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], c.opened);
    }
    EXPECT_TRUE(log->Contains("[CrossPromo] open url: "));
}

// The scheme decides, not the host: the same host opens with https and is refused with http. With
// no click address, the store page is built from the app's package id.
INSTANTIATE_TEST_SUITE_P(
    Table, Links,
    ::testing::Values(LinkCase{"StorePageWhenNoClickUrl", "", "https://play.google.com/store/apps/details?id=com.maker.meadowpals"},
                      LinkCase{"Https", "https://brackenmoor.example/pals?from=tuftling", "https://brackenmoor.example/pals?from=tuftling"},
                      LinkCase{"StoreScheme", "market://details?id=com.maker.meadowpals", "market://details?id=com.maker.meadowpals"},
                      LinkCase{"Script", "javascript:alert(1)", ""}, LinkCase{"PlainHttp", "http://brackenmoor.example/pals", ""},
                      LinkCase{"File", "file:///data/data/secret", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Item, AShownOfferReportsItsImpressionOnlyWhenItHasAnAddress) {
    CrossPromoManager* manager =
        Ready({App("meadowpals", 1, {kPortrait}, Base() + "/crosspromo/impression/meadowpals")}, Size::InterstitialPortrait);
    ASSERT_TRUE(manager->ShowFullscreen());
    // The backend counts the request before the game has handled the answer, so Settle has to run
    // before the log line is checked.
    ASSERT_TRUE(eng::test::StepUntilAnswered(*engine, [&] { return promo().Impressions("meadowpals") == 1; }));
    Settle();
    EXPECT_TRUE(log->Contains("[CrossPromo] Impression tracking Received: counted for app: meadowpals name"));

    // Clears the first manager and the stored preferences, with a frame for the destruction to
    // take effect, so the second offer starts afresh. The backend keeps its request list, so a
    // total still at 1 shows that the second offer sent nothing.
    eng::Destroy(manager->gameObject());
    Frames(1);
    eng::PlayerPrefs::DeleteAll();
    CrossPromoManager* quiet = Ready({App("tidepool", 1, {kPortrait})}, Size::InterstitialPortrait);
    ASSERT_TRUE(quiet->ShowFullscreen());
    Settle();
    EXPECT_TRUE(backend->Server().RequestsTo("/crosspromo/impression/").size() == 1u);
}

TEST_F(Item, AnImpressionFailureIsOnlyLogged) {
    CrossPromoManager* manager =
        Ready({App("meadowpals", 1, {kPortrait}, Base() + "/crosspromo/impression/meadowpals")}, Size::InterstitialPortrait);
    // Set after the offer is ready and before it is shown, so the fault meets only the impression
    // request.
    backend->Server().SetFault("/crosspromo/impression/", devbackend::Fault::Status(503));
    ASSERT_TRUE(manager->ShowFullscreen());
    ASSERT_TRUE(eng::test::StepUntilAnswered(*engine, [&] { return log->Contains("Impression tracking HTTP Error"); }));
    EXPECT_TRUE(manager->FullscreenItem()->IsShowing());
}

// The larger side gives the factor: 1920 / 1024 = 1.875. The position is scaled along with the
// size, so 10 becomes 18.75 and -4 becomes -7.5. It is set before the first step, which applies
// the scaling.
TEST(CrossPromoScaler, ScalesADesignOfA1024PixelSideToTheScreensLargerSide) {
    eng::Engine engine;
    eng::Screen::SetResolution(1920, 1080);
    eng::GameObject* object = eng::GameObject::Create("Layout");
    object->transform().localPosition = eng::Vector3(10.f, -4.f, 0.f);
    object->AddComponent<bm::CrossPromoScaler>();
    engine.Step();
    EXPECT_FLOAT_EQ(object->transform().localScale.x, 1.875f);
    EXPECT_FLOAT_EQ(object->transform().localScale.z, 1.875f);
    EXPECT_FLOAT_EQ(object->transform().localPosition.x, 18.75f);
    EXPECT_FLOAT_EQ(object->transform().localPosition.y, -7.5f);
    // The resolution is shared state that outlives this engine, so it is put back for the tests
    // that follow.
    eng::Screen::ResetForTests();
}

}  // namespace

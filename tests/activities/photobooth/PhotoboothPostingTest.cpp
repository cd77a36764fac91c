/*
 * Follows a photo booth picture from the shutter through the posting popup to the stored list, the
 * rewards popup and the album, and checks what is spent, granted and shown on the way.
 * PostingWorld adds the economy, the clothing catalogue and the picture store to the booth. A
 * typical test calls InCameraTab, then Shoot, acts on the returned popup and steps the engine so
 * that the routines can run. Ticket and soft currency amounts, the used marks on records and the
 * picture list are shared state, which the tests set before a post and read after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sys/mount.h>
#include <filesystem>
#include <map>
#include <set>

#include "activities/photobooth/PhotoboothPostingAnimation.h"
#include "activities/photobooth/PhotoboothVupoPopup.h"
#include "economy/EconomyTemplateTypes.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/levels/LevelManager.h"
#include "economy/rewards/RewardsManager.h"
#include "economy/rewards/RewardsPopup.h"
#include "framework/utils/PrivacyFlags.h"
#include "partner/wearables/ClothingDatabaseManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScreenPixels.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/InterfaceScreen.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"
#include "platform/ui/Text.h"
#include "shell/pictures/PictureDatabaseManager.h"
#include "shell/popups/CurrencyPopup.h"
#include "shell/popups/ShellPopupTypes.h"
#include "tests/activities/photobooth/PhotoboothTestSupport.h"
#include "tests/activities/ActivityEconomySupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::test {
namespace {

// The photo booth with what a post needs: the currencies, the rewards and their popup, the level
// table and the player's picture store in a save folder of its own. Tickets start at 3.
class PostingWorld : public PhotoboothWorld {
protected:
    void SetUp() override {
        PhotoboothWorld::SetUp();
        // The data path is set before the picture store is added, so that pictures and their list
        // go to this test's own folder.
        eng::Application::SetPersistentDataPath(folder.path());
        eng::InterfaceScreen::Install();
        economy.Make(*refs, *databases, *navigation);
        daily.Make(*refs);
        currencies = economy.currencies;
        levels = economy.levels;
        rewards = economy.rewards;
        clothing = databases->gameObject()->AddComponent<ClothingDatabaseManager>();
        databases->clothingDatabaseManager = clothing;
        const eng::RoutineHandle load = clothing->StartRoutine(clothing->LoadDataEnumerator());
        // The clothing has to be loaded before a test starts, because NewThings takes its worn
        // items from this list.
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 20));
        pictures = databases->gameObject()->AddComponent<PictureDatabaseManager>();
        databases->pictureDatabaseManager = pictures;
        // 100 soft currency and 3 tickets are the starting amounts that later checks count from:
        // one paid post leaves 2 tickets.
        Item("cur-soft")->SetAmount(100);
        Item("cur-ticket")->SetAmount(3);
        engine->Step();
    }
    // The volume is in decibels, so tests compare it with the player's setting passed through
    // ToDecibels.
    float Music() const { return audio->GetTrackVolume("MUSIC"); }

    static std::shared_ptr<TuftlingInventoryItemData> Item(const std::string& id) { return ActivityEconomy::Item(id); }
    static int Soft() { return Item("cur-soft")->GetAmount(); }
    static int Tickets() { return Item("cur-ticket")->GetAmount(); }

    // Open and idle in the camera tab, its panels settled.
    bool InCameraTab() {
        // A booth that does not open or settle gives false, which the caller's ASSERT_TRUE turns
        // into a stop. The function also serves to come back from the album after a post.
        if (!Open() || !Settled()) return false;
        scene->ChangeActivityState(3);
        engine->StepFor(0.5);
        return scene->ActivityStateMachine()->CurrentState() == scene->CameraState();
    }
    // Null when no popup is open and also when another kind lies on top, such as the currency
    // popup, so it can be used to wait until the posting popup is uncovered.
    PhotoboothVupoPopup* Vupo() const { return dynamic_cast<PhotoboothVupoPopup*>(popups->Top()); }
    // The shutter, then the frames until the posting popup is on top.
    PhotoboothVupoPopup* Shoot() {
        scene->ChangeToTakingPhoto();
        // The popup counts only once its opening animation is over. Running into the limit gives
        // null, so each caller checks the pointer before using it.
        return engine->StepUntil([this] { return Vupo() != nullptr && !Vupo()->animating; }, 120) ? Vupo() : nullptr;
    }
    static void MarkAllUsed(const std::vector<std::shared_ptr<SellablePartnerItemData>>& records) {
        for (const auto& r : records)
            if (r) r->SetUsedInPhotobooth(true);
    }
    // Marks stages, poses and expressions but leaves clothing as it is; a test that depends on
    // worn items sets their marks itself.
    void NothingNew() {
        for (const auto& s : catalogue->StageDataList()) s->SetUsedInPhotobooth(true);
        for (const auto& p : catalogue->PoseDataList()) p->SetUsedInPhotobooth(true);
        for (const auto& e : catalogue->ExpressionDataList()) e->SetUsedInPhotobooth(true);
    }
    // Presses the rewards popup's close once its card shows it, as a finger would.
    bool CloseRewards() {
        // The popup can be on top before its first card exists or shows its button, so each link
        // of the chain is tested before the press below relies on it.
        if (!engine->StepUntil([this] {
                auto* shown = dynamic_cast<RewardsPopup*>(popups->Top());
                return shown != nullptr && !shown->animating && !shown->cards.empty() && shown->cards[0] &&
                       shown->cards[0]->closeButton && shown->cards[0]->closeButton->gameObject()->ActiveInHierarchy();
            }, 200))
            return false;
        dynamic_cast<RewardsPopup*>(popups->Top())->cards[0]->closeButton->Press();
        // True only when no popup at all is left, since closing the rewards is the last popup step
        // after a post.
        return engine->StepUntil([this] { return popups->Top() == nullptr; }, 120);
    }
    // Counts since the start of the test, so a check after a second action expects the sum and not
    // just the new events.
    int PhotoboothEvents(const std::string& name) const {
        return static_cast<int>(std::count(analytics->names.begin(), analytics->names.end(), name));
    }

    // Declared ahead of the economy and the daily tasks, so it is destroyed after them.
    eng::test::SaveFolderScope folder{"bm-booth-posting"};
    ActivityEconomy economy;
    ActivityDailyTasks daily;
    CurrencyManager* currencies = nullptr;
    LevelManager* levels = nullptr;
    RewardsManager* rewards = nullptr;
    PictureDatabaseManager* pictures = nullptr;
    ClothingDatabaseManager* clothing = nullptr;
};

// ---- Taking the picture ----------------------------------------------------------------------

struct AreaCase {
    // The area is given in units of a 1080 wide reference screen; width and height are the pixels
    // the picture should have on the real one.
    int screenWidth;
    eng::Vector2 area;
    int width, height;
};
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.screenWidth << " wide, area " << c.area.x << "x" << c.area.y; }

class PictureSizes : public PostingWorld, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(PictureSizes, ThePictureAreaIsReadAtTheScreensScaleOfTheReferenceWidth) {
    const AreaCase c = GetParam();
    // The resolution is set before the booth opens. The product is taken before the division, so
    // 1080 gives 1920 and 2160 gives 3840 without loss.
    eng::Screen::SetResolution(c.screenWidth, c.screenWidth * 16 / 9);
    ASSERT_TRUE(InCameraTab());
    // Set after opening, so that it replaces the size the scene came with.
    scene->pictureArea->sizeDelta = c.area;
    PhotoboothVupoPopup* vupo = Shoot();
    ASSERT_NE(vupo, nullptr);
    ASSERT_NE(vupo->picture, nullptr);
    // At 2160 the scale is 2160 / 1080 = 2, so 800x600 is read as 1600x1200. At scale 1 an area of
    // 800.5x600.9 gives 800x600: the fraction is cut, as rounding would give 601.
    EXPECT_EQ(vupo->picture->photoboothPictureData.Width, c.width);
    EXPECT_EQ(vupo->picture->photoboothPictureData.Height, c.height);
    EXPECT_EQ(vupo->picture->Texture().format(), eng::TextureFormat::RGB24);
}
INSTANTIATE_TEST_SUITE_P(Screens, PictureSizes,
                         ::testing::Values(AreaCase{1080, {800.f, 600.f}, 800, 600}, AreaCase{2160, {800.f, 600.f}, 1600, 1200},
                                           AreaCase{1080, {800.5f, 600.9f}, 800, 600}),
                         [](const auto& info) { return "Screen" + std::to_string(info.param.screenWidth) + "_" + std::to_string(info.index); });

TEST_F(PostingWorld, TheFlashTheFrameAndThePanelsAreNotInThePicture) {
    ASSERT_TRUE(InCameraTab());
    PhotoboothUIController* ui = scene->UIController();
    // The frame is a red image over the whole area; the flash is white.
    eng::GameObject* frame = eng::GameObject::Find("PictureFrame");
    ASSERT_NE(frame, nullptr);
    // Pure red with the sprite cleared, so the image is one flat colour that can be recognised in
    // the pixels.
    frame->GetComponent<eng::Image>()->color = eng::Color(1.f, 0.f, 0.f, 1.f);
    frame->GetComponent<eng::Image>()->sprite.clear();
    // Without hiding it, the frame is what a read of the area sees.
    eng::ScreenPixels::Request();
    eng::Texture before(4, 4, eng::TextureFormat::RGB24);
    bool read = false;
    // Pixels can be read only after the frame is drawn, hence the wait inside a routine. The
    // targets are passed as parameters and not captured, because the lambda object is gone after
    // this statement while the coroutine still waits; the two locals outlive the step below.
    scene->StartRoutine([](eng::Texture& t, bool& done) -> eng::Routine {
        co_await eng::WaitForEndOfFrame{};
        done = t.ReadPixels(540.f, 960.f, 4, 4, 0, 0);
    }(before, read));
    engine->Step();
    ASSERT_TRUE(read);
    // Red at full and green at zero prove that the frame really covers this spot, so finding no
    // red in the picture later means it was hidden.
    EXPECT_EQ(before.Pixels()[0], 255);
    EXPECT_EQ(before.Pixels()[1], 0);

    PhotoboothVupoPopup* vupo = Shoot();
    ASSERT_NE(vupo, nullptr);
    const auto& pixels = vupo->picture->Texture().Pixels();
    ASSERT_FALSE(pixels.empty());
    // RGB24 holds three bytes per pixel, so the loop goes from pixel to pixel. Any pure red or
    // pure white pixel counts as the frame or the flash, so the scene behind them must not contain
    // those exact colours.
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
        ASSERT_FALSE(pixels[i] == 255 && pixels[i + 1] == 0 && pixels[i + 2] == 0) << "the frame shows at byte " << i;
        ASSERT_FALSE(pixels[i] == 255 && pixels[i + 1] == 255 && pixels[i + 2] == 255) << "the flash shows at byte " << i;
    }
    EXPECT_TRUE(ui->FrameDisplay->state == QuarnDisplay::State::Hidden);
    // The flash is on by the time the popup shows, although no white pixel was found, so it was
    // switched on after the pixels were read.
    EXPECT_TRUE(ui->flashImage->enabled()) << "the flash came after the capture";
}

TEST_F(PostingWorld, WhileThePopupIsOpenNoGestureMovesTheCameraAndAfterItClosesTheyDo) {
    ASSERT_TRUE(InCameraTab());
    PhotoboothVupoPopup* vupo = Shoot();
    ASSERT_NE(vupo, nullptr);
    EXPECT_TRUE(scene->CameraState()->IsLocked);
    eng::GameObject* pivot = scene->moveCameraPivot.Get();
    const eng::Quaternion still = pivot->transform().localRotation;
    // A one-finger drag over the world (the popup's interface is moved aside so no element is under it).
    vupo->gameObject()->SetActive(false);
    eng::Input::InjectPointerDown(100.f, 300.f);
    engine->Step();
    eng::Input::InjectPointerMove(600.f, 300.f);
    // The pointer is held at its new place for 0.3 s, long enough for a camera that reacted to
    // start turning.
    engine->StepFor(0.3);
    eng::Input::InjectPointerUp(600.f, 300.f);
    engine->Step();
    EXPECT_EQ(pivot->transform().localRotation, still);
    // The popup is made active again before it is closed, so that it closes as it would for a
    // player.
    vupo->gameObject()->SetActive(true);
    vupo->Unpresent();
    ASSERT_TRUE(Idle());
    // The lock and the panels have to come back together: a booth with its panels shown but its
    // camera still locked would look ready and not react to a drag.
    EXPECT_FALSE(scene->CameraState()->IsLocked);
    EXPECT_TRUE(scene->UIController()->TriggerDisplay->state == QuarnDisplay::State::Visible);
    EXPECT_TRUE(scene->UIController()->FrameDisplay->state == QuarnDisplay::State::Visible);
    EXPECT_TRUE(scene->UIController()->CameraIndicationsDisplay->state == QuarnDisplay::State::Visible);
}

TEST_F(PostingWorld, APopupThatCannotLoadLeavesTheBoothIdleWithItsPanelsAndCamera) {
    ASSERT_TRUE(InCameraTab());
    // The designer data is out of reach while the shot runs: the popup's template cannot be had.
    eng::test::SaveFolderScope empty{"bm-booth-no-data"};
    // Nothing that can leave the test early may stand between this call and the one that puts the
    // data root back, or the root would stay on the empty folder.
    eng::Resources::SetDataRoot(empty.path());
    scene->ChangeToTakingPhoto();
    // The capture and the attempt to load the popup both fall into these 1.5 s, while the empty
    // root is in force.
    engine->StepFor(1.5);
    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    ASSERT_TRUE(Idle(120));
    EXPECT_EQ(Vupo(), nullptr);
    EXPECT_FALSE(scene->CameraState()->IsLocked);
    EXPECT_TRUE(scene->UIController()->MenuDisplay->state == QuarnDisplay::State::Visible);
    EXPECT_TRUE(scene->UIController()->TriggerDisplay->state == QuarnDisplay::State::Visible);
    // Exactly one warning: the failed popup is reported and not tried over and over.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "the posting popup cannot be had"), 1);
}

TEST_F(PostingWorld, ALevelUpDuringTheCaptureEndsItAndTakesNoSecondPicture) {
    ASSERT_TRUE(InCameraTab());
    scene->ChangeToTakingPhoto();
    // One frame after the shutter the capture has begun but is not finished, which is when the
    // level-up cuts in.
    engine->Step();
    scene->OnStartLevelUp();
    engine->StepFor(0.5);
    scene->OnEndLevelUp();
    ASSERT_TRUE(Idle(10));
    // The booth is already idle here. Two more seconds give a capture that was still running in
    // the background time to show its popup or send its event.
    engine->StepFor(2.0);
    EXPECT_EQ(Vupo(), nullptr) << "the cut shot is not handed on";
    EXPECT_EQ(PhotoboothEvents("Took_Photobooth_Picture"), 0);
    EXPECT_TRUE(scene->UIController()->MenuDisplay->state == QuarnDisplay::State::Visible);
    // The next press takes exactly one picture.
    ASSERT_NE(Shoot(), nullptr);
    // The extra second would bring out a second picture from the shot that was cut, and the count
    // would then be 2.
    engine->StepFor(1.0);
    EXPECT_EQ(PhotoboothEvents("Took_Photobooth_Picture"), 1);
}

TEST_F(PostingWorld, ALevelUpOverTheOpenPopupReturnsToItWithoutASecondPicture) {
    ASSERT_TRUE(InCameraTab());
    PhotoboothVupoPopup* vupo = Shoot();
    ASSERT_NE(vupo, nullptr);
    scene->OnStartLevelUp();
    // This close is refused and not remembered: after the level-up the popup is still open and has
    // to be closed again further down.
    vupo->Unpresent();
    EXPECT_EQ(Vupo(), vupo) << "no close while the level-up shows";
    scene->OnEndLevelUp();
    engine->StepFor(2.0);
    // Coming back from the level-up returns to the picture state without running the capture
    // again, so the event count stays at 1.
    EXPECT_EQ(scene->StateMachine()->CurrentState(), scene->TakingPictureState());
    EXPECT_EQ(PhotoboothEvents("Took_Photobooth_Picture"), 1);
    vupo->Unpresent();
    EXPECT_TRUE(Idle());
}

// ---- Posting ---------------------------------------------------------------------------------

TEST_F(PostingWorld, TheFirstPostStartsFromOneFiveAndTenAndLaterPostsFromTheLastRecord) {
    ASSERT_TRUE(InCameraTab());
    PhotoboothPictureData last;
    // Three posts use up exactly the three tickets from SetUp; a fourth round would need more
    // tickets first.
    for (int post = 0; post < 3; ++post) {
        PhotoboothVupoPopup* vupo = Shoot();
        ASSERT_NE(vupo, nullptr);
        vupo->PostButton();
        const PhotoboothPictureData& made = vupo->picture->photoboothPictureData;
        // The first post has no earlier record and starts from 1, 5 and 10. Later posts start from
        // the base numbers of the one before, not from the multiplied ones.
        const int comments = post == 0 ? 1 : last.BaseComments, reposts = post == 0 ? 5 : last.BaseReposts,
                  likes = post == 0 ? 10 : last.BaseLikes;
        // Each post adds 1 to 2 comments, 4 to 9 reposts and 10 to 15 likes, both ends included.
        // The first post therefore ends at 2 to 3, 9 to 14 and 20 to 25.
        EXPECT_GE(made.BaseComments - comments, 1);
        EXPECT_LE(made.BaseComments - comments, 2);
        EXPECT_GE(made.BaseReposts - reposts, 4);
        EXPECT_LE(made.BaseReposts - reposts, 9);
        EXPECT_GE(made.BaseLikes - likes, 10);
        EXPECT_LE(made.BaseLikes - likes, 15);
        // made is a reference into the popup's picture, so the numbers are copied before the popup
        // is closed and the next round takes another.
        last = made;
        const auto stored = pictures->GetPhotoboothPictureDataList().PhotoboothPictureList;
        ASSERT_EQ(stored.size(), static_cast<size_t>(post + 1));
        EXPECT_EQ(stored.back().BaseLikes, made.BaseLikes);
        EXPECT_EQ(stored.back().Likes, made.Likes);
        // The record holds a path in the picture system's own form; turned into a file path, it
        // must point to a file that was written.
        EXPECT_TRUE(std::filesystem::exists(*Picture::GetTextureFileSavePath(stored.back().PictureSystemPath)));
        vupo->Unpresent();
        ASSERT_TRUE(CloseRewards());
        ASSERT_TRUE(engine->StepUntil([this] { return StackNames().back() == "Album"; }, 120)) << "the album a second later";
        ASSERT_TRUE(InCameraTab());
    }
}

// The multiplier starts at 1 and rises by one for each new thing, each clothing item counted
// separately. Two clothes, a pose and a stage give 1 + 2 + 1 + 1 = 5. The reward adds up as 50 + 2
// x 30 + 20 + 20 = 150, and a new expression alone gives 50 + 20 = 70.
struct NewThingsCase {
    const char* name;
    bool clothesNew, poseNew, stageNew, expressionNew;
    int multiplier, reward;
};
void PrintTo(const NewThingsCase& c, std::ostream* os) { *os << c.name; }

class NewThings : public PostingWorld, public ::testing::WithParamInterface<NewThingsCase> {};

// Two worn clothing items, the pose and the stage new, hair and expression seen: the worked example.
TEST_P(NewThings, EachNewThingRaisesTheMultiplierAndItsBonusAndTheRewardIsPaidOnClose) {
    const NewThingsCase c = GetParam();
    ASSERT_TRUE(InCameraTab());
    NothingNew();
    PhotoboothVupoPopup* vupo = Shoot();
    ASSERT_NE(vupo, nullptr);
    // The picture wears two clothing items and a hair style.
    std::vector<std::shared_ptr<SellablePartnerItemData>> cloths;
    for (const auto& item : clothing->GetAllList())
        if (cloths.size() < 2) cloths.push_back(item);
    ASSERT_EQ(cloths.size(), 2u);
    // The picture is built by hand from known parts, because what the avatar wears in a real shot
    // would make the multiplier depend on the scene's data.
    auto picture = std::make_shared<PhotoboothPicture>(scene->StageState()->CurrentData(), scene->PoseState()->CurrentData(),
                                                       scene->ExpressionState()->CurrentData(), cloths,
                                                       std::vector<std::shared_ptr<SellablePartnerItemData>>{}, nullptr,
                                                       eng::Texture(8, 8, eng::TextureFormat::RGB24), eng::DateTime(2026, 12, 25, 19, 24, 55));
    // The mark says used, so it is the opposite of new. The marks are set after the shot and
    // before the post, since the post reads them and then sets them.
    for (const auto& cloth : cloths) cloth->SetUsedInPhotobooth(!c.clothesNew);
    scene->PoseState()->CurrentData()->SetUsedInPhotobooth(!c.poseNew);
    scene->StageState()->CurrentData()->SetUsedInPhotobooth(!c.stageNew);
    scene->ExpressionState()->CurrentData()->SetUsedInPhotobooth(!c.expressionNew);
    // Puts the prepared picture in place of the one just shot, so the post below works on known
    // contents.
    vupo->SetPopup(picture, scene);
    const int soft = Soft();
    vupo->PostButton();
    ASSERT_TRUE(vupo->Posted());
    const PhotoboothPictureData& made = picture->photoboothPictureData;
    EXPECT_EQ(made.Likes, made.BaseLikes * c.multiplier);
    EXPECT_EQ(made.Reposts, made.BaseReposts * c.multiplier);
    EXPECT_EQ(made.Comments, made.BaseComments * c.multiplier);
    // The reward is held in five parts, which the stamps show one by one; together they must equal
    // the amount paid.
    EXPECT_EQ(vupo->currencyBase + vupo->newDressUpCurrency + vupo->newPoseCurrency + vupo->newExpressionCurrency + vupo->newStageCurrency,
              c.reward);
    for (const auto& cloth : cloths) EXPECT_TRUE(cloth->WasUsedInPhotobooth()) << "a posted item is new no more";
    EXPECT_EQ(Tickets(), 2) << "the post's service costs one ticket";
    EXPECT_EQ(PhotoboothEvents("Posted_Photobooth_Picture"), 1);
    engine->StepFor(0.5);   // mid-show
    // Closing half a second into the show must still pay the full reward, although the stamps have
    // not appeared yet.
    vupo->Unpresent();
    ASSERT_TRUE(engine->StepUntil([this] { return dynamic_cast<RewardsPopup*>(popups->Top()) != nullptr; }, 120));
    auto* shown = dynamic_cast<RewardsPopup*>(popups->Top());
    // The popup is on top before its card is filled in, so a second passes before the cards are
    // read.
    engine->StepFor(1.0);
    EXPECT_EQ(shown->Count(), 1) << "one batch of one reward";
    ASSERT_FALSE(shown->cards.empty());
    EXPECT_FALSE(shown->cards[0]->PlaysAnimation()) << "no box";
    ASSERT_TRUE(shown->cards[0]->doubleRewardButton);
    EXPECT_TRUE(shown->cards[0]->doubleRewardButton->gameObject()->ActiveInHierarchy()) << "the reward can be doubled";
    EXPECT_EQ(shown->cards[0]->currencyTMP->text, std::to_string(c.reward));
    // The currency is already in the account while the rewards popup is still open; the payment
    // does not wait for the player to close it.
    EXPECT_EQ(Soft(), soft + c.reward);
}
INSTANTIATE_TEST_SUITE_P(
    Posts, NewThings,
    ::testing::Values(NewThingsCase{"WorkedExample", true, true, true, false, 5, 150}, NewThingsCase{"NothingNew", false, false, false, false, 1, 50},
                      NewThingsCase{"OnlyTheExpression", false, false, false, true, 2, 70}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PostingWorld, AnItemNewInTwoPicturesCountsOnlyInTheFirstPosted) {
    ASSERT_TRUE(InCameraTab());
    NothingNew();
    const auto pose = scene->PoseState()->CurrentData();
    pose->SetUsedInPhotobooth(false);
    PhotoboothVupoPopup* first = Shoot();
    ASSERT_NE(first, nullptr);
    // A shared pointer keeps the first picture alive after its popup has closed without posting
    // it.
    const std::shared_ptr<PhotoboothPicture> firstPicture = first->picture;
    first->Unpresent();
    ASSERT_TRUE(Idle());
    PhotoboothVupoPopup* second = Shoot();
    ASSERT_NE(second, nullptr);
    second->PostButton();
    EXPECT_EQ(second->newPoseCurrency, 20);
    // Newness is judged when a picture is posted, not when it is taken. The pose was new when this
    // picture was shot, but the post above marked it as used, so it earns nothing now.
    second->SetPopup(firstPicture, scene);   // the older picture posted after
    second->PostButton();
    EXPECT_EQ(second->newPoseCurrency, 0);
    // Likes equal to the base likes mean a multiplier of 1, so no part of the older picture
    // counted as new.
    EXPECT_EQ(firstPicture->photoboothPictureData.Likes, firstPicture->photoboothPictureData.BaseLikes);
}

TEST_F(PostingWorld, AnIdentityNoCatalogueKnowsCountsAsNotNewWithALog) {
    ASSERT_TRUE(InCameraTab());
    NothingNew();
    PhotoboothPictureData worn;
    worn.ClothingIdentities.push_back(SaveIdentity("no-such-cloth", "Nothing"));
    worn.PoseIdentity = SaveIdentity("no-such-pose", "Nothing");
    // This constructor starts from stored data and not from live records, so the identities have
    // to be looked up by name and id, and both lookups come back empty.
    auto picture = std::make_shared<PhotoboothPicture>(worn, eng::Texture(8, 8, eng::TextureFormat::RGB24), eng::DateTime(2026, 12, 25, 19, 24, 55));
    PhotoboothVupoPopup* vupo = Shoot();
    ASSERT_NE(vupo, nullptr);
    vupo->SetPopup(picture, scene);
    vupo->PostButton();
    EXPECT_EQ(picture->photoboothPictureData.Likes, picture->photoboothPictureData.BaseLikes);
    EXPECT_EQ(vupo->newDressUpCurrency + vupo->newPoseCurrency, 0);
    // One warning for the clothing item and one for the pose. The stage and expression identities
    // were left unset and add no such warning.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "no catalogue has"), 2);
}

TEST_F(PostingWorld, WithoutTicketsOneCurrencyPopupOpensAndAVideoPostsForFreeOnce) {
    ASSERT_TRUE(InCameraTab());
    // Emptied before the shot, so the popup already finds no tickets when it opens and shows the
    // ad marks.
    Item("cur-ticket")->SetAmount(0);
    PhotoboothVupoPopup* vupo = Shoot();
    ASSERT_NE(vupo, nullptr);
    for (eng::GameObject* icon : vupo->adIcons) EXPECT_TRUE(icon->ActiveSelf()) << "no tickets: the post shows the ad mark";
    vupo->PostButton();
    // The second press comes while the currency popup is already open and must not put another one
    // on the stack.
    vupo->PostButton();
    auto* currency = dynamic_cast<CurrencyPopup*>(popups->Top());
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(popups->NavigationStackCount(), 2) << "one currency popup over the posting popup";
    EXPECT_FALSE(vupo->Posted());
    // The back key closes the currency popup: the player may ask again.
    currency->Unpresent();
    ASSERT_TRUE(engine->StepUntil([this] { return Vupo() != nullptr; }, 60));
    // With the flag back to false, the press below opens the currency popup a second time.
    EXPECT_FALSE(vupo->popupOpened);
    vupo->PostButton();
    ASSERT_NE(dynamic_cast<CurrencyPopup*>(popups->Top()), nullptr);
    // The video's answer is given directly, without playing one. The 5 tickets it names are not
    // added: the finished video pays for the post itself.
    vupo->OnAdSuccess(5, CurrencyTypes::Ticket, nullptr);   // the completed video
    vupo->OnAdSuccess(5, CurrencyTypes::Ticket, nullptr);   // a late second answer
    EXPECT_TRUE(vupo->Posted());
    EXPECT_EQ(Tickets(), 0) << "a post by video spends nothing, and the video's tickets are not granted";
    // Two answers came in, but the first one completed the post, so there is one stored picture,
    // one event and one step of the daily task.
    EXPECT_EQ(pictures->GetPhotoboothPictureDataList().PhotoboothPictureList.size(), 1u);
    EXPECT_EQ(PhotoboothEvents("Posted_Photobooth_Picture"), 1);
    EXPECT_EQ(analytics->LastValue("Posted_Photobooth_Picture", "Watched_Ad_To_Post"), "True");
    EXPECT_EQ(daily.Progress(Quest::Post1PhotoBoothPicture), 1) << "one post, one step of the task";
}

TEST_F(PostingWorld, APaidPostIsNotPostedAgainByALateVideo) {
    ASSERT_TRUE(InCameraTab());
    PhotoboothVupoPopup* vupo = Shoot();
    ASSERT_NE(vupo, nullptr);
    for (eng::GameObject* icon : vupo->adIcons) EXPECT_FALSE(icon->ActiveSelf()) << "tickets: no ad mark";
    vupo->PostButton();
    // The post is already paid with a ticket when this answer arrives. Neither it nor the further
    // press may post again, so the tickets stay at 3 - 1 = 2.
    vupo->OnAdSuccess(5, CurrencyTypes::Ticket, nullptr);
    vupo->PostButton();
    EXPECT_EQ(Tickets(), 2);
    EXPECT_EQ(pictures->GetPhotoboothPictureDataList().PhotoboothPictureList.size(), 1u);
    EXPECT_EQ(PhotoboothEvents("Posted_Photobooth_Picture"), 1);
    EXPECT_EQ(analytics->LastValue("Posted_Photobooth_Picture", "Watched_Ad_To_Post"), "False");
    EXPECT_EQ(daily.Progress(Quest::Post1PhotoBoothPicture), 1) << "one post, one step of the task";
    // Another daily task stays at zero, so the post advances its own task and not whatever is on
    // the list.
    EXPECT_EQ(daily.Progress(Quest::Eat1Snack), 0);
}

TEST_F(PostingWorld, ClosingBeforePostingPaysNothingAndGivesTheMusicBack) {
    ASSERT_TRUE(InCameraTab());
    PhotoboothVupoPopup* vupo = Shoot();
    ASSERT_NE(vupo, nullptr);
    engine->StepFor(0.5);
    // Despite its name this holds the lowered volume, read while the popup is open; after the
    // close the music has to be louder than this.
    const float full = audio->GetTrackVolume("MUSIC");
    // The margin of 1 dB keeps a rounding difference from passing as a lowered volume.
    EXPECT_LT(Music(), ProjectAudioManager::ToDecibels(cues->GetMusicValue()) - 1.f) << "ducked while the popup shows";
    const int soft = Soft();
    vupo->Unpresent();
    ASSERT_TRUE(Idle());
    // Gives the music time to rise again, and a rewards popup time to appear if one was wrongly on
    // its way.
    engine->StepFor(1.0);
    EXPECT_EQ(popups->Top(), nullptr) << "no rewards";
    EXPECT_EQ(Soft(), soft);
    EXPECT_NEAR(Music(), ProjectAudioManager::ToDecibels(cues->GetMusicValue()), 1e-2f);
    EXPECT_GT(Music(), full);
    EXPECT_TRUE(pictures->GetPhotoboothPictureDataList().PhotoboothPictureList.empty());
}

TEST_F(PostingWorld, AMinorSeesNoShareButton) {
    // The age is stored before the popup exists, because the popup decides about the share button
    // as it is set up.
    eng::PlayerPrefs::SetInt(PrivacyFlags::PlayerAgeKey, 10);
    ASSERT_TRUE(InCameraTab());
    PhotoboothVupoPopup* vupo = Shoot();
    ASSERT_NE(vupo, nullptr);
    ASSERT_NE(vupo->shareQuarnButton, nullptr);
    EXPECT_FALSE(vupo->shareQuarnButton->gameObject()->ActiveSelf());
}

// ---- The show --------------------------------------------------------------------------------

struct ShowCase {
    const char* name;
    int bonuses;          // how many of the four kinds are new
    const char* grade;    // the grade stamp that shows
};
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class PostingShow : public PostingWorld, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(PostingShow, TheGradeStampFollowsTheBonusStampsShown) {
    const ShowCase c = GetParam();
    ASSERT_TRUE(InCameraTab());
    PhotoboothVupoPopup* vupo = Shoot();
    ASSERT_NE(vupo, nullptr);
    // No frame may run between this call and the four assignments below. The show has to find the
    // replaced amounts and not those the post worked out.
    vupo->PostButton();
    // The bonuses the show sees, as the post left them.
    vupo->newDressUpCurrency = c.bonuses > 0 ? 30 : 0;
    // The kinds are switched on in a fixed order as the number grows: dress-up, expression, pose,
    // stage. The stamps array has the same order, so stamp i must show exactly when i is less than
    // the number of bonuses.
    vupo->newExpressionCurrency = c.bonuses > 1 ? 20 : 0;
    vupo->newPoseCurrency = c.bonuses > 2 ? 20 : 0;
    vupo->newStageCurrency = c.bonuses > 3 ? 20 : 0;
    PhotoboothStamp* stamps[] = {vupo->newDressUpStamp, vupo->newExpressionStamp, vupo->newPoseStamp, vupo->newStageStamp};
    PhotoboothStamp* grades[] = {vupo->okPicStamp, vupo->greatPicStamp, vupo->awesomePicStamp};
    // The counters start about 1.45 s after the post, so at 1.4 s no grade can be showing yet.
    engine->StepFor(1.4);   // the picture's flight and the counters' start
    for (PhotoboothStamp* s : grades) EXPECT_FALSE(s->gameObject()->ActiveSelf());
    ASSERT_TRUE(engine->StepUntil([&] { return std::any_of(std::begin(grades), std::end(grades), [](auto* s) { return s->gameObject()->ActiveSelf(); }); },
                                  200));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(stamps[i]->gameObject()->ActiveSelf(), i < c.bonuses) << i;
    // Exactly one grade shows, told apart by its object's name. No bonus gives the lowest and all
    // four the highest; one and three both give the middle one.
    for (PhotoboothStamp* s : grades) EXPECT_EQ(s->gameObject()->ActiveSelf(), s->gameObject()->name == c.grade) << s->gameObject()->name;
    for (PhotoboothStamp* s : grades) {
        if (s->gameObject()->ActiveSelf()) {
            // The grade stamp carries the base amount of 50 whichever grade it is; the bonuses
            // stand on their own stamps.
            EXPECT_EQ(s->text->text, "+50");
        }
    }
    if (c.bonuses > 0) {
        EXPECT_EQ(vupo->newDressUpStamp->text->text, "+30");
    }
    EXPECT_FALSE(vupo->lastStepButtonsDisplay->state == QuarnDisplay::State::Visible);
    // The last buttons are still hidden when the grade appears and follow within 2.2 s. The popup
    // stays in its animation state even then.
    engine->StepFor(2.2);
    EXPECT_TRUE(vupo->lastStepButtonsDisplay->state == QuarnDisplay::State::Visible);
    EXPECT_EQ(vupo->PopupStateMachine().CurrentState(), vupo->AnimationState());
}
INSTANTIATE_TEST_SUITE_P(Grades, PostingShow,
                         ::testing::Values(ShowCase{"NoBonus", 0, "OkPicStamp"}, ShowCase{"OneBonus", 1, "GreatPicStamp"},
                                           ShowCase{"ThreeBonuses", 3, "GreatPicStamp"}, ShowCase{"AllFour", 4, "AwesomePicStamp"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PostingWorld, WithNoBonusTheOkStampShowsASecondAfterTheBalloons) {
    ASSERT_TRUE(InCameraTab());
    NothingNew();
    PhotoboothVupoPopup* vupo = Shoot();
    ASSERT_NE(vupo, nullptr);
    vupo->photoboothCommentBalloons.clear();   // no balloon phase: 0.25 s after the counters start
    vupo->PostButton();
    // 0.1 + 0.35 + 0.5 + 0.5 s to the counters, 0.25 s, then four 0.25 s checks.
    engine->StepFor(1.45 + 0.25 + 0.9);
    EXPECT_FALSE(vupo->okPicStamp->gameObject()->ActiveSelf());
    engine->StepFor(0.25);
    EXPECT_TRUE(vupo->okPicStamp->gameObject()->ActiveSelf());
    EXPECT_EQ(vupo->okPicStamp->text->text, "+50");
}

TEST_F(PostingWorld, CountersCountUpAlongTheirCurveToTheirTargetsAndZeroStaysZero) {
    ASSERT_TRUE(InCameraTab());
    PhotoboothVupoPopup* vupo = Shoot();
    ASSERT_NE(vupo, nullptr);
    vupo->PostButton();
    // The popup hands out its state by a base type; the cast reaches the counter routine, which is
    // then run on text objects made for this test, apart from the popup's own counters.
    auto* show = dynamic_cast<PhotoboothVupoPopupAnimationState*>(vupo->AnimationState());
    ASSERT_NE(show, nullptr);
    eng::GameObject* object = eng::GameObject::Create("Counter");
    auto* counter = object->AddComponent<eng::Text>();
    auto* zero = eng::GameObject::Create("Zero")->AddComponent<eng::Text>();
    // A straight line from 0 to 1 makes the count proportional to time, so its value halfway can
    // be predicted.
    vupo->textCountAnimationCurve = eng::AnimationCurve{{0.f, 0.f}, {1.f, 1.f}};
    vupo->StartRoutine(show->TextCounterEnumerator(counter, 300, 0.f));
    vupo->StartRoutine(show->TextCounterEnumerator(zero, 0, 0.f));
    engine->StepFor(1.5);
    const int half = std::stoi(counter->text);
    // After 1.5 s of a count that lasts about 3 s the value should be near 150; the window of 120
    // to 180 leaves room for frame steps.
    EXPECT_GT(half, 120);
    EXPECT_LT(half, 180);
    EXPECT_EQ(zero->text, "0");
    engine->StepFor(2.0);
    // At 3.5 s the count is over. It may stop slightly short of 300 but must not run past it.
    EXPECT_GE(std::stoi(counter->text), 290);
    EXPECT_LE(std::stoi(counter->text), 300);
    EXPECT_EQ(zero->text, "0");
}

TEST_F(PostingWorld, BalloonsInOneContainerNeverShareAColumnOrARow) {
    ASSERT_TRUE(InCameraTab());
    for (int round = 0; round < 8; ++round) {
        // Each round posts once, so the single ticket is put back every time; an empty account
        // would open the currency popup and not post.
        Item("cur-ticket")->SetAmount(1);
        PhotoboothVupoPopup* vupo = Shoot();
        ASSERT_NE(vupo, nullptr);
        vupo->PostButton();
        engine->StepFor(3.5);
        // Positions are grouped by parent, because they are relative to it: two balloons may have
        // equal coordinates in different containers, but not in the same one.
        std::map<const eng::RectTransform*, std::vector<eng::Vector2>> placed;
        std::set<std::string> texts;
        for (PhotoboothCommentBalloon* balloon : vupo->photoboothCommentBalloons) {
            placed[balloon->ParentRect()].push_back(balloon->GetComponent<eng::RectTransform>()->anchoredPosition);
            texts.insert(balloon->textGtx->text);
        }
        // A set drops duplicates, so its size equals the number of balloons only if no two show
        // the same text.
        EXPECT_EQ(texts.size(), vupo->photoboothCommentBalloons.size()) << "every balloon its own comment";
        for (const auto& [container, at] : placed)
            for (size_t i = 0; i < at.size(); ++i)
                for (size_t j = i + 1; j < at.size(); ++j) {
                    EXPECT_NE(at[i].x, at[j].x) << "a column twice";
                    EXPECT_NE(at[i].y, at[j].y) << "a row twice";
                }
        vupo->Unpresent();
        ASSERT_TRUE(CloseRewards());
        // The way out leads through the rewards and the album. Only then can the booth be opened
        // again for the next round's shot.
        ASSERT_TRUE(engine->StepUntil([this] { return StackNames().back() == "Album"; }, 120));
        ASSERT_TRUE(InCameraTab());
    }
}

// The stamp's turn is a value tween with no target of its own; destroyed mid-show, the stamp's
// transform is let go (the sanitizer build catches any write into it) and the show still ends.
TEST(PhotoboothStampShow, AStampDestroyedWhileItTurnsIsLetGoAndItsShowEnds) {
    // This test has no fixture, so it makes an engine of its own in stepped mode and time moves
    // only through StepFor.
    eng::Engine engine({.stepped = true});
    for (int round = 0; round < 8; ++round) {   // the tilt is drawn at random: zero is one draw
        eng::GameObject* go = eng::GameObject::Create("Stamp");
        go->AddComponent<eng::RectTransform>();
        go->AddComponent<PhotoboothStamp>()->Play();
        // A tenth of a second in, the stamp is still turning, so it is destroyed with its tween
        // running. A second later no tween may be left over from the round.
        engine.StepFor(0.1);
        eng::Destroy(go);
        engine.StepFor(1.0);
        EXPECT_EQ(eng::Tweens::PlayingCount(), 0) << round;
    }
}


// ---- The preview on the screen ------------------------------------------------------------------

TEST_F(PostingWorld, ThePreviewShowsThePicturesOwnPixelsOnTheScreen) {
    ASSERT_TRUE(InCameraTab());
    PhotoboothVupoPopup* vupo = Shoot();
    ASSERT_NE(vupo, nullptr);
    // This world keeps its popups off any canvas; the game shows them on its screen canvas.
    vupo->gameObject()->AddComponent<eng::Canvas>()->sortingOrder = 100;
    vupo->gameObject()->AddComponent<eng::CanvasScaler>();
    ASSERT_NE(vupo->rawImage, nullptr);
    // Comparing addresses shows that the preview uses the shot's own texture and not a copy.
    EXPECT_EQ(vupo->rawImage->runtimeTexture.get(), &vupo->picture->Texture()) << "the shot itself is shown";
    // A picture in four colours through the same preview: red lower left, green lower right, blue
    // upper left, yellow upper right.
    eng::Texture quarters(80, 60, eng::TextureFormat::RGB24);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            // Rows are stored one after another from the bottom up, 80 pixels of three bytes each,
            // so the pixel at x, y starts at byte (y x 80 + x) x 3.
            uint8_t* p = &quarters.Pixels()[(static_cast<size_t>(y) * 80 + static_cast<size_t>(x)) * 3];
            const bool right = x >= 40, top = y >= 30;
            // Red is set where both tests agree, lower left and upper right. Green covers the
            // right half, so the upper right gets both and becomes yellow; blue is left for the
            // upper left.
            p[0] = right == top ? 255 : 0;
            p[1] = right ? 255 : 0;
            p[2] = top && !right ? 255 : 0;
        }
    vupo->SetPopup(std::make_shared<PhotoboothPicture>(PhotoboothPictureData{}, quarters, eng::DateTime(2026, 12, 25, 19, 24, 55)), scene);
    engine->StepFor(0.5);
    const eng::Rect r = eng::UiRaycast::ScreenRect(*vupo->rawImage->gameObject()->GetComponent<eng::RectTransform>());
    ASSERT_GT(r.width, 4.f);
    std::vector<std::array<int, 3>> seen;
    // The points are the centres of the four quarters, as fractions of the preview's rectangle,
    // well away from the borders where scaling could mix two colours.
    for (const eng::Vector2 f : {eng::Vector2{0.25f, 0.25f}, eng::Vector2{0.75f, 0.25f}, eng::Vector2{0.25f, 0.75f}, eng::Vector2{0.75f, 0.75f}}) {
        eng::ScreenPixels::Request();
        eng::Texture read(1, 1, eng::TextureFormat::RGB24);
        bool done = false;
        // The position is passed by value because it is a temporary that ends with this statement.
        // The texture and the flag are references to locals that are still there when the routine
        // finishes in the step below.
        scene->StartRoutine([](eng::Texture& t, bool& d, eng::Vector2 at) -> eng::Routine {
            co_await eng::WaitForEndOfFrame{};
            d = t.ReadPixels(at.x, at.y, 1, 1, 0, 0);
        }(read, done, {r.x + f.x * r.width, r.y + f.y * r.height}));
        engine->Step();
        ASSERT_TRUE(done);
        seen.push_back({read.Pixels()[0], read.Pixels()[1], read.Pixels()[2]});
    }
    // The order is lower left, lower right, upper left, upper right, so a preview shown upside
    // down or mirrored would swap entries and fail.
    EXPECT_EQ(seen, (std::vector<std::array<int, 3>>{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}}));
}

// ---- A post whose picture cannot be written -----------------------------------------------------

// The pictures folder on a tiny memory disk, filled to the last byte: a real "no space left".
class FullPicturesDisk {
public:
    FullPicturesDisk() {
        folder = Picture::GetTextureFileDirectory();
        std::filesystem::create_directories(folder);
        // Mounting needs rights that a test run may not have. On failure the flag stays false,
        // nothing is written, and the user of the class has to check it before going on.
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) return;
        mounted = true;
        std::ofstream fill(folder / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Each block is flushed at once, so a full disk shows up as a failed write here and does
        // not stay hidden in the stream's buffer. At 4096 bytes a block, 64k takes at most 16
        // rounds.
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
        }
    }
    ~FullPicturesDisk() {
        // The detaching form takes the mount away even if a file on it is still open. The filler
        // goes with the memory disk, and the real folder underneath can be written again.
        if (mounted) ::umount2(folder.c_str(), MNT_DETACH);
    }
    bool mounted = false;

private:
    std::filesystem::path folder;
};

struct FailedPostCase {
    const char* name;
    bool tmpfs;       // a full memory disk under the folder, else a file-size limit of 0
    bool byVideo;     // posted by a completed video, else paid with a ticket
};
void PrintTo(const FailedPostCase& c, std::ostream* os) { *os << c.name; }

class FailedPosts : public PostingWorld, public ::testing::WithParamInterface<FailedPostCase> {};

TEST_P(FailedPosts, SpendNothingCountNothingPayNothingAndTheSamePictureCanBePostedAgain) {
    const FailedPostCase c = GetParam();
    ASSERT_TRUE(InCameraTab());
    PhotoboothVupoPopup* vupo = Shoot();
    ASSERT_NE(vupo, nullptr);
    const int tickets = Tickets();
    // The same action serves for the attempt that fails and for the retry, so both go the same
    // way, by ticket or by video.
    const auto post = [&] {
        if (c.byVideo) vupo->OnAdSuccess(5, CurrencyTypes::Ticket, nullptr);
        else vupo->PostButton();
    };
    {
        // This capture hides the fixture's own log inside the block, so only errors from the
        // failed attempt are counted.
        auto log = eng::LogCapture::Start();
        if (c.tmpfs) {
            // The disk is full only as long as this object lives, so the post has to happen in the
            // same block. At its end there is room again for the retry.
            FullPicturesDisk full;
            // Skipping returns from the whole test, so the checks below do not run when the
            // condition could not be produced.
            if (!full.mounted) GTEST_SKIP() << "no memory disk can be mounted here";
            post();
        } else {
            // Here no write gets through because files may not grow at all, which needs no mount
            // and covers the same path on any machine.
            eng::test::FullDisk full;
            post();
        }
        EXPECT_EQ(log->Count(eng::LogLevel::Error, "could not be stored"), 1) << "a clear error";
        log->Stop();
    }
    EXPECT_FALSE(vupo->Posted());
    // The picture has to be stored before the ticket is spent, the task counted or the event sent;
    // otherwise a failed write would cost the player something.
    EXPECT_EQ(Tickets(), tickets) << "no ticket spent";
    EXPECT_EQ(daily.Progress(Quest::Post1PhotoBoothPicture), 0) << "no daily task counted";
    EXPECT_EQ(PhotoboothEvents("Posted_Photobooth_Picture"), 0);
    EXPECT_TRUE(pictures->GetPhotoboothPictureDataList().PhotoboothPictureList.empty());
    EXPECT_EQ(popups->Top(), vupo) << "the popup stays, in its preview";
    engine->StepFor(0.5);
    // With room again the same press posts it, once.
    post();
    EXPECT_TRUE(vupo->Posted());
    // A paid retry takes one ticket, 3 - 1 = 2. By video the amount stays as it was.
    EXPECT_EQ(Tickets(), c.byVideo ? tickets : tickets - 1);
    EXPECT_EQ(daily.Progress(Quest::Post1PhotoBoothPicture), 1);
    const PhotoboothPictureDataList list = pictures->GetPhotoboothPictureDataList();
    ASSERT_EQ(list.PhotoboothPictureList.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(*Picture::GetTextureFileSavePath(list.PhotoboothPictureList[0].PictureSystemPath)));
    // The picture is rebuilt from the stored record and read back from its file. Equal pixels
    // prove that the file is whole and not a remainder of the failed attempt.
    EXPECT_EQ(PhotoboothPicture(list.PhotoboothPictureList[0]).Texture().Pixels(), vupo->picture->Texture().Pixels());
}

INSTANTIATE_TEST_SUITE_P(Disks, FailedPosts,
                         ::testing::Values(FailedPostCase{"FileSizeLimitPaid", false, false},
                                           FailedPostCase{"FileSizeLimitVideo", false, true},
                                           FailedPostCase{"FullMemoryDiskPaid", true, false},
                                           FailedPostCase{"FullMemoryDiskVideo", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PostingWorld, AFailedPostClosedPaysNoReward) {
    ASSERT_TRUE(InCameraTab());
    PhotoboothVupoPopup* vupo = Shoot();
    ASSERT_NE(vupo, nullptr);
    const int soft = Soft();
    {
        // Room is scarce only during the press; by the time the popup closes, writing works again,
        // so the lack of a reward comes from the failed post alone.
        eng::test::FullDisk full;
        vupo->PostButton();
    }
    vupo->Unpresent();
    ASSERT_TRUE(Idle());
    // The rewards popup normally follows a moment after the close, so a second has to pass before
    // its absence means anything.
    engine->StepFor(1.0);
    EXPECT_EQ(popups->Top(), nullptr) << "no rewards popup";
    EXPECT_EQ(Soft(), soft);
}

}  // namespace
}  // namespace bm::test

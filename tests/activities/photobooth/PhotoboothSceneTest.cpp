/*
 * Drives the photobooth scene through a simulated engine and checks what the player would see: the
 * chosen stage, pose and expression, the paged grid, badges, panels and the way to other scenes.
 * Most tests share a fixture with the catalogue, navigation and engine; they open the booth, wait
 * until it is idle and the grid has settled, act through controller calls or button presses, then
 * step the engine until the effect is due. Idle is the state that lets input through, so several
 * tests leave it on purpose and expect requests to be dropped. The last test needs no booth and
 * builds two small views on an engine of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "activities/share/ScreenTaker.h"
#include "economy/levels/LevelManager.h"
#include "platform/engine/Camera.h"
#include "tests/activities/photobooth/PhotoboothTestSupport.h"

namespace bm::test {
namespace {

// Loads the scene by hand instead of through Open(), because the first checks concern the loading
// state, which is over by the time the booth is idle.
TEST_F(PhotoboothWorld, OpeningSendsItsEventPosesThePartnerAndShowsTheCataloguesFirstStagePoseAndExpression) {
    ASSERT_TRUE(Settle(400));
    // Drops events recorded while the game started, since the check below compares the whole list
    // and would also fail on an extra or repeated event.
    analytics->names.clear();
    navigation->LoadRootScene(PhotoboothSceneController::SceneName);
    ASSERT_TRUE(engine->StepUntil([this] {
        scene = eng::GameObject::FindObjectOfType<PhotoboothSceneController>();
        // The controller can be found before its states are built, so the wait also needs a
        // loading state; without it the comparison below could match null with null.
        return scene != nullptr && scene->LoadingState() != nullptr;
    }, 300));
    EXPECT_EQ(analytics->names, (std::vector<std::string>{"Entered_Photobooth"}));
    EXPECT_EQ(scene->StateMachine()->CurrentState(), scene->LoadingState());
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(PartnerInTheBooth());
    EXPECT_EQ(scene->StageState()->CurrentData(), catalogue->StageDataList().front());
    EXPECT_EQ(scene->PoseState()->CurrentData(), catalogue->PoseDataList().front());
    EXPECT_EQ(scene->ExpressionState()->CurrentData(), catalogue->ExpressionDataList().front());
    // Body and face use the same parameter name on separate animators: the body holds the pose's
    // index and the face the expression's. The cast is there because the animator parameter is a
    // float.
    EXPECT_FLOAT_EQ(body->GetFloat("PhotoBoothIndex"), static_cast<float>(catalogue->PoseDataList().front()->AnimationIndex()));
    EXPECT_FLOAT_EQ(face->GetFloat("PhotoBoothIndex"), static_cast<float>(catalogue->ExpressionDataList().front()->AnimationIndex()));
    EXPECT_EQ(Loaded(catalogue->StageDataList().front()->name), 1) << "the first stage's scene stands beside the booth";
    EXPECT_EQ(scene->ActivityStateMachine()->CurrentState(), scene->StageState());
    // The stage tab lists the owned stages, then fills its page.
    std::vector<std::string> expected;
    // Keeps catalogue order and skips stages not owned, which is the order the cells are expected
    // in.
    for (const auto& stage : catalogue->StageDataList())
        if (stage->ExistsInInventory()) expected.push_back(stage->name);
    ASSERT_TRUE(Settled());
    const std::vector<std::string> names = CellNames();
    // Fatal on purpose: the three-iterator std::equal below reads as many names as there are
    // expected stages, so the cells must exist first. Cells after the owned stages are not
    // compared.
    ASSERT_EQ(names.size(), 16u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), names.begin()));
    EXPECT_TRUE(scene->UIController()->MenuDisplay->state == QuarnDisplay::State::Visible);
    // A logged error fails the test even when the states above came out right. ADD_FAILURE does
    // not stop the loop, so each error is reported.
    for (const auto& e : log->Entries())
        if (e.level == eng::LogLevel::Error) ADD_FAILURE() << e.text;
}

TEST_F(PhotoboothWorld, TheBackKeyWorksOnlyWhenIdleAndLoadsTheMainRoomAsTheOnlyScene) {
    ASSERT_TRUE(Settle(400));
    navigation->LoadRootScene(PhotoboothSceneController::SceneName);
    ASSERT_TRUE(engine->StepUntil([this] {
        scene = eng::GameObject::FindObjectOfType<PhotoboothSceneController>();
        return scene != nullptr && scene->LoadingState() != nullptr;
    }, 300));
    scene->TryClose();   // loading
    ASSERT_TRUE(In(scene->OpeningState()));
    // All three requests arrive in the opening state. The 0.2 seconds of stepping after them give
    // a wrongly accepted request time to show up in the scene stack.
    scene->TryClose();
    scene->GoDressUp();
    scene->OpenAlbum();
    engine->StepFor(0.2);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{PhotoboothSceneController::SceneName})) << "nothing asked outside idle";
    ASSERT_TRUE(Idle());
    // Copied as a string because the booth is unloaded below, after which the scene pointer can no
    // longer be asked for its stage.
    const std::string stage = scene->StageState()->CurrentData()->name;
    scene->GoMainRoom();
    ASSERT_TRUE(Settle(400));
    // One entry means the booth was replaced. The dress-up button, by contrast, leaves the booth
    // underneath.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainRoom"}));
    EXPECT_EQ(Loaded(stage), 0) << "closing unloads the stage";
    EXPECT_EQ(Loaded(PhotoboothSceneController::SceneName), 0);
}

TEST_F(PhotoboothWorld, TheDressUpButtonPushesTheDressUpScene) {
    ASSERT_TRUE(Open());
    scene->GoDressUp();
    ASSERT_TRUE(Settle(400));
    // The stack reads from bottom to top: the booth stays loaded in the stack under the scene
    // pushed over it.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{PhotoboothSceneController::SceneName, "DressUp"}));
}

TEST_F(PhotoboothWorld, OnlyTheFourTabCodesChangeTheTabAndOnlyWhenIdle) {
    ASSERT_TRUE(Open());
    // 4 and -1 lie just outside the valid codes: 0 for stage, 1 for pose, 2 for expression and 3
    // for camera. The booth opens on the stage tab, so staying there shows that both were ignored.
    scene->ChangeActivityState(4);
    scene->ChangeActivityState(-1);
    EXPECT_EQ(scene->ActivityStateMachine()->CurrentState(), scene->StageState());
    scene->ChangeActivityState(3);
    EXPECT_EQ(scene->ActivityStateMachine()->CurrentState(), scene->CameraState());
    // Checked without stepping the engine, so the panels' state has to change inside the call
    // itself: the camera tab shows the trigger and hides the grid, and the pose tab hides the
    // trigger again.
    EXPECT_TRUE(scene->UIController()->TriggerDisplay->state == QuarnDisplay::State::Visible);
    EXPECT_TRUE(scene->UIController()->GridDisplay()->state == QuarnDisplay::State::Hidden);
    scene->ChangeActivityState(1);
    EXPECT_EQ(scene->ActivityStateMachine()->CurrentState(), scene->PoseState());
    EXPECT_TRUE(scene->UIController()->TriggerDisplay->state == QuarnDisplay::State::Hidden);
    // Moves the scene from idle to the popup state, so the valid code 2 that follows is refused
    // and the pose tab stays.
    scene->OnStartLevelUp();
    scene->ChangeActivityState(2);
    EXPECT_EQ(scene->ActivityStateMachine()->CurrentState(), scene->PoseState());
}

TEST_F(PhotoboothWorld, ALevelUpInIdleLeavesItIdleAndOneDuringAStageSwapLeavesTheSwapGoing) {
    ASSERT_TRUE(Open());
    scene->OnStartLevelUp();
    EXPECT_EQ(scene->StateMachine()->CurrentState(), scene->ShowingPopupState());
    scene->OnEndLevelUp();
    EXPECT_TRUE(scene->IsIdle());

    ASSERT_TRUE(Settled());
    // Starts the swap directly, without a cell. The next check runs before another engine step, so
    // the routine must enter the stage loading state before it first yields.
    scene->GridController()->StartRoutine(scene->StageState()->LoadStageSceneEnumerator(Stage("Stage_Meadow_Sunset")));
    EXPECT_EQ(scene->StateMachine()->CurrentState(), scene->StageLoadingState());
    // A level-up here must neither take over the state nor end in idle: idle in the middle of a
    // swap would let taps through while the stage is still loading.
    scene->OnStartLevelUp();
    scene->OnEndLevelUp();
    EXPECT_EQ(scene->StateMachine()->CurrentState(), scene->StageLoadingState());
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Loaded("Stage_Meadow_Sunset"), 1);
}

TEST_F(PhotoboothWorld, AfterThePostedPicturesRewardsTheAlbumOpensASecondLater) {
    ASSERT_TRUE(Open());
    scene->OnCloseRewardsPopup();
    // The two steps bracket the one-second delay: at 0.9 seconds the stack is unchanged, at 1.1
    // the album has been asked for, and Settle then lets it finish loading.
    engine->StepFor(0.9);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{PhotoboothSceneController::SceneName}));
    engine->StepFor(0.2);
    ASSERT_TRUE(Settle(400));
    EXPECT_EQ(StackNames(), (std::vector<std::string>{PhotoboothSceneController::SceneName, "Album"}));
}

// ---- Stages ----------------------------------------------------------------------------------

TEST_F(PhotoboothWorld, AStageTapSwapsTheStageSceneTheOldOneGoingAfterTheNewOneActivates) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Settled());
    // Keeps the name by value, because the current data points at another stage once the swap is
    // done.
    const std::string first = scene->StageState()->CurrentData()->name;
    PhotoboothGridItem* meadow = Cell("Stage_Meadow_Sunset");
    ASSERT_NE(meadow, nullptr);
    ASSERT_TRUE(meadow->Button()->Press());
    EXPECT_EQ(scene->StateMachine()->CurrentState(), scene->StageLoadingState());
    EXPECT_TRUE(meadow->Button()->IsSelected());
    // Remembers an overlap seen in an earlier step. Both stages may be loaded for a short while
    // only, and by the time the scene is idle the old one is gone.
    bool bothAtOnce = false;
    ASSERT_TRUE(engine->StepUntil([&] {
        bothAtOnce = bothAtOnce || (Loaded(first) == 1 && Loaded("Stage_Meadow_Sunset") == 1);
        return scene->IsIdle();
    }, 300));
    EXPECT_TRUE(bothAtOnce) << "the new stage comes alive before the old one goes";
    EXPECT_EQ(Loaded(first), 0);
    EXPECT_EQ(Loaded("Stage_Meadow_Sunset"), 1);
    EXPECT_EQ(scene->StageState()->CurrentData()->name, "Stage_Meadow_Sunset");
    EXPECT_NE(eng::GameObject::FindObjectOfType<PhotoboothStage>(), nullptr);
}

TEST_F(PhotoboothWorld, ATapDuringASwapIsIgnoredAndTheShownStageTappedAgainLeavesOneCopy) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Settled());
    const std::string first = scene->StageState()->CurrentData()->name;
    ASSERT_TRUE(Cell("Stage_Meadow_Sunset")->Button()->Press());
    ASSERT_FALSE(scene->IsIdle());
    // The button itself may accept the press or not; either is fine. What fails the test is an
    // accepted press that makes the first stage current while the other is still loading.
    EXPECT_FALSE(Cell(first)->Button()->Press() && scene->StageState()->CurrentData()->name == first);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(scene->StageState()->CurrentData()->name, "Stage_Meadow_Sunset") << "the tap during the swap did nothing";
    EXPECT_EQ(Loaded(first), 0);

    ASSERT_TRUE(Cell("Stage_Meadow_Sunset")->Button()->Press());
    // Tracks the peak number of copies. Tapping the stage in use takes the same path as a real
    // swap, so the count goes from 1 to 2 and back to 1; unloading must remove one copy, not every
    // scene of that name.
    int most = 0;
    ASSERT_TRUE(engine->StepUntil([&] {
        most = std::max(most, Loaded("Stage_Meadow_Sunset"));
        return scene->IsIdle();
    }, 300));
    EXPECT_EQ(most, 2) << "loaded once more";
    EXPECT_EQ(Loaded("Stage_Meadow_Sunset"), 1) << "then one copy goes";
}

TEST_F(PhotoboothWorld, SwitchingToThePoseTabAndBackSelectsTheStageInUseAgain) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Cell("Stage_Meadow_Sunset")->Button()->Press());
    ASSERT_TRUE(Idle());
    scene->ChangeActivityState(1);
    ASSERT_TRUE(Settled());
    scene->ChangeActivityState(0);
    ASSERT_TRUE(Settled());
    // Compares each cell's selection with whether it bears the current stage's name, so a missing
    // selection and a second selected cell, placeholders included, both fail.
    for (const PhotoboothItem& item : scene->GridController()->GridButtonsHandler()->PhotoboothItems())
        EXPECT_EQ(item.gridItem->Button()->IsSelected(), item.gridItem->gameObject()->name == "Stage_Meadow_Sunset")
            << item.gridItem->gameObject()->name;
}

TEST_F(PhotoboothWorld, TwoTabChangesInOneFrameLeaveOneSetOfCells) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Settled());
    // No engine step separates the two changes, so the second arrives before the pose grid has had
    // a frame to finish building.
    scene->ChangeActivityState(1);
    scene->ChangeActivityState(2);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(scene->ActivityStateMachine()->CurrentState(), scene->ExpressionState());
    int cells = 0;
    // Counts cells in the scene as well as in the handler's list below: cells left behind by the
    // first tab change could still exist as objects after the handler had let go of them.
    for (PhotoboothGridItem* cell : eng::GameObject::FindObjectsOfType<PhotoboothGridItem>()) {
        (void)cell;
        ++cells;
    }
    EXPECT_EQ(cells, 16);
    EXPECT_EQ(scene->GridController()->GridButtonsHandler()->PhotoboothItems().size(), 16u);
}

// ---- Poses and expressions -------------------------------------------------------------------

TEST_F(PhotoboothWorld, APoseTapPosesThePartnerAndWithNoPosesOwnedTheGridIsEmptyAndTheFirstPoseStays) {
    ASSERT_TRUE(Open());
    scene->ChangeActivityState(1);
    ASSERT_TRUE(Settled());
    PhotoboothGridItem* sit = Cell("Pose_Sit_Cozy");
    ASSERT_NE(sit, nullptr);
    ASSERT_TRUE(sit->Button()->Press());
    engine->Step();
    EXPECT_EQ(scene->PoseState()->CurrentData()->name, "Pose_Sit_Cozy");
    EXPECT_FLOAT_EQ(body->GetFloat("PhotoBoothIndex"), static_cast<float>(scene->PoseState()->CurrentData()->AnimationIndex()));
    EXPECT_EQ(scene->ExpressionState()->CurrentData(), catalogue->ExpressionDataList().front()) << "the expression stays";

    // Ownership changes while another tab is open, so that returning to the pose tab has to build
    // its list afresh.
    scene->ChangeActivityState(0);
    ASSERT_TRUE(Settled());
    for (const auto& pose : catalogue->PoseDataList()) Own(pose, false);
    scene->ChangeActivityState(1);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(CellNames().empty());
    // No items means no pages at all, not one page of placeholders. The partner's pose does not
    // depend on the list and stays as tapped.
    EXPECT_TRUE(scene->GridController()->pagesSystem->PagesList().empty());
    EXPECT_EQ(scene->PoseState()->CurrentData()->name, "Pose_Sit_Cozy");
}

TEST_F(PhotoboothWorld, WithNoPosesOwnedFromTheStartThePartnerKeepsTheCataloguesFirstPose) {
    // Ownership is removed before the booth opens, so the starting pose must come from the full
    // catalogue and not from the owned poses.
    for (const auto& pose : catalogue->PoseDataList()) Own(pose, false);
    ASSERT_TRUE(Open());
    scene->ChangeActivityState(1);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(CellNames().empty());
    EXPECT_EQ(scene->PoseState()->CurrentData(), catalogue->PoseDataList().front());
}

// ---- The grid --------------------------------------------------------------------------------

struct PageCase {
    // Number of real entries put in the list.
    int items;
    // Items divided by 16, rounded up; 0 items give 0 pages.
    int pages;
    // What is left on the last page: pages times 16 minus items, so 17 items on 2 pages leave 32 -
    // 17 = 15.
    int placeholders;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PageCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.items << " items"; }

// PhotoboothWorld is a plain fixture, so the parameter support that TEST_P needs is mixed in
// through WithParamInterface.
class PhotoboothPages : public PhotoboothWorld, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PhotoboothPages, TheGridFillsWholePagesOfSixteenWithInactivePlaceholders) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Settled());
    // A reference to the pose state's own list, not a copy. The grid is given its address below,
    // so the list has to outlive both routines.
    PhotoboothItemList& list = scene->PoseState()->ItemDataList();
    list.clear();
    // The modulo starts again at the first pose when more items are wanted than the catalogue has,
    // so the same pose may fill several cells.
    for (int i = 0; i < GetParam().items; ++i) list.push_back(catalogue->PoseDataList()[static_cast<size_t>(i) % catalogue->PoseDataList().size()]);
    PhotoboothGridController* grid = scene->GridController();
    grid->DataList(&list);
    // Padding runs to its end before the rebuild starts, since LoadGrid makes cells from the
    // padded list.
    const eng::RoutineHandle fill = grid->StartRoutine(grid->CalculateDummyDataToFillPage());
    ASSERT_TRUE(engine->StepUntil([&fill] { return fill.Done(); }, 10));
    // Index of the first placeholder, which equals the number of real items: with 5 items they
    // take 0 to 4 and padding starts at 5. With 16 it is one past the end, as nothing is padded.
    EXPECT_EQ(grid->StartDummyDataIndex(), GetParam().items);
    const eng::RoutineHandle rebuild = grid->StartRoutine(grid->LoadGrid());
    ASSERT_TRUE(engine->StepUntil([&rebuild] { return rebuild.Done(); }, 60));
    EXPECT_EQ(static_cast<int>(grid->pagesSystem->PagesList().size()), GetParam().pages);
    const std::vector<std::string> names = CellNames();
    EXPECT_EQ(names.size(), static_cast<size_t>(GetParam().pages * 16));
    EXPECT_EQ(std::count(names.begin(), names.end(), "PLACE_HOLDER"), GetParam().placeholders);
    // Placeholders carry null data, and a button must be interactable exactly when its cell has
    // data.
    for (const PhotoboothItem& item : grid->GridButtonsHandler()->PhotoboothItems())
        EXPECT_EQ(item.gridItem->Button()->interactable, static_cast<bool>(item.data)) << item.gridItem->gameObject()->name;
}

// The cases cover a part-filled page, an exactly full one, one item over and an empty list. The
// lambda builds names such as Items17, because GoogleTest wants unique names made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Counts, PhotoboothPages,
                         ::testing::Values(PageCase{5, 1, 11}, PageCase{16, 1, 0}, PageCase{17, 2, 15}, PageCase{0, 0, 0}),
                         [](const auto& info) { return "Items" + std::to_string(info.param.items); });

TEST_F(PhotoboothWorld, TappingANewItemClearsItsBadgeAndLowersTheTabCountOnce) {
    const auto twirl = catalogue->GetPoseByName("Pose_Twirl_Dance");
    ASSERT_NE(twirl, nullptr);
    twirl->SetRecentlyUnlocked(true);
    // Setting the mark is followed by a recount, which runs as a routine and must be done before
    // the count is read.
    const eng::RoutineHandle refresh = catalogue->StartRoutine(catalogue->RefreshRecentlyUnlocked());
    ASSERT_TRUE(engine->StepUntil([&refresh] { return refresh.Done(); }, 10));
    // Exactly 1, so the fall to 0 after the tap can only come from this pose.
    ASSERT_EQ(catalogue->NewPoseCount, 1);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(TabBadge(Tab(PhotoboothMenuController::PoseTab)));
    EXPECT_FALSE(TabBadge(Tab(PhotoboothMenuController::StageTab)));
    scene->ChangeActivityState(1);
    ASSERT_TRUE(Settled());
    PhotoboothGridItem* cell = Cell("Pose_Twirl_Dance");
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(Badge(cell, "NewBadge"));
    ASSERT_TRUE(cell->Button()->Press());
    engine->StepFor(0.2);
    EXPECT_FALSE(Badge(cell, "NewBadge"));
    EXPECT_FALSE(twirl->IsRecentlyUnlocked());
    EXPECT_EQ(catalogue->NewPoseCount, 0);
    EXPECT_FALSE(TabBadge(Tab(PhotoboothMenuController::PoseTab)));
    EXPECT_EQ(scene->PoseState()->CurrentData(), twirl);
    // The mark is already cleared, so this press must leave the count alone; lowering it on each
    // tap would give -1.
    ASSERT_TRUE(cell->Button()->Press());
    engine->StepFor(0.2);
    EXPECT_EQ(catalogue->NewPoseCount, 0) << "a second tap changes nothing more";
}

TEST_F(PhotoboothWorld, AnItemShownInAPostedPictureShowsTheCustomBadgeAndNoNewBadge) {
    const auto sit = catalogue->GetPoseByName("Pose_Sit_Cozy");
    // Sets both marks, to show that the used badge takes precedence over the new one.
    // Pose_Hello_Wave, left unmarked, is the control.
    sit->SetRecentlyUnlocked(true);
    sit->SetUsedInPhotobooth(true);
    ASSERT_TRUE(Open());
    scene->ChangeActivityState(1);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Badge(Cell("Pose_Sit_Cozy"), "UsedBadge"));
    EXPECT_FALSE(Badge(Cell("Pose_Sit_Cozy"), "NewBadge"));
    EXPECT_FALSE(Badge(Cell("Pose_Hello_Wave"), "UsedBadge"));
}

TEST_F(PhotoboothWorld, TapsOnCellsOutsideIdleNeitherSelectNorApplyAnything) {
    const auto twirl = catalogue->GetPoseByName("Pose_Twirl_Dance");
    twirl->SetRecentlyUnlocked(true);
    ASSERT_TRUE(Open());
    scene->ChangeActivityState(1);
    ASSERT_TRUE(Settled());
    const auto before = scene->PoseState()->CurrentData();
    scene->OnStartLevelUp();
    PhotoboothGridItem* cell = Cell("Pose_Twirl_Dance");
    // The result of the press is ignored because only its effects matter: selection, current pose,
    // new mark and badge must be as they were.
    cell->Button()->Press();
    engine->StepFor(0.2);
    EXPECT_FALSE(cell->Button()->IsSelected());
    EXPECT_EQ(scene->PoseState()->CurrentData(), before);
    EXPECT_TRUE(twirl->IsRecentlyUnlocked()) << "the new mark stays";
    EXPECT_TRUE(Badge(cell, "NewBadge"));
}

// ---- Panels ----------------------------------------------------------------------------------

TEST_F(PhotoboothWorld, PanelsTakeTheSharedDurationsAndTheGridAndCameraPanelsHalfOfThem) {
    ASSERT_TRUE(Open());
    PhotoboothUIController* ui = scene->UIController();
    for (QuarnDisplay* d : {ui->GradientDisplay, ui->MenuDisplay, ui->BackDisplay, ui->DressUpDisplay, ui->AlbumDisplay}) {
        EXPECT_FLOAT_EQ(d->showDuration, 0.35f) << d->gameObject()->name;
        EXPECT_FLOAT_EQ(d->hideDuration, 0.35f) << d->gameObject()->name;
    }
    // Half of the shared 0.35 seconds is 0.175.
    for (QuarnDisplay* d : {ui->GridDisplay(), ui->TriggerDisplay, ui->FrameDisplay, ui->CameraIndicationsDisplay}) {
        EXPECT_FLOAT_EQ(d->showDuration, 0.175f) << d->gameObject()->name;
        EXPECT_FLOAT_EQ(d->hideDuration, 0.175f) << d->gameObject()->name;
    }
    scene->ChangeActivityState(3);
    // Takes effect within the call: the state and the hidden panels are checked without an engine
    // step.
    scene->ChangeToTakingPhoto();
    EXPECT_EQ(scene->StateMachine()->CurrentState(), scene->TakingPictureState());
    EXPECT_TRUE(ui->MenuDisplay->state == QuarnDisplay::State::Hidden);
    EXPECT_TRUE(ui->TriggerDisplay->state == QuarnDisplay::State::Hidden);
    EXPECT_TRUE(ui->CameraIndicationsDisplay->state == QuarnDisplay::State::Hidden);
    EXPECT_TRUE(ui->FrameDisplay->state == QuarnDisplay::State::Hidden) << "the picture's routine takes the frame away at once";
    // Zero alpha with no time elapsed shows that the frame was removed at once and did not fade
    // over its 0.175 seconds.
    EXPECT_FLOAT_EQ(ui->FrameDisplay->GetComponent<eng::CanvasGroup>()->alpha, 0.f);
    scene->TryClose();
    EXPECT_EQ(scene->StateMachine()->CurrentState(), scene->TakingPictureState()) << "no navigation while a picture is taken";
}

TEST_F(PhotoboothWorld, ThePictureAreaIsCapturedAtItsOwnSizeThroughThePerspectiveMainCamera) {
    ASSERT_TRUE(Open());
    eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
    cameraObject->transform().SetPosition({0.f, 1.f, -10.f});
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->isMainCamera = true;
    auto* taker = eng::GameObject::Create("ScreenTaker")->AddComponent<ScreenTaker>();
    ASSERT_NE(scene->pictureArea, nullptr);
    std::shared_ptr<eng::Texture> shot;
    // The callback writes to a local variable by reference, so the engine step that completes the
    // capture has to run while that variable is in scope.
    taker->CaptureRect(*scene->pictureArea, [&shot](std::shared_ptr<eng::Texture> t) { shot = std::move(t); }, eng::TextureFormat::RGB24,
                       nullptr);
    engine->Step();
    ASSERT_NE(shot, nullptr);
    // The texture has the picture area's own size, 900 by 1200.
    EXPECT_EQ(shot->width(), 900);
    EXPECT_EQ(shot->height(), 1200);
}

TEST(PhotoboothSetupViews, SlotsShowClothingThenAccessoriesThenHairUntilTheyRunOut) {
    // Declared first so that an engine exists before the objects below are created and until they
    // are no longer used.
    eng::Engine engine;
    auto* view = eng::GameObject::Create("Setup")->AddComponent<DressupSetupViewController>();
    view->defaultSprite = "Default";
    for (int i = 0; i < 5; ++i) view->slotImages.push_back(eng::GameObject::Create("Slot", view->gameObject())->AddComponent<eng::Image>());
    // Makes a minimal record with just a thumbnail, cast to the base type so that the same helper
    // serves clothing, accessories and hair.
    const auto record = [](const std::string& thumbnail) {
        auto r = std::make_shared<PhotoboothTLData>();
        r->thumbnailResourcePath = thumbnail;
        return std::static_pointer_cast<SellablePartnerItemData>(r);
    };
    // Six records for five slots: three clothing and two accessories fill them, and the hair, last
    // in order, is left out.
    view->SetDressupSetupView({record("C1"), record("C2"), record("C3")}, {record("A1"), record("A2")}, record("H"));
    std::vector<std::string> shown;
    for (eng::Image* slot : view->slotImages) shown.push_back(slot->sprite);
    EXPECT_EQ(shown, (std::vector<std::string>{"C1", "C2", "C3", "A1", "A2"}));
    // A shorter outfit must also clear what the first call left behind. Only C1 remains, the null
    // hair takes no slot, and the other four fall back to the default sprite.
    view->SetDressupSetupView({record("C1")}, {}, nullptr);
    shown.clear();
    for (eng::Image* slot : view->slotImages) shown.push_back(slot->sprite);
    EXPECT_EQ(shown, (std::vector<std::string>{"C1", "Default", "Default", "Default", "Default"}));

    auto* booth = eng::GameObject::Create("Booth")->AddComponent<PhotoboothSetupViewContoller>();
    booth->stageImage = eng::GameObject::Create("S", booth->gameObject())->AddComponent<eng::Image>();
    booth->poseImage = eng::GameObject::Create("P", booth->gameObject())->AddComponent<eng::Image>();
    booth->expressionImage = eng::GameObject::Create("E", booth->gameObject())->AddComponent<eng::Image>();
    // Three different strings, so that a mix-up between stage, pose and expression would show.
    booth->SetPhotoboothSetupView("stage", "pose", "face");
    EXPECT_EQ(booth->stageImage->sprite, "stage");
    EXPECT_EQ(booth->poseImage->sprite, "pose");
    EXPECT_EQ(booth->expressionImage->sprite, "face");
}

}  // namespace
}  // namespace bm::test

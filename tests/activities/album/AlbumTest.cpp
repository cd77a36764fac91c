/*
 * Drives the album scene through a real navigation stack and checks its categories, paged grid,
 * detail panels and the pixels that reach the screen. The fixture registers the scenes, builds the
 * globals, loads two catalogues and adds the picture list. A test then prepares pictures or owned
 * records and calls OpenFrom, which sets the album pointer that the other helpers read, so those
 * helpers need an open album. Opening and changing category run over several frames, so tests step
 * the engine until the album is idle before they look. A reload builds the grid again, so cell
 * pointers taken earlier are not valid after it.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "activities/album/AlbumCategories.h"
#include "activities/album/AlbumDetailViews.h"
#include "activities/album/AlbumGrid.h"
#include "activities/album/AlbumSceneController.h"
#include "activities/catalogues/ActivityCatalogues.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "framework/utils/PrivacyFlags.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/InterfaceScreen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"
#include "platform/engine/ScreenPixels.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Text.h"
#include "services/localization/Localization.h"
#include "shell/pictures/PictureDatabaseManager.h"
#include "shell/widgets/PaginationSystem.h"
#include "tests/shell/SpineTestSupport.h"
#include "tests/testmain/TestKit.h"

namespace bm::test {
namespace {

// The shell's globals over the game's designer data with the kitchen's and the garden's catalogues
// loaded and the picture list, the album built as its scene load builds it, and the three activity
// scenes (counting controllers) it is pushed from.
class AlbumWorld : public SpineWorld {
protected:
    // The static databases are cleared before the base builds its world, so nothing from an
    // earlier test is picked up.
    void SetUp() override {
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        SpineWorld::SetUp();
        for (const char* name : {"PhotoBoothActivity", "CookingActivity", "GardeningActivity"})
            eng::SceneManager::RegisterScene(name, -1, [](eng::Scene&) {
                // A counting controller takes the place of the real activity, because the album
                // needs no more than a scene below it with that name.
                eng::GameObject::Create("Controller")->AddComponent<CountingSceneController>();
            });
        eng::SceneManager::RegisterScene(AlbumSceneController::SceneName, -1, [](eng::Scene&) { BuildAlbumScene(); });
        MakeGlobals(false);
        // Needs the databases object made by MakeGlobals just above. Each manager is added to it
        // and also assigned to its field by hand, since that field is how the rest of the program
        // is given the catalogue.
        cooking = databases->gameObject()->AddComponent<CookingActivityDatabaseManager>();
        databases->cookingActivityDatabaseManager = cooking;
        gardening = databases->gameObject()->AddComponent<GardeningActivityDatabaseManager>();
        databases->gardeningActivityDatabaseManager = gardening;
        pictures = databases->gameObject()->AddComponent<PictureDatabaseManager>();
        databases->pictureDatabaseManager = pictures;
        eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera", refs->gameObject());
        cameraObject->AddComponent<eng::Camera>()->isMainCamera = true;
        // The pitch of 20 degrees is the value the cell rotation test expects to find on the
        // cells.
        cameraObject->transform().SetEulerAngles({20.f, 0.f, 0.f});
        engine->Step();
        for (ItemCatalogue* catalogue : std::vector<ItemCatalogue*>{cooking, gardening}) {
            const eng::RoutineHandle load = catalogue->StartRoutine(catalogue->LoadDataEnumerator());
            // Loading is a routine, so the engine is stepped until it ends. The lists are filled
            // before any test indexes them.
            ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 20));
        }
        // Entries from the set-up are dropped, so the log holds what the test itself causes.
        log->Clear();
    }
    void TearDown() override {
        SpineWorld::TearDown();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
    }

    // Each byte is the shade plus its index, cut to eight bits. Four by three RGBA pixels are 48
    // bytes, so shade 5 runs from 5 to 52, and pictures of different days differ in their pixels.
    static eng::Texture Image(uint8_t shade) {
        eng::Texture t(4, 3, eng::TextureFormat::RGBA32);
        for (size_t i = 0; i < t.Pixels().size(); ++i) t.Pixels()[i] = static_cast<uint8_t>(shade + i);
        return t;
    }
    // A posted picture taken on that day of December, with its counters.
    void Post(int day, int comments, int likes, int reposts) {
        // The day serves both as the date and as the shade. The counters are filled in before the
        // save, because the picture is stored with them.
        PhotoboothPicture picture(PhotoboothPictureData{}, Image(static_cast<uint8_t>(day)), eng::DateTime(2026, 12, day, 10, 0, 0));
        picture.photoboothPictureData.Comments = comments;
        picture.photoboothPictureData.Likes = likes;
        picture.photoboothPictureData.Reposts = reposts;
        ASSERT_TRUE(pictures->SavePhotoboothSystemPicture(picture));
    }
    // The activity scene as the root, then the album pushed on it; true once the album is idle.
    bool OpenFrom(const char* below) {
        // Returns false as soon as one stage fails to settle, so callers wrap it in ASSERT_TRUE
        // and never go on with a null album.
        if (!Settle(400)) return false;
        navigation->LoadRootScene(below);
        if (!Settle(400)) return false;
        navigation->PushScene(AlbumSceneController::SceneName);
        return engine->StepUntil([this] {
            // Looked up again on every step, because the controller does not exist until the
            // pushed scene has loaded. The navigation must be free as well, or a later pop could
            // come too early.
            album = eng::GameObject::FindObjectOfType<AlbumSceneController>();
            return album != nullptr && album->IsIdle() && !navigation->busy;
        }, 400);
    }
    // A reference to the handler's live list, so its content changes when the grid is rebuilt.
    std::vector<AlbumItem>& Cells() const { return album->gridController->GridButtonsHandler()->albumItems; }
    // Returns copies in grid order without the placeholders. The GridItem pointers inside still
    // belong to the grid and end with it.
    std::vector<AlbumItem> RealCells() const {
        std::vector<AlbumItem> real;
        for (const AlbumItem& item : Cells())
            if (!item.IsEmpty()) real.push_back(item);
        return real;
    }
    int Placeholders() const {
        int n = 0;
        // An empty cell counts only if it has a grid object with the placeholder name, so the
        // paging test can tell a proper filler from a merely empty entry.
        for (const AlbumItem& item : Cells())
            if (item.IsEmpty() && item.GridItem != nullptr && item.GridItem->gameObject()->name == AlbumGridController::PlaceHolderName) ++n;
        return n;
    }
    // The index follows the category values: 0 is the photobooth, 1 cooking and 2 gardening. An
    // index out of range throws instead of reading past the list.
    QuarnButton* MenuButton(int index) const { return album->albumUIController->menuController->navigationBar->buttonList.at(static_cast<size_t>(index)); }
    static bool Shown(const QuarnDisplay* display) {
        // Any state but Visible counts as not shown, which is why several tests let half a second
        // pass after a change before asking.
        return display->state == QuarnDisplay::State::Visible;
    }
    static bool Active(const eng::Component* c) { return c->gameObject()->ActiveSelf(); }

    CookingActivityDatabaseManager* cooking = nullptr;
    GardeningActivityDatabaseManager* gardening = nullptr;
    PictureDatabaseManager* pictures = nullptr;
    AlbumSceneController* album = nullptr;
};

// ---- Where the album opens -------------------------------------------------------------------

struct OpeningCase {
    const char* below;
    AlbumCategoryStates category;
    const char* titleKey;
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.below; }

// AlbumWorld already derives from the GoogleTest base class, so the parameter comes in through the
// interface. TestWithParam would bring in that base a second time.
class AlbumOpening : public AlbumWorld, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(AlbumOpening, OpensTheCategoryOfTheSceneBelowAndMarksItsButton) {
    const OpeningCase c = GetParam();
    ASSERT_TRUE(OpenFrom(c.below));
    ASSERT_NE(album->CurrentCategory(), nullptr);
    EXPECT_EQ(album->CurrentCategory()->Category(), c.category);
    EXPECT_EQ(album->albumUIController->title->text, Localization::Get(c.titleKey));
    // Checks all three buttons, so a second one left selected fails too. For cooking the expected
    // row is false, true, false.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(MenuButton(i)->IsSelected(), i == static_cast<int>(c.category)) << "button " << i;
    EXPECT_TRUE(Shown(album->albumUIController->backButtonDisplay));
    EXPECT_TRUE(Shown(album->gridController->GridSystemDisplay()));
}
INSTANTIATE_TEST_SUITE_P(Scenes, AlbumOpening,
                         ::testing::Values(OpeningCase{"PhotoBoothActivity", AlbumCategoryStates::Photobooth, "album_title_photobooth"},
                                           OpeningCase{"CookingActivity", AlbumCategoryStates::Cooking, "album_title_cooking"},
                                           OpeningCase{"GardeningActivity", AlbumCategoryStates::Gardening, "album_title_gardening"}),
                         [](const auto& info) { return std::string(info.param.below); });

TEST_F(AlbumWorld, TheSameCategoryAgainReloadsAndBackWhileReloadingIsIgnoredButInIdlePops) {
    ASSERT_TRUE(OpenFrom("CookingActivity"));
    AlbumGridItem* firstCell = Cells().at(0).GridItem;
    // The Ref turns false once its object is destroyed, so it can be asked after the reload, when
    // the plain cell pointer must not be used.
    const eng::Ref<eng::GameObject> before(firstCell->gameObject());
    ASSERT_TRUE(MenuButton(1)->Press());
    // The press enters the loading state at once, without a step, so the two closing calls below
    // surely meet a grid that is still loading.
    EXPECT_TRUE(album->InState(album->GridLoadingState()));
    album->TryClose();   // the back key while the grid reloads
    album->BackButton();
    engine->Step();
    // One step has passed in which a pop could have begun, and the album is still on top.
    EXPECT_EQ(StackNames().back(), AlbumSceneController::SceneName);
    ASSERT_TRUE(engine->StepUntil([this] { return album->IsIdle(); }, 200));
    EXPECT_FALSE(before) << "the grid was built again";
    EXPECT_EQ(album->CurrentCategory()->Category(), AlbumCategoryStates::Cooking);
    album->BackButton();
    // The same call that was ignored during the reload now pops the album and leaves the activity
    // as the sole scene.
    EXPECT_TRUE(engine->StepUntil([this] { return StackNames() == std::vector<std::string>{"CookingActivity"} && !navigation->busy; }, 300));
}

TEST_F(AlbumWorld, ChangingCategoryHidesTheOldDetailPanelAndMarksTheNewButton) {
    ASSERT_TRUE(OpenFrom("GardeningActivity"));
    // Gives the panel time to become visible. Otherwise the later check that it is hidden could
    // pass without it ever having been shown.
    engine->StepFor(0.5);
    EXPECT_TRUE(Shown(album->albumUIController->gardeningDetailView));
    ASSERT_TRUE(MenuButton(1)->Press());
    ASSERT_TRUE(engine->StepUntil([this] { return album->IsIdle(); }, 200));
    engine->StepFor(0.5);
    EXPECT_FALSE(Shown(album->albumUIController->gardeningDetailView));
    EXPECT_TRUE(Shown(album->albumUIController->cookingDetailView));
    EXPECT_TRUE(MenuButton(1)->IsSelected());
    EXPECT_FALSE(MenuButton(2)->IsSelected());
    EXPECT_EQ(album->gridController->backdrop->sprite, album->gridController->cookingPageSprite);
}

// ---- The grid --------------------------------------------------------------------------------

TEST_F(AlbumWorld, NoPicturesGiveNoPageNoCellAndNoDetail) {
    ASSERT_TRUE(OpenFrom("PhotoBoothActivity"));
    engine->StepFor(0.5);
    // With no picture there is not even a page of placeholders, unlike the paging cases, where a
    // started page is filled up.
    EXPECT_TRUE(album->gridController->pagesSystem->PagesList().empty());
    EXPECT_TRUE(Cells().empty());
    EXPECT_FALSE(Shown(album->albumUIController->photobookDetailView));
}

// A page holds 16 cells, and placeholders fill the last one: 5 pictures leave 11, 16 leave none,
// and 17 need a second page with 32 - 17 = 15.
struct PagingCase {
    int pictures;
    int pages;
    int placeholders;
};
void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.pictures << " pictures"; }

class AlbumPaging : public AlbumWorld, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(AlbumPaging, FillsTheLastPageWithInertPlaceholders) {
    const PagingCase c = GetParam();
    // Each picture gets its own day, from 1 December on, so a case can hold at most 31 pictures.
    for (int i = 0; i < c.pictures; ++i) Post(1 + i, i, i, i);
    ASSERT_TRUE(OpenFrom("PhotoBoothActivity"));
    EXPECT_EQ(static_cast<int>(album->gridController->pagesSystem->PagesList().size()), c.pages);
    EXPECT_EQ(static_cast<int>(RealCells().size()), c.pictures);
    EXPECT_EQ(Placeholders(), c.placeholders);
    // Real cells and placeholders together must be the whole list, so there is no empty cell of a
    // third kind.
    EXPECT_EQ(static_cast<int>(Cells().size()), c.pictures + c.placeholders);
    for (const AlbumItem& item : Cells()) {
        if (!item.IsEmpty()) continue;
        EXPECT_FALSE(item.GridItem->Button()->Press()) << "a placeholder takes no tap";
    }
}
INSTANTIATE_TEST_SUITE_P(Pictures, AlbumPaging,
                         ::testing::Values(PagingCase{5, 1, 11}, PagingCase{16, 1, 0}, PagingCase{17, 2, 15}),
                         [](const auto& info) { return std::to_string(info.param.pictures) + "Pictures"; });

TEST_F(AlbumWorld, ThreePicturesListTheOldestFirstAndShowItSelected) {
    // Posted out of date order on purpose: the days 20, 5 and 12 must come out as 5, 12 and 20.
    Post(20, 1, 2, 3);
    Post(5, 7, 8, 9);
    Post(12, 4, 5, 6);
    ASSERT_TRUE(OpenFrom("PhotoBoothActivity"));
    const auto real = RealCells();
    ASSERT_EQ(real.size(), 3u);
    EXPECT_EQ(real[0].GridItem->gameObject()->name, "12/05/2026");
    EXPECT_EQ(real[1].GridItem->gameObject()->name, "12/12/2026");
    EXPECT_EQ(real[2].GridItem->gameObject()->name, "12/20/2026");
    // The first cell is selected without a tap, and the detail view must already show the same
    // picture.
    EXPECT_TRUE(real[0].GridItem->Button()->IsSelected());
    EXPECT_FALSE(real[1].GridItem->Button()->IsSelected());
    PhotoboothDetailView* view = album->photoboothDetailView;
    ASSERT_NE(view->picture, nullptr);
    // The counters tell the pictures apart: 7 comments belong to the fifth, the oldest one.
    EXPECT_EQ(view->picture->photoboothPictureData.Comments, 7);
    ASSERT_NE(real[0].GridItem->itemRawIcons.at(0)->runtimeTexture, nullptr) << "the first page's cells show their pictures";
    // Compares addresses, so the view has to show the very texture the picture record holds and
    // not a copy of it.
    EXPECT_EQ(view->rawImage->runtimeTexture.get(), &view->picture->Texture());
    // The counters reach the record's values in 0.75 s after their delays.
    engine->StepFor(1.2);
    EXPECT_EQ(view->commentsGtx->text, "7");
    EXPECT_EQ(view->likesGtx->text, "8");
    EXPECT_EQ(view->repostsGtx->text, "9");
    // A tap on another cell shows it.
    ASSERT_TRUE(real[2].GridItem->Button()->Press());
    EXPECT_TRUE(real[2].GridItem->Button()->IsSelected());
    EXPECT_FALSE(real[0].GridItem->Button()->IsSelected());
    EXPECT_EQ(view->picture->photoboothPictureData.Comments, 1);
}

TEST_F(AlbumWorld, CountersRiseWithinTheirTimeAndZeroStaysZero) {
    Post(3, 0, 40, 10);
    ASSERT_TRUE(OpenFrom("PhotoBoothActivity"));
    PhotoboothDetailView* view = album->photoboothDetailView;
    bool rising = false;
    // Samples the counters for 40 * 0.03 = 1.2 seconds. One sample strictly between 0 and 40 is
    // enough to prove a gradual rise, and no sample may go past 40.
    for (int frame = 0; frame < 40; ++frame) {
        engine->StepFor(0.03);
        EXPECT_EQ(view->commentsGtx->text, "0");
        const int likes = std::stoi(view->likesGtx->text);
        EXPECT_LE(likes, 40);
        rising = rising || (likes > 0 && likes < 40);
    }
    EXPECT_TRUE(rising) << "the likes count up, not jump";
    engine->StepFor(0.5);
    EXPECT_EQ(view->likesGtx->text, "40");
}

TEST_F(AlbumWorld, TheShareButtonIsHiddenForAMinor) {
    Post(3, 1, 1, 1);
    // The age is stored before the album opens, so the first showing of the detail view already
    // takes it into account.
    eng::PlayerPrefs::SetInt(PrivacyFlags::PlayerAgeKey, 12);
    ASSERT_TRUE(OpenFrom("PhotoBoothActivity"));
    EXPECT_FALSE(Active(album->photoboothDetailView->shareButton));
    eng::PlayerPrefs::SetInt(PrivacyFlags::PlayerAgeKey, 30);
    // Choosing the current category again reloads it and shows the detail view anew, after which
    // the button follows the changed age.
    album->ChangeCategory(0);
    ASSERT_TRUE(engine->StepUntil([this] { return album->IsIdle(); }, 200));
    engine->StepFor(0.2);
    EXPECT_TRUE(Active(album->photoboothDetailView->shareButton));
}

// The cooking and gardening categories list their whole catalogue in order, owned or not.
TEST_F(AlbumWorld, RecordCategoriesListEveryEntryInOrderWithSilhouettesForTheUnowned) {
    // One owned entry among unowned ones, and not the first, so the entry selected on opening is
    // an unowned one.
    gardening->plantDataList.at(1)->AddItemToInventory(1, false);
    ASSERT_TRUE(OpenFrom("GardeningActivity"));
    auto real = RealCells();
    ASSERT_EQ(real.size(), gardening->plantDataList.size());
    for (size_t i = 0; i < real.size(); ++i) {
        EXPECT_EQ(real[i].ItemData, gardening->plantDataList[i]);
        EXPECT_EQ(real[i].GridItem->gameObject()->name, gardening->plantDataList[i]->name);
        const bool owned = i == 1;
        EXPECT_EQ(Active(real[i].GridItem->itemIcons.at(0)), owned) << "the coloured icon only when owned";
        // The silhouette has the same sprite whether or not the plant is owned. Ownership decides
        // whether the coloured icon lies over it.
        EXPECT_EQ(real[i].GridItem->itemIconsSilhouette.at(0)->sprite, gardening->plantDataList[i]->thumbnailResourcePath);
    }
    GardeningDetailView* plant = album->gardeningDetailView;
    EXPECT_EQ(plant->plantData, gardening->plantDataList.at(0));
    // The first plant is unowned, so its name and description are masked and the silhouette stands
    // in for the rendered model.
    EXPECT_EQ(plant->title->text, "?????");
    EXPECT_EQ(plant->description->text, "?????");
    EXPECT_FALSE(Active(plant->seedImage));
    EXPECT_TRUE(Active(plant->plantImageSilhouette));
    EXPECT_FALSE(Active(plant->plantRenderedImage));
    // The owned one: its name and the key of its description.
    ASSERT_TRUE(real[1].GridItem->Button()->Press());
    const auto owned = gardening->plantDataList.at(1);
    EXPECT_EQ(plant->title->text, Localization::Get(owned->name));
    EXPECT_EQ(plant->description->text, Localization::Get(owned->name + "_Text"));
    // The equality above would also hold if the lookup merely gave the key back, so this checks
    // that there is a real text behind it.
    EXPECT_NE(plant->description->text, owned->name + "_Text") << "the description key has its text";
    EXPECT_TRUE(Active(plant->seedImage));
    EXPECT_TRUE(Active(plant->plantRenderedImage));
    EXPECT_FALSE(Active(plant->plantImageSilhouette));
    // Green and yellow seeds have their own packet, and any other value falls to the red one.
    const std::string packet = owned->seed == GardeningSeed::Green ? plant->greenPackageSeed
                               : owned->seed == GardeningSeed::Yellow ? plant->yellowPackageSeed : plant->redPackageSeed;
    EXPECT_EQ(plant->seedImage->sprite, packet);
    // The model under the spawn point, framed as the record says.
    engine->Step();   // the last entry's model goes at the end of the frame
    // One child means that the model of the plant shown before has been removed and not left
    // beside the new one.
    ASSERT_EQ(album->renderSpawnPoint->childCount(), 1);
    EXPECT_EQ(album->renderSpawnPoint->GetChild(0)->gameObject()->name, owned->name + "(Clone)");
    EXPECT_EQ(album->rendererCamera->transform().localPosition, owned->cameraRendererOffset);
    EXPECT_FLOAT_EQ(album->rendererCamera->orthographicSize, owned->cameraRendererSize);
}

TEST_F(AlbumWorld, AnUnownedCreationHidesBothIngredientsEvenWhenTheyAreOwned) {
    // All ingredients are owned while the creation is not, so whatever stays hidden below is
    // hidden because of the creation alone.
    for (const auto& ingredient : cooking->ingredientsDataList) ingredient->AddItemToInventory(1, false);
    ASSERT_TRUE(OpenFrom("CookingActivity"));
    ASSERT_EQ(RealCells().size(), cooking->creationsDataList.size());
    CookingDetailView* view = album->cookingDetailView;
    EXPECT_EQ(view->foodCreationName->text, "?????");
    EXPECT_EQ(view->ingredientNameLeft->text, "?????");
    EXPECT_EQ(view->ingredientNameRight->text, "?????");
    EXPECT_FALSE(Active(view->ingredientImageLeft));
    EXPECT_FALSE(Active(view->ingredientImageRight));
    EXPECT_TRUE(Active(view->ingredientImageLeftSilhouette));
    EXPECT_FALSE(Active(view->creationRenderedImage));
    EXPECT_TRUE(Active(view->creationImageSilhouette));
    const auto first = cooking->creationsDataList.at(0);
    EXPECT_EQ(view->ingredientImageLeftSilhouette->sprite, first->ingredientData1->thumbnailResourcePath);
    first->AddItemToInventory(1, false);
    // The new ownership is not expected to appear by itself. The category is loaded again, and the
    // view is then read with the same first creation selected.
    album->ChangeCategory(1);
    ASSERT_TRUE(engine->StepUntil([this] { return album->IsIdle(); }, 200));
    engine->StepFor(0.1);
    EXPECT_EQ(view->foodCreationName->text, Localization::Get(first->name));
    EXPECT_EQ(view->ingredientNameLeft->text, Localization::Get(first->ingredientData1->name));
    EXPECT_TRUE(Active(view->ingredientImageLeft));
    EXPECT_TRUE(Active(view->creationRenderedImage));
    EXPECT_FALSE(Active(view->creationImageSilhouette));
}

TEST_F(AlbumWorld, QuickSelectionsRestartThePageFromFlat) {
    ASSERT_TRUE(OpenFrom("GardeningActivity"));
    engine->StepFor(0.5);
    eng::Transform* page = album->gardeningDetailView->pageTransform;
    EXPECT_EQ(page->localScale, (eng::Vector3{1.f, 1.f, 1.f}));
    const auto real = RealCells();
    ASSERT_TRUE(real[1].GridItem->Button()->Press());
    // The press sets the width to zero at once, before any step, and the turn then grows it back
    // to one.
    EXPECT_EQ(page->localScale, (eng::Vector3{0.f, 1.f, 1.f}));
    engine->StepFor(0.1);
    EXPECT_GT(page->localScale.x, 0.f);
    EXPECT_LT(page->localScale.x, 1.f);
    // Pressed 0.1 seconds into the first turn, while the page is still partly open.
    ASSERT_TRUE(real[2].GridItem->Button()->Press());
    EXPECT_EQ(page->localScale, (eng::Vector3{0.f, 1.f, 1.f})) << "the turn starts again from a flat page";
    // Now 0.25 seconds have passed since the first press but 0.15 since the second. If the page
    // were already full, the earlier turn would still be driving it.
    engine->StepFor(0.15);
    EXPECT_LT(page->localScale.x, 1.f) << "the first turn no longer runs";
    // That makes 0.35 seconds since the second press, by when the turn must have ended at exactly
    // full width.
    engine->StepFor(0.2);
    EXPECT_EQ(page->localScale, (eng::Vector3{1.f, 1.f, 1.f}));
}

TEST_F(AlbumWorld, CellsFaceTheCameraAndATapDuringAReloadDoesNothing) {
    ASSERT_TRUE(OpenFrom("GardeningActivity"));
    const auto real = RealCells();
    const eng::Vector3 angles = real[0].GridItem->transform().localEulerAngles();
    EXPECT_NEAR(angles.x, 20.f, 0.01f) << "turned to the camera's pitch";
    // Choosing the open category again starts a reload, and without a step the album stays in its
    // loading state for the call below.
    album->ChangeCategory(2);
    ASSERT_TRUE(album->InState(album->GridLoadingState()));
    const auto shown = album->gardeningDetailView->plantData;
    // Calls the handler directly instead of pressing the button, so the controller itself has to
    // refuse. The fourth plant is not the one shown, so a selection that went through would change
    // the record.
    album->gridController->OnButtonClick(real[3]);
    EXPECT_EQ(album->gardeningDetailView->plantData, shown);
}


// ---- What the screen shows ---------------------------------------------------------------------

// A picture in four colours, one a quarter: red lower left, green lower right, blue upper left,
// yellow upper right (rows from the bottom up).
eng::Texture Quarters(int w, int h) {
    eng::Texture t(w, h, eng::TextureFormat::RGB24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Three bytes a pixel, with rows one after another: in a picture 40 wide, pixel (1, 2)
            // begins at byte (2 * 40 + 1) * 3 = 243.
            uint8_t* p = &t.Pixels()[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
            const bool right = x >= w / 2, top = y >= h / 2;
            // Red is set where both flags agree, lower left and upper right. Green is set on the
            // whole right side and blue in the upper left alone, so upper right gets red and green
            // and comes out yellow.
            p[0] = right == top ? 255 : 0;
            p[1] = right ? 255 : 0;
            p[2] = top && !right ? 255 : 0;
        }
    return t;
}
using Rgb = std::array<int, 3>;
const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};

// Adds the painted interface to the album's world, so a test can read composed pixels and not just
// component fields.
class AlbumScreen : public AlbumWorld {
protected:
    void SetUp() override {
        AlbumWorld::SetUp();
        // Comes after the base set-up, which makes the engine and the scene objects that are to be
        // painted.
        eng::InterfaceScreen::Install();
    }
    void TearDown() override {
        // The painter is a static hook, so it is taken out before the world it draws is torn down
        // and does not carry over to the next test.
        eng::ScreenPixels::SetPainter(nullptr);
        AlbumWorld::TearDown();
    }
    // The size is free, so a test can recognise a picture by its texture's width although all
    // share the same four colours.
    void PostQuarters(int day, int w, int h) {
        PhotoboothPicture picture(PhotoboothPictureData{}, Quarters(w, h), eng::DateTime(2026, 12, day, 10, 0, 0));
        ASSERT_TRUE(pictures->SavePhotoboothSystemPicture(picture));
    }
    // What the composed screen shows at a point, read at the end of a frame as a capture reads it.
    Rgb ScreenAt(eng::Vector2 at) {
        eng::ScreenPixels::Request();
        eng::Texture read(1, 1, eng::TextureFormat::RGB24);
        bool done = false;
        // The lambda captures nothing and takes its data as parameters, because parameters are
        // kept in the coroutine's frame while captures would die with the temporary lambda. The
        // references point to locals of this method, which outlive the single step below.
        album->StartRoutine([](eng::Texture& t, bool& d, eng::Vector2 p) -> eng::Routine {
            co_await eng::WaitForEndOfFrame{};
            d = t.ReadPixels(p.x, p.y, 1, 1, 0, 0);
        }(read, done, at));
        // One step carries the routine to the end of the frame, where the pixel is read. Each call
        // therefore also advances the album by a frame.
        engine->Step();
        EXPECT_TRUE(done);
        return {read.Pixels()[0], read.Pixels()[1], read.Pixels()[2]};
    }
    // The four quarters of a raw image's rectangle on the screen.
    std::vector<Rgb> QuartersOf(const eng::RawImage* image) {
        const eng::Rect r = eng::UiRaycast::ScreenRect(*image->gameObject()->GetComponent<eng::RectTransform>());
        std::vector<Rgb> seen;
        // The points are the centres of the quarters in the order lower left, lower right, upper
        // left, upper right, the same order as the expected colours. Being far from the edges,
        // they keep a pure colour when the picture is scaled.
        for (const eng::Vector2 f : {eng::Vector2{0.25f, 0.25f}, eng::Vector2{0.75f, 0.25f}, eng::Vector2{0.25f, 0.75f}, eng::Vector2{0.75f, 0.75f}})
            seen.push_back(ScreenAt({r.x + f.x * r.width, r.y + f.y * r.height}));
        return seen;
    }
};

TEST_F(AlbumScreen, TheDetailViewAndTheGridCellShowThePicturesOwnPixels) {
    // Two sizes with different proportions, 4:3 and 3:2, so the quarters must land correctly for
    // both.
    PostQuarters(3, 40, 30);
    PostQuarters(4, 60, 40);
    ASSERT_TRUE(OpenFrom("PhotoBoothActivity"));
    engine->StepFor(1.0);   // the page has turned in
    const std::vector<Rgb> quarters{kRed, kGreen, kBlue, kYellow};
    EXPECT_EQ(QuartersOf(album->photoboothDetailView->rawImage), quarters) << "the detail view";
    const auto real = RealCells();
    ASSERT_EQ(real.size(), 2u);
    for (const AlbumItem& cell : real) EXPECT_EQ(QuartersOf(cell.GridItem->itemRawIcons.at(0)), quarters) << "a grid cell";
    // Another picture tapped shows on the detail page.
    ASSERT_TRUE(real[1].GridItem->Button()->Press());
    engine->StepFor(0.5);
    // The width of 60 shows that the second picture has replaced the first, which the colours
    // alone could not tell.
    EXPECT_EQ(album->photoboothDetailView->rawImage->runtimeTexture->width(), 60);
    EXPECT_EQ(QuartersOf(album->photoboothDetailView->rawImage), quarters);
}

TEST_F(AlbumScreen, RecordCellsShowTheIconOverTheSilhouetteAndTheUnownedOnlyItsSilhouette) {
    gardening->plantDataList.at(1)->AddItemToInventory(1, false);
    ASSERT_TRUE(OpenFrom("GardeningActivity"));
    engine->StepFor(1.0);
    const auto real = RealCells();
    ASSERT_GE(real.size(), 2u);
    // Uses the coloured icon's rectangle even for an unowned plant, whose icon is inactive, so
    // both cells are sampled at the same place.
    const auto centre = [this](const AlbumItem& item) {
        const eng::Rect r = eng::UiRaycast::ScreenRect(*item.GridItem->itemIcons.at(0)->gameObject()->GetComponent<eng::RectTransform>());
        return ScreenAt({r.x + r.width / 2, r.y + r.height / 2});
    };
    // The owned plant's thumbnail, as the painter draws it, against what shows at the unowned cell.
    const std::shared_ptr<const eng::Texture> owned = real[1].ItemData->Thumbnail();
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(real[1].GridItem->itemIcons.at(0)->runtimeSprite, nullptr);
    // The cell's sprite must wrap the same texture object that the record gives as its thumbnail.
    EXPECT_EQ(real[1].GridItem->itemIcons.at(0)->runtimeSprite->texture(), owned);
    const Rgb ownedSeen = centre(real[1]);
    const Rgb unownedSeen = centre(real[0]);
    const int brightOwned = ownedSeen[0] + ownedSeen[1] + ownedSeen[2];
    const int brightUnowned = unownedSeen[0] + unownedSeen[1] + unownedSeen[2];
    // The sum of the three channels can reach 765. Staying below 180 means an average under 60 a
    // channel.
    EXPECT_LT(brightUnowned, 3 * 60) << "a dark silhouette";
    EXPECT_NE(ownedSeen, (Rgb{255, 255, 255})) << "not a blank cell";
    EXPECT_GT(brightOwned, brightUnowned);
}

// ---- Only what is on the screen is decoded -------------------------------------------------------

int CellsShowing(const std::vector<AlbumItem>& cells, size_t from, size_t to) {
    int n = 0;
    // The range is half open and cut to the list's size, so asking beyond the last cell counts
    // fewer cells and reads nothing outside.
    for (size_t i = from; i < to && i < cells.size(); ++i)
        if (cells[i].GridItem != nullptr && !cells[i].GridItem->itemRawIcons.empty() && cells[i].GridItem->itemRawIcons[0]->runtimeTexture)
            ++n;
    return n;
}

TEST_F(AlbumWorld, CellsDecodeTheirPictureAtTheirSizeOnlyOnAndBesideTheSelectedPage) {
    for (int i = 0; i < 40; ++i) {
        // The day repeats after 28 pictures but the minute does not: picture 28 falls on the first
        // again, at 10:28 instead of 10:00. All 40 times are therefore distinct.
        PhotoboothPicture picture(PhotoboothPictureData{}, Quarters(400, 300), eng::DateTime(2026, 11, 1 + i % 28, 10, i, 0));
        ASSERT_TRUE(pictures->SavePhotoboothSystemPicture(picture));
    }
    ASSERT_TRUE(OpenFrom("PhotoBoothActivity"));
    const std::vector<AlbumItem>& cells = Cells();
    // Forty pictures need three pages of 16, so 48 cells with the last 8 as placeholders.
    ASSERT_EQ(cells.size(), 48u);
    EXPECT_EQ(CellsShowing(cells, 0, 16), 16) << "the selected page is whole once the album is open";
    EXPECT_EQ(CellsShowing(cells, 32, 48), 0) << "a far page is not decoded";
    const std::shared_ptr<const eng::Texture>& shown = cells[0].GridItem->itemRawIcons[0]->runtimeTexture;
    // The source is 400 wide, so the cell must hold a reduced copy. The next check is 4:3 written
    // without division, so rounding in the test cannot hide a distortion.
    EXPECT_LE(shown->width(), 140);
    EXPECT_EQ(shown->width() * 3, shown->height() * 4) << "its proportions kept";
    engine->StepFor(0.5);
    EXPECT_EQ(CellsShowing(cells, 16, 32), 16) << "the page beside it follows, a few a frame";
    EXPECT_EQ(CellsShowing(cells, 32, 48), 0);
    // Pages count from zero, so this is the last one. The middle page is beside it and the first
    // is now two away.
    album->gridController->pagesSystem->SetPage(2);
    engine->Step();
    // The range stops at 40 because the remaining eight cells of this page are placeholders
    // without a picture.
    EXPECT_EQ(CellsShowing(cells, 32, 40), 8) << "the last page's pictures";
    EXPECT_EQ(CellsShowing(cells, 0, 16), 0) << "the far first page lets its pictures go";
    engine->StepFor(0.5);
    EXPECT_EQ(CellsShowing(cells, 16, 32), 16);
}

}  // namespace
}  // namespace bm::test

namespace bm::test {
namespace {

TEST_F(AlbumWorld, TheUnusedSortsPutOwnedRecordsFirstAndTheOldestUnlockFirstKeepingTies) {
    ASSERT_TRUE(OpenFrom("GardeningActivity"));
    const auto& plants = gardening->plantDataList;
    ASSERT_GE(plants.size(), 4u);
    // The later plant is added first, so the expected order of 1 before 3 can come from the list
    // alone and not from the order of the additions.
    plants[3]->AddItemToInventory(1, false);
    plants[1]->AddItemToInventory(1, false);
    std::vector<AlbumItem> list;
    // The entries have no grid object, since the sorts are judged by the records they carry.
    for (const auto& plant : plants) list.emplace_back(nullptr, std::static_pointer_cast<SellablePartnerItemData>(plant));
    const auto owned = album->GardeningState()->SortByExistsOnInventory(list);
    ASSERT_EQ(owned.size(), plants.size());
    // Owned first with ties kept: the input 0, 1, 2, 3 becomes 1, 3, 0, 2, and any further plants
    // follow.
    EXPECT_EQ(owned[0].ItemData, plants[1]);
    EXPECT_EQ(owned[1].ItemData, plants[3]);
    EXPECT_EQ(owned[2].ItemData, plants[0]) << "the unowned keep their order";
    EXPECT_EQ(owned[3].ItemData, plants[2]);
    const auto byUnlock = album->GardeningState()->SortOldestUnlockFirst(list);
    // Never unlocked counts as the oldest date; the two unlocked the same day come after, in their order.
    ASSERT_EQ(byUnlock.size(), plants.size());
    EXPECT_EQ(byUnlock[0].ItemData, plants[0]);
    EXPECT_EQ(byUnlock[1].ItemData, plants[2]);
    // Counted from the end, so the check holds for a catalogue of any length from four up. The
    // never unlocked plants fill all places before these two.
    EXPECT_EQ(byUnlock[byUnlock.size() - 2].ItemData, plants[1]);
    EXPECT_EQ(byUnlock.back().ItemData, plants[3]);
    EXPECT_EQ(list.size(), plants.size()) << "a new list; the given one is left as it was";
    EXPECT_EQ(list[0].ItemData, plants[0]);
}

}  // namespace
}  // namespace bm::test

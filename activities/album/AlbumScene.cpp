/*
 * Builds the album's whole object tree in code from one JSON asset: a controller root, a canvas
 * with title, back button, paged grid, three detail panels and a menu, and a stand with its own
 * camera for drawing models into a texture. BuildAlbumScene drives it and calls the builders one
 * after another, each adding its part under the canvas or root and returning the component it
 * made. The controller and the UI component are created before the parts, because the builders
 * store panel pointers in the UI component and the menu needs the controller. Nothing is loaded
 * into the grid here; that starts once the controller runs its states.
 */
#include <string>

#include "activities/album/AlbumCategories.h"
#include "activities/album/AlbumDetailViews.h"
#include "activities/album/AlbumGrid.h"
#include "activities/album/AlbumSceneController.h"
#include "activities/common/ScenePieces.h"
#include "activities/photobooth/PhotoboothUI.h"
#include "activities/photobooth/SceneDataValues.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "framework/ui/QuarnNavigation.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTemplateTypes.h"
#include "rooms/decoration/DecorationRecords.h"
#include "shell/widgets/PaginationSystem.h"
#include "shell/world/WorldComponents.h"

namespace bm {
namespace {

using scenedata::Vec2;
using scenedata::Vec3;
using scenepieces::Panel;
using scenepieces::Picture;
using scenepieces::Rect;

// Used both for the load and for the error text, so the log names the asset that was asked for.
constexpr const char* SceneData = "scenes/Album";

// The fixed last argument is the same for the buttons made in this scene, so the builders below
// leave it out.
QuarnButton* Button(const std::string& name, eng::GameObject* parent, eng::Vector2 size, eng::Vector2 position = {}) {
    return scenepieces::Button(name, parent, size, position, "Album");
}

// The text stays empty here and is filled later by whoever holds the returned pointer. It takes no
// raycasts, so a label lying over a button does not swallow the tap meant for it.
eng::Text* Label(const std::string& name, eng::GameObject* parent, eng::Vector2 size, eng::Vector2 position) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    Rect(object, size, position);
    auto* text = object->AddComponent<eng::Text>();
    text->raycastTarget = false;
    return text;
}

// Like Label, it takes no raycasts. No texture is set here, unlike the sprite pictures, which are
// given a sprite name when they are made.
eng::RawImage* RawPicture(const std::string& name, eng::GameObject* parent, eng::Vector2 size, eng::Vector2 position) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    Rect(object, size, position);
    auto* image = object->AddComponent<eng::RawImage>();
    image->raycastTarget = false;
    return image;
}

// A cell: a picture (raw image) for the photo booth, an icon over its silhouette for the records,
// each with its selected look.
std::shared_ptr<eng::Template> CellTemplate(const char* type, eng::Vector2 size, bool picture) {
    // The tree below names the cell component by its type string, so that type has to be
    // registered before a template is made from it. This runs for each of the grid's three
    // templates, and repeated calls are expected.
    RegisterAlbumTemplateTypes();
    const eng::Json sizeJson = eng::Json::array({size.x, size.y});
    // Every part covers the cell's rectangle, inset a little so the cell's own frame shows round it.
    const auto filling = [](float inset) {
        // The anchors stretch the part over the whole parent and the negative size delta takes the
        // inset off both sides. With a 140 by 140 cell and an inset of 6, the delta is -12 and the
        // part measures 128 by 128.
        return eng::Json{{"type", "RectTransform"}, {"anchorMin", {0.f, 0.f}}, {"anchorMax", {1.f, 1.f}},
                         {"sizeDelta", {-2.f * inset, -2.f * inset}}};
    };
    // The colour is a tint over the sprite. The silhouette uses this: its near-black tint turns
    // the same sprite that the icon shows in white, and so in its own colours, into a dark shape.
    const auto image = [&filling](float inset, eng::Json color) {
        return eng::Json::array({filling(inset), {{"type", "Image"}, {"raycastTarget", false}, {"color", std::move(color)}}});
    };
    const eng::Json white = {1.f, 1.f, 1.f, 1.f};
    // Children are drawn in list order, later ones over earlier ones, so the order of the pushes
    // below decides what covers what.
    eng::Json children = eng::Json::array();
    // The selected look lies under the picture or icon: a bright frame round it.
    children.push_back({{"name", "Selected"},
                        {"active", false},
                        {"components", eng::Json::array({filling(0.f)})},
                        {"children", eng::Json::array({{{"name", "SelectedIcon"}, {"components", image(0.f, {1.f, 0.85f, 0.3f, 1.f})}}})}});
    // The cell refers to its parts by child name, here and in the lists below. Renaming a child
    // means changing the matching string too, or the cell no longer finds it.
    eng::Json cell = {{"type", type}, {"selectedMarker", "Selected"}};
    if (picture) {
        // Inset by 6 while the selected look has inset 0, so a band 6 wide of the selected colour
        // stays visible round the picture.
        children.push_back({{"name", "Picture"}, {"components", eng::Json::array({filling(6.f), {{"type", "RawImage"}, {"raycastTarget", false}}})}});
        cell["itemRawIcons"] = eng::Json::array({"Picture"});
    } else {
        // Pushed before the icon, so the coloured icon hides it. When the icon of an unowned
        // record is switched off, the silhouette is what remains.
        children.push_back({{"name", "Silhouette"}, {"components", image(6.f, {0.12f, 0.1f, 0.16f, 1.f})}});
        children.push_back({{"name", "Icon"}, {"components", image(6.f, white)}});
        cell["itemIconsSilhouette"] = eng::Json::array({"Silhouette"});
        cell["itemIcons"] = eng::Json::array({"Icon"});
    }
    // In a record cell the selected image is listed with the others that take the record's sprite,
    // so its frame follows the icon's outline. A picture cell leaves it out and keeps the plain
    // coloured rectangle. The path goes through the inactive Selected object, down to its child.
    if (!picture) cell["iconSelected"] = eng::Json::array({"Selected/SelectedIcon"});
    // The cell component comes last in the list, after the rectangle, image and button that it
    // shares the object with.
    const eng::Json tree = {{"name", "AlbumCell"},
                            {"components", eng::Json::array({{{"type", "RectTransform"}, {"sizeDelta", sizeJson}},
                                                             {{"type", "Image"}},
                                                             {{"type", "QuarnButton"}},
                                                             cell})},
                            {"children", children}};
    auto made = std::make_shared<eng::Template>();
    eng::from_json(tree, *made);
    return made;
}

AlbumGridController* BuildGrid(eng::GameObject* canvas, const eng::Json& data) {
    // With positions measured from the canvas centre, the grid covers x from -530 to 90. The
    // detail panels, 420 wide round 320, cover 110 to 530, which leaves a gap of 20 between the
    // two pages. Changing one width or position means checking the other.
    QuarnDisplay* display = Panel("AlbumGridDisplay", canvas, {620.f, 1200.f}, {-220.f, -80.f});
    eng::GameObject* gridObject = display->gameObject();
    PaginationSystem* pages = scenepieces::Pages(gridObject, {620.f, 1200.f}, data);
    auto* grid = gridObject->AddComponent<AlbumGridController>();
    grid->gridSystemDisplay = display;
    grid->pagesSystem = pages;
    // The size is read once and given to all three templates, so the cells keep one size whichever
    // category is shown.
    const eng::Vector2 cell = Vec2(data, "cellSize", {140.f, 140.f});
    grid->photoboothAlbumGridItem = CellTemplate("PhotoboothAlbumGridItem", cell, true);
    // Cooking and gardening cells have the same build, but each category gets a template object of
    // its own. The photo booth differs in both its component type and its picture part.
    grid->cookingAlbumGridItem = CellTemplate("AlbumGridItem", cell, false);
    grid->gardeingAlbumGridItem = CellTemplate("AlbumGridItem", cell, false);
    grid->backdrop = Picture("Backdrop", gridObject, {620.f, 1200.f}, "");
    // The backdrop is made after the pages, so without this move it would be drawn over the cells
    // instead of behind them.
    grid->backdrop->transform().SetAsFirstSibling();
    // A missing "pageSprites" entry becomes an empty object, so the three lookups below then all
    // give their built-in paths. An entry with just "cooking" changes that one page and leaves the
    // other two at their defaults.
    const eng::Json sprites = data.value("pageSprites", eng::Json::object());
    grid->photoboothPageSprite = sprites.value("photobooth", std::string("Album/PhotoboothPage"));
    grid->cookingPageSprite = sprites.value("cooking", std::string("Album/CookingPage"));
    grid->gardeningPageSprite = sprites.value("gardening", std::string("Album/GardeningPage"));
    return grid;
}

// The turning page of a detail view on its panel.
template <class View>
View* DetailView(const char* name, eng::GameObject* canvas, QuarnDisplay*& panel) {
    // The panel is a reference to the caller's pointer, so this line also fills the matching field
    // of the UI component. That field is what later shows and hides the view. The content goes on
    // a child page rather than on the panel itself, so the page can turn while the panel stays in
    // place.
    panel = Panel(name, canvas, {420.f, 1200.f}, {320.f, -80.f});
    eng::GameObject* page = eng::GameObject::Create("Page", panel->gameObject());
    Rect(page, {420.f, 1200.f});
    Picture("PageBackground", page, {420.f, 1200.f}, "Album/DetailPage");
    auto* view = panel->gameObject()->AddComponent<View>();
    view->pageTransform = &page->transform();
    view->display = panel;
    return view;
}

// The page made by DetailView is reached through the view's pageTransform, so the parts added here
// turn together with it.
PhotoboothDetailView* BuildPictureView(AlbumUIController& ui, eng::GameObject* canvas) {
    auto* view = DetailView<PhotoboothDetailView>("PhotoboothDetailView", canvas, ui.photobookDetailView);
    eng::GameObject* page = view->pageTransform->gameObject();
    view->rawImage = RawPicture("Picture", page, {380.f, 500.f}, {0.f, 300.f});
    view->commentsGtx = Label("Comments", page, {120.f, 60.f}, {-130.f, 0.f});
    view->likesGtx = Label("Likes", page, {120.f, 60.f}, {0.f, 0.f});
    view->repostsGtx = Label("Reposts", page, {120.f, 60.f}, {130.f, 0.f});
    eng::GameObject* dressup = eng::GameObject::Create("DressupSetup", page);
    Rect(dressup, {380.f, 200.f}, {0.f, -180.f});
    view->dressupSetup = dressup->AddComponent<DressupSetupViewController>();
    // The same sprite is the view's default and the first look of the slots, so a slot that has
    // not been filled yet looks the same as an empty one.
    view->dressupSetup->defaultSprite = "Album/EmptySlot";
    for (int i = 0; i < 6; ++i)
        view->dressupSetup->slotImages.push_back(Picture("Slot" + std::to_string(i + 1), dressup, {60.f, 60.f}, "Album/EmptySlot"));
    eng::GameObject* booth = eng::GameObject::Create("PhotoboothSetup", page);
    Rect(booth, {380.f, 120.f}, {0.f, -360.f});
    auto* setup = booth->AddComponent<PhotoboothSetupViewContoller>();
    setup->stageImage = Picture("Stage", booth, {100.f, 100.f}, "");
    setup->poseImage = Picture("Pose", booth, {100.f, 100.f}, "");
    setup->expressionImage = Picture("Expression", booth, {100.f, 100.f}, "");
    view->photoboothSetup = setup;
    view->shareButton = Button("AlbumShareButton", page, {160.f, 100.f}, {0.f, -500.f});
    // The handler keeps a checked reference instead of the bare pointer and tests it at the click,
    // so a click does nothing once the view is gone.
    const eng::Ref<PhotoboothDetailView> self(view);
    view->shareButton->onClick.Add([self] {
        if (self) self->SharePicture();
    });
    return view;
}

CookingDetailView* BuildCreationView(AlbumUIController& ui, eng::GameObject* canvas) {
    auto* view = DetailView<CookingDetailView>("CookingDetailView", canvas, ui.cookingDetailView);
    eng::GameObject* page = view->pageTransform->gameObject();
    // The silhouettes are made before the pictures that belong to them, so the pictures are drawn
    // on top. The same order is kept for both ingredients.
    view->creationImageSilhouette = Picture("CreationSilhouette", page, {300.f, 300.f}, "");
    view->creationRenderedImage = RawPicture("CreationRender", page, {300.f, 300.f}, {0.f, 300.f});
    view->foodCreationName = Label("CreationName", page, {380.f, 80.f}, {0.f, 80.f});
    view->ingredientImageLeftSilhouette = Picture("LeftSilhouette", page, {140.f, 140.f}, "");
    view->ingredientImageLeft = Picture("LeftIngredient", page, {140.f, 140.f}, "");
    view->ingredientNameLeft = Label("LeftName", page, {180.f, 60.f}, {-100.f, -260.f});
    view->ingredientImageRightSilhouette = Picture("RightSilhouette", page, {140.f, 140.f}, "");
    view->ingredientImageRight = Picture("RightIngredient", page, {140.f, 140.f}, "");
    view->ingredientNameRight = Label("RightName", page, {180.f, 60.f}, {100.f, -260.f});
    return view;
}

GardeningDetailView* BuildPlantView(AlbumUIController& ui, eng::GameObject* canvas, const eng::Json& data) {
    auto* view = DetailView<GardeningDetailView>("GardeningDetailView", canvas, ui.gardeningDetailView);
    eng::GameObject* page = view->pageTransform->gameObject();
    view->plantImageSilhouette = Picture("PlantSilhouette", page, {300.f, 300.f}, "");
    view->plantRenderedImage = RawPicture("PlantRender", page, {300.f, 300.f}, {0.f, 300.f});
    view->title = Label("PlantTitle", page, {380.f, 80.f}, {0.f, 80.f});
    view->description = Label("PlantDescription", page, {380.f, 200.f}, {0.f, -60.f});
    view->seedImageSilhouette = Picture("SeedSilhouette", page, {140.f, 140.f}, "");
    view->seedImage = Picture("SeedPacket", page, {140.f, 140.f}, "");
    // As with the page sprites, a missing object or a missing colour falls back to the built-in
    // path for that packet. The view keeps the three paths as strings; no packet sprite is loaded
    // here.
    const eng::Json packets = data.value("seedPackets", eng::Json::object());
    view->greenPackageSeed = packets.value("green", std::string("Gardening/GreenSeedPacket"));
    view->yellowPackageSeed = packets.value("yellow", std::string("Gardening/YellowSeedPacket"));
    view->redPackageSeed = packets.value("red", std::string("Gardening/RedSeedPacket"));
    return view;
}

AlbumMenuController* BuildMenu(AlbumUIController& ui, eng::GameObject* canvas, AlbumSceneController* controller) {
    ui.menuDisplay = Panel("AlbumMenuDisplay", canvas, {1080.f, 180.f}, {0.f, -870.f});
    ui.menuDisplay->isVisibleOnStart = true;   // the menu stays while the album is open
    // Built switched off, so the bar finds its buttons when it wakes.
    eng::GameObject* barObject = eng::GameObject::Create("AlbumMenu", ui.menuDisplay->gameObject());
    barObject->SetActive(false);
    Rect(barObject, {1000.f, 160.f});
    eng::GameObject* content = eng::GameObject::Create("Categories", barObject);
    Rect(content, {1000.f, 160.f});
    float x = -300.f;
    // The order has to match the category numbers in AlbumSceneController::ChangeCategory: 0 photo
    // booth, 1 cooking, 2 gardening. The buttons sit at x -300, 0 and 300; being 260 wide, they
    // leave gaps of 40.
    for (const char* name : {"AlbumPhotoboothButton", "AlbumCookingButton", "AlbumGardeningButton"}) {
        Button(name, content, {260.f, 140.f}, {x, 0.f});
        x += 300.f;
    }
    auto* bar = barObject->AddComponent<QuarnNavigationBar>();
    bar->content = content;
    bar->letClickSelected = true;   // the category shown reloads
    auto* menu = barObject->AddComponent<AlbumMenuController>();
    menu->navigationBar = bar;
    menu->sceneController = controller;
    // Switched on last, when the buttons, the bar's content and the menu's two pointers are all in
    // place. The menu's Start gives up without a bar, so waking it earlier could leave the taps
    // without a handler.
    barObject->SetActive(true);
    return menu;
}

void BuildRenderSetUp(AlbumSceneController& controller, eng::GameObject* root, const eng::Json& data) {
    const eng::Json render = data.value("render", eng::Json::object());
    eng::GameObject* stand = eng::GameObject::Create("RenderStand", root);
    // The stand is put away from the canvas, by default 100 below the root, and can be moved
    // through the "render" entry.
    stand->transform().localPosition = Vec3(render, "position", {0.f, -100.f, 0.f});
    eng::GameObject* rotator = eng::GameObject::Create("RenderRotator", stand);
    controller.renderRotator = rotator->AddComponent<Rotator>();
    // The spawn point hangs under the rotator, so a model placed there turns with it. The camera
    // hangs under the stand instead and keeps still while the model turns.
    controller.renderSpawnPoint = &eng::GameObject::Create("RenderSpawnPoint", rotator)->transform();
    eng::GameObject* cameraObject = eng::GameObject::Create("RendererCamera", stand);
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->orthographic = true;
    // With a target texture the camera draws into this 512 by 512 image and not onto the screen.
    camera->targetTexture = eng::RenderTexture::Create(512, 512, 16, "AlbumRender");
    controller.rendererCamera = camera;
}

}  // namespace

void BuildAlbumScene() {
    const auto loaded = eng::Resources::LoadJson(SceneData);
    // Tested before any object is created, so a failed load leaves no half-built scene behind. The
    // value lookups further down need an object, which is why another kind of JSON is refused as
    // well.
    if (loaded == nullptr || !loaded->is_object()) {
        eng::Log::Error(std::string("<color=red>Album scene data is missing at ") + SceneData + "</color>");
        return;
    }
    const eng::Json& data = *loaded;
    eng::GameObject* root = eng::GameObject::Create("AlbumController");
    auto* controller = root->AddComponent<AlbumSceneController>();
    // A background that cannot be loaded leaves the controller's pattern unset. The loading state
    // checks for that and then keeps the pattern already showing.
    if (auto background = eng::DataAssets::Load<BackgroundData>(data.value("background", std::string())))
        controller->backgroundData = background->Pattern();
    BuildRenderSetUp(*controller, root, data);

    eng::GameObject* canvas = eng::GameObject::Create("AlbumCanvas", root);
    canvas->AddComponent<eng::Canvas>()->sortingOrder = 5;
    Rect(canvas, {1080.f, 1920.f});
    canvas->AddComponent<eng::CanvasScaler>();
    auto* ui = canvas->AddComponent<AlbumUIController>();
    controller->albumUIController = ui;
    ui->title = Label("AlbumTitle", canvas, {600.f, 120.f}, {0.f, 860.f});
    ui->backButtonDisplay = Panel("AlbumBackDisplay", canvas, {160.f, 160.f}, {-440.f, 860.f});
    const eng::Ref<AlbumSceneController> scene(controller);
    Button("AlbumBackButton", ui->backButtonDisplay->gameObject(), {140.f, 140.f})->onClick.Add([scene] {
        if (scene) scene->BackButton();
    });
    // Both hold the same grid: the controller to load it, the UI component to show and hide its
    // panel.
    ui->gridController = controller->gridController = BuildGrid(canvas, data);
    controller->photoboothDetailView = BuildPictureView(*ui, canvas);
    controller->cookingDetailView = BuildCreationView(*ui, canvas);
    controller->gardeningDetailView = BuildPlantView(*ui, canvas, data);
    ui->menuController = BuildMenu(*ui, canvas, controller);
    // These five start hidden. ShowAll brings in the back button and the grid once the album
    // opens, while the detail views stay hidden at that point. The menu is left out of the list
    // because it is visible from the start.
    for (QuarnDisplay* display : {ui->backButtonDisplay, ui->gridController->GridSystemDisplay(), ui->photobookDetailView,
                                  ui->cookingDetailView, ui->gardeningDetailView})
        display->isVisibleOnStart = false;
}

}  // namespace bm

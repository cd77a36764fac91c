/*
 * Turns the scene's JSON data into live objects: a controller, a camera rig, a canvas with its
 * panels, the paged item grid and the tab bar. The parts are linked through public fields, which
 * the controller's Init reads later, so the builder leaves the scene wired but not yet running.
 * Values absent from the data fall back to defaults given at the point of reading. Button presses
 * go to the controller's request methods, which decide whether the scene may act on them. Stage
 * scenes are registered separately, under names taken from their record paths, and are built when
 * they are loaded.
 */
#include <string>
#include <vector>

#include "activities/common/ScenePieces.h"
#include "activities/photobooth/PhotoboothGrid.h"
#include "activities/photobooth/PhotoboothSceneController.h"
#include "activities/photobooth/PhotoboothStage.h"
#include "activities/photobooth/PhotoboothUI.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "framework/ui/QuarnNavigation.h"
#include "activities/photobooth/SceneDataValues.h"
#include "platform/core/Log.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/ThirdPersonFollow.h"
#include "platform/engine/VirtualCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTemplateTypes.h"
#include "rooms/decoration/DecorationRecords.h"
#include "shell/widgets/PaginationSystem.h"

namespace bm {
namespace {

using scenedata::Number;
using scenedata::Vec2;
using scenedata::Vec3;

constexpr const char* SceneData = "scenes/PhotoBoothActivity";
constexpr const char* StageScenesFolder = "scenes/PhotoboothStages";

using scenepieces::Panel;
using scenepieces::Picture;
using scenepieces::Rect;

QuarnButton* Button(const std::string& name, eng::GameObject* parent, eng::Vector2 size, eng::Vector2 position = {}) {
    return scenepieces::Button(name, parent, size, position, "Photobooth");
}

// Describes one grid cell as a JSON tree and parses it into a template the grid can share. The
// strings given to PhotoboothGridItem, such as "Icon" and "NewBadge", repeat the names of the
// children, so a child must be renamed in both places.
std::shared_ptr<eng::Template> CellTemplate(eng::Vector2 size) {
    // The tree names its component types by string, so the photo booth's own types are registered
    // before it is parsed.
    RegisterPhotoboothTemplateTypes();
    const eng::Json sizeJson = eng::Json::array({size.x, size.y});
    // The icons are not raycast targets, so a tap on them reaches the cell's button. Both badges
    // start inactive.
    const eng::Json tree = {
        {"name", "PhotoboothCell"},
        {"components", eng::Json::array({{{"type", "RectTransform"}, {"sizeDelta", sizeJson}},
                                         {{"type", "Image"}},
                                         {{"type", "QuarnButton"}},
                                         {{"type", "PhotoboothGridItem"},
                                          {"itemIcons", eng::Json::array({"Icon"})},
                                          {"itemSelectedIcons", eng::Json::array({"SelectedIcon"})},
                                          {"newBadge", "NewBadge"},
                                          {"usedBadge", "UsedBadge"}}})},
        {"children", eng::Json::array({{{"name", "Icon"}, {"components", eng::Json::array({{{"type", "Image"}, {"raycastTarget", false}}})}},
                                       {{"name", "SelectedIcon"}, {"components", eng::Json::array({{{"type", "Image"}, {"raycastTarget", false}}})}},
                                       {{"name", "NewBadge"}, {"active", false}},
                                       {{"name", "UsedBadge"}, {"active", false}}})}};
    auto made = std::make_shared<eng::Template>();
    eng::from_json(tree, *made);
    return made;
}

// The paged grid on its panel.
PhotoboothGridController* BuildGrid(eng::GameObject* canvas, const eng::Json& data) {
    // The display, the pages and the grid controller share one game object, and the pages take the
    // same 900 by 900 size as the panel.
    QuarnDisplay* display = Panel("GridDisplay", canvas, {900.f, 900.f}, {0.f, -420.f});
    eng::GameObject* gridObject = display->gameObject();
    PaginationSystem* pages = scenepieces::Pages(gridObject, {900.f, 900.f}, data);
    auto* grid = gridObject->AddComponent<PhotoboothGridController>();
    grid->gridSystemDisplay = display;
    grid->pagesSystem = pages;
    grid->gridItemData = CellTemplate(Vec2(data, "cellSize", {180.f, 180.f}));
    return grid;
}

// The tab bar: stage, pose, expression, camera.
PhotoboothMenuController* BuildTabBar(QuarnDisplay* menu, PhotoboothSceneController* controller) {
    // Built switched off, so the bar finds its tabs when it wakes.
    eng::GameObject* barObject = eng::GameObject::Create("TabBar", menu->gameObject());
    barObject->SetActive(false);
    Rect(barObject, {1000.f, 160.f});
    eng::GameObject* content = eng::GameObject::Create("Tabs", barObject);
    Rect(content, {1000.f, 160.f});
    // Four tabs, 200 wide and 250 apart, are centred at -375, -125, 125 and 375. The outer edges
    // lie at -475 and 475, inside the bar's 1000 units, with gaps of 50 between the tabs.
    float x = -375.f;
    // The names stand in the order of the codes that ChangeActivityState takes, from 0 for the
    // stage to 3 for the camera.
    for (const char* name : {"StageTabButton", "PoseTabButton", "ExpressionTabButton", "CameraTabButton"}) {
        Button(name, content, {200.f, 140.f}, {x, 0.f});
        x += 250.f;
    }
    auto* bar = barObject->AddComponent<QuarnNavigationBar>();
    bar->content = content;
    auto* tabs = barObject->AddComponent<PhotoboothMenuController>();
    tabs->navigationBar = bar;
    tabs->sceneController = controller;
    // Switched on last, when the content, the bar and the controller are all set, so nothing wakes
    // with an empty field.
    barObject->SetActive(true);
    return tabs;
}

// The controller's present value serves as the fallback for each read, so a key left out of the
// data keeps the default from the class. Data holding just "maxCameraDistance", for example,
// leaves minCameraDistance at 1.
void ApplyCameraLimits(PhotoboothSceneController& c, const eng::Json& camera) {
    c.minVerticalRotation = Number(camera, "minVerticalRotation", c.minVerticalRotation);
    c.maxVerticalRotation = Number(camera, "maxVerticalRotation", c.maxVerticalRotation);
    c.minCameraDistance = Number(camera, "minCameraDistance", c.minCameraDistance);
    c.maxCameraDistance = Number(camera, "maxCameraDistance", c.maxCameraDistance);
    c.minPanX = Number(camera, "minPanX", c.minPanX);
    c.maxPanX = Number(camera, "maxPanX", c.maxPanX);
    c.minPanY = Number(camera, "minPanY", c.minPanY);
    c.maxPanY = Number(camera, "maxPanY", c.maxPanY);
    c.cameraShoulderOffsetBase = Vec3(camera, "shoulderOffsetBase", c.cameraShoulderOffsetBase);
}

}  // namespace

void BuildPhotoboothScene() {
    const auto loaded = eng::Resources::LoadJson(SceneData);
    // Checked before the first object is created, so bad data leaves an error in the log and no
    // half-built scene.
    if (loaded == nullptr || !loaded->is_object()) {
        eng::Log::Error(std::string("<color=red>Photo booth scene data is missing at ") + SceneData + "</color>");
        return;
    }
    const eng::Json& data = *loaded;
    // A missing "camera" section becomes an empty object, which lets the reads below fall back to
    // their defaults.
    const eng::Json camera = data.value("camera", eng::Json::object());

    eng::GameObject* root = eng::GameObject::Create("PhotoboothController");
    auto* controller = root->AddComponent<PhotoboothSceneController>();
    // Must run before the rig is built: the follow component copies cameraShoulderOffsetBase from
    // the controller.
    ApplyCameraLimits(*controller, camera);
    // If the background cannot be loaded, backgroundData stays null and the loading state leaves
    // the world pattern as it is.
    if (auto background = eng::DataAssets::Load<BackgroundData>(data.value("background", std::string())))
        controller->backgroundData = background->Pattern();

    // The camera rig: the virtual camera follows and orbits the pivot.
    eng::GameObject* pivot = eng::GameObject::Create("CameraPivot", root);
    // This is just the starting place. Once the partner's chest bone is available, the
    // controller's Update eases the pivot towards it.
    pivot->transform().localPosition = Vec3(camera, "pivot", {0.f, 0.7f, 0.f});
    eng::GameObject* virtualCamera = eng::GameObject::Create("PhotoboothVirtualCamera", root);
    virtualCamera->AddComponent<eng::VirtualCamera>()->priority = 30;
    auto* follow = virtualCamera->AddComponent<eng::ThirdPersonFollow>();
    follow->followTarget = pivot;
    follow->shoulderOffset = controller->cameraShoulderOffsetBase;
    follow->cameraDistance = Number(camera, "cameraDistance", 3.5f);
    // The controller moves the pivot and the camera follows it. Init finds the follow component
    // through the virtual camera object.
    controller->moveCameraPivot = pivot;
    controller->moveVirtualCamera = virtualCamera;

    eng::GameObject* canvas = eng::GameObject::Create("PhotoboothCanvas", root);
    // The interface stands before the main camera, so its picture area maps to the screen through it.
    auto* canvasComponent = canvas->AddComponent<eng::Canvas>();
    canvasComponent->sortingOrder = 5;
    canvasComponent->renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
    Rect(canvas, {1080.f, 1920.f});
    controller->canvasScaler = canvas->AddComponent<eng::CanvasScaler>();
    controller->canvasScaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    auto* ui = canvas->AddComponent<PhotoboothUIController>();

    ui->GradientDisplay = Panel("GradientDisplay", canvas, {1080.f, 1000.f}, {0.f, -460.f});
    Picture("Gradient", ui->GradientDisplay->gameObject(), {1080.f, 1000.f}, "Photobooth/Gradient");
    ui->GridController = BuildGrid(canvas, data);

    ui->FrameDisplay = Panel("FrameDisplay", canvas, {1080.f, 1920.f}, {});
    const eng::Json area = data.value("pictureArea", eng::Json::object());
    eng::GameObject* pictureArea = eng::GameObject::Create("PictureArea", ui->FrameDisplay->gameObject());
    // The controller keeps this rect as the part of the screen a picture is read from. The frame
    // below reads the same size with the same default, so the two match.
    controller->pictureArea = Rect(pictureArea, Vec2(area, "size", {900.f, 1200.f}), Vec2(area, "position", {0.f, 100.f}));
    Picture("PictureFrame", pictureArea, Vec2(area, "size", {900.f, 1200.f}), "Photobooth/Frame");
    // Every panel stands far enough from the picture area that none shows in a picture, not even
    // while it slides away as the shot begins.
    ui->CameraIndicationsDisplay = Panel("CameraIndicationsDisplay", canvas, {340.f, 100.f}, {0.f, 880.f});
    Picture("GestureHints", ui->CameraIndicationsDisplay->gameObject(), {340.f, 100.f}, "Photobooth/GestureHints");
    // With the default picture area, 1200 high and centred at 100, the lower edge is at -500. This
    // panel's top edge is at -640 + 120 = -520, which leaves 20 units. Moving the area down or
    // making it taller in the data uses up that gap.
    ui->TriggerDisplay = Panel("TriggerDisplay", canvas, {240.f, 240.f}, {0.f, -640.f});
    // The button handlers capture this reference and test it, so a press after the controller is
    // gone does nothing. Presses during a busy scene are refused by the controller.
    const eng::Ref<PhotoboothSceneController> scene = controller;
    Button("ShutterButton", ui->TriggerDisplay->gameObject(), {220.f, 220.f})->onClick.Add([scene] {
        if (scene) scene->ChangeToTakingPhoto();
    });

    // Centred at -870 and 180 high, the menu reaches down to -960, the bottom edge of the
    // 1920-high canvas.
    ui->MenuDisplay = Panel("MenuDisplay", canvas, {1080.f, 180.f}, {0.f, -870.f});
    ui->MenuController = BuildTabBar(ui->MenuDisplay, controller);
    // The upper buttons share the height 860 and span 780 to 940, above the default picture area's
    // top edge at 700.
    ui->BackDisplay = Panel("BackDisplay", canvas, {160.f, 160.f}, {-440.f, 860.f});
    Button("PhotoboothBackButton", ui->BackDisplay->gameObject(), {140.f, 140.f})->onClick.Add([scene] {
        if (scene) scene->GoMainRoom();
    });
    ui->DressUpDisplay = Panel("DressUpDisplay", canvas, {160.f, 160.f}, {-260.f, 860.f});
    Button("PhotoboothDressUpButton", ui->DressUpDisplay->gameObject(), {140.f, 140.f})->onClick.Add([scene] {
        if (scene) scene->GoDressUp();
    });
    ui->AlbumDisplay = Panel("AlbumDisplay", canvas, {160.f, 160.f}, {440.f, 860.f});
    Button("AlbumButton", ui->AlbumDisplay->gameObject(), {140.f, 140.f})->onClick.Add([scene] {
        if (scene) scene->OpenAlbum();
    });
    // As large as the canvas, so the flash covers the whole interface. It stays disabled until a
    // shot needs it.
    ui->flashImage = Picture("PhotoboothFlash", canvas, {1080.f, 1920.f}, "");
    ui->flashImage->SetEnabled(false);

    // Init tests both pointers for null, then hands the controller to the grid, so they must be
    // set before Init runs.
    controller->gridController = ui->GridController;
    controller->uiController = ui;
}

void RegisterPhotoboothStageScenes() {
    for (const std::string& path : eng::Resources::RecordPaths(StageScenesFolder)) {
        // The scene name is what follows the last slash: "scenes/PhotoboothStages/Beach" would
        // give "Beach". Without a slash, rfind returns npos, adding 1 wraps to 0, and the whole
        // path is the name.
        const std::string name = path.substr(path.rfind('/') + 1);
        // The path is captured by value because the loader runs after this loop, when the loop's
        // reference is no longer valid.
        eng::SceneManager::RegisterScene(name, -1, [path](eng::Scene&) { BuildPhotoboothStageScene(path); });
    }
}

}  // namespace bm

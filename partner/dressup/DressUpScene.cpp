/*
 * Builds the whole dress-up scene in code from one JSON resource: the camera rig, the category and
 * subcategory menus, the corner buttons and the paged item grid. BuildDressUpScene creates the
 * controller first, then hangs each part under its root object and stores a pointer to it in the
 * controller. The helpers above it make panels, buttons and templates, so that the main function
 * reads as a list of parts. Clicks are wired to controller methods here, but starting the scene is
 * left to DressUpSceneController::Init, which relies on the pointers set in this code.
 */
#include <string>

#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/catalogues/DressUpCatalogues.h"
#include "partner/dressup/DressUpSceneController.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTemplateTypes.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/items/TuftlingInventoryItemData.h"
#include "shell/widgets/PaginationSystem.h"
#include "shell/world/WorldComponents.h"

namespace bm {

namespace {

constexpr const char* SceneData = "scenes/DressUp";

// Returns the display rather than the object, since callers show and hide the panel through it;
// the object is still reachable with gameObject(), which is how children are attached.
QuarnDisplay* Panel(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    object->AddComponent<eng::RectTransform>();
    object->AddComponent<eng::CanvasGroup>();
    return object->AddComponent<QuarnDisplay>();
}

// A clear graphic over the object's rectangle, of `size` at `at`, that takes a finger's hits.
void TakesHits(eng::GameObject& object, eng::Vector2 at, eng::Vector2 size = {160.f, 160.f}) {
    // Category buttons arrive with a RectTransform from MakeButton, while the corner buttons have
    // none yet. Reusing an existing one keeps a single rectangle per object.
    auto* rect = object.GetComponent<eng::RectTransform>();
    if (rect == nullptr) rect = object.AddComponent<eng::RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    object.AddComponent<eng::Image>()->color = eng::Color::clear();
}

// A framework button under `parent`, with its dress-up button component of type T.
template <class T>
T* MakeButton(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    object->AddComponent<eng::RectTransform>();
    auto* quarn = object->AddComponent<QuarnButton>();
    T* button = object->AddComponent<T>();
    // Links the dress-up component to the framework button on the same object. No click listener
    // is added here; callers that need one add it afterwards.
    button->button = quarn;
    return button;
}

std::shared_ptr<const eng::Template> TemplateOf(const eng::Json& tree) {
    // Runs ahead of from_json so that the type names in the tree are known when it is parsed. It
    // runs again for each template made.
    eng::RegisterUiTemplateTypes();
    auto made = std::make_shared<eng::Template>();
    eng::from_json(tree, *made);
    // Shared and const: many cells or pages can be made from one template, and none of them can
    // alter it.
    return made;
}

// A cell template: a button with one thumbnail, its cell button and the category's cell controller.
std::shared_ptr<const eng::Template> CellTemplate(const char* controllerType, const eng::Json& size) {
    // The tree below names DressUpGridButton and a category's cell controller, so those types have
    // to be registered before TemplateOf parses it. Repeated calls register each type once.
    RegisterDressUpTemplateTypes();
    // The "Thumbnail" string in the button's list refers to the child of that name, so the two
    // must be renamed together. The "Hit" child is anchored from 0 to 1 on both axes with no extra
    // size, which makes it follow the cell: a 180 by 180 cell gets a 180 by 180 hit area, and
    // another cellSize needs no change here.
    return TemplateOf(
        {{"name", "Cell"},
         {"components", eng::Json::array({{{"type", "RectTransform"}, {"sizeDelta", size}},
                                          {{"type", "QuarnButton"}},
                                          {{"type", "DressUpGridButton"}, {"button", ""}, {"thumbnails", eng::Json::array({"Thumbnail"})}},
                                          {{"type", controllerType}}})},
         // A clear graphic over the whole cell takes the finger and hands it to the cell's button.
         {"children", eng::Json::array({{{"name", "Thumbnail"}, {"components", eng::Json::array({{{"type", "Image"}}})}},
                                        {{"name", "Hit"},
                                         {"components", eng::Json::array({{{"type", "RectTransform"},
                                                                           {"anchorMin", {0, 0}},
                                                                           {"anchorMax", {1, 1}},
                                                                           {"sizeDelta", {0, 0}}},
                                                                          {{"type", "Image"}, {"color", {1, 1, 1, 0}}}})}}})}});
}

// Looks up the inventory item tied to a subcategory. The member pointer selects which catalogue to
// ask the database hub for, and the template argument says which concrete catalogue to expect.
// Missing references, a missing hub, a catalogue of another type or an item of another type all
// give null, so the scene can still be built without databases.
template <class Catalogue>
TuftlingInventoryItemData* UnlockItem(BaseDatabaseManager* (ItemDatabaseManager::*get)() const, int subcategory) {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    ItemDatabaseManager* hub = refs != nullptr ? refs->Databases() : nullptr;
    auto* catalogue = hub != nullptr ? dynamic_cast<Catalogue*>((hub->*get)()) : nullptr;
    if (catalogue == nullptr) return nullptr;
    using Sub = decltype(std::declval<typename Catalogue::List::value_type::element_type>().Type());
    // Sub is the enumeration that the catalogue's own items return from Type(), so the plain
    // number from the JSON is cast to the right type without naming it per catalogue. The result
    // is a borrowed pointer and does not keep the item alive.
    return dynamic_cast<TuftlingInventoryItemData*>(catalogue->GetSubcategoryItemData(static_cast<Sub>(subcategory)).get());
}

// One subcategory button of `category`.
DressUpCategoryButton* SubcategoryButton(CustomizationCategories category, const eng::Json& data, eng::GameObject* menu) {
    const std::string name = data.value("name", "Subcategory");
    // A missing subcategory reads as 0, which is also the default used when the starting
    // subcategories are looked up.
    const int sub = data.value("subcategory", 0);
    DressUpCategoryButton* button = nullptr;
    switch (category) {
        // Accessories and clothing carry two things the other categories lack: the inventory item
        // looked up for the subcategory and a text for its level. The level text is a child of the
        // button, so it moves and hides with it.
        case CustomizationCategories::AccessoriesSection: {
            auto* b = MakeButton<AccessorySubcategoryButton>(name, menu);
            b->accessoryType = static_cast<AccessoryType>(sub);
            b->subcategoryInventoryItem = UnlockItem<AccessoriesControllerDatabaseManager>(&ItemDatabaseManager::Accessory, sub);
            b->levelText = eng::GameObject::Create("Level", b->gameObject())->AddComponent<eng::Text>();
            button = b;
            break;
        }
        case CustomizationCategories::ClothingSection: {
            auto* b = MakeButton<ClothingSubcategoryButton>(name, menu);
            b->clothingType = static_cast<ClothingType>(sub);
            b->subcategoryInventoryItem = UnlockItem<ClothingDatabaseManager>(&ItemDatabaseManager::Clothing, sub);
            b->levelText = eng::GameObject::Create("Level", b->gameObject())->AddComponent<eng::Text>();
            button = b;
            break;
        }
        // Face, hair and skin buttons need just their own subcategory type. The casts are sound
        // because MakeButton has just created that exact type.
        case CustomizationCategories::FaceSection:
            button = MakeButton<FaceSubcategoryButton>(name, menu);
            static_cast<FaceSubcategoryButton*>(button)->faceItemType = static_cast<FaceSubcategories>(sub);
            break;
        case CustomizationCategories::HairSection:
            button = MakeButton<HairSubcategoryButton>(name, menu);
            static_cast<HairSubcategoryButton*>(button)->hairItemType = static_cast<HairSubcategories>(sub);
            break;
        case CustomizationCategories::SkinSection:
            button = MakeButton<SkinSubcategoryButton>(name, menu);
            static_cast<SkinSubcategoryButton*>(button)->skinItemType = static_cast<SkinSubcategories>(sub);
            break;
        // A category without a button type gives null, and the caller leaves that entry out of its
        // list.
        default: return nullptr;
    }
    // The number is an index into the camera rig. The default of 2 selects the third camera,
    // "FullCam", so a button without a camType shows the full figure.
    button->camType = static_cast<CustomizationCamType>(data.value("camType", 2));
    return button;
}

// Finds the first button that has both the given type and the given subcategory number. The type
// test matters because numbers repeat between categories: a face button and a hair button may both
// be number 0, and only the cast tells them apart.
template <class T>
T* Find(const std::vector<DressUpCategoryButton*>& list, int subcategory) {
    for (DressUpCategoryButton* b : list)
        if (auto* typed = dynamic_cast<T*>(b); typed != nullptr && typed->GetSubcategory() == subcategory) return typed;
    // Null means that the data names a starting subcategory for which no button was built.
    return nullptr;
}

// An arrow button beside the pages.
eng::GameObject* Arrow(const char* name, eng::GameObject& parent, float x) {
    eng::GameObject* arrow = eng::GameObject::Create(name, &parent);
    auto* rect = arrow->AddComponent<eng::RectTransform>();
    rect->sizeDelta = {96.f, 96.f};
    // The offset is along x alone, which keeps the arrow level with the middle of the pages.
    rect->anchoredPosition = {x, 0.f};
    arrow->AddComponent<eng::Image>();
    arrow->AddComponent<eng::Button>();
    return arrow;
}

// The viewport and its scroll view over the moving panel of pages, the dots below and the arrows.
void BuildPagination(PaginationSystem& pages, eng::GameObject& gridObject) {
    // The viewport, the page template, the dots and the arrows are all placed from this one
    // number. With 800 the dots sit at y = -400 - 40 = -440 and the arrows at x = -460 and 460,
    // just outside the viewport.
    constexpr float PageSide = 800.f;
    eng::GameObject* view = eng::GameObject::Create("Viewport", &gridObject);
    pages.viewport = view->AddComponent<eng::RectTransform>();
    pages.viewport->sizeDelta = {PageSide, PageSide};
    view->AddComponent<eng::Image>();   // takes the finger anywhere on the pages
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    // Pages lie side by side, so a drag may move the panel sideways but not up or down.
    scroll->vertical = false;
    scroll->inertia = false;   // the pagination glides to the page itself
    // The scroll view neither clamps nor springs back, so it does not pull against the pagination
    // when that moves the same panel.
    scroll->movementType = eng::ScrollRect::MovementType::Unrestricted;
    scroll->viewport = pages.viewport;
    eng::GameObject* panel = eng::GameObject::Create("Pages", view);
    scroll->content = panel->AddComponent<eng::RectTransform>();
    panel->AddComponent<eng::HorizontalLayoutGroup>();
    // The pagination and the scroll view move the same rectangle: a finger drags it, then the
    // pagination brings it to rest on a page.
    pages.movingPanel = scroll->content;
    // Pages go under the object that carries the horizontal layout, which is what sets them in a
    // row.
    pages.pageParent = &panel->transform();
    pages.panelScrollRect = scroll;
    // A page is as large as the viewport, so moving the panel by one page width, plus any spacing,
    // brings exactly the next page into view. The grid layout on the page arranges its cells.
    pages.pagePrefab = TemplateOf({{"name", "Page"},
                                   {"components", eng::Json::array({{{"type", "RectTransform"}, {"sizeDelta", {PageSide, PageSide}}},
                                                                    {{"type", "GridLayoutGroup"}}})}});

    eng::GameObject* dots = eng::GameObject::Create("Dots", &gridObject);
    auto* dotsRect = dots->AddComponent<eng::RectTransform>();
    dotsRect->anchoredPosition = {0.f, -PageSide / 2.f - 40.f};
    dots->AddComponent<eng::HorizontalLayoutGroup>()->spacing = 16.f;
    pages.counterParent = &dots->transform();
    // Each dot is a toggle that starts off, so a new dot is not marked as the current page until
    // the pagination says so.
    pages.pageCounterPrefab = TemplateOf({{"name", "Dot"},
                                          {"components", eng::Json::array({{{"type", "RectTransform"}, {"sizeDelta", {24, 24}}},
                                                                           {{"type", "Image"}},
                                                                           {{"type", "Toggle"}, {"isOn", false}}})}});

    pages.LeftButton = Arrow("PreviousPageButton", gridObject, -PageSide / 2.f - 60.f);
    pages.RightButton = Arrow("NextPageButton", gridObject, PageSide / 2.f + 60.f);
    pages.ignoreButtons = false;
    // The listeners keep an eng::Ref by value and test it before use. Capturing the reference
    // parameter instead would tie them to a component they could not check.
    const eng::Ref<PaginationSystem> self(&pages);
    pages.LeftButton->GetComponent<eng::Button>()->onClick.Add([self] {
        if (self) self->LeftButtonAction();
    });
    pages.RightButton->GetComponent<eng::Button>()->onClick.Add([self] {
        if (self) self->RightButtonAction();
    });
}

}  // namespace

// Builds nothing at all when the resource, the categories or the subcategory menus are missing.
// The other settings have defaults and may be left out of the data.
void BuildDressUpScene() {
    const auto data = eng::Resources::LoadJson(SceneData);
    // Tested before the first object is created, so a failure leaves no half-built scene behind.
    if (data == nullptr || !data->contains("categories") || !data->contains("subcategoryMenus")) {
        eng::Log::Error("<color=red>DressUp scene data has no menus</color>");
        return;
    }
    eng::GameObject* root = eng::GameObject::Create("DressUpController");
    // Made before the rest because the click listeners below capture this pointer, and the menus,
    // buttons and grid are stored in its fields.
    auto* controller = root->AddComponent<DressUpSceneController>();
    controller->dragRotator = root->AddComponent<DragRotator>();

    // The close-up camera rig, one camera per camera type.
    eng::GameObject* rig = eng::GameObject::Create("ClosetCams", root);
    // The rig has to stay a direct child of the root: Init finds it by looking through the
    // controller's immediate children, not deeper.
    auto* cams = rig->AddComponent<DressUpCamerasController>();
    // The order is a contract. ChangeCamPosition uses the camera type's number as an index into
    // this list, so 0 is "CloseUpFaceCam" and 3 is "BackCam"; reordering the names would send
    // buttons to the wrong view.
    for (const char* name : {"CloseUpFaceCam", "BottomCam", "FullCam", "BackCam"}) {
        auto* cam = eng::GameObject::Create(name, rig)->AddComponent<eng::VirtualCamera>();
        // All four get the same priority, so priority does not decide between them;
        // ChangeCamPosition reactivates the one it wants.
        cam->priority = 20;
        cams->renderCameras.push_back(cam);
    }

    eng::GameObject* canvas = eng::GameObject::Create("DressUpCanvas", root);
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>();

    auto* categoryMenu = eng::GameObject::Create("CategoryMenu", canvas)->AddComponent<CategoryMenuHandler>();
    categoryMenu->gameObject()->AddComponent<eng::RectTransform>();
    categoryMenu->gameObject()->AddComponent<eng::CanvasGroup>();
    categoryMenu->display = categoryMenu->gameObject()->AddComponent<QuarnDisplay>();
    for (const auto& entry : (*data)["categories"]) {
        auto* button = MakeButton<DressUpCategoryButton>(entry.value("name", "CategoryButton"), categoryMenu->gameObject());
        // A row along the top.
        TakesHits(*button->gameObject(), {-400.f + 200.f * static_cast<float>(categoryMenu->categoryButtons.size()), 760.f});
        button->category = static_cast<CustomizationCategories>(entry.value("category", -1));
        button->camType = static_cast<CustomizationCamType>(entry.value("camType", 2));
        // The controller decides whether a tap counts: OpenCategory ignores it while a grid loads
        // or a popup is open.
        button->AddListenerToOnClick([controller, button] { controller->OpenCategory(button); });
        // Pushed after the button was placed, since its x comes from the list's size: the first
        // button sees 0 and sits at -400, the third sees 2 and sits at -400 + 400 = 0. Pushing
        // earlier would shift the row by 200.
        categoryMenu->categoryButtons.push_back(button);
        // If several buttons match, the last one wins. If none does, the field is left alone and
        // Init falls back to the first category button.
        if (static_cast<int>(button->category) == data->value("startingCategory", -1)) controller->startingCategoryButton = button;
    }
    controller->categoryMenu = categoryMenu;

    auto* subMenus = eng::GameObject::Create("SubcategoryMenus", canvas)->AddComponent<SubcategoryMenuHandler>();
    // Gathers the buttons of all menus, because the starting buttons are looked up across
    // categories once the menus are complete.
    std::vector<DressUpCategoryButton*> allSubs;
    for (const auto& menuData : (*data)["subcategoryMenus"]) {
        const auto category = static_cast<CustomizationCategories>(menuData.value("category", -1));
        QuarnDisplay* menu = Panel("SubcategoryMenu_" + std::to_string(static_cast<int>(category)), subMenus->gameObject());
        // A menu entry without "buttons" gives an empty array, so its container is still created
        // and listed, just without buttons.
        for (const auto& b : menuData.value("buttons", eng::Json::array()))
            if (DressUpCategoryButton* made = SubcategoryButton(category, b, menu->gameObject())) allSubs.push_back(made);
        subMenus->categoryContainers.push_back(menu->gameObject());
    }
    controller->subcategoryMenu = subMenus;
    // With this object absent, each lookup below asks for subcategory 0 of its own button type.
    const eng::Json starting = data->value("startingSubcategories", eng::Json::object());
    controller->startingAccessoryButton = Find<AccessorySubcategoryButton>(allSubs, starting.value("accessories", 0));
    controller->startingClothingButton = Find<ClothingSubcategoryButton>(allSubs, starting.value("clothing", 0));
    controller->startingFaceButton = Find<FaceSubcategoryButton>(allSubs, starting.value("face", 0));
    controller->startingHairButton = Find<HairSubcategoryButton>(allSubs, starting.value("hair", 0));
    controller->startingSkinButton = Find<SkinSubcategoryButton>(allSubs, starting.value("skin", 0));

    // The back, next, done and store buttons, each in its panel; all of them but the store reach TryClose.
    // Back at the top left, the store at the bottom left, next and done (never shown together) at
    // the bottom right.
    auto panelButton = [canvas](const char* panelName, const char* buttonName, QuarnDisplay*& display, eng::Vector2 at) {
        // The display comes back through the reference parameter, straight into the controller's
        // field, while the return value is the button to attach a listener to. The button is a
        // child of the panel, so showing or hiding the panel takes the button with it.
        display = Panel(panelName, canvas);
        eng::GameObject* object = eng::GameObject::Create(buttonName, display->gameObject());
        TakesHits(*object, at);
        return object->AddComponent<QuarnButton>();
    };
    panelButton("BackPanel", "BackButton", controller->backButton, {-440.f, 860.f})->onClick.Add([controller] { controller->BackButton(); });
    // Next and done share one handler. TryClose looks at the scene's state to decide between
    // moving the tutorial on and leaving the scene.
    panelButton("NextPanel", "NextButton", controller->nextButton, {440.f, -860.f})->onClick.Add([controller] { controller->TryClose(); });
    panelButton("DonePanel", "DoneButton", controller->doneButton, {440.f, -860.f})->onClick.Add([controller] { controller->TryClose(); });
    panelButton("StorePanel", "StoreButton", controller->storeButton, {-440.f, -860.f})->onClick.Add([controller] { controller->OpenStoreButton(); });

    // The paged grid: pages side by side in a panel that the scroll view drags, a dot per page
    // and the two arrows.
    eng::GameObject* gridObject = eng::GameObject::Create("Grid", canvas);
    gridObject->AddComponent<eng::RectTransform>();
    auto* pages = gridObject->AddComponent<PaginationSystem>();
    // With the defaults, sixteen cells of 180 units arranged four by four take 720 of a page's 800
    // units each way, which leaves 80 for gaps. Change this number, cellSize and PageSide with one
    // another in mind.
    pages->buttonsPerPage = data->value("buttonsPerPage", 16);
    BuildPagination(*pages, *gridObject);
    auto* grid = gridObject->AddComponent<DressUpGridController>();
    // The grid and its pagination are two components on the same object, and the grid reaches the
    // other through this pointer.
    grid->pagesSystem = pages;
    grid->comingSoonImage = eng::GameObject::Create("ComingSoon", gridObject);
    grid->comingSoonImage->AddComponent<eng::Image>()->sprite = "DressUp/ComingSoon";
    // Starts hidden, so the notice is not seen before the grid asks for it with ToggleComingSoon.
    grid->comingSoonImage->SetActive(false);
    const eng::Json size = data->value("cellSize", eng::Json::array({180, 180}));
    // The five templates differ in the cell controller they name. That string must match a type
    // registered by RegisterDressUpTemplateTypes.
    grid->accessoryGridItemPrefab = CellTemplate("AccessoryGridItemController", size);
    grid->clothingGridItemPrefab = CellTemplate("ClothingGridItemController", size);
    grid->faceGridItemPrefab = CellTemplate("FaceGridItemController", size);
    grid->hairGridItemPrefab = CellTemplate("HairGridItemController", size);
    grid->skinGridItemPrefab = CellTemplate("SkinGridItemController", size);
    // Init passes the controller to the grid through this pointer; without it the grid would be
    // skipped there and in LoadGrid.
    controller->gridController = grid;
}

}  // namespace bm

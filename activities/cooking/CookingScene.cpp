/*
 * Builds the cooking activity in code from its scene data. BuildCookingScene loads the data,
 * creates the controller with its background, store, table spots and cutscene, and then calls
 * BuildInterface for the canvas, the panels and their buttons. The click handlers tie the two
 * together: leaving and the album go to the scene controller, cooking goes to the interface
 * controller, and each ingredient button goes to its own handler.
 */
#include <string>

#include "activities/common/ScenePieces.h"
#include "activities/cooking/CookingSceneController.h"
#include "activities/cooking/CookingUI.h"
#include "activities/photobooth/SceneDataValues.h"
#include "economy/trading/NStoreObject.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/core/Log.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "rooms/decoration/DecorationRecords.h"

namespace bm {
namespace {

using scenedata::Number;
using scenepieces::Spot;
using scenepieces::Panel;
using scenepieces::Picture;

constexpr const char* SceneData = "scenes/CookingActivity";

// Fixes the sprite folder to Cooking, so each button name used below must have a sprite of that
// name there.
QuarnButton* Button(const std::string& name, eng::GameObject* parent, eng::Vector2 size, eng::Vector2 position = {}) {
    return scenepieces::Button(name, parent, size, position, "Cooking");
}

CookingUIController* BuildInterface(CookingSceneController& controller, eng::GameObject* root, const eng::Json& data) {
    eng::GameObject* canvas = scenepieces::Canvas("CookingCanvas", root);
    auto* ui = canvas->AddComponent<CookingUIController>();
    // The click handlers capture these references instead of raw pointers and test them first, so
    // a click that comes after the controller is gone does nothing.
    const eng::Ref<CookingSceneController> scene(&controller);
    const eng::Ref<CookingUIController> self(ui);

    ui->backDisplay = Panel("BackDisplay", canvas, {160.f, 160.f}, {-440.f, 860.f});
    Button("CookingBackButton", ui->backDisplay->gameObject(), {140.f, 140.f})->onClick.Add([scene] {
        if (scene) scene->GoMainRoom();
    });
    ui->albumDisplay = Panel("AlbumDisplay", canvas, {160.f, 160.f}, {440.f, 860.f});
    Button("CookingAlbumButton", ui->albumDisplay->gameObject(), {140.f, 140.f})->onClick.Add([scene] {
        if (scene) scene->OpenAlbum();
    });

    // The ingredient buttons in a row within the screen, the third to the fifth under the locks of
    // the levels 3 to 5.
    ui->ingredientsDisplay = Panel("IngredientsDisplay", canvas, {1000.f, 220.f}, {0.f, -820.f});
    // The cast drops any fraction, so 4.9 in the data gives 4 buttons; without the entry there are
    // 4.
    const int buttons = static_cast<int>(Number(data, "ingredientButtons", 4.f));
    // Centres the row on x = 0 with 210 between neighbouring centres, which leaves a gap of 10
    // between buttons 200 wide. Four buttons stand at -315, -105, 105 and 315; five at -420, -210,
    // 0, 210 and 420.
    const auto slotX = [buttons](int slot) { return 210.f * (static_cast<float>(slot) - 0.5f * static_cast<float>(buttons - 1)); };
    for (int i = 0; i < buttons; ++i) {
        const float x = slotX(i);
        QuarnButton* button = Button("IngredientButton_" + std::to_string(i + 1), ui->ingredientsDisplay->gameObject(), {200.f, 200.f}, {x, 0.f});
        auto* handler = button->gameObject()->AddComponent<CookingIngredientButtonHandler>();
        handler->button = button;
        handler->thumbnails.push_back(Picture("Thumbnail", button->gameObject(), {160.f, 160.f}, ""));
        // Made anew in each pass, so every button's click holds its own handler and not the last
        // one of the loop.
        const eng::Ref<CookingIngredientButtonHandler> pick(handler);
        button->onClick.Add([pick] {
            if (pick) pick->SelectIngredient();
        });
        ui->buttonHandlers.push_back(handler);
    }
    eng::GameObject* locks[] = {nullptr, nullptr, nullptr};
    for (int level = 3; level <= 5; ++level) {
        // Levels count from 1 and slots from 0, so the lock of level 3 lies on slot 2, the third
        // button. Using slotX again keeps locks and buttons aligned when the number of buttons
        // changes.
        const float x = slotX(level - 1);
        eng::GameObject* lock = Picture("Level" + std::to_string(level) + "Lock", ui->ingredientsDisplay->gameObject(), {200.f, 200.f},
                                        "Cooking/Lock")->gameObject();
        lock->GetComponent<eng::RectTransform>()->anchoredPosition = {x, 0.f};
        // Picture turns pointer hits off, so the lock has to turn them on again to take the press
        // in place of the button beneath.
        lock->GetComponent<eng::Image>()->raycastTarget = true;   // a locked ingredient cannot be pressed
        // Level 3 goes to index 0 and level 5 to index 2, the order in which the three fields are
        // filled below.
        locks[level - 3] = lock;
    }
    ui->level3Unlock = locks[0];
    ui->level4Unlock = locks[1];
    ui->level5Unlock = locks[2];

    ui->cookDisplay = Panel("CookDisplay", canvas, {320.f, 180.f}, {0.f, -560.f});
    QuarnButton* cook = Button("CookButton", ui->cookDisplay->gameObject(), {300.f, 160.f});
    eng::GameObject* adIcon = Picture("AdIcon", cook->gameObject(), {60.f, 60.f}, "Icons/Ads")->gameObject();
    // Picture places everything at the centre of its parent; this moves the icon towards the
    // button's upper right corner.
    adIcon->GetComponent<eng::RectTransform>()->anchoredPosition = {120.f, 50.f};
    ui->adIcons.push_back(adIcon);
    cook->onClick.Add([self] {
        if (self) self->Cook();
    });
    // Centred on the same point as the Cook panel, so the two would overlap if both were shown at
    // once.
    ui->balloonDisplay = Panel("BalloonDisplay", canvas, {600.f, 160.f}, {0.f, -560.f});
    Picture("PickTwoHint", ui->balloonDisplay->gameObject(), {600.f, 160.f}, "Cooking/PickTwoHint");
    // Hidden until the opening shows what it shows; the Cook button until two ingredients lie there.
    for (QuarnDisplay* display : ui->Panels()) display->isVisibleOnStart = false;
    return ui;
}

}  // namespace

// Nothing is created until the data has proved to be a JSON object, so a failed load leaves no
// half-built scene behind, only the error in the log.
void BuildCookingScene() {
    const auto loaded = eng::Resources::LoadJson(SceneData);
    if (loaded == nullptr || !loaded->is_object()) {
        eng::Log::Error(std::string("<color=red>Cooking scene data is missing at ") + SceneData + "</color>");
        return;
    }
    // Refers into `loaded`, which therefore has to stay in scope until the end of the function.
    const eng::Json& data = *loaded;
    eng::GameObject* root = eng::GameObject::Create("CookingController");
    auto* controller = root->AddComponent<CookingSceneController>();
    // Without a background asset the field stays null, which activityscene::SwitchBackground takes
    // as nothing to switch.
    if (auto background = eng::DataAssets::Load<BackgroundData>(data.value("background", std::string())))
        controller->backgroundData = background->Pattern();
    controller->store = eng::DataAssets::Load<NStoreObject>(data.value("store", std::string("Stores/ActivitiesStore")));

    // Without this entry the object is empty and each spot below takes the position given in code.
    // Positions are local to Table, so moving Table moves them all together.
    const eng::Json spots = data.value("spots", eng::Json::object());
    eng::GameObject* table = eng::GameObject::Create("Table", root);
    controller->ingredient1Point = &Spot("Ingredient1Point", table, spots, {-0.3f, 0.8f, 0.4f})->transform();
    controller->ingredient2Point = &Spot("Ingredient2Point", table, spots, {0.3f, 0.8f, 0.4f})->transform();
    controller->cuttingBoardIngredient1Point = &Spot("CuttingBoardIngredient1Point", table, spots, {-0.1f, 0.82f, 0.2f})->transform();
    controller->cuttingBoardIngredient2Point = &Spot("CuttingBoardIngredient2Point", table, spots, {0.1f, 0.82f, 0.2f})->transform();
    controller->creationPoint = &Spot("CreationPoint", table, spots, {0.f, 0.8f, 0.5f})->transform();
    // The hand points and the utensils are kept as whole objects, while the points above are kept
    // as transforms.
    controller->leftHandPoint = Spot("LeftHandPoint", table, spots, {-0.25f, 0.85f, 0.1f});
    controller->rightHandPoint = Spot("RightHandPoint", table, spots, {0.25f, 0.85f, 0.1f});
    controller->knife = Spot("Knife", table, spots, {-0.6f, 0.8f, 0.3f});
    controller->pan = Spot("Pan", table, spots, {0.6f, 0.8f, 0.3f});
    controller->plate = Spot("Plate", table, spots, {0.7f, 0.8f, 0.5f});

    // The entry may be missing: an empty object gives a cutscene of length 5 without marks.
    controller->playableDirector = scenepieces::Cutscene("CookingCutscene", root, data.value("cutscene", eng::Json::object()));
    controller->uiController = BuildInterface(*controller, root, data);
}

}  // namespace bm

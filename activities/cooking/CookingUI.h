#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"
#include "shell/popups/ProjectPopup.h"

namespace eng {
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace eng

namespace bm {

class CookingSceneController;
class CookingUIController;
class FoodCreationData;
class FoodIngredientData;
class QuarnButton;
class QuarnDisplay;

// One ingredient's button in the kitchen.
class CookingIngredientButtonHandler : public eng::Component {
public:
    std::shared_ptr<FoodIngredientData> data;
    CookingUIController* controller = nullptr;
    std::vector<eng::Image*> thumbnails;
    QuarnButton* button = nullptr;

    // Gives the button its ingredient: every thumbnail shows it.
    void SetIngredient(std::shared_ptr<FoodIngredientData> ingredient, CookingUIController* ui);
    // The ingredient is seen: its new mark and badge go, and it goes on the table.
    void SelectIngredient();
};

// The kitchen's panels and ingredient buttons.
class CookingUIController : public eng::Component {
public:
    eng::GameObject* level3Unlock = nullptr;
    eng::GameObject* level4Unlock = nullptr;
    eng::GameObject* level5Unlock = nullptr;
    std::vector<eng::GameObject*> adIcons;
    QuarnDisplay* backDisplay = nullptr;
    QuarnDisplay* albumDisplay = nullptr;
    QuarnDisplay* ingredientsDisplay = nullptr;
    QuarnDisplay* cookDisplay = nullptr;
    QuarnDisplay* balloonDisplay = nullptr;
    std::vector<CookingIngredientButtonHandler*> buttonHandlers;
    CookingSceneController* sceneController = nullptr;

    // One button per ingredient of the catalogue, in order, while buttons last; an ingredient the
    // player does not own cannot be pressed, a new one shows its badge. The level locks lift.
    void LoadIngredientsButtons();
    void OnIngredientSelected(const std::shared_ptr<FoodIngredientData>& ingredient);
    // The Cook button: the scene cooks, and the button and the hint go in every case.
    void Cook();
    // The advertisement marks show while the player has no ticket.
    void RefreshAdIcons();
    void SetDurations();
    std::vector<QuarnDisplay*> Panels() const;
};

// What was cooked, with a "new" badge the first time; closing it pays its reward as one batch that
// can be doubled. The back key does not close it.
class CookingCreationPopup : public ProjectPopup {
public:
    eng::Image* thumbnail = nullptr;
    eng::GameObject* newBadge = nullptr;
    eng::RawImage* background = nullptr;
    int rewardAmount = 50;
    eng::Text* rewardText = nullptr;
    std::shared_ptr<FoodCreationData> data;
    eng::Rect uvRect{0.f, 0.f, 1.f, 1.f};
    bool isNew = false;

    void SetPopup(std::shared_ptr<FoodCreationData> creation, bool markAsNew);
    void Present() override;
    void Close() override;

protected:
    void Update() override;   // the pattern drifts; no back key
};

// Registers the kitchen's components for its templates (once).
void RegisterCookingTemplateTypes();

}  // namespace bm

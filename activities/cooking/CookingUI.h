#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "activities/common/ActivityResultPopup.h"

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
class CookingCreationPopup : public ActivityResultPopup {
public:
    std::shared_ptr<FoodCreationData> data;

    // Also sends the new-creation event for a new one and the day's first-creation event.
    void SetPopup(std::shared_ptr<FoodCreationData> creation, bool markAsNew);

protected:
    SellablePartnerItemData* Record() const override;
    const char* OwedActivity() const override;
};

// Registers the kitchen's components for its templates (once).
void RegisterCookingTemplateTypes();

}  // namespace bm

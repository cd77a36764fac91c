#pragma once
#include <memory>
#include <vector>

#include "activities/common/ActivityResultPopup.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace bm {

class GardeningPlantData;
class GardeningSceneController;
class QuarnButton;
class QuarnDisplay;

// The garden's panels: back, album, the button that opens the seeds, and the remaining time with
// the finish-now button.
class GardeningUIController : public eng::Component {
public:
    std::vector<eng::GameObject*> adIcons;
    QuarnDisplay* backDisplay = nullptr;
    QuarnDisplay* albumDisplay = nullptr;
    QuarnDisplay* openSeedsDisplay = nullptr;
    QuarnDisplay* timerDisplay = nullptr;
    eng::Text* timerText = nullptr;
    GardeningSceneController* sceneController = nullptr;

    // Writes the remaining time now and then every second, until stopped.
    void StartTimer();
    void StopTimer();
    bool TimerRunning() const { return !timer.Done(); }
    // The advertisement marks show exactly while the player has no ticket.
    void EvaluateTicketCurrency();
    void HideAll();
    // The shared display durations for the back, album and timer panels.
    void SetShowDurations();
    std::vector<QuarnDisplay*> Panels() const;

private:
    eng::Routine Timer();
    eng::RoutineHandle timer;
};

// The three seed packets; a pick plants that colour and closes the popup.
class GardeningSeedsPopup : public ProjectPopup {
public:
    GardeningSceneController* sceneController = nullptr;
    std::vector<QuarnButton*> seedButtons;   // Green, Yellow, Red: the button's index is its seed

    void Plant(int seedValue);
};

// The harvested plant, new or not, paying 50 coins that can be doubled when it closes.
class GardeningPlantPopup : public ActivityResultPopup {
public:
    std::shared_ptr<GardeningPlantData> data;

    // Also sends the new-plant event for a new one and the day's first-plant event.
    void SetPopup(std::shared_ptr<GardeningPlantData> plant, bool markAsNew);

protected:
    SellablePartnerItemData* Record() const override;
};

// Registers the garden's components for its templates (once).
void RegisterGardeningTemplateTypes();

}  // namespace bm

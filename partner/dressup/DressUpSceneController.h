#pragma once
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "shell/navigation/SceneController.h"

namespace bm {

class ClothingController;

// One clothing cell of the dress-up scene: tapping it wears its item.
struct ClothingCell {
    eng::Button* button = nullptr;
    std::string itemId;   // unique id of the clothing record
};

// The dress-up scene's controller: activity music on opening, the open sound, clothing cells
// that wear their item, and a back button (and the back key) that return to the previous scene.
class DressUpSceneController : public ExampleSceneController {
public:
    static constexpr const char* DesignerData = "scenes/DressUp";

    ClothingController* clothing = nullptr;   // the partner's, in the main scene
    std::vector<ClothingCell> cells;
    eng::Button* backButton = nullptr;

    void Init() override;
    void TryClose() override;
    void WearCell(size_t index);

private:
    std::vector<eng::Subscription> clicks;
    eng::Subscription openingSubscription;
};

// Builds the dress-up scene's objects; its cells come from the scene's designer data.
void BuildDressUpScene();

}  // namespace bm

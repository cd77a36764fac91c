#pragma once
#include <string>
#include <vector>

#include "framework/ui/QuarnNavigation.h"
#include "platform/engine/Component.h"

namespace eng {
class Image;
}

namespace bm {

class PhotoboothGridController;
class PhotoboothSceneController;
class QuarnDisplay;
class SellablePartnerItemData;

// The tab bar: stage, pose, expression and camera, each with a new badge for the first three.
class PhotoboothMenuController : public eng::Component, public IQuarnNavigationHandler {
public:
    static constexpr int StageTab = 0;
    static constexpr int PoseTab = 1;
    static constexpr int ExpressionTab = 2;
    static constexpr int CameraTab = 3;

    QuarnNavigationBar* navigationBar = nullptr;
    PhotoboothSceneController* sceneController = nullptr;

    void OnOptionSelected(int index) override;
    // The badges of the stage, pose and expression tabs follow the catalogue's new counts.
    void CheckNewItems();

protected:
    void Start() override;
};

// The photo booth's panels, which slide in and out as the scene changes state.
class PhotoboothUIController : public eng::Component {
public:
    PhotoboothGridController* GridController = nullptr;
    PhotoboothMenuController* MenuController = nullptr;
    QuarnDisplay* GradientDisplay = nullptr;
    QuarnDisplay* MenuDisplay = nullptr;
    QuarnDisplay* TriggerDisplay = nullptr;
    QuarnDisplay* FrameDisplay = nullptr;
    QuarnDisplay* CameraIndicationsDisplay = nullptr;
    QuarnDisplay* BackDisplay = nullptr;
    QuarnDisplay* DressUpDisplay = nullptr;
    QuarnDisplay* AlbumDisplay = nullptr;
    eng::Image* flashImage = nullptr;

    // The scene panels take the game's display durations; the grid and camera panels half of them.
    void SetShowDurations();
    void HideAll();
    // Shows or hides groups of panels as the scene's states ask.
    void ShowGrid(bool show);
    void ShowNavigation(bool show);
    void ShowCameraTools(bool show);   // the shutter, the frame and the gesture hints
    void ShowShutterAndHints(bool show);
    QuarnDisplay* GridDisplay() const;
    // Opaque white, fading out over a second: the camera's flash, started after the capture.
    void Flash();
};

// What a stored picture was made of, as the album's detail view shows it: the worn items'
// thumbnails in slot order.
class DressupSetupViewController : public eng::Component {
public:
    std::string defaultSprite;
    std::vector<eng::Image*> slotImages;

    void SetDressupSetupView(const std::vector<std::shared_ptr<SellablePartnerItemData>>& clothing,
                             const std::vector<std::shared_ptr<SellablePartnerItemData>>& accessories,
                             const std::shared_ptr<SellablePartnerItemData>& hair);
};

// The stage, pose and expression of a stored picture.
class PhotoboothSetupViewContoller : public eng::Component {
public:
    eng::Image* stageImage = nullptr;
    eng::Image* poseImage = nullptr;
    eng::Image* expressionImage = nullptr;

    void SetPhotoboothSetupView(const std::string& stageSprite, const std::string& poseSprite, const std::string& expressionSprite);
};

}  // namespace bm

#pragma once
#include <memory>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"

namespace eng {
class Image;
class RawImage;
class Text;
class Transform;
}  // namespace eng

namespace bm {

class DressupSetupViewController;
class FoodCreationData;
class GardeningPlantData;
class PhotoboothPicture;
class PhotoboothSetupViewContoller;
class QuarnButton;
class QuarnDisplay;

// A detail view beside the album's grid: a page that turns in whenever it shows an entry.
class AlbumDetailViewController : public eng::Component {
public:
    static constexpr const char* Unknown = "?????";

    eng::Transform* pageTransform = nullptr;
    QuarnDisplay* display = nullptr;

    // The page-turn sound; the page grows from flat to whole in 0.2 s, the turn still running stopped.
    void DoPageSequence();

protected:
    // The shared display durations for this view's panel.
    void SetDurations();
    eng::Sequence pageSequence;
};

// A posted picture: what the partner wore and where, and its comments, likes and reposts counting up.
class PhotoboothDetailView : public AlbumDetailViewController {
public:
    static constexpr float CountSeconds = 0.75f;

    eng::AnimationCurve textCountAnimationCurve{{0.f, 0.f}, {1.f, 1.f}};
    DressupSetupViewController* dressupSetup = nullptr;
    PhotoboothSetupViewContoller* photoboothSetup = nullptr;
    eng::RawImage* rawImage = nullptr;
    eng::Text* likesGtx = nullptr;
    eng::Text* commentsGtx = nullptr;
    eng::Text* repostsGtx = nullptr;
    QuarnButton* shareButton = nullptr;   // hidden for a minor
    std::shared_ptr<PhotoboothPicture> picture;

    void SetDetail(std::shared_ptr<PhotoboothPicture> shown);
    void SharePicture();
    eng::Routine SetDetailEnumerator();
    eng::Routine TextCounterEnumerator(eng::Text* text, int targetValue, float delay);

private:
    std::vector<eng::RoutineHandle> counters;
};

// A creation and its two ingredients; all silhouettes and "?????" while not owned.
class CookingDetailView : public AlbumDetailViewController {
public:
    eng::Image* creationImageSilhouette = nullptr;
    eng::RawImage* creationRenderedImage = nullptr;
    eng::Text* foodCreationName = nullptr;
    eng::Text* ingredientNameLeft = nullptr;
    eng::Image* ingredientImageLeft = nullptr;
    eng::Image* ingredientImageLeftSilhouette = nullptr;
    eng::Text* ingredientNameRight = nullptr;
    eng::Image* ingredientImageRight = nullptr;
    eng::Image* ingredientImageRightSilhouette = nullptr;

    void SetDetail(const std::shared_ptr<FoodCreationData>& creation);
};

// A plant with its seed packet and description; silhouettes and "?????" while not owned.
class GardeningDetailView : public AlbumDetailViewController {
public:
    std::shared_ptr<GardeningPlantData> plantData;
    std::string greenPackageSeed;
    std::string redPackageSeed;
    std::string yellowPackageSeed;
    eng::Image* plantImageSilhouette = nullptr;
    eng::RawImage* plantRenderedImage = nullptr;
    eng::Image* seedImage = nullptr;
    eng::Image* seedImageSilhouette = nullptr;
    eng::Text* title = nullptr;
    eng::Text* description = nullptr;

    void SetDetail(const std::shared_ptr<GardeningPlantData>& plant);
};

}  // namespace bm

#pragma once
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Rect.h"

namespace bm {

// What the world background shows of one background record: a plain colour, a gradient and a
// scrolling pattern. The room-decoration catalogue's background records provide it.
struct BackgroundPattern {
    eng::Vector2 uvRectSpeed;   // UV units per second
    float width = 1.f;          // UV size of one pattern repeat
    float height = 1.f;
    eng::Color patternColor{1.f, 1.f, 1.f, 1.f};
    eng::Color gradientColor{1.f, 1.f, 1.f, 1.f};
    eng::Color backgroundColor{1.f, 1.f, 1.f, 1.f};
    std::string texture;
    std::string gradientSprite;
};

// The animated pattern behind every scene: it keeps scrolling and fades to another background
// when a scene asks for one.
class WorldBackgroundController : public eng::Component {
public:
    std::shared_ptr<const BackgroundPattern> defaultPatternBackground;
    float transitionDuration = 0.5f;
    eng::Ref<eng::Image> colorImage;
    eng::Ref<eng::Image> backGradientImage;
    eng::Ref<eng::Image> frontGradientImage;
    eng::Ref<eng::RawImage> backPatternImage;
    eng::Ref<eng::RawImage> frontPatternImage;
    float aspectRatio = 1.f;   // the screen's width over its height, taken at creation
    eng::Rect frontRect;
    eng::Rect backRect;
    std::shared_ptr<const BackgroundPattern> backPatternBackground;
    std::shared_ptr<const BackgroundPattern> frontPatternBackground;
    bool inTransition = false;

    void SwitchPattern(std::shared_ptr<const BackgroundPattern> background);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace bm

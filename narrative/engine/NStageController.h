#pragma once
#include <cstdint>
#include <map>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace eng {
class GameObject;
}

namespace bm {

// Where on the stage an actor stands or faces.
enum class ScreenAlign : int32_t { Left = 0, Center = 1, Right = 2, None = 3 };

// The part of the world a narrative scene belongs to.
enum class RegionType : int32_t { MushromVillage = 0, NorthCity = 1, Yukiyama = 2 };

// The stage points, by place.
using PositionNameTransform = std::map<ScreenAlign, eng::Ref<eng::GameObject>>;

// The named points of a narrative scene's stage, where actors stand while they speak.
class NStageController : public eng::Component {
public:
    PositionNameTransform positions;

    // Whether a live point stands for the place (`None` never has one).
    bool HasPoint(ScreenAlign align) const;
    // The point's world position; a place without a point is logged and gives the origin.
    eng::Vector3 GetStagePosition(ScreenAlign align) const;
    // (1, 1, 1) for `None` or a place without a point, else the point's local scale.
    eng::Vector3 GetStagePositionScale(ScreenAlign align) const;
    // Whether the point sets an actor's scale outright instead of scaling it.
    bool IsPointUsingAbsoluteScale(ScreenAlign align) const;
    eng::Quaternion GetStagePositionRotation(ScreenAlign align) const;

private:
    eng::GameObject* Point(ScreenAlign align) const;
};

// Puts its stage point, when made, at a share of the screen's width from the left edge, so the
// stage fits any aspect ratio.
class SetXPositionAspectRatioDependant : public eng::Component {
public:
    int32_t screenRange = 50;   // percent of the screen width from the left edge
    bool useAbsoluteScale = false;
    eng::Vector2 screenSizePoints;   // world x of the screen's left and right edges, at the point's depth

    bool UseAbsoluteScale() const { return useAbsoluteScale; }

protected:
    void Awake() override;
};

// The stage's component types, for scene templates; once per process.
void RegisterStageTemplateTypes();

}  // namespace bm

#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

// A polyline in world space, as state: its points and width. Shown while enabled.
class LineRenderer : public Component {
public:
    float widthMultiplier = 1.f;

    int positionCount() const { return static_cast<int>(points.size()); }
    void SetPositionCount(int count);   // new points are at the origin; below 0 counts as 0
    void SetPositions(const std::vector<Vector3>& positions);
    Vector3 GetPosition(int index) const;   // the origin when out of range
    const std::vector<Vector3>& Positions() const { return points; }

private:
    std::vector<Vector3> points;
};

// A trail behind its object: each frame, late, it records where the object is when that differs
// from its last point. Clear forgets the trail drawn so far.
class TrailRenderer : public Component {
public:
    float time = 0.5f;   // seconds a point stays; kept as designer data, points are not aged out
    bool emitting = true;

    void Clear() { points.clear(); }
    int positionCount() const { return static_cast<int>(points.size()); }
    const std::vector<Vector3>& Positions() const { return points; }

protected:
    void LateUpdate() override;
    void OnDisable() override { points.clear(); }

private:
    std::vector<Vector3> points;
};

}  // namespace eng

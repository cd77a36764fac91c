/*
 * Holds the point list of a line set by its caller and of a trail that grows as its object moves.
 */
#include "platform/engine/LineRenderers.h"

#include "platform/engine/GameObject.h"

namespace eng {

void LineRenderer::SetPositionCount(int count) { points.resize(count > 0 ? static_cast<size_t>(count) : 0u); }

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) { points = positions; }

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points[static_cast<size_t>(index)];
}

void TrailRenderer::LateUpdate() {
    if (!emitting) return;
    const Vector3 at = gameObject()->transform().position();
    // Compares with the last point only, so a resting object adds nothing but a revisited place is
    // recorded again.
    if (points.empty() || !(points.back() == at)) points.push_back(at);
}

}  // namespace eng

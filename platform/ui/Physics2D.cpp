/*
 * Finds which flat colliders lie under a world point and turns presses and releases there into
 * pointer events. Colliders enter a shared list when constructed and leave it when destroyed, and
 * queries walk that list. Press remembers the object it hit in a second shared slot, which the
 * next Release reads and clears, so one press is tracked at a time whatever the pointer id.
 */
#include "platform/ui/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace eng {
namespace {

std::vector<Collider2D*>& Colliders() {
    static std::vector<Collider2D*> colliders;
    return colliders;
}

Ref<GameObject>& Pressed() {
    static Ref<GameObject> pressed;
    return pressed;
}

}  // namespace

Collider2D::Collider2D() { Colliders().push_back(this); }

Collider2D::~Collider2D() {
    auto& all = Colliders();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Vector2 Collider2D::Centre() const {
    const Vector3 centre = transform().TransformPoint({offset.x, offset.y, 0.f});
    return {centre.x, centre.y};
}

Vector2 Collider2D::Scale() const {
    const Vector3 scale = transform().lossyScale();
    // Absolute values keep a mirrored object, with negative scale, from getting a negative extent
    // that no point could match.
    return {std::fabs(scale.x), std::fabs(scale.y)};
}

bool BoxCollider2D::OverlapPoint(Vector2 p) const {
    const Vector2 c = Centre();
    const Vector2 s = Scale();
    return std::fabs(p.x - c.x) <= size.x * s.x * 0.5f && std::fabs(p.y - c.y) <= size.y * s.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vector2 p) const {
    const Vector2 c = Centre();
    const Vector2 s = Scale();
    // The larger axis wins, so the shape stays a circle: radius 0.5 at scale (2, 3) gives 1.5.
    const float r = radius * std::max(s.x, s.y);
    const float dx = p.x - c.x, dy = p.y - c.y;
    return dx * dx + dy * dy <= r * r;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint, int layerMask) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : Colliders()) {
        if (!c->IsActiveAndEnabled()) continue;
        // Mask 4 has bit 2 set, so it keeps layer 2 and drops layer 1.
        if (layerMask != AllLayers && ((layerMask >> c->layer) & 1) == 0) continue;
        if (c->OverlapPoint(worldPoint)) hits.push_back(c);
    }
    // Latest made first among equals, so a copy placed over its template's place wins.
    std::reverse(hits.begin(), hits.end());
    // A stable sort keeps the reversed order for equal z: A at -1, then B and C at 0, come out as
    // A, C, B.
    std::stable_sort(hits.begin(), hits.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->transform().position().z < b->transform().position().z;
    });
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint, int layerMask) {
    std::vector<Collider2D*> hits = OverlapPointAll(worldPoint, layerMask);
    return hits.empty() ? nullptr : hits.front();
}

GameObject* Physics2D::Press(Vector2 worldPoint, int pointerId) {
    Collider2D* hit = OverlapPoint(worldPoint);
    Pressed() = Ref<GameObject>(hit ? hit->gameObject() : nullptr);
    if (!hit) return nullptr;
    PointerEventData data(worldPoint, pointerId);
    data.pressPosition = worldPoint;
    data.pointerPress = hit->gameObject();
    PointerEvents::Down(*hit->gameObject(), data);
    return Pressed().Get();
}

void Physics2D::Release(Vector2 worldPoint, int pointerId) {
    GameObject* pressed = Pressed().Get();
    // Cleared before any handler runs, so a press made from within one is not lost.
    Pressed() = Ref<GameObject>();
    PointerEventData data(worldPoint, pointerId);
    data.pointerPress = pressed;
    if (pressed) PointerEvents::Up(*pressed, data);
    // Looked up after Up, so whatever its handlers moved or disabled counts for the click.
    Collider2D* under = OverlapPoint(worldPoint);
    if (under) PointerEvents::Click(*under->gameObject(), data);
}

void Physics2D::Click(Vector2 worldPoint, int pointerId) {
    Press(worldPoint, pointerId);
    Release(worldPoint, pointerId);
}

}  // namespace eng

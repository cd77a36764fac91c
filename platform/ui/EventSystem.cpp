/*
 * Tracks event systems in two process-wide lists, one of all that exist and one of the enabled,
 * kept up to date by the constructor, the destructor and the enable callbacks. Current and
 * InputAllowed answer from those lists. RaycastAll uses neither: it gathers interface hits, then
 * world hits sorted by distance, into one list.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/ui/InterfaceScreen.h"
#include "platform/ui/Physics2D.h"

namespace eng {
namespace {

std::vector<EventSystem*>& Existing() {
    static std::vector<EventSystem*> all;
    return all;
}

// Enabled ones, the latest last.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> enabled;
    return enabled;
}

void Erase(std::vector<EventSystem*>& list, EventSystem* e) { list.erase(std::remove(list.begin(), list.end(), e), list.end()); }

}  // namespace

EventSystem::EventSystem() { Existing().push_back(this); }

EventSystem::~EventSystem() {
    // A destroyed object must leave both lists, or Current could hand out a dangling pointer.
    Erase(Existing(), this);
    Erase(Enabled(), this);
}

void EventSystem::OnEnable() {
    // Erased first, so an object is listed once and enabling it again moves it to the end, where
    // Current looks.
    Erase(Enabled(), this);
    Enabled().push_back(this);
}

void EventSystem::OnDisable() { Erase(Enabled(), this); }

EventSystem* EventSystem::Current() { return Enabled().empty() ? nullptr : Enabled().back(); }

const std::vector<EventSystem*>& EventSystem::All() { return Existing(); }

bool EventSystem::InputAllowed() { return Existing().empty() || Current() != nullptr; }

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
    results.clear();
    for (GameObject* element : InterfaceScreen::ElementsAt(data.position)) results.push_back({element, 0.f, {}});
    const Camera* camera = Camera::main();
    if (camera == nullptr) return;
    const Ray ray = camera->ScreenPointToRay(data.position);
    std::vector<RaycastResult> world;
    // A flat collider is met where the ray crosses the plane its object stands on.
    if (std::fabs(ray.direction.z) > 1e-8f)
        for (Collider2D* collider : GameObject::FindObjectsOfType<Collider2D>()) {
            if (!collider->IsActiveAndEnabled()) continue;
            // Ray parameter at which z reaches the object's plane: from z -10 with direction z
            // 0.5, a plane at 0 gives 20. A negative value lies behind the origin and is dropped.
            const float t = (collider->transform().position().z - ray.origin.z) / ray.direction.z;
            if (!(t >= 0.f)) continue;
            const Vector3 point = ray.GetPoint(t);
            if (collider->OverlapPoint({point.x, point.y})) world.push_back({collider->gameObject(), t, point});
        }
    for (const RaycastHit& hit : Physics::RaycastAll(ray, camera->farClipPlane))
        world.push_back({hit.collider->gameObject(), hit.distance, hit.point});
    // Stable, so at equal distance the 2D hits, added first, stay ahead of the 3D ones.
    std::stable_sort(world.begin(), world.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.distance < b.distance; });
    results.insert(results.end(), world.begin(), world.end());
}

}  // namespace eng

/*
 * Turns the primary pointer's screen position into a point on a plane and passes its press and
 * release there to the 2D colliders. A flag set by an accepted press gates the release, so a
 * refused press ends without one. The press is handled first, letting both happen in one frame.
 */
#include "platform/ui/Physics2DRaycaster.h"

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Physics2D.h"
#include "platform/ui/UiRaycast.h"

namespace eng {

bool Physics2DRaycaster::ScreenToPlane(Vector2 screen, Vector2& world) const {
    const Camera* camera = eventCamera ? eventCamera.Get() : Camera::main();
    if (camera == nullptr) return false;
    const Ray ray = camera->ScreenPointToRay(screen);
    if (std::fabs(ray.direction.z) < 1e-6f) return false;
    // From z -10 looking along +1 to a plane at 0 this gives 10; looking along -1 it gives -10,
    // behind the camera.
    const float distance = (planeZ - ray.origin.z) / ray.direction.z;
    if (distance < 0.f) return false;
    const Vector3 at = ray.GetPoint(distance);
    world = {at.x, at.y};
    return true;
}

void Physics2DRaycaster::Update() {
    const Vector2 screen = Input::PointerPosition();
    Vector2 world;
    if (Input::GetPointerDown() && !pressed && EventSystem::InputAllowed() && !UiRaycast::IsPointerOverUi(screen) &&
        ScreenToPlane(screen, world)) {
        Physics2D::Press(world);
        pressed = true;
    }
    if (!pressed || !Input::GetPointerUp()) return;
    pressed = false;
    // A release whose point the camera cannot place still ends the press, over nothing.
    if (!ScreenToPlane(screen, world)) world = {INFINITY, INFINITY};
    Physics2D::Release(world);
}

}  // namespace eng

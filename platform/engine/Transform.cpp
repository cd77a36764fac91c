/*
 * Derives world values from the local ones by walking up the parents, and turns world values given
 * by a caller back into local ones. Only local values are stored, so moving a parent carries its
 * children along with no update, and each world read costs a walk to the root. Parent links and
 * sibling order belong to the game objects; the methods for them pass through to the owner or its
 * sibling list.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"

namespace eng {

namespace {

// A zero scale has no inverse; answering 0 keeps infinities and NaN out of the inverse transform.
float SafeInv(float v) { return v != 0.f ? 1.f / v : 0.f; }

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner->Parent();
    return p != nullptr ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    owner->SetParent(newParent != nullptr ? newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return owner->ChildCount(); }

Transform* Transform::GetChild(int index) const {
    GameObject* c = owner->GetChild(index);
    return c != nullptr ? &c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& list = detail::Lifecycle::SiblingList(*owner);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = detail::Lifecycle::SiblingList(*owner);
    // Also keeps the clamp below from getting an upper bound of -1.
    if (list.empty()) return;
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    // Rotating shifts the siblings in between by one and keeps their order. In A B C D, moving 0
    // to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    if (from < to) std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else if (from > to) std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    if (from != to) detail::Lifecycle::TreeChanged();
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(detail::Lifecycle::SiblingList(*owner).size()) - 1); }

// Scale, then rotation, then offset, and the result goes on to the parent. Unrotated, with scale 2
// and offset 1 on x, a local x of 3 becomes 7.
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 inParent = localRotation * Vector3::Scale(localScale, local) + localPosition;
    const Transform* p = parent();
    return p != nullptr ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost ancestor first: x of 7 becomes (7 - 1) * 0.5 = 3. An
// axis scaled by 0 comes back as 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    const Vector3 inParent = p != nullptr ? p->InverseTransformPoint(world) : world;
    const Vector3 unrotated = localRotation.Inverse() * (inParent - localPosition);
    return {unrotated.x * SafeInv(localScale.x), unrotated.y * SafeInv(localScale.y), unrotated.z * SafeInv(localScale.z)};
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p != nullptr ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    localPosition = p != nullptr ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    Quaternion r = localRotation;
    // Each ancestor multiplies on the left, so its turn applies after those below it.
    for (const Transform* p = parent(); p != nullptr; p = p->parent()) r = p->localRotation * r;
    return r;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = parent();
    // Cancels the parent's world rotation: for a world yaw of 120 under a parent at 90, the local
    // yaw is 30.
    localRotation = p != nullptr ? p->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (const Transform* p = parent(); p != nullptr; p = p->parent()) s = Vector3::Scale(p->localScale, s);
    return s;
}

void Transform::Translate(Vector3 delta) { SetPosition(position() + delta); }

// Multiplying on the right makes the turn about the object's own axes; on the left it would be
// about the parent's.
void Transform::Rotate(Vector3 eulerDegrees) { localRotation = localRotation * Quaternion::Euler(eulerDegrees); }

}  // namespace eng

#pragma once
#include "platform/engine/Math.h"

namespace eng {

class GameObject;

// Position, rotation and scale of a game object relative to its parent. The hierarchy itself lives
// in GameObject; the transform reads it to give world values.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one();

    GameObject* gameObject() const { return owner; }
    Transform* parent() const;
    // Moves the object under `newParent` (nullptr: a root of its scene), keeping its world
    // position, rotation and scale unless `worldPositionStays` is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;   // nullptr when out of range

    // Order among siblings (the child list of the parent, or the roots of the scene).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);   // clamped to the valid range
    void SetAsFirstSibling();
    void SetAsLastSibling();

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;   // product of the scales up the chain (exact without rotated non-uniform scale)

    Vector3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta);          // in world space
    void Rotate(Vector3 eulerDegrees);      // about the object's own axes

private:
    GameObject* owner;
};

}  // namespace eng

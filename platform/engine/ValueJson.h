#pragma once
#include "platform/core/Json.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Math.h"

namespace eng {

// Designer data's forms of the small value types, as templates write positions: arrays of their
// components, [x, y], [x, y, z] and [x, y, z, w]; a curve is an array of keys, each
// [time, value] or [time, value, inTangent, outTangent]. Reading another shape throws the
// library's type error, so a record reader keeps the member's value and warns.
void to_json(Json& json, const Vector2& value);
void from_json(const Json& json, Vector2& value);
void to_json(OrderedJson& json, const Vector2& value);
void from_json(const OrderedJson& json, Vector2& value);

void to_json(Json& json, const Vector3& value);
void from_json(const Json& json, Vector3& value);
void to_json(OrderedJson& json, const Vector3& value);
void from_json(const OrderedJson& json, Vector3& value);

void to_json(Json& json, const Quaternion& value);
void from_json(const Json& json, Quaternion& value);
void to_json(OrderedJson& json, const Quaternion& value);
void from_json(const OrderedJson& json, Quaternion& value);

void to_json(Json& json, const AnimationCurve& value);
void from_json(const Json& json, AnimationCurve& value);
void to_json(OrderedJson& json, const AnimationCurve& value);
void from_json(const OrderedJson& json, AnimationCurve& value);

}  // namespace eng

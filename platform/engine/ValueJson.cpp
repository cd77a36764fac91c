/*
 * Reads and writes the small value types as plain JSON arrays, for both the sorted and the ordered
 * JSON type. The work sits in templates over the JSON type, and the to_json and from_json
 * overloads at the end only forward to them or build the array directly. Those overloads must stay
 * in the value types' namespace, where the JSON library finds them by argument-dependent lookup.
 * Readers check the whole input before assigning, so a throw leaves the caller's value as it was.
 */
#include "platform/engine/ValueJson.h"

#include <array>
#include <string>
#include <vector>

namespace eng {

namespace {

// The numbers of an array of exactly `N` (or, with `alternative`, that many) numbers.
template <size_t N, class J>
std::array<float, N> Components(const J& json, size_t alternative = N) {
    // The alternative must not be larger than N, because the loop below writes one slot for each
    // JSON element.
    if (!json.is_array() || (json.size() != N && json.size() != alternative))
        throw nlohmann::json::type_error::create(302, "expected an array of " + std::to_string(N) + " numbers", &json);
    // Zero-filled, so the slots a shorter alternative form leaves out read as 0.
    std::array<float, N> values{};
    for (size_t i = 0; i < json.size(); ++i) {
        // Checked by hand because get<float>() would also accept a boolean, reading true as 1.
        if (!json[i].is_number()) throw nlohmann::json::type_error::create(302, "expected a number", &json);
        values[i] = json[i].template get<float>();
    }
    return values;
}

template <class J>
void ReadVector2(const J& json, Vector2& value) {
    const auto c = Components<2>(json);
    value = {c[0], c[1]};
}
template <class J>
void ReadVector3(const J& json, Vector3& value) {
    const auto c = Components<3>(json);
    value = {c[0], c[1], c[2]};
}
template <class J>
void ReadQuaternion(const J& json, Quaternion& value) {
    const auto c = Components<4>(json);
    value = {c[0], c[1], c[2], c[3]};
}
template <class J>
void ReadCurve(const J& json, AnimationCurve& value) {
    if (!json.is_array()) throw nlohmann::json::type_error::create(302, "expected an array of keys", &json);
    std::vector<Keyframe> keys;
    for (const J& key : json) {
        // Takes four numbers or two: [0.5, 1] gives time 0.5, value 1 and both tangents 0.
        const auto c = Components<4>(key, 2);
        keys.emplace_back(c[0], c[1], c[2], c[3]);
    }
    // Assigned only once every key has been read, so one bad key rejects the whole curve. An empty
    // array is accepted and gives a curve built from no keys.
    value = AnimationCurve(std::move(keys));
}
template <class J>
J WriteCurve(const AnimationCurve& value) {
    // Starts as an array, since a default JSON value is null: a curve without keys is written as
    // [], which ReadCurve accepts, while it would refuse null.
    J keys = J::array();
    // All four numbers are written, even for a key that was read from the two-number form.
    for (const Keyframe& k : value.Keys()) keys.push_back(J::array({k.time, k.value, k.inTangent, k.outTangent}));
    return keys;
}

}  // namespace

void to_json(Json& json, const Vector2& value) { json = Json::array({value.x, value.y}); }
void from_json(const Json& json, Vector2& value) { ReadVector2(json, value); }
void to_json(OrderedJson& json, const Vector2& value) { json = OrderedJson::array({value.x, value.y}); }
void from_json(const OrderedJson& json, Vector2& value) { ReadVector2(json, value); }

void to_json(Json& json, const Vector3& value) { json = Json::array({value.x, value.y, value.z}); }
void from_json(const Json& json, Vector3& value) { ReadVector3(json, value); }
void to_json(OrderedJson& json, const Vector3& value) { json = OrderedJson::array({value.x, value.y, value.z}); }
void from_json(const OrderedJson& json, Vector3& value) { ReadVector3(json, value); }

void to_json(Json& json, const Quaternion& value) { json = Json::array({value.x, value.y, value.z, value.w}); }
void from_json(const Json& json, Quaternion& value) { ReadQuaternion(json, value); }
void to_json(OrderedJson& json, const Quaternion& value) {
    json = OrderedJson::array({value.x, value.y, value.z, value.w});
}
void from_json(const OrderedJson& json, Quaternion& value) { ReadQuaternion(json, value); }

void to_json(Json& json, const AnimationCurve& value) { json = WriteCurve<Json>(value); }
void from_json(const Json& json, AnimationCurve& value) { ReadCurve(json, value); }
void to_json(OrderedJson& json, const AnimationCurve& value) { json = WriteCurve<OrderedJson>(value); }
void from_json(const OrderedJson& json, AnimationCurve& value) { ReadCurve(json, value); }

}  // namespace eng

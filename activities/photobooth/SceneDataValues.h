/*
 * Typed reads from a JSON object by key, with the caller's fallback standing in whenever the
 * stored value lacks the exact shape asked for.
 */
#pragma once
#include "platform/core/Json.h"
#include "platform/engine/Math.h"

namespace bm::scenedata {

// Designer values of the photo booth's scene data; a missing or malformed value gives the fallback.
inline float Number(const eng::Json& data, const char* key, float fallback) {
    const auto it = data.find(key);
    return it != data.end() && it->is_number() ? it->get<float>() : fallback;
}

// True only for an array of exactly `count` numbers, so the vector readers can index it unchecked.
// [1, 2, 3] fails for count 2, and Vec2 then returns its whole fallback, not a mix of both.
inline bool Numbers(const eng::Json& data, const char* key, size_t count) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_array() || it->size() != count) return false;
    for (const auto& v : *it)
        if (!v.is_number()) return false;
    return true;
}

inline eng::Vector2 Vec2(const eng::Json& data, const char* key, eng::Vector2 fallback) {
    if (!Numbers(data, key, 2)) return fallback;
    const eng::Json& v = data.at(key);
    return {v[0].get<float>(), v[1].get<float>()};
}

inline eng::Vector3 Vec3(const eng::Json& data, const char* key, eng::Vector3 fallback) {
    if (!Numbers(data, key, 3)) return fallback;
    const eng::Json& v = data.at(key);
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

}  // namespace bm::scenedata

/*
 * Blends a colour from time-sorted keys by finding the first key at or after the given time and
 * mixing it with the one before; without keys the result is white.
 */
#pragma once
#include <algorithm>
#include <vector>

#include "platform/ui/Color.h"

namespace eng {

// A colour over [0, 1]: linear between its keys, held beyond the first and last.
struct Gradient {
    struct Key {
        float time = 0.f;
        Color color;
    };
    std::vector<Key> keys;   // by time

    Color Evaluate(float t) const {
        if (keys.empty()) return Color::white();
        if (t <= keys.front().time) return keys.front().color;
        for (size_t i = 1; i < keys.size(); ++i) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            if (t > b.time) continue;
            // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25. Two keys at one time make a hard
            // step: that exact time shows the first, anything later starts from the second.
            const float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.f;
            return {a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                    a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
        }
        return keys.back().color;
    }
};

}  // namespace eng

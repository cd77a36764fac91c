/*
 * Reads typed values by key from a JSON object and gives the caller's fallback for a value it
 * can't use. A wrong kind goes through WrongKind to Fail, which clears a flag that nothing here
 * sets again, so a caller can read everything and test Ok() once at the end.
 */
#include "platform/flowchart/Properties.h"

#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"

namespace eng {

// A non-object has no keys, so the readers then give their fallbacks without an error. The pointer
// leads into the caller's JSON and lasts no longer than it.
const Json* Properties::Find(std::string_view key) const {
    if (!json.is_object()) return nullptr;
    const auto it = json.find(key);
    return it == json.end() ? nullptr : &*it;
}

void Properties::Fail(std::string_view message) {
    ok = false;
    Log::Error(context + ": " + std::string(message));
}

void Properties::WrongKind(std::string_view key, const char* kind) {
    Fail("the property \"" + std::string(key) + "\" must be " + kind);
}

std::string Properties::Text(std::string_view key, std::string fallback) {
    const Json* v = Find(key);
    // An explicit null counts as absent here, though Has answers true for it.
    if (v == nullptr || v->is_null()) return fallback;
    if (!v->is_string()) {
        WrongKind(key, "a text");
        return fallback;
    }
    return v->get<std::string>();
}

int Properties::Int(std::string_view key, int fallback) {
    const Json* v = Find(key);
    if (v == nullptr || v->is_null()) return fallback;
    // The range is tested before the cast below can cut the value: 2147483648, one above the
    // largest int, is logged and gives the fallback.
    if (!v->is_number_integer() || v->get<int64_t>() < INT32_MIN || v->get<int64_t>() > INT32_MAX) {
        WrongKind(key, "a whole number");
        return fallback;
    }
    return static_cast<int>(v->get<int64_t>());
}

float Properties::Float(std::string_view key, float fallback) {
    const Json* v = Find(key);
    if (v == nullptr || v->is_null()) return fallback;
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
        WrongKind(key, "a number");
        return fallback;
    }
    return static_cast<float>(v->get<double>());
}

bool Properties::Bool(std::string_view key, bool fallback) {
    const Json* v = Find(key);
    if (v == nullptr || v->is_null()) return fallback;
    if (!v->is_boolean()) {
        WrongKind(key, "true or false");
        return fallback;
    }
    return v->get<bool>();
}

}  // namespace eng

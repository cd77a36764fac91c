/*
 * Hands out ids from an atomic counter going down by two and marks the shared liveness flag false
 * on destruction.
 */
#include "platform/engine/Object.h"

#include <atomic>

namespace eng {
namespace {

std::atomic<int32_t> lastInstanceId{0};

}  // namespace

// fetch_sub returns the value before the subtraction, hence the second - 2: the first object gets
// 0 - 2 = -2.
Object::Object() : instanceId(lastInstanceId.fetch_sub(2) - 2), alive(std::make_shared<bool>(true)), token(alive) {}

Object::~Object() { *alive = false; }

}  // namespace eng

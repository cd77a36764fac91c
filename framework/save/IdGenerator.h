#pragma once
#include <cstdint>

#include "platform/core/Guid.h"

namespace bm {

// GUIDs for new variable definitions.
class IdGenerator {
public:
    static inline int32_t baseDateTime = 1000000;

    static eng::Guid Generate() { return eng::Guid::NewGuid(); }
    // The last decimal digit, with the sign of n.
    static int64_t lastDigit(int64_t n) { return n % 10; }
};

}  // namespace bm

/*
 * Tests membership and picks random values; a range with start above end contains nothing.
 */
#include "framework/utils/FloatRange.h"

#include "platform/core/Random.h"

namespace bm {

bool FloatRange::InRange(float value) const { return start <= value && value <= end; }

float FloatRange::GetRandomValue() const { return eng::Random::Range(start, end); }

}  // namespace bm

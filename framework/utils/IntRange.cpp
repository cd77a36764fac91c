/*
 * Passes both bounds unchanged to the random generator; InRange also accepts end itself.
 */
#include "framework/utils/IntRange.h"

#include "platform/core/Random.h"

namespace bm {

bool IntRange::InRange(int value) const { return start <= value && value <= end; }

int IntRange::GetRandomValue() const { return eng::Random::Range(start, end); }

}  // namespace bm

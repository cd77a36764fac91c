#pragma once
#include "platform/core/RecordJson.h"
#include "platform/ui/Color.h"

namespace eng {

// A colour in records: {"r":..,"g":..,"b":..,"a":..}.
ENG_RECORD(Color, r, g, b, a);

}  // namespace eng

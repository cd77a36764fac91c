#pragma once
#include "platform/engine/Component.h"

namespace bm {

// Markers the designers place to group a scene's set pieces; they do nothing of their own.
class Set : public eng::Component {};
class SetManager : public eng::Component {};
class SetTeleportHandler : public eng::Component {};

}  // namespace bm

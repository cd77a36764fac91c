#include "narrative/CameraDrag.h"

#include "services/Quarn.h"

namespace bm {

void CameraDrag::Awake() { Quarn::SetCameraDrag(this); }

}  // namespace bm

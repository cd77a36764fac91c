#include "partner/controller/PartnerController.h"

namespace bm {

void PartnerController::Init() { initialized = true; }

}  // namespace bm

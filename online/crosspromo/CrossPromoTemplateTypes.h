#pragma once

namespace bm {

// Lets templates name the cross-promotion item, its scaler and the canvas scaler. Safe to call
// more than once.
void RegisterCrossPromoTemplateTypes();

}  // namespace bm

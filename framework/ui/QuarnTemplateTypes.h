#pragma once

namespace bm {

// Lets templates name the framework's button ("QuarnButton") and sliding panel ("QuarnDisplay").
// The one place that registers them; safe to call again.
void RegisterQuarnTemplateTypes();

}  // namespace bm

#pragma once

namespace bm {

// Lets templates name the app services' popups and the interface toolkit, and animators name the
// popup state links. Safe to call again.
void RegisterServiceTemplateTypes();

}  // namespace bm

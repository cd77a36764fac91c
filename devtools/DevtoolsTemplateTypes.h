#pragma once

namespace bm {

// Lets templates name the developer tools' cheat-menu sections. Safe to call again.
void RegisterDevtoolsTemplateTypes();

}  // namespace bm

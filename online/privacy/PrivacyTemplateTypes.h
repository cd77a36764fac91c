#pragma once

namespace bm {

// Lets templates name the privacy notice and the age gates. Safe to call more than once.
void RegisterPrivacyTemplateTypes();

}  // namespace bm

#pragma once

namespace bm {

// Lets templates name the store popups and what they are made of. Safe to call more than once.
void RegisterStoreTemplateTypes();

}  // namespace bm

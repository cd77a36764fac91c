#pragma once

namespace bm {

// Lets popup templates name the game's popups. Safe to call again.
bool RegisterShellPopupTypes();
inline const bool shellPopupTypesRegistered = RegisterShellPopupTypes();

}  // namespace bm

#pragma once

namespace eng {
class TemplateValues;
}

namespace bm {

class ProjectPopup;

// Reads the fields every popup template gives its ProjectPopup (memory type, buttons, labels).
void ReadProjectPopup(ProjectPopup& popup, const eng::TemplateValues& values);

// Lets popup templates name the game's popups. Safe to call again.
bool RegisterShellPopupTypes();
inline const bool shellPopupTypesRegistered = RegisterShellPopupTypes();
// The designer values every game popup reads, for the popups of the subsystems above the shell.
void ReadProjectPopup(ProjectPopup& popup, const eng::TemplateValues& values);

}  // namespace bm

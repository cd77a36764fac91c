#pragma once

namespace bm {

// The dialogue components a dialog template may name: the say dialogs, the typewriter and its
// writer, the dialog input, the menu dialog and its option buttons. Safe to call more than once.
void RegisterDialogueTemplateTypes();

}  // namespace bm

#pragma once

namespace bm {

// The game's own dialogue commands, by the type names its flowchart records give them: the say, menu,
// store menu and purchase commands, the activity, appear-date, tutorial, scene and advertisement
// commands, the analytics, language, debug, block-stop and saved-variable
// commands, and the conversation commands. Registering again changes nothing.
void RegisterNarrativeCommands();

}  // namespace bm

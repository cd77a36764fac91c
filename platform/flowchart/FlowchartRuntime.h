#pragma once

namespace eng {

// Back to a fresh runtime: no shared Global values, no last block start, no active dialogs,
// no signal listeners, no registered handlers, the built-in command kinds only.
void ResetFlowchartRuntimeForTests();

}  // namespace eng

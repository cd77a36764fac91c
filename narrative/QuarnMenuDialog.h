#pragma once
#include "platform/flowchart/MenuDialog.h"
#include "services/popups/IMenuDialog.h"

namespace bm {

// The game's menu dialog of the dialogue flowcharts. While one is active the popup stack leaves
// the device's back key alone.
class QuarnMenuDialog : public eng::MenuDialog, public IMenuDialog {};

}  // namespace bm

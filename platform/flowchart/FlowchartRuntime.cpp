/*
 * Clears, one call per class, the static state that flowcharts, dialogs, signals, text
 * substitution and the command registry keep between uses, so that nothing left by one test
 * reaches the next.
 */
#include "platform/flowchart/FlowchartRuntime.h"

#include "platform/flowchart/CommandRegistry.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/flowchart/MenuDialog.h"
#include "platform/flowchart/SayDialog.h"
#include "platform/flowchart/StringSubstituter.h"
#include "platform/flowchart/WriterSignals.h"

namespace eng {

void ResetFlowchartRuntimeForTests() {
    Flowchart::ResetForTests();
    SayDialog::ResetForTests();
    SayDialogSignals::ResetForTests();
    MenuDialog::ResetForTests();
    WriterSignals::ResetForTests();
    StringSubstituter::ResetForTests();
    CommandRegistry::ResetForTests();
}

}  // namespace eng

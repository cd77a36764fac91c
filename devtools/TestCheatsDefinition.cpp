/*
 * Offers three operations that write to the error log, and the registry entry that ties each one
 * to its identifier and description. A line in the log therefore shows that an invocation reached
 * its function.
 */
#include "devtools/TestCheatsDefinition.h"

#include "platform/core/Log.h"

namespace bm {

void TestCheatsDefinition::DoSomethingA() { eng::Log::Error("AAA"); }
void TestCheatsDefinition::DoSomethingB() { eng::Log::Error("BBB"); }
// With 130 and "x" the line reads "AAA with parameters int: 130, string: x", so it also shows that
// both arguments arrived in order.
void TestCheatsDefinition::DoSomethingWithParametersA(int32_t integer, std::string text) {
    eng::Log::Error("AAA with parameters int: " + std::to_string(integer) + ", string: " + text);
}

const CheatClass& TestCheatsDefinition::Class() {
    // The identifiers are what remote bundles name: they never change.
    static const CheatClass cheatClass{
        "TestCheatsDefinition",
        {"F95DD097-01B6-49FE-9173-C8303DAE263C", "Test Cheats Class Description"},
        {MakeCheatMethod("DoSomethingA", {"8416BA85-7998-49ED-A2A2-C4D50A981F28", "Do Something A Description", false},
                         &DoSomethingA),
         MakeCheatMethod("DoSomethingB", {"FF902D69-69D3-4F5C-A259-EF62DD380F1A", "Do Something B Description", false},
                         &DoSomethingB),
         MakeCheatMethod("DoSomethingWithParametersA",
                         {"224A15E3-1B11-46D4-A023-470ACC06A238", "Do Something With Parameters A Description", false},
                         &DoSomethingWithParametersA, {{"integer"}, {"text"}})}};
    // Built once, on the first call; later calls return the same object.
    return cheatClass;
}

}  // namespace bm

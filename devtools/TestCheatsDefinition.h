#pragma once
#include <cstdint>
#include <string>

#include "devtools/CheatMethods.h"

namespace bm {

// Three cheats that only write error lines: a tester's check that remote cheats arrive.
class TestCheatsDefinition : public CheatDefinition {
public:
    static void DoSomethingA();
    static void DoSomethingB();
    static void DoSomethingWithParametersA(int32_t integer, std::string text);

    static const CheatClass& Class();
};

}  // namespace bm

#pragma once
#include "platform/core/Event.h"

namespace eng {

class Writer;

// What a writer reports: 1 it starts writing a line, 2 it waits for input, 3 input let it go on,
// 4 the line ended (finished or stopped).
enum class WriterState : int { Invalid = 0, Start = 1, Pause = 2, Resume = 3, End = 4 };

// Raised by every writer; listeners hear all writers and tell them apart by the argument.
struct WriterSignals {
    static Event<Writer*>& WriterInput();
    static Event<Writer*, WriterState>& WriterStateChanged();
    static void ResetForTests();
};

}  // namespace eng

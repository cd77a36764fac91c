#pragma once
#include "framework/clock/Action.h"

namespace bm {

// Receives the action of a timer task that has fired (on the timer's worker thread).
class ITimeHandler {
public:
    virtual ~ITimeHandler() = default;
    virtual void OnTimeUp(Action action) = 0;
};

}  // namespace bm

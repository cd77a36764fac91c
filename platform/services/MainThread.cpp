/*
 * Hands a callback to the current engine's main-thread queue, or runs it inline without one; empty
 * callbacks are dropped.
 */
#include "platform/services/MainThread.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace eng::services {

void AnswerOnMainThread(std::function<void()> answer) {
    if (!answer) return;
    if (Engine* engine = Engine::Current()) {
        engine->PostToMainThread(std::move(answer));
        return;
    }
    answer();
}

}  // namespace eng::services

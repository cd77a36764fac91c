#pragma once
#include <functional>

namespace eng::services {

// SDK answers come back on the main thread: at the start of the next frame while an engine runs,
// at once when none does.
void AnswerOnMainThread(std::function<void()> answer);

}  // namespace eng::services

/*
 * Gives each state operation an empty body, so derived states override only what they need.
 */
#include "framework/kit/State.h"

namespace bm {

State::~State() = default;

void State::Enter() {}
void State::Exit() {}
void State::HandleInput() {}
void State::LogicUpdate() {}
void State::PhysicsUpdate() {}
void State::LateUpdate() {}

}  // namespace bm

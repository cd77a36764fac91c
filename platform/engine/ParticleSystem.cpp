#include "platform/engine/ParticleSystem.h"


namespace eng {

void ParticleSystem::Play() {
    // Playing again restarts the emission; only a start from stopped counts as a new play.
    if (!playing) ++plays;
    playing = true;
}

void ParticleSystem::Stop() { playing = false; }

void ParticleSystem::Emit(int count) {
    if (count > 0) emitted += count;
}

}  // namespace eng

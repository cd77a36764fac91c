#pragma once
#include "platform/engine/Component.h"

namespace eng {

// A particle emitter as state: whether it plays and how many particles it has sent. Nothing is
// simulated; the game reads and drives the state.
class ParticleSystem : public Component {
public:
    void Play();
    void Stop();
    void Emit(int count);
    void Clear() { ++clears; }                     // drops the particles alive; counted for readers
    bool isPlaying() const { return playing; }
    int playCount() const { return plays; }        // Play calls from stopped
    int emittedCount() const { return emitted; }   // particles sent by Emit
    int clearCount() const { return clears; }

protected:
    void OnDisable() override { playing = false; }

private:
    bool playing = false;
    int plays = 0;
    int emitted = 0;
    int clears = 0;
};

}  // namespace eng

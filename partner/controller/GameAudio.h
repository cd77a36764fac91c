#pragma once
#include "shell/audio/ProjectAudioManager.h"
#include "shell/global/GlobalGameStateManager.h"

namespace bm {

// The game's sound cues through the registry; nullptr before the main scene has set it.
inline ProjectAudioManager* GameAudio() {
    const ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? refs->Audio() : nullptr;
}

}  // namespace bm

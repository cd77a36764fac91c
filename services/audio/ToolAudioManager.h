#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Audio.h"
#include "platform/engine/Ref.h"
#include "services/QuarnToolManager.h"
#include "services/audio/AudioDatabase.h"

namespace bm {

class AudioManager;

// The one entry to sound for the rest of the game: plays catalogue entries by name through the
// audio manager, applies the stored group volumes at start-up and converts volumes between the
// settings' 0..1 and the tracks' decibels. A name the catalogue lacks plays nothing (the catalogue
// logs it). Main thread only.
class ToolAudioManager : public QuarnToolManager {
public:
    eng::Ref<AudioManager> _aManager;

    // Stored 0..1 volumes to decibels: -80 below 0, else min(v, 1) * 80 - 80.
    static float ToDecibels(float volume);
    // 20 log10(v), v taken as 0.0001 at 0 or below.
    static float NormalizedToDecibels(float volume);

    // Starts the audio manager (a second call keeps its sources and ids) and sets "MUSIC", then
    // "SFX", to their stored volumes (1 when none is stored).
    void Init() override;

    void PlaySoundOneShotByName(const std::string& clipName, bool clearClip);
    void PlaySFXByName(const std::string& clipName);
    void PlaySoundOneShotByNameAndFolder(const std::string& folderName, const std::string& clipName);
    uint64_t PlaySoundWithCallback(const std::string& clipName, std::function<void()> callback);
    uint64_t PlayAudioClip(std::shared_ptr<eng::AudioClip> clip);
    uint64_t PlaySoundWithLoopByName(const std::string& musicName, bool forceAdditive);
    uint64_t PlaySoundWithLoopByNameAndFolder(const std::string& folderName, const std::string& musicName, bool forceAdditive);
    uint64_t PlayAdaptiveSound(const std::string& audioName, uint64_t audioToReplace);
    void StopAdaptiveSound(uint64_t audioId, float duration);
    void StopMusic();
    void StopCurrentAudioPlaying(const std::string& audioName, bool clearClip);
    void StopCurrentSFXPlaying(const std::string& audioName);
    void ChangeVolumeOfCurrentAudioPlaying(const std::string& audioName, bool isUpward, float volume, float fadeTime);
    void ChangeMusicWithInterpolation(const std::string& currentMusic, const std::string& newMusic, float fadeTime);
    void SetVolumeLevelForTrack(ACollectionGroup group, float volume, float fadeTime);
    void SetNormalizedVolumeLevelForTrack(ACollectionGroup group, float volume, float fadeTime);
    // The stored 0..1 volume of the group; 0 when none is stored.
    float GetVolumeLevelForTrack(ACollectionGroup group) const;
    float GetVolumeForTrack(ACollectionGroup group) const;
    eng::AudioSource* GetAudioSourceOfAudioPlayingByName(const std::string& audioName) const;
    void ResetAudioSourceWithAudioProperties(const std::string& audioName);
    float GetCurrentTimeForMusic(const std::string& name) const;
    float GetCurrentTimeForAdaptiveAudio(uint64_t id) const;
    void ChangeAudioObjectParentByName(const std::string& audioName, eng::GameObject* parent);
    eng::AudioSource* SetSFXAudioObjectInNewParent(const std::string& audioName, eng::GameObject* parent);
    eng::AudioSource* SetMusicAudioObjectInNewParent(const std::string& audioName, eng::GameObject* parent, bool forceAdditive);
    void PlayNewParentedSound(const std::string& clipName);

    // Older entry points: each logs that it is obsolete, then plays as its replacement does.
    uint64_t PlayMusic(const std::string& name);
    uint64_t PlayLoopedSoundFromCollection(const std::string& key, const std::string& name);
    uint64_t PlayLoopedSoundFromCollection(ACollectionType type, const std::string& name);
    void StopLoopedSound(uint64_t id, float delayed);
    void PlaySFXByName(ACollectionType type, const std::string& name);
    void PlaySoundFromCollection(const std::string& key, const std::string& name);
    void PlaySoundFromCollection(ACollectionType type, const std::string& name);

private:
    uint64_t PlayEntry(const AudioPropertiesSO* entry, int priority, bool loop, bool clearClip, float volume,
                       std::function<void()> callback);
    uint64_t PlayLoop(const AudioPropertiesSO* entry, bool forceAdditive);
    eng::AudioSource* MoveToParent(const std::string& audioName, eng::GameObject* parent);
    eng::Vector3 Here() const;
    static float StoredVolume(ACollectionGroup group, float def);
};

}  // namespace bm

#pragma once
#include <cfloat>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bm {

// One mixer track: a group exposing its volume in decibels under the group's own name.
struct TrackInfo {
    std::string Name;
    std::shared_ptr<eng::AudioMixerGroup> Group;
    eng::RoutineHandle TrackFader;
};

// A pre-made source and what it is busy with.
struct AMusicItem {
    bool Playing = false;
    eng::Ref<eng::GameObject> gameObject;
    eng::Ref<eng::GameObject> Parent;   // where the source returns when reused
    eng::Ref<eng::AudioSource> AudioSource;
    eng::RoutineHandle Corutine;        // its scheduled stop
    bool FadeCorutine = false;          // a fade-out is prepared (adaptive layers)
    uint64_t ID = 0;

    // Back under its parent, at the origin, unrotated.
    void ResetTransform();
};

struct AudioPoolItem : AMusicItem {
    eng::RoutineHandle Coroutine;        // its running stop or fade
    float Unimportance = FLT_MAX;        // until it first plays
};

// The sound engine: one track per mixer group, a pool of one-shot effect sources shared by
// importance, five music sources that change tracks with a fade-out, and adaptive layer sources.
// Every sound started gets an id from one counter (the first is 2; 0 means nothing played). All
// sources are made once, at the first initialisation. Main thread only.
class AudioManager : public eng::Component {
public:
    static constexpr int MusicSources = 5;
    static constexpr float MissingTrackVolume = -FLT_MAX;

    std::shared_ptr<eng::AudioMixer> _mixer;
    int _maxSounds = 10;
    int _maxAdaptiveSounds = 4;

    // Builds the tracks and, the first time only, the sources and the id counter: a second call
    // refreshes the tracks and keeps the sources, the sounds playing on them and the ids counting.
    void InitializeAudioManagement();
    bool Initialized() const { return initialized; }

    void SetTrackVolume(const std::string& track, float volume, float fadeTime = 0.f);
    float GetTrackVolume(const std::string& track) const;
    std::shared_ptr<eng::AudioMixerGroup> GetAudioGroupFromTrackName(const std::string& name) const;

    uint64_t PlayOneShotSound(const std::string& track, std::shared_ptr<eng::AudioClip> clip, eng::Vector3 position,
                              float volume, float spatialBlend, float minDistance, float maxDistance, int priority = 128,
                              bool loop = false, bool clearClip = true, std::function<void()> finishedCallback = {});
    // As PlayOneShotSound, but every pool source the search looks at is first put back in place.
    uint64_t NewPlayOneShotSound(const std::string& track, std::shared_ptr<eng::AudioClip> clip, eng::Vector3 position,
                                 float volume, float spatialBlend, float minDistance, float maxDistance,
                                 int priority = 128, bool loop = false, bool clearClip = true,
                                 std::function<void()> finishedCallback = {});
    eng::Routine PlayOneShotSoundDelayed(std::string track, std::shared_ptr<eng::AudioClip> clip, eng::Vector3 position,
                                         float volume, float spatialBlend, float duration, float minDistance,
                                         float maxDistance, int priority = 128);
    void StopSound(uint64_t id, float duration, bool clearClip = true);

    uint64_t PlayMusicWithLoop(const std::string& audioGroup, std::shared_ptr<eng::AudioClip> music,
                               eng::Vector3 audioPosition, float volume, float spatialBlend, float minDistance,
                               float maxDistance, bool forceAdditive = false, float decrement = 0.1f,
                               float delay = 0.05f, float audioStartTime = 0.f);
    void StopMusic();

    uint64_t PlayAdaptiveSound(const std::string& track, std::shared_ptr<eng::AudioClip> clip, float volume,
                               float spatialBlend, bool fadeExit = false, float startTime = 0.f, bool loop = false,
                               uint64_t idToChange = 0);
    void StopAdativeSound(uint64_t id, float duration);

    float GetCurrentTimeOfItem(uint64_t id) const;
    float GetCurrentTimeOfMusic(uint64_t id) const;
    float GetCurrentTimeOfMusic(const std::string& audioName) const;
    eng::AudioSource* GetAudioSourceOfCurrentAudioPlayingByName(const std::string& audioName) const;
    eng::AudioSource* GetAudioSourceOfCurrentSFXPlayingByName(const std::string& audioName) const;
    template <class Item>
    static bool TryGetAudioSource(const std::shared_ptr<eng::AudioClip>& clip,
                                  const std::vector<std::shared_ptr<Item>>& list, eng::AudioSource*& source) {
        for (const auto& item : list)
            if (item->AudioSource && item->AudioSource->clip && item->AudioSource->clip == clip) {
                source = item->AudioSource.Get();
                return true;
            }
        return false;
    }
    void PlayParentedSound(const std::string& clipName);
    void ChangeAudioObjectParentByName(const std::string& audioName, eng::GameObject* parent);
    static void HandleAudioChange(eng::AudioSource& source, eng::GameObject* parent);
    void ResetAudioSourceWithAudioProperties(const std::string& audioName);
    eng::Routine ChangeVolumeByTime(bool isUpward, eng::Ref<eng::AudioSource> source, float volumeTarget, float fadeTime = 0.f);
    eng::Routine ChangeAudioWithInterpolation(std::string currentMusic, std::string newMusic, float fadeTime = 1.f);

    // What the sources hold, for the facade and for tests.
    const std::vector<std::shared_ptr<AudioPoolItem>>& Pool() const { return _pool; }
    const std::vector<std::shared_ptr<AudioPoolItem>>& MusicSourcesList() const { return _musicSources; }
    const std::vector<std::shared_ptr<AMusicItem>>& AdaptiveSources() const { return _adaptiveMusicSources; }
    bool IsPlaying(uint64_t id) const { return _activePool.count(id) != 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<AudioPoolItem> CreateQuarnAudioPoolItem();
    std::shared_ptr<AudioPoolItem> CreateQuarnMusicItem();
    std::shared_ptr<AMusicItem> CreateAdaptiveSound();
    template <class Item>
    std::shared_ptr<Item> MakeItem(const char* name, bool active);
    bool FindListener();
    uint64_t PlayEffect(bool resetInspected, const std::string& track, std::shared_ptr<eng::AudioClip> clip,
                        eng::Vector3 position, float volume, float spatialBlend, float minDistance, float maxDistance,
                        int priority, bool loop, bool clearClip, std::function<void()> finishedCallback);
    // The first source whose clip is `clip`: music, then adaptive layers, then the pool.
    eng::AudioSource* SourceHolding(const std::shared_ptr<eng::AudioClip>& clip) const;
    eng::Routine StopSoundDelayed(uint64_t id, float duration, bool clearClip, std::function<void()> finishedCallback);
    eng::Routine FadeOutMusic(std::shared_ptr<AudioPoolItem> item, float decrement, float delay);
    eng::Routine FadeAditiveSound(std::shared_ptr<AMusicItem> item);
    eng::Routine StopAdaptiveDelayed(uint64_t id, float duration);
    eng::Routine FadeTrack(std::string track, float target, float fadeTime);
    void StartMusicFade(const std::shared_ptr<AudioPoolItem>& item, float decrement, float delay);

    std::map<std::string, TrackInfo, std::less<>> _tracks;
    std::vector<std::shared_ptr<AudioPoolItem>> _pool;
    std::map<uint64_t, std::shared_ptr<AudioPoolItem>> _activePool;
    uint64_t _idGiver = 0;
    eng::Ref<eng::GameObject> _listenerPos;
    std::vector<std::shared_ptr<AudioPoolItem>> _musicSources;
    std::vector<std::shared_ptr<AMusicItem>> _adaptiveMusicSources;
    std::map<uint64_t, std::shared_ptr<AMusicItem>> _activeAdativeSources;
    bool initialized = false;
    eng::EventHandle sceneLoadedHandle = 0;
};

}  // namespace bm

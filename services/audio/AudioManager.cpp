/*
 * Plays effects, music and adaptive layers by handing out audio sources made in advance and taking
 * them back when their sound ends. Nothing sounds until InitializeAudioManagement has found the
 * mixer tracks and built the three source lists, because the play methods return 0 for a track
 * they don't know. Playing marks a source as taken, while the id given out at the start finds the
 * sound again later. Stops and fades run as routines that wait first and act afterwards, so they
 * check again that the sound or source is still there. The methods that take a name go through
 * AudioDatabase to a clip, then look for a source holding that clip.
 */
#include "services/audio/AudioManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "services/audio/AudioDatabase.h"

namespace bm {
namespace {

// Leaves out the square root because the result only ranks sounds against each other. Doubling the
// distance therefore counts four times as much.
float SquaredDistance(eng::Vector3 a, eng::Vector3 b) {
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

}  // namespace

// Undoes what ChangeAudioObjectParentByName or an earlier SetPosition did to the object. The
// parent is set first because the local position and rotation are relative to it. A caller that
// wants a world position must set it after this call.
void AMusicItem::ResetTransform() {
    if (!gameObject) return;
    gameObject->SetParent(Parent.Get(), false);
    gameObject->transform().localPosition = {};
    gameObject->transform().localRotation = {};
}

// Builds a source on a child object of the manager and records the manager's object as the Parent
// that ResetTransform returns to. Pool sources are made inactive and PlayEffect activates them.
// Music and adaptive sources are made active because their play methods never activate them.
template <class Item>
std::shared_ptr<Item> AudioManager::MakeItem(const char* name, bool active) {
    auto item = std::make_shared<Item>();
    eng::GameObject* object = eng::GameObject::Create(name, gameObject());
    item->AudioSource = object->AddComponent<eng::AudioSource>();
    item->gameObject = object;
    item->Parent = gameObject();
    if (!active) object->SetActive(false);
    return item;
}

std::shared_ptr<AudioPoolItem> AudioManager::CreateQuarnAudioPoolItem() {
    return MakeItem<AudioPoolItem>("QuarnAudioPoolItem", false);
}
std::shared_ptr<AudioPoolItem> AudioManager::CreateQuarnMusicItem() { return MakeItem<AudioPoolItem>("QuarnMusicItem", true); }
std::shared_ptr<AMusicItem> AudioManager::CreateAdaptiveSound() { return MakeItem<AMusicItem>("AdaptiveMusicItem", true); }

void AudioManager::InitializeAudioManagement() {
    // Without a mixer nothing is built and initialized stays false, so a later call can still do
    // the whole job.
    if (!_mixer) return;
    for (const auto& group : _mixer->FindMatchingGroups("")) {
        // The entry is updated in place, so on a second call TrackFader keeps the handle of a fade
        // still running and SetTrackVolume can stop it.
        TrackInfo& track = _tracks[group->name];   // a later group of the same name replaces the earlier
        track.Name = group->name;
        track.Group = group;
    }
    // The sources, the sounds on them and the id counter belong to the first initialisation: a
    // second one (the registry and the root object both start the audio) must not double them or
    // hand out ids that sounds still playing already answer to.
    if (initialized) return;
    initialized = true;
    _idGiver = 1;
    // The limits are read only here in the first run, so changing _maxSounds or _maxAdaptiveSounds
    // later doesn't resize the lists.
    for (int i = 0; i < _maxSounds; ++i) _pool.push_back(CreateQuarnAudioPoolItem());
    for (int i = 0; i < MusicSources; ++i) _musicSources.push_back(CreateQuarnMusicItem());
    for (int i = 0; i < _maxAdaptiveSounds; ++i) _adaptiveMusicSources.push_back(CreateAdaptiveSound());
}

void AudioManager::OnEnable() {
    const eng::Ref<AudioManager> self(this);
    // The handler holds a Ref instead of a bare this, so it can tell when the manager is gone. It
    // replaces the cached listener after a scene load, and keeps the previous one if the new
    // search finds none.
    sceneLoadedHandle = eng::SceneManager::sceneLoaded().Add([self](eng::Scene&, eng::LoadSceneMode) {
        if (!self) return;
        if (auto* listener = eng::FindObjectOfType<eng::AudioListener>()) self->_listenerPos = listener->gameObject();
    });
}

void AudioManager::OnDisable() {
    eng::SceneManager::sceneLoaded().Remove(sceneLoadedHandle);
    sceneLoadedHandle = 0;
}

// Searches the scene only while no listener is cached. False means there is nothing to measure
// distance from, and both PlayEffect and PlayAdaptiveSound then refuse to play.
bool AudioManager::FindListener() {
    if (_listenerPos) return true;
    if (auto* listener = eng::FindObjectOfType<eng::AudioListener>()) _listenerPos = listener->gameObject();
    return static_cast<bool>(_listenerPos);
}

void AudioManager::SetTrackVolume(const std::string& track, float volume, float fadeTime) {
    if (!_mixer) return;
    const auto found = _tracks.find(track);
    if (found == _tracks.end()) return;
    // An earlier fade has to end before the new value is set, even for an immediate change, or it
    // would go on writing its own values over it on the next frames.
    StopRoutine(found->second.TrackFader);
    found->second.TrackFader = {};
    if (fadeTime == 0.f) {
        _mixer->SetFloat(track, volume);
        return;
    }
    found->second.TrackFader = StartRoutine(FadeTrack(track, volume, fadeTime));
}

// The track name is taken by value because the routine goes on after the caller's string may be
// gone. Each frame's value is worked out from the start, not added to the last one: from -20 to 0
// over 2 seconds, 0.5 seconds gives t = 0.25 and a volume of -15.
eng::Routine AudioManager::FadeTrack(std::string track, float target, float fadeTime) {
    float start = 0.f;
    _mixer->GetFloat(track, start);
    float timer = 0.f;
    // Unscaled: a fade also runs while the game's time scale is 0.
    while (timer < fadeTime) {
        co_await eng::NextFrame{};
        timer += eng::Time::UnscaledDeltaTime();
        const float t = std::clamp(timer / fadeTime, 0.f, 1.f);
        _mixer->SetFloat(track, start + t * (target - start));
    }
    // Lands on the exact target whatever rounding the last step had. It is also the only write
    // when fadeTime is negative, since the loop is then skipped.
    _mixer->SetFloat(track, target);
}

float AudioManager::GetTrackVolume(const std::string& track) const {
    float db = MissingTrackVolume;
    // A failed read returns the constant and not db, so callers can compare with
    // MissingTrackVolume to detect an unknown track.
    if (!_mixer || !_mixer->GetFloat(track, db)) return MissingTrackVolume;
    return db;
}

std::shared_ptr<eng::AudioMixerGroup> AudioManager::GetAudioGroupFromTrackName(const std::string& name) const {
    const auto found = _tracks.find(name);
    return found == _tracks.end() ? nullptr : found->second.Group;
}

uint64_t AudioManager::PlayOneShotSound(const std::string& track, std::shared_ptr<eng::AudioClip> clip,
                                        eng::Vector3 position, float volume, float spatialBlend, float minDistance,
                                        float maxDistance, int priority, bool loop, bool clearClip,
                                        std::function<void()> finishedCallback) {
    return PlayEffect(false, track, std::move(clip), position, volume, spatialBlend, minDistance, maxDistance, priority,
                      loop, clearClip, std::move(finishedCallback));
}

uint64_t AudioManager::NewPlayOneShotSound(const std::string& track, std::shared_ptr<eng::AudioClip> clip,
                                           eng::Vector3 position, float volume, float spatialBlend, float minDistance,
                                           float maxDistance, int priority, bool loop, bool clearClip,
                                           std::function<void()> finishedCallback) {
    return PlayEffect(true, track, std::move(clip), position, volume, spatialBlend, minDistance, maxDistance, priority,
                      loop, clearClip, std::move(finishedCallback));
}

// Takes the first free pool source, or else the one whose sound matters least, and returns the new
// id. It returns 0 and leaves playing sounds running when the track is unknown, the clip is null,
// the volume is 0, there is no listener, or every sound in the pool matters at least as much.
uint64_t AudioManager::PlayEffect(bool resetInspected, const std::string& track, std::shared_ptr<eng::AudioClip> clip,
                                  eng::Vector3 position, float volume, float spatialBlend, float minDistance,
                                  float maxDistance, int priority, bool loop, bool clearClip,
                                  std::function<void()> finishedCallback) {
    const auto trackInfo = _tracks.find(track);
    if (trackInfo == _tracks.end() || !clip || volume == 0.f) return 0;
    if (!FindListener()) return 0;
    float unimportance = SquaredDistance(_listenerPos->transform().position(), position);
    // A higher priority number makes a sound more important here; 0 and 1 leave the distance as it
    // is. At distance 20 with priority 4 the score is 400 / 4 = 100, the same as distance 10 with
    // priority 1.
    if (priority >= 2) unimportance /= static_cast<float>(priority);

    std::shared_ptr<AudioPoolItem> chosen;
    for (const auto& item : _pool) {
        // This happens before the Playing test, so sources that are still sounding are moved back
        // too, up to and including the first free one.
        if (resetInspected) item->ResetTransform();
        if (!item->Playing) {
            chosen = item;
            break;
        }
    }
    if (!chosen) {
        std::shared_ptr<AudioPoolItem> least;
        for (const auto& item : _pool)
            if (!least || item->Unimportance > least->Unimportance) least = item;
        // The new sound must score strictly lower to take a source: against a highest score of 50,
        // 49 wins and 50 is refused. Scores date from when each sound started and don't follow the
        // listener as it moves. An empty pool also ends here.
        if (!least || least->Unimportance <= unimportance) return 0;
        // The earlier sound ends here: it no longer answers to its id.
        StopRoutine(least->Corutine);
        // The finishedCallback belonged to the stopped routine, so it is not called for a sound
        // that loses its source this way.
        least->Corutine = {};
        _activePool.erase(least->ID);
        chosen = least;
    }

    AudioPoolItem& item = *chosen;
    // Has to come before SetPosition below, which would otherwise be overwritten by the reset to
    // the origin.
    item.ResetTransform();
    const uint64_t id = ++_idGiver;
    eng::AudioSource& source = *item.AudioSource;
    source.Stop();
    source.clip = clip;
    source.volume = volume;
    source.spatialBlend = spatialBlend;
    source.minDistance = minDistance;
    source.maxDistance = maxDistance;
    source.outputAudioMixerGroup = trackInfo->second.Group;
    source.priority = priority;
    item.gameObject->transform().SetPosition(position);
    item.Unimportance = unimportance;
    item.Playing = true;
    item.ID = id;
    // The object is inactive when it is new or after its last sound ended, so it is activated
    // before Play.
    item.gameObject->SetActive(true);
    source.loop = loop;
    source.Play();
    // A sound that doesn't loop gets its stop scheduled for the clip's length. A looping one has
    // no scheduled end and plays until StopSound is called or a more important sound takes its
    // source; its finishedCallback is not used.
    if (!loop) item.Corutine = StartRoutine(StopSoundDelayed(id, clip->length, clearClip, std::move(finishedCallback)));
    _activePool[id] = chosen;
    return id;
}

// Here duration is the wait before the sound starts, not its length. The listener's distance and
// the free sources are judged after the wait. The new id is dropped, so the caller can't stop this
// sound by id.
eng::Routine AudioManager::PlayOneShotSoundDelayed(std::string track, std::shared_ptr<eng::AudioClip> clip,
                                                   eng::Vector3 position, float volume, float spatialBlend,
                                                   float duration, float minDistance, float maxDistance, int priority) {
    co_await eng::WaitForSeconds{duration};
    PlayOneShotSound(track, clip, position, volume, spatialBlend, minDistance, maxDistance, priority, false, true);
}

// The handle isn't kept, so a requested stop can't be called off, and it runs beside the stop
// PlayEffect scheduled. Whichever finds the id first ends the sound; the other finds nothing and
// returns.
void AudioManager::StopSound(uint64_t id, float duration, bool clearClip) {
    StartRoutine(StopSoundDelayed(id, duration, clearClip, {}));
}

eng::Routine AudioManager::StopSoundDelayed(uint64_t id, float duration, bool clearClip,
                                            std::function<void()> finishedCallback) {
    co_await eng::WaitForSeconds{duration};
    // The id is looked up only after the wait. If the source was given to another sound meanwhile,
    // the old id is gone from the map and the new sound is left alone.
    const auto found = _activePool.find(id);
    if (found == _activePool.end()) co_return;
    // Copies the shared pointer because erasing the map entry below destroys the one that found
    // refers to.
    const std::shared_ptr<AudioPoolItem> item = found->second;
    if (item->AudioSource) item->AudioSource->Stop();
    _activePool.erase(found);
    if (item->gameObject) item->gameObject->SetActive(false);
    // Runs after the id is erased, so IsPlaying already returns false for this sound inside the
    // callback.
    if (finishedCallback) finishedCallback();
    if (clearClip) {
        if (item->AudioSource) item->AudioSource->clip = nullptr;
        item->Playing = false;
    }
}

// Replaces a fade already running on the item, so two routines never lower the same volume
// together. The item stays Playing until FadeOutMusic finishes.
void AudioManager::StartMusicFade(const std::shared_ptr<AudioPoolItem>& item, float decrement, float delay) {
    item->ResetTransform();
    StopRoutine(item->Coroutine);
    item->Coroutine = StartRoutine(FadeOutMusic(item, decrement, delay));
}

uint64_t AudioManager::PlayMusicWithLoop(const std::string& audioGroup, std::shared_ptr<eng::AudioClip> music,
                                         eng::Vector3 audioPosition, float volume, float spatialBlend,
                                         float minDistance, float maxDistance, bool forceAdditive, float decrement,
                                         float delay, float audioStartTime) {
    const auto trackInfo = _tracks.find(audioGroup);
    // A start time equal to the clip's length is still accepted; only a later one is refused.
    if (trackInfo == _tracks.end() || !music || audioStartTime > music->length) return 0;
    if (!forceAdditive) {
        for (const auto& item : _musicSources) {
            if (!item->Playing) continue;
            if (item->AudioSource && item->AudioSource->clip == music) {
                eng::Log::Error("Not playing a new track since it's the same as the one running");
                return 0;
            }
            StartMusicFade(item, decrement, delay);
        }
    }
    // Sources that have just begun to fade are still Playing, so the new track takes a different
    // one and both are heard during the change. If every source is playing or still fading, no
    // music starts and the result is 0.
    const auto free = std::find_if(_musicSources.begin(), _musicSources.end(), [](const auto& m) { return !m->Playing; });
    if (free == _musicSources.end()) return 0;
    AudioPoolItem& item = **free;
    const uint64_t id = ++_idGiver;
    item.ResetTransform();
    if (!forceAdditive) {
        StopRoutine(item.Coroutine);
        item.Coroutine = {};
    }
    eng::AudioSource& source = *item.AudioSource;
    source.Stop();
    source.outputAudioMixerGroup = trackInfo->second.Group;
    source.clip = music;
    item.gameObject->transform().SetPosition(audioPosition);
    source.volume = volume;
    source.spatialBlend = spatialBlend;
    source.minDistance = minDistance;
    source.maxDistance = maxDistance;
    item.ID = id;
    source.loop = true;
    // Set after the clip, since the time is a position within the clip now on the source.
    source.time = audioStartTime;
    source.Play();
    item.Playing = true;
    return id;
}

// Lowers the volume by decrement after each wait of delay seconds. From volume 1 with a decrement
// of 0.25 and a delay of 0.05 that is four steps, or at least 0.2 seconds. The item is passed as a
// shared pointer so it outlives the waits.
eng::Routine AudioManager::FadeOutMusic(std::shared_ptr<AudioPoolItem> item, float decrement, float delay) {
    // A step of nothing would keep the source busy for ever.
    if (!(decrement > 0.f)) decrement = 0.1f;
    while (item->AudioSource && item->AudioSource->volume > 0.f) {
        co_await eng::WaitForSeconds{delay};
        // The source may have been destroyed during the wait, so it is tested again before its
        // volume is touched.
        if (!item->AudioSource) co_return;
        item->AudioSource->volume -= decrement;
    }
    if (item->AudioSource) {
        item->AudioSource->Stop();
        item->AudioSource->loop = false;
    }
    // Only now can PlayMusicWithLoop pick this source again. Its clip stays set, so SourceHolding
    // still finds it by that clip.
    item->Playing = false;
}

// Fades each playing track in steps of 0.1 every 0.1 seconds, so one at full volume takes about a
// second to end.
void AudioManager::StopMusic() {
    for (const auto& item : _musicSources)
        if (item->Playing) StartMusicFade(item, 0.1f, 0.1f);
}

// Starts a layer beside those already playing. The layer named by idToChange is faded out only if
// it was itself started with fadeExit; an idToChange of 0 means no layer is replaced. The old
// layer stays Playing while it fades, so the new one goes to another source.
uint64_t AudioManager::PlayAdaptiveSound(const std::string& track, std::shared_ptr<eng::AudioClip> clip, float volume,
                                         float spatialBlend, bool fadeExit, float startTime, bool loop,
                                         uint64_t idToChange) {
    const auto trackInfo = _tracks.find(track);
    if (trackInfo == _tracks.end() || !clip || volume == 0.f) return 0;
    if (!FindListener()) return 0;
    if (const auto changing = _activeAdativeSources.find(idToChange); idToChange != 0 && changing != _activeAdativeSources.end()) {
        eng::Log::Error("audio changing");
        if (changing->second->Playing && changing->second->FadeCorutine) {
            eng::Log::Error("Changing now");
            StartRoutine(FadeAditiveSound(changing->second));
        }
    }
    const auto free =
        std::find_if(_adaptiveMusicSources.begin(), _adaptiveMusicSources.end(), [](const auto& m) { return !m->Playing; });
    if (free == _adaptiveMusicSources.end()) return 0;
    const std::shared_ptr<AMusicItem> item = *free;
    item->ResetTransform();
    const uint64_t id = ++_idGiver;
    eng::AudioSource& source = *item->AudioSource;
    source.Stop();
    source.clip = clip;
    source.volume = volume;
    source.spatialBlend = spatialBlend;
    source.outputAudioMixerGroup = trackInfo->second.Group;
    source.loop = loop;
    item->Playing = true;
    item->ID = id;
    StopRoutine(item->Corutine);
    // A looping layer gets no scheduled stop and runs until StopAdativeSound is called or a later
    // layer replaces it.
    item->Corutine = loop ? eng::RoutineHandle{} : StartRoutine(StopAdaptiveDelayed(id, clip->length));
    item->FadeCorutine = fadeExit;
    if (fadeExit) eng::Log::Error("fade");
    source.time = startTime;
    source.Play();
    _activeAdativeSources[id] = item;
    return id;
}

// Starting at volume 1 it takes about 100 steps of 0.01. Clearing Playing at the end is what lets
// PlayAdaptiveSound reuse the source, and the next layer's Stop then ends the silent playback.
eng::Routine AudioManager::FadeAditiveSound(std::shared_ptr<AMusicItem> item) {
    while (item->AudioSource && item->AudioSource->volume > 0.f) {
        item->AudioSource->volume -= 0.01f;
        co_await eng::WaitForSeconds{0.002f};
    }
    StopRoutine(item->Corutine);
    item->Corutine = {};
    item->FadeCorutine = false;
    item->Playing = false;   // the source itself plays on, silent
}

void AudioManager::StopAdativeSound(uint64_t id, float duration) { StartRoutine(StopAdaptiveDelayed(id, duration)); }

// Ids of faded layers stay in the map, so two ids can lead to the same item. If layer 5 faded out
// and its source now plays layer 8, stopping 5 only erases its entry, because the item's ID is 8.
eng::Routine AudioManager::StopAdaptiveDelayed(uint64_t id, float duration) {
    co_await eng::WaitForSeconds{duration};
    const auto found = _activeAdativeSources.find(id);
    if (found == _activeAdativeSources.end()) co_return;
    const std::shared_ptr<AMusicItem> item = found->second;
    // A layer that has ended frees its source for later layers, unless another layer took it since.
    if (item->ID == id) {
        if (item->AudioSource) item->AudioSource->Stop();
        item->Playing = false;
    }
    _activeAdativeSources.erase(found);
}

// Returns 0 for an unknown or ended id as well as for a layer at its very beginning, so 0 doesn't
// show whether the layer exists.
float AudioManager::GetCurrentTimeOfItem(uint64_t id) const {
    const auto found = _activeAdativeSources.find(id);
    return found != _activeAdativeSources.end() && found->second->AudioSource ? found->second->AudioSource->time : 0.f;
}

float AudioManager::GetCurrentTimeOfMusic(uint64_t id) const {
    // Compares with the last id each source was given, which is kept after the music ends, so a
    // match doesn't mean the track is still playing.
    for (const auto& item : _musicSources)
        if (item->ID == id && item->AudioSource) return item->AudioSource->time;
    return 0.f;
}

// Matches the clip object itself and doesn't look at Playing, so a stopped source that still holds
// the clip is found too. A null clip matches nothing.
eng::AudioSource* AudioManager::SourceHolding(const std::shared_ptr<eng::AudioClip>& clip) const {
    eng::AudioSource* source = nullptr;
    if (!clip) return nullptr;
    if (TryGetAudioSource(clip, _musicSources, source) || TryGetAudioSource(clip, _adaptiveMusicSources, source) ||
        TryGetAudioSource(clip, _pool, source))
        return source;
    return nullptr;
}

// A name the catalogue lacks returns 0 without a log line from this method. A known name whose
// clip is on no source logs an error and returns 0.
float AudioManager::GetCurrentTimeOfMusic(const std::string& audioName) const {
    const AudioPropertiesSO* entry = AudioDatabase::GetAudioByAudioName(audioName);
    if (entry == nullptr) return 0.f;
    if (eng::AudioSource* source = SourceHolding(entry->clip)) return source->time;
    eng::Log::Error("NO MUSIC NAMED " + audioName + " Found");
    return 0.f;
}

eng::AudioSource* AudioManager::GetAudioSourceOfCurrentAudioPlayingByName(const std::string& audioName) const {
    const AudioPropertiesSO* entry = AudioDatabase::GetAudioByAudioName(audioName);
    if (entry == nullptr) {
        eng::Log::Error("AudioSource with audio " + audioName + " was not found");
        return nullptr;
    }
    if (eng::AudioSource* source = SourceHolding(entry->clip)) return source;
    eng::Log::Error("NO MUSIC NAMED " + audioName + " IS NOT PLAYING");
    return nullptr;
}

// Searches the same three lists as GetAudioSourceOfCurrentAudioPlayingByName, music included, and
// differs only in logging nothing itself when the catalogue has no such entry.
eng::AudioSource* AudioManager::GetAudioSourceOfCurrentSFXPlayingByName(const std::string& audioName) const {
    const AudioPropertiesSO* entry = AudioDatabase::GetAudioByAudioName(audioName);
    if (entry == nullptr) return nullptr;
    if (eng::AudioSource* source = SourceHolding(entry->clip)) return source;
    eng::Log::Error("NO MUSIC NAMED " + audioName + " IS NOT PLAYING");
    return nullptr;
}

void AudioManager::PlayParentedSound(const std::string& clipName) {
    const AudioPropertiesSO* entry = AudioDatabase::GetAudioByAudioName(clipName);
    eng::AudioSource* source = entry != nullptr ? SourceHolding(entry->clip) : nullptr;
    if (source == nullptr) {
        eng::Log::Error("AudioSource with audio " + clipName + " was not found");
        return;
    }
    // A pool object is deactivated when its sound ends, so it has to be activated before it can be
    // played again. This restarts the source directly: no new id is given and no stop is
    // scheduled.
    source->gameObject()->SetActive(true);
    source->Play();
}

void AudioManager::HandleAudioChange(eng::AudioSource& source, eng::GameObject* parent) {
    source.gameObject()->SetParent(parent, false);
    // Comes after the parent change so that the source sits at the new parent's origin.
    source.gameObject()->transform().localPosition = {};
}

// The moved source stays in its list, and ResetTransform brings it back under the manager the next
// time it is chosen to play. Each move of a music or pool source also adds a new source to that
// list, so the music list can grow beyond MusicSources. The adaptive list keeps its size.
void AudioManager::ChangeAudioObjectParentByName(const std::string& audioName, eng::GameObject* parent) {
    const AudioPropertiesSO* entry = AudioDatabase::GetAudioByAudioName(audioName);
    if (entry == nullptr) {
        eng::Log::Error("NO AUDIO WITH NAME " + audioName + " WAS FOUND");
        return;
    }
    eng::AudioSource* source = nullptr;
    if (TryGetAudioSource(entry->clip, _musicSources, source)) {
        HandleAudioChange(*source, parent);
        _musicSources.push_back(CreateQuarnMusicItem());
    } else if (TryGetAudioSource(entry->clip, _adaptiveMusicSources, source)) {
        HandleAudioChange(*source, parent);
    } else if (TryGetAudioSource(entry->clip, _pool, source)) {
        HandleAudioChange(*source, parent);
        _pool.push_back(CreateQuarnAudioPoolItem());
    } else {
        eng::Log::Error("NO AUDIO SOURCE WAS FOUND");
    }
}

// Puts five settings back to their catalogue values on the source that holds the clip. Playback
// position, distances and mixer group are left as they are.
void AudioManager::ResetAudioSourceWithAudioProperties(const std::string& audioName) {
    const AudioPropertiesSO* entry = AudioDatabase::GetAudioByAudioName(audioName);
    if (entry == nullptr) return;
    eng::AudioSource* source = SourceHolding(entry->clip);
    if (source == nullptr) return;
    source->volume = entry->volume;
    source->spatialBlend = entry->spatialBlend;
    source->pitch = entry->pitch;
    source->loop = entry->isLoop;
    source->priority = entry->priority;
}

// Both directions use scaled time, so unlike FadeTrack they make no progress while the time scale
// is 0. The source is tested again after each frame's wait because it may have been destroyed.
eng::Routine AudioManager::ChangeVolumeByTime(bool isUpward, eng::Ref<eng::AudioSource> source, float volumeTarget,
                                              float fadeTime) {
    if (!source) co_return;
    // No time to ramp over: the target at once (a rate divided by 0 would jump past it).
    if (!(fadeTime > 0.f)) {
        source->volume = isUpward ? volumeTarget : 0.f;
        if (isUpward) source->Play();
        else source->Stop();
        co_return;
    }
    if (isUpward) {
        source->volume = 0.f;
        source->Play();
        while (source && source->volume < volumeTarget) {
            // The volume rises by 0.3 for every fadeTime seconds, so reaching 1 with a fadeTime of
            // 1 takes about 3.3 seconds.
            source->volume += 0.3f * eng::Time::DeltaTime() / fadeTime;
            co_await eng::NextFrame{};
        }
        co_return;
    }
    // Keeping the starting volume makes the fall even: from 0.8 with a fadeTime of 2 it drops 0.4
    // each second and reaches 0 after 2 seconds.
    const float start = source->volume;
    while (source && source->volume > volumeTarget) {
        source->volume -= start * eng::Time::DeltaTime() / fadeTime;
        co_await eng::NextFrame{};
    }
    if (!source) co_return;
    source->Stop();
    source->volume = 0.f;
}

// Changes the clip on one source, so the old track fades out fully before the new one fades in.
// The names are taken by value because they are needed after the wait.
eng::Routine AudioManager::ChangeAudioWithInterpolation(std::string currentMusic, std::string newMusic, float fadeTime) {
    eng::AudioSource* found = GetAudioSourceOfCurrentAudioPlayingByName(currentMusic);
    if (found == nullptr) co_return;
    const eng::Ref<eng::AudioSource> source(found);
    const eng::RoutineHandle fadeOut = StartRoutine(ChangeVolumeByTime(false, source, 0.f, fadeTime));
    co_await eng::WaitForSeconds{fadeTime};
    if (!source) co_return;
    // The fade-out ends about now too; one finishing after the new clip started would stop it.
    StopRoutine(fadeOut);
    const AudioPropertiesSO* entry = AudioDatabase::GetAudioByAudioName(newMusic);
    // If the catalogue has no entry for newMusic, the source keeps its clip and the same track
    // starts again.
    if (entry != nullptr) source->clip = entry->clip;
    source->Play();
    StartRoutine(ChangeVolumeByTime(true, source, 1.f, fadeTime));
}

}  // namespace bm

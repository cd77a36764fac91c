/*
 * Looks sounds up by name in AudioDatabase and passes each entry's settings to _aManager, which
 * does the playing. One-shots by name go through PlayEntry and loops through PlayLoop; both place
 * the sound at this object's position. An id of 0 means nothing was started, and without a manager
 * the playing calls do nothing. A group's ToString text is both its PlayerPrefs key and its track
 * name, which ties stored volumes to tracks. Init starts the manager, so it belongs before the
 * first sound.
 */
#include "services/audio/ToolAudioManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/audio/AudioManager.h"

namespace bm {

// A straight line between -80 and 0 dB: 0 gives -80, 0.5 gives -40 and 1 gives 0. The lower test
// and the min keep out-of-range stored values inside that span, so 1.5 also gives 0.
float ToolAudioManager::ToDecibels(float volume) { return volume < 0.f ? -80.f : std::min(volume, 1.f) * 80.f - 80.f; }

// Logarithmic, unlike ToDecibels: 0.5 gives about -6 dB here. The 0.0001 floor keeps log10 away
// from zero and puts silence at -80 dB. There is no upper cap, so 2 gives about +6 dB.
float ToolAudioManager::NormalizedToDecibels(float volume) {
    return 20.f * std::log10(volume <= 0.f ? 0.0001f : volume);
}

// The caller picks the default for a group that was never stored, and the callers differ: playback
// and Init pass 1, GetVolumeLevelForTrack passes 0.
float ToolAudioManager::StoredVolume(ACollectionGroup group, float def) {
    return eng::PlayerPrefs::GetFloat(ToString(group), def);
}

eng::Vector3 ToolAudioManager::Here() const { return transform().position(); }

void ToolAudioManager::Init() {
    if (!_aManager) return;
    // The manager is started first, then its tracks are given their volumes.
    _aManager->InitializeAudioManagement();
    for (ACollectionGroup group : {ACollectionGroup::MUSIC, ACollectionGroup::SFX})
        _aManager->SetTrackVolume(ToString(group), ToDecibels(StoredVolume(group, 1.f)));
}

// Shared end of the one-shots played by name. The entry's group selects the track, while priority,
// looping and volume come from the caller because the callers differ in whether they honour the
// entry's own values. When it returns 0 the callback is dropped without being called.
uint64_t ToolAudioManager::PlayEntry(const AudioPropertiesSO* entry, int priority, bool loop, bool clearClip,
                                     float volume, std::function<void()> callback) {
    if (entry == nullptr || !_aManager) return 0;
    return _aManager->PlayOneShotSound(ToString(entry->collectionGroup), entry->clip, Here(), volume,
                                       entry->spatialBlend, entry->minDistance, entry->maxDistance, priority, loop,
                                       clearClip, std::move(callback));
}

void ToolAudioManager::PlaySoundOneShotByName(const std::string& clipName, bool clearClip) {
    const AudioPropertiesSO* entry = AudioDatabase::GetAudioByAudioName(clipName);
    // The null check is needed although PlayEntry has one too, because entry->volume is read while
    // the arguments are built. Priority 128 and no looping override what the entry says.
    if (entry != nullptr) PlayEntry(entry, 128, false, clearClip, entry->volume, {});
}

// The one-shot that follows the entry's own priority and isLoop. The id is not handed back, so an
// entry that loops has to be stopped by name, for example with StopCurrentSFXPlaying.
void ToolAudioManager::PlaySFXByName(const std::string& clipName) {
    const AudioPropertiesSO* entry = AudioDatabase::GetAudioByAudioName(clipName);
    if (entry != nullptr) PlayEntry(entry, entry->priority, entry->isLoop, true, entry->volume, {});
}

void ToolAudioManager::PlaySoundOneShotByNameAndFolder(const std::string& folderName, const std::string& clipName) {
    const AudioPropertiesSO* entry = AudioDatabase::GetAudioByFolderNameAndAudioName(folderName, clipName);
    if (entry != nullptr) PlayEntry(entry, 128, false, true, entry->volume, {});
}

// Returns 0 for an unknown name, and the callback is then never called.
uint64_t ToolAudioManager::PlaySoundWithCallback(const std::string& clipName, std::function<void()> callback) {
    const AudioPropertiesSO* entry = AudioDatabase::GetAudioByAudioName(clipName);
    if (entry == nullptr) return 0;
    // The stored group volume scales the entry's own: 0.5 stored and 0.8 in the entry play at 0.4.
    return PlayEntry(entry, 128, false, true, StoredVolume(entry->collectionGroup, 1.f) * entry->volume, std::move(callback));
}

// Plays a clip that has no catalogue entry, so the settings are fixed here: SFX track, volume 0.6,
// spatial blend 1, distances 1 to 500, priority 128, no looping, and the clip cleared afterwards.
uint64_t ToolAudioManager::PlayAudioClip(std::shared_ptr<eng::AudioClip> clip) {
    if (!_aManager) return 0;
    return _aManager->PlayOneShotSound(ToString(ACollectionGroup::SFX), std::move(clip), Here(), 0.6f, 1.f, 1.f, 500.f, 128,
                                       false, true);
}

// Shared end of the looped sounds. Unlike PlayEntry it also refuses an entry without a clip, and
// it takes the entry's volume without the stored group volume.
uint64_t ToolAudioManager::PlayLoop(const AudioPropertiesSO* entry, bool forceAdditive) {
    if (entry == nullptr || !entry->clip || !_aManager) return 0;
    // A decrement of 0 or less is replaced by 0.1, so the manager is given a positive step; 0.25
    // is passed on as it is.
    return _aManager->PlayMusicWithLoop(ToString(entry->collectionGroup), entry->clip, Here(), entry->volume,
                                        entry->spatialBlend, entry->minDistance, entry->maxDistance, forceAdditive,
                                        entry->decrement > 0.f ? entry->decrement : 0.1f, entry->delay, entry->startTime);
}

uint64_t ToolAudioManager::PlaySoundWithLoopByName(const std::string& musicName, bool forceAdditive) {
    // The lookup result may be null; PlayLoop tests it before reading any field.
    return PlayLoop(AudioDatabase::GetAudioByAudioName(musicName), forceAdditive);
}

uint64_t ToolAudioManager::PlaySoundWithLoopByNameAndFolder(const std::string& folderName, const std::string& musicName,
                                                            bool forceAdditive) {
    return PlayLoop(AudioDatabase::GetAudioByFolderNameAndAudioName(folderName, musicName), forceAdditive);
}

// Passes audioToReplace on, so the manager can swap the new sound for one already playing. The
// volume given is the stored group volume alone; entry->volume is not used here.
uint64_t ToolAudioManager::PlayAdaptiveSound(const std::string& audioName, uint64_t audioToReplace) {
    const AudioPropertiesSO* entry = AudioDatabase::GetAudioByAudioName(audioName);
    if (entry == nullptr || !_aManager) return 0;
    return _aManager->PlayAdaptiveSound(ToString(entry->collectionGroup), entry->clip,
                                        StoredVolume(entry->collectionGroup, 1.f), entry->spatialBlend, entry->fadeExit,
                                        entry->startTime, entry->isLoop, audioToReplace);
}

// Takes an id that a play method returned; StopLoopedSound ends here as well.
void ToolAudioManager::StopAdaptiveSound(uint64_t audioId, float duration) {
    if (_aManager) _aManager->StopSound(audioId, duration, true);
}

void ToolAudioManager::StopMusic() {
    if (_aManager) _aManager->StopMusic();
}

// A name that is not playing is ignored silently, whereas StopCurrentSFXPlaying logs an error.
// With clearClip false the source keeps its clip and can be played again.
void ToolAudioManager::StopCurrentAudioPlaying(const std::string& audioName, bool clearClip) {
    if (!_aManager) return;
    if (eng::AudioSource* source = _aManager->GetAudioSourceOfCurrentAudioPlayingByName(audioName)) {
        source->Stop();
        if (clearClip) source->clip = nullptr;
    }
}

// Searches the manager's sound effects only and clears the clip without asking the caller.
void ToolAudioManager::StopCurrentSFXPlaying(const std::string& audioName) {
    if (!_aManager) return;
    eng::AudioSource* source = _aManager->GetAudioSourceOfCurrentSFXPlayingByName(audioName);
    if (source == nullptr) {
        eng::Log::Error("NO SFX NAMED " + audioName + " IS NOT PLAYING");
        return;
    }
    source->Stop();
    source->clip = nullptr;
}

// The fade is a routine run by this component, so the call returns before the volume has reached
// its target.
void ToolAudioManager::ChangeVolumeOfCurrentAudioPlaying(const std::string& audioName, bool isUpward, float volume,
                                                         float fadeTime) {
    if (!_aManager) return;
    if (eng::AudioSource* source = _aManager->GetAudioSourceOfCurrentAudioPlayingByName(audioName))
        StartRoutine(_aManager->ChangeVolumeByTime(isUpward, source, volume, fadeTime));
}

void ToolAudioManager::ChangeMusicWithInterpolation(const std::string& currentMusic, const std::string& newMusic,
                                                    float fadeTime) {
    if (_aManager) StartRoutine(_aManager->ChangeAudioWithInterpolation(currentMusic, newMusic, fadeTime));
}

// The volume is already in decibels and goes on unchanged; a 0..1 setting belongs in
// SetNormalizedVolumeLevelForTrack. Nothing is written to PlayerPrefs here.
void ToolAudioManager::SetVolumeLevelForTrack(ACollectionGroup group, float volume, float fadeTime) {
    if (_aManager) _aManager->SetTrackVolume(ToString(group), volume, fadeTime);
}

void ToolAudioManager::SetNormalizedVolumeLevelForTrack(ACollectionGroup group, float volume, float fadeTime) {
    SetVolumeLevelForTrack(group, NormalizedToDecibels(volume), fadeTime);
}

// Reads the saved setting and not the track, so it works without a manager. GetVolumeForTrack asks
// the track itself.
float ToolAudioManager::GetVolumeLevelForTrack(ACollectionGroup group) const { return StoredVolume(group, 0.f); }

// Without a manager the result is the MissingTrackVolume marker, which callers should test for
// before using it as a level.
float ToolAudioManager::GetVolumeForTrack(ACollectionGroup group) const {
    return _aManager ? _aManager->GetTrackVolume(ToString(group)) : AudioManager::MissingTrackVolume;
}

eng::AudioSource* ToolAudioManager::GetAudioSourceOfAudioPlayingByName(const std::string& audioName) const {
    return _aManager ? _aManager->GetAudioSourceOfCurrentAudioPlayingByName(audioName) : nullptr;
}

void ToolAudioManager::ResetAudioSourceWithAudioProperties(const std::string& audioName) {
    if (_aManager) _aManager->ResetAudioSourceWithAudioProperties(audioName);
}

// A result of 0 can also mean there is no manager, so it does not prove that the music is at its
// start.
float ToolAudioManager::GetCurrentTimeForMusic(const std::string& name) const {
    return _aManager ? _aManager->GetCurrentTimeOfMusic(name) : 0.f;
}

float ToolAudioManager::GetCurrentTimeForAdaptiveAudio(uint64_t id) const {
    return _aManager ? _aManager->GetCurrentTimeOfItem(id) : 0.f;
}

void ToolAudioManager::ChangeAudioObjectParentByName(const std::string& audioName, eng::GameObject* parent) {
    if (_aManager) _aManager->ChangeAudioObjectParentByName(audioName, parent);
}

// Needs a sound that is currently playing under this name, else returns null. The source comes
// back stopped, and the caller has to play it.
eng::AudioSource* ToolAudioManager::MoveToParent(const std::string& audioName, eng::GameObject* parent) {
    if (!_aManager) return nullptr;
    eng::AudioSource* source = _aManager->GetAudioSourceOfCurrentAudioPlayingByName(audioName);
    if (source == nullptr) return nullptr;
    source->Stop();   // the clip stays: the source is played again where it now hangs
    _aManager->ChangeAudioObjectParentByName(audioName, parent);
    return source;
}

// The sound is started first because MoveToParent finds its source among those playing. clearClip
// is false so that the clip is still on the source when the caller plays it again.
eng::AudioSource* ToolAudioManager::SetSFXAudioObjectInNewParent(const std::string& audioName, eng::GameObject* parent) {
    PlaySoundOneShotByName(audioName, false);
    return MoveToParent(audioName, parent);
}

// Works as the SFX variant does, but starts a loop, so the entry must also have a clip. Null comes
// back when no source plays under the name.
eng::AudioSource* ToolAudioManager::SetMusicAudioObjectInNewParent(const std::string& audioName, eng::GameObject* parent,
                                                                   bool forceAdditive) {
    PlaySoundWithLoopByName(audioName, forceAdditive);
    return MoveToParent(audioName, parent);
}

void ToolAudioManager::PlayNewParentedSound(const std::string& clipName) {
    if (_aManager) _aManager->PlayParentedSound(clipName);
}

uint64_t ToolAudioManager::PlayMusic(const std::string& name) {
    eng::Log::Error("'ToolAudioManager.PlayMusic(string)' is obsolete: 'Use PlaySoundWithLoopByName instead.'");
    return PlaySoundWithLoopByName(name, false);
}

// The collection key is ignored; the name alone selects the entry. The same holds for the overload
// below.
uint64_t ToolAudioManager::PlayLoopedSoundFromCollection(const std::string&, const std::string& name) {
    eng::Log::Error(
        "'ToolAudioManager.PlayLoopedSoundFromCollection(string, string)' is obsolete: 'Use PlaySoundWithLoopByName instead.'");
    return PlaySoundWithLoopByName(name, false);
}

uint64_t ToolAudioManager::PlayLoopedSoundFromCollection(ACollectionType, const std::string& name) {
    eng::Log::Error(
        "'ToolAudioManager.PlayLoopedSoundFromCollection(ACollectionType, string)' is obsolete: 'Use PlaySoundWithLoopByName "
        "instead.'");
    return PlaySoundWithLoopByName(name, false);
}

// The delayed value is passed on as the duration of the stop.
void ToolAudioManager::StopLoopedSound(uint64_t id, float delayed) {
    eng::Log::Error("'ToolAudioManager.StopLoopedSound(ulong, float)' is obsolete: 'Use StopAdaptiveSound instead.'");
    StopAdaptiveSound(id, delayed);
}

// Not the same playback as the one-argument PlaySFXByName: this one uses priority 128 and never
// loops, whatever the entry says. The collection type is ignored.
void ToolAudioManager::PlaySFXByName(ACollectionType, const std::string& name) {
    eng::Log::Error("'ToolAudioManager.PlaySFXByName(ACollectionType, string)' is obsolete: 'Use PlaySoundOneShotByName instead.'");
    PlaySoundOneShotByName(name, true);
}

void ToolAudioManager::PlaySoundFromCollection(const std::string&, const std::string& name) {
    eng::Log::Error("'ToolAudioManager.PlaySoundFromCollection(string, string)' is obsolete: 'Use PlaySoundOneShotByName instead.'");
    PlaySoundOneShotByName(name, true);
}

void ToolAudioManager::PlaySoundFromCollection(ACollectionType, const std::string& name) {
    eng::Log::Error(
        "'ToolAudioManager.PlaySoundFromCollection(ACollectionType, string)' is obsolete: 'Use PlaySoundOneShotByName instead.'");
    PlaySoundOneShotByName(name, true);
}

}  // namespace bm

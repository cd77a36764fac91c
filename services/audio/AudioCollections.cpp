/*
 * Finds audio clips and clip collections by index, by name, by type or at random, and gives a null
 * pointer rather than an error when there is no match.
 */
#include "services/audio/AudioCollections.h"

#include "platform/core/Random.h"

namespace bm {
namespace {

template <class K, class V>
V Lookup(const QuarnSerializableDictionary<K, V>& dictionary, const K& key) {
    const V* found = dictionary.Find(key);
    // A missing key gives a default value, which is a null pointer for the maps here, so callers
    // cannot tell it from a key stored with a null entry.
    return found != nullptr ? *found : V{};
}

}  // namespace

std::shared_ptr<eng::AudioClip> BaseAudioCollection::operator[](int index) const {
    if (index < 0 || index >= static_cast<int>(audioClips.size())) return nullptr;
    return audioClips[static_cast<size_t>(index)];
}

std::shared_ptr<eng::AudioClip> BaseAudioCollection::audioClip() const {
    if (audioClips.empty()) return nullptr;
    // Three clips make this Range(0, 3), whose upper end has to be exclusive for the index to stay
    // within 0 to 2.
    return audioClips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(audioClips.size())))];
}

std::shared_ptr<eng::AudioClip> BaseAudioCollection::clipByName(std::string_view name) const {
    if (name.empty()) return nullptr;
    // Null entries in the list are skipped.
    for (const auto& clip : audioClips)
        if (clip && clip->name == name) return clip;
    return nullptr;
}

std::shared_ptr<eng::AudioClip> MusicCollection::GetMusicByName(const std::string& name) const {
    return Lookup(musicCollection, name);
}

std::shared_ptr<AudioCollection> AudioCollectionManager::GetCollectionByName(ACollectionType type) const {
    return Lookup(_audioCollection, type);
}

std::shared_ptr<AudioCollection> AudioCollectionManager::GetAudioFromCollection(const std::string& key) const {
    return Lookup(audioCollectionsDictionary, key);
}

std::shared_ptr<eng::AudioClip> MusicCollectionManager::GetMusicByName(const std::string& name) const {
    return Lookup(_musicCollection, name);
}

}  // namespace bm

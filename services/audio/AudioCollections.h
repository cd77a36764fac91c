#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/tools/QuarnSerializableDictionary.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "services/audio/AudioDatabase.h"

namespace bm {

// The older clip collections. The game keeps them for its designers but plays nothing from them.
class BaseAudioCollection {
public:
    virtual ~BaseAudioCollection() = default;

    ACollectionGroup audioGroup = ACollectionGroup::MUSIC;
    float volume = 1.f;
    float spatialBlend = 1.f;
    int priority = 128;
    std::vector<std::shared_ptr<eng::AudioClip>> audioClips;

    // The clip at `index`; nothing for an empty list or an index outside it.
    std::shared_ptr<eng::AudioClip> operator[](int index) const;
    // A clip drawn uniformly from the list; nothing when it is empty.
    std::shared_ptr<eng::AudioClip> audioClip() const;
    // The first clip named exactly `name`; nothing for an empty list or name.
    std::shared_ptr<eng::AudioClip> clipByName(std::string_view name) const;
};

class AudioCollection : public BaseAudioCollection {};

class MusicCollection : public BaseAudioCollection {
public:
    QuarnSerializableDictionary<std::string, std::shared_ptr<eng::AudioClip>> musicCollection;
    std::shared_ptr<eng::AudioClip> GetMusicByName(const std::string& name) const;
};

class AudioCollectionManager : public eng::Component {
public:
    QuarnSerializableDictionary<ACollectionType, std::shared_ptr<AudioCollection>> _audioCollection;
    QuarnSerializableDictionary<std::string, std::shared_ptr<AudioCollection>> audioCollectionsDictionary;

    std::shared_ptr<AudioCollection> GetCollectionByName(ACollectionType type) const;
    std::shared_ptr<AudioCollection> GetAudioFromCollection(const std::string& key) const;
};

class MusicCollectionManager : public eng::Component {
public:
    QuarnSerializableDictionary<std::string, std::shared_ptr<eng::AudioClip>> _musicCollection;
    std::shared_ptr<eng::AudioClip> GetMusicByName(const std::string& name) const;
};

}  // namespace bm

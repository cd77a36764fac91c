#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"
#include "platform/engine/Component.h"

namespace eng {

// A sound of known length. Loaded by resource path (LoadClip); its name is the file's stem.
struct AudioClip {
    std::string name;
    float length = 0.f;   // seconds
};
void from_json(const Json& json, AudioClip& clip);

// One channel strip of a mixer; sources send to it.
struct AudioMixerGroup {
    std::string name;
};

// Groups in declaration order and exposed parameters in decibels, by resource path:
//   {"groups": ["Master", "SFX", "MUSIC"], "exposedParameters": {"SFX": 0, "MUSIC": 0}}
// Parameters are not clamped; a name that is not exposed is refused.
class AudioMixer {
public:
    std::string name;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups;

    // Groups whose name contains `subPath` (every group for the empty text), in declaration order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    void Expose(std::string parameter, float decibels) { exposed[std::move(parameter)] = decibels; }

private:
    std::map<std::string, float, std::less<>> exposed;
};
void from_json(const Json& json, AudioMixer& mixer);

// The clip at `path` with its name set from the path; nullptr (and a log line) when missing.
std::shared_ptr<AudioClip> LoadClip(std::string_view path);

// Plays a clip into a mixer group. Playback time advances in the source's update by the unscaled
// frame time times pitch (the game's time scale does not slow sound); a clip that does not loop stops
// at its end, a looping one wraps. Playing on an inactive object warns and does nothing; deactivating
// stops the sound.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    float volume = 1.f;
    float pitch = 1.f;
    float spatialBlend = 0.f;
    float minDistance = 1.f;
    float maxDistance = 500.f;
    int priority = 128;
    bool loop = false;
    bool playOnAwake = false;
    float time = 0.f;   // seconds into the clip

    void Play();
    void Stop();
    bool isPlaying() const { return playing; }
    int playCount() const { return plays; }   // how many times Play started the clip

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool playing = false;
    int plays = 0;
};

// Where the scene hears from; sound distances are measured from its transform. `volume` is the
// master volume of everything heard (0 mutes the game, as while a video plays).
class AudioListener : public Component {
public:
    static inline float volume = 1.f;
};

}  // namespace eng

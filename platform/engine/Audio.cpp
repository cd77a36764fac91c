/*
 * Reads clips and mixers from JSON and models playback by counting time. A source goes from Play
 * through Update, which advances the time while it plays, to Stop, where disabling and the natural
 * end of a clip also lead. Mixer parameters must be exposed before they can be set or read; a miss
 * is reported as false.
 */
#include "platform/engine/Audio.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("eng::AudioListener", [] { eng::AudioListener::volume = 1.f; });

}  // namespace

namespace eng {

void from_json(const Json& json, AudioClip& clip) {
    if (!json.is_object() || !json.contains("length") || !json["length"].is_number())
        throw std::invalid_argument("an audio clip has a \"length\"");
    clip.length = json["length"].get<float>();
    // A name of another JSON type is ignored instead of failing the read; LoadClip then fills it
    // from the path.
    if (const auto it = json.find("name"); it != json.end() && it->is_string()) clip.name = it->get<std::string>();
}

void from_json(const Json& json, AudioMixer& mixer) {
    if (!json.is_object() || !json.contains("groups") || !json["groups"].is_array())
        throw std::invalid_argument("a mixer lists its \"groups\"");
    for (const Json& g : json["groups"]) mixer.groups.push_back(std::make_shared<AudioMixerGroup>(AudioMixerGroup{g.get<std::string>()}));
    if (const auto it = json.find("exposedParameters"); it != json.end() && it->is_object())
        for (const auto& [param, value] : it->items()) mixer.Expose(param, value.get<float>());
    if (const auto it = json.find("name"); it != json.end() && it->is_string()) mixer.name = it->get<std::string>();
}

std::shared_ptr<AudioClip> LoadClip(std::string_view path) {
    std::shared_ptr<AudioClip> clip = Resources::Load<AudioClip>(path);
    // A name given in the JSON wins; only an empty one is taken from the text after the last
    // slash, so "Sounds/Door" becomes "Door".
    if (clip && clip->name.empty()) {
        const size_t slash = path.rfind('/');
        clip->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
    return clip;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : groups)
        if (g->name.find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const auto it = exposed.find(parameter);
    if (it == exposed.end()) return false;
    it->second = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const auto it = exposed.find(parameter);
    // On a miss the caller's `decibels` keeps its old value.
    if (it == exposed.end()) return false;
    decibels = it->second;
    return true;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source", gameObject() ? gameObject()->name : std::string());
        return;
    }
    // The time is left alone here, since Stop does the rewinding. Without a clip the source ends
    // up not playing and the count stays.
    playing = clip != nullptr;
    if (playing) ++plays;
}

void AudioSource::Stop() {
    playing = false;
    time = 0.f;
}

void AudioSource::Update() {
    if (!playing || !clip) return;
    time += Time::UnscaledDeltaTime() * pitch;
    if (time < clip->length) return;
    // Carries the overshoot into the next round: a clip of 2 seconds at time 2.5 goes on from 0.5.
    // The length test keeps fmod from a zero divisor, which would make the time NaN; a looping
    // clip of no length stops instead.
    if (loop && clip->length > 0.f) time = std::fmod(time, clip->length);
    else Stop();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace eng

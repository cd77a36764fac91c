#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/RecordJson.h"
#include "platform/engine/Audio.h"

namespace bm {

// The mixer track an entry plays on; the name is also the preference key of the group's volume.
enum class ACollectionGroup { SFX = 0, MUSIC = 1 };
const char* ToString(ACollectionGroup group);

// The key of the older per-kind clip collections.
enum class ACollectionType { Miaus = 0, SFX = 1 };

struct AudioFoldersSO;

// One catalogue entry: a clip (by resource path) and how it is played.
struct AudioPropertiesSO {
    int32_t id = 0;
    int32_t localID = 0;
    std::string uniqueID;
    std::string dataName;
    float volume = 1.f;
    float fadeTime = 0.f;
    float duration = 0.f;
    std::string audioClip;   // resource path of the clip
    std::array<float, 3> audioPosition{};
    float spatialBlend = 0.f;
    float pitch = 1.f;
    float decrement = 0.1f;
    float delay = 0.f;
    float startTime = 0.f;
    bool isLoop = false;
    int32_t priority = 128;
    bool fadeExit = false;
    float minDistance = 1.f;
    float maxDistance = 500.f;
    ACollectionGroup collectionGroup = ACollectionGroup::SFX;

    // Resolved when the catalogue loads.
    std::shared_ptr<eng::AudioClip> clip;
    const AudioFoldersSO* parentFolder = nullptr;

    const std::shared_ptr<eng::AudioClip>& AudioClip() const { return clip; }
};
ENG_RECORD(AudioPropertiesSO, id, localID, uniqueID, dataName, volume, fadeTime, duration, audioClip, audioPosition,
           spatialBlend, pitch, decrement, delay, startTime, isLoop, priority, fadeExit, minDistance, maxDistance,
           collectionGroup);

struct AudioFoldersSO {
    int32_t id = 0;
    std::string uniqueID;
    std::string dataName;
    std::vector<AudioPropertiesSO> audios;
};
ENG_RECORD(AudioFoldersSO, id, uniqueID, dataName, audios);

// Where the catalogue lives.
struct AudioManagerSystemPath {
    static constexpr const char* Folder = "AudioManager";
    static constexpr const char* AssetName = "AudioDatabase";
    static constexpr const char* Extension = ".asset";
    static constexpr const char* AudioManagerPath = "Assets/Resources/AudioManager/";
    static std::string ResourcePath() { return std::string(Folder) + "/" + AssetName; }
    static std::string ProjectPath() { return std::string("Assets/Resources/") + Folder + "/" + AssetName + Extension; }
};

// The catalogue of every sound the game plays by name, loaded on first use. Main thread.
class AudioDatabase {
public:
    std::vector<AudioFoldersSO> audioFolders;

    // The catalogue; while it cannot be loaded each call logs one line and answers nothing.
    static std::shared_ptr<const AudioDatabase> AssetInstance();
    static std::vector<const AudioFoldersSO*> GetAllFolders();
    static std::vector<const AudioPropertiesSO*> GetAllAudios();
    // Entry names match in any letter case; the first folder, then the first entry, wins.
    static const AudioPropertiesSO* GetAudioByAudioName(std::string_view name);
    static const AudioPropertiesSO* GetAudioByFolderNameAndAudioName(std::string_view folderName, std::string_view audioName);
    // These compare the clip's own name, exactly.
    static bool AudioExistsByName(std::string_view audioName);
    static bool AudioExistsByFolderAndAudioName(std::string_view folderName, std::string_view audioName);

    static void ResetForTests();   // forgets the loaded catalogue
};
ENG_RECORD(AudioDatabase, audioFolders);

}  // namespace bm

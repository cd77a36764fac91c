/*
 * Loads the audio catalogue once, keeps it for the whole process and answers lookups of folders
 * and entries in it. Each query goes through AssetInstance, which builds the catalogue on first
 * use. The raw pointers handed out point into that shared copy, so they hold only while it is
 * alive.
 */
#include "services/audio/AudioDatabase.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Resources.h"

namespace {

// Tests start from the state a new process has.
[[maybe_unused]] const bool processStateReset =
    eng::ProcessState::AddReset("bm::AudioDatabase", [] { bm::AudioDatabase::ResetForTests(); });

}  // namespace

namespace bm {
namespace {

std::shared_ptr<AudioDatabase>& Held() {
    // A static inside the function is built on first use, so it is ready even if called while
    // other globals are still being set up.
    static std::shared_ptr<AudioDatabase> held;
    return held;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first, because std::equal reads as many characters from b as a has. The
    // casts matter too: std::tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool ClipNamed(const AudioPropertiesSO& entry, std::string_view name) { return entry.clip && entry.clip->name == name; }

}  // namespace

const char* ToString(ACollectionGroup group) { return group == ACollectionGroup::MUSIC ? "MUSIC" : "SFX"; }

std::shared_ptr<const AudioDatabase> AudioDatabase::AssetInstance() {
    if (Held()) return Held();
    // A failed load is not remembered, so the next query tries again, while the report is made
    // through ReportOnce.
    std::shared_ptr<AudioDatabase> loaded = eng::Resources::Load<AudioDatabase>(AudioManagerSystemPath::ResourcePath());
    if (!loaded) {
        eng::Resources::ReportOnce(AudioManagerSystemPath::ResourcePath(),
                                   std::string(AudioManagerSystemPath::AssetName) + " doesn't exist in " + AudioManagerSystemPath::ProjectPath());
        return nullptr;
    }
    // A private copy: the clips and folder links are filled in here, whatever else loaded the record.
    auto catalogue = std::make_shared<AudioDatabase>(*loaded);
    for (AudioFoldersSO& folder : catalogue->audioFolders)
        for (AudioPropertiesSO& entry : folder.audios) {
            // The link must be set on the copy, as one copied from the loaded record would point
            // to that record's folder. It stays valid because the folder list is not changed
            // afterwards.
            entry.parentFolder = &folder;
            if (!entry.audioClip.empty()) entry.clip = eng::LoadClip(entry.audioClip);
        }
    Held() = std::move(catalogue);
    return Held();
}

// Pointers from earlier queries dangle after this unless the caller still holds the pointer from
// AssetInstance.
void AudioDatabase::ResetForTests() { Held().reset(); }

std::vector<const AudioFoldersSO*> AudioDatabase::GetAllFolders() {
    std::vector<const AudioFoldersSO*> out;
    if (const auto db = AssetInstance())
        for (const AudioFoldersSO& folder : db->audioFolders) out.push_back(&folder);
    return out;
}

std::vector<const AudioPropertiesSO*> AudioDatabase::GetAllAudios() {
    std::vector<const AudioPropertiesSO*> out;
    for (const AudioFoldersSO* folder : GetAllFolders())
        for (const AudioPropertiesSO& entry : folder->audios) out.push_back(&entry);
    return out;
}

const AudioPropertiesSO* AudioDatabase::GetAudioByAudioName(std::string_view name) {
    if (name.empty()) return nullptr;
    const auto db = AssetInstance();
    if (!db) return nullptr;
    for (const AudioFoldersSO& folder : db->audioFolders)
        for (const AudioPropertiesSO& entry : folder.audios)
            if (SameIgnoringCase(entry.dataName, name)) return &entry;
    eng::Log::Error("Audio " + std::string(name) + " doesn't exist");
    return nullptr;
}

const AudioPropertiesSO* AudioDatabase::GetAudioByFolderNameAndAudioName(std::string_view folderName,
                                                                         std::string_view audioName) {
    if (folderName.empty() || audioName.empty()) return nullptr;
    const auto db = AssetInstance();
    if (!db) return nullptr;
    for (const AudioFoldersSO& folder : db->audioFolders) {
        // The search goes on past a folder that matches but lacks the entry, so two folders with
        // the same name are both searched.
        if (!SameIgnoringCase(folder.dataName, folderName)) continue;
        for (const AudioPropertiesSO& entry : folder.audios)
            if (SameIgnoringCase(entry.dataName, audioName)) return &entry;
    }
    eng::Log::Error("AudioFolder " + std::string(folderName) + " or AudioName " + std::string(audioName) + " doesn't exist");
    return nullptr;
}

bool AudioDatabase::AudioExistsByName(std::string_view audioName) {
    if (audioName.empty()) return false;
    const auto all = GetAllAudios();
    // This compares the clip's own name, with exact case, not the entry's dataName. An entry
    // "Click" with a clip "click_01" is found by GetAudioByAudioName("click"), yet here only
    // "click_01" gives true.
    return std::any_of(all.begin(), all.end(), [&](const AudioPropertiesSO* e) { return ClipNamed(*e, audioName); });
}

bool AudioDatabase::AudioExistsByFolderAndAudioName(std::string_view folderName, std::string_view audioName) {
    if (folderName.empty() || audioName.empty()) return false;
    for (const AudioFoldersSO* folder : GetAllFolders()) {
        // The folder name ignores case while the clip name below must match exactly. A miss
        // returns false without logging an error.
        if (!SameIgnoringCase(folder->dataName, folderName)) continue;
        for (const AudioPropertiesSO& entry : folder->audios)
            if (ClipNamed(entry, audioName)) return true;
    }
    return false;
}

}  // namespace bm

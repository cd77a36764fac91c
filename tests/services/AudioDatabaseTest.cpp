/*
 * Checks the static audio catalogue against a small JSON file and clip files written to a
 * temporary folder. The fixture points the resource loader at that folder, and the first query in
 * a test makes the database read the catalogue. Lookups that return an entry go by its data name
 * in any case, while existence checks go by exact clip name. A captured log shows which misses are
 * reported as errors.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "services/audio/AudioDatabase.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::AudioDatabase;

// Two folders named "UI" and a "Music" folder; "Pop" exists in the first "UI" and in "Music".
constexpr const char* kCatalogue = R"({"audioFolders": [
  {"id": 1, "dataName": "UI", "audios": [
     {"dataName": "Pop", "audioClip": "Clips/pop_ui", "volume": 0.5},
     {"dataName": "Click", "audioClip": "Clips/click"}]},
  {"id": 2, "dataName": "Music", "audios": [
     {"dataName": "Pop", "audioClip": "Clips/pop_music", "collectionGroup": 1, "isLoop": true},
     {"dataName": "Theme", "audioClip": "Clips/theme", "collectionGroup": 1}]},
  {"id": 3, "dataName": "ui", "audios": [
     {"dataName": "Swoosh", "audioClip": "Clips/swoosh"}]}]})";

// The database and the resource loader keep static state, so it is cleared on both sides of each
// test.
class AudioCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDatabase::ResetForTests();
        // The clip files hold only a length, so the names the tests expect, such as "pop_ui", come
        // from the file names.
        for (const char* clip : {"pop_ui", "click", "pop_music", "theme", "swoosh"})
            eng::test::WriteFile(dir.path() / "Clips" / (std::string(clip) + ".json"), R"({"length": 1})");
        eng::test::WriteFile(dir.path() / "AudioManager/AudioDatabase.json", kCatalogue);
        eng::Resources::SetDataRoot(dir.path());
        // Drops resources loaded earlier, so that lookups read from the new data root.
        eng::Resources::UnloadAll();
        log = eng::LogCapture::Start();
    }
    void TearDown() override {
        log->Stop();
        AudioDatabase::ResetForTests();
        eng::Resources::UnloadAll();
    }
    eng::test::TempDir dir{"bm-audio-db"};
    std::shared_ptr<eng::LogCapture> log;
};

TEST_F(AudioCatalogue, NamesMatchInAnyCaseAndTheEarlierFolderWins) {
    // Two entries match "pOP", one in folder 1 and one in folder 2. Catalogue order decides,
    // giving pop_ui.
    const bm::AudioPropertiesSO* pop = AudioDatabase::GetAudioByAudioName("pOP");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->clip->name, "pop_ui");
    EXPECT_FLOAT_EQ(pop->volume, 0.5f);
    EXPECT_EQ(pop->parentFolder->dataName, "UI");
    EXPECT_EQ(pop->priority, 128);   // defaults for what the designers left out
    EXPECT_FLOAT_EQ(pop->maxDistance, 500.f);
    // Naming the folder skips the earlier "Pop" in "UI" and reaches the one in "Music".
    EXPECT_EQ(AudioDatabase::GetAudioByFolderNameAndAudioName("music", "POP")->clip->name, "pop_music");
    EXPECT_EQ(AudioDatabase::GetAudioByFolderNameAndAudioName("Music", "Pop")->collectionGroup, bm::ACollectionGroup::MUSIC);
}

TEST_F(AudioCatalogue, EveryFolderOfTheNameIsSearchedInOrder) {
    // "UI" matches folders 1 and 3 regardless of case. Folder 1 holds only Pop and Click, so the
    // search has to go on to folder 3.
    const bm::AudioPropertiesSO* swoosh = AudioDatabase::GetAudioByFolderNameAndAudioName("UI", "Swoosh");
    ASSERT_NE(swoosh, nullptr);
    EXPECT_EQ(swoosh->parentFolder->id, 3);
}

TEST_F(AudioCatalogue, MissingNamesAreReportedWithTheirMessages) {
    EXPECT_EQ(AudioDatabase::GetAudioByAudioName("Thunder"), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Audio Thunder doesn't exist"), 1);
    EXPECT_EQ(AudioDatabase::GetAudioByFolderNameAndAudioName("UI", "Theme"), nullptr);   // only in "Music"
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "AudioFolder UI or AudioName Theme doesn't exist"), 1);
    // Empty names return null without a message, so the error total stays at the two misses above.
    EXPECT_EQ(AudioDatabase::GetAudioByAudioName(""), nullptr);
    EXPECT_EQ(AudioDatabase::GetAudioByFolderNameAndAudioName("", "Pop"), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 2);
}

TEST_F(AudioCatalogue, ExistenceChecksCompareTheClipNameExactly) {
    EXPECT_TRUE(AudioDatabase::AudioExistsByName("pop_music"));
    EXPECT_FALSE(AudioDatabase::AudioExistsByName("POP_MUSIC"));
    EXPECT_FALSE(AudioDatabase::AudioExistsByName("Pop"));   // an entry name, not a clip name
    EXPECT_TRUE(AudioDatabase::AudioExistsByFolderAndAudioName("ui", "swoosh"));
    // The clip "click" exists, but only in folder 1, so the folder name does limit the check.
    EXPECT_FALSE(AudioDatabase::AudioExistsByFolderAndAudioName("Music", "click"));
    EXPECT_FALSE(AudioDatabase::AudioExistsByName(""));
    // Unlike the getters, an existence check that finds nothing logs no error.
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

TEST_F(AudioCatalogue, AllEntriesComeFolderByFolder) {
    const auto all = AudioDatabase::GetAllAudios();
    // The folders hold 2, 2 and 1 entries, so index 2 is the first in "Music" and index 4 the only
    // one in the third folder.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0]->dataName, "Pop");
    EXPECT_EQ(all[2]->clip->name, "pop_music");
    EXPECT_EQ(all[4]->dataName, "Swoosh");
    EXPECT_EQ(AudioDatabase::GetAllFolders().size(), 3u);
}

TEST_F(AudioCatalogue, AMissingCatalogueIsReportedOnceAndLoadedOnceItExists) {
    // Removing the file here works because the fixture has not queried the database yet, so
    // nothing is loaded.
    std::filesystem::remove(dir.path() / "AudioManager/AudioDatabase.json");
    EXPECT_EQ(AudioDatabase::GetAudioByAudioName("Pop"), nullptr);
    EXPECT_FALSE(AudioDatabase::AudioExistsByName("pop_ui"));
    // One line for the one missing file, however many calls look for it.
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "\"AudioManager/AudioDatabase\""), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Audio Pop doesn't exist"), 0);
    eng::test::WriteFile(dir.path() / "AudioManager/AudioDatabase.json", kCatalogue);
    // No reset comes between the failed lookups and this one, so a failed load must not be kept as
    // an empty catalogue.
    EXPECT_NE(AudioDatabase::GetAudioByAudioName("Pop"), nullptr);
}

}  // namespace

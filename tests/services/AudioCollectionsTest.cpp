/*
 * Checks how the audio collections answer lookups by position, by name, by random draw and by key.
 * Hits are expected to return the stored object itself or a clip with the expected name, and the
 * misses tried here return null. Name and string-key matching is case-sensitive, as the "B" and
 * "UI" lookups show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "services/audio/AudioCollections.h"

namespace {

std::shared_ptr<eng::AudioClip> Clip(const char* name) {
    return std::make_shared<eng::AudioClip>(eng::AudioClip{name, 1.f});
}

TEST(OlderAudioCollections, GiveClipsByPositionNameAndChance) {
    bm::BaseAudioCollection collection;
    // With no clips there is no valid index, so both the position lookup and the random draw must
    // return null.
    EXPECT_EQ(collection[0], nullptr);
    EXPECT_EQ(collection.audioClip(), nullptr);
    collection.audioClips = {Clip("a"), Clip("b"), Clip("b")};
    EXPECT_EQ(collection[1]->name, "b");
    EXPECT_EQ(collection[3], nullptr);
    EXPECT_EQ(collection[-1], nullptr);
    EXPECT_EQ(collection.clipByName("b"), collection.audioClips[1]);   // the first of that name
    EXPECT_EQ(collection.clipByName("B"), nullptr);
    EXPECT_EQ(collection.clipByName(""), nullptr);
    // The fixed seed makes the 60 draws repeatable. The set compares pointers, so the two clips
    // named "b" count separately and the full result is 3, not 2.
    eng::Random::InitState(7);
    std::set<std::shared_ptr<eng::AudioClip>> drawn;
    for (int i = 0; i < 60; ++i) drawn.insert(collection.audioClip());
    EXPECT_EQ(drawn.size(), 3u);   // every clip can come up
}

TEST(OlderAudioCollections, MusicAndManagersLookUpByKey) {
    bm::MusicCollection music;
    music.musicCollection.Add("day", Clip("day_theme"));
    EXPECT_EQ(music.GetMusicByName("day")->name, "day_theme");
    EXPECT_EQ(music.GetMusicByName("night"), nullptr);

    eng::Engine engine;
    eng::GameObject* go = eng::GameObject::Create("Collections");
    auto* collections = go->AddComponent<bm::AudioCollectionManager>();
    auto effects = std::make_shared<bm::AudioCollection>();
    // One collection is stored under an enum key and a string key, so both lookups must return the
    // same pointer.
    collections->_audioCollection.Add(bm::ACollectionType::SFX, effects);
    collections->audioCollectionsDictionary.Add("ui", effects);
    EXPECT_EQ(collections->GetCollectionByName(bm::ACollectionType::SFX), effects);
    EXPECT_EQ(collections->GetCollectionByName(bm::ACollectionType::Miaus), nullptr);
    EXPECT_EQ(collections->GetAudioFromCollection("ui"), effects);
    EXPECT_EQ(collections->GetAudioFromCollection("UI"), nullptr);
    auto* themes = go->AddComponent<bm::MusicCollectionManager>();
    themes->_musicCollection.Add("day", music.GetMusicByName("day"));
    EXPECT_EQ(themes->GetMusicByName("day")->name, "day_theme");
    EXPECT_EQ(themes->GetMusicByName("dusk"), nullptr);
}

}  // namespace

/*
 * Runs the planting activity from the seed button to the reaped plant and checks what each stage
 * does to the seed count, the coins, the patches, the state machine and the saved list. A test
 * sets the owned seeds or the saved text first, then calls Open, because the scene reads the saved
 * list as it loads. DropDaisy and Water carry a seed through its two stages, and the tests then
 * look at the scene, the inventory and the log. The later tests cover closing the scene, the water
 * can, and patches and seeds on their own.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "activities/inroom/PlantingActivity.h"
#include "activities/inroom/WorldPlanting.h"
#include "economy/quests/Quest.h"
#include "framework/save/PersistentVariable.h"
#include "partner/controller/WaterCan.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tween.h"
#include "tests/activities/inroom/InRoomTestSupport.h"

namespace bm::test {
namespace {

// The tests use this handle both to read what the scene saved and to put a saved list in place
// before Open.
const PersistentVariable<std::string> kPlanted{"27fba3d5-503f-4dfe-a6b8-7f915cc1a2d6", "User", "DELETEGardeningSaveData"};
// One entry exactly as the scene writes it. Saved text is compared as a whole string, so the field
// order and the lack of spaces matter.
constexpr const char* kDaisyOnPatch0 = R"({"plantUniqueId":"rec-roomplant-daisy","plantName":"Daisy","dirtyPatchIndex":0})";

// The planting built as its scene load builds it: four patches, the game's seeds DaisySeed (5
// coins, grows a daisy) and TulipSeed (earned with a video), none owned.
class PlantingWorld : public InRoomWorld {
protected:
    // The scene builder is registered by name before a test can ask navigation for it. Both seeds
    // start at 0, so a tap takes the buying or video path unless the test sets an amount. The log
    // is cleared last, so counts cover only what the test itself causes.
    void SetUp() override {
        InRoomWorld::SetUp();
        eng::SceneManager::RegisterScene(TempGardeningActivityController::SceneName, -1, [](eng::Scene&) { BuildPlantingScene(); });
        SetOwned("seed-daisy", 0);
        SetOwned("seed-tulip", 0);
        log->Clear();
    }

    bool Open() { return OpenScene(TempGardeningActivityController::SceneName, scene); }
    SeedButton* ButtonOf(const std::string& name) const {
        // The list holds general buttons, so the cast leaves out those that aren't seed buttons,
        // and a seed button without data is passed over. An unknown name gives null.
        for (const eng::Ref<TuftButton>& b : scene->UiController()->consumableButtons)
            if (auto* seed = dynamic_cast<SeedButton*>(b.Get()); seed != nullptr && seed->Data() && seed->Data()->name == name) return seed;
        return nullptr;
    }
    // True means the button took the press, not that a seed was dropped: a press refused for want
    // of a free patch, or made while watering, also returns true. Tests must check the patch or
    // the amount as well.
    bool Tap(const std::string& name) {
        SeedButton* button = ButtonOf(name);
        return button != nullptr && button->Press();
    }
    // Valid for 0 to 3, one index for each of the four patches.
    WorldInteractiveDirtPatch* Patch(int i) const { return scene->dirtPatches[static_cast<size_t>(i)]; }
    State* Current() const { return scene->StateMachine()->CurrentState(); }
    // Drops a daisy seed and waits until its packet can be tapped.
    WorldInteractiveSeed* DropDaisy(int patch) {
        if (!Tap("DaisySeed")) return nullptr;
        // The seed belongs to the patch as soon as the tap returns, but it can't be tapped until
        // it becomes available some steps later.
        WorldInteractiveSeed* seed = Patch(patch)->Seed();
        if (seed == nullptr || !engine->StepUntil([seed] { return seed->IsAvailable(); }, 40)) return nullptr;
        return seed;
    }
    // Waters the seed until its plant is grown and the planting is idle again.
    WorldInteractivePlant* Water(WorldInteractiveSeed& seed, int patch) {
        seed.Consume();
        if (Current() != scene->WateringState()) return nullptr;
        if (!engine->StepUntil([this] { return Current() == scene->IdleState(); }, 300)) return nullptr;
        return Patch(patch)->Plant();
    }

    // Null until Open finds the controller. It is destroyed when the scene closes, so tests don't
    // read through it after GoMainRoom has settled.
    TempGardeningActivityController* scene = nullptr;
};

TEST_F(PlantingWorld, ASeedIsDroppedSpentWateredIntoAPlantAndListed) {
    SetOwned("seed-daisy", 3);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(scene->arrowPointerTransform->gameObject()->ActiveSelf());
    // Progress is compared with this starting value, so the check holds whatever the quest already
    // counted.
    const int planted = daily.Progress(Quest::Plant1Seed);
    WorldInteractiveSeed* seed = DropDaisy(0);
    ASSERT_NE(seed, nullptr);
    EXPECT_EQ(Item("seed-daisy")->GetAmount(), 2);
    EXPECT_EQ(ButtonOf("DaisySeed")->Amount(), 2);
    EXPECT_FALSE(Patch(0)->IsAvailable());
    // The selection moves to the next free patch as soon as a seed takes the current one, without
    // a tap from the player.
    EXPECT_EQ(scene->SelectedPatch(), Patch(1));
    WorldInteractivePlant* plant = Water(*seed, 0);
    ASSERT_NE(plant, nullptr);
    EXPECT_TRUE(plant->IsAvailable());
    EXPECT_EQ(plant->Data()->name, "Daisy");
    EXPECT_EQ(Patch(0)->Seed(), nullptr);
    EXPECT_EQ(seed->transform().parent(), scene->enqueuePoint);   // back in its pool
    EXPECT_EQ(daily.Progress(Quest::Plant1Seed), planted + 1);
    // The saved list holds only the grown plant, and it is written by the time the scene is idle
    // again.
    EXPECT_EQ(kPlanted.Value(), std::string(R"({"version":"1.1","plants":[)") + kDaisyOnPatch0 + "]}");
    EXPECT_EQ(Item("seed-daisy")->GetAmount(), 2);   // spent once
}

TEST_F(PlantingWorld, TwoQuickSeedsTakeTwoPatchesAndAFullRowRefusesTheNext) {
    SetOwned("seed-daisy", 9);
    ASSERT_TRUE(Open());
    // No engine step lies between the two taps, so the second seed finds patch 1 only if the first
    // took patch 0 at once and not when its drop ended.
    ASSERT_TRUE(Tap("DaisySeed"));
    ASSERT_TRUE(Tap("DaisySeed"));
    ASSERT_NE(Patch(0)->Seed(), nullptr);
    ASSERT_NE(Patch(1)->Seed(), nullptr);
    EXPECT_NE(Patch(0)->Seed(), Patch(1)->Seed());
    ASSERT_TRUE(Tap("DaisySeed"));
    ASSERT_TRUE(Tap("DaisySeed"));
    EXPECT_FALSE(scene->IsThereAnyDirtPatchAvailable());
    EXPECT_FALSE(scene->arrowPointerTransform->gameObject()->ActiveSelf());
    // Four of the nine seeds were spent, one for each patch, which leaves 5.
    EXPECT_EQ(Item("seed-daisy")->GetAmount(), 5);
    // Earlier button movement is given a second to finish, so the position read next is the true
    // rest position that the shake must return to.
    engine->StepFor(1.0);
    eng::RectTransform* container = ButtonOf("DaisySeed")->containerRectTransform;
    ASSERT_NE(container, nullptr);
    const eng::Vector2 rest = container->anchoredPosition;
    // The fifth press is accepted but finds no patch: it plays the wrong-action cue and the amount
    // stays at 5.
    ASSERT_TRUE(Tap("DaisySeed"));
    EXPECT_TRUE(Playing("MENU_CLOSE"));
    EXPECT_EQ(Item("seed-daisy")->GetAmount(), 5);
    engine->StepFor(0.05);   // within the shake's first swing, to the left
    EXPECT_LT(container->anchoredPosition.x, rest.x);
    EXPECT_FLOAT_EQ(container->anchoredPosition.y, rest.y);
    engine->StepFor(0.5);
    EXPECT_FLOAT_EQ(container->anchoredPosition.x, rest.x);
}

TEST_F(PlantingWorld, ASeedBoughtFromTheStoreGoesIntoTheRoomAndTheButtonShowsTheBuyLookAgain) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Tap("DaisySeed"));
    // The seed costs 5 of the 100 coins. The bought seed is planted by the same tap, so the owned
    // amount ends at 0 and the button offers to buy again.
    EXPECT_EQ(Soft(), 95);
    EXPECT_NE(Patch(0)->Seed(), nullptr);
    EXPECT_EQ(Item("seed-daisy")->GetAmount(), 0);
    EXPECT_TRUE(ButtonOf("DaisySeed")->buyLabel->ActiveSelf());
    EXPECT_EQ(recorder->Count("Seed_Item_Purchased"), 1);
}

TEST_F(PlantingWorld, AVideoSeedAsksForItsPlacementAndReportsTheAd) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Tap("TulipSeed"));
    // The facade records its calls as text; the last one must name the placement.
    EXPECT_EQ(eng::AdMediation::Calls().back(), "showRewardedVideo Consumable_BuySeed");
    // The seed arrives only once the video has been answered, so the patch is checked after this
    // wait.
    PlayVideo();
    const EventRecorder::Sent* ad = recorder->Last("Ad_Watched");
    ASSERT_NE(ad, nullptr);
    EXPECT_NE(std::find(ad->data.begin(), ad->data.end(), std::make_pair(std::string("Ad_Name"), std::string("BuySeed"))), ad->data.end());
    EXPECT_NE(std::find(ad->data.begin(), ad->data.end(), std::make_pair(std::string("Reward"), std::string("TulipSeed"))), ad->data.end());
    EXPECT_NE(Patch(0)->Seed(), nullptr);
    EXPECT_EQ(Item("seed-tulip")->GetAmount(), 0);   // given by the video, then planted
}

TEST_F(PlantingWorld, ReapingPaysOnlyForAListedPlantOnceAndRemovesTheLastMatch) {
    SetOwned("seed-daisy", 2);
    ASSERT_TRUE(Open());
    WorldInteractiveSeed* seed = DropDaisy(0);
    ASSERT_NE(seed, nullptr);
    WorldInteractivePlant* plant = Water(*seed, 0);
    ASSERT_NE(plant, nullptr);
    const PlantIdentity tulip{"rec-roomplant-tulip", "Tulip", 2};
    // A reference to the scene's own list, so the edits below change what reaping will search.
    auto& listed = scene->gardeningSaveData.plants;
    listed.insert(listed.begin(), tulip);
    // The list is now daisy, tulip, daisy, with equal daisies at both ends. Reaping must take the
    // last one, leaving daisy, tulip; removing the first match would leave tulip, daisy.
    listed.insert(listed.begin(), listed.back());   // the same plant and patch listed first too
    const int before = Soft();
    plant->OnTap();
    // The second tap comes before any step, so the plant has to refuse it at once for the reward
    // of 20 to be paid a single time.
    plant->OnTap();
    engine->StepFor(1.0);
    EXPECT_EQ(Soft(), before + 20);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].plantUniqueId, "rec-roomplant-daisy");
    EXPECT_EQ(listed[1].plantUniqueId, "rec-roomplant-tulip");
    EXPECT_TRUE(Patch(0)->IsAvailable());
    EXPECT_EQ(eng::GameObject::FindObjectOfType<WorldInteractivePlant>(), nullptr);

    // The selection had moved on when the first seed was dropped, so patch 0 must be chosen again
    // or the next seed would land elsewhere.
    scene->OnSelectedPatch(*Patch(0));   // the freed patch, picked by a tap
    WorldInteractiveSeed* again = DropDaisy(0);
    ASSERT_NE(again, nullptr);
    WorldInteractivePlant* unlisted = Water(*again, 0);
    ASSERT_NE(unlisted, nullptr);
    // The plant still stands but has no entry. Tapping it frees the patch and pays nothing, so the
    // coins stay at the 20 gained before.
    listed.clear();
    unlisted->OnTap();
    engine->StepFor(1.0);
    EXPECT_EQ(Soft(), before + 20);
    EXPECT_TRUE(Patch(0)->IsAvailable());
}

TEST_F(PlantingWorld, SavedPlantsStandAgainAndBadEntriesAreKeptAsideWithALog) {
    // Three entries: a good daisy on patch 0, an unknown plant id on patch 1, and a known tulip on
    // patch 9, which is outside 0 to 3. The last two must each be logged.
    const std::string stored = std::string(R"({"version":"1.1","plants":[)") + kDaisyOnPatch0 +
                               R"(,{"plantUniqueId":"rec-nothing","plantName":"Weed","dirtyPatchIndex":1},)" +
                               R"({"plantUniqueId":"rec-roomplant-tulip","plantName":"Tulip","dirtyPatchIndex":9}]})";
    kPlanted.Value(stored);
    ASSERT_TRUE(Open());
    ASSERT_NE(Patch(0)->Plant(), nullptr);
    EXPECT_TRUE(Patch(0)->Plant()->IsAvailable());
    EXPECT_FALSE(Patch(0)->IsAvailable());
    EXPECT_TRUE(Patch(1)->IsAvailable());
    EXPECT_EQ(scene->SelectedPatch(), Patch(1));
    EXPECT_EQ(log->Count("cannot stand in the room; it is left out"), 2);
    // The text is kept aside whole, good entry included, while the live list is rewritten with
    // only the daisy.
    EXPECT_EQ(eng::PlayerPrefs::GetString(TempGardeningActivityController::UnreadableKey), stored);
    EXPECT_EQ(kPlanted.Value(), std::string(R"({"version":"1.1","plants":[)") + kDaisyOnPatch0 + "]}");
    const int before = Soft();
    Patch(0)->Plant()->OnTap();
    engine->StepFor(1.0);
    EXPECT_EQ(Soft(), before + 20);
    // A restored plant can be reaped like a grown one, and its entry leaves the saved list.
    EXPECT_EQ(kPlanted.Value(), R"({"version":"1.1","plants":[]})");
}

TEST_F(PlantingWorld, AnUnreadablePlantedListIsKeptAsideAndTheRoomStartsEmpty) {
    // The JSON breaks off inside the first entry, so no plant can be recovered from it. Unlike the
    // case with single bad entries, the live list is left untouched as well as copied aside.
    kPlanted.Value("{\"version\":\"1.1\",\"plants\":[{\"plantUniqueId\":3");
    ASSERT_TRUE(Open());
    EXPECT_EQ(eng::GameObject::FindObjectOfType<WorldInteractivePlant>(), nullptr);
    EXPECT_EQ(log->Count("record could not be read"), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetString(TempGardeningActivityController::UnreadableKey), "{\"version\":\"1.1\",\"plants\":[{\"plantUniqueId\":3");
    EXPECT_EQ(kPlanted.Value(), "{\"version\":\"1.1\",\"plants\":[{\"plantUniqueId\":3");   // not written over on load
}

// A level-up shown while a seed is watered: the watering runs on, its end waits, and the scene
// comes back to idle with one plant listed and can close.
TEST_F(PlantingWorld, ALevelUpDuringWateringLosesNothingAndTheSceneCanClose) {
    SetOwned("seed-daisy", 1);
    ASSERT_TRUE(Open());
    WorldInteractiveSeed* seed = DropDaisy(0);
    ASSERT_NE(seed, nullptr);
    seed->Consume();
    ASSERT_EQ(Current(), scene->WateringState());
    scene->OnStartLevelUp();
    // A fixed time is used because idle can't be reached while the popup state holds. Six seconds
    // are enough for the plant to finish growing behind it.
    engine->StepFor(6.0);
    EXPECT_EQ(Current(), scene->ShowingPopupState());
    ASSERT_NE(Patch(0)->Plant(), nullptr);
    EXPECT_TRUE(Patch(0)->Plant()->IsAvailable());
    // Ending the level-up brings the scene to idle within this call, with no step needed.
    scene->OnEndLevelUp();
    EXPECT_EQ(Current(), scene->IdleState());
    EXPECT_EQ(scene->gardeningSaveData.plants.size(), 1u);
    scene->GoMainRoom();
    EXPECT_TRUE(Settle(400));
    EXPECT_EQ(eng::GameObject::FindObjectOfType<TempGardeningActivityController>(), nullptr);
}

TEST_F(PlantingWorld, TheCanGoesWithTheSceneAndTheHandsAreReleased) {
    SetOwned("seed-daisy", 1);
    ASSERT_TRUE(Open());
    WaterCan* can = tuftling->WaterCan();
    ASSERT_NE(can, nullptr);
    EXPECT_EQ(can, scene->WaterCanInstance());
    EXPECT_EQ(can->transform().parent(), tuftling->RightHandAttachPoint());
    // A Ref turns false once its object is destroyed, so it can be tested after closing, when a
    // plain pointer would dangle.
    const eng::Ref<eng::GameObject> jet(can->LineRenderer()->gameObject());
    // The left hand is pinned to an unrelated object so that closing has something to release.
    arms->PinLeftHand(eng::GameObject::Create("Somewhere"));
    ASSERT_NE(DropDaisy(0), nullptr);   // dropped, never watered
    // The packet is paid for when it drops, not when it is watered. Closing the scene before
    // watering gives it back, which is why the amount returns to 1.
    EXPECT_EQ(Item("seed-daisy")->GetAmount(), 0);
    scene->GoMainRoom();
    ASSERT_TRUE(Settle(400));
    EXPECT_EQ(tuftling->WaterCan(), nullptr);
    EXPECT_FALSE(jet);
    EXPECT_FALSE(arms->IsLeftHandPinned());
    EXPECT_EQ(Item("seed-daisy")->GetAmount(), 1);   // the unwatered packet came back
}

// The partner's watering clip shows the can the planting put in its hand, pours with it, and the
// can, its jet and its drops go when the planting closes.
TEST_F(PlantingWorld, WateringShowsTheCanWithAPuffAndClosingTakesTheCanAway) {
    SetOwned("seed-daisy", 1);
    ASSERT_TRUE(Open());
    WaterCan* can = scene->WaterCanInstance();
    ASSERT_NE(can, nullptr);
    EXPECT_FALSE(can->meshRenderer->enabled()) << "hidden until the watering clip shows it";
    WorldInteractiveSeed* seed = DropDaisy(0);
    ASSERT_NE(seed, nullptr);
    EXPECT_FALSE(can->meshRenderer->enabled());
    // Dropping a seed must neither show the can nor play the puff; both wait for the watering
    // clip.
    EXPECT_EQ(canPuff->playCount(), 0);
    seed->Consume();
    ASSERT_EQ(Current(), scene->WateringState());
    ASSERT_TRUE(engine->StepUntil([can] { return can->meshRenderer->enabled(); }, 10)) << "the can-spawn moment comes first";
    EXPECT_EQ(canPuff->playCount(), 1);
    EXPECT_EQ(canPuff->transform().position(), can->transform().position());
    // The can is visible before any water flows, so the jet has no points yet. The waits that
    // follow check the order: shown, pouring, stopped.
    EXPECT_EQ(can->LineRenderer()->positionCount(), 0);
    ASSERT_TRUE(engine->StepUntil([can] { return can->LineRenderer()->positionCount() > 0; }, 40)) << "then the can pours";
    EXPECT_TRUE(can->LineRenderer()->enabled());
    ASSERT_TRUE(engine->StepUntil([can] { return !can->LineRenderer()->enabled(); }, 80)) << "and stops pouring";
    EXPECT_FALSE(can->ParticleSystem()->isPlaying());
    ASSERT_TRUE(engine->StepUntil([this] { return Current() == scene->IdleState(); }, 300));
    EXPECT_EQ(canPuff->playCount(), 1) << "one watering, one show";
    // The can, its jet and its drops are watched separately, since destroying the can's object
    // alone wouldn't prove that the other two are gone.
    const eng::Ref<eng::GameObject> canObject(can->gameObject());
    const eng::Ref<eng::GameObject> jet(can->LineRenderer()->gameObject());
    const eng::Ref<eng::GameObject> drops(can->ParticleSystem()->gameObject());
    scene->GoMainRoom();
    ASSERT_TRUE(Settle(400));
    EXPECT_FALSE(canObject);
    EXPECT_FALSE(jet);
    EXPECT_FALSE(drops);
    EXPECT_EQ(tuftling->WaterCan(), nullptr);
    EXPECT_TRUE(tuftling->RightHandAttachPoint()->gameObject()->Children().empty());
}

TEST_F(PlantingWorld, OutsideIdleGoMainRoomAndTheButtonsDoNothing) {
    SetOwned("seed-daisy", 2);
    ASSERT_TRUE(Open());
    WorldInteractiveSeed* seed = DropDaisy(0);
    ASSERT_NE(seed, nullptr);
    seed->Consume();
    // The press itself succeeds while watering, but no second seed is planted and the amount stays
    // at 1, the two owned less the one dropped.
    ASSERT_TRUE(Tap("DaisySeed"));
    EXPECT_EQ(Patch(1)->Seed(), nullptr);
    EXPECT_EQ(Item("seed-daisy")->GetAmount(), 1);
    scene->GoMainRoom();
    engine->StepFor(0.5);
    // Finding the same controller shows that the request to leave was ignored and the scene was
    // not reloaded.
    EXPECT_EQ(eng::GameObject::FindObjectOfType<TempGardeningActivityController>(), scene);
}

// ---- World objects ---------------------------------------------------------------------------

TEST_F(PlantingWorld, TwoSeedsOfOneRecordBeatOnTheirOwn) {
    SetOwned("seed-daisy", 2);
    ASSERT_TRUE(Open());
    WorldInteractiveSeed* first = DropDaisy(0);
    WorldInteractiveSeed* second = DropDaisy(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Tweens are counted and stopped by id. If two seeds of the same record shared one,
    // germinating the first would stop the second's beat too.
    EXPECT_NE(first->BeatId(), second->BeatId());
    first->StartBeat();
    second->StartBeat();
    EXPECT_EQ(eng::Tweens::PlayingCount(first->BeatId()), 1);
    EXPECT_EQ(eng::Tweens::PlayingCount(second->BeatId()), 1);
    first->Germinate();
    EXPECT_EQ(eng::Tweens::PlayingCount(first->BeatId()), 0);
    EXPECT_EQ(eng::Tweens::PlayingCount(second->BeatId()), 1);
}

TEST_F(PlantingWorld, APatchKeepsItsColliderUnlessTheAvailabilityIsSetThroughTheProperty) {
    ASSERT_TRUE(Open());
    WorldInteractiveDirtPatch* patch = Patch(2);
    // SetAvailability changes only the flag, while the IsAvailable setter also switches the
    // collider. ClearPatch restores both.
    patch->SetAvailability(false);
    EXPECT_FALSE(patch->IsAvailable());
    EXPECT_TRUE(patch->triggerCollider->enabled());
    patch->IsAvailable(false);
    EXPECT_FALSE(patch->triggerCollider->enabled());
    patch->ClearPatch();
    EXPECT_TRUE(patch->IsAvailable());
    EXPECT_TRUE(patch->triggerCollider->enabled());
}

TEST_F(PlantingWorld, AnEmptySquashListLeavesTheScaleAndOnlyKillsTheOldSquash) {
    ASSERT_TRUE(Open());
    WorldInteractiveDirtPatch* patch = Patch(0);
    patch->PlaySquash();
    engine->Step();
    // The scale is set by hand while the first squash is still running. If that squash went on, it
    // would move the scale away from 2 during the half second below.
    patch->transform().localScale = {2.f, 2.f, 2.f};
    patch->Play3DCustomSquash(patch->transform(), 0.35f, {}, eng::Vector3::one(), false);
    engine->StepFor(0.5);
    EXPECT_FLOAT_EQ(patch->transform().localScale.y, 2.f);
}

}  // namespace
}  // namespace bm::test

/*
 * Checks how the controller reacts when the device clock reads earlier than the date kept in the
 * save. The fixture supplies save definitions with two variables, a date and a text mark, and the
 * tests set the stored date or the clock before the controller's check runs. Switching the
 * controller's object on runs a check, and so does a direct call to CompareDates. A check that
 * finds the clock behind adds one asterisk to the stored mark, and the static Mark() then shows a
 * text built from it. Tests therefore prepare the save before they create the controller.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ClockTestSupport.h"
#include "framework/clock/TimeTravelerController.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::SaveManager;
using bm::TimeTravelerController;
using eng::DateTime;
using eng::TimeSpan;

constexpr const char* LastDateId = "6f1d2c3b-4a59-4e87-9c10-2b3a4d5e6f70";
constexpr const char* MarkId = "0a9b8c7d-6e5f-4a3b-8c2d-1e0f9a8b7c6d";

// Save definitions of their own (a text mark and a date-time), a fresh save, and an engine.
class TimeTraveler : public clocktest::ClockWorld {
protected:
    void SetUp() override {
        ClockWorld::SetUp();
        dataRoot = folder.path() / "data";
        const nlohmann::json definitions = {
            {"initialDate", 0},
            {"Variables",
             {{{"idVariable", LastDateId}, {"nameVariable", "LastDate"}, {"nameCollection", "Clock"}, {"owner", 2},
               {"idType", 4}, {"defaultValue", "2000-01-01 00:00:00.0000000"}, {"description", ""}},
              {{"idVariable", MarkId}, {"nameVariable", "Mark"}, {"nameCollection", "Clock"}, {"owner", 2},
               {"idType", 2}, {"defaultValue", ""}, {"description", ""}}}}};
        eng::test::WriteFile(dataRoot / "SaveManager/CollectionsNew.json", definitions.dump());
        // The definitions are on disk before the manager is reset and the data root is moved, so
        // its next use starts from these two variables and not from values left by an earlier
        // test.
        SaveManager::ResetForTests();
        eng::Resources::SetDataRoot(dataRoot);
        engine = std::make_unique<eng::Engine>();
    }
    void TearDown() override {
        // The engine goes first, while the save and the data root are still the ones its objects
        // worked with.
        engine.reset();
        SaveManager::ResetForTests();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        ClockWorld::TearDown();
    }

    TimeTravelerController* Create(bool withIds = true) {
        auto* go = eng::GameObject::Create("TimeTraveler");
        // The object stays inactive while the ids are filled in, because activation triggers the
        // check and would otherwise find both ids empty.
        go->SetActive(false);
        auto* controller = go->AddComponent<TimeTravelerController>();
        if (withIds) {
            controller->lastDateGuid = LastDateId;
            controller->markGuid = MarkId;
        }
        go->SetActive(true);
        return controller;
    }
    static std::string StoredMark() { return SaveManager::GetPersistentVariable<std::string>(MarkId, std::string("?")); }
    static DateTime StoredLastDate() { return SaveManager::GetPersistentVariable<DateTime>(LastDateId, DateTime()); }

    std::filesystem::path dataRoot;
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(TimeTraveler, ClockTurnedBackAddsOneMarkAndTheNextCheckNone) {
    // The stored date is one hour ahead of the clock, so the check inside Create adds a single
    // asterisk and moves the stored date back to now. Without that move the same hour would be
    // counted again at the next check.
    SaveManager::SetPersistentVariable<DateTime>(LastDateId, eng::DeviceClock::Now().AddHours(1));
    auto* controller = Create();
    EXPECT_EQ(StoredMark(), "*");
    EXPECT_EQ(TimeTravelerController::Mark(), "-(1)*");
    EXPECT_EQ(StoredLastDate(), eng::DeviceClock::Now());

    Pass(TimeSpan::FromMinutes(5));
    // Switching off and on runs a second check. The clock is now five minutes past the stored
    // date, so the mark stays at one asterisk while the date follows the clock.
    controller->gameObject()->SetActive(false);
    controller->gameObject()->SetActive(true);
    EXPECT_EQ(StoredMark(), "*");
    EXPECT_EQ(TimeTravelerController::Mark(), "-(1)*");
    EXPECT_EQ(StoredLastDate(), eng::DeviceClock::Now());
}

TEST_F(TimeTraveler, EveryCheckBehindTheSavedDateGrowsTheMark) {
    auto* controller = Create();
    // A fresh save holds the default date in 2000, so the first check finds nothing turned back.
    EXPECT_EQ(TimeTravelerController::Mark(), "");
    for (int turnBack = 1; turnBack <= 2; ++turnBack) {
        // Each pass goes one day behind the date stored by the check before it, so two passes give
        // two asterisks, shown as a count of 2 in Mark().
        eng::DeviceClock::SetUtcNow(eng::DeviceClock::UtcNow() - TimeSpan::FromDays(1));
        controller->CompareDates();
    }
    EXPECT_EQ(StoredMark(), "**");
    EXPECT_EQ(TimeTravelerController::Mark(), "-(2)*");
}

TEST_F(TimeTraveler, WithoutBothVariablesNothingIsChecked) {
    auto log = eng::LogCapture::Start();
    SaveManager::SetPersistentVariable<DateTime>(LastDateId, eng::DeviceClock::Now().AddHours(1));
    // With both ids left empty the date stays an hour ahead and the mark stays empty; one log
    // entry is the sole trace.
    Create(false);
    EXPECT_EQ(StoredMark(), "");
    EXPECT_EQ(StoredLastDate(), eng::DeviceClock::Now().AddHours(1));
    EXPECT_EQ(log->Count("TimeTraveler (TimeTravelerController) - CompareDates"), 1);
    log->Stop();
}

TEST_F(TimeTraveler, SecondCopyRemovesItselfAndTheFirstKeepsTheMark) {
    SaveManager::SetPersistentVariable<DateTime>(LastDateId, eng::DeviceClock::Now().AddHours(1));
    auto* first = Create();
    // The date is put ahead again, so a check by the second copy would show up as a second
    // asterisk.
    SaveManager::SetPersistentVariable<DateTime>(LastDateId, eng::DeviceClock::Now().AddHours(1));
    auto* second = Create();
    // The reference turns false once its component is destroyed, whereas the plain pointer could
    // no longer be tested after the step.
    eng::Ref<TimeTravelerController> secondRef(second);
    engine->Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(StoredMark(), "*");   // the copy checked nothing
    EXPECT_EQ(TimeTravelerController::Mark(), "-(1)*");

    // Destroying the first controller also empties the text from Mark(), which takes effect by the
    // end of the step.
    eng::Destroy(first->gameObject());
    engine->Step();
    EXPECT_EQ(TimeTravelerController::Mark(), "");
}

}  // namespace

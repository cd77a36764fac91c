/*
 * Runs the development samples on the game's save definitions and checks what reaches the save,
 * the log and the next run. SaveSample provides a temporary save folder and a simulated clock, and
 * its Run plays one whole engine session and returns the log lines as evidence. The clothing cases
 * reuse that fixture with a button as parameter, while the trade script test does without it and
 * works on the callback registry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/samples/ControllerTests.h"
#include "devtools/samples/SampleData.h"
#include "devtools/samples/TestSaveManager.h"
#include "economy/trading/NStoreObject.h"
#include "economy/trading/ServiceCallbacks.h"
#include "economy/trading/TradeableObjects.h"
#include "framework/save/SaveManager.h"
#include "framework/save/ValueText.h"
#include "framework/save/VariableBase.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "tests/testmain/CaseNames.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::TestSaveManager;

// The shipped save definitions on a fresh save folder; each run is a new engine on the same folder.
class SaveSample : public ::testing::Test {
protected:
    void SetUp() override {
        bm::SaveManager::ResetForTests();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        // A fixed start makes the saved dates predictable: 09:30 here, and hour 11 once a test
        // moves the clock on by two hours.
        folder.SimulateClock(eng::DateTime(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc));
    }
    void TearDown() override { bm::SaveManager::ResetForTests(); }

    // One run of the sample: the log lines it wrote, in order.
    std::vector<std::string> Run() {
        auto log = eng::LogCapture::Start();
        {
            // The inner scope destroys the engine before the preferences are closed and the save
            // manager is reset, so no running component still uses them.
            eng::Engine engine;
            eng::GameObject::Create("Sample")->AddComponent<TestSaveManager>();
            engine.StepFor(4.0);   // the save is written 3 s after the last write
            engine.Quit();
        }
        // Together with the reset below, this makes the next Run load its values from the folder;
        // otherwise it could pass on values left in memory.
        eng::PlayerPrefs::Close();
        bm::SaveManager::ResetForTests();
        log->Stop();
        std::vector<std::string> lines;
        // Other levels are left out, so a warning between the sample's lines cannot shift the
        // positions that Own relies on.
        for (const eng::LogEntry& e : log->Entries())
            if (e.level == eng::LogLevel::Log) lines.push_back(e.text);
        return lines;
    }
    // The sample's own lines: date, name, "Remaking File", date, name.
    static std::vector<std::string> Own(const std::vector<std::string>& lines) {
        // The marker needs two lines on each side, so with five lines i = 2 is the sole candidate.
        // Adding to i, not subtracting from size(), keeps the bound right for a short list, where
        // the unsigned difference would wrap. The first marker found wins.
        for (size_t i = 2; i + 2 < lines.size(); ++i)
            if (lines[i] == "Remaking File") return {lines[i - 2], lines[i - 1], lines[i], lines[i + 1], lines[i + 2]};
        ADD_FAILURE() << "no \"Remaking File\" line";
        // Keeps the callers' indexes 0 to 4 valid after the failure has been recorded.
        return {"", "", "", "", ""};
    }

    eng::test::SaveFolderScope folder{"bm_save_sample"};
};

TEST_F(SaveSample, TheSecondRunShowsFirstWhatTheFirstRunWroteThenTheNewValues) {
    const std::vector<std::string> first = Own(Run());
    // On a fresh save the values shown before the write are the defaults: the smallest date and an
    // empty name.
    EXPECT_EQ(first[0], bm::ValueText::Format(eng::DateTime::MinValue()));
    EXPECT_EQ(first[1], "");
    EXPECT_EQ(first[4], TestSaveManager::SampleName);
    // Moves the clock between the runs, so the new date differs from the stored one by hours and
    // the two cannot be confused.
    eng::DeviceClock::Simulate(eng::DeviceClock::UtcNow().AddHours(2), eng::TimeSpan::Zero());
    const std::vector<std::string> second = Own(Run());
    // What the first run showed after its write is what the second shows before its own, so the
    // values went through the save folder.
    EXPECT_EQ(second[0], first[3]);
    EXPECT_EQ(second[1], first[4]);
    EXPECT_NE(second[3], first[3]);   // the later date
    EXPECT_EQ(second[3].substr(0, 13), "2024-03-05 11");   // written two hours later
    EXPECT_EQ(second[4], TestSaveManager::SampleName);
}

TEST_F(SaveSample, RemakingFileIsLoggedOncePerWriteOfTheNameHoweverOftenSamplesStart) {
    auto log = eng::LogCapture::Start();
    {
        eng::Engine engine;
        eng::GameObject::Create("One")->AddComponent<TestSaveManager>();
        eng::GameObject::Create("Two")->AddComponent<TestSaveManager>();
        engine.Step();
        EXPECT_EQ(log->Count("Remaking File"), 2);   // two starts, two writes
        // Two samples have started, yet this write must add one line. If each start had added a
        // listener of its own, the count would go from 2 to 4.
        TestSaveManager::Name().Value("Ada");
        EXPECT_EQ(log->Count("Remaking File"), 3);
        TestSaveManager::Date().Value(eng::DateTime::Now());
        EXPECT_EQ(log->Count("Remaking File"), 3);   // only the name has the listener
    }
    log->Stop();
}

TEST_F(SaveSample, TheKeypadZeroKeySetsTheChosenVariableToZero) {
    eng::Engine engine;
    auto* sample = eng::GameObject::Create("Sample")->AddComponent<TestSaveManager>();
    // The sample acts on the variable this field points to, so the test chooses the target here,
    // before the first step.
    sample->test = TestSaveManager::Days().Body();
    ASSERT_NE(sample->test, nullptr);
    TestSaveManager::Days().Value(12);
    // A step without the key must leave the 12 alone; this shows that the later zero comes from
    // the key press.
    engine.Step();
    EXPECT_EQ(TestSaveManager::Days().Value(), 12);
    eng::Input::InjectKey('0');
    engine.Step();
    EXPECT_EQ(TestSaveManager::Days().Value(), 0);
}

TEST(SampleTradeScript, RunsItsBuyLogWhenACatalogueServiceNamesIt) {
    // The registry is shared by the whole process. Clearing it here makes the first lookup come
    // back empty, and clearing it at the end keeps the registration from reaching other tests.
    bm::ServiceCallbacks::ResetForTests();
    auto log = eng::LogCapture::Start();
    EXPECT_EQ(bm::ServiceCallbacks::Find(bm::testTradeScript::Module, "testTradeScript"), nullptr);
    bm::testTradeScript::Register();
    bm::ServiceObject service;
    // Class name and module together are the pair that Find looks up, so both must match what
    // Register entered.
    service.classToExcecute = "testTradeScript";
    service.assemblyOfClass = bm::testTradeScript::Module;
    bm::NStoreObject store;
    EXPECT_TRUE(service.excecuteBuyClass(store, {}, {}));
    EXPECT_EQ(log->Count("Buy"), 1);
    log->Stop();
    bm::ServiceCallbacks::ResetForTests();
}

// The six remove buttons of the clothing sample change nothing: no save write, no log line.
struct RemoveCase {
    std::string name;
    // Takes the sample by reference because it does not exist yet when the cases are listed; the
    // test creates it and passes it in.
    std::function<void(bm::ClothingControllerTest&)> press;
};
void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }
// Adds WithParamInterface, not TestWithParam: SaveSample already derives from ::testing::Test, and
// TestWithParam would bring in that base a second time.
class ClothingRemoveButtons : public SaveSample, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(ClothingRemoveButtons, ChangeNothing) {
    eng::Engine engine;
    auto* sample = eng::GameObject::Create("Clothes")->AddComponent<bm::ClothingControllerTest>();
    // Lets the sample start before the backup is taken, so what its start writes is not blamed on
    // the button.
    engine.Step();
    const std::string before = bm::SaveManager::MakeBackup();
    // Capture begins after the start and the backup, so a line found later comes from the press or
    // the steps that follow it.
    auto log = eng::LogCapture::Start();
    GetParam().press(*sample);
    // Longer than the 3 s after which a changed save is written, so a delayed write would still
    // fall within the captured time.
    engine.StepFor(4.0);
    EXPECT_EQ(bm::SaveManager::MakeBackup(), before);
    // Checks entries of any level, so a warning or an error fails the case as well.
    EXPECT_TRUE(log->Entries().empty());
    log->Stop();
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ClothingRemoveButtons,
    ::testing::Values(RemoveCase{"full", [](bm::ClothingControllerTest& t) { t.RemoveFullTest(); }},
                      RemoveCase{"top", [](bm::ClothingControllerTest& t) { t.RemoveTopTest(); }},
                      RemoveCase{"bottom", [](bm::ClothingControllerTest& t) { t.RemoveBottomTest(); }},
                      RemoveCase{"gloves", [](bm::ClothingControllerTest& t) { t.RemoveGlovesTest(); }},
                      RemoveCase{"shoes", [](bm::ClothingControllerTest& t) { t.RemoveShoesTest(); }},
                      RemoveCase{"socks", [](bm::ClothingControllerTest& t) { t.RemoveSocksTest(); }}),
    [](const auto& info) { return eng::test::CaseName(info.param.name); });

}  // namespace

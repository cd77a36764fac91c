/*
 * Plays whole launches against the static consent API: ask, press a button on the open form, step
 * the engine so the answer is delivered, then reset and ask again on the same save folder. What
 * carries over between launches is the stored answer file, so the tests change that file, the
 * folder or the disk and check whether the form comes back. A press needs an open form, and its
 * effects are checked after the next engine step.
 */
#include "platform/services/ConsentManagement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "tests/testmain/TestKit.h"

namespace {

namespace fs = std::filesystem;
using eng::ConsentManagement;
using eng::ConsentStatus;

// A save folder and a stepped engine that delivers the answers; a reset between two launches
// stands for a new process on the same folder.
class ConsentAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        // The consent state is static, so it is reset before the log capture starts and again in
        // TearDown; otherwise one test's answer would reach the next.
        ConsentManagement::ResetForTests();
        log = eng::LogCapture::Start();
    }
    void TearDown() override {
        log->Stop();
        ConsentManagement::ResetForTests();
    }
    // Asks as the splash does; the answer, once it has come. A form left open answers later, after
    // this call has returned, so the answer lives as long as the callback does.
    std::optional<ConsentStatus> Ask() {
        auto answer = std::make_shared<std::optional<ConsentStatus>>();
        ConsentManagement::LoadAndShowConsentFormIfRequired([answer](ConsentStatus s) { *answer = s; });
        // One step is enough to deliver an answer that is already known. With the form open the
        // shared value is still empty here, so the caller gets nullopt.
        engine.Step();
        return *answer;
    }
    void NextLaunch() {
        ConsentManagement::ResetForTests();
        // Clearing the log makes later counts cover the new launch alone.
        log->Clear();
    }
    fs::path Stored() const { return folder.path() / ConsentManagement::StoredAnswerFileName; }
    int KeptAside() const {
        int kept = 0;
        // Counts the files whose names start with the stored file's name plus ".corrupt-"; what
        // follows that prefix is left open.
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path().filename().string().starts_with(std::string(ConsentManagement::StoredAnswerFileName) + ".corrupt-")) ++kept;
        return kept;
    }

    // Declared before the engine, so it is destroyed after it and the folder outlasts the engine.
    eng::test::SaveFolderScope folder{"bm-consent"};
    eng::Engine engine{eng::Engine::Options{.stepped = true, .stepSeconds = 0.05}};
    std::shared_ptr<eng::LogCapture> log;
};

TEST_F(ConsentAnswers, TheAnswerIsKeptInTheSaveFolderAndTheNextLaunchAsksNoMore) {
    EXPECT_FALSE(Ask().has_value()) << "the form waits for the player";
    ASSERT_EQ(ConsentManagement::OpenFormName(), "consent");
    ASSERT_TRUE(ConsentManagement::PressConsent());
    engine.Step();
    EXPECT_TRUE(fs::exists(Stored()));

    NextLaunch();
    // Read before Ask, so the status must come from the stored file and not from a new request.
    EXPECT_EQ(ConsentManagement::Status(), ConsentStatus::Obtained);
    EXPECT_EQ(Ask(), ConsentStatus::Obtained);
    EXPECT_FALSE(ConsentManagement::FormOpen());
    EXPECT_EQ(log->Count("consent form shown"), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

TEST_F(ConsentAnswers, AnotherSaveFolderIsAnotherPlayerAndIsAskedItself) {
    Ask();
    ConsentManagement::PressManageOptions();
    engine.Step();
    eng::test::TempDir other("bm-consent-other");
    eng::Application::SetPersistentDataPath(other.path());
    // No reset comes before this, so the answer given for the first folder must not show once the
    // path has changed.
    EXPECT_EQ(ConsentManagement::Status(), ConsentStatus::Unknown);
    EXPECT_FALSE(Ask().has_value());
    EXPECT_EQ(ConsentManagement::OpenFormName(), "consent");
    // Points back to the fixture's folder before the local one goes out of scope.
    eng::Application::SetPersistentDataPath(folder.path());
}

struct UnreadableCase {
    const char* name;
    const char* stored;
};
// GoogleTest finds this by argument type and prints the case name in place of the raw stored
// bytes.
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableAnswer : public ConsentAnswers, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableAnswer, IsKeptAsideAndAskedAgain) {
    eng::test::WriteFile(Stored(), GetParam().stored);
    EXPECT_FALSE(Ask().has_value());
    EXPECT_EQ(ConsentManagement::OpenFormName(), "consent");
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "stored answer could not be read"), 1);
    ASSERT_EQ(KeptAside(), 1);
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        // The folder may hold other files, so just the set-aside copy is compared, and it must
        // match the unreadable content exactly.
        if (entry.path().filename().string().find(".corrupt-") == std::string::npos) continue;
        EXPECT_EQ(eng::test::ReadFile(entry.path()), GetParam().stored);
    }

    ConsentManagement::PressConsent();
    engine.Step();
    NextLaunch();
    EXPECT_EQ(Ask(), ConsentStatus::Obtained);
    // Still 1: the new answer was readable, so the second launch sets nothing more aside.
    EXPECT_EQ(KeptAside(), 1);
}

// The cases run from bytes that are no JSON to valid JSON without a usable decision: "Required" is
// a status, but not an answer a player can give.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableAnswer,
                         ::testing::Values(UnreadableCase{"Garbage", "\x01\x02not json"}, UnreadableCase{"Empty", ""},
                                           UnreadableCase{"NoStatus", "{}"},
                                           UnreadableCase{"NotADecision", R"({"status":"Required"})"},
                                           UnreadableCase{"Truncated", R"({"status":"Obta)"}),
                         [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

TEST_F(ConsentAnswers, AFullDiskKeepsTheAnswerForThisLaunchOnly) {
    Ask();
    {
        // The disk is full during the press alone. The file is still absent after the later step,
        // so the write is not tried again once there is room.
        eng::test::FullDisk full;
        ASSERT_TRUE(ConsentManagement::PressConsent());
    }
    engine.Step();
    EXPECT_EQ(ConsentManagement::Status(), ConsentStatus::Obtained);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "this launch only"), 1);
    EXPECT_FALSE(fs::exists(Stored()));

    NextLaunch();
    EXPECT_FALSE(Ask().has_value());
    EXPECT_EQ(ConsentManagement::OpenFormName(), "consent");
}

}  // namespace

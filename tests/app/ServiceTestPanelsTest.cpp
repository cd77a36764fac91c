/*
 * Runs the developer sample panels against a fully built root object and checks what they leave
 * behind in popups, log lines, stored preferences, notifications and component fields. A test
 * typically makes a panel on a new game object, calls the method its button would call, steps the
 * engine by frames or seconds, then reads the result. Time moves only as far as a test steps it or
 * sets it, so the frame counts and waits are part of each test. The fixture shares one engine, one
 * log capture and one save folder per test, and two parameterized fixtures build on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "activities/share/ScreenTaker.h"
#include "app/RootObject.h"
#include "devtools/samples/LocalizationTest.h"
#include "devtools/samples/ManagersTest.h"
#include "devtools/samples/ScreenTakerExample.h"
#include "devtools/samples/TimeTest.h"
#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "framework/save/ValueText.h"
#include "online/http/RewardResponse.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/services/AdMediation.h"
#include "platform/services/LocalNotifications.h"
#include "services/Quarn.h"
#include "services/ads/ToolAdsManager.h"
#include "services/localization/Localization.h"
#include "services/popups/AlertPopup.h"
#include "services/popups/ModalPopup.h"
#include "services/popups/PopupNavigationController.h"
#include "tests/testmain/CaseNames.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::ManagersTest;
using bm::TimeTest;

// The game's root object with its managers on a fresh save folder, an adult player, the device
// clock frozen, and a stepped engine; a restart is a new engine on the same folder.
class TestPanels : public ::testing::Test {
protected:
    // The order matters: the data root, the clock and the player's age have to be in place before
    // Boot builds the managers, and the capture starts first so that lines logged during the boot
    // are kept too. The save manager's state is static and outlives a fixture, hence a reset here
    // and another in TearDown.
    void SetUp() override {
        bm::SaveManager::ResetForTests();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        folder.SimulateClock(eng::DateTime(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc));
        eng::PlayerPrefs::SetInt("PlayerAge", 30);
        log = eng::LogCapture::Start();
        Boot();
    }
    void TearDown() override {
        // The engine goes first, while the capture is still running and the save manager has not
        // been reset, so whatever its destruction logs or saves still finds both.
        engine.reset();
        log->Stop();
        bm::SaveManager::ResetForTests();
    }
    // The engine must exist before the root object is built into it. The two frames let the
    // managers start before a test body touches them.
    void Boot() {
        engine = std::make_unique<eng::Engine>();
        bm::app::BuildRootObject();
        Frames(2);
    }
    // The executable ends and starts again on the same save folder.
    void Restart() {
        // The old engine is released before Boot, because assigning a new one there would
        // construct it while the old one was still alive. Preferences are closed and the save
        // manager reset so that the next run starts from the folder and not from memory. The log
        // capture is kept, so its entries span both runs.
        engine->Pause(true);
        engine->Quit();
        engine.reset();
        eng::PlayerPrefs::Close();
        bm::SaveManager::ResetForTests();
        Boot();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    void Seconds(double s) { engine->StepFor(s); }

    // Puts a T on a new object named after its type. Tests that fill the panel's public fields do
    // so before the next frame, so that its first frame already finds them.
    template <class T>
    T* Panel() {
        return eng::GameObject::Create(std::string("Panel") + typeid(T).name())->AddComponent<T>();
    }
    // Null when no popup is open; the tests use that to tell that a popup has closed or never
    // opened.
    bm::NavigationItem* Top() const { return bm::Quarn::PopUp()->Top(); }

    // Declared first, so it is destroyed last, after the engine and the log that may still use the
    // folder.
    eng::test::SaveFolderScope folder{"bm_panels"};
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::LogCapture> log;
};

TEST_F(TestPanels, TheNotificationTestSchedulesItsNotificationOnTheDailyChannelIn30Seconds) {
    // Taken before the call. As the clock stands still between the two, the difference is exactly
    // 30.0 and can be compared without a tolerance.
    const eng::DateTime now = eng::DeviceClock::Now();
    Panel<ManagersTest>()->CallNotification();
    const auto pending = eng::LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].text, "Custom Notification 01");
    EXPECT_EQ(pending[0].title, "Rirezururizedi");
    EXPECT_EQ(pending[0].channel, "daily_notify");
    EXPECT_EQ((pending[0].fireTime - now).TotalSeconds(), 30.0);
}

TEST_F(TestPanels, TheCountryConfirmationShowsTheFixedStoreCountry) {
    Panel<ManagersTest>()->GetCountry();
    Frames(2);
    // The cast gives null for an empty stack as well as for a popup of another type, so the
    // assertion covers both before the pointer is used.
    auto* confirm = dynamic_cast<bm::ConfirmationPopup*>(Top());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->title()->text, "Pais");
    EXPECT_EQ(confirm->message()->text, "USA");
    EXPECT_EQ(confirm->cancelTitle()->text, "No");
    EXPECT_EQ(confirm->acceptTitle()->text, "Yes");
    confirm->OnCancelButton();
    EXPECT_TRUE(log->Contains("Confirmation Cancel"));
}

TEST_F(TestPanels, APopupNameWithoutATemplateOpensNothingAndLogsOnlyTheMissingPopup) {
    // Drops the lines of the boot, so that the counts below belong to the two calls alone.
    log->Clear();
    Panel<ManagersTest>()->OpenAlertByName("NoSuchAlert");
    Panel<ManagersTest>()->OpenGeneralPopup("NoSuchPopup");
    Frames(2);
    EXPECT_EQ(Top(), nullptr);
    // Besides the resource loader's own line for the missing file, only the popup stack's error.
    std::string others;
    // Gathers unexpected warnings and errors just for the failure message; rfind with position 0
    // tests whether the text starts with the loader's prefix.
    for (const eng::LogEntry& e : log->Entries())
        if (e.level != eng::LogLevel::Log && e.text.rfind("Resources: no resource at \"Popups/", 0) != 0) others += e.text + "\n";
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "There's no popup called"), 2) << others;
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "There's no popup called NoSuchAlert on resources"), 1);
    // Four in total: for each of the two names one line from the resource loader and one error
    // from the popup stack. A further warning or error from anywhere would raise the sum.
    EXPECT_EQ(log->Count(eng::LogLevel::Error) + log->Count(eng::LogLevel::Warning), 4) << others;
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "There's no popup called NoSuchPopup on resources"), 1);
}

TEST_F(TestPanels, TheButtonFollowsAdAvailabilityUntilThePanelIsDisabledAndEnabledAgain) {
    auto* object = eng::GameObject::Create("ManagersTest");
    auto* button = eng::GameObject::Create("Video", object)->AddComponent<eng::Button>();
    auto* caption = eng::GameObject::Create("Caption", object)->AddComponent<eng::Text>();
    auto* panel = object->AddComponent<ManagersTest>();
    panel->videoAdButton = button;
    panel->videoAdTitle = caption;
    Frames(1);
    EXPECT_TRUE(log->Contains("ManagersTest (ManagersTest)Play Music"));
    EXPECT_FALSE(button->interactable);
    auto* ads = bm::Quarn::Ads<bm::ToolAdsManager>();
    ASSERT_NE(ads, nullptr);
    // Built from the ads manager's present answer, so the caption check holds whichever state the
    // ads start in.
    const std::string shown = std::string("Reward Avaible : ") + (ads->IsAdAvaible() ? "True" : "False");
    EXPECT_EQ(caption->text, shown);
    // The event is raised by hand and the button changes within the call, with no frame in
    // between.
    ads->onVideoAdAvaible.Invoke(true);
    EXPECT_TRUE(button->interactable);
    ads->onVideoAdAvaible.Invoke(false);
    EXPECT_FALSE(button->interactable);
    // The last event left the button off, so a panel that still listened would visibly turn it on
    // below. The frame after enabling gives the panel its chance to start again before the event
    // is raised.
    panel->SetEnabled(false);
    panel->SetEnabled(true);
    Frames(1);
    ads->onVideoAdAvaible.Invoke(true);
    EXPECT_FALSE(button->interactable);   // no longer follows
}

TEST_F(TestPanels, ACodeAnswerWithoutBundlesReachesThePanelWithoutACrash) {
    bm::RewardResponse none;
    ManagersTest::OnPasswordSuccess(none);
    // The list is optional: first it is absent, now it is present but empty. Both must take the
    // "no bundle" path, which makes the count 2.
    none.bundles.emplace();
    ManagersTest::OnPasswordSuccess(none);
    EXPECT_EQ(log->Count("Success : no bundle"), 2);
    bm::RewardResponse granted;
    // The success line is expected to carry the last field, "Coins", with the quantity and the
    // message on lines of their own.
    granted.bundles = std::vector<bm::RewardResponseData>{{"Enjoy!", 50, "COINS", "Coins"}};
    ManagersTest::OnPasswordSuccess(granted);
    EXPECT_TRUE(log->Contains("Success : Coins"));
    EXPECT_TRUE(log->Contains("Quantity : 50"));
    EXPECT_TRUE(log->Contains("Message : Enjoy!"));
}

TEST_F(TestPanels, SettingTheTimerTwiceSchedulesTwoCallbacksAndTheFirstTimeUpDeletesTheLaterDate) {
    auto* feedbackText = eng::GameObject::Create("Feedback")->AddComponent<eng::Text>();
    auto* timer = Panel<TimeTest>();
    timer->feedback = feedbackText;
    Frames(1);
    // Each timer runs five seconds. This one is due at second 5; the one set at second 2 is due at
    // 7 and overwrites the stored date. After 2 + 3.5 = 5.5 seconds the first callback has run and
    // removed the key, although it held the later date.
    timer->SetTimer();
    Seconds(2.0);
    timer->SetTimer();
    const std::string later = bm::ValueText::Format(eng::DateTime::Now().AddSeconds(5));
    EXPECT_EQ(eng::PlayerPrefs::GetString(TimeTest::DefaultPrefKey), later);
    Seconds(3.5);
    EXPECT_EQ(feedbackText->text, "Time Up");
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(TimeTest::DefaultPrefKey));
    // A new value under the key makes the second callback's deletion visible; by 5.5 + 2.5 = 8
    // seconds it is past its due time of 7.
    eng::PlayerPrefs::SetString(TimeTest::DefaultPrefKey, "marker");
    Seconds(2.5);   // the second callback deletes what is there by then
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(TimeTest::DefaultPrefKey));
}

struct RestartCase {
    std::string name;
    double secondsAway;   // between the end of the first run and the next start
    // Zero means the timer has already fired by the new panel's first frame.
    double secondsUntilFired;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }
// TestPanels already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class TimerAcrossRestart : public TestPanels, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(TimerAcrossRestart, FiresAfterTheExecutableStartsAgain) {
    Panel<TimeTest>()->SetTimer();
    Frames(1);
    Restart();
    // The clock is moved after the restart but before the new panel exists, because the panel
    // compares the stored date with the time when it starts.
    eng::DeviceClock::Simulate(eng::DeviceClock::UtcNow().AddSeconds(GetParam().secondsAway), eng::TimeSpan::Zero());
    auto* feedbackText = eng::GameObject::Create("Feedback")->AddComponent<eng::Text>();
    auto* timer = Panel<TimeTest>();
    timer->feedback = feedbackText;
    Frames(1);
    if (GetParam().secondsUntilFired > 0) {
        EXPECT_EQ(feedbackText->text, "");
        EXPECT_TRUE(eng::PlayerPrefs::HasKey(TimeTest::DefaultPrefKey));
        Seconds(GetParam().secondsUntilFired);
    }
    EXPECT_EQ(feedbackText->text, "Time Up");
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(TimeTest::DefaultPrefKey));
}

// With a five-second timer, one second away leaves about four, so waiting five is enough; sixty
// seconds away is long past the date. CaseName is applied because GoogleTest accepts only letters,
// digits and underscores in case names.
INSTANTIATE_TEST_SUITE_P(Gaps, TimerAcrossRestart,
                         ::testing::Values(RestartCase{"date still ahead", 1.0, 5.0},
                                           RestartCase{"date passed", 60.0, 0.0}),
                         [](const auto& info) { return eng::test::CaseName(info.param.name); });

TEST_F(TestPanels, AStoredTextThatIsNoDateSchedulesNothing) {
    eng::PlayerPrefs::SetString(TimeTest::DefaultPrefKey, "soon");
    auto* feedbackText = eng::GameObject::Create("Feedback")->AddComponent<eng::Text>();
    Panel<TimeTest>()->feedback = feedbackText;
    // Twice the timer's five seconds, so a callback scheduled by mistake would have shown its text
    // by now.
    Seconds(10.0);
    EXPECT_EQ(feedbackText->text, "");
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "is no date"), 1);
}

TEST_F(TestPanels, ScreenCaptureLogsItsTextAndHandsOverTheWholeScreenAtTheFramesEnd) {
    bm::ScreenTaker* taker = bm::ScreenTaker::instance.Get();
    ASSERT_NE(taker, nullptr);
    std::shared_ptr<eng::Texture> shot;
    int calls = 0;
    // The callback holds references to the two locals above, so it has to run before this test
    // body ends; the frame stepped below sees to that.
    taker->CaptureScreen(
        [&](std::shared_ptr<eng::Texture> t) {
            shot = std::move(t);
            ++calls;
        },
        eng::TextureFormat::RGB24);
    EXPECT_TRUE(log->Contains(taker->DisplayText() + "-CaptureScreen"));
    EXPECT_EQ(calls, 0);   // not before the frame has been drawn
    Frames(1);
    ASSERT_EQ(calls, 1);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 1080);
    EXPECT_EQ(shot->height(), 1920);
    EXPECT_EQ(eng::Screen::width(), 1080);
}

TEST_F(TestPanels, TheCaptureExamplePaintsTheScreenOnThePKey) {
    auto* example = Panel<bm::ScreenTakerExample>();
    Frames(1);
    // The first frame has started the example before the key arrives. The two frames after it
    // leave room for the key to be read and for the picture, which comes at a frame's end.
    eng::Input::InjectKey('P');
    Frames(2);
    EXPECT_TRUE(log->Contains("screen taken"));
    ASSERT_NE(example->mainTexture, nullptr);
    EXPECT_EQ(example->mainTexture->width(), 1080);
    EXPECT_EQ(example->mainTexture->format(), eng::TextureFormat::RGB24);
    EXPECT_FALSE(log->Contains("Rect taken"));
}

// Follows one chain of popups: accepting the confirmation opens the modal, accepting that opens
// the popup from resources, and cancelling the last leaves the stack empty. The 30 frames after
// each button give one popup time to close and the next to open before Top is read.
TEST_F(TestPanels, TheAdvertisingConfirmationLeadsThroughTheModalToThePopupFromResources) {
    Panel<ManagersTest>()->OpenConfirmAlert();
    Frames(2);
    auto* confirm = dynamic_cast<bm::ConfirmationPopup*>(Top());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->title()->text, "Anuncio");
    EXPECT_EQ(confirm->message()->text, "¿Quieres ver un anuncio?");
    confirm->OnAcceptButton();
    Frames(30);
    auto* modal = dynamic_cast<bm::ModalPopup*>(Top());
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->title()->text, "Modal Dialog");
    EXPECT_EQ(modal->message()->text.back(), ' ');
    EXPECT_EQ(log->Count("Modal on Open"), 1);
    modal->OnAcceptButton();
    Frames(30);
    auto* fromResources = dynamic_cast<bm::ConfirmationPopup*>(Top());
    ASSERT_NE(fromResources, nullptr);
    EXPECT_EQ(fromResources->title()->text, "From Resources");
    EXPECT_EQ(fromResources->message()->text, "Item dinamicaly instantiated from resources");
    EXPECT_EQ(fromResources->acceptTitle()->text, "OK");
    EXPECT_EQ(fromResources->cancelTitle()->text, "Buuu");
    fromResources->OnCancelButton();
    Frames(30);
    EXPECT_EQ(Top(), nullptr);   // every popup closed
}

TEST_F(TestPanels, TheSimpleAlertReportsItsOpeningAndClosing) {
    Panel<ManagersTest>()->OpenSimpleAlert();
    Frames(30);
    auto* alert = dynamic_cast<bm::ModalPopup*>(Top());
    ASSERT_NE(alert, nullptr);
    // Compares just the start of the name, so a suffix on the instance's name does no harm.
    EXPECT_EQ(alert->gameObject()->name.rfind("LanguageModalPopup", 0), 0u);
    EXPECT_EQ(log->Count("On Alert Opened"), 1);
    alert->OnAcceptButton();
    Frames(30);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_EQ(log->Count("On Alert Closed"), 1);
}

TEST_F(TestPanels, TheAdaptiveSoundsReplaceEachOther) {
    auto* panel = Panel<ManagersTest>();
    Frames(1);
    panel->PlayAdaptiveSoundOne();
    // The panel keeps the two ids side by side: starting the second sound gives a new non-zero id
    // and leaves the first in its field.
    const uint64_t first = panel->adaptiveAudio01;
    EXPECT_NE(first, 0u);
    panel->PlayAdaptiveTwo();
    EXPECT_NE(panel->adaptiveAudio02, 0u);
    EXPECT_NE(panel->adaptiveAudio02, first);
    EXPECT_EQ(panel->adaptiveAudio01, first);
}

TEST_F(TestPanels, TheClockPanelShowsFactsOfTheTimeConfiguration) {
    auto* feedbackText = eng::GameObject::Create("Feedback")->AddComponent<eng::Text>();
    auto* timer = Panel<TimeTest>();
    timer->feedback = feedbackText;
    Frames(1);
    timer->GetTotalDays();
    EXPECT_EQ(feedbackText->text, "24");
    timer->GetPeriodNameByBlock(1);
    EXPECT_EQ(feedbackText->text, "Sunrrise");
    timer->GetPeriodNameByBlock(14);
    EXPECT_EQ(feedbackText->text, "Night");
    // Blocks count from 0, so with 24 of them the last is 23, and asking for 24 gives "none".
    timer->GetPeriodNameByBlock(24);
    EXPECT_EQ(feedbackText->text, "none");
    log->Clear();
    timer->GetCurrentBlock();   // 09:30 on the frozen clock
    EXPECT_TRUE(log->Contains("Curernt Block : 9"));
    EXPECT_TRUE(log->Contains("Curren Period Name : Day"));
    // Without this the period name logged just above would be counted as one more "Day".
    log->Clear();
    timer->GetArrangedInfo();
    // 2 + 12 + 10 makes the 24 blocks. Laid out from block 0 that gives 0 to 1, 2 to 13 and 14 to
    // 23, which agrees with blocks 1, 9 and 14 asked for above.
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Sunrrise"), 2);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Day"), 12);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Night"), 10);
}

TEST_F(TestPanels, TheLanguagePanelSelectsLanguagesByCode) {
    auto* panel = Panel<bm::LocalizationTest>();
    bm::Localization* localization = bm::Localization::Instance();
    ASSERT_NE(localization, nullptr);
    // Each step picks a language other than the one before, so a call without effect would show.
    // The indices are looked up by code, which keeps the test independent of the languages' order.
    panel->ChangeToSpanish();
    EXPECT_EQ(localization->SelectedLanguage(), bm::Localization::GetLanguageIndex("es"));
    panel->ChangeToGerman();
    EXPECT_EQ(localization->SelectedLanguage(), bm::Localization::GetLanguageIndex("de"));
    panel->ChangeToEnglish();
    EXPECT_EQ(localization->SelectedLanguage(), bm::Localization::GetLanguageIndex("en"));
}

struct VideoCase {
    std::string name;
    bool available;
    // The whole line expected from both panels, with the reward's outcome in it.
    std::string logged;
};
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }
class VideoPanels : public TestPanels, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoPanels, BothAdsPanelsLogTheVideosEndOnce) {
    // Set before the two frames so that the ads manager can take in the availability before a
    // panel asks for a video.
    eng::AdMediation::SetVideoAvailable(GetParam().available);
    eng::AdMediation::SetNextVideoOutcome(eng::AdVideoOutcome::Rewarded);
    Frames(2);
    Panel<ManagersTest>()->ShowVideoAd("TestPlacement");
    // Waits at most 900 steps for the first panel's line. The log is not cleared afterwards, so
    // the second wait looks for a count of 2.
    ASSERT_TRUE(engine->StepUntil([&] { return log->Contains("Video Reward: "); }, 900));
    Frames(30);
    Panel<bm::test>()->onClickRewarded("TestPlacement");
    ASSERT_TRUE(engine->StepUntil([&] { return log->Count("Video Reward: ") == 2; }, 900));
    // Extra frames after the result, so that a video reported twice would push the counts below
    // past 2.
    Frames(30);
    EXPECT_EQ(log->Count(GetParam().logged), 2);
    EXPECT_EQ(log->Count("Video Reward: "), 2);
}

INSTANTIATE_TEST_SUITE_P(Availability, VideoPanels,
                         ::testing::Values(VideoCase{"no video ready", false, "Video Reward: False"},
                                           VideoCase{"watched to the end", true, "Video Reward: True"}),
                         [](const auto& info) { return eng::test::CaseName(info.param.name); });

TEST_F(TestPanels, TheMaterialIndexPicksTheLanguagesFontMaterialForTheText) {
    ASSERT_NE(bm::Localization::Instance(), nullptr);
    auto* object = eng::GameObject::Create("Label");
    auto* label = object->AddComponent<eng::Text>();
    auto* localized = object->AddComponent<bm::LocalizeQuarnGlyphtextUGUI>();
    // The localized component and the panel are wired by hand here, before the first frame, as no
    // template does it for them.
    localized->text = label;
    auto* panel = Panel<bm::LocalizationTest>();
    panel->Text = localized;
    Frames(1);
    // The index is kept as MaterialId and the label's material changes within the call: 1 gives
    // the outline material, 2 the shadow one.
    panel->ChangeMaterialIndex(1);
    EXPECT_EQ(localized->MaterialId, 1);
    EXPECT_EQ(label->fontSharedMaterial, "Relay-Bold SDF Outline");
    panel->ChangeMaterialIndex(2);
    EXPECT_EQ(label->fontSharedMaterial, "Relay-Bold SDF Shadow");
}

}  // namespace

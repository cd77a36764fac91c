/*
 * Drives the cheat menu end to end in a stepped engine: a press on the menu button opens the popup
 * from its template, and the tests then use the controls of its sections. The first fixture builds
 * the root object, popup stack and service, and its OpenMenu is the usual way in. The second adds
 * the replay overlay and a loopback server, so that recording, upload and playback run over HTTP.
 * Popups need several frames to open or close, so a press is followed by steps before the stack is
 * read. Preferences, the clock shift and the singletons are shared state, which the fixtures set
 * up before the first frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "devtools/CheatsManager.h"
#include "devtools/RirezururizediCheats.h"
#include "devtools/TimeCheatsUISection.h"
#include "devtools/cheatmenu/CheatsController.h"
#include "devtools/game/GameCheats.h"
#include "devtools/replay/ReadReplayInputs.h"
#include "devtools/replay/RecordInputsView.h"
#include "devtools/replay/ReplaySystemOverlay.h"
#include "devtools/replay/WriteReplayInputs.h"
#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "services/Quarn.h"
#include "services/popups/ModalPopup.h"
#include "services/popups/PopupNavigationController.h"
#include "services/popups/AlertPopup.h"
#include "tests/devtools/CheatsServerSupport.h"
#include "tests/devtools/DevtoolsTestSupport.h"
#include "tests/testmain/HttpTestKit.h"
#include "tests/testmain/TestKit.h"

namespace {

using bm::CheatsManager;

// A tester's device: the root object with its popup stack and the cheat service, whose menu button
// is a real interface button under "Menu"; the game's designer data.
class CheatsMenuPopup : public ::testing::Test {
protected:
    void SetUp() override {
        bm::SaveManager::ResetForTests();
        bm::PopupNavigationController::ResetForTests();
        CheatsManager::ResetForTests();
        // The popup and its sections are loaded from this folder. Unloading right after makes sure
        // that nothing loaded earlier is used in its place.
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        eng::Resources::UnloadAll();
        folder.SimulateClock(eng::DateTime(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc));
        // The shift is static and would carry over from another test, so it is zeroed here and
        // again in TearDown.
        bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
        // One step is 0.05 s, so Frames(8) is 0.4 s of engine time and StepFor(1.0) is 20 steps.
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
        bm::RegisterGameCheats();   // the game's panels are in the template
        // Has to be stored before the first step below, because the service decides about its menu
        // button when it starts.
        eng::PlayerPrefs::SetString(CheatsManager::QAMenuKey, eng::DeviceInfo::UniqueIdentifier());

        eng::GameObject* root = eng::GameObject::Create("Quarn");
        auto* quarn = root->AddComponent<bm::Quarn>();
        popups = eng::GameObject::Create("Popups", root)->AddComponent<bm::PopupNavigationController>();
        cheats = eng::GameObject::Create("Cheats", root)->AddComponent<CheatsManager>();
        cheats->MenuToShow = eng::GameObject::Create("Menu");
        cheats->buttonTemplate = [](eng::GameObject& parent, std::function<void()> onClick) {
            eng::GameObject* button = eng::GameObject::Create("CheatsButton", &parent);
            button->AddComponent<eng::Button>()->onClick.Add(std::move(onClick));
            return button;
        };
        // The root is given its two services before the first step, since that step starts them.
        quarn->popUpManager = popups;
        quarn->cheatsManager = cheats;
        engine->Step();   // the root's first frame starts the services
    }
    void TearDown() override {
        // The engine goes before the static state is reset, the reverse of the order in SetUp.
        engine.reset();
        bm::SaveManager::ResetForTests();
        CheatsManager::ResetForTests();
        bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
        eng::Resources::UnloadAll();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    // Opens the menu the way a tester does and returns the popup on top of the stack. The result
    // is null when there is no menu button or when the top popup is of another type, so callers
    // assert on it. The checks in here are EXPECTs because a fatal assertion of GoogleTest cannot
    // be used in a function that returns a value.
    bm::ModalWithClosePopup* OpenMenu() {
        EXPECT_NE(cheats->Menu(), nullptr);
        if (cheats->Menu() == nullptr) return nullptr;
        // The capture covers just the opening, so messages from earlier steps do not count against
        // the template.
        const auto log = eng::LogCapture::Start();
        cheats->Menu()->GetComponent<eng::Button>()->Press();
        Frames(8);
        // Every reference of the template is found in the copy.
        EXPECT_EQ(log->Count(eng::LogLevel::Warning), 0);
        EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
        log->Stop();
        return dynamic_cast<bm::ModalWithClosePopup*>(popups->Top());
    }
    // Looks at fixed levels: the popup's first child, then its "TimeSection", then that section's
    // children. The name of the section is part of the search because other sections may have
    // buttons of the same name. Null when nothing matches.
    static eng::Button* SectionButton(eng::GameObject& popup, const char* name) {
        for (eng::GameObject* child : popup.GetChild(0)->Children())
            if (child->name == "TimeSection")
                for (eng::GameObject* b : child->Children())
                    if (b->name == name) return b->GetComponent<eng::Button>();
        return nullptr;
    }

    // Declared before the engine and so destroyed after it, which keeps the folder in place for as
    // long as the engine exists.
    eng::test::SaveFolderScope folder{"bm-cheat-menu"};
    std::unique_ptr<eng::Engine> engine;
    bm::PopupNavigationController* popups = nullptr;
    CheatsManager* cheats = nullptr;
};

TEST_F(CheatsMenuPopup, TheMenuButtonOpensTheCheatMenuOnThePopupStack) {
    bm::ModalWithClosePopup* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The object on the stack is a copy of the template and carries the "(Clone)" suffix, while
    // the stored screen name goes without it.
    EXPECT_EQ(menu->gameObject()->name, "CheatsPopup(Clone)");
    EXPECT_EQ(eng::PlayerPrefs::GetString(bm::PopupNavigationController::CurrentScreenKey), "CheatsPopup");
    menu->_closeButton->Press();
    Frames(8);
    EXPECT_FALSE(popups->IsAnyPopupOpen());

    // Opening it a second time also shows that the menu button still works after the popup was
    // closed.
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->_acceptButton->Press();
    Frames(8);
    EXPECT_FALSE(popups->IsAnyPopupOpen());
}

TEST_F(CheatsMenuPopup, ListsEverySectionAndShowsOneAtATime) {
    bm::ModalWithClosePopup* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    auto* controller = menu->gameObject()->GetComponentInChildren<bm::CheatsController>();
    ASSERT_NE(controller, nullptr);
    std::vector<std::string> names;
    for (const auto& option : controller->sectionsDropdown->options()) names.push_back(option.text);
    // The position in this list is the index used for Pick and Sections(): 1 is Variables, 5 is
    // Items and 8 is Money. A new section in the middle shifts the numbers that other tests use.
    EXPECT_EQ(names, (std::vector<std::string>{"Time", "Variables", "Methods", "Snapshots", "Recorder", "Items", "Album", "Level", "Money"}));
    // Gives one flag per section in the order of the dropdown, so a comparison shows both that the
    // chosen one is on and that the others are off.
    const auto shown = [&] {
        std::vector<bool> active;
        for (const auto& section : controller->Sections()) active.push_back(section->gameObject()->ActiveSelf());
        return active;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false, false, false, false, false}));
    ASSERT_TRUE(controller->sectionsDropdown->Pick(8));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false, false, false, false, false, true}));
    // Going from the last entry back to the second shows that the section left behind is switched
    // off in this direction too.
    ASSERT_TRUE(controller->sectionsDropdown->Pick(1));
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false, false, false, false, false, false}));
    // Picking sections reports no result, so the line holds its prefix alone.
    EXPECT_EQ(controller->resultText->text, "Cheat Result: ");
}

TEST_F(CheatsMenuPopup, ItsTimeSectionShiftsAndResetsTheGameClock) {
    bm::ModalWithClosePopup* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    auto* section = menu->gameObject()->GetComponentInChildren<bm::TimeCheatsUISection>();
    auto* controller = menu->gameObject()->GetComponentInChildren<bm::CheatsController>();
    ASSERT_NE(section, nullptr);
    section->daysInputField->SetText("1");
    section->hoursInputField->SetText("2");
    ASSERT_TRUE(SectionButton(*menu->gameObject(), "Overwrite")->Press());
    // One day and two hours: 24 + 2 = 26.
    EXPECT_EQ(bm::NTimeManager::OverwrittenTime(), eng::TimeSpan::FromHours(26));
    EXPECT_EQ(controller->resultText->text, "Cheat Result: Time Overwritten");
    // Letters change nothing and report nothing.
    section->daysInputField->SetText("x");
    // The hours field still holds "2", yet the bad days field stops the whole change: the shift
    // stays at 26 hours and does not become 2.
    ASSERT_TRUE(SectionButton(*menu->gameObject(), "Overwrite")->Press());
    EXPECT_EQ(bm::NTimeManager::OverwrittenTime(), eng::TimeSpan::FromHours(26));
    EXPECT_EQ(controller->resultText->text, "Cheat Result: Time Overwritten");
    // The days field still holds "x" here, so the reset does not depend on what the fields
    // contain.
    ASSERT_TRUE(SectionButton(*menu->gameObject(), "Reset")->Press());
    EXPECT_EQ(bm::NTimeManager::OverwrittenTime(), eng::TimeSpan::Zero());
    EXPECT_EQ(controller->resultText->text, "Cheat Result: Time Reset");
}

TEST_F(CheatsMenuPopup, TheToggleGivesOrTakesTheMenuButtonAtOnce) {
    bm::ModalWithClosePopup* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    auto* controller = menu->gameObject()->GetComponentInChildren<bm::CheatsController>();
    ASSERT_TRUE(controller->ShowOnMenu);
    EXPECT_TRUE(controller->ShowOnMenu->isOn());   // "QA_MENU" is stored on this device
    EXPECT_NE(cheats->Menu(), nullptr);

    // No frame is stepped between the switch and the checks: the key and the button must be gone
    // when the call returns.
    controller->ShowOnMenu->SetIsOn(false);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(CheatsManager::QAMenuKey));
    EXPECT_EQ(cheats->Menu(), nullptr);

    controller->ShowOnMenu->SetIsOn(true);
    // Switching on stores the id of this device, the value for which Init shows the button at the
    // next start.
    EXPECT_EQ(eng::PlayerPrefs::GetString(CheatsManager::QAMenuKey), eng::DeviceInfo::UniqueIdentifier());
    EXPECT_NE(cheats->Menu(), nullptr);
}

TEST_F(CheatsMenuPopup, OnAnotherDevicesMenuTheToggleStandsOnAndTakesThisDeviceWhenSwitchedAgain) {
    eng::PlayerPrefs::SetString(CheatsManager::QAMenuKey, "another-device");
    // Without the menu button OpenMenu cannot be used, so the popup is opened through the static
    // call instead.
    cheats->HideButtonMenu();
    bm::RirezururizediCheats::OpenCheatsPopup();
    Frames(8);
    auto* menu = dynamic_cast<bm::ModalWithClosePopup*>(popups->Top());
    ASSERT_NE(menu, nullptr);
    auto* controller = menu->gameObject()->GetComponentInChildren<bm::CheatsController>();
    // The toggle is on because a key is stored, even though its value names another device.
    EXPECT_TRUE(controller->ShowOnMenu->isOn());
    EXPECT_EQ(eng::PlayerPrefs::GetString(CheatsManager::QAMenuKey), "another-device");   // the state triggers nothing
    EXPECT_EQ(cheats->Menu(), nullptr);
    // The toggle already stands on, so it goes off first. That makes the next line a real change,
    // and the change is what writes this device's id.
    controller->ShowOnMenu->SetIsOn(false);
    controller->ShowOnMenu->SetIsOn(true);
    EXPECT_EQ(eng::PlayerPrefs::GetString(CheatsManager::QAMenuKey), eng::DeviceInfo::UniqueIdentifier());
    EXPECT_NE(cheats->Menu(), nullptr);
}

TEST_F(CheatsMenuPopup, TheGamePanelsButtonsRunTheirOperations) {
    bm::ModalWithClosePopup* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    auto* controller = menu->gameObject()->GetComponentInChildren<bm::CheatsController>();
    // Index 5 is "Items" in the order that the section list test checks.
    ASSERT_TRUE(controller->sectionsDropdown->Pick(5));
    eng::GameObject* items = controller->Sections()[5]->gameObject();
    eng::GameObject* resetAll = nullptr;
    for (eng::GameObject* child : items->Children())
        if (child->name == "ResetAll") resetAll = child;
    ASSERT_NE(resetAll, nullptr);
    ASSERT_TRUE(resetAll->GetComponent<eng::Button>()->Press());
    // The text after the prefix comes from the operation, so this shows that the press reached it
    // and that its report got back to the controller.
    EXPECT_EQ(controller->resultText->text, "Cheat Result: DONE");
}

TEST_F(CheatsMenuPopup, TheFrameworkCheatClosesEveryPopupFirst) {
    // Some other popup has to be open first, or there would be nothing to close.
    auto* settings = popups->GetPopup<bm::ConfirmationPopup>("AppExitPopup");
    ASSERT_NE(settings, nullptr);
    popups->PushNavigationItem(settings);
    Frames(8);
    ASSERT_EQ(popups->Top(), settings);
    bm::RirezururizediCheats::OpenCheatsPopup();
    Frames(8);
    ASSERT_NE(popups->Top(), nullptr);
    EXPECT_EQ(popups->Top()->gameObject()->name, "CheatsPopup(Clone)");
    // The count is 1 because the earlier popup was taken off the stack. Had the cheat menu been
    // pushed on top of it, this would be 2.
    EXPECT_EQ(popups->NavigationStackCount(), 1);
}

// The menu on a tester's device whose scene has the recorder, the player and their overlay over
// the canvas, and the cheats server on loopback keeping macro 7.
class RecorderFromTheMenu : public CheatsMenuPopup {
protected:
    // The base set-up comes first because the server needs its folder and the scene objects need
    // its engine. The routes are added before Start, which also points the cheat service at the
    // server and puts the request core into the scene.
    void SetUp() override {
        CheatsMenuPopup::SetUp();
        devbackend::LoopbackServer& s = server.Make(folder.path());
        // Answers any numeric id with macro 7, so the test has to ask for 7 to have the id and the
        // answer agree.
        s.Get(R"(/api/v2/cheats/game/macros/(\d+))", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(devtest::MacroAnswer("Resolution 1080 x 1920 @ 60Hz\nWait 5\nTap 900 1500\n"), "application/json");
        });
        s.Post("/api/v2/cheats/game/macros",
               [](const httplib::Request&, httplib::Response& r) { r.set_content(R"({"success":1,"insertId":7})", "application/json"); });
        ASSERT_TRUE(server.Start());
        eng::GameObject* canvas = eng::GameObject::Create("GlobalCanvas");
        canvas->AddComponent<eng::Canvas>();
        // The same size as the resolution line of the served macro. The touch at 900, 1500 lies
        // inside it.
        canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
        eng::GameObject::Create("Input")->AddComponent<eng::PointerInputModule>();
        system = bm::BuildReplaySystem(*canvas);
        view = bm::ReplayOverlayView(*system);
        ASSERT_NE(view, nullptr);
        shown.Start();
    }
    // The server stops while the engine still exists, and the HTTP settings go back to their
    // defaults after the engine is gone.
    void TearDown() override {
        shown.Stop();
        server.Stop();
        CheatsMenuPopup::TearDown();
        eng::Http::ResetForTests();
    }
    // Opens the menu and finds the section by its label, so the order of the sections does not
    // matter here. Null when the menu did not open or has no such view.
    bm::ReplayToolCheatView* OpenRecorderSection() {
        bm::ModalWithClosePopup* menu = OpenMenu();
        if (menu == nullptr) return nullptr;
        auto* controller = menu->gameObject()->GetComponentInChildren<bm::CheatsController>();
        const auto& options = controller->sectionsDropdown->options();
        for (size_t i = 0; i < options.size(); ++i) {
            // Picks on a change of entry only. A dropdown that already stands on "Recorder" is
            // left as it is.
            if (options[i].text == "Recorder" && controller->sectionsDropdown->value() != static_cast<int>(i)) {
                EXPECT_TRUE(controller->sectionsDropdown->Pick(static_cast<int>(i)));
            }
        }
        Frames(1);   // its first frame binds its buttons
        return menu->gameObject()->GetComponentInChildren<bm::ReplayToolCheatView>();
    }
    // Searches depth first and returns the first match, so of two objects with one name the
    // earlier branch wins. The starting object itself is not compared, and hidden objects are
    // found too, which is why Shows checks the active state as well.
    static eng::GameObject* Named(eng::GameObject& under, const std::string& name) {
        for (eng::GameObject* child : under.Children()) {
            if (child->name == name) return child;
            if (eng::GameObject* deeper = Named(*child, name)) return deeper;
        }
        return nullptr;
    }
    // As a finger would: only a button that shows.
    static bool PressIn(eng::GameObject& under, const char* name) {
        // The result is false for a missing object, for one without a button and for a press that
        // the button does not accept, so a caller can assert on this one value.
        eng::GameObject* object = Named(under, name);
        auto* button = object != nullptr ? object->GetComponent<eng::Button>() : nullptr;
        return button != nullptr && button->Press();
    }
    bool Shows(const char* name) const {
        // An object under a hidden parent does not show, so hiding "ReplaySystemUI" makes this
        // false for the controls inside it as well.
        eng::GameObject* object = Named(*system, name);
        return object != nullptr && object->ActiveInHierarchy();
    }
    bool Until(const std::function<bool()>& done) { return eng::test::StepUntilAnswered(*engine, done); }

    devtest::CheatsTestServer server;
    devtest::UiAndLog shown;
    eng::GameObject* system = nullptr;
    bm::RecordInputsView* view = nullptr;
};

TEST_F(RecorderFromTheMenu, ItsSectionShowsTheOverlayWhoseControlsRecordUploadAndPlay) {
    EXPECT_FALSE(Shows("ReplaySystemUI"));   // hidden until a tester asks
    bm::ReplayToolCheatView* section = OpenRecorderSection();
    ASSERT_NE(section, nullptr);
    ASSERT_TRUE(section->gameObject()->ActiveInHierarchy());
    // The search starts at the section and not at the overlay, as the button that brings up the
    // overlay belongs to the menu.
    ASSERT_TRUE(PressIn(*section->gameObject(), "Show"));
    ASSERT_TRUE(Shows("ReplaySystemUI"));
    EXPECT_TRUE(Shows("Record"));
    EXPECT_FALSE(Shows("Stop"));
    EXPECT_FALSE(Shows("SaveReplay"));
    EXPECT_EQ(view->timer->text, "0:00");
    // The menu closes; the overlay stays over the game.
    auto* menu = dynamic_cast<bm::ModalWithClosePopup*>(popups->Top());
    ASSERT_NE(menu, nullptr);
    menu->_closeButton->Press();
    Frames(8);
    ASSERT_FALSE(popups->IsAnyPopupOpen());
    EXPECT_TRUE(Shows("ReplaySystemUI"));

    ASSERT_TRUE(PressIn(*system, "Record"));
    // Recording is checked after 1.1 s, or 22 steps, and not directly after the press.
    engine->StepFor(1.1);
    ASSERT_TRUE(bm::WriteReplayInputs::Instance()->isWriting);
    EXPECT_TRUE(Shows("Stop"));
    EXPECT_FALSE(Shows("Record"));
    EXPECT_FALSE(Shows("MenuMacros"));
    eng::Input::InjectTouchDown(0, 900, 1500);
    // The frame between down and up lets the game see the finger on the screen before it is
    // lifted.
    Frames(1);
    eng::Input::InjectTouchUp(0, 900, 1500);
    engine->StepFor(1.0);
    // Since the press on "Record", 1.1 + 0.05 + 1.0 = 2.15 s have passed, yet the timer shows one
    // second. It counts from the later moment at which writing began.
    EXPECT_EQ(view->timer->text, "0:01");
    ASSERT_TRUE(PressIn(*system, "Stop"));
    EXPECT_FALSE(bm::WriteReplayInputs::Instance()->isWriting);
    EXPECT_TRUE(Shows("SaveReplay"));
    EXPECT_TRUE(Shows("Record"));
    EXPECT_TRUE(Shows("MenuMacros"));
    // The line breaks on both sides tie the match to a whole line, so a tap at 900 15000 would not
    // pass.
    EXPECT_NE(bm::SaveReplayInputs::Instance()->GetReplayAsString().find("\nTap 900 1500\n"), std::string::npos)
        << bm::SaveReplayInputs::Instance()->GetReplayAsString();

    view->userName->SetText("qa");
    ASSERT_TRUE(PressIn(*system, "Upload"));
    // The answer comes over the network, so the engine is stepped until the dialog is there.
    ASSERT_TRUE(Until([&] { return !shown.ui->OpenDialogs().empty(); }));
    EXPECT_EQ(shown.ui->OpenDialogs()[0].title, "Server Message");
    // The 7 is the insertId that the upload route answers with.
    EXPECT_EQ(shown.ui->OpenDialogs()[0].message, "The Uploaded Macro ID is: 7");
    // Read before the download below, because the path is matched as a prefix and a request for
    // macros/7 would be counted as well.
    const auto uploads = server.server->RequestsTo("/api/v2/cheats/game/macros");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_NE(uploads[0].body.find("macro="), std::string::npos) << uploads[0].body;
    EXPECT_NE(uploads[0].body.find("name=qa"), std::string::npos) << uploads[0].body;
    ASSERT_TRUE(PressIn(*system, "Cancel"));
    EXPECT_FALSE(Shows("SaveReplay"));

    view->macroId->SetText("7");
    ASSERT_TRUE(PressIn(*system, "Download"));
    // Playing the macro hides the overlay, so its disappearance is the sign that the download
    // arrived and playback began.
    ASSERT_TRUE(Until([&] { return !Shows("ReplaySystemUI"); }));
    const auto toasts = shown.Toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "The Macro 7 is Playing..."), toasts.end());
    EXPECT_TRUE(bm::ReadReplayInputs::Instance()->IsReading());
    // It does not come back by itself; the section shows it again, and hides it.
    engine->StepFor(6.0);
    EXPECT_FALSE(Shows("ReplaySystemUI"));
    // Opening the menu again also checks that nothing is logged as a warning or an error after a
    // playback.
    section = OpenRecorderSection();
    ASSERT_NE(section, nullptr);
    ASSERT_TRUE(PressIn(*section->gameObject(), "Show"));
    EXPECT_TRUE(Shows("ReplaySystemUI"));
    ASSERT_TRUE(PressIn(*section->gameObject(), "Hide"));
    EXPECT_FALSE(Shows("ReplaySystemUI"));
}

}  // namespace

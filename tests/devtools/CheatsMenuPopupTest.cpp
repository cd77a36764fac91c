#include <gtest/gtest.h>

#include <memory>

#include "devtools/CheatsManager.h"
#include "devtools/RirezururizediCheats.h"
#include "devtools/TimeCheatsUISection.h"
#include "devtools/cheatmenu/CheatsController.h"
#include "devtools/game/GameCheats.h"
#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "services/Quarn.h"
#include "services/popups/ModalPopup.h"
#include "services/popups/PopupNavigationController.h"
#include "services/popups/AlertPopup.h"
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
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        eng::Resources::UnloadAll();
        folder.SimulateClock(eng::DateTime(2024, 3, 5, 9, 30, 0, eng::DateTimeKind::Utc));
        bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
        bm::RegisterGameCheats();   // the game's panels are in the template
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
        quarn->popUpManager = popups;
        quarn->cheatsManager = cheats;
        engine->Step();   // the root's first frame starts the services
    }
    void TearDown() override {
        engine.reset();
        bm::SaveManager::ResetForTests();
        CheatsManager::ResetForTests();
        bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::Zero());
        eng::Resources::UnloadAll();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    bm::ModalWithClosePopup* OpenMenu() {
        EXPECT_NE(cheats->Menu(), nullptr);
        if (cheats->Menu() == nullptr) return nullptr;
        const auto log = eng::LogCapture::Start();
        cheats->Menu()->GetComponent<eng::Button>()->Press();
        Frames(8);
        // Every reference of the template is found in the copy.
        EXPECT_EQ(log->Count(eng::LogLevel::Warning), 0);
        EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
        log->Stop();
        return dynamic_cast<bm::ModalWithClosePopup*>(popups->Top());
    }
    static eng::Button* SectionButton(eng::GameObject& popup, const char* name) {
        for (eng::GameObject* child : popup.GetChild(0)->Children())
            if (child->name == "TimeSection")
                for (eng::GameObject* b : child->Children())
                    if (b->name == name) return b->GetComponent<eng::Button>();
        return nullptr;
    }

    eng::test::SaveFolderScope folder{"bm-cheat-menu"};
    std::unique_ptr<eng::Engine> engine;
    bm::PopupNavigationController* popups = nullptr;
    CheatsManager* cheats = nullptr;
};

TEST_F(CheatsMenuPopup, TheMenuButtonOpensTheCheatMenuOnThePopupStack) {
    bm::ModalWithClosePopup* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->gameObject()->name, "CheatsPopup(Clone)");
    EXPECT_EQ(eng::PlayerPrefs::GetString(bm::PopupNavigationController::CurrentScreenKey), "CheatsPopup");
    menu->_closeButton->Press();
    Frames(8);
    EXPECT_FALSE(popups->IsAnyPopupOpen());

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
    EXPECT_EQ(names, (std::vector<std::string>{"Time", "Variables", "Methods", "Snapshots", "Items", "Album", "Level", "Money"}));
    const auto shown = [&] {
        std::vector<bool> active;
        for (const auto& section : controller->Sections()) active.push_back(section->gameObject()->ActiveSelf());
        return active;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    ASSERT_TRUE(controller->sectionsDropdown->Pick(7));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false, false, false, false, true}));
    ASSERT_TRUE(controller->sectionsDropdown->Pick(1));
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false, false, false, false, false}));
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
    EXPECT_EQ(bm::NTimeManager::OverwrittenTime(), eng::TimeSpan::FromHours(26));
    EXPECT_EQ(controller->resultText->text, "Cheat Result: Time Overwritten");
    // Letters change nothing and report nothing.
    section->daysInputField->SetText("x");
    ASSERT_TRUE(SectionButton(*menu->gameObject(), "Overwrite")->Press());
    EXPECT_EQ(bm::NTimeManager::OverwrittenTime(), eng::TimeSpan::FromHours(26));
    EXPECT_EQ(controller->resultText->text, "Cheat Result: Time Overwritten");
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

    controller->ShowOnMenu->SetIsOn(false);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(CheatsManager::QAMenuKey));
    EXPECT_EQ(cheats->Menu(), nullptr);

    controller->ShowOnMenu->SetIsOn(true);
    EXPECT_EQ(eng::PlayerPrefs::GetString(CheatsManager::QAMenuKey), eng::DeviceInfo::UniqueIdentifier());
    EXPECT_NE(cheats->Menu(), nullptr);
}

TEST_F(CheatsMenuPopup, OnAnotherDevicesMenuTheToggleStandsOnAndTakesThisDeviceWhenSwitchedAgain) {
    eng::PlayerPrefs::SetString(CheatsManager::QAMenuKey, "another-device");
    cheats->HideButtonMenu();
    bm::RirezururizediCheats::OpenCheatsPopup();
    Frames(8);
    auto* menu = dynamic_cast<bm::ModalWithClosePopup*>(popups->Top());
    ASSERT_NE(menu, nullptr);
    auto* controller = menu->gameObject()->GetComponentInChildren<bm::CheatsController>();
    EXPECT_TRUE(controller->ShowOnMenu->isOn());
    EXPECT_EQ(eng::PlayerPrefs::GetString(CheatsManager::QAMenuKey), "another-device");   // the state triggers nothing
    EXPECT_EQ(cheats->Menu(), nullptr);
    controller->ShowOnMenu->SetIsOn(false);
    controller->ShowOnMenu->SetIsOn(true);
    EXPECT_EQ(eng::PlayerPrefs::GetString(CheatsManager::QAMenuKey), eng::DeviceInfo::UniqueIdentifier());
    EXPECT_NE(cheats->Menu(), nullptr);
}

TEST_F(CheatsMenuPopup, TheGamePanelsButtonsRunTheirOperations) {
    bm::ModalWithClosePopup* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    auto* controller = menu->gameObject()->GetComponentInChildren<bm::CheatsController>();
    ASSERT_TRUE(controller->sectionsDropdown->Pick(4));
    eng::GameObject* items = controller->Sections()[4]->gameObject();
    eng::GameObject* resetAll = nullptr;
    for (eng::GameObject* child : items->Children())
        if (child->name == "ResetAll") resetAll = child;
    ASSERT_NE(resetAll, nullptr);
    ASSERT_TRUE(resetAll->GetComponent<eng::Button>()->Press());
    EXPECT_EQ(controller->resultText->text, "Cheat Result: DONE");
}

TEST_F(CheatsMenuPopup, TheFrameworkCheatClosesEveryPopupFirst) {
    auto* settings = popups->GetPopup<bm::ConfirmationPopup>("AppExitPopup");
    ASSERT_NE(settings, nullptr);
    popups->PushNavigationItem(settings);
    Frames(8);
    ASSERT_EQ(popups->Top(), settings);
    bm::RirezururizediCheats::OpenCheatsPopup();
    Frames(8);
    ASSERT_NE(popups->Top(), nullptr);
    EXPECT_EQ(popups->Top()->gameObject()->name, "CheatsPopup(Clone)");
    EXPECT_EQ(popups->NavigationStackCount(), 1);
}

}  // namespace

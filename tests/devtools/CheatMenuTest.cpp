/*
 * Runs the cheat menu popup and the notice panel on objects built in code, in a world stepped by
 * hand. Picking an entry in the dropdown makes the controller switch the visible section and clear
 * the result line. Results reach that line from a section or from the CheatsManager's static
 * notification. The notice tests follow the listeners on its two buttons through showing,
 * pressing, closing and replacing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DevtoolsTestSupport.h"
#include "devtools/CheatsManager.h"
#include "devtools/CheatsUISection.h"
#include "devtools/cheatmenu/CheatsController.h"
#include "devtools/cheatmenu/WarningLogic.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"

namespace {

using bm::CheatsController;

// A section that reports what the test asks it to.
class ProbeSection : public bm::CheatsUISection {
public:
    void Report(const std::string& result) { NotifyResult(result); }
};

// A cheat menu made as its template makes it: built inactive, so the controller wakes once every
// section is in place. Section 0 starts shown, the others hidden.
class CheatMenu : public devtest::DevWorld {
protected:
    // Each test calls this itself, since the number of sections varies. The dropdown and the
    // result text are assigned while the popup is inactive, so the controller finds them when it
    // wakes.
    void Build(int sectionCount) {
        popup = eng::GameObject::Create("CheatsPopup");
        popup->SetActive(false);
        controller = popup->AddComponent<CheatsController>();
        controller->sectionsDropdown = eng::GameObject::Create("Sections", popup)->AddComponent<eng::Dropdown>();
        controller->resultText = eng::GameObject::Create("Result", popup)->AddComponent<eng::Text>();
        eng::GameObject* list = eng::GameObject::Create("List", popup);
        for (int i = 0; i < sectionCount; ++i) {
            eng::GameObject* object = eng::GameObject::Create("Section" + std::to_string(i), list);
            object->SetActive(i == 0);
            auto* section = object->AddComponent<ProbeSection>();
            section->name = "Section " + std::to_string(i);
            // Kept in the order of creation, which is also the order of the dropdown's entries, so
            // sections[2] is what Pick(2) shows.
            sections.push_back(section);
        }
        popup->SetActive(true);
        engine->Step();   // the controller's first frame
    }
    std::string Line() const { return controller->resultText->text; }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        // Reads each section's own flag, which does not depend on whether the popup around it is
        // active.
        for (ProbeSection* section : sections) shown.push_back(section->gameObject()->ActiveSelf());
        return shown;
    }

    // These objects belong to the engine. Once the popup is destroyed, the controller and section
    // pointers must not be used.
    eng::GameObject* popup = nullptr;
    CheatsController* controller = nullptr;
    std::vector<ProbeSection*> sections;
};

TEST_F(CheatMenu, ListsTheSectionsByNameAndKeepsTheTemplatesVisibilityUntilAPick) {
    Build(3);
    std::vector<std::string> options;
    for (const auto& option : controller->sectionsDropdown->options()) options.push_back(option.text);
    EXPECT_EQ(options, (std::vector<std::string>{"Section 0", "Section 1", "Section 2"}));
    EXPECT_EQ(controller->sectionsDropdown->value(), 0);
    // The dropdown stands at 0 and section 0 is visible, but neither counts as opening a section:
    // that takes a pick.
    EXPECT_EQ(controller->LastOpenedSection(), nullptr);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(CheatMenu, PickingAnotherSectionHidesTheOneShownAndClearsTheResultLine) {
    Build(3);
    // Going to 1 and back to 0 makes section 0 a picked one, not just the one the template left
    // visible.
    ASSERT_TRUE(controller->sectionsDropdown->Pick(1));
    ASSERT_TRUE(controller->sectionsDropdown->Pick(0));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    sections[0]->Report("Time Overwritten");
    EXPECT_EQ(Line(), "Cheat Result: Time Overwritten");

    ASSERT_TRUE(controller->sectionsDropdown->Pick(2));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    // Switching clears the result and leaves the prefix, so the line is not blank.
    EXPECT_EQ(Line(), "Cheat Result: ");
    sections[2]->Report("DONE");
    EXPECT_EQ(Line(), "Cheat Result: DONE");
    EXPECT_EQ(controller->LastOpenedSection(), sections[2]);
}

// The line shows whichever result came last. It does not matter whether the reporting section is
// visible, or whether there is a section behind the result at all.
TEST_F(CheatMenu, AResultOfAHiddenSectionOrOfTheServiceReachesTheLine) {
    Build(3);
    sections[1]->Report("from a hidden one");
    EXPECT_EQ(Line(), "Cheat Result: from a hidden one");
    bm::CheatsManager::TriggerResultNotification("Snapshot uploaded");
    EXPECT_EQ(Line(), "Cheat Result: Snapshot uploaded");
    sections[0]->Report("");
    EXPECT_EQ(Line(), "Cheat Result: ");
}

TEST_F(CheatMenu, ADestroyedMenuNoLongerHearsTheService) {
    Build(2);
    // Makes sure there was a listener to begin with, otherwise the zero below would prove nothing.
    ASSERT_GT(bm::CheatsManager::OnResultNotifyCheatSystem().Count(), 0u);
    eng::Destroy(popup);
    // The step lets the destruction finish before the listeners are counted.
    engine->Step();
    EXPECT_EQ(bm::CheatsManager::OnResultNotifyCheatSystem().Count(), 0u);
    bm::CheatsManager::TriggerResultNotification("nobody listens");   // must not reach a dead section
}

// With no sections there is nothing to select: even Pick(0) is refused, and the controller still
// gets through its first frame.
TEST_F(CheatMenu, WithoutSectionsTheSelectorStaysEmpty) {
    Build(0);
    EXPECT_TRUE(controller->sectionsDropdown->options().empty());
    EXPECT_TRUE(controller->Sections().empty());
    EXPECT_FALSE(controller->sectionsDropdown->Pick(0));
    EXPECT_EQ(controller->LastOpenedSection(), nullptr);
}

TEST_F(CheatMenu, OpeningAndClosingThePopupAreAnnounced) {
    int opened = 0, closed = 0;
    // Subscribed before Build, because Build activates the popup and that already counts as the
    // first opening. The subscriptions are declared after the counters they write to, so they are
    // destroyed before them.
    const eng::Subscription onShow = CheatsController::OnShow().Subscribe([&] { ++opened; });
    const eng::Subscription onClose = CheatsController::OnClose().Subscribe([&] { ++closed; });
    const auto log = eng::LogCapture::Start();
    Build(1);
    EXPECT_EQ(opened, 1);
    popup->SetActive(false);
    EXPECT_EQ(closed, 1);
    popup->SetActive(true);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Open"), 2);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Close"), 1);
}

// The notice panel: a message and up to two buttons whose first child is the caption.
class Notice : public devtest::DevWorld {
protected:
    // The panel stays inactive while it is put together, as the menu does above. A test then fills
    // in the texts and shows it.
    void SetUp() override {
        DevWorld::SetUp();
        eng::GameObject* panel = eng::GameObject::Create("Notice");
        panel->SetActive(false);
        warning = panel->AddComponent<bm::WarningLogic>();
        warning->message = eng::GameObject::Create("Message", panel)->AddComponent<eng::Text>();
        for (const char* name : {"Yes", "No"}) {
            eng::GameObject* button = eng::GameObject::Create(name, panel);
            // The label has to be the button's first child, because Caption reads child 0.
            eng::GameObject::Create("Label", button)->AddComponent<eng::Text>();
            (std::string(name) == "Yes" ? warning->yes : warning->no) = button->AddComponent<eng::Button>();
        }
    }
    static std::string Caption(eng::Button& button) { return button.gameObject()->GetChild(0)->GetComponent<eng::Text>()->text; }
    bm::WarningLogic* warning = nullptr;
};

TEST_F(Notice, WithoutOptionsItShowsNoButtonAndStaysUp) {
    warning->SetTexts("Uploading...", "", "");
    warning->ShowWarning();
    EXPECT_TRUE(warning->Showing());
    EXPECT_EQ(warning->message->text, "Uploading...");
    EXPECT_FALSE(warning->yes->gameObject()->ActiveSelf());
    EXPECT_FALSE(warning->no->gameObject()->ActiveSelf());
    // Five seconds pass to show that no timer closes the notice. Without a button it stays until
    // code closes it.
    engine->StepFor(5);
    EXPECT_TRUE(warning->Showing());
}

TEST_F(Notice, OneOptionGivesOneButtonThatClosesIt) {
    warning->SetTexts("Copied to clipboard", "OK", "");
    warning->ShowWarning();
    ASSERT_TRUE(warning->yes->gameObject()->ActiveSelf());
    EXPECT_EQ(Caption(*warning->yes), "OK");
    EXPECT_FALSE(warning->no->gameObject()->ActiveSelf());
    ASSERT_TRUE(warning->yes->Press());
    EXPECT_FALSE(warning->Showing());
    // Closing also takes the listeners off both buttons, so the next notice starts with none.
    EXPECT_EQ(warning->yes->onClick.Count(), 0u);
    EXPECT_EQ(warning->no->onClick.Count(), 0u);
}

TEST_F(Notice, ReplacingANoticeLeavesOneCloseOnEachButton) {
    warning->SetTexts("first", "OK", "Cancel");
    warning->ShowWarning();
    warning->CloseWarning();
    warning->SetTexts("second", "Ok", "No");
    warning->ShowWarning();
    // Showing adds a close listener to each button. If closing left the old one in place, the
    // count would be 2 here after the second notice.
    EXPECT_EQ(warning->yes->onClick.Count(), 1u);
    EXPECT_EQ(Caption(*warning->no), "No");
    ASSERT_TRUE(warning->no->Press());
    EXPECT_FALSE(warning->Showing());
}

// SetCallBacks comes after ShowWarning because it replaces the listeners that showing installed.
// Given one callback, it leaves the second button with no listener at all, so neither button
// closes the notice any more and the caller has to do it.
TEST_F(Notice, CallbacksReplaceWhatTheButtonsDid) {
    int yes = 0;
    warning->SetTexts("Apply?", "Yes", "No");
    warning->ShowWarning();
    warning->SetCallBacks([&] { ++yes; });
    ASSERT_TRUE(warning->yes->Press());
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(warning->Showing());   // the close went with the other listeners
    EXPECT_EQ(warning->no->onClick.Count(), 0u);
}

}  // namespace

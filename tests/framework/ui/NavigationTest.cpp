/*
 * Follows presses through a navigation bar and through the menu that opens and closes it.
 * Listeners on the buttons, the menu's change event and the menu cues all write to one journal, so
 * the tests can compare the order of events across objects and not just their number. The bar
 * fixture assembles and activates the bar, and the menu fixture builds on it by adding the menu
 * button and letting one frame settle the closed state. Folding and fading are read from the bar
 * object's scale and canvas group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnNavigation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using bm::QuarnButton;
using bm::QuarnNavigationBar;
using bm::QuarnNavigationMenu;

// Notes the options chosen.
class Chosen : public bm::IQuarnNavigationHandler {
public:
    void OnOptionSelected(int index) override { picks.push_back(index); }
    std::vector<int> picks;
};

// A bar of three buttons with a separator between the first two, every look change written to a
// journal as "<button>.<look>"; 0.05 s frames.
class NavigationBar : public ::testing::Test {
protected:
    void SetUp() override {
        // The cues are shared by all menus and capture this fixture, so TearDown has to remove
        // them before the fixture dies.
        QuarnNavigationMenu::SetMenuCues([this] { journal.push_back("open cue"); }, [this] { journal.push_back("close cue"); });
        barObject = eng::GameObject::Create("Bar");
        // Content and handler are assigned before activation, so that the bar finds them when it
        // wakes.
        barObject->SetActive(false);
        barObject->AddComponent<eng::CanvasGroup>();
        eng::GameObject* content = eng::GameObject::Create("Content", barObject);
        const char* names[] = {"A", "Separator", "B", "C"};
        for (const char* name : names) {
            eng::GameObject* child = eng::GameObject::Create(name, content);
            // The separator is a child without a button. It must not take up an index: B is the
            // third child but option 1.
            if (std::string(name) == "Separator") continue;
            buttons.push_back(child->AddComponent<QuarnButton>());
        }
        bar = barObject->AddComponent<QuarnNavigationBar>();
        bar->content = content;
        bar->SetHandler(&chosen);
        barObject->SetActive(true);
        // Listening starts after activation, so looks applied while the bar wakes up are not in
        // the journal.
        for (QuarnButton* b : buttons) {
            const std::string name = b->gameObject()->name;
            // The name is captured by copy, because the listener runs long after this pass of the
            // loop has ended.
            b->onSelected.Add([this, name] { journal.push_back(name + ".selected"); });
            b->onDeselected.Add([this, name] { journal.push_back(name + ".deselected"); });
        }
    }
    void TearDown() override { QuarnNavigationMenu::SetMenuCues(nullptr, nullptr); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.05);
    }

    eng::Engine engine;
    eng::GameObject* barObject = nullptr;
    QuarnNavigationBar* bar = nullptr;
    std::vector<QuarnButton*> buttons;
    Chosen chosen;
    std::vector<std::string> journal;
};

TEST_F(NavigationBar, ButtonsAreCountedWithoutTheSeparator) {
    ASSERT_EQ(bar->buttonList.size(), 3u);
    buttons[1]->Press();
    EXPECT_EQ(chosen.picks, std::vector<int>{1});
    EXPECT_EQ(bar->currentSelected, buttons[1]);
    // Looks are written in bar order, not with the pressed button first, and each button gets
    // exactly one.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.deselected", "B.selected", "C.deselected"}));
}

TEST_F(NavigationBar, ClickingTheSelectedButtonAgainOnlyDeselectsTheOthersUnlessAllowed) {
    buttons[1]->Press();
    journal.clear();
    chosen.picks.clear();
    // B is selected already, so the others are told again to look deselected, while B gets no
    // event and the handler is not called.
    buttons[1]->Press();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.deselected", "C.deselected"}));
    EXPECT_TRUE(chosen.picks.empty());

    // With this flag a repeated click counts as a fresh choice: B is selected again and index 1 is
    // reported again.
    bar->letClickSelected = true;
    journal.clear();
    buttons[1]->Press();
    EXPECT_EQ(journal, (std::vector<std::string>{"A.deselected", "B.selected", "C.deselected"}));
    EXPECT_EQ(chosen.picks, std::vector<int>{1});
}

TEST_F(NavigationBar, SelectFirstMakesTheFirstButtonSelectedWithoutAClick) {
    // Only the pointer system's selection moves; neither the look events nor the handler take
    // part.
    bar->SelectFirst();
    EXPECT_EQ(eng::PointerEvents::Selected(), buttons[0]->gameObject());
    EXPECT_TRUE(chosen.picks.empty());
    EXPECT_TRUE(journal.empty());
    bar->SetInteractable(false);
    EXPECT_FALSE(buttons[2]->Press());
}

// The same bar opened and closed by a menu button beside it.
class NavigationMenu : public NavigationBar {
protected:
    void SetUp() override {
        // The bar must exist first, because the menu is given a pointer to it below.
        NavigationBar::SetUp();
        eng::GameObject* menuObject = eng::GameObject::Create("Menu");
        menuButton = eng::GameObject::Create("MenuButton", menuObject)->AddComponent<QuarnButton>();
        menu = menuObject->AddComponent<QuarnNavigationMenu>();
        menu->quarnButton = menuButton;
        menu->navigationBar = bar;
        menu->onChange.Add([this](int i) { journal.push_back("change " + std::to_string(i)); });
        Frames(1);
        // Whatever the first frame wrote is dropped, so that each test begins with an empty
        // journal.
        journal.clear();
    }
    float Alpha() const { return barObject->GetComponent<eng::CanvasGroup>()->alpha; }

    QuarnButton* menuButton = nullptr;
    QuarnNavigationMenu* menu = nullptr;
};

TEST_F(NavigationMenu, StartsClosedFoldedAndSilent) {
    EXPECT_FALSE(menu->IsOpened());
    // The bar folds sideways only: x goes to 0 while y and z keep their full scale.
    EXPECT_EQ(barObject->transform().localScale, eng::Vector3(0.f, 1.f, 1.f));
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
    EXPECT_FALSE(buttons[0]->Press());   // the bar takes no input while closed
    EXPECT_TRUE(journal.empty());
}

TEST_F(NavigationMenu, TheMenuButtonOpensAndClosesEachWithItsCueAndATenthOfASecondUnfold) {
    menuButton->Press();
    EXPECT_TRUE(menu->IsOpened());
    EXPECT_TRUE(menuButton->IsSelected());
    // The cue is in the journal as soon as the press returns, before any frame of the unfolding
    // has run.
    EXPECT_EQ(journal, std::vector<std::string>{"open cue"});
    // Unfolding takes 0.1 s, which is two frames of 0.05 s: after one the width is between 0 and
    // 1, after two it is exactly 1.
    Frames(1);
    EXPECT_GT(barObject->transform().localScale.x, 0.f);
    EXPECT_LT(barObject->transform().localScale.x, 1.f);
    Frames(1);
    EXPECT_EQ(barObject->transform().localScale, eng::Vector3::one());
    EXPECT_FLOAT_EQ(Alpha(), 1.f);

    menuButton->Press();
    EXPECT_FALSE(menu->IsOpened());
    EXPECT_FALSE(menuButton->IsSelected());
    EXPECT_EQ(journal, (std::vector<std::string>{"open cue", "close cue"}));
    Frames(2);
    EXPECT_EQ(barObject->transform().localScale, eng::Vector3(0.f, 1.f, 1.f));
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
}

TEST_F(NavigationMenu, ChoosingAnOptionReportsItThenClosesWithTheCue) {
    menuButton->Press();
    journal.clear();
    buttons[2]->Press();
    // The looks come first, then the chosen index, then the closing cue, so a listener hears of
    // the choice before the menu closes.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.deselected", "B.deselected", "C.selected", "change 2", "close cue"}));
    EXPECT_FALSE(menu->IsOpened());
}

TEST_F(NavigationMenu, APressThatStartsOutsideTheOpenMenuClosesIt) {
    menuButton->Press();
    // Both this test and the next press at the same coordinates. What decides between outside and
    // inside is whether the pointer has entered the menu object beforehand.
    eng::Input::InjectPointerDown(10.f, 10.f);
    Frames(1);
    eng::PointerEvents::Exit(*menu->gameObject());
    EXPECT_FALSE(menu->IsOpened());
    EXPECT_EQ(journal.back(), "close cue");
}

TEST_F(NavigationMenu, APressInsideTheMenuKeepsItOpen) {
    menuButton->Press();
    eng::PointerEvents::Enter(*menu->gameObject());
    eng::Input::InjectPointerDown(10.f, 10.f);
    Frames(1);
    // Leaving after a press that began inside must not close the menu.
    eng::PointerEvents::Exit(*menu->gameObject());
    EXPECT_TRUE(menu->IsOpened());
}

}  // namespace

/*
 * Tests the popup controller: creating popups from templates or the cache, stacking and closing
 * them, and handling the back key. Pushing a popup hides the one below and records the screen name
 * in the preferences; popping brings the lower one back, adds up the time spent and destroys a
 * copy or returns a cached popup to its list. Opening and closing are animated and input is
 * ignored during the opening, so tests settle the animation before they press or pop. Static
 * events, the preferences and the simulated clock are the shared state behind the checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ServicesTestSupport.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "framework/utils/AnalyticsEvents.h"
#include "services/popups/ConfirmationPopup.h"
#include "services/popups/IMenuDialog.h"

namespace {

using bm::ConfirmationPopup;
using bm::NavigationItem;
using bm::PopupNavigationController;
using eng::PlayerPrefs;

// Gives the back key test a component that implements the dialog interface without any behaviour
// of its own.
class HoldingDialog : public eng::Component, public bm::IMenuDialog {};

class PopupStack : public servicestest::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        MakeRoot();
    }
    ConfirmationPopup* Get(const char* name) { return popups->GetPopup<ConfirmationPopup>(name); }
    // The alpha is combined with that of the parents and must be exactly 1, so a popup still
    // fading in does not count as shown.
    static bool Shown(NavigationItem* item) {
        return item->gameObject()->ActiveInHierarchy() && eng::CanvasGroup::EffectiveAlpha(*item->gameObject()) == 1.f;
    }
    // The fallback text tells a key that was not written from one holding an empty name.
    static std::string Screen(const char* key) { return PlayerPrefs::GetString(key, "<none>"); }
};

TEST_F(PopupStack, APopupComesFromItsTemplateNamedAsAClone) {
    ConfirmationPopup* popup = Get("AppExitPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject()->name, "AppExitPopup(Clone)");
    // The copy is placed under the controller and is active at once, but it is not on the stack
    // until it is pushed.
    EXPECT_EQ(popup->gameObject()->Parent(), popups->gameObject());
    EXPECT_EQ(popup->memoryType, bm::MemoryPopupType::Disposable);
    EXPECT_EQ(popup->controller.Get(), popups);
    EXPECT_TRUE(popup->gameObject()->ActiveSelf());
    EXPECT_FALSE(popups->IsAnyPopupOpen());
    EXPECT_EQ(popup->title()->text, "Leaving?");
}

class PromptTemplate : public PopupStack, public ::testing::WithParamInterface<const char*> {};

// Checks the template data rather than the code: a label or button left unconnected in a template
// shows up as a null here or as a logged warning.
TEST_P(PromptTemplate, HasEveryLabelAndButtonWired) {
    ConfirmationPopup* popup = Get(GetParam());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->_acceptButton && popup->_cancelButton);
    EXPECT_TRUE(popup->title() && popup->message() && popup->acceptTitle() && popup->cancelTitle());
    EXPECT_NE(popup->Animator(), nullptr);
    EXPECT_NE(popup->CanvasGroup(), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

// A prompt added to the resources is covered only once its name is listed here.
INSTANTIATE_TEST_SUITE_P(DesignerData, PromptTemplate,
                         ::testing::Values("AppExitPopup", "GDPR_OptOut", "CCPA_OptOut", "IOS14PopUp"));

TEST_F(PopupStack, AMissingTemplateIsLoggedAndGivesNothing) {
    // Callers get null and have to check for it before they push.
    EXPECT_EQ(Get("NoSuchPopup"), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "There's no popup called NoSuchPopup on resources"), 1);
}

TEST_F(PopupStack, PoppingTheCoverShowsThePopupBelowAgain) {
    ConfirmationPopup* a = Get("GDPR_OptOut");
    popups->PushNavigationItem(a);
    Settle();
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(Screen(PopupNavigationController::CurrentScreenKey), "GDPR_OptOut");

    ConfirmationPopup* b = Get("CCPA_OptOut");
    // The tracked reference turns false when the object is destroyed. The raw pointer would dangle
    // and could not be tested.
    const eng::Ref<ConfirmationPopup> bAlive(b);
    popups->PushNavigationItem(b);
    Settle();
    EXPECT_TRUE(a->itemSaved);
    EXPECT_FALSE(a->gameObject()->ActiveSelf());   // a covered copy is hidden but kept
    // Both popups are on the stack now, but just the top one is active.
    EXPECT_EQ(popups->Top(), b);
    EXPECT_EQ(Screen(PopupNavigationController::CurrentScreenKey), "CCPA_OptOut");

    popups->PopNavigationItem();
    Settle();
    EXPECT_EQ(popups->Top(), a);
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(a->animating);
    EXPECT_EQ(Screen(PopupNavigationController::LastScreenKey), "CCPA_OptOut");
    EXPECT_EQ(Screen(PopupNavigationController::CurrentScreenKey), "CCPA_OptOut");   // written by push only
    // Destruction takes effect a frame after closing, so checking straight away would still find
    // the object.
    Frames(1);
    EXPECT_FALSE(bAlive);   // a copy is destroyed after closing

    popups->PopNavigationItem();
    Settle();
    EXPECT_FALSE(popups->IsAnyPopupOpen());
    // With the stack empty the current screen falls back to "Main", unlike the earlier pop that
    // uncovered another popup.
    EXPECT_EQ(Screen(PopupNavigationController::CurrentScreenKey), "Main");
    EXPECT_EQ(Screen(PopupNavigationController::LastScreenKey), "GDPR_OptOut");
}

TEST_F(PopupStack, APopDuringTheOpeningAnimationIsIgnored) {
    ConfirmationPopup* a = Get("GDPR_OptOut");
    popups->PushNavigationItem(a);
    // One frame starts the animation without finishing it, which is the state in which a pop has
    // to be ignored.
    Frames(1);
    ASSERT_TRUE(a->animating);
    popups->PopNavigationItem();
    EXPECT_EQ(popups->Top(), a);
    Settle();
    popups->PopNavigationItem();
    // The popup leaves the stack as soon as it is popped, before its closing animation has run.
    EXPECT_FALSE(popups->IsAnyPopupOpen());
}

TEST_F(PopupStack, ButtonsTakeNoPressWhileThePopupOpens) {
    ConfirmationPopup* a = Get("GDPR_OptOut");
    int accepts = 0;
    a->SetOnAccept([&] { ++accepts; });
    popups->PushNavigationItem(a);
    Frames(1);
    // Press reports whether the button took the input, so a refused press can be told from a
    // handler that did nothing.
    EXPECT_FALSE(a->_acceptButton->Press());
    Settle();
    EXPECT_TRUE(a->_acceptButton->Press());
    EXPECT_EQ(accepts, 1);
}

TEST_F(PopupStack, ScreenTimeAddsUpPerScreenName) {
    ConfirmationPopup* a = Get("GDPR_OptOut");
    popups->PushNavigationItem(a);
    Settle();
    // The clock is moved on by 125 s in one go. The frames spent settling add less than a second,
    // which is dropped when the time is cut to whole seconds.
    bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::FromSeconds(125));
    popups->PopNavigationItem();
    EXPECT_EQ(a->timeSpent, 125);
    // The key uses the plain screen name without the "(Clone)" ending, so every copy of a popup
    // adds to the same total.
    EXPECT_EQ(PlayerPrefs::GetInt("Total_Time_Spent_Looking_GDPR_OptOut"), 125);
    Settle();
    // This is a new copy, as the first one was destroyed on closing. The total can carry over
    // because it lives in the preferences.
    ConfirmationPopup* again = Get("GDPR_OptOut");
    popups->PushNavigationItem(again);
    Settle();
    // The offset replaces the earlier one instead of adding to it, so the second visit lasts 10.5
    // s plus frames. It counts as 10, and 125 + 10 gives 135.
    bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::FromSeconds(125 + 10.5));   // 10.9 s with the frames
    popups->PopNavigationItem();
    EXPECT_EQ(again->timeSpent, 10);
    EXPECT_EQ(again->GetTotalTimeOpened(), 135);
}

// Listeners waiting for the last popup to close must hear from this call even when there was
// nothing to close.
TEST_F(PopupStack, ClosingAllOfAnEmptyStackStillTellsAndWritesMain) {
    int closed = 0;
    PopupNavigationController::OnAllPopupsClosed().Add([&] { ++closed; });
    popups->CloseAll();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Screen(PopupNavigationController::CurrentScreenKey), "Main");
}

TEST_F(PopupStack, ClosingAllDestroysCopiesAndLeavesNoneInTheCache) {
    ConfirmationPopup* a = Get("GDPR_OptOut");
    const eng::Ref<ConfirmationPopup> aAlive(a);
    popups->PushNavigationItem(a);
    Settle();
    ConfirmationPopup* b = Get("CCPA_OptOut");
    const eng::Ref<ConfirmationPopup> bAlive(b);
    // A popup handed out by reference stays listed in the cache while it is on the stack.
    popups->_cachedPopups.emplace_back(b);
    popups->PushNavigationItem(b);
    Settle();
    // One call has to deal with the top popup and with the covered, hidden one. Both are copies,
    // so neither may survive.
    popups->CloseAll();
    Frames(1);
    EXPECT_FALSE(aAlive);
    EXPECT_FALSE(bAlive);
    EXPECT_TRUE(popups->_cachedPopups.empty());
    // Cached popups are looked up by object name, which includes the "(Clone)" ending. A leftover
    // entry would point at a destroyed object.
    EXPECT_EQ(popups->GetPopupReference<ConfirmationPopup>("CCPA_OptOut(Clone)"), nullptr);
}

TEST_F(PopupStack, ACachedPopupIsReusedOnlyByItsExactType) {
    ConfirmationPopup* placed = Get("GDPR_OptOut");
    // The new name matches no template, so a lookup that misses the cache cannot fall back on a
    // fresh copy.
    placed->gameObject()->name = "Prompt";
    placed->gameObject()->SetActive(false);
    popups->_cachedPopups.emplace_back(placed);
    // Init runs after the list is filled, because it marks the listed popups as cached. That mark
    // is what later keeps them from being destroyed on closing.
    popups->Init();
    EXPECT_EQ(placed->memoryType, bm::MemoryPopupType::Cached);
    // Asking for a reference leaves the popup inactive and in the cache, unlike GetPopup further
    // down.
    EXPECT_EQ(popups->GetPopupReference<ConfirmationPopup>("Prompt"), placed);
    EXPECT_FALSE(placed->gameObject()->ActiveSelf());

    // An alert is asked for: the confirmation is a subclass, so a template is looked for instead.
    EXPECT_EQ(popups->GetPopup<bm::AlertPopup>("Prompt"), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "There's no popup called Prompt"), 1);

    // GetPopup takes the popup out of the cache and activates it, so the same object cannot be
    // handed out twice.
    EXPECT_EQ(Get("Prompt"), placed);
    EXPECT_TRUE(placed->gameObject()->ActiveSelf());
    EXPECT_TRUE(popups->_cachedPopups.empty());
    popups->PushNavigationItem(placed);
    Settle();
    popups->PopNavigationItem();
    Settle();
    EXPECT_TRUE(eng::Ref<ConfirmationPopup>(placed));   // kept, hidden, for the next time
    EXPECT_FALSE(placed->gameObject()->ActiveSelf());
    // Closing puts the popup back on the list, which completes the round trip from the cache to
    // the stack and back.
    EXPECT_EQ(popups->_cachedPopups.size(), 1u);
}

TEST_F(PopupStack, TheBackKeyOnAnEmptyStackAsksToLeaveTheGame) {
    eng::Input::InjectBackKey();
    Frames(1);
    // The stack holds the base type, so the confirmation has to be cast back before its buttons
    // can be reached.
    auto* exit = dynamic_cast<ConfirmationPopup*>(popups->Top());
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->gameObject()->name, "AppExitPopup(Clone)");
    // The prompt must finish opening first, or the cancel press would be refused.
    Settle();
    exit->_cancelButton->Press();
    Settle();
    EXPECT_FALSE(popups->IsAnyPopupOpen());
    EXPECT_FALSE(eng::Application::IsQuitting());

    // Cancelling must leave the controller ready for another round, so the key is pressed again
    // and has to bring up a new prompt.
    eng::Input::InjectBackKey();
    Settle();
    ASSERT_NE(popups->Top(), nullptr);
    dynamic_cast<ConfirmationPopup*>(popups->Top())->_acceptButton->Press();
    EXPECT_TRUE(eng::Application::IsQuitting());
}

TEST_F(PopupStack, TheBackKeyClosesTheTopPopupOnceItHasOpened) {
    popups->PushNavigationItem(Get("GDPR_OptOut"));
    // The key arrives while the popup is still opening. It must neither close it nor open the exit
    // prompt on top.
    eng::Input::InjectBackKey();
    Frames(1);
    EXPECT_EQ(popups->NavigationStackCount(), 1);   // still opening: ignored
    Settle();
    eng::Input::InjectBackKey();
    Frames(1);
    EXPECT_FALSE(popups->IsAnyPopupOpen());
}

// What may hold the back key. The first three block it; the inactive dialog is the counter-example
// that must not.
enum class Hold { Switch, MenuDialogObject, DialogComponent, InactiveDialog };
void PrintTo(Hold hold, std::ostream* os) {
    switch (hold) {
        case Hold::Switch: *os << "back button switched off"; break;
        case Hold::MenuDialogObject: *os << "a menu dialog object"; break;
        case Hold::DialogComponent: *os << "a dialog component"; break;
        case Hold::InactiveDialog: *os << "an inactive dialog"; break;
    }
}

class BackKeyHold : public PopupStack, public ::testing::WithParamInterface<Hold> {};

TEST_P(BackKeyHold, LeavesTheKeyAloneWhileSomethingHoldsIt) {
    const Hold hold = GetParam();
    switch (hold) {
        case Hold::Switch: PopupNavigationController::AllowBackButton = false; break;
        // Here the name of the object is enough to hold the key, as it carries no dialog
        // component.
        case Hold::MenuDialogObject: eng::GameObject::Create("MenuDialog"); break;
        case Hold::DialogComponent: eng::GameObject::Create("Dialog")->AddComponent<HoldingDialog>(); break;
        case Hold::InactiveDialog:
            // The component stays attached and just its object is switched off, so the search has
            // to skip inactive objects.
            eng::GameObject::Create("Dialog")->AddComponent<HoldingDialog>()->gameObject()->SetActive(false);
            break;
    }
    eng::Input::InjectBackKey();
    Frames(1);
    // The stack is empty, so a key that gets through opens the exit prompt. An open popup
    // therefore means that nothing held the key.
    EXPECT_EQ(popups->IsAnyPopupOpen(), hold == Hold::InactiveDialog);
}

INSTANTIATE_TEST_SUITE_P(Table, BackKeyHold,
                         ::testing::Values(Hold::Switch, Hold::MenuDialogObject, Hold::DialogComponent,
                                           Hold::InactiveDialog));

TEST_F(PopupStack, TheTrackingPromptSendsItsAnswerAsAValidEventName) {
    // Both forms of sending are recorded by name alone, so the test does not depend on which one
    // the prompt uses.
    struct Names : bm::AnalyticsEvents::Sender {
        std::vector<std::string> names;
        void SendEvent(std::string_view name) override { names.emplace_back(name); }
        void SendEvent(std::string_view name, const bm::AnalyticsData&) override { names.emplace_back(name); }
    };
    auto recorder = std::make_shared<Names>();
    bm::AnalyticsEvents::Register(recorder);
    // The reference stays valid after the sender is unregistered below, because the local pointer
    // still owns the recorder.
    const std::vector<std::string>& sent = recorder->names;
    popups->GetIOS14Popup();
    Settle();
    dynamic_cast<ConfirmationPopup*>(popups->Top())->_cancelButton->Press();
    Settle();
    popups->GetIOS14Popup();
    Settle();
    dynamic_cast<ConfirmationPopup*>(popups->Top())->_acceptButton->Press();
    // Unregistering before the checks keeps the recorder from receiving events from later code.
    bm::AnalyticsEvents::Register(nullptr);
    EXPECT_EQ(sent, (std::vector<std::string>{"iOS14_PopUp_0_Denied", "iOS14_PopUp_0_AUTHORIZED"}));
    EXPECT_EQ(PlayerPrefs::GetInt(PopupNavigationController::TrackingSentKey), 1);
    // The device's local time in the default date-time form.
    const std::string askAgain = Screen(PopupNavigationController::TrackingAskAgainKey);
    EXPECT_TRUE(askAgain.starts_with("2024-03-05 09:30:0")) << askAgain;
    // The length pins the fraction: 19 characters for date and time, the point and seven digits
    // make 27. The start checked above stops inside the seconds, as some pass while the popups
    // animate.
    EXPECT_EQ(askAgain.size(), 27u) << askAgain;
}

TEST_F(PopupStack, APrivacyPromptFirstClosesWhateverIsOpen) {
    popups->PushNavigationItem(Get("AppExitPopup"));
    Settle();
    popups->GetGDPRPopup();
    // A count of 1 right after the call shows that the exit prompt was closed and not merely
    // covered.
    EXPECT_EQ(popups->NavigationStackCount(), 1);
    EXPECT_EQ(popups->Top()->gameObject()->name, "GDPR_OptOut(Clone)");
    Settle();
    dynamic_cast<ConfirmationPopup*>(popups->Top())->_acceptButton->Press();
    EXPECT_FALSE(popups->IsAnyPopupOpen());
}

}  // namespace

namespace {

class PopupStackForms : public PopupStack {};

TEST_F(PopupStackForms, PresentingLeavesThePopupBelowAlone) {
    ConfirmationPopup* a = Get("GDPR_OptOut");
    popups->PushNavigationItem(a);
    Settle();
    int opened = 0;
    // The listener is added after the first push, so it counts just what presenting does.
    PopupNavigationController::OnAnyPopupOpened().Add([&] { ++opened; });
    ConfirmationPopup* b = Get("CCPA_OptOut");
    // Presenting puts the popup on top without hiding the one below, raising the opened event or
    // writing the screen name. It is meant to be undone by the matching pop, which leaves the last
    // screen unwritten too.
    popups->PresentNavigationItem(b);
    Settle();
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(a->itemSaved);
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(Screen(PopupNavigationController::CurrentScreenKey), "GDPR_OptOut");
    popups->PopPresentedNavigationItem();
    Settle();
    EXPECT_EQ(popups->Top(), a);
    EXPECT_EQ(Screen(PopupNavigationController::LastScreenKey), "<none>");
}

TEST_F(PopupStackForms, ClosingAllWithoutTheEventRemembersTheBottomScreen) {
    popups->PushNavigationItem(Get("GDPR_OptOut"));
    Settle();
    popups->PushNavigationItem(Get("CCPA_OptOut"));
    Settle();
    int closed = 0;
    PopupNavigationController::OnAllPopupsClosed().Add([&] { ++closed; });
    popups->CloseAllWithoutTriggeringAllClosedEvent();
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(popups->IsAnyPopupOpen());
    // The bottom popup is the last to be recorded, so its name remains. The current screen still
    // holds the name from the last push, since "Main" is not written here.
    EXPECT_EQ(Screen(PopupNavigationController::LastScreenKey), "GDPR_OptOut");
    EXPECT_EQ(Screen(PopupNavigationController::CurrentScreenKey), "CCPA_OptOut");
}

TEST_F(PopupStackForms, APopWithoutWaitingHidesAtOnceAndRecordsNothing) {
    ConfirmationPopup* a = Get("GDPR_OptOut");
    popups->PushNavigationItem(a);
    Settle();
    // Thirty seconds pass on the clock, so a recorded visit would show up as a total other than 0.
    bm::NTimeManager::OverwriteCurrentTime(eng::TimeSpan::FromSeconds(30));
    popups->PopNavigationItemWithOutWaitingForAnimation();
    // No frame runs after the pop, so the popup must be transparent and let input through at once.
    EXPECT_FLOAT_EQ(a->CanvasGroup()->alpha, 0.f);
    EXPECT_FALSE(a->CanvasGroup()->blocksRaycasts);
    EXPECT_FALSE(popups->IsAnyPopupOpen());
    EXPECT_EQ(Screen(PopupNavigationController::LastScreenKey), "<none>");
    EXPECT_EQ(PlayerPrefs::GetInt("Total_Time_Spent_Looking_GDPR_OptOut"), 0);
}

TEST_F(PopupStackForms, TheNamelessLookupUsesTheTypesSimpleName) {
    // The namespace is dropped from the name, which is then used to build the template path.
    EXPECT_EQ(PopupNavigationController::SimpleTypeName(typeid(ConfirmationPopup)), "ConfirmationPopup");
    ConfirmationPopup* placed = Get("AppExitPopup");
    placed->gameObject()->SetActive(false);
    popups->_cachedPopups.emplace_back(placed);
    // The cached confirmation derives from the type asked for, but the match must be exact, so it
    // is not returned.
    EXPECT_EQ(popups->GetPopup<bm::AlertPopup>(), nullptr);   // no template "Popups/AlertPopup"
    // The object is still called "AppExitPopup(Clone)", so this lookup finds it by type and not by
    // name.
    EXPECT_EQ(popups->GetPopup<ConfirmationPopup>(), placed);
}

}  // namespace

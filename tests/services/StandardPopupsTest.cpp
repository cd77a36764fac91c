/*
 * Drives the modal, alert, notification and curtain popups through real frames and button presses,
 * then looks at callbacks, sounds, warnings and visibility. The fixture starts the services first,
 * since popups play their sounds through the root's audio manager. Each test makes its popup
 * inactive, fills in its fields and then wakes it, either directly or by pushing it on the popup
 * stack. Button presses need one more frame after waking, as buttons are bound on the first frame.
 * Time is counted in frames of 0.05 s, so 20 frames are one second.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "platform/engine/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/popups/AlertPopup.h"
#include "services/popups/CurtainObject.h"
#include "services/popups/ModalPopup.h"
#include "services/popups/NotificationPopup.h"

namespace {

class StandardPopups : public servicestest::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        MakeRoot();
    }

    // A popup of type P made inactive, so its fields are set before it wakes, with a button child.
    template <class P>
    P* Make(const char* name, eng::Button** button = nullptr) {
        // Placed under the popup controller's object. The button is only created and handed back;
        // the caller still has to assign it to the popup's field and activate the popup.
        eng::GameObject* go = eng::GameObject::Create(name, popups->gameObject());
        go->SetActive(false);
        P* popup = go->AddComponent<P>();
        if (button != nullptr) *button = eng::GameObject::Create("Button", go)->AddComponent<eng::Button>();
        return popup;
    }

    // The clip names of the effects playing now.
    std::vector<std::string> Playing() const {
        std::vector<std::string> out;
        // Follows the pool's order, which the sound tests compare exactly. Music and adaptive
        // sources are not looked at.
        for (const auto& item : audio->Pool())
            if (item->AudioSource->isPlaying() && item->AudioSource->clip) out.push_back(item->AudioSource->clip->name);
        return out;
    }
};

struct TapCase {
    int framesBetween;   // 0.05 s each
    int closes;
};
// Lets GoogleTest name the case by its frame count when it fails.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.framesBetween << " frames between taps"; }

class CloseTaps : public StandardPopups, public ::testing::WithParamInterface<TapCase> {};

TEST_P(CloseTaps, AreGuardedForAThirdOfASecond) {
    eng::Button* close = nullptr;
    auto* popup = Make<bm::ModalWithClosePopup>("Modal", &close);
    popup->_closeButton = close;
    int closes = 0;
    popup->SetonClose([&] { ++closes; });
    // Activated directly and not pushed on the stack. The popup stays able to take a second press
    // after the first close, so the counter alone shows whether the guard let it through.
    popup->gameObject()->SetActive(true);
    Frames(1);   // the first frame binds the buttons
    ASSERT_TRUE(close->Press());
    Frames(GetParam().framesBetween);
    // The result is ignored on purpose of the count: with 0 frames between, this press comes in
    // the same frame as the first and must not close again.
    close->Press();
    EXPECT_EQ(closes, GetParam().closes);
}

// 4 frames are 0.2 s and the second tap is swallowed; 6 frames are 0.3 s and it counts. The limit
// checked here thus lies between those two.
INSTANTIATE_TEST_SUITE_P(Table, CloseTaps,
                         ::testing::Values(TapCase{4, 1}, TapCase{6, 2}, TapCase{0, 1}, TapCase{20, 2}));

TEST_F(StandardPopups, AModalPlaysItsOpenAndCloseSounds) {
    auto* popup = Make<bm::ModalPopup>("Modal");
    popup->gameObject()->SetActive(true);
    // No frame has run yet, so waking the popup is enough to start the sound. The open sound is
    // still playing when Close adds its own, hence two names below.
    EXPECT_EQ(Playing(), (std::vector<std::string>{"menu_open"}));
    popup->Close();
    EXPECT_EQ(Playing(), (std::vector<std::string>{"menu_open", "menu_close"}));
}

TEST_F(StandardPopups, AnEmptySoundNamePlaysNothing) {
    auto* popup = Make<bm::ModalPopup>("Quiet");
    // Has to be cleared before activation, which is when the open sound is played. The close sound
    // is a separate field and keeps its default.
    popup->openSFX.clear();
    popup->gameObject()->SetActive(true);
    EXPECT_TRUE(Playing().empty());
    popup->Close();
    EXPECT_EQ(Playing(), (std::vector<std::string>{"menu_close"}));
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

TEST_F(StandardPopups, AModalAcceptReachesASubclassOverride) {
    struct Counting : bm::ModalPopup {
        int accepts = 0;
        // The press has to go through the virtual call. A handler bound to the base version would
        // leave accepts at 0.
        void OnAcceptButton() override { ++accepts; }
    };
    eng::Button* accept = nullptr;
    auto* popup = Make<Counting>("Counting", &accept);
    popup->_acceptButton = accept;
    popup->gameObject()->SetActive(true);
    Frames(1);
    accept->Press();
    EXPECT_EQ(popup->accepts, 1);
}

TEST_F(StandardPopups, UnsetLabelsAreReportedWhenRead) {
    auto* popup = Make<bm::ModalPopup>("Bare");
    popup->gameObject()->SetActive(true);
    // Reading an unset label returns null and logs one warning, so each label is read exactly once
    // here.
    EXPECT_EQ(popup->title(), nullptr);
    EXPECT_EQ(popup->message(), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "Title text not set, but its trying to access it!"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "Message text not set, but its trying to access it!"), 1);
}

TEST_F(StandardPopups, AnAlertWithoutAcceptCallbackStaysOpen) {
    eng::Button* accept = nullptr;
    auto* popup = Make<bm::AlertPopup>("Alert", &accept);
    popup->_acceptButton = accept;
    popups->PushNavigationItem(popup);
    Settle();
    // The press itself is accepted, so the alert stays because it has no callback and not because
    // the button is dead. The second Settle gives a wrongly started close time to finish before
    // the stack is checked.
    EXPECT_TRUE(accept->Press());
    Settle();
    EXPECT_EQ(popups->Top(), popup);
}

TEST_F(StandardPopups, AnAlertWithoutAcceptButtonSaysSoOnItsFirstFrame) {
    auto* popup = Make<bm::AlertPopup>("Lonely");
    popup->gameObject()->SetActive(true);
    Frames(1);
    // The warning carries the game object's name, which is why the object is given one of its own.
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "No Accept button attached to Lonely"), 1);
}

class Finisher : public bm::IPopupHandler {
public:
    void OnPopupFinish() override { finishedAt = eng::Time::TimeSinceStartup(); }
    // Negative means not finished yet, since the time since startup is never below zero.
    double finishedAt = -1;
};

TEST_F(StandardPopups, AnAutoClosingNotificationFinishesAfterItsWait) {
    eng::Button* accept = nullptr;
    auto* popup = Make<bm::NotificationPopup>("Note", &accept);
    popup->_acceptButton = accept;
    popup->gameObject()->SetActive(true);
    Finisher finisher;
    const double start = eng::Time::TimeSinceStartup();
    // The popup gets a plain pointer to the handler, so finisher must live until the wait is over.
    // The 50 frames below cover 2.5 s, past the 2 s wait.
    popup->Configure({"Your room is ready", "", 2.f, &finisher, bm::StoryAlertOpenMode::waitToAutoClose});
    // 30 frames are 1.5 s, still short of the 2 s wait.
    Frames(30);
    EXPECT_LT(finisher.finishedAt, 0);
    EXPECT_FALSE(accept->gameObject()->ActiveSelf());
    Frames(20);
    // The finish can only fall on a frame, so the tolerance is slightly more than one 0.05 s step.
    EXPECT_NEAR(finisher.finishedAt - start, 2.0, 0.06);
    EXPECT_FALSE(accept->gameObject()->ActiveSelf());   // never shown
}

TEST_F(StandardPopups, ANotificationWaitingForTheUserShowsItsButtonLater) {
    eng::Button* accept = nullptr;
    auto* popup = Make<bm::NotificationPopup>("Note", &accept);
    popup->_acceptButton = accept;
    popup->_message = eng::GameObject::Create("Message", popup->gameObject())->AddComponent<eng::Text>();
    popup->iconRenderer = eng::GameObject::Create("Icon", popup->gameObject())->AddComponent<eng::Image>();
    popup->gameObject()->SetActive(true);
    popup->Configure({"<b>Hi</b>", "", 1.f, nullptr, bm::StoryAlertOpenMode::waitToCloseByUserInput});
    // Markup in the message is passed on unchanged. With no icon given, the icon's object is
    // hidden.
    EXPECT_EQ(popup->message()->text, "<b>Hi</b>");
    EXPECT_FALSE(popup->iconRenderer->gameObject()->ActiveSelf());
    EXPECT_FALSE(accept->gameObject()->ActiveSelf());
    // The 1 s wait is 20 frames; the extra one makes sure the frame that shows the button has run.
    Frames(21);
    EXPECT_TRUE(accept->gameObject()->ActiveSelf());
}

TEST_F(StandardPopups, ACurtainEntersAndLeavesOnTime) {
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->defaultState = "Hidden";
    // Enter and Exit last 0.5 s each and lead on to Shown and Hidden, the two resting states.
    controller->states = {{"Hidden", 0.f, true, "", {}}, {"Enter", 0.5f, false, "Shown", {}},
                          {"Shown", 0.f, true, "", {}}, {"Exit", 0.5f, false, "Hidden", {}}};
    auto* curtain = Make<bm::CurtainObject>("Curtain");
    auto* animator = eng::GameObject::Create("Art", curtain->gameObject())->AddComponent<eng::Animator>();
    animator->SetController(controller);
    curtain->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(curtain->CurtainAnimator(), animator);   // found among its children
    int ended = 0;
    curtain->_animationEndedCallback = [&] { ++ended; };
    curtain->EnterExitOnTime(1.f);
    Frames(2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Enter");
    // 22 frames, or 1.1 s, after the call the curtain is already leaving. The 1 s therefore counts
    // from the call and includes the 0.5 s entry; counted from the end of the entry, Exit would
    // not start before 1.5 s.
    Frames(20);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Exit");
    // Called by hand in place of an animation event. A total of 1 also shows that the callback had
    // not run during the frames before.
    curtain->AnimationEnded();
    EXPECT_EQ(ended, 1);
}

}  // namespace

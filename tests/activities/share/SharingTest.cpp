/*
 * Follows a picture from the share call to the system share sheet and checks what arrives there.
 * The fixture wires a share manager, a full-screen shot, a flash and a taker into one small scene,
 * while the sheet and the analytics backend record instead of acting. A test starts a share, steps
 * the engine so that the routines can finish, then reads the recorded requests, events and log
 * lines. Sheet, share switch and backend hold static state, so both set-up and teardown deal with
 * it. Other cases cover minors, the second camera and the share buttons.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/share/FlashEffect.h"
#include "activities/share/ScreenTaker.h"
#include "activities/share/ShareManager.h"
#include "activities/share/SocialShareActions.h"
#include "activities/share/SocialShareState.h"
#include "activities/share/VupoTakeScreenshotAndShare.h"
#include "economy/trading/TradingAnalytics.h"
#include "framework/utils/PrivacyFlags.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/Quarn.h"
#include "shell/global/GlobalCanvasManager.h"
#include "tests/testmain/TestKit.h"

namespace bm {
namespace {

// Owns its name as a string, because the backend hands over only a view that need not outlive the
// call.
struct SentEvent {
    std::string name;
    std::vector<eng::AnalyticsParameter> parameters;
};

// The root object's share service with its full-screen shot over a screen that shows a red panel
// (the one the shot hides), a flash and the interface group the shot fades out.
class Sharing : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Screen::ResetForTests();
        eng::ShareSheet::ResetForTests();
        SocialShareState::ResetForTests();
        // The recorder captures this fixture, so TearDown has to unregister it before the fixture
        // is destroyed.
        BackendAnalytics::Register([this](std::string_view name, const std::vector<eng::AnalyticsParameter>& p) {
            sent.push_back({std::string(name), p});
        });
        canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
        panel = FullScreen("Panel", {1.f, 0.f, 0.f})->gameObject();
        eng::GameObject* buttons = eng::GameObject::Create("Buttons", canvas);
        buttons->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
        group = buttons->AddComponent<eng::CanvasGroup>();
        flash = FullScreen("Flash", {1.f, 1.f, 1.f});
        // Off from the start, so that white shows only while a flash is running.
        flash->SetEnabled(false);
        flash->gameObject()->AddComponent<FlashEffect>();
        eng::GameObject::Create("ScreenTaker")->AddComponent<ScreenTaker>();

        eng::GameObject* root = eng::GameObject::Create("Quarn");
        auto* quarn = root->AddComponent<Quarn>();
        manager = root->AddComponent<ShareManager>();
        quarn->shareManager = manager;
        shot = eng::GameObject::Create("MainScreenshot", root)->AddComponent<VupoTakeScreenshotAndShare>();
        // The null entry makes a full shot in these tests also cope with an empty slot in its
        // list.
        shot->goToHide = {panel, nullptr};
        shot->canvasToHide = {group};
        manager->mainScreenshot = shot;
        engine.Step();   // first frames: the captions, the flash's image, the main camera
    }
    void TearDown() override {
        BackendAnalytics::Register(nullptr);
        eng::ShareSheet::ResetForTests();
        SocialShareState::ResetForTests();
        log->Stop();
    }
    eng::Image* FullScreen(const char* name, eng::Color color) {
        eng::GameObject* o = eng::GameObject::Create(name, canvas);
        o->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
        auto* image = o->AddComponent<eng::Image>();
        image->color = color;
        return image;
    }
    // The picture the sheet was given, read back from its PNG.
    static eng::Texture Shared(size_t index) {
        eng::Texture t;
        // Decoding the PNG bytes is itself a check. If it fails the test goes on with whatever the
        // texture holds, so later pixel checks may fail as well; an index without a request makes
        // at() throw.
        EXPECT_TRUE(t.LoadImage(eng::ShareSheet::Requests().at(index).imageBytes));
        return t;
    }

    // Declared first, so the save folder is set up before the log and the engine exist and is
    // released after both are gone.
    eng::test::SaveFolderScope folder{"bm-sharing"};
    std::shared_ptr<eng::LogCapture> log = eng::LogCapture::Start();
    eng::Engine engine;
    eng::GameObject* canvas = nullptr;
    eng::GameObject* panel = nullptr;
    eng::CanvasGroup* group = nullptr;
    eng::Image* flash = nullptr;
    ShareManager* manager = nullptr;
    VupoTakeScreenshotAndShare* shot = nullptr;
    std::vector<SentEvent> sent;
};

TEST_F(Sharing, SharingAPhotoBoothPictureSendsTheIntentAndGivesTheSheetTheTextAndImagePng) {
    eng::Texture picture(8, 6, eng::TextureFormat::RGB24);
    // A marker in the red byte of the first pixel. PNG is lossless, so finding 77 again after
    // decoding shows that this very picture reached the sheet.
    picture.Pixels()[0] = 77;
    Quarn::Share<ShareManager>()->ShareMediaCustomMessage(ProjectDefinitions::GENERAL_TEXT_SHARE(), picture, -1);
    engine.Step();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "ShareIntent");
    ASSERT_EQ(sent[0].parameters.size(), 1u);
    EXPECT_EQ(sent[0].parameters[0].name, "UIToShare");
    // The last argument of the share call travels into the event as text, and a negative number is
    // passed on unchanged.
    EXPECT_EQ(sent[0].parameters[0].ValueText(), "-1");
    ASSERT_EQ(eng::ShareSheet::Requests().size(), 1u);
    const eng::ShareRequest request = eng::ShareSheet::Requests()[0];
    EXPECT_EQ(request.text, ProjectDefinitions::GENERAL_TEXT_SHARE());
    EXPECT_EQ(request.title, "");
    EXPECT_EQ(request.url, "");
    EXPECT_EQ(request.imageName, "Image.png");
    EXPECT_EQ(Shared(0).Pixels()[0], 77);
    EXPECT_TRUE(std::filesystem::exists(eng::ShareSheet::ImageFolder() / "Image.png"));
    EXPECT_GE(log->Count("Quarn (ShareManager)-ShareMedia"), 1);
}

TEST_F(Sharing, TheDefaultMessageIsTheFullShotsShareText) {
    // Set after the first frame has already run, so the manager must take the text from its main
    // shot when the share is made.
    shot->toShare = "#brackenmoor";
    manager->ShareMediaDefaultMessage(eng::Texture(2, 2, eng::TextureFormat::RGB24), 3);
    engine.Step();
    ASSERT_EQ(eng::ShareSheet::Requests().size(), 1u);
    EXPECT_EQ(eng::ShareSheet::Requests()[0].text, "#brackenmoor");
    // Using at() turns a missing event or parameter into an exception that fails the test, instead
    // of a read past the end.
    EXPECT_EQ(sent.at(0).parameters.at(0).ValueText(), "3");
}

TEST_F(Sharing, AFullShotLeavesTheHiddenObjectsOutAndShowsThemAgainBeforeTheSheetOpens) {
    eng::test::SaveFolderScope unused{"bm-sharing-2"};   // a fresh folder: the sheet's image is this shot's
    group->alpha = 1.f;
    manager->TakeFullScreenshoot();
    // Hiding happens inside the call itself, before any step, so the capture at the end of the
    // frame can no longer see these objects.
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_FALSE(group->interactable);
    bool sheetOpenedWhileHidden = false;
    // Steps one frame at a time, at most six, and stops at the first request. The panel is then
    // looked at in the very frame the sheet opened, which a longer step would miss.
    for (int frame = 0; frame < 6 && eng::ShareSheet::Requests().empty(); ++frame) {
        engine.Step();
        if (!eng::ShareSheet::Requests().empty() && !panel->ActiveSelf()) sheetOpenedWhileHidden = true;
    }
    ASSERT_EQ(eng::ShareSheet::Requests().size(), 1u);
    EXPECT_FALSE(sheetOpenedWhileHidden);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(group->alpha, 1.f);
    EXPECT_TRUE(group->interactable);
    EXPECT_FALSE(flash->enabled()) << "the flash has ended";
    const eng::Texture image = Shared(0);
    EXPECT_EQ(image.width(), 1080);
    EXPECT_EQ(image.height(), 1920);
    // The first byte is red. The panel would make it 255 and so would the white flash, so 0 shows
    // that neither is in the picture.
    EXPECT_EQ(image.Pixels()[0], 0) << "the red panel is not in the picture";
    // The caption: one of the screen messages, a blank and the share text.
    const std::string text = eng::ShareSheet::Requests()[0].text;
    bool known = false;
    // Which screen message gets used is not fixed, so the text is compared with each possible
    // caption and one match is enough.
    for (const std::string& message : shot->messagesScreen) known = known || text == message + " " + shot->toShare;
    EXPECT_TRUE(known) << text;
    EXPECT_EQ(shot->messagesScreen.size(), 5u);
    EXPECT_EQ(shot->messagesDiary.size(), 3u);
    int last = -1;
    for (const char* tag : {"-TakeScreenshot A", "-TakeScreenshot E", "-ImageTaken", "-ImageTakenCo A", "-ImageTakenCo B"}) {
        const auto entries = log->Entries();
        int at = -1;
        // Stops at the first entry with the tag. A missing one leaves at on -1, which cannot
        // exceed last, so both a lost step and a wrong order fail here.
        for (size_t i = 0; i < entries.size() && at < 0; ++i)
            if (entries[i].text == std::string("MainScreenshot (VupoTakeScreenshotAndShare)") + tag) at = static_cast<int>(i);
        EXPECT_GT(at, last) << tag;
        last = at;
    }
}

TEST_F(Sharing, TheGroupToHideAtTheEndFadesOutWhenTheSheetReportsBack) {
    eng::GameObject* done = eng::GameObject::Create("SharePanel", canvas);
    shot->toDisableAtEnd = done->AddComponent<eng::CanvasGroup>();
    // The answer is set before the shot and says the picture was not shared, so the fade is shown
    // to depend on the sheet reporting back and not on a successful share.
    eng::ShareSheet::SetAnswer(eng::ShareResult::NotShared);
    manager->TakeFullScreenshoot();
    engine.StepFor(0.3);
    ASSERT_EQ(eng::ShareSheet::Requests().size(), 1u);
    EXPECT_EQ(shot->toDisableAtEnd->alpha, 0.f);
    EXPECT_FALSE(shot->toDisableAtEnd->interactable);
}

TEST_F(Sharing, AFreshInstallCreatesTheShareSwitchOffAndAWrittenValueReadsBack) {
    // This has to be checked before the getter is called, because reading the switch is what
    // creates the preference, with the value 0.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("SOCIAL_SHARE_ENABLED"));
    EXPECT_FALSE(SocialShareState::socialShareEnabled());
    EXPECT_TRUE(eng::PlayerPrefs::HasKey("SOCIAL_SHARE_ENABLED"));
    EXPECT_EQ(eng::PlayerPrefs::GetInt("SOCIAL_SHARE_ENABLED", -1), 0);
    SocialShareState::socialShareEnabled(true);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("SOCIAL_SHARE_ENABLED", -1), 1);
    // Drops the value held in memory but leaves the preference, so the next read has to come from
    // storage. Without it the last check would only see the remembered value.
    SocialShareState::ResetForTests();
    EXPECT_TRUE(SocialShareState::socialShareEnabled()) << "read again from the preference";
}

TEST_F(Sharing, AMinorGetsNoSheetAndTheResultComesBackAsNotShared) {
    // The stored age is what marks the player as a minor, so it must be written before the share
    // is tried.
    eng::PlayerPrefs::SetInt(PrivacyFlags::PlayerAgeKey, 12);
    eng::CanvasGroup* done = eng::GameObject::Create("SharePanel", canvas)->AddComponent<eng::CanvasGroup>();
    std::vector<eng::ShareResult> results;
    SocialShareState::ShareMedia("hello", eng::Texture(2, 2, eng::TextureFormat::RGB24), done,
                                 [&results](eng::ShareResult r) { results.push_back(r); });
    engine.Step();
    EXPECT_TRUE(eng::ShareSheet::Requests().empty());
    // The caller still gets exactly one answer, and the group still fades out, so an interface
    // waiting for the share to end is not left hanging when no sheet opens.
    EXPECT_EQ(results, (std::vector<eng::ShareResult>{eng::ShareResult::NotShared}));
    EXPECT_EQ(done->alpha, 0.f);
    EXPECT_EQ(log->Count("no share sheet for a minor"), 1);
    // The same through the manager, the path that sends ShareIntent for other players. It comes
    // after the log count above, which expects a single line.
    manager->ShareMediaCustomMessage("hi", eng::Texture(2, 2, eng::TextureFormat::RGB24), -1);
    engine.Step();
    EXPECT_TRUE(eng::ShareSheet::Requests().empty());
    EXPECT_TRUE(sent.empty()) << "a minor sends no analytics";
}

TEST_F(Sharing, ASecondCameraShotSharesTheCamerasPictureAndRestoresTheMainCamera) {
    auto* main = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
    main->isMainCamera = true;
    eng::GameObject* secondObject = eng::GameObject::Create("SecondCamera");
    auto* second = secondObject->AddComponent<eng::Camera>();
    // An unusual background serves as the second camera's signature: finding 12 in the red byte
    // and 56 in the blue one shows that its view was shared. The fourth byte is alpha.
    const uint8_t sky[4] = {12, 34, 56, 255};
    std::copy(sky, sky + 4, second->backgroundColor);
    // Both the component and its object start switched off, so the shot has to turn on the two of
    // them before it can render.
    second->SetEnabled(false);
    secondObject->SetActive(false);
    auto* vupo = eng::GameObject::Create("SecondShot")->AddComponent<VupoTakeScreenshotAndShare>();
    vupo->screenshotCamera = second;
    vupo->goToHide = {panel};
    manager->secondCamera = second;
    manager->secondCameraVupo = vupo;
    engine.Step();   // its first frame finds the main camera
    ASSERT_EQ(vupo->mainCamera.Get(), main);

    manager->TakeSecondCameraScreenshoot();
    // The cameras are swapped within the call, before a frame runs; the checks after the wait show
    // the swap undone.
    EXPECT_FALSE(main->enabled());
    EXPECT_TRUE(secondObject->ActiveSelf());
    engine.StepFor(0.3);
    ASSERT_EQ(eng::ShareSheet::Requests().size(), 1u);
    const eng::Texture image = Shared(0);
    EXPECT_EQ(image.width(), 1080);
    EXPECT_EQ(image.Pixels()[0], 12);
    EXPECT_EQ(image.Pixels()[2], 56);
    EXPECT_TRUE(main->enabled()) << "the main camera is back";
    EXPECT_FALSE(second->enabled());
    // The second camera must let go of the texture it drew into, or it would go on rendering there
    // instead of to the screen when next used.
    EXPECT_EQ(second->targetTexture, nullptr);
    EXPECT_TRUE(panel->ActiveSelf()) << "the interface lists are left alone";
}

TEST_F(Sharing, ShareButtonsKeepWhatTheyShareAndSwapTheirObjectsAfterAShot) {
    auto* actions = eng::GameObject::Create("Actions")->AddComponent<SocialShareActions>();
    ASSERT_EQ(SocialShareActions::instance.Get(), actions);
    auto picture = std::make_shared<eng::Texture>(3, 3, eng::TextureFormat::RGB24);
    actions->TryShareMedia("caption", "message", picture);
    // Called without arguments, it shares again what TryShareMedia stored. The first call has
    // already shared once, which makes two requests, and the second of them carries the stored
    // message.
    actions->ShareMedia();
    engine.Step();
    ASSERT_EQ(eng::ShareSheet::Requests().size(), 2u);
    EXPECT_EQ(eng::ShareSheet::Requests()[1].text, "message");
    // The caption is kept on its own and is not what the sheet receives as text.
    EXPECT_EQ(actions->captionHolder, "caption");
    eng::GameObject* share = eng::GameObject::Create("Share");
    eng::GameObject* back = eng::GameObject::Create("Back");
    back->SetActive(false);
    actions->ShareObjects = {share};
    actions->DisableShareObjects = {back};
    // Called directly, without taking a shot, to test the swap alone. Objects in ShareObjects go
    // off and those in DisableShareObjects come on, so the second list holds what should appear
    // once the picture is there.
    actions->VupoScreenCallBack(picture);
    EXPECT_FALSE(share->ActiveSelf());
    EXPECT_TRUE(back->ActiveSelf());
}

}  // namespace
}  // namespace bm

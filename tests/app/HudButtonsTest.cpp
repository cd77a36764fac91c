#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "devtools/replay/ReadReplayInputs.h"
#include "economy/levels/HUDUIController.h"
#include "economy/levels/LevelManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InterfaceScreen.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"
#include "shell/widgets/TuftButton.h"
#include "tests/app/GameRunSupport.h"
#include "tests/app/SteppedDevice.h"

namespace bm::app {
namespace {

// Whether the button shows on the screen for a finger: active, enabled, interactable, not slid
// away, on a canvas, seen and let through by its groups.
bool Shown(const eng::Button& button) {
    const eng::GameObject& object = *button.gameObject();
    const auto* slides = dynamic_cast<const TuftButton*>(&button);
    return button.IsActiveAndEnabled() && button.interactable && (slides == nullptr || !slides->IsHidden()) &&
           object.GetComponentInParent<eng::Canvas>() != nullptr && eng::CanvasGroup::AllowsInteraction(object) &&
           eng::UiRaycast::GroupsLetRaycastsThrough(object) && !eng::UiRaycast::ScaledToNothing(object) &&
           eng::CanvasGroup::EffectiveAlpha(object) > 0.f;
}

// A shown button a finger misses, and the element that takes its hits instead (none when nothing does).
struct Miss {
    const eng::GameObject* button = nullptr;
    const eng::GameObject* over = nullptr;
    std::string text;
};

// Every shown button of the screen that no finger reaches where it stands, or whose middle a
// finger finds another button's: named with what a finger at its middle meets instead.
std::vector<Miss> ButtonsAFingerMisses() {
    std::vector<Miss> missed;
    for (eng::Button* button : eng::GameObject::FindObjectsOfType<eng::Button>()) {
        if (!Shown(*button)) continue;
        eng::GameObject& object = *button->gameObject();
        const eng::RectTransform* rect = object.GetComponent<eng::RectTransform>();
        if (rect == nullptr) {
            missed.push_back({&object, nullptr, object.name + " (no rectangle)"});
            continue;
        }
        const eng::Rect r = eng::UiRaycast::ScreenRect(*rect);
        eng::GameObject* over = eng::InterfaceScreen::ElementAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        const bool reached = eng::PointerEvents::FingerPoint(object).has_value();
        eng::GameObject* middle = over != nullptr ? &eng::PointerEvents::PressTarget(*over) : nullptr;
        const bool middleToAnother = middle != nullptr && middle != &object && middle->GetComponent<eng::Button>() != nullptr;
        if (reached && !middleToAnother) continue;
        const std::string why = over == nullptr ? "nothing there takes its hits"
                                : middleToAnother ? "its middle presses " + middle->name
                                                  : over->name + " takes its hits";
        missed.push_back({&object, over, object.name + " (" + why + ")"});
    }
    return missed;
}

std::vector<std::string> Texts(const std::vector<Miss>& misses) {
    std::vector<std::string> texts;
    for (const Miss& m : misses) texts.push_back(m.text);
    return texts;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += "\n  " + name;
    return list;
}

// The game as the device runs it on a new save, back in the main room after the dress-up.
using HudButtons = test::NewPlayerInTheMainRoom;

TEST_F(HudButtons, EveryShownButtonOfTheMainRoomAndItsHudIsReachedByAFingerWhereItStands) {
    ASSERT_TRUE(reached);
    ASSERT_TRUE(Engine().StepUntil([] { return IdleScene() == "MainRoom"; }, 90));
    Engine().StepFor(1.0);   // the panels have shown
    for (const char* hud : {"DailyTasksButton", "SoftButton", "TicketsButton", "Name", "SettingsButton", "LevelBadge"}) {
        eng::GameObject* object = eng::GameObject::Find(hud);
        ASSERT_NE(object, nullptr) << hud;
        const eng::Button* button = object->GetComponent<eng::Button>();
        EXPECT_TRUE(button != nullptr && Shown(*button)) << hud << " is a shown button, so the check below asks it";
    }
    const std::vector<std::string> idle = Texts(ButtonsAFingerMisses());
    EXPECT_EQ(idle, std::vector<std::string>{}) << "in the idle main room:" << Listed(idle);
    // A finger on the partner meets the partner, not an element of the interface over it.
    eng::Camera* camera = eng::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (const char* region : {"HeadTrigger", "TorsoTrigger", "LegsTrigger"}) {
        eng::GameObject* trigger = eng::GameObject::Find(region);
        ASSERT_NE(trigger, nullptr) << region;
        const eng::Vector3 at = camera->WorldToScreenPoint(trigger->transform().position());
        const eng::GameObject* over = eng::InterfaceScreen::ElementAt({at.x, at.y});
        EXPECT_EQ(over, nullptr) << region << " is under " << over->name;
    }

    // The decoration mode's buttons over the room, under the HUD.
    ASSERT_TRUE(Press("DecorateButton"));
    eng::GameObject* shop = nullptr;
    ASSERT_TRUE(Engine().StepUntil(
        [&] {
            shop = eng::GameObject::Find("FurnitureShopButton");
            eng::GameObject* back = eng::GameObject::Find("DecoratorBackButton");
            return shop != nullptr && back != nullptr && shop->ActiveInHierarchy() && back->ActiveInHierarchy();
        },
        90));
    Engine().StepFor(1.0);
    for (const char* name : {"FurnitureShopButton", "DecoratorBackButton"}) {
        const eng::Button* button = eng::GameObject::Find(name)->GetComponent<eng::Button>();
        EXPECT_TRUE(button != nullptr && Shown(*button)) << name << " is a shown button, so the check below asks it";
    }
    const std::vector<std::string> decorating = Texts(ButtonsAFingerMisses());
    EXPECT_EQ(decorating, std::vector<std::string>{}) << "in decoration mode:" << Listed(decorating);
}

// A finger on the level badge, once the experience reaches the level's target, plays the level-up
// and raises the level.
TEST_F(HudButtons, AFingerOnTheLevelBadgePlaysTheLevelUpOnceTheTargetIsReached) {
    ASSERT_TRUE(reached);
    ASSERT_TRUE(Engine().StepUntil([] { return IdleScene() == "MainRoom"; }, 90));
    auto* levels = eng::GameObject::FindObjectOfType<LevelManager>();
    auto* hud = eng::GameObject::FindObjectOfType<HUDUIController>();
    eng::GameObject* badge = eng::GameObject::Find("LevelBadge");
    ASSERT_TRUE(levels != nullptr && hud != nullptr && badge != nullptr);
    const int level = levels->Level();
    // A finger's tap where a finger reaches the badge, as a replayed touch lands.
    const auto press = [&] {
        const std::optional<eng::Vector2> at = eng::PointerEvents::FingerPoint(*badge);
        if (!at) return false;
        ReadReplayInputs::TapAt(0, *at);
        Engine().Step();
        return true;
    };
    ASSERT_TRUE(press()) << "a finger reaches the badge";
    EXPECT_FALSE(hud->IsShowingLevelUp()) << "below the target the badge waits";

    levels->BoostExperience(levels->LevelUpTargetExperience() - levels->Experience(), {}, ParticlesOrigin::Canvas);
    ASSERT_TRUE(hud->isReadyForLevelUp);
    ASSERT_TRUE(press());
    EXPECT_TRUE(hud->IsShowingLevelUp());
    ASSERT_TRUE(Engine().StepUntil([&] { return !hud->IsShowingLevelUp(); }, 30 * 6));
    EXPECT_EQ(levels->Level(), level + 1);
}

// The scenes the navigation opens under the HUD, with the album button of those that keep one in
// their top right corner.
struct SceneUnderHud {
    const char* scene;
    const char* album;   // none: the scene has no album button
    std::vector<std::string> opens;   // what the player presses in the main room to open it; the navigation when empty
};
void PrintTo(const SceneUnderHud& s, std::ostream* os) { *os << s.scene; }

class HudOverScene : public test::NewPlayerInTheMainRoom, public ::testing::WithParamInterface<SceneUnderHud> {};

TEST_P(HudOverScene, TheAlbumButtonAndEveryOtherShownButtonAreReachedByAFingerUnderTheHud) {
    ASSERT_TRUE(reached);
    ASSERT_TRUE(OpenFromTheMainRoom(GetParam().scene, GetParam().opens));
    if (GetParam().album != nullptr) {
        eng::GameObject* album = eng::GameObject::Find(GetParam().album);
        ASSERT_NE(album, nullptr);
        ASSERT_TRUE(album->ActiveInHierarchy());
        EXPECT_TRUE(eng::PointerEvents::FingerPoint(*album).has_value()) << GetParam().album;
    }
    // The global interface's buttons, and the scene's where the global interface covers them; what
    // the scene covers of its own (a locked ingredient) is its own business.
    eng::GameObject* global = eng::GameObject::Find("GlobalCanvas");
    ASSERT_NE(global, nullptr);
    const auto onGlobal = [global](const eng::GameObject* object) {
        for (; object != nullptr; object = object->Parent())
            if (object == global) return true;
        return false;
    };
    std::vector<Miss> misses = ButtonsAFingerMisses();
    std::erase_if(misses, [&](const Miss& m) { return !onGlobal(m.button) && !onGlobal(m.over); });
    const std::vector<std::string> texts = Texts(misses);
    EXPECT_EQ(texts, std::vector<std::string>{}) << Listed(texts);
}

INSTANTIATE_TEST_SUITE_P(Scenes, HudOverScene,
                         ::testing::Values(SceneUnderHud{"CookingActivity", "CookingAlbumButton", {}},
                                           SceneUnderHud{"GardeningActivity", "GardeningAlbumButton", {}},
                                           SceneUnderHud{"PhotoBoothActivity", "AlbumButton", {}},
                                           SceneUnderHud{"Album", nullptr, {}},
                                           SceneUnderHud{"NarrativeScene", nullptr, {}},
                                           SceneUnderHud{"EatingActivity", nullptr, {}},
                                           SceneUnderHud{"PlantingActivity", nullptr, {}},
                                           SceneUnderHud{"DressUp", nullptr, {"DressUpButton"}},
                                           SceneUnderHud{"FurnitureStore", nullptr, {"FurnitureStoreButton"}},
                                           SceneUnderHud{"DressUpStore", nullptr, {"DressUpStoreButton"}}),
                         [](const ::testing::TestParamInfo<SceneUnderHud>& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace bm::app

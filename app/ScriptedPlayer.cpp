/*
 * Plays the game by itself, from the first egg to the cloud upload, and logs what it sees on the
 * way. Update() is a state machine: each case checks that the scene, popup or object it needs is
 * ready, acts on it and moves step on, or leaves step alone to try again. Longer visits go to the
 * Play methods, which switch over their own part of the same steps. Taps share sinceTap, which
 * paces them, and waited, which times out several watches, so a step that uses waited relies on an
 * earlier one having set it to zero.
 */
#include "app/ScriptedPlayer.h"
#include "app/QaTester.h"

#include <algorithm>

#include "activities/catalogues/ActivityCatalogues.h"
#include "activities/catalogues/ActivityRecords.h"
#include "activities/cooking/CookingSceneController.h"
#include "activities/cooking/CookingUI.h"
#include "activities/inroom/EatingActivity.h"
#include "activities/inroom/PlantingActivity.h"
#include "activities/inroom/WorldInteractiveFoodConsumable.h"
#include "activities/inroom/WorldPlanting.h"
#include "activities/photobooth/CameraModeState.h"
#include "activities/photobooth/PhotoboothActivityStates.h"
#include "activities/photobooth/PhotoboothGrid.h"
#include "activities/photobooth/PhotoboothSceneController.h"
#include "activities/photobooth/PhotoboothVupoPopup.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/trading/NStoreObject.h"
#include "economy/rewards/RewardsPopup.h"
#include "narrative/conversations/ConversationsSceneController.h"
#include "narrative/conversations/ConversationsUIController.h"
#include "narrative/dialogue/MenuDialogButton.h"
#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/dialogue/QuarnFlowchart.h"
#include "narrative/dialogue/QuarnMenuDialog.h"
#include "narrative/dialogue/QuarnSayDialog.h"
#include "narrative/engine/NActivityController.h"
#include "narrative/engine/NActivityData.h"
#include "narrative/engine/NActorActivityController.h"
#include "narrative/engine/NInteractionController.h"
#include "narrative/engine/NSceneController.h"
#include "narrative/engine/NSceneManager.h"
#include "narrative/engine/NStageController.h"
#include "narrative/engine/NarrativeHostScene.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "partner/bubble/BubbleController.h"
#include "partner/controller/PartnerController.h"
#include "partner/dressup/DressUpSceneController.h"
#include "partner/wearables/ClothingController.h"
#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Time.h"
#include "platform/flowchart/Character.h"
#include "platform/flowchart/DialogInput.h"
#include "platform/flowchart/MenuDialog.h"
#include "platform/flowchart/SayDialog.h"
#include "platform/ui/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Physics2D.h"
#include "platform/ui/PointerEvents.h"
#include "rooms/bubble/BubbleTapReward.h"
#include "rooms/decoration/DecorationSlotPopup.h"
#include "rooms/decoration/RoomDecoratorController.h"
#include "rooms/furniturestore/FurnitureStoreController.h"
#include "rooms/mainroom/MainRoomController.h"
#include "rooms/stores/StandSliderController.h"
#include "rooms/tapreward/TapRewardGameObject.h"
#include "services/Quarn.h"
#include "services/TransitionController.h"
#include "services/popups/PopupNavigationController.h"
#include "shell/popups/ProjectPopup.h"
#include "shell/settings/SettingsPopup.h"
#include "devtools/codes/PasswordController.h"
#include "platform/ui/InputField.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/pictures/PictureDatabaseManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/popups/CurrencyPopup.h"
#include "shell/popups/SetNameOnboardingPopup.h"
#include "shell/registry/ProjectReferencesManager.h"
#include "shell/tutorial/TutorialManager.h"

namespace bm::app {

namespace {

// The scene on top once its controller is in the given state, else empty.
std::string SceneIn(State* (SceneController::*state)()) {
    // The state is passed as a member function, so that the idle and the tutorial questions share
    // one set of checks. An empty result equals no scene name, which makes callers wait through a
    // scene change, an empty stack or a missing controller.
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    if (refs == nullptr || refs->SceneNavigation() == nullptr) return {};
    SceneNavigationManager& nav = *refs->SceneNavigation();
    if (nav.busy || nav.scenesStack.empty()) return {};
    SceneController* controller = nav.scenesStack.back().controller.Get();
    // States are compared by address: the controller's own state object must be the one its
    // machine is in now.
    if (controller == nullptr || controller->StateMachine()->CurrentState() != (controller->*state)()) return {};
    return nav.scenesStack.back().sceneName;
}
// Comparing this with a scene name asks two things at once, that the scene is on top and that it
// is ready for input. It goes back to empty as soon as the scene enters another state.
std::string IdleScene() { return SceneIn(&SceneController::IdleState); }

// The wait activity the save holds the narrative scenes to, and for how long still.
using WaitActivity = NSceneController::RuntimeData::OverwrittenWaitActivity;
}  // namespace

// A snapshot by value, so that PlayNarrative() can hold the record from before a talk against the
// one after it. An id of 0 stands for no wait activity in force.
ScriptedPlayer::WaitState ScriptedPlayer::WaitRecord() {
    const NActivityData* activity = WaitActivity::ActivityData();
    return {activity != nullptr ? activity->id : 0, WaitActivity::LeftWaitTime()};
}

namespace {
// The closet of the onboarding is not idle but in its tutorial state, so the dressing steps ask
// here and IdleScene() would keep them waiting.
std::string TutorialScene() { return SceneIn(&SceneController::ShowingTutorialState); }

// The activities the narrative scene shows, by id, in their order.
std::vector<int32_t> ShownActivities(NSceneController& scene) {
    // Activities that are null or have no data are left out. The order is kept because callers
    // compare the whole list with a list of one id.
    std::vector<int32_t> ids;
    for (NActivityController* activity : scene.GeneratedActivityControllers())
        if (activity != nullptr && activity->Data() != nullptr) ids.push_back(activity->Id());
    return ids;
}
// The activities the narrative scene shows, in the built-in player's words; a wait activity in
// force that the scene shows alone is named as such.
std::string ShownIn(NSceneController& scene) {
    const std::vector<int32_t> shown = ShownActivities(scene);
    std::string ids;
    for (int32_t id : shown) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    const NActivityData* wait = WaitActivity::ActivityData();
    // Held only when the wait activity is the single one shown. With a wait for 12, a scene
    // showing 12 alone is held, while one showing 12 and 15 is not.
    const bool held = wait != nullptr && shown == std::vector<int32_t>{wait->id};
    return "Script sees the narrative scene " + std::to_string(scene.SceneId()) + " show " + ids +
           (held ? " alone, held by the wait line" : "");
}

// The side the say dialog's speaker pointer shows, read off the dialog's animator.
std::string PointerOf(const eng::SayDialog& dialog) {
    // Only a QuarnSayDialog carries the animator asked for here; any other dialog, or one without
    // an animator, is told as having no pointer. The left flag is asked first and wins if both are
    // set.
    const auto* quarn = dynamic_cast<const QuarnSayDialog*>(&dialog);
    const eng::Animator* animator = quarn != nullptr ? quarn->UIAnimator.Get() : nullptr;
    if (animator == nullptr) return "the dialog without a pointer";
    if (animator->GetBool("CharLeft")) return "the dialog's pointer on the left";
    if (animator->GetBool("CharRight")) return "the dialog's pointer on the right";
    return "the dialog's pointer on neither side";
}

// Where the speaking actor stands, which way it faces and what it wears, read off the live actor:
// the stage point it stands on, the sign of its scale against the scale it was made with (the
// same sign faces left), and the configurations it wears with the sprites its cloth renderers show.
std::string StagingOf(const NActorActivityController& actor) {
    // Stands as the answer when there is no stage, or when the actor is on none of the points, as
    // in the middle of a walk.
    std::string point = "off the stage's points";
    if (const NStageController* stage = NGameManager::StageController())
        for (const auto& [align, name] : {std::pair{ScreenAlign::Left, "left"}, std::pair{ScreenAlign::Center, "centre"},
                                          std::pair{ScreenAlign::Right, "right"}}) {
            if (!stage->HasPoint(align)) continue;
            const eng::Vector3 d = actor.transform().position() - stage->GetStagePosition(align);
            // The squared distance is compared, which spares the root: 1e-6 squared units mean
            // less than 0.001 units away. The first matching point ends the search.
            if (eng::Vector3::Dot(d, d) < 1e-6f) {
                point = std::string("on the stage's ") + name + " point";
                break;
            }
        }
    // Compares signs and not values, so the size of the actor does not matter. Made with a scale
    // of 1 and now at 1, it faces left; made with 1 and now at -1, right; made with -0.5 and now
    // at -0.5, left again.
    const bool facesLeft = (actor.transform().localScale.x < 0.f) == (actor.OriginalScale().x < 0.f);
    // A configuration is kept once for every layer it covers.
    std::vector<std::string> worn;
    for (const auto& [layer, configuration] : actor.equipedConfigurations)
        if (configuration != nullptr && std::find(worn.begin(), worn.end(), configuration->configurationName) == worn.end())
            worn.push_back(configuration->configurationName);
    std::string configurations;
    for (const std::string& name : worn) configurations += (configurations.empty() ? "" : ", ") + name;
    std::string cloth;
    for (const auto& [name, renderer] : actor.clothRenderers) {
        const eng::SpriteRenderer* shown = renderer.Get();
        // Counts only cloth that can be seen: a renderer that is gone, has no sprite, is disabled
        // or sits under an inactive object is passed over.
        if (shown == nullptr || shown->sprite == nullptr || !shown->enabled() || !shown->gameObject()->ActiveInHierarchy())
            continue;
        cloth += (cloth.empty() ? "" : ", ") + name + " " + shown->sprite->name;
    }
    return "stand " + point + ", facing " + (facesLeft ? "left" : "right") + ", dressed in " +
           (configurations.empty() ? std::string("nothing") : configurations) + " (" + (cloth.empty() ? "no cloth" : cloth) +
           ")";
}

}  // namespace

namespace {

// Whether a finger reaches the object where it stands now. The built-in player presses only what a
// finger would, so that a recording of its run plays back the same.
bool Reached(eng::GameObject& object) { return object.ActiveInHierarchy() && eng::PointerEvents::FingerPoint(object).has_value(); }

}  // namespace

// Presses a button by its object's name. False covers an object not found, one without a Button,
// one a finger cannot reach and a press the button refused, so callers tie their change of step to
// the result and simply try again.
bool ScriptedPlayer::Tap(const std::string& objectName) {
    eng::GameObject* target = eng::GameObject::Find(objectName);
    eng::Button* button = target != nullptr ? target->GetComponent<eng::Button>() : nullptr;
    if (button == nullptr || !Reached(*target)) return false;
    eng::Log::Info("Script taps " + objectName);
    // The pause starts over even if the press below is refused, so the next try comes after a full
    // pause and not on the next frame.
    sinceTap = 0.f;
    return button->Press();
}

// Picks the first dress-up cell that is not selected, in the grid's order, and so puts on
// something new. Cells of another kind, without data or without a button are skipped.
bool ScriptedPlayer::TapFirstUnwornCell() {
    auto* grid = eng::GameObject::FindObjectOfType<DressUpGridController>();
    if (grid == nullptr || grid->GridButtonsHandler() == nullptr) return false;
    for (DressUpButton* cell : grid->GridButtonsHandler()->Buttons()) {
        auto* button = dynamic_cast<DressUpGridButton*>(cell);
        if (button == nullptr || !button->Data() || button->button == nullptr || button->button->IsSelected()) continue;
        // An unreachable cell ends the search instead of passing the tap to a later one. The next
        // call finds the same cell again and presses it once it can be reached.
        if (!Reached(*button->button->gameObject())) return false;
        eng::Log::Info("Script taps " + button->gameObject()->name);
        sinceTap = 0.f;
        return button->button->Press();
    }
    return false;
}

// Sends the first half of a tap, the finger going down; ReleasePending() sends the other half.
// Without a main camera nothing is sent and no release is left waiting.
void ScriptedPlayer::TapWorld(eng::Vector3 world) {
    eng::Camera* camera = eng::Camera::main();
    if (camera == nullptr) return;
    const eng::Vector3 screen = camera->WorldToScreenPoint(world);
    // The screen point is kept, not the world point, so the finger goes up where it went down even
    // if the camera or the object has moved in between.
    worldTapAt = {screen.x, screen.y};
    eng::Input::InjectPointerDown(worldTapAt.x, worldTapAt.y);
    waitingWorldRelease = true;
    sinceTap = 0.f;
}

// Update() asks this before it runs a step and ends the frame when it says true. So the press and
// the release fall in different frames, and no new tap starts while the finger is still down.
bool ScriptedPlayer::ReleasePending() {
    if (!waitingWorldRelease) return false;
    eng::Input::InjectPointerUp(worldTapAt.x, worldTapAt.y);
    waitingWorldRelease = false;
    return true;
}

// Walks the room's slots and logs those that hold an item with data, as pairs of item id and slot
// id; empty slots are passed over.
void ScriptedPlayer::LogPlacedFurniture() {
    auto* room = eng::GameObject::FindObjectOfType<MainRoomController>();
    if (room == nullptr || room->RoomDecorator() == nullptr) return;
    for (const auto& slot : room->RoomDecorator()->AvailableSlots()) {
        FurnitureItemController* item = slot ? slot->ItemController() : nullptr;
        FurnitureItemDecorationModeController* part = item != nullptr ? item->FurnitureDecorationItem() : nullptr;
        if (part != nullptr && part->Data())
            eng::Log::Info("Script sees " + part->Data()->UniqueID() + " in " + slot->UniqueID());
    }
}

void ScriptedPlayer::LogStoredPictures() {
    ItemDatabaseManager* hub = ItemDatabaseManager::Instance();
    PictureDatabaseManager* pictures = hub != nullptr ? hub->PictureDatabase() : nullptr;
    if (pictures == nullptr) return;
    for (const PhotoboothPictureData& record : pictures->GetPhotoboothPictureDataList().PhotoboothPictureList) {
        // The record alone holds only the path and the counts, so the picture is built from it to
        // learn whether it has an image. A placeholder is logged as "no image" and its size is
        // left out.
        PhotoboothPicture picture(record);
        const eng::Texture& image = picture.Texture();
        eng::Log::Info("Script sees the picture " + record.PictureSystemPath + " with " + std::to_string(record.Likes) + " likes, " +
                       std::to_string(record.Reposts) + " reposts and " + std::to_string(record.Comments) + " comments, " +
                       (picture.IsPlaceholder() ? std::string("no image") : std::to_string(image.width()) + "x" + std::to_string(image.height())));
    }
}

// Goes through the whole catalogue and logs what the inventory holds, so a player without
// creations leaves no line here.
void ScriptedPlayer::LogOwnedCreations() {
    CookingActivityDatabaseManager* catalogue = CookingSceneController::Catalogue();
    if (catalogue == nullptr) return;
    for (const auto& creation : catalogue->creationsDataList)
        if (creation && creation->ExistsInInventory())
            eng::Log::Info("Script sees the creation " + creation->name + " owned " + std::to_string(creation->GetAmountFromInventory()) + " times");
}

// Aims at the middle of the object's box collider. True means that a tap was sent, not that it
// hit: anything may lie in front, so callers watch for the effect in a later step.
bool ScriptedPlayer::TapCollider(const eng::GameObject& object) {
    const auto* box = object.GetComponent<eng::BoxCollider>();
    if (box == nullptr || eng::Camera::main() == nullptr) return false;
    // The collider's centre is added to the position as it stands: a box at (2, 1, 0) with the
    // centre (0, 0.5, 0) is tapped at (2, 1.5, 0).
    TapWorld(box->transform().position() + box->center);
    return true;
}

// Takes the first dusty that is idle and has a trigger with a box collider. It is remembered in
// tappedDusty, because WatchDusty must follow this very one and not another that hops about at the
// same time.
bool ScriptedPlayer::TapHoppingDusty() {
    for (TapRewardGameObject* dusty : eng::GameObject::FindObjectsOfType<TapRewardGameObject>()) {
        if (dusty->StateMachine().CurrentState() != dusty->IdleState() || dusty->TriggerGameObject() == nullptr) continue;
        if (!TapCollider(*dusty->TriggerGameObject())) continue;
        eng::Log::Info("Script taps a dusty");
        tappedDusty = dusty;
        return true;
    }
    return false;
}

namespace {

// Null until the references hold a partner of the room's kind, so each caller checks it.
PartnerController* Partner() {
    ProjectReferencesManager* refs = GlobalGameStateManager::References();
    return refs != nullptr ? dynamic_cast<PartnerController*>(refs->Partner()) : nullptr;
}

}  // namespace

void ScriptedPlayer::LogWornClothes() {
    const PartnerController* partner = Partner();
    const ClothingController* clothing = partner != nullptr ? partner->ClothingController() : nullptr;
    if (clothing == nullptr) return;
    // Sorted: a restored outfit is put on in another order than it was worn in.
    std::vector<std::string> ids;
    // Pieces without data have no id to log and are left out.
    for (const auto& [data, instance] : clothing->ClothingInstances())
        if (data) ids.push_back(data->UniqueID());
    std::sort(ids.begin(), ids.end());
    std::string worn;
    for (const std::string& id : ids) worn += (worn.empty() ? "" : ", ") + id;
    eng::Log::Info("Script sees the partner wear " + (worn.empty() ? std::string("nothing") : worn));
}

// Taps only while the partner is in its mood idle state, so that the reaction
// WatchPartnerReaction() looks for is the answer to this tap.
bool ScriptedPlayer::TapPartnerHead() {
    PartnerController* partner = Partner();
    if (partner == nullptr || partner->StateMachine().CurrentState() != &partner->MoodIdleState()) return false;
    // While the bubble shows, a tap on the partner opens the conversation once the game has its scene.
    if (partner->BubbleController() != nullptr && partner->BubbleController()->IsActive() &&
        eng::SceneManager::IsRegistered(BubbleController::ConversationsScene))
        return false;
    eng::GameObject* head = eng::GameObject::Find("HeadTrigger");
    if (head == nullptr || !TapCollider(*head)) return false;
    eng::Log::Info("Script taps the partner's head");
    // Starts the time limit that WatchPartnerReaction() counts on the following frames.
    waited = 0.f;
    return true;
}

// Runs on each frame without asking Paused(), so that a short animation is not missed. Seen or
// not, the step moves on to afterPartnerWatch, so a partner that does not react costs only
// partnerWatchSeconds and a warning.
void ScriptedPlayer::WatchPartnerReaction() {
    PartnerController* partner = Partner();
    eng::Animator* body = partner != nullptr ? partner->Animator() : nullptr;
    waited += eng::Time::DeltaTime();
    if (body != nullptr && body->GetCurrentAnimatorStateInfo().IsName("TapHead")) {
        eng::Log::Info("Script sees the partner play TapHead");
        step = afterPartnerWatch;
    } else if (waited >= partnerWatchSeconds) {
        eng::Log::Warning("Script sees no reaction from the partner");
        step = afterPartnerWatch;
    }
}

// An active bubble is not enough, since it may show with no conversation to offer.
bool ScriptedPlayer::ConversationBubbleShows() const {
    const PartnerController* partner = Partner();
    const BubbleController* bubble = partner != nullptr ? partner->BubbleController() : nullptr;
    return bubble != nullptr && bubble->IsActive() && bubble->IsConversationAvailable();
}

// The reward bubble can be active and still be faded out entirely, so its alpha counts as well.
bool ScriptedPlayer::BubbleShows() const {
    const auto* bubble = eng::GameObject::FindObjectOfType<BubbleTapReward>();
    return bubble != nullptr && bubble->IsActive() && bubble->canvasGroup && bubble->canvasGroup->alpha > 0.f;
}

// The front card's close button, once the rewards popup has come up on top.
bool ScriptedPlayer::CloseRewardsPopup() {
    // Meant to be called again and again: it says false while another popup is on top, while this
    // one still animates and while it has no first card. True means that the close button took the
    // press.
    PopupNavigationController* popups = Quarn::PopUp();
    auto* popup = popups != nullptr ? dynamic_cast<RewardsPopup*>(popups->Top()) : nullptr;
    if (popup == nullptr || popup->animating || popup->cards.empty() || !popup->cards[0]) return false;
    const eng::Ref<QuarnButton>& close = popup->cards[0]->closeButton;
    if (!close || !Reached(*close->gameObject())) return false;
    eng::Log::Info("Script closes the rewards popup");
    sinceTap = 0.f;
    return close->Press();
}

namespace {

// Finds the controller whatever the navigation is doing, as the steps that use it look at the
// conversation's own states, in which the scene is not idle.
ConversationsSceneController* ConversationsScene() { return eng::GameObject::FindObjectOfType<ConversationsSceneController>(); }

// The answers the active menu dialog offers now, first to last.
std::vector<MenuDialogButton*> OfferedAnswers() {
    // Needs a menu that is active in the scene and has options. Without that check the buttons of
    // a hidden menu, or of one with nothing to choose, could be taken for answers.
    auto* menu = dynamic_cast<QuarnMenuDialog*>(eng::MenuDialog::ActiveMenuDialog());
    if (menu == nullptr || !menu->gameObject()->ActiveInHierarchy() || menu->Options().empty()) return {};
    return menu->OptionButtons();
}

}  // namespace

// Takes one step a frame and says true only at the end, either when no bubble came up or when the
// player is back in the main room. The place is kept in conversationStep between calls, and waited
// must be zero at the first one.
bool ScriptedPlayer::Converse() {
    ConversationsSceneController* scene = ConversationsScene();
    switch (conversationStep) {
        case ConversationStep::SeeBubble:
            // Time outside the settled main room does not count, so a slow scene change cannot use
            // up the wait for the bubble.
            if (IdleScene() != "MainRoom") break;
            if (ConversationBubbleShows()) {
                eng::Log::Info("Script sees the conversation bubble over the partner");
                conversationStep = ConversationStep::TapPartner;
                // Puts a pause between seeing the bubble and tapping the partner.
                sinceTap = 0.f;
                break;
            }
            // The bubble asks once a second; a few seconds without it mean no conversation waits.
            waited += eng::Time::DeltaTime();
            if (waited >= noConversationSeconds) {
                eng::Log::Info("Script sees no conversation waiting");
                return true;
            }
            break;
        case ConversationStep::TapPartner: {
            // Paused() comes first because it also moves the pause's clock on; behind a test that
            // fails, that time would not count. The bubble is asked for again, since without it
            // the same tap would only touch the partner's head.
            if (Paused() || IdleScene() != "MainRoom" || !ConversationBubbleShows()) break;
            eng::GameObject* head = eng::GameObject::Find("HeadTrigger");
            if (head == nullptr || !TapCollider(*head)) break;
            eng::Log::Info("Script taps the partner while the bubble shows");
            conversationStep = ConversationStep::WaitScene;
            break;
        }
        case ConversationStep::WaitScene:
            // The scene can exist before its conversation is running, so its state is what tells
            // that there is something to answer.
            if (scene != nullptr && scene->StateMachine()->CurrentState() == scene->ShowingConvoState()) {
                eng::Log::Info("Script sees the conversation begin");
                conversationStep = ConversationStep::Talk;
            }
            break;
        case ConversationStep::Talk: {
            // TalkOn() makes at most one tap a call and says true once the scene has gone back to
            // idle, after which the rewards popup is expected.
            if (scene == nullptr || !TalkOn(*scene)) break;
            eng::Log::Info("Script sees the conversation end");
            conversationStep = ConversationStep::CloseReward;
            break;
        }
        case ConversationStep::CloseReward: {
            if (Paused() || !CloseRewardsPopup()) break;
            // The scene, its interface and both texts may each be missing; a missing text is
            // logged as an empty one rather than holding up the step.
            const ConversationsUIController* ui = scene != nullptr ? scene->UIController() : nullptr;
            const eng::Text* day = ui != nullptr ? ui->textDay.Get() : nullptr;
            const eng::Text* counter = ui != nullptr ? ui->textConversation.Get() : nullptr;
            eng::Log::Info("Script reads " + (day != nullptr ? day->text : std::string()) + " and " +
                           (counter != nullptr ? counter->text : std::string()));
            conversationStep = ConversationStep::Leave;
            break;
        }
        case ConversationStep::Leave:
            if (!Paused() && IdleScene() == ConversationsSceneController::SceneName && Tap("ConversationsBackButton"))
                conversationStep = ConversationStep::WaitRoom;
            break;
        case ConversationStep::WaitRoom:
            // The back button only starts the way out. The conversation counts as over when the
            // main room is idle again, as the next steps tap things there.
            if (IdleScene() != "MainRoom") break;
            eng::Log::Info("Script is back in the main room after the conversation");
            return true;
    }
    return false;
}

// Carries a running conversation one tap further and tells by true that the scene is idle again.
// PlayChat() uses it for the little chat as well.
bool ScriptedPlayer::TalkOn(ConversationsSceneController& scene) {
    if (scene.StateMachine()->CurrentState() == scene.IdleState()) return true;
    if (Paused()) return false;
    // Answers go before the dialog, and each way through this block returns, so a choice is never
    // skipped by a tap on the text behind it.
    if (const std::vector<MenuDialogButton*> answers = OfferedAnswers(); !answers.empty()) {
        if (answers.front() == nullptr || !Reached(*answers.front()->gameObject())) return false;
        const eng::Text* title = answers.front()->Title();
        eng::Log::Info("Script picks the first answer: " + (title != nullptr ? title->text : std::string()));
        sinceTap = 0.f;
        answers.front()->Press();
        return false;
    }
    eng::SayDialog* dialog = eng::SayDialog::ActiveSayDialog();
    // Only a dialog with a DialogInput can be moved on by a finger. Without one, or while
    // something covers it, the call does nothing and the next one looks again.
    if (dialog != nullptr && dialog->gameObject()->GetComponent<eng::DialogInput>() != nullptr && Reached(*dialog->gameObject())) {
        sinceTap = 0.f;
        eng::PointerEvents::Tap(*dialog->gameObject());   // a finger on the dialog moves it on
    }
    return false;
}

// Both a question and a clock: each call adds the frame's time to sinceTap, and a tap sets it back
// to zero. It must be called on the frames that are to count, and a second call in one frame adds
// that time again.
bool ScriptedPlayer::Paused() {
    sinceTap += eng::Time::DeltaTime();
    return sinceTap < tapPauseSeconds;
}

// Picks a cell in the photo booth, from the pose tab or the stage tab. The wanted tab must be the
// current one, so a tap on the tab button that has not taken effect yet just means another try.
bool ScriptedPlayer::TapBoothCell(bool poseTab) {
    auto* booth = eng::GameObject::FindObjectOfType<PhotoboothSceneController>();
    if (booth == nullptr || booth->GridController() == nullptr || booth->GridController()->GridButtonsHandler() == nullptr) return false;
    State* tab = booth->ActivityStateMachine()->CurrentState();
    if (tab != (poseTab ? static_cast<State*>(booth->PoseState()) : static_cast<State*>(booth->StageState()))) return false;
    // Only compared by address with the cells below; both kinds of data are brought to their
    // common base for that.
    const SellablePartnerItemData* inUse =
        poseTab ? static_cast<const SellablePartnerItemData*>(booth->PoseState()->CurrentData().get()) : booth->StageState()->CurrentData().get();
    const PhotoboothItem* pick = nullptr;
    for (const PhotoboothItem& item : booth->GridController()->GridButtonsHandler()->PhotoboothItems()) {
        if (!item.data || item.data.get() == inUse || item.gridItem == nullptr || item.gridItem->Button() == nullptr) continue;
        if (poseTab && !std::dynamic_pointer_cast<PhotoboothTLPoseData>(item.data)) return false;   // the grid still shows stages
        // The first cell not in use is taken, until one that was unlocked recently replaces it;
        // after that nothing does. With A in use, B old, C new and D new, the pick goes from B to
        // C and stays there.
        if (pick == nullptr || (item.data->IsRecentlyUnlocked() && !pick->data->IsRecentlyUnlocked())) pick = &item;
    }
    if (pick == nullptr || !Reached(*pick->gridItem->Button()->gameObject())) return false;
    eng::Log::Info("Script taps " + pick->data->name + (pick->data->IsRecentlyUnlocked() ? ", a new one" : ""));
    sinceTap = 0.f;
    return pick->gridItem->Button()->Press();
}

// Changes the stage and the pose, goes to the closet and back, takes and posts a picture, closes
// the rewards and returns to the room, from where the garden road goes on. One step at most is
// taken a call.
void ScriptedPlayer::PlayPhotobooth() {
    if (Paused()) return;
    const std::string idle = IdleScene();
    auto* booth = eng::GameObject::FindObjectOfType<PhotoboothSceneController>();
    switch (step) {
        case Step::OpenNavigation:
            if (idle == "MainRoom" && Tap("NavigationMenuButton")) step = Step::OpenPhotobooth;
            break;
        case Step::OpenPhotobooth:
            // The menu's buttons are named after the scene they open. No idle check is needed,
            // because Tap() fails until the menu has brought the button within reach.
            if (Tap("NavigationButton_" + std::string(PhotoboothSceneController::SceneName))) step = Step::SwitchStage;
            break;
        case Step::SwitchStage:
            if (idle == PhotoboothSceneController::SceneName && TapBoothCell(false)) step = Step::OpenPoseTab;
            break;
        case Step::OpenPoseTab:
            if (idle == PhotoboothSceneController::SceneName && Tap("PoseTabButton")) step = Step::SwitchPose;
            break;
        case Step::SwitchPose:
            if (idle == PhotoboothSceneController::SceneName && TapBoothCell(true)) step = Step::VisitDressUp;
            break;
        case Step::VisitDressUp:
            if (idle == PhotoboothSceneController::SceneName && Tap("PhotoboothDressUpButton")) step = Step::BackToPhotobooth;
            break;
        case Step::BackToPhotobooth:
            if (idle == "DressUp" && Tap("BackButton")) step = Step::OpenCameraTab;
            break;
        case Step::OpenCameraTab:
            // Coming back from the closet, the booth must have its stage again before it is used.
            // The name is logged so that the run shows which stage the visit came back to.
            if (idle != PhotoboothSceneController::SceneName || booth == nullptr || !booth->StageState()->CurrentData()) break;
            eng::Log::Info("Script is back in the photo booth on " + booth->StageState()->CurrentData()->name);
            if (Tap("CameraTabButton")) step = Step::TakePicture;
            break;
        case Step::TakePicture:
            // The camera tab must have become the current one; the tap on its button alone does
            // not prove that the shutter is ready.
            if (idle == PhotoboothSceneController::SceneName && booth->ActivityStateMachine()->CurrentState() == static_cast<State*>(booth->CameraState()) &&
                Tap("ShutterButton"))
                step = Step::PostPicture;
            break;
        case Step::PostPicture: {
            PopupNavigationController* popups = Quarn::PopUp();
            NavigationItem* top = popups != nullptr ? popups->Top() : nullptr;
            // A currency popup that still animates gets past this test, but the cast below fails
            // on it, so the step waits either way.
            if (auto* currency = dynamic_cast<CurrencyPopup*>(top); currency != nullptr && !currency->animating) {
                // No ticket to pay with: the video the currency popup offers posts the picture.
                if (currency->adsButton && Tap(currency->adsButton->gameObject()->name)) step = Step::FinishPost;
                break;
            }
            auto* vupo = dynamic_cast<PhotoboothVupoPopup*>(top);
            if (vupo == nullptr || vupo->animating) break;
            const CurrencyManager* currencies = CurrencyManager::Registered();
            eng::Log::Info("Script posts the picture with " + std::to_string(currencies != nullptr ? currencies->TicketCurrency() : 0) +
                           " tickets");
            // A press is not yet a post. Unless Posted() confirms it, the step stays, and the next
            // call can find the currency popup on top and take its video.
            if (Tap("VupoPostButton") && vupo->Posted()) step = Step::FinishPost;
            break;
        }
        case Step::FinishPost: {
            auto* vupo = dynamic_cast<PhotoboothVupoPopup*>(Quarn::PopUp() != nullptr ? Quarn::PopUp()->Top() : nullptr);
            // The end buttons come in once the posting show is over.
            if (vupo == nullptr || vupo->lastStepButtonsDisplay == nullptr || vupo->lastStepButtonsDisplay->state != QuarnDisplay::State::Visible)
                break;
            // Read before the done button is pressed, so that the two figures logged in
            // LeavePhotobooth enclose whatever the rewards pay.
            if (CurrencyManager* currencies = CurrencyManager::Registered()) softBeforeRewards = currencies->SoftCurrency();
            if (Tap("VupoDoneButton")) step = Step::CloseBoothRewards;
            break;
        }
        case Step::CloseBoothRewards:
            if (CloseRewardsPopup()) step = Step::LeavePhotobooth;
            break;
        case Step::LeavePhotobooth:
            if (idle != PhotoboothSceneController::SceneName) break;
            if (CurrencyManager* currencies = CurrencyManager::Registered())
                eng::Log::Info("Script sees the soft currency go from " + std::to_string(softBeforeRewards) + " to " +
                               std::to_string(currencies->SoftCurrency()));
            if (Tap("PhotoboothBackButton")) step = Step::BackInRoom;
            break;
        case Step::BackInRoom:
            if (idle == "MainRoom") {
                eng::Log::Info("Script has left the photo booth");
                step = Step::OpenGardenNavigation;
            }
            break;
        default: break;
    }
}

// Takes the first creation in the catalogue whose two ingredients both have a button that can be
// pressed now. It presses nothing unless both are there, so no single ingredient is left chosen
// for a dish that cannot be made.
bool ScriptedPlayer::PickRecipe() {
    auto* kitchen = eng::GameObject::FindObjectOfType<CookingSceneController>();
    CookingActivityDatabaseManager* catalogue = CookingSceneController::Catalogue();
    if (kitchen == nullptr || kitchen->uiController == nullptr || catalogue == nullptr) return false;
    // Finds the button that stands for an ingredient by the identity of its data, not by name. A
    // button that is locked or out of a finger's reach counts as missing, which makes the loop
    // below try the next creation.
    const auto buttonOf = [kitchen](const std::shared_ptr<FoodIngredientData>& ingredient) -> QuarnButton* {
        for (CookingIngredientButtonHandler* h : kitchen->uiController->buttonHandlers)
            if (h != nullptr && h->data == ingredient && h->button != nullptr && h->button->IsInteractable() && Reached(*h->button->gameObject()))
                return h->button;
        return nullptr;
    };
    for (const auto& creation : catalogue->creationsDataList) {
        QuarnButton* first = buttonOf(creation->ingredientData1.Get());
        QuarnButton* second = buttonOf(creation->ingredientData2.Get());
        if (first == nullptr || second == nullptr) continue;
        eng::Log::Info("Script picks " + creation->ingredientData1->name + " and " + creation->ingredientData2->name + " for " + creation->name);
        sinceTap = 0.f;
        // The second button is pressed only if the first one took its press, and the step moves on
        // only if both did.
        return first->Press() && second->Press();
    }
    return false;
}

// Cooks one dish and collects it. The popup on top is read once at the start, so a popup that a
// tap opens during this call is dealt with on a later one.
void ScriptedPlayer::PlayKitchen() {
    if (Paused()) return;
    const std::string idle = IdleScene();
    PopupNavigationController* popups = Quarn::PopUp();
    NavigationItem* top = popups != nullptr ? popups->Top() : nullptr;
    switch (step) {
        case Step::OpenKitchenNavigation:
            if (idle == "MainRoom" && Tap("NavigationMenuButton")) step = Step::OpenKitchen;
            break;
        case Step::OpenKitchen:
            if (Tap("NavigationButton_" + std::string(CookingSceneController::SceneName))) step = Step::PickIngredients;
            break;
        case Step::PickIngredients:
            if (idle == CookingSceneController::SceneName && PickRecipe()) {
                // Allows one video for this visit; it must be cleared before Cook, where the
                // currency popup can first appear.
                kitchenAdAsked = false;
                step = Step::Cook;
            }
            break;
        case Step::Cook:
        case Step::CollectCreation:
            // Short of tickets, the currency popup offers a video for them; it may open on the press
            // itself or a frame after it.
            if (auto* currency = dynamic_cast<CurrencyPopup*>(top); currency != nullptr) {
                if (!kitchenAdAsked && !currency->animating && currency->adsButton &&
                    Tap(currency->adsButton->gameObject()->name)) {
                    kitchenAdAsked = true;   // the popup stays while its video plays
                    step = Step::CollectCreation;
                }
                // Holds the step as long as the currency popup is on top, so neither the cook
                // button nor the collect button is tried beneath it.
                break;
            }
            if (step == Step::Cook) {
                if (idle == CookingSceneController::SceneName && Tap("CookButton")) step = Step::CollectCreation;
                break;
            }
            if (auto* creation = dynamic_cast<CookingCreationPopup*>(top); creation != nullptr && !creation->animating) {
                // Taken while the creation popup still waits for its press, as the figure from
                // before the rewards.
                if (CurrencyManager* currencies = CurrencyManager::Registered()) softBeforeRewards = currencies->SoftCurrency();
                if (Tap("CreationCollectButton")) step = Step::CloseKitchenRewards;
            }
            break;
        case Step::CloseKitchenRewards:
            if (!CloseRewardsPopup()) break;
            if (CurrencyManager* currencies = CurrencyManager::Registered())
                eng::Log::Info("Script sees the soft currency go from " + std::to_string(softBeforeRewards) + " to " +
                               std::to_string(currencies->SoftCurrency()));
            step = Step::LeaveKitchen;
            break;
        case Step::LeaveKitchen:
            if (idle == CookingSceneController::SceneName && Tap("CookingBackButton")) step = Step::BackFromKitchen;
            break;
        case Step::BackFromKitchen:
            if (idle == "MainRoom") {
                eng::Log::Info("Script has left the kitchen");
                step = Step::OpenFeedingNavigation;
            }
            break;
        default: break;
    }
}

// Buys a food, gives it to the partner and waits for the pay. The meal is told to be over by the
// change in soft currency, so softBeforeRewards has to be read at the right moments.
void ScriptedPlayer::PlayFeeding() {
    if (Paused()) return;
    const std::string idle = IdleScene();
    auto* feeding = eng::GameObject::FindObjectOfType<TempEatingActivityController>();
    CurrencyManager* currencies = CurrencyManager::Registered();
    switch (step) {
        case Step::OpenFeedingNavigation:
            if (idle == "MainRoom" && Tap("NavigationMenuButton")) step = Step::OpenFeeding;
            break;
        case Step::OpenFeeding:
            if (Tap("NavigationButton_" + std::string(TempEatingActivityController::SceneName))) step = Step::ChooseFood;
            break;
        case Step::ChooseFood:
            if (idle != TempEatingActivityController::SceneName || feeding == nullptr || feeding->UiController() == nullptr) break;
            // The first food sold for soft currency, bought with its button.
            for (const eng::Ref<TuftButton>& button : feeding->UiController()->consumableButtons) {
                auto* food = dynamic_cast<FoodButton*>(button.Get());
                // Foods paid by a video or in another currency are skipped, since the purchase
                // here is to go through with coins alone.
                if (food == nullptr || !food->Data() || food->Data()->UsesAds() || !food->Data()->UsesDefaultCurrency(food->Store().get())) continue;
                if (currencies != nullptr) softBeforeRewards = currencies->SoftCurrency();
                eng::Log::Info("Script buys " + food->Data()->name + " for " + std::to_string(food->Data()->GetPriceFromStore(food->Store().get())) +
                               " coins with " + std::to_string(softBeforeRewards) + " coins");
                if (Tap(food->gameObject()->name)) step = Step::TapFood;
                // Leaves the loop only. A failed tap does not move on to the next food; the first
                // fitting one is tried again on a later call.
                break;
            }
            break;
        case Step::TapFood: {
            WorldInteractiveFoodConsumable* food = feeding != nullptr ? feeding->SelectedFood() : nullptr;
            if (idle != TempEatingActivityController::SceneName || food == nullptr || !TapCollider(*food->gameObject())) break;
            eng::Log::Info("Script gives the partner the " + food->Data()->name);
            // Read a second time, so that the price is not taken for part of the meal's pay. With
            // 100 coins and a food for 20, the figure is now 80, and a balance of 85 afterwards is
            // logged as a pay of 5.
            if (currencies != nullptr) softBeforeRewards = currencies->SoftCurrency();
            step = Step::WaitMeal;
            break;
        }
        case Step::WaitMeal:
            // Any change from the figure read at the tap ends the wait, once the scene is idle
            // again.
            if (idle != TempEatingActivityController::SceneName || currencies == nullptr || currencies->SoftCurrency() == softBeforeRewards) break;
            eng::Log::Info("Script sees the meal pay " + std::to_string(currencies->SoftCurrency() - softBeforeRewards) + " coins");
            step = Step::LeaveFeeding;
            break;
        case Step::LeaveFeeding:
            if (idle == TempEatingActivityController::SceneName && Tap("EatingBackButton")) step = Step::BackFromFeeding;
            break;
        case Step::BackFromFeeding:
            if (idle == "MainRoom") {
                eng::Log::Info("Script has left the feeding");
                LogWornClothes();
                step = Step::OpenPlantingNavigation;
            }
            break;
        default: break;
    }
}

// Reads the plants from the save, so it works in any scene, and Start uses it to choose the road.
// A record that cannot be parsed counts as no plants.
std::vector<PlantIdentity> ScriptedPlayer::SavedPlants() {
    const PersistentVariable<std::string> saved("27fba3d5-503f-4dfe-a6b8-7f915cc1a2d6", "User", "DELETEGardeningSaveData");
    const std::optional<GardeningSaveData> record = eng::RecordJson::FromJson<GardeningSaveData>(saved.Value());
    return record ? record->plants : std::vector<PlantIdentity>{};
}

void ScriptedPlayer::LogSavedPlants() {
    for (const PlantIdentity& plant : SavedPlants())
        eng::Log::Info("Script sees the " + plant.plantName + " planted on patch " + std::to_string(plant.dirtyPatchIndex));
}

// Serves two visits. At the start of a run reapVisit is set, and the visit ends after one plant is
// reaped; after the feeding it goes on to plant and water a seed. Both come back through
// BackFromPlanting, which sends them on different ways.
void ScriptedPlayer::PlayPlanting() {
    if (Paused()) return;
    const std::string idle = IdleScene();
    auto* planting = eng::GameObject::FindObjectOfType<TempGardeningActivityController>();
    CurrencyManager* currencies = CurrencyManager::Registered();
    // The scene must be idle and its controller found; the steps below rely on this one test
    // before they use planting.
    const bool inPlanting = idle == TempGardeningActivityController::SceneName && planting != nullptr;
    switch (step) {
        case Step::OpenPlantingNavigation:
            if (idle == "MainRoom" && Tap("NavigationMenuButton")) step = Step::OpenPlanting;
            break;
        case Step::OpenPlanting:
            if (Tap("NavigationButton_" + std::string(TempGardeningActivityController::SceneName))) step = Step::ReapPlant;
            break;
        case Step::ReapPlant: {
            if (!inPlanting) break;
            // A plant that stands from an earlier visit is reaped first.
            for (size_t i = 0; i < planting->dirtPatches.size(); ++i) {
                WorldInteractivePlant* plant = planting->dirtPatches[i] != nullptr ? planting->dirtPatches[i]->Plant() : nullptr;
                if (plant == nullptr || !plant->IsAvailable() || !plant->Data()) continue;
                eng::Log::Info("Script sees the " + plant->Data()->name + " on patch " + std::to_string(i));
                if (currencies != nullptr) softBeforeRewards = currencies->SoftCurrency();
                if (TapCollider(*plant->gameObject())) step = Step::WaitReap;
                // Returns because a break would leave only the loop and let the step move on to
                // ChooseSeed. If the tap was not sent, the same plant is tried again on a later
                // call.
                return;
            }
            step = Step::ChooseSeed;
            break;
        }
        case Step::ChooseSeed:
            if (!inPlanting || planting->UiController() == nullptr) break;
            for (const eng::Ref<TuftButton>& button : planting->UiController()->consumableButtons) {
                auto* seed = dynamic_cast<SeedButton*>(button.Get());
                if (seed == nullptr || !seed->Data() || seed->Data()->UsesAds()) continue;
                // With none in stock the button's press buys the seed, so the price and the coins
                // are logged before it. With some in stock only the planting is logged.
                if (seed->Amount() <= 0)
                    eng::Log::Info("Script buys " + seed->Data()->name + " for " + std::to_string(seed->Data()->GetPriceFromStore(seed->Store().get())) +
                                   " coins with " + std::to_string(currencies != nullptr ? currencies->SoftCurrency() : 0) + " coins");
                eng::Log::Info("Script plants " + seed->Data()->name + " on patch " +
                               std::to_string(planting->GetPatchIndex(planting->SelectedPatch())));
                if (Tap(seed->gameObject()->name)) step = Step::WaterSeed;
                break;
            }
            break;
        case Step::WaterSeed:
            if (!inPlanting) break;
            for (WorldInteractiveDirtPatch* patch : planting->dirtPatches) {
                WorldInteractiveSeed* seed = patch != nullptr ? patch->Seed() : nullptr;
                // A seed that is not available yet, or has no collider to aim at, is passed over
                // in favour of the next patch. If none fits, the step stays until one does.
                if (seed == nullptr || !seed->IsAvailable() || !TapCollider(*seed->gameObject())) continue;
                eng::Log::Info("Script waters the " + seed->Data()->name);
                step = Step::WaitPlant;
                break;
            }
            break;
        case Step::WaitReap:
            // The plant's pay is what shows that it was reaped, as with the meal: the balance has
            // to differ from the one read before the tap.
            if (!inPlanting || currencies == nullptr || currencies->SoftCurrency() == softBeforeRewards) break;
            eng::Log::Info("Script sees the plant pay " + std::to_string(currencies->SoftCurrency() - softBeforeRewards) + " coins");
            // A reaping visit is done after its first plant. On the regular visit the patch is
            // used again for a new seed.
            step = reapVisit ? Step::LeavePlanting : Step::ChooseSeed;
            break;
        case Step::WaitPlant:
            if (!inPlanting) break;
            for (WorldInteractiveDirtPatch* patch : planting->dirtPatches) {
                WorldInteractivePlant* plant = patch != nullptr ? patch->Plant() : nullptr;
                if (plant == nullptr || !plant->IsAvailable() || !plant->Data()) continue;
                eng::Log::Info("Script sees the " + plant->Data()->name + " grown on patch " + std::to_string(planting->GetPatchIndex(patch)));
                step = Step::LeavePlanting;
                break;
            }
            break;
        case Step::LeavePlanting:
            if (inPlanting && Tap("PlantingBackButton")) step = Step::BackFromPlanting;
            break;
        case Step::BackFromPlanting:
            if (idle == "MainRoom") {
                eng::Log::Info("Script has left the planting");
                // The flag is read for the choice and only then cleared. Cleared first, it would
                // send a returning player to the settings and past the rest of the road; left set,
                // it would cut the later planting visit short.
                step = reapVisit ? Step::CloudSignIn : Step::OpenSettings;
                reapVisit = false;
            }
            break;
        default: break;
    }
}

// Looks through the host's narrative scenes, in the order of their ids, for a character that can
// be tapped, hears it out, checks what the talk did to the wait record and goes back to the room.
void ScriptedPlayer::PlayNarrative() {
    if (Paused()) return;
    const std::string idle = IdleScene();
    auto* host = eng::GameObject::FindObjectOfType<NarrativeHostSceneController>();
    switch (step) {
        case Step::OpenNarrativeNavigation:
            if (idle == "MainRoom" && Tap("NavigationMenuButton")) step = Step::OpenNarrative;
            break;
        case Step::OpenNarrative:
            if (Tap("NavigationButton_" + std::string(NarrativeHostSceneController::SceneName))) step = Step::PickNarrativeScene;
            break;
        case Step::PickNarrativeScene: {
            if (idle != NarrativeHostSceneController::SceneName || host == nullptr) break;
            // Each scene without a character to tap has moved the index on by one. Past the last
            // one there is nothing left to try, and the visit ends with a warning.
            if (narrativeSceneIndex >= host->sceneIds.size()) {
                eng::Log::Warning("Script sees no character in any narrative scene");
                step = Step::LeaveNarrative;
                break;
            }
            // Read before the tap, which may put another scene in its place. TapCharacter uses it
            // to tell the old scene from the one asked for; on the first visit it is empty and any
            // scene will do.
            const eng::Ref<NSceneController> before(NSceneManager::CurrentScene());
            if (Tap(NarrativeHostSceneController::SceneButtonPrefix + std::to_string(host->sceneIds[narrativeSceneIndex]))) {
                askedFrom = before;
                step = Step::TapCharacter;
            }
            break;
        }
        case Step::TapCharacter: {
            // The scene asked for is built behind the transition, in place of the one shown before.
            NSceneController* scene = NSceneManager::CurrentScene();
            // The scene shown before may still be current for a while, and reading its characters
            // now would tap the wrong one.
            if (host == nullptr || scene == nullptr || (askedFrom && scene == askedFrom.Get())) break;
            const int32_t asked = host->sceneIds[narrativeSceneIndex];
            if (scene->SceneId() != asked) {
                // A wait activity in force is shown in its own scene, whichever scene is asked for.
                if (WaitActivity::ActivityData() == nullptr) break;
                eng::Log::Info("Script asks for the narrative scene " + std::to_string(asked) + " and sees the scene " +
                               std::to_string(scene->SceneId()) + " of the wait line");
            }
            NActivityController* character = nullptr;
            for (NActivityController* activity : scene->GeneratedActivityControllers()) {
                if (activity == nullptr || activity->Data() == nullptr) continue;
                auto* tap = activity->InteractionController();
                if (character == nullptr && tap != nullptr && tap->Flowchart() != nullptr &&
                    activity->gameObject()->GetComponent<eng::Collider2D>() != nullptr)
                    character = activity;
            }
            eng::Log::Info(ShownIn(*scene));
            // The wait activity is left be while its time runs: the character it stands for comes
            // back when it is tapped.
            const WaitState wait = WaitRecord();
            // The character of the wait activity is special. With 12 minutes left it is let be and
            // the search goes on in the next scene; with nothing left it is tapped, which is how
            // its wait comes to an end.
            if (character != nullptr && character->Id() == wait.id) {
                if (wait.left > eng::TimeSpan::Zero()) {
                    eng::Log::Info("Script leaves the " + character->Data()->dataName + " be: its wait has " +
                                   std::to_string(static_cast<int>(wait.left.TotalMinutes())) + " minutes left");
                    character = nullptr;
                } else {
                    eng::Log::Info("Script sees the wait by the " + character->Data()->dataName + " over");
                }
            }
            if (character == nullptr) {
                ++narrativeSceneIndex;
                step = Step::PickNarrativeScene;
                break;
            }
            // A finger on the middle of its tap area, in the plane the activities stand in.
            const auto* box = character->gameObject()->GetComponent<eng::BoxCollider2D>();
            // The offset is given in the character's own space, so it goes through the transform,
            // which takes in its scale too. Without a box the character's own position is used.
            const eng::Vector3 at = character->transform().TransformPoint(
                box != nullptr ? eng::Vector3{box->offset.x, box->offset.y, 0.f} : eng::Vector3{});
            eng::Log::Info("Script taps " + character->gameObject()->name);
            // The flowchart is remembered by its name, as HearLine compares it with the one
            // started last to see whether the tap has started this character's talk.
            talkingFlowchart = character->InteractionController()->Flowchart()->gameObject()->name;
            talkedScene = scene;
            watchReload = true;
            heardLine.clear();
            // Has to be read before the tap, as the talk may write a new wait or end the old one.
            // LeaveNarrative measures the change against it.
            waitBeforeTalk = WaitRecord();
            TapWorld({at.x, at.y, 0.f});
            waited = 0.f;
            step = Step::HearLine;
            break;
        }
        case Step::HearLine: {
            QuarnFlowchart* flowchart = NarrativeAssets::LastFlowchart();
            waited += eng::Time::DeltaTime();
            if (flowchart == nullptr || flowchart->gameObject()->name != talkingFlowchart) {
                if (!heardLine.empty()) {   // its scene was built again under it
                    eng::Log::Info("Script sees the character's flowchart end");
                    // The same counter now starts the time limit for the reload that
                    // LeaveNarrative may have to wait for.
                    waited = 0.f;
                    step = Step::LeaveNarrative;
                } else if (waited >= noConversationSeconds) {
                    eng::Log::Warning("Script sees the tapped character start nothing");
                    step = Step::LeaveNarrative;
                }
                break;
            }
            eng::SayDialog* dialog = eng::SayDialog::ActiveSayDialog();
            const bool saying = dialog != nullptr && dialog->gameObject()->ActiveInHierarchy();
            // Both must be over: a flowchart can have no block running while its last line still
            // stands, and that line has yet to be tapped away.
            if (!flowchart->HasExecutingBlocks() && !saying) {
                eng::Log::Info("Script sees the character's flowchart end");
                waited = 0.f;
                step = Step::LeaveNarrative;
                break;
            }
            auto* input = saying ? dialog->gameObject()->GetComponent<eng::DialogInput>() : nullptr;
            // Without a dialog that speaks, input is null and the test stops there, so the dialog
            // is not touched. An empty text means that the line has not begun to show.
            if (input == nullptr || dialog->StoryTextShown().empty()) break;
            const eng::Character* speaker = eng::SayDialog::SpeakingCharacter();
            // A line is handled over several calls: first it is logged and a pause begins, then
            // the actor's staging is read, then the dialog is tapped. A line with the same text as
            // the one before is not logged again, but is still tapped on.
            if (dialog->StoryTextShown() != heardLine) {
                heardLine = dialog->StoryTextShown();
                eng::Log::Info("Script hears " + (speaker != nullptr ? speaker->NameText() : std::string("someone")) + " say: " +
                               heardLine);
                // A moment on the line before tapping on: the dialog turns to the speaker's side
                // a few frames after the line shows.
                lineLooked = false;
                sinceTap = 0.f;
                break;
            }
            if (!lineLooked) {
                // Set before the lookup, so the staging is logged at most once for a line, even
                // when the dialog cannot be reached yet or the speaker has no actor.
                lineLooked = true;
                NSceneController* scene = NSceneManager::CurrentScene();
                if (scene != nullptr && speaker != nullptr)
                    if (auto* actor = dynamic_cast<NActorActivityController*>(
                            scene->GetGeneratedActivityControllerByCharacterName(speaker->NameText())))
                        eng::Log::Info("Script sees " + speaker->NameText() + " " + StagingOf(*actor) + ", " +
                                       PointerOf(*dialog));
            }
            if (!Reached(*dialog->gameObject())) break;
            sinceTap = 0.f;
            eng::PointerEvents::Tap(*dialog->gameObject());   // a finger on the dialog moves it on
            break;
        }
        case Step::LeaveNarrative: {
            // A wait line written while the character talked reloads its scene behind the
            // transition, and so does a tapped wait activity whose flowchart ended the wait: the new
            // scene is waited for and what it shows is read before going back.
            const WaitState now = WaitRecord();
            if (watchReload) {
                // A new wait shows by another id or by more time than before. From 7 with 3
                // minutes to 7 with 10 is a new wait; from 7 with 3 to 7 with 2 is only the clock
                // running.
                const bool waitLine = now.id != 0 && (now.id != waitBeforeTalk.id || now.left > waitBeforeTalk.left);
                // The wait has ended when there was an id before the talk and there is none now; a
                // wait replaced by another one counts as a new wait instead.
                const bool waitEnded = waitBeforeTalk.id != 0 && now.id == 0;
                NSceneController* scene = NSceneManager::CurrentScene();
                const TransitionController* fade = Quarn::Transitions();
                // Counts on from the end of the flowchart, so reloadWaitSeconds covers the whole
                // time the reload may take.
                waited += eng::Time::DeltaTime();
                if ((waitLine || waitEnded) &&
                    (scene == nullptr || scene == talkedScene.Get() || (fade != nullptr && fade->IsFading()))) {
                    // Until the limit is reached the back button below is not tried. Past it a
                    // warning is logged and the visit goes on, so a reload that does not come
                    // cannot hold up the run.
                    if (waited < reloadWaitSeconds) break;
                    eng::Log::Warning(waitLine ? "Script sees the wait line reload nothing"
                                               : "Script sees the end of the wait reload nothing");
                } else if (waitLine) {
                    // The branch above has ruled out a null scene, so it can be read here. A wait
                    // is to show its own activity and nothing else; any other content is logged as
                    // a warning with the id expected.
                    if (ShownActivities(*scene) == std::vector<int32_t>{now.id})
                        eng::Log::Info(ShownIn(*scene));
                    else
                        eng::Log::Warning(ShownIn(*scene) + " after the wait line for " + std::to_string(now.id));
                } else if (waitEnded) {
                    const std::string ended = std::to_string(waitBeforeTalk.id);
                    eng::Log::Info("Script sees the wait for " + ended + " end");
                    const std::vector<int32_t> shown = ShownActivities(*scene);
                    // After a wait has ended, its activity should be gone from the scene. Finding
                    // it there still is logged as a warning.
                    if (std::find(shown.begin(), shown.end(), waitBeforeTalk.id) == shown.end())
                        eng::Log::Info(ShownIn(*scene));
                    else
                        eng::Log::Warning(ShownIn(*scene) + " after the wait for " + ended + " ended");
                }
                talkedScene = nullptr;
                // The reload is judged once. Without this the lines above would be logged again on
                // each call until the back button takes its press.
                watchReload = false;
            }
            if (idle == NarrativeHostSceneController::SceneName && Tap(NarrativeHostSceneController::BackButtonName))
                step = Step::BackFromNarrative;
            break;
        }
        case Step::BackFromNarrative:
            if (idle == "MainRoom") {
                eng::Log::Info("Script has left the narrative scene");
                step = Step::OpenNavigation;
            }
            break;
        default: break;
    }
}

namespace {

// The popup on top once it has come up and stands still, when it is of that kind.
template <class P>
P* StillPopup() {
    // Null for no popup, for one of another kind and for one still moving, so callers can treat a
    // result as ready to be tapped.
    PopupNavigationController* popups = Quarn::PopUp();
    auto* popup = popups != nullptr ? dynamic_cast<P*>(popups->Top()) : nullptr;
    return popup != nullptr && !popup->animating ? popup : nullptr;
}

// The code entry of the gift-codes popup on top.
TuftlingPasswordController* CodeEntry() {
    // Several popups share the ProjectPopup type, so the screen name decides whether the one on
    // top is the gift-codes popup. Null while it is still coming up.
    auto* popup = StillPopup<ProjectPopup>();
    if (popup == nullptr || NavigationItem::ScreenName(popup->gameObject()->name) != SettingsPopup::SafePasswordsPopupName) return nullptr;
    return popup->gameObject()->GetComponentInChildren<TuftlingPasswordController>();
}

// Presses the popup's close button, as a finger would.
bool Close(ProjectPopup* popup) {
    // Does not touch sinceTap, so callers set it back to zero themselves after a press that took.
    // A null popup is allowed and gives false, which lets StillPopup() be passed in directly.
    if (popup == nullptr || !popup->_closeButton || !Reached(*popup->_closeButton->gameObject())) return false;
    return popup->_closeButton->Press();
}

}  // namespace

// Opens the settings, types one gift code, sends it and closes both popups again, the codes first
// and the settings beneath them after. The popups are looked up anew on each call, so no pointer
// outlives a closed one.
void ScriptedPlayer::PlayCodes() {
    if (Paused()) return;
    switch (step) {
        case Step::OpenSettings:
            if (IdleScene() == "MainRoom" && Tap("SettingsButton")) step = Step::OpenCodes;
            break;
        case Step::OpenCodes:
            if (StillPopup<SettingsPopup>() != nullptr && Tap("CodesButton")) step = Step::TypeCode;
            break;
        case Step::TypeCode: {
            TuftlingPasswordController* entry = CodeEntry();
            eng::InputField* field = entry != nullptr ? entry->_inputField.Get() : nullptr;
            if (field == nullptr || !Reached(*field->gameObject())) break;
            // A finger on the field brings the keyboard up; the done key ends the edit.
            eng::Log::Info("Script taps " + field->gameObject()->name);
            eng::PointerEvents::Tap(*field->gameObject());
            field->Select();
            // Text goes only into a field that has the focus. If it has none or refuses the code,
            // the step stays and begins again with the tap.
            if (!field->IsFocused() || !field->Type(giftCode)) break;
            // The edit is ended before the accept button is tapped in the next step.
            field->Deselect();
            eng::Log::Info("Script types the code " + giftCode);
            sinceTap = 0.f;
            step = Step::RedeemCode;
            break;
        }
        case Step::RedeemCode: {
            TuftlingPasswordController* entry = CodeEntry();
            if (entry == nullptr || !entry->_acceptButton) break;
            if (Tap(entry->_acceptButton->gameObject()->name)) {
                // Clears the shared counter before the steps that follow.
                waited = 0.f;
                step = Step::CloseCodes;
            }
            break;
        }
        case Step::CloseCodes: {
            // The field is busy for a moment after a press; the code's video plays meanwhile.
            TuftlingPasswordController* entry = CodeEntry();
            if (entry == nullptr || entry->isCheatBeingProcessed) break;
            // Read before the popup is closed, since closing it may take the field along; logged
            // only if the close button took the press, so it appears once.
            const std::string shown = entry->inputText();
            if (Close(StillPopup<ProjectPopup>())) {
                eng::Log::Info("Script sees the code field show \"" + shown + "\"");
                eng::Log::Info("Script closes the gift codes");
                sinceTap = 0.f;
                step = Step::CloseSettings;
            }
            break;
        }
        case Step::CloseSettings:
            if (Close(StillPopup<SettingsPopup>())) {
                eng::Log::Info("Script closes the settings");
                sinceTap = 0.f;
                // The little chat is next, and its first step waits until no popup is left on top.
                step = Step::OpenChatNavigation;
            }
            break;
        default: break;
    }
}

// Visits the conversations scene after the day's talk for a little chat, which begins by itself or
// by a tap on the partner. If neither comes, the visit ends without one.
void ScriptedPlayer::PlayChat() {
    if (Paused()) return;
    const std::string idle = IdleScene();
    ConversationsSceneController* scene = ConversationsScene();
    switch (step) {
        case Step::OpenChatNavigation:
            // Besides the idle room this asks for an empty popup stack, as the settings closed
            // just before may still be on their way out and would cover the menu button.
            if (idle == "MainRoom" && Quarn::PopUp() != nullptr && Quarn::PopUp()->Top() == nullptr && Tap("NavigationMenuButton"))
                step = Step::OpenChat;
            break;
        case Step::OpenChat:
            if (Tap("NavigationButton_" + std::string(ConversationsSceneController::SceneName))) {
                // WaitChatBubble counts from here, so its limit includes the cool-down that has to
                // pass before the bubble returns.
                waited = 0.f;
                step = Step::WaitChatBubble;
            }
            break;
        case Step::WaitChatBubble: {
            // With the day's talk over, the scene opens on the little chat; a tap on the partner
            // asks for it again once its bubble is back.
            if (scene != nullptr && scene->StateMachine()->CurrentState() == scene->ShowingConvoState()) {
                eng::Log::Info("Script sees the little chat begin");
                // The chat has begun without a tap, so Chat, which only waits for the beginning,
                // is passed over.
                step = Step::LeaveChat;
                break;
            }
            if (idle != ConversationsSceneController::SceneName) break;
            // After the day's talk the bubble comes back, once the cool-down is over, for a little chat.
            const PartnerController* partner = Partner();
            const BubbleController* bubble = partner != nullptr ? partner->BubbleController() : nullptr;
            waited += eng::Time::DeltaTime();
            if (bubble == nullptr || !bubble->IsActive()) {
                // The limit is the whole cool-down and then the same few seconds that Converse()
                // allows a bubble to appear. Anything shorter could give up on a bubble that is
                // still to come.
                if (waited < ConversationsSceneController::CoolDownSeconds + noConversationSeconds) break;
                eng::Log::Info("Script sees no chat waiting");
                step = Step::LeaveChat;
                break;
            }
            eng::GameObject* head = eng::GameObject::Find("HeadTrigger");
            if (head == nullptr || !TapCollider(*head)) break;
            eng::Log::Info("Script taps the partner for a little chat");
            step = Step::Chat;
            break;
        }
        case Step::Chat:
            if (scene == nullptr || scene->StateMachine()->CurrentState() != scene->ShowingConvoState()) break;
            eng::Log::Info("Script sees the little chat begin");
            step = Step::LeaveChat;
            // The chat is known to be running, so its first tap may come in the same call.
            [[fallthrough]];
        case Step::LeaveChat:
            if (scene != nullptr && scene->StateMachine()->CurrentState() == scene->ShowingConvoState()) {
                // The result is not needed, as the state test above finds out on a later call that
                // the chat is over.
                TalkOn(*scene);
                break;
            }
            if (idle != ConversationsSceneController::SceneName) break;
            if (Tap("ConversationsBackButton")) {
                eng::Log::Info("Script sees the little chat end");
                step = Step::BackFromChat;
            }
            break;
        case Step::BackFromChat:
            if (idle == "MainRoom") {
                eng::Log::Info("Script is back in the main room after the little chat");
                // The last stop: Update() uploads the save from here, and then the run is done.
                step = Step::CloudUpload;
            }
            break;
        default: break;
    }
}

// Called once for each frame to play. A finger still down is lifted first and takes up the frame
// by itself; otherwise the current step gets one try, which may leave it as it was.
void ScriptedPlayer::Update() {
    // On the QA device the tester may have the game to itself for a moment.
    if (QaTester::HoldsTheRoad() || ReleasePending()) return;
    if (!roomLogged && IdleScene() == "MainRoom") {
        // Set before the logging, so the inventory is taken once, the first time the room is idle.
        // It shows what the save brought back before the player changes anything in this room.
        roomLogged = true;
        LogPlacedFurniture();
        LogWornClothes();
        LogStoredPictures();
        LogOwnedCreations();
        LogSavedPlants();
    }
    switch (step) {
        case Step::Start:
            // A new player meets the egg; anyone else starts in the main room.
            if (eng::GameObject* egg = eng::GameObject::Find("EggButton"); egg != nullptr && egg->ActiveInHierarchy() &&
                                                                         TutorialManager::Triggered(TutorialKeys::OpenEgg))
                step = Step::TapEgg;
            else if (IdleScene() == "MainRoom") {
                // A returning player with plants in the room first goes to reap them.
                reapVisit = !SavedPlants().empty();
                // Until either the egg or the idle room is there, neither branch is taken and
                // Start is asked again on the next frame.
                step = reapVisit ? Step::OpenPlantingNavigation : Step::CloudSignIn;
            }
            break;
        case Step::TapEgg:
            if (Paused()) break;
            // Only taps that went through count, so a press that is refused is made up for. After
            // the third the step moves on in the same frame.
            if (eggTaps < 3 && Tap("EggButton")) ++eggTaps;
            if (eggTaps == 3) step = Step::NameThePartner;
            break;
        case Step::NameThePartner: {
            if (Paused()) break;
            eng::GameObject* popup = eng::GameObject::Find("SetNameOnboardingPopup(Clone)");
            auto* name = popup != nullptr && popup->ActiveInHierarchy() ? popup->GetComponent<SetNameOnboardingPopup>() : nullptr;
            // The popup gives its field the focus when it is ready for a name; until then, or
            // while something covers the field, the tap waits.
            if (name == nullptr || !name->input || !name->input->IsFocused() || !Reached(*name->input->gameObject())) break;
            // A finger on the field first, as a player's who is about to type.
            eng::Log::Info("Script taps " + name->input->gameObject()->name);
            sinceTap = 0.f;
            eng::PointerEvents::Tap(*name->input->gameObject());
            step = Step::TypeTheName;
            break;
        }
        case Step::TypeTheName: {
            if (Paused()) break;
            // The popup is found again, as pointers are not kept from one frame to the next and it
            // may have changed during the pause.
            eng::GameObject* popup = eng::GameObject::Find("SetNameOnboardingPopup(Clone)");
            auto* name = popup != nullptr && popup->ActiveInHierarchy() ? popup->GetComponent<SetNameOnboardingPopup>() : nullptr;
            if (name == nullptr || !name->input || !name->input->IsFocused()) break;
            eng::Log::Info("Script types the name " + partnerName);
            name->input->Type(partnerName);
            name->input->Deselect();   // the keyboard's done key ends the edit
            step = Step::ConfirmTheName;
            break;
        }
        case Step::ConfirmTheName:
            if (Tap("NameOkButton")) step = Step::DressForOnboarding;
            break;
        case Step::DressForOnboarding: {
            // Next through the closet's steps until the done button shows, then done.
            if (Paused() || TutorialScene() != "DressUp") break;
            // The tutorial itself tells when its last step is done, so the number of steps need
            // not be known here. The result of the tap on the next button is not needed, since the
            // step stays until then.
            auto* scene = eng::GameObject::FindObjectOfType<DressUpSceneController>();
            if (scene != nullptr && scene->TutorialState()->LastStepDone()) step = Step::FinishCloset;
            else Tap("NextButton");
            break;
        }
        case Step::FinishCloset:
            if (!Paused() && TutorialScene() == "DressUp" && Tap("DoneButton")) step = Step::Welcome;
            break;
        case Step::Welcome:
            if (!Paused() && Tap("WelcomeOkButton")) step = Step::TodaysTasks;
            break;
        case Step::TodaysTasks:
            if (!Paused() && Tap("TasksCloseButton")) {
                eng::Log::Info("Script has finished the onboarding");
                step = Step::CloudSignIn;
            }
            break;
        case Step::CloudSignIn:
            // The cloud road goes one step a call and says true when it is over. Only then is the
            // garden's record asked for, so the choice of road rests on the save as it is after a
            // possible download.
            if (!Paused() && IdleScene() == "MainRoom" && cloud.SignInAndDownload())
                step = GardenFirst() ? Step::OpenGardenNavigation : Step::WaitRoom;
            break;
        case Step::WaitRoom:
            if (!Paused() && IdleScene() == "MainRoom" && Tap("DressUpButton")) step = Step::WaitDressUp;
            break;
        case Step::WaitDressUp:
            if (!Paused() && IdleScene() == "DressUp" && Tap("ClothingCategoryButton")) step = Step::OpenClothing;
            break;
        case Step::OpenClothing:
            if (!Paused() && IdleScene() == "DressUp" && TapFirstUnwornCell()) step = Step::WaitSave;
            break;
        case Step::WaitSave:
            waited += eng::Time::DeltaTime();
            // Leaves only after saveWaitSeconds, which gives the new outfit time to be saved
            // before the closet is closed.
            if (!Paused() && waited >= saveWaitSeconds && Tap("BackButton")) step = Step::WaitBack;
            break;
        case Step::WaitBack:
            if (IdleScene() == "MainRoom") {
                eng::Log::Info("Script is back in the main room");
                step = Step::TapPartner;
            }
            break;
        case Step::OpenFurnitureStore:
            if (!Paused() && IdleScene() == "MainRoom" && Tap("FurnitureStoreButton")) step = Step::TapStand;
            break;
        case Step::TapStand: {
            // The shelf centres the wall stand: a finger on the middle of the screen.
            if (Paused() || IdleScene() != "FurnitureStore") break;
            auto* store = eng::GameObject::FindObjectOfType<FurnitureStoreController>();
            BaseStandController* stand = store != nullptr && store->SliderController() != nullptr ? store->SliderController()->SelectedStand() : nullptr;
            // The slider has settled on a stand only when there is one with data; without it there
            // would be no id to look for in the room later.
            if (stand == nullptr || !stand->Data()) break;
            boughtRecord = stand->Data()->UniqueID();
            // A returning player bought it on an earlier run: there is nothing new to buy or place.
            if (stand->CurrentState() == BaseStandController::StandState::Sold) {
                eng::Log::Info("Script sees the stand of " + boughtRecord + " sold to it already");
                // An empty id is the sign for Decorate to skip the placing and go straight to the
                // conversation.
                boughtRecord.clear();
                step = Step::LeaveStore;
                break;
            }
            eng::Log::Info("Script taps the stand of " + boughtRecord);
            // The buy button belongs to what this tap opens, so Buy simply tries it until it can
            // be reached.
            TapWorld(stand->transform().position());
            step = Step::Buy;
            break;
        }
        case Step::Buy:
            if (Paused()) break;
            if (auto* currency = dynamic_cast<CurrencyManager*>(GlobalGameStateManager::References() != nullptr ? GlobalGameStateManager::References()->Currency() : nullptr))
                eng::Log::Info("Script buys with " + std::to_string(currency->SoftCurrency()) + " coins");
            if (Tap("BuyButton")) step = Step::LeaveStore;
            break;
        case Step::LeaveStore:
            if (!Paused() && IdleScene() == "FurnitureStore" && Tap("StoreBackButton")) step = Step::Decorate;
            break;
        case Step::Decorate:
            if (Paused() || IdleScene() != "MainRoom") break;
            if (boughtRecord.empty()) {
                // Converse() counts the wait for its bubble in this field and expects it to begin
                // at zero.
                waited = 0.f;
                step = Step::Converse;
            } else if (Tap("DecorateButton")) {
                step = Step::TapSlot;
            }
            break;
        case Step::TapSlot: {
            auto* room = eng::GameObject::FindObjectOfType<MainRoomController>();
            RoomDecoratorController* decorator = room != nullptr ? room->RoomDecorator() : nullptr;
            // The slots take a tap only in the decorator's idle state, which it reaches some time
            // after the decorate button was pressed.
            if (Paused() || decorator == nullptr || decorator->StateMachine().CurrentState() != decorator->IdleState()) break;
            DecorationSlotController* slot = decorator->FindSlot(decoratedSlot);
            if (slot == nullptr) break;
            eng::Log::Info("Script taps the slot " + decoratedSlot);
            TapWorld(slot->transform().position());
            step = Step::PlaceFurniture;
            break;
        }
        case Step::PlaceFurniture: {
            if (Paused()) break;
            for (FurnitureButton* button : eng::GameObject::FindObjectsOfType<FurnitureButton>()) {
                // The bought item is found by its id, so the order of the buttons does not matter.
                // If it is found but covered, the loop ends and the next frame tries it again.
                if (!button->data || button->data->UniqueID() != boughtRecord) continue;
                if (!Reached(*button->gameObject())) break;
                eng::Log::Info("Script places " + boughtRecord);
                if (button->Press()) {
                    waited = 0.f;
                    step = Step::WaitPlacedSave;
                }
                break;
            }
            break;
        }
        case Step::WaitPlacedSave:
            // Time is all this step waits for, so that the placed piece is saved before the room
            // goes on changing.
            waited += eng::Time::DeltaTime();
            if (waited >= saveWaitSeconds) {
                eng::Log::Info("Script has placed " + boughtRecord + " in " + decoratedSlot);
                step = Step::LeaveDecoration;
            }
            break;
        case Step::TapPartner:
            if (Paused() || IdleScene() != "MainRoom") break;
            // With a conversation waiting, a tap on the head would open it too early, so the head
            // is put off and the reward bubble comes first. Converse later sends the player back
            // here with another afterPartnerWatch, and since that is no longer TapBubble, the tap
            // cannot be put off a second time.
            if (!headTapAfterConversation && afterPartnerWatch == Step::TapBubble && ConversationBubbleShows() &&
                eng::SceneManager::IsRegistered(BubbleController::ConversationsScene)) {
                eng::Log::Info("Script leaves the partner's head until the conversation is over");
                headTapAfterConversation = true;
                step = Step::TapBubble;
            } else if (TapPartnerHead()) {
                step = Step::WatchPartner;
            }
            break;
        case Step::WatchPartner: WatchPartnerReaction(); break;
        case Step::TapDusty:
            // Does not ask Paused(), so the tap goes out on the first frame on which the room is
            // idle and a dusty stands ready.
            if (IdleScene() == "MainRoom" && TapHoppingDusty()) {
                waited = 0.f;
                step = Step::WatchDusty;
            }
            break;
        case Step::WatchDusty: {
            // What the dusty pays comes a moment after the tap, before the player goes on.
            waited += eng::Time::DeltaTime();
            TapRewardGameObject* dusty = tappedDusty.Get();
            State* now = dusty != nullptr ? dusty->StateMachine().CurrentState() : nullptr;
            // The wait ends when the dusty is gone, disappears, fails or has taken twice
            // partnerWatchSeconds. A tap that missed leaves it in another state, and then the time
            // limit lets the run go on.
            if (dusty != nullptr && now != dusty->DisappearState() && now != dusty->FailState() && waited < partnerWatchSeconds * 2.f)
                break;
            tappedDusty = nullptr;
            step = Step::OpenFurnitureStore;
            break;
        }
        case Step::TapBubble:
            if (!Paused() && IdleScene() == "MainRoom" && BubbleShows() && Tap("BubbleButton")) step = Step::CloseRewards;
            // A returning player may have had today's bubble already.
            else if ((bubbleWait += eng::Time::DeltaTime()) >= noBubbleSeconds) {
                eng::Log::Info("Script sees no reward bubble");
                step = Step::TapDusty;
            }
            break;
        case Step::CloseRewards:
            if (!Paused() && CloseRewardsPopup()) step = Step::TapDusty;
            break;
        case Step::LeaveDecoration: {
            auto* room = eng::GameObject::FindObjectOfType<MainRoomController>();
            RoomDecoratorController* decorator = room != nullptr ? room->RoomDecorator() : nullptr;
            if (Paused() || decorator == nullptr) break;
            // The slot's popup closes first, then the decorator's back button ends the mode.
            PopupNavigationController* popups = Quarn::PopUp();
            // While the slot's popup is on top the back button is not tried, not even in the frame
            // that closes the popup.
            if (auto* slotPopup = popups != nullptr ? dynamic_cast<DecorationSlotPopup*>(popups->Top()) : nullptr) {
                if (!slotPopup->animating && slotPopup->_closeButton && Reached(*slotPopup->_closeButton->gameObject()) &&
                    slotPopup->_closeButton->Press()) {
                    eng::Log::Info("Script closes the slot popup");
                    sinceTap = 0.f;
                }
                break;
            }
            if (decorator->StateMachine().CurrentState() == decorator->IdleState() && Tap("DecoratorBackButton")) {
                step = Step::Converse;
                // Cleared for the conversation, which measures its wait for the bubble from here.
                waited = 0.f;
            }
            break;
        }
        case Step::Converse:
            if (!Converse()) break;
            // A head tap that was put off is made up for now. The flag is cleared and the step
            // after the reaction changed, so that the watch leads on to the narrative scenes and
            // not to the reward bubble again.
            if (headTapAfterConversation) {
                headTapAfterConversation = false;
                afterPartnerWatch = Step::OpenNarrativeNavigation;
                step = Step::TapPartner;
            } else {
                step = Step::OpenNarrativeNavigation;
            }
            break;
        // From here on groups of steps are handed to the method that plays them. A new step has to
        // be listed here as well as in its method; a step in neither place would leave the run
        // standing still.
        case Step::OpenNavigation:
        case Step::OpenPhotobooth:
        case Step::SwitchStage:
        case Step::OpenPoseTab:
        case Step::SwitchPose:
        case Step::VisitDressUp:
        case Step::BackToPhotobooth:
        case Step::OpenCameraTab:
        case Step::TakePicture:
        case Step::PostPicture:
        case Step::FinishPost:
        case Step::CloseBoothRewards:
        case Step::LeavePhotobooth:
        case Step::BackInRoom: PlayPhotobooth(); break;
        case Step::OpenKitchenNavigation:
        case Step::OpenKitchen:
        case Step::PickIngredients:
        case Step::Cook:
        case Step::CollectCreation:
        case Step::CloseKitchenRewards:
        case Step::LeaveKitchen:
        case Step::BackFromKitchen: PlayKitchen(); break;
        case Step::OpenFeedingNavigation:
        case Step::OpenFeeding:
        case Step::ChooseFood:
        case Step::TapFood:
        case Step::WaitMeal:
        case Step::LeaveFeeding:
        case Step::BackFromFeeding: PlayFeeding(); break;
        // PlayGarden() also covers the album steps, because the album can be opened from within
        // the garden and leads back to it.
        case Step::OpenGardenNavigation:
        case Step::OpenGarden:
        case Step::TendGarden:
        case Step::PickSeed:
        case Step::WaitPlanted:
        case Step::CollectPlant:
        case Step::CloseGardenRewards:
        case Step::OpenAlbumFromGarden:
        case Step::LeaveGarden:
        case Step::BackFromGarden:
        case Step::OpenAlbumNavigation:
        case Step::OpenAlbum:
        case Step::BrowseAlbum:
        case Step::LeaveAlbum: PlayGarden(); break;
        case Step::OpenNarrativeNavigation:
        case Step::OpenNarrative:
        case Step::PickNarrativeScene:
        case Step::TapCharacter:
        case Step::HearLine:
        case Step::LeaveNarrative:
        case Step::BackFromNarrative: PlayNarrative(); break;
        case Step::OpenSettings:
        case Step::OpenCodes:
        case Step::TypeCode:
        case Step::RedeemCode:
        case Step::CloseCodes:
        case Step::CloseSettings: PlayCodes(); break;
        case Step::OpenChatNavigation:
        case Step::OpenChat:
        case Step::WaitChatBubble:
        case Step::Chat:
        case Step::LeaveChat:
        case Step::BackFromChat: PlayChat(); break;
        case Step::CloudUpload:
            // Like the sign-in, the upload takes one step a call, and only while the main room is
            // idle and the pause is over.
            if (!Paused() && IdleScene() == "MainRoom" && cloud.Upload()) step = Step::Done;
            break;
        case Step::OpenPlantingNavigation:
        case Step::OpenPlanting:
        case Step::ReapPlant:
        case Step::WaitReap:
        case Step::ChooseSeed:
        case Step::WaterSeed:
        case Step::WaitPlant:
        case Step::LeavePlanting:
        case Step::BackFromPlanting: PlayPlanting(); break;
        // Nothing is left to do; the step stays here, and later frames only pass through.
        case Step::Done: break;
    }
}

}  // namespace bm::app

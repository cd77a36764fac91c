#pragma once
#include <string>
#include <vector>

#include "activities/inroom/ConsumableRecords.h"

#include "platform/engine/Component.h"
#include "app/ScriptedCloudRoad.h"
#include "platform/core/DateTime.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bm {
class AlbumSceneController;
class TapRewardGameObject;
class ConversationsSceneController;
class NSceneController;
}

namespace bm::app {

// The executable's built-in input. A new player first goes through the onboarding: three taps on
// the egg, a typed name and OK, the closet's next button through its steps and done, OK on the
// welcome and the close button of today's tasks. Then, once the main room shows, it taps the
// dress-up button and the clothing category, wears the first clothing cell not worn and taps back
// (the save is written on its timer and as the game quits). Back in the room it taps the partner's
// head and watches it react (after the conversation, when one is offered), taps the reward bubble
// once it floats there, watches its video and closes the rewards popup, then puts a finger on the
// first dusty that hops there and waits for what it pays. Then it opens the furniture store, buys the wall furniture on the
// stand its shelf centres, goes back, enters decoration mode, taps the wall slot and places the
// bought piece there. Interface taps go through the buttons, world taps through the pointer, as a
// finger would. Each time the main room first shows, it logs the furniture standing in each slot.
// While the partner's bubble offers a conversation it taps the partner and plays the conversation
// through. Then it opens the narrative scenes from the navigation menu, loads the first listed one
// (the next when it shows no character), logs the activities it shows, taps a character, hears its
// lines, each with where the speaking actor stands, faces and what it wears, and taps through its
// flowchart; when a wait line reloads the scene it waits for the new one and logs what it shows,
// then goes back. Then it opens the photo booth from the navigation menu, picks another stage,
// opens the pose tab and picks a new pose (or another one), visits the dress-up scene and comes
// back, opens the camera tab, takes a picture, posts it (paying its ticket, or watching the video
// the currency popup offers), waits for the posting show to end, closes the popup and its rewards,
// and returns to the main room. Then it opens the garden from the navigation menu: an empty plot
// gets a yellow seed; a growing plant is finished at once (paying, or watching the currency popup's
// video); the ready plant is harvested, its coins collected and the album opened from the garden,
// where it shows each of the three categories and goes back; then it plants again and leaves the
// garden while that plant grows. Without a harvest it opens the album from the menu. A returning
// player whose garden holds a plant goes to the garden first and then the usual way. Then it opens
// the kitchen from the navigation menu, picks the two owned ingredients of a recipe, cooks (paying
// its tickets, or watching the currency popup's video), collects the creation and its rewards, and
// goes back to the main room. Then it opens the in-room feeding from the navigation menu, buys a
// food with its button, taps the food in the room, waits for the partner to eat it and the meal's
// coins, and goes back to the main room. Then it opens the in-room planting from the navigation
// menu, reaps a plant that stands there from an earlier run, buys a seed, drops it on the marked
// patch, taps the packet, waits for the plant to grow and goes back to the main room. A returning
// player with plants in the room reaps them first. Back in the room it opens the settings, their
// gift codes, types a local code and redeems it (a video plays), closes both popups, and opens the
// conversations from the navigation menu, which open on the partner's little chat (or offer it by
// the bubble): it answers the store menus with their first option, a cupcake paid for and berries
// refused, watches the film and goes back.
// With a Google account and a backend it takes the cloud road (ScriptedCloudRoad) once the main room
// first shows and again at the end of its road.
class ScriptedPlayer : public eng::Component {
public:
    enum class Step { Start, TapEgg, NameThePartner, TypeTheName, ConfirmTheName, DressForOnboarding, FinishCloset, Welcome, TodaysTasks, CloudSignIn, WaitRoom, WaitDressUp, OpenClothing, WaitSave, WaitBack, TapPartner, WatchPartner, TapDusty, WatchDusty, TapBubble, CloseRewards,
                      OpenFurnitureStore, TapStand, Buy, LeaveStore, Decorate, TapSlot, PlaceFurniture, WaitPlacedSave, LeaveDecoration, Converse,
                      OpenNavigation, OpenPhotobooth, SwitchStage, OpenPoseTab, SwitchPose, VisitDressUp, BackToPhotobooth,
                      OpenCameraTab, TakePicture, PostPicture, FinishPost, CloseBoothRewards, LeavePhotobooth, BackInRoom,
                      OpenKitchenNavigation, OpenKitchen, PickIngredients, Cook, CollectCreation, CloseKitchenRewards, LeaveKitchen,
                      BackFromKitchen, OpenFeedingNavigation, OpenFeeding, ChooseFood, TapFood, WaitMeal, LeaveFeeding,
                      BackFromFeeding, OpenPlantingNavigation, OpenPlanting, ReapPlant, WaitReap, ChooseSeed, WaterSeed, WaitPlant,
                      LeavePlanting, BackFromPlanting, OpenGardenNavigation, OpenGarden, TendGarden, PickSeed, WaitPlanted, CollectPlant,
                      CloseGardenRewards, OpenAlbumFromGarden, LeaveGarden, BackFromGarden, OpenAlbumNavigation, OpenAlbum,
                      BrowseAlbum, LeaveAlbum, OpenNarrativeNavigation, OpenNarrative, PickNarrativeScene, TapCharacter,
                      HearLine, LeaveNarrative, BackFromNarrative, OpenSettings, OpenCodes, TypeCode, RedeemCode,
                      CloseCodes, CloseSettings, OpenChatNavigation, OpenChat, WaitChatBubble, Chat, LeaveChat, BackFromChat,
                      CloudUpload, Done };
    // The conversation's own steps: see the bubble, tap the partner, tap through the lines and answer
    // the first option, close the reward, read the labels and go back to the main room.
    enum class ConversationStep { SeeBubble, TapPartner, WaitScene, Talk, CloseReward, Leave, WaitRoom };
    ConversationStep conversationStep = ConversationStep::SeeBubble;
    float noConversationSeconds = 3.f;
    float noBubbleSeconds = 8.f;   // how long the main room is watched for a bubble that never shows
    Step step = Step::Start;
    float saveWaitSeconds = 0.f;   // the save is written on its timer and as the game quits
    float tapPauseSeconds = 0.2f;
    std::string giftCode = "KeepQz";   // a local code: it plays a video, on any phone, with no network
    std::string partnerName = "Mossy";
    std::string decoratedSlot = "slot-wall-left";

private:
    void Update() override;
    bool Tap(const std::string& objectName);
    bool TapFirstUnwornCell();
    void PlayPhotobooth();   // the photo-booth steps
    void PlayKitchen();      // the cooking steps
    void PlayFeeding();      // the in-room feeding steps
    void PlayGarden();       // the gardening and album steps
    void LogAlbumPage(AlbumSceneController& album);
    // A returning player with a plant in the garden tends it first, then goes the usual way.
    bool GardenFirst();
    void PlayPlanting();     // the in-room planting steps
    void PlayNarrative();    // the narrative scene's steps
    void PlayCodes();        // the settings' code entry
    void PlayChat();         // the partner's little chat after the day's conversation
    // One frame of a conversation under way: the first answer is picked, a line is tapped on; true
    // once the scene is idle again.
    bool TalkOn(ConversationsSceneController& scene);
    bool PickRecipe();       // presses the buttons of two owned ingredients that make a creation
    // Taps a cell of the photo booth's open tab whose record is not the one in use, a new one first.
    bool TapBoothCell(bool poseTab);
    bool TapHoppingDusty();   // a world tap on the first dusty that hops in the room
    eng::Ref<TapRewardGameObject> tappedDusty;   // the dusty tapped, until it has paid or failed
    bool TapPartnerHead();    // a world tap on the partner's head while it idles in its mood
    void WatchPartnerReaction();
    // One frame of the conversation steps; true once they are over (or no conversation waits).
    bool Converse();
    bool TapCollider(const eng::GameObject& object);   // a world tap on the middle of its box
    bool BubbleShows() const;
    bool ConversationBubbleShows() const;   // the partner's bubble offers a conversation
    bool CloseRewardsPopup();
    bool Paused();   // true while the pause since the last tap runs
    // A press at the world point's place on the screen this frame and the release on the next.
    void TapWorld(eng::Vector3 world);
    bool ReleasePending();   // true while a world tap waits for its release
    void LogPlacedFurniture();
    void LogWornClothes();
    void LogStoredPictures();   // each stored picture's counters and image, read back from its file
    void LogOwnedCreations();
    void LogSavedPlants();   // each saved plant of the planting and its patch
    static std::vector<PlantIdentity> SavedPlants();
    bool waitingWorldRelease = false;
    eng::Vector2 worldTapAt;
    bool roomLogged = false;
    std::string boughtRecord;
    float waited = 0.f;
    float partnerWatchSeconds = 2.f;   // how long the partner's reaction is waited for
    Step afterPartnerWatch = Step::TapBubble;
    // A new player's partner offers its first conversation at once, so its head is tapped after it.
    bool headTapAfterConversation = false;
    float sinceTap = 0.f;
    int eggTaps = 0;
    int softBeforeRewards = 0;
    ScriptedCloudRoad cloud{[this](const std::string& name) { return Tap(name); }};
    int albumCategory = 0;         // the next album category to show
    bool visitedAlbum = false;
    bool finishTried = false;      // the garden's finish-now is pressed once a visit
    bool harvested = false;
    bool adWatched = false;
    bool kitchenAdAsked = false;   // the kitchen's currency popup's video is asked for once a cook
    float bubbleWait = 0.f;
    bool gardenFirst = false;        // the currency popup's video is asked for once
    Step afterAlbum = Step::Done;
    bool reapVisit = false;     // this visit of the planting only reaps
    size_t narrativeSceneIndex = 0;   // which of the hosting scene's buttons is tried
    std::string talkingFlowchart;     // the flowchart of the character tapped
    std::string heardLine;
    bool lineLooked = false;   // the speaker's staging on the heard line is logged
    eng::Ref<NSceneController> askedFrom;     // the narrative scene shown when another was asked for
    eng::Ref<NSceneController> talkedScene;   // the narrative scene the character stood in
    bool watchReload = false;                 // a reload after its lines is still to be read
    struct WaitState {
        int32_t id = 0;   // none
        eng::TimeSpan left;
    };
    static WaitState WaitRecord();
    WaitState waitBeforeTalk;   // the wait activity held before the character talked
    float reloadWaitSeconds = 5.f;   // how long a wait line's reload is waited for
};

}  // namespace bm::app

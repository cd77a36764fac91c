/*
 * Turns two lists of cue names into string fields and, for the first list, into one Play operation
 * per cue, so that a one-shot cue is declared in a single place. An operation reads its field at
 * the moment of the call and hands the text to PlayOneShot or PlayMusic, so callers need not know
 * cue names. The picked, numbered and looping cues have operations written by hand instead. Two
 * persistent variables hold the player's music and effects levels apart from the cue fields, and
 * the attenuation curve is read through Ease.
 */
#pragma once
#include <initializer_list>
#include <string>

#include "framework/save/PersistentVariable.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"

namespace bm {

// The cues played once by a Play<Cue> operation of the same name.
#define BM_ONE_SHOT_CUES(X)                                                                                           \
    X(ButtonPressed, buttonPressed) X(WrongAction, wrongAction) X(PurchaseItem, purchaseItem)                         \
    X(ChangeSceneIn, changeSceneIn) X(ChangeSceneOut, changeSceneOut) X(GetCurrency, getCurrency)                     \
    X(OpenPopup, openPopup) X(RaiseExperience, raiseExperience) X(LevelUpPulsate, levelUpPulsate)                     \
    X(ChangeLevel, changeLevel) X(GetTicket, getTicket) X(EmptySpaceTap, emptySpaceTap)                               \
    X(PurchaseConsumable, purchaseConsumable) X(WaterSeed, waterSeed) X(EatFood, eatFood)                             \
    X(CelebrateActivity, celebrateActivity) X(TapObject, tapObject) X(TapDusty, tapDusty)                             \
    X(DustyBounce, dustyBounce) X(TaskCompleted, taskCompleted) X(OpenRewardsPopup, openRewardsPopup)                 \
    X(OpenRewardBox, openRewardBox) X(OpenNavigationMenu, openNavigationMenu)                                         \
    X(CloseNavigationMenu, closeNavigationMenu) X(OpenDressup, openDressup) X(ChangeShopCategory, changeShopCategory)  \
    X(ReloadStore, reloadStore) X(WearItem, wearItem) X(RemoveItem, removeItem) X(PlaceFurniture, placeFurniture)     \
    X(RemoveFurniture, removeFurniture) X(OpenPhotoAlbum, openPhotoAlbum)                                             \
    X(ChangePagePhotoAlbum, changePagePhotoAlbum) X(ChangePhotoboothExpression, changePhotoboothExpression)           \
    X(ChangePhotoboothPose, changePhotoboothPose) X(ChangePhotoboothStage, changePhotoboothStage)                     \
    X(SnapPicture, snapPicture) X(PhotoboothCommentBalloon, photoboothCommentBalloon)                                 \
    X(PhotoboothNumbersGoingUp, photoboothNumbersGoingUp) X(EggTap, eggTap) X(PartnerMoan, partnerMoan)               \
    X(PartnerHappy, partnerHappy) X(PartnerLaugh, partnerLaugh) X(PartnerGiggle, partnerGiggle)                       \
    X(PartnerHey, partnerHey) X(PartnerComplain, partnerComplain) X(PartnerThink, partnerThink)                       \
    X(SelectSeedPacket, selectSeedPacket) X(DropSeed, dropSeed) X(CookingCutscene, cookingCutscene)                   \
    X(DialogueBalloonPopup, dialogueBalloonPopup) X(CelebrateVoice, celebrateVoice)   \
    X(OpenIAPShop, openIAPShop)

// The cues without an operation of their own name (picked, numbered or looping).
#define BM_OTHER_CUES(X)                                                                                              \
    X(gardeningSoundscape) X(sticker1) X(sticker2) X(sticker3) X(sticker4) X(sticker5) X(sticker6)                    \
    X(pageTurning1) X(pageTurning2) X(pageTurning3) X(foodAppearsOnTable1) X(foodAppearsOnTable2)                     \
    X(foodAppearsOnTable3) X(talk1_25SecA) X(talk1_25SecB) X(talk2SecA) X(talk2SecB) X(talk2SecC) X(talk3SecA)        \
    X(talk3SecB) X(talk3SecC) X(roomMusic) X(activityMusic) X(activityVupoMusic) X(shopMusic)

// The game's sounds by when they play, and the player's music and effects volumes. Everything
// plays through the root service object's audio facade, and only while an object named "Quarn"
// is loaded.
class ProjectAudioManager : public eng::Component {
public:
    // Taken alone, 0.65 comes to 0.65 x 80 - 80 = -28 dB by the formula given at ToDecibels.
    static constexpr float DuckFactor = 0.65f;
    static constexpr float DuckFadeSeconds = 0.25f;

    // Music and effects differ in id and name but share the collection and the 0.75, which by the
    // same formula is 0.75 x 80 - 80 = -20 dB. Keep the two ids distinct; after a change of id or
    // name, a value the player has already saved may no longer be found.
    PersistentVariable<float> musicPersistentVariable{"42841177-a911-495e-8f24-d63a3b468c27", "UserPreferences", "Music",
                                                       0.75f};
    PersistentVariable<float> sfxPersistentVariable{"056b0032-011e-47ba-a2f5-794eed06704f", "UserPreferences", "SFX",
                                                     0.75f};
    // A straight line from (0, 0) to (1, 1), so Ease gives back a factor between 0 and 1 unchanged
    // until another curve is assigned.
    eng::AnimationCurve attenuationCurve = eng::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

// X(ButtonPressed, buttonPressed) becomes "std::string buttonPressed;" and the Op argument goes
// unused here. The macro is defined a second time below because the other list passes one argument
// per cue. The strings start empty, so a cue has a name only once its field is assigned.
#define BM_CUE_FIELD(Op, field) std::string field;
    BM_ONE_SHOT_CUES(BM_CUE_FIELD)
#undef BM_CUE_FIELD
#define BM_CUE_FIELD(field) std::string field;
    BM_OTHER_CUES(BM_CUE_FIELD)
#undef BM_CUE_FIELD

    float GetSFXValue() const { return sfxPersistentVariable.Value(); }
    // Gives the stored setting as a plain factor, with no curve, ducking or decibel conversion
    // applied.
    float GetMusicValue() const { return musicPersistentVariable.Value(); }
    void SaveSFXValue(float value);
    void SaveMusicValue(float value);
    void SetSFXAttenuation(float value, float fadeTime);
    void SetMusicAttenuation(float value, float fadeTime);
    void ToggleToLowVolumeMusic(bool value);

    // The registry's sound cues, when the main scene is up.
    static ProjectAudioManager* Registered();

    // The mixer decibels of a loudness factor: -80 below 0, else min(a, 1) x 80 - 80.
    static float ToDecibels(float loudness);

    void PlayOneShot(const std::string& name);
    void PlayMusic(const std::string& name, bool forceAdditive);

// X(ButtonPressed, buttonPressed) becomes "void PlayButtonPressed() { PlayOneShot(buttonPressed);
// }". Renaming the first argument therefore renames a public method, and renaming the second
// renames a public field.
#define BM_CUE_OP(Op, field) \
    void Play##Op() { PlayOneShot(field); }
    BM_ONE_SHOT_CUES(BM_CUE_OP)
#undef BM_CUE_OP

    void PlayRoomMusic() { PlayMusic(roomMusic, false); }
    void PlayActivityMusic() { PlayMusic(activityMusic, false); }
    void PlayActivityVupoMusic() { PlayMusic(activityVupoMusic, false); }
    void PlayShopMusic() { PlayMusic(shopMusic, false); }
    // Passes true for forceAdditive, where the four music operations above pass false.
    void PlayGardeningSounscape() { PlayMusic(gardeningSoundscape, true); }
    void PlaySticker(int number);
    void PlayPageTurning();
    void PlayFoodAppearsOnTable();
    // This length has the cues A and B, while the 2 and 3 second talks have A, B and C. A further
    // variant needs its own field in BM_OTHER_CUES.
    void PlayTalk1_25Sec();
    void PlayTalk2Sec();
    void PlayTalk3Sec();

protected:
    void Start() override;

private:
    float Ease(float x) const { return attenuationCurve.Evaluate(x); }
    void Apply(int group, float volume, float fadeTime);
    // Takes pointers because an initializer_list cannot hold references; the strings are not
    // copied, so they must outlive the call, as fields of this component do.
    void PlayOneOf(std::initializer_list<const std::string*> cues);   // a uniform pick
    eng::Routine ApplySavedVolumes();
};

}  // namespace bm

#pragma once
#include <string>

#include "devtools/CheatsUISection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace bm {

class BaseDatabaseManager;
class PictureDatabaseManager;

// The album panel: deletes every photo-booth picture, one per frame.
class AlbumCheatsUISection : public CheatsUISection {
public:
    void DeletePhotoboothPicturesData();

private:
    eng::Routine DeletePictures(eng::Ref<PictureDatabaseManager> pictures);
};

// The items panel: resets or unlocks the item databases. While `ignoreRecentlyUnlocked` is off,
// unlocked items are flagged as recently unlocked.
class ItemsCheatsUISection : public CheatsUISection {
public:
    eng::Ref<eng::Toggle> ignoreRecentlyUnlocked;

    void ReloadMainRoomScene();
    void ResetAll();
    void ResetSkinData();
    void ResetHairData();
    void ResetGardeningData();
    void ResetClothingData();
    void ResetAccesoriesData();
    void ResetCookinggData();
    void ResetDecoratorData();
    void ResetPhotopboothData();
    void UnlockAll();
    void UnlockSkinData();
    void UnlockFaceData();
    void UnlockHairData();
    void UnlockGardeningData();
    void UnlockClothingData();
    void UnlockAccesoriesData();
    void UnlockCoookingData();
    void UnlockDecoratorData();
    void UnlockPhotobooth();

private:
    bool Ignoring() const { return ignoreRecentlyUnlocked && ignoreRecentlyUnlocked->isOn(); }
    void Reset(BaseDatabaseManager* (*pick)());
    void Unlock(BaseDatabaseManager* (*pick)());
};

// The level panel: raises the partner's experience up to the level typed in.
class LevelUISection : public CheatsUISection {
public:
    eng::Ref<eng::Button> levelUp;
    eng::Ref<eng::InputField> level;

    void LevelUp();

protected:
    void OnEnable() override;

private:
    bool bound = false;
};

// The money panel: the soft currency balance, and adding or taking away an amount.
class MoneyCheatsUISection : public CheatsUISection {
public:
    eng::Ref<eng::Text> currentCurrencyText;
    eng::Ref<eng::InputField> moneyInputField;
    eng::Ref<eng::Button> addCurrencyButton;
    eng::Ref<eng::Button> substracButton;

    void AddCurrency();
    // The balance never goes below 0.
    void SubstractCurrency();
    void RefreshLabel();

protected:
    void OnEnable() override;

private:
    bool bound = false;
};

// A marker placed in the scene; it does nothing.
class ResetGlobalCanvas : public eng::Component {};

}  // namespace bm

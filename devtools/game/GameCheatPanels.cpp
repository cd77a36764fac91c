/*
 * Carries out what the cheat panels' buttons ask for: deleting photo-booth pictures, resetting or
 * unlocking item databases, levelling up and changing the soft currency. Managers are looked up
 * through the global references at the moment of use and not kept between presses, so a panel can
 * exist before they do. The item buttons share two helpers that take a picker function, the level
 * panel hands its number to ProjectCheatsDefinition, and the money panel computes and writes the
 * balance itself.
 */
#include "devtools/game/GameCheatPanels.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "devtools/game/ProjectCheatsDefinition.h"
#include "economy/currencies/CurrencyManager.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/engine/Routine.h"
#include "services/popups/ButtonBinding.h"
#include "shell/databases/ItemDatabaseManager.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/navigation/SceneNavigationManager.h"
#include "shell/pictures/PictureDatabaseManager.h"
#include "shell/popups/CurrencyPopup.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm {
namespace {

ProjectReferencesManager* References() { return GlobalGameStateManager::References(); }

// Null when either the references or the databases are missing, with one warning for both cases;
// callers only need to test the pointer.
ItemDatabaseManager* Databases() {
    ProjectReferencesManager* references = References();
    ItemDatabaseManager* databases = references != nullptr ? references->Databases() : nullptr;
    if (databases == nullptr) eng::Log::Warning("Cheat: no item databases in the game");
    return databases;
}

CurrencyService* Currencies() {
    ProjectReferencesManager* references = References();
    CurrencyService* currencies = references != nullptr ? references->currencyManager : nullptr;
    if (currencies == nullptr) eng::Log::Warning("Cheat: no currency manager in the game");
    return currencies;
}

// The money panel's amount: 0 for an empty field, nothing for a text that is not an integer.
std::optional<int32_t> Amount(const eng::InputField* field) {
    // A missing field counts as empty. The 0 lets the button run through and report, while a text
    // such as "abc" gives nullopt and makes AddCurrency and SubstractCurrency return without
    // touching the balance.
    if (field == nullptr || field->text.empty()) return 0;
    return eng::NumberText::ParseInt(field->text);
}

// These pickers are plain functions so that their addresses can be handed to Reset and Unlock,
// which call them on the press. The second Databases() call happens only after the first found
// something, so a missing database is warned about once, not twice.
BaseDatabaseManager* Skin() { return Databases() ? Databases()->Skin() : nullptr; }
BaseDatabaseManager* Face() { return Databases() ? Databases()->Face() : nullptr; }
BaseDatabaseManager* Hair() { return Databases() ? Databases()->Hair() : nullptr; }
BaseDatabaseManager* Gardening() { return Databases() ? Databases()->GardeningActivity() : nullptr; }
BaseDatabaseManager* Clothing() { return Databases() ? Databases()->Clothing() : nullptr; }
BaseDatabaseManager* Accessories() { return Databases() ? Databases()->Accessory() : nullptr; }
BaseDatabaseManager* Cooking() { return Databases() ? Databases()->CookingActivity() : nullptr; }
BaseDatabaseManager* Decorator() { return Databases() ? Databases()->RoomDecorator() : nullptr; }
BaseDatabaseManager* Photobooth() { return Databases() ? Databases()->PhotoboothActivity() : nullptr; }

}  // namespace

// ---- album

void AlbumCheatsUISection::DeletePhotoboothPicturesData() {
    ItemDatabaseManager* databases = Databases();
    PictureDatabaseManager* pictures = databases != nullptr ? databases->PictureDatabase() : nullptr;
    if (pictures == nullptr) {
        eng::Log::Warning("Cheat: no picture database in the game");
        return;
    }
    StartRoutine(DeletePictures(pictures));
}

// The reference is taken by value because a coroutine keeps its parameters in its own frame; it
// then stays usable after the caller has returned.
eng::Routine AlbumCheatsUISection::DeletePictures(eng::Ref<PictureDatabaseManager> pictures) {
    NotifyResult("#### WAIT ####");
    // The deletion runs on the picture database, so it ends with it rather than outliving it.
    const eng::RoutineHandle deleting = pictures->StartRoutine(pictures->DeletePhotoboothPicturer());
    // Suspends here until the deletion routine has ended, so the closing message cannot appear
    // while pictures are still being removed.
    co_await deleting;
    NotifyResult("### DONE ###");
}

// ---- items

void ItemsCheatsUISection::ReloadMainRoomScene() {
    // Both links are tested, since this can be pressed while no references or no scene navigation
    // exist; the press then has no effect.
    ProjectReferencesManager* references = References();
    if (references != nullptr && references->SceneNavigation() != nullptr)
        references->SceneNavigation()->LoadRootScene("MainRoom");
}

void ItemsCheatsUISection::ResetAll() {
    if (ItemDatabaseManager* databases = Databases()) databases->ResetAll();
    NotifyResult("DONE");
}

// The shared body of the single-database reset buttons. `pick` is called here, on the press, and
// may give null, in which case nothing is reset.
void ItemsCheatsUISection::Reset(BaseDatabaseManager* (*pick)()) {
    if (BaseDatabaseManager* database = pick()) database->CheatResetAll();
    NotifyResult("DONE");
}

void ItemsCheatsUISection::Unlock(BaseDatabaseManager* (*pick)()) {
    // The argument says whether to flag the items as recently unlocked, hence the negation: toggle
    // on passes false, toggle off passes true. A panel without the toggle counts as off, so its
    // items are flagged.
    if (BaseDatabaseManager* database = pick()) database->CheatGiveAll(!Ignoring());
    NotifyResult("DONE");
}

void ItemsCheatsUISection::ResetSkinData() { Reset(&Skin); }
void ItemsCheatsUISection::ResetHairData() { Reset(&Hair); }
void ItemsCheatsUISection::ResetGardeningData() { Reset(&Gardening); }
void ItemsCheatsUISection::ResetClothingData() { Reset(&Clothing); }
void ItemsCheatsUISection::ResetAccesoriesData() { Reset(&Accessories); }
void ItemsCheatsUISection::ResetCookinggData() { Reset(&Cooking); }
void ItemsCheatsUISection::ResetDecoratorData() { Reset(&Decorator); }
void ItemsCheatsUISection::ResetPhotopboothData() { Reset(&Photobooth); }

void ItemsCheatsUISection::UnlockAll() {
    if (ItemDatabaseManager* databases = Databases()) {
        // The same choice as in Unlock, but here the flagging is picked by method instead of by
        // argument. Keep the two in step when the toggle's meaning changes.
        if (Ignoring()) databases->CheatGiveAll();
        else databases->CheatGiveAllAndMarkRecentlyUnlocked();
    }
    NotifyResult("DONE");
}

void ItemsCheatsUISection::UnlockSkinData() { Unlock(&Skin); }
void ItemsCheatsUISection::UnlockFaceData() { Unlock(&Face); }
void ItemsCheatsUISection::UnlockHairData() { Unlock(&Hair); }
void ItemsCheatsUISection::UnlockGardeningData() { Unlock(&Gardening); }
void ItemsCheatsUISection::UnlockClothingData() { Unlock(&Clothing); }
void ItemsCheatsUISection::UnlockAccesoriesData() { Unlock(&Accessories); }
void ItemsCheatsUISection::UnlockCoookingData() { Unlock(&Cooking); }
void ItemsCheatsUISection::UnlockDecoratorData() { Unlock(&Decorator); }
void ItemsCheatsUISection::UnlockPhotobooth() { Unlock(&Photobooth); }

// ---- level

void LevelUISection::OnEnable() {
    // A panel can be enabled many times, and binding again each time could make one press run
    // LevelUp more than once. The flag is set even when there is no button, so `levelUp` has to be
    // assigned before the first enable.
    if (bound) return;
    bound = true;
    if (levelUp) BindClick<LevelUISection, &LevelUISection::LevelUp>(*levelUp, this);
}

void LevelUISection::LevelUp() {
    // A missing field and a text that is not an integer both end as nullopt and share the warning
    // below.
    const std::optional<int32_t> target = level ? eng::NumberText::ParseInt(level->text) : std::nullopt;
    if (!target) {
        eng::Log::Warning("Level cheat: \"" + (level ? level->text : std::string()) + "\" is not a level");
        return;
    }
    // No range check here: LevelUpToLevel itself refuses a target at or below the current level
    // and stops where the level table ends.
    ProjectCheatsDefinition::LevelUpToLevel(*target);
}

// ---- money

void MoneyCheatsUISection::OnEnable() {
    // The click bindings are made once, but the label is refreshed on every enable, because the
    // balance may have changed while the panel was hidden.
    if (!bound) {
        bound = true;
        if (addCurrencyButton) BindClick<MoneyCheatsUISection, &MoneyCheatsUISection::AddCurrency>(*addCurrencyButton, this);
        if (substracButton)
            BindClick<MoneyCheatsUISection, &MoneyCheatsUISection::SubstractCurrency>(*substracButton, this);
    }
    RefreshLabel();
}

void MoneyCheatsUISection::RefreshLabel() {
    CurrencyService* currencies = Currencies();
    if (currentCurrencyText && currencies != nullptr)
        currentCurrencyText->SetText("Soft Currency: " + CurrencyPopup::GroupThousands(currencies->SoftCurrency()));
}

void MoneyCheatsUISection::AddCurrency() {
    const std::optional<int32_t> amount = Amount(moneyInputField.Get());
    CurrencyService* currencies = Currencies();
    if (!amount || currencies == nullptr) return;
    // Added in 64 bits, as two int32 values can overflow: 2,000,000,000 + 500,000,000 is held as
    // 2,500,000,000 and then clamped to 2,147,483,647. A negative amount is accepted and lowers
    // the balance, so 100 with -300 typed in ends at 0, not -200.
    const int64_t next = static_cast<int64_t>(currencies->SoftCurrency()) + *amount;
    currencies->SoftCurrency(static_cast<int>(std::clamp<int64_t>(next, 0, INT32_MAX)));
    RefreshLabel();
    NotifyResult("DONE");
}

void MoneyCheatsUISection::SubstractCurrency() {
    const std::optional<int32_t> amount = Amount(moneyInputField.Get());
    CurrencyService* currencies = Currencies();
    if (!amount || currencies == nullptr) return;
    // A negative balance would read as a debt that no store or reward handles.
    const int64_t next = static_cast<int64_t>(currencies->SoftCurrency()) - *amount;
    // With a balance of 300 and an amount of 500 the difference is -200, stored as 0. The upper
    // bound matters too, because taking away a negative amount raises the balance.
    currencies->SoftCurrency(static_cast<int>(std::clamp<int64_t>(next, 0, INT32_MAX)));
    RefreshLabel();
    NotifyResult("DONE");
}

}  // namespace bm

/*
 * Runs the catalogues' loads and recounts one after another from two fixed tables, then answers
 * subcategory questions by passing them to the clothing and accessories catalogues. A full load
 * goes through LoadOrder, reports records that are named but absent, and finishes with a recount.
 * The recount zeroes the three saved counters first, as each catalogue adds its own share to them.
 * A catalogue that is unset or fails does not stop the rest, and the queries fall back to 0 or
 * false without one.
 */
#include "shell/databases/ItemDatabaseManager.h"

#include "framework/save/SaveManager.h"
#include "platform/core/Log.h"
#include "shell/databases/ItemCatalogue.h"
#include "shell/databases/MissingRecords.h"
#include "shell/pictures/PictureDatabaseManager.h"

namespace bm {
namespace {

// Built on first use, and returned by reference so that Awake and OnDestroy can change it.
eng::Ref<ItemDatabaseManager>& TheInstance() {
    static eng::Ref<ItemDatabaseManager> instance;
    return instance;
}

// A counter that was never saved reads as 0.
int ReadCounter(const std::string& key) { return SaveManager::GetPersistentVariable<int32_t>(key, 0); }
void WriteCounter(const std::string& key, int value) { SaveManager::SetPersistentVariable<int32_t>(key, value); }

}  // namespace

ItemDatabaseManager* ItemDatabaseManager::Instance() { return TheInstance().Get(); }

// A later hub takes the place of an earlier one.
void ItemDatabaseManager::Awake() { TheInstance() = this; }

void ItemDatabaseManager::OnDestroy() {
    // Clears the entry only if it is still this hub; otherwise the end of an older hub would
    // unregister the newer one that replaced it.
    if (TheInstance().Get() == this) TheInstance().Reset();
}

// Each pair of overloads reads and writes the saved value directly. No copy is kept in the hub, so
// the catalogues' read-then-add sees what the previous catalogue wrote.
int ItemDatabaseManager::GlobalDressUpNewItemCounter() const { return ReadCounter(globalDressUpNewItemCounter); }
void ItemDatabaseManager::GlobalDressUpNewItemCounter(int value) { WriteCounter(globalDressUpNewItemCounter, value); }
int ItemDatabaseManager::GlobalDecorationNewItemCounter() const { return ReadCounter(globalDecorationNewItemCounter); }
void ItemDatabaseManager::GlobalDecorationNewItemCounter(int value) { WriteCounter(globalDecorationNewItemCounter, value); }
int ItemDatabaseManager::GlobalPhotoboothNewItemCounter() const { return ReadCounter(globalPhotoboothNewItemCounter); }
void ItemDatabaseManager::GlobalPhotoboothNewItemCounter(int value) { WriteCounter(globalPhotoboothNewItemCounter, value); }

// The reference is taken by value so that it lives in the coroutine across the wait. The text is a
// bare pointer, which holds because the tables below pass string literals.
eng::Routine ItemDatabaseManager::RunStep(const char* what, eng::Ref<BaseDatabaseManager> catalogue, bool load) {
    if (!catalogue) {
        eng::Log::Error(std::string("ItemDatabaseManager: the ") + what + " catalogue is not set; it is passed over");
        co_return;
    }
    // The step runs on the catalogue, so that it stops with it rather than outliving it.
    const eng::RoutineHandle step =
        catalogue->StartRoutine(load ? catalogue->LoadDataEnumerator() : catalogue->RefreshRecentlyUnlocked());
    // Suspends until the catalogue's routine ends, which keeps the steps strictly one after
    // another.
    const eng::RoutineStatus status = co_await step;
    if (status != eng::RoutineStatus::Finished)
        eng::Log::Error(std::string("ItemDatabaseManager: the ") + what + " catalogue did not finish; the load goes on");
}

namespace {

// Holds a pointer to a member rather than a catalogue, so the tables can be constants and each hub
// applies them to its own fields with this->*.
struct Step {
    const char* what;
    eng::Ref<BaseDatabaseManager> ItemDatabaseManager::*catalogue;
};
using Hub = ItemDatabaseManager;

// The order also reaches the missing-record report, where the first loaded record of an inventory
// decides which folder is named for that inventory.
constexpr Step LoadOrder[] = {
    {"bundles", &Hub::bundlesDatabaseManager},         {"skin", &Hub::skinDatabaseManager},
    {"clothing", &Hub::clothingDatabaseManager},       {"face", &Hub::faceDatabaseManager},
    {"accessories", &Hub::accessoriesDatabaseManager}, {"hair", &Hub::hairDatabaseManager},
    {"gardening", &Hub::gardeningActivityDatabaseManager}, {"room decoration", &Hub::roomDecoratorDatabaseManager},
    {"photo booth", &Hub::photoboothActivityDatabaseManager}, {"cooking", &Hub::cookingActivityDatabaseManager}};

// Bundles, gardening and cooking are not recounted.
constexpr Step RefreshOrder[] = {
    {"clothing", &Hub::clothingDatabaseManager}, {"accessories", &Hub::accessoriesDatabaseManager},
    {"face", &Hub::faceDatabaseManager},         {"hair", &Hub::hairDatabaseManager},
    {"skin", &Hub::skinDatabaseManager},         {"room decoration", &Hub::roomDecoratorDatabaseManager},
    {"photo booth", &Hub::photoboothActivityDatabaseManager}};

}  // namespace

eng::Routine ItemDatabaseManager::LoadDatabaseEnumerator() {
    for (const Step& step : LoadOrder) co_await RunStep(step.what, this->*step.catalogue, true);
    // Gathered after the whole loop, because a bundle may name records of catalogues that load
    // later than the bundles do. The cast yields null for an unset catalogue or one that is not an
    // ItemCatalogue, and those are left out.
    std::vector<const ItemCatalogue*> loaded;
    for (const Step& step : LoadOrder)
        if (const auto* catalogue = dynamic_cast<const ItemCatalogue*>((this->*step.catalogue).Get())) loaded.push_back(catalogue);
    ReportMissingRecords(loaded);
    // Comes last because the recount reads the lists filled above.
    co_await RefreshRecentlyUnlockedItems();
}

void ItemDatabaseManager::ResetGlobalCounters() {
    GlobalDressUpNewItemCounter(0);
    GlobalDecorationNewItemCounter(0);
    GlobalPhotoboothNewItemCounter(0);
}

// Without the reset, each refresh would add its counts on top of the previous ones: 5 new items
// would show as 10 after a second run.
eng::Routine ItemDatabaseManager::RefreshRecentlyUnlockedItems() {
    ResetGlobalCounters();
    for (const Step& step : RefreshOrder) co_await RunStep(step.what, this->*step.catalogue, false);
}

// Casts sideways between two unrelated bases of the catalogue object, which needs dynamic_cast.
// The result is null when the catalogue is unset or does not implement the interface, so every
// caller checks it.
SubcategoryCatalogue<ClothingType>* ItemDatabaseManager::ClothingSubcategories() const {
    return dynamic_cast<SubcategoryCatalogue<ClothingType>*>(clothingDatabaseManager.Get());
}

SubcategoryCatalogue<AccessoryType>* ItemDatabaseManager::AccessorySubcategories() const {
    return dynamic_cast<SubcategoryCatalogue<AccessoryType>*>(accessoriesDatabaseManager.Get());
}

// Adds one flag per catalogue, so the result runs from 0 to 2 and is not a number of
// subcategories: three new clothing types and one new accessory type give 2.
int ItemDatabaseManager::GetNewUnlockedSubcategoriesCount() {
    int count = 0;
    if (auto* clothing = ClothingSubcategories()) count += clothing->CheckForNewUnlockedSubcategories();
    if (auto* accessories = AccessorySubcategories()) count += accessories->CheckForNewUnlockedSubcategories();
    return count;
}

// Also 0 to 2, one for each catalogue that still has something locked.
int ItemDatabaseManager::GetLockedsubcategories() {
    int count = 0;
    if (auto* clothing = ClothingSubcategories()) count += clothing->CheckForLockedSubcategories();
    if (auto* accessories = AccessorySubcategories()) count += accessories->CheckForLockedSubcategories();
    return count;
}

// A 0 can also mean that there is no clothing catalogue to ask.
int ItemDatabaseManager::GetLevelForSubcategoryToUnlock(ClothingType subcategory) {
    auto* clothing = ClothingSubcategories();
    return clothing ? clothing->GetLevelForSubcategoryToUnlock(subcategory) : 0;
}

int ItemDatabaseManager::GetLevelForSubcategoryToUnlock(AccessoryType subcategory) {
    auto* accessories = AccessorySubcategories();
    return accessories ? accessories->GetLevelForSubcategoryToUnlock(subcategory) : 0;
}

void ItemDatabaseManager::UnlockSubcategory(ClothingType subcategory) {
    if (auto* clothing = ClothingSubcategories()) clothing->UnlockSubcategory(subcategory);
}

void ItemDatabaseManager::UnlockSubcategory(AccessoryType subcategory) {
    if (auto* accessories = AccessorySubcategories()) accessories->UnlockSubcategory(subcategory);
}

// Without a catalogue, the subcategory counts as locked.
bool ItemDatabaseManager::IsSubcategoryUnlocked(ClothingType subcategory) {
    auto* clothing = ClothingSubcategories();
    return clothing != nullptr && clothing->IsSubcategoryUnlocked(subcategory);
}

bool ItemDatabaseManager::IsSubcategoryUnlocked(AccessoryType subcategory) {
    auto* accessories = AccessorySubcategories();
    return accessories != nullptr && accessories->IsSubcategoryUnlocked(subcategory);
}

// Maps by name because the numbers do not match: MainBodyStandType::Full is 2, which as a
// ClothingType would be Bottom. The stands also draw on both clothing and accessories. None and
// unknown values count as locked.
bool ItemDatabaseManager::IsSubcategoryUnlocked(MainBodyStandType standType) {
    switch (standType) {
        case MainBodyStandType::Top: return IsSubcategoryUnlocked(ClothingType::Top);
        case MainBodyStandType::Full: return IsSubcategoryUnlocked(ClothingType::Full);
        case MainBodyStandType::Bottom: return IsSubcategoryUnlocked(ClothingType::Bottom);
        case MainBodyStandType::TailAccesory: return IsSubcategoryUnlocked(AccessoryType::Tail);
        case MainBodyStandType::BackAccesory: return IsSubcategoryUnlocked(AccessoryType::Back);
        default: return false;
    }
}

// The numbers differ here too: Shoes is 1 as a stand but 4 as a ClothingType.
bool ItemDatabaseManager::IsSubcategoryUnlocked(LimbsStandType standType) {
    switch (standType) {
        case LimbsStandType::Shoes: return IsSubcategoryUnlocked(ClothingType::Shoes);
        case LimbsStandType::Socks: return IsSubcategoryUnlocked(ClothingType::Socks);
        case LimbsStandType::Gloves: return IsSubcategoryUnlocked(ClothingType::Gloves);
        default: return false;
    }
}

bool ItemDatabaseManager::IsSubcategoryUnlocked(HeadStandType standType) {
    switch (standType) {
        case HeadStandType::HatAccessory: return IsSubcategoryUnlocked(AccessoryType::Hat);
        case HeadStandType::FaceAccessory: return IsSubcategoryUnlocked(AccessoryType::Face);
        case HeadStandType::EyesAccessory: return IsSubcategoryUnlocked(AccessoryType::Eyes);
        case HeadStandType::LowerFaceAccessory: return IsSubcategoryUnlocked(AccessoryType::LowerFace);
        case HeadStandType::HelmetAccessory: return IsSubcategoryUnlocked(AccessoryType::Helmet);
        case HeadStandType::EarAccessory: return IsSubcategoryUnlocked(AccessoryType::Ears);
        // Hair has no subcategory to unlock, so its stand is open even when the accessories
        // catalogue is unset.
        case HeadStandType::HairStyle: return true;
        default: return false;
    }
}

namespace {

// Skips unset catalogues, so the cheats below work on a partly filled hub.
template <class F>
void ForEach(std::initializer_list<BaseDatabaseManager*> catalogues, F call) {
    for (BaseDatabaseManager* catalogue : catalogues)
        if (catalogue != nullptr) call(*catalogue);
}

}  // namespace

// Leaves out bundles and cooking. The saved counters are not written here; they take in the marked
// items at the next refresh.
void ItemDatabaseManager::CheatGiveAllAndMarkRecentlyUnlocked() {
    ForEach({Skin(), Clothing(), Face(), Accessory(), Hair(), GardeningActivity(), RoomDecorator(), PhotoboothActivity()},
            [](BaseDatabaseManager& c) { c.CheatGiveAll(true); });
}

// Includes cooking, unlike the marking variant above, and passes false so that the items are not
// flagged as new.
void ItemDatabaseManager::CheatGiveAll() {
    ForEach({Skin(), Clothing(), Face(), Accessory(), Hair(), RoomDecorator(), CookingActivity(), GardeningActivity(),
             PhotoboothActivity()},
            [](BaseDatabaseManager& c) { c.CheatGiveAll(false); });
}

// Covers the same nine catalogues as CheatGiveAll; bundles are not reset.
void ItemDatabaseManager::ResetAll() {
    ForEach({Skin(), Clothing(), Face(), Accessory(), Hair(), RoomDecorator(), CookingActivity(), GardeningActivity(),
             PhotoboothActivity()},
            [](BaseDatabaseManager& c) { c.CheatResetAll(); });
}

}  // namespace bm

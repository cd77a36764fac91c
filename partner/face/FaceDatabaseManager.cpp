/*
 * Answers lookups, random picks and new-item counts over five typed lists of face items. The
 * constructor registers the lists with ItemCatalogue, whose load and refresh routines are extended
 * here. The remaining methods each hand one list to a shared query in the catalogue namespace, so
 * the five kinds follow the same rules. The lists start empty, so a query finds nothing until they
 * have been filled.
 */
#include "partner/face/FaceDatabaseManager.h"

#include "partner/catalogues/CatalogueQueries.h"

namespace bm {

// The order of the lists is the order of loading, of the cheats and of the new-item sums.
FaceDatabaseManager::FaceDatabaseManager() {
    // A new face kind needs a line here, a count in RefreshRecentlyUnlocked and a BM_FACE_QUERIES
    // line; each of the three is separate, and forgetting one leaves the kind half supported.
    AddList(eyesDataList, "Eyes");
    AddList(eyesMakeupDataList, "EyesMakeup");
    AddList(pupilDataList, "Pupil");
    AddList(mouthMakeupDataList, "MouthMakeup");
    AddList(faceMakeupDataList, "FaceMakeup");
}

eng::Routine FaceDatabaseManager::LoadDataEnumerator() {
    // The ItemCatalogue:: prefix is needed: a plain call would be dispatched to this override
    // again and recurse without end. Awaiting it lets the base load finish before the extra frame
    // wait begins.
    co_await ItemCatalogue::LoadDataEnumerator();
    co_await eng::WaitForEndOfFrame{};
}

eng::Routine FaceDatabaseManager::RefreshRecentlyUnlocked() {
    // The counts are set before the base refresh is awaited, so code that runs during that step
    // already sees the new numbers. They are assigned, not added up, so a repeated refresh does
    // not inflate them: two new eye records give 2 each time, and 0 once neither is new.
    NewEyesCount = catalogue::CountRecentlyUnlocked(eyesDataList);
    NewEyesMakeupCount = catalogue::CountRecentlyUnlocked(eyesMakeupDataList);
    NewPupilsCount = catalogue::CountRecentlyUnlocked(pupilDataList);
    NewMouthCount = catalogue::CountRecentlyUnlocked(mouthMakeupDataList);
    NewFaceMakeUpCount = catalogue::CountRecentlyUnlocked(faceMakeupDataList);
    co_await ItemCatalogue::RefreshRecentlyUnlocked();
}

// Kind is pasted into the method names, Type is the record class and list is the member searched.
// The header declares the generated methods by hand, so a new line below needs three matching
// declarations there.
#define BM_FACE_QUERIES(Kind, Type, list)                                                                          \
    std::shared_ptr<Type> FaceDatabaseManager::Get##Kind##ByUniqueID(const std::string& id) const {                \
        return catalogue::ByUniqueID(list, id);                                                                   \
    }                                                                                                             \
    std::shared_ptr<Type> FaceDatabaseManager::Get##Kind##ByName(const std::string& name) const {                  \
        return catalogue::ByName(list, name);                                                                     \
    }                                                                                                             \
    std::shared_ptr<Type> FaceDatabaseManager::Get##Kind##ByInventoryID(const std::string& id) const {             \
        return catalogue::ByInventoryID(list, id);                                                                \
    }

// Defines GetEyeDataByUniqueID, GetEyeDataByName and GetEyeDataByInventoryID over eyesDataList.
// The first argument is the method's wording and not the class, which is why EyeData stands beside
// EyesData.
BM_FACE_QUERIES(EyeData, EyesData, eyesDataList)
BM_FACE_QUERIES(EyeMakeupData, EyesMakeupData, eyesMakeupDataList)
BM_FACE_QUERIES(PupilData, PupilData, pupilDataList)
BM_FACE_QUERIES(MouthMakeupData, MouthMakeupData, mouthMakeupDataList)
BM_FACE_QUERIES(FaceMakeupData, FaceMakeupData, faceMakeupDataList)
#undef BM_FACE_QUERIES

std::shared_ptr<EyesData> FaceDatabaseManager::GetRandomEyesData(
    bool includePremium, const std::vector<std::shared_ptr<EyesData>>* eyesToRemove) const {
    // Which records qualify, and what comes back when none does, is settled in RandomUnowned for
    // all five kinds. A new rule for random picks belongs there, since these methods differ just
    // in list and type.
    return catalogue::RandomUnowned(eyesDataList, includePremium, eyesToRemove);
}
std::shared_ptr<EyesMakeupData> FaceDatabaseManager::GetRandomEyesMakeupData(
    bool includePremium, const std::vector<std::shared_ptr<EyesMakeupData>>* eyesMakeupToRemove) const {
    return catalogue::RandomUnowned(eyesMakeupDataList, includePremium, eyesMakeupToRemove);
}
std::shared_ptr<PupilData> FaceDatabaseManager::GetRandomPupilsData(
    bool includePremium, const std::vector<std::shared_ptr<PupilData>>* pupilsToRemove) const {
    return catalogue::RandomUnowned(pupilDataList, includePremium, pupilsToRemove);
}
std::shared_ptr<MouthMakeupData> FaceDatabaseManager::GetRandomMouthMakeupData(
    bool includePremium, const std::vector<std::shared_ptr<MouthMakeupData>>* mouthMakeupToRemove) const {
    return catalogue::RandomUnowned(mouthMakeupDataList, includePremium, mouthMakeupToRemove);
}
std::shared_ptr<FaceMakeupData> FaceDatabaseManager::GetRandomFaceMakeupData(
    bool includePremium, const std::vector<std::shared_ptr<FaceMakeupData>>* faceMakeupToRemove) const {
    return catalogue::RandomUnowned(faceMakeupDataList, includePremium, faceMakeupToRemove);
}

}  // namespace bm

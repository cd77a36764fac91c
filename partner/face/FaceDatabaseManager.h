/*
 * Keeps one typed list and one new-item count for each of five kinds of face item. Loading fills
 * the lists through ItemCatalogue, RefreshRecentlyUnlocked works the counts out from the lists,
 * and the HasNew methods read the counts alone. The flags are therefore as fresh as the last
 * refresh, whatever has happened to the lists since. The lookups and random picks read the lists
 * directly and do not depend on the counts.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "partner/face/FaceRecords.h"
#include "shell/databases/ItemCatalogue.h"

namespace bm {

// The catalogue of the five face kinds the player owns and chooses. Mouths and eyebrows belong to
// the face itself and are not listed; the mouth counter and `Mouths` are the mouth make-up's.
class FaceDatabaseManager : public ItemCatalogue {
public:
    // Registers the five lists with the base class, which is how its load and refresh routines
    // learn of them.
    FaceDatabaseManager();

    // The lists are public, so other code can change them; after such a change the counts below
    // are out of step until the next refresh.
    std::vector<std::shared_ptr<EyesData>> eyesDataList;
    std::vector<std::shared_ptr<EyesMakeupData>> eyesMakeupDataList;
    std::vector<std::shared_ptr<PupilData>> pupilDataList;
    std::vector<std::shared_ptr<MouthMakeupData>> mouthMakeupDataList;
    std::vector<std::shared_ptr<FaceMakeupData>> faceMakeupDataList;

    // All counts start at 0, so before the first refresh the HasNew methods return false even if
    // the lists already hold newly unlocked records.
    int NewEyesCount = 0;
    int NewEyesMakeupCount = 0;
    int NewPupilsCount = 0;
    int NewMouthCount = 0;
    int NewFaceMakeUpCount = 0;

    // These return the live lists, not copies. Iterators taken from them can become invalid when a
    // list is filled or changed, so copy the list before working on it across several frames.
    const std::vector<std::shared_ptr<EyesData>>& Eyes() const { return eyesDataList; }
    const std::vector<std::shared_ptr<EyesMakeupData>>& EyesMakeup() const { return eyesMakeupDataList; }
    const std::vector<std::shared_ptr<PupilData>>& Pupils() const { return pupilDataList; }
    const std::vector<std::shared_ptr<MouthMakeupData>>& Mouths() const { return mouthMakeupDataList; }
    const std::vector<std::shared_ptr<FaceMakeupData>>& FacesMakeup() const { return faceMakeupDataList; }

    // Looks at the stored number and not at the records: with NewEyesCount at 3 it stays true,
    // even if the records have changed, until the count is written again.
    bool HasNewEyes() const { return NewEyesCount > 0; }
    bool HasNewEyesMakeup() const { return NewEyesMakeupCount > 0; }
    bool HasNewPupils() const { return NewPupilsCount > 0; }
    bool HasNewMouth() const { return NewMouthCount > 0; }
    bool HasNewFaceMakeUp() const { return NewFaceMakeUpCount > 0; }

    // FaceCustomizationSaveData hands out unique ids, which makes this group the one that fits a
    // saved face.
    std::shared_ptr<EyesData> GetEyeDataByUniqueID(const std::string& id) const;
    std::shared_ptr<EyesMakeupData> GetEyeMakeupDataByUniqueID(const std::string& id) const;
    std::shared_ptr<PupilData> GetPupilDataByUniqueID(const std::string& id) const;
    std::shared_ptr<MouthMakeupData> GetMouthMakeupDataByUniqueID(const std::string& id) const;
    std::shared_ptr<FaceMakeupData> GetFaceMakeupDataByUniqueID(const std::string& id) const;

    // These search by asset name, the second half of the identity that a saved face carries.
    std::shared_ptr<EyesData> GetEyeDataByName(const std::string& name) const;
    std::shared_ptr<EyesMakeupData> GetEyeMakeupDataByName(const std::string& name) const;
    std::shared_ptr<PupilData> GetPupilDataByName(const std::string& name) const;
    std::shared_ptr<MouthMakeupData> GetMouthMakeupDataByName(const std::string& name) const;
    std::shared_ptr<FaceMakeupData> GetFaceMakeupDataByName(const std::string& name) const;

    std::shared_ptr<EyesData> GetEyeDataByInventoryID(const std::string& id) const;
    std::shared_ptr<EyesMakeupData> GetEyeMakeupDataByInventoryID(const std::string& id) const;
    std::shared_ptr<PupilData> GetPupilDataByInventoryID(const std::string& id) const;
    std::shared_ptr<MouthMakeupData> GetMouthMakeupDataByInventoryID(const std::string& id) const;
    std::shared_ptr<FaceMakeupData> GetFaceMakeupDataByInventoryID(const std::string& id) const;

    std::shared_ptr<EyesData> GetRandomEyesData(bool includePremium,
                                                const std::vector<std::shared_ptr<EyesData>>* eyesToRemove) const;
    std::shared_ptr<EyesMakeupData> GetRandomEyesMakeupData(
        bool includePremium, const std::vector<std::shared_ptr<EyesMakeupData>>* eyesMakeupToRemove) const;
    std::shared_ptr<PupilData> GetRandomPupilsData(bool includePremium,
                                                   const std::vector<std::shared_ptr<PupilData>>* pupilsToRemove) const;
    std::shared_ptr<MouthMakeupData> GetRandomMouthMakeupData(
        bool includePremium, const std::vector<std::shared_ptr<MouthMakeupData>>* mouthMakeupToRemove) const;
    std::shared_ptr<FaceMakeupData> GetRandomFaceMakeupData(
        bool includePremium, const std::vector<std::shared_ptr<FaceMakeupData>>* faceMakeupToRemove) const;

    // Loads the five lists, then ends one frame end later.
    eng::Routine LoadDataEnumerator() override;
    // Being virtual, it also updates the five counts when called through an ItemCatalogue pointer.
    eng::Routine RefreshRecentlyUnlocked() override;

protected:
    // As an override it is not yet in effect while the ItemCatalogue constructor runs, so the base
    // can use this path just from later calls such as loading.
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/CharacterCustomization/Face"; }
    // Reports the five face kinds together under the DressUp counter; the separate numbers stay in
    // the counts above.
    NewItemCounter Counter() const override { return NewItemCounter::DressUp; }
};

}  // namespace bm

/*
 * Declares the skin part of the item catalogue: two typed lists, counts of their newly unlocked
 * items, and lookups by unique id, name or inventory id. Member getters search the catalogue's own
 * lists, while the static overloads search whatever list the caller passes. SkinController uses
 * the unique id getters to turn saved ids back into records.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "partner/skin/SkinRecords.h"
#include "shell/databases/ItemCatalogue.h"

namespace bm {

// The catalogue of skin colours and skin decorations.
class SkinDatabaseManager : public ItemCatalogue {
public:
    SkinDatabaseManager();

    // The records are shared: SkinController compares them by pointer, so a copy of a record would
    // not count as the selected one.
    std::vector<std::shared_ptr<SkinColorData>> skinColorList;
    std::vector<std::shared_ptr<SkinDecorationData>> skinDecorationList;
    // Snapshots written by RefreshRecentlyUnlocked. They are zero until its first run, so
    // HasNewSkin and HasNewSkinDeco return false before then.
    int NewSkinCount = 0;
    int NewSkinDecoCount = 0;

    // Returns the live list by reference, so a caller that needs a stable set while the catalogue
    // changes must copy it.
    const std::vector<std::shared_ptr<SkinColorData>>& SkinColors() const { return skinColorList; }
    const std::vector<std::shared_ptr<SkinDecorationData>>& SkinDecorations() const { return skinDecorationList; }
    bool HasNewSkin() const { return NewSkinCount > 0; }
    bool HasNewSkinDeco() const { return NewSkinDecoCount > 0; }

    // Static, so these also work on a filtered or borrowed list without a catalogue object.
    static std::shared_ptr<SkinColorData> GetDataByUniqueID(const std::vector<std::shared_ptr<SkinColorData>>& list,
                                                            const std::string& id);
    static std::shared_ptr<SkinDecorationData> GetDataByUniqueID(
        const std::vector<std::shared_ptr<SkinDecorationData>>& list, const std::string& id);
    static std::shared_ptr<SkinColorData> GetDataByName(const std::vector<std::shared_ptr<SkinColorData>>& list,
                                                        const std::string& name);
    static std::shared_ptr<SkinDecorationData> GetDataByName(const std::vector<std::shared_ptr<SkinDecorationData>>& list,
                                                             const std::string& name);
    static std::shared_ptr<SkinColorData> GetDataByInventoryID(const std::vector<std::shared_ptr<SkinColorData>>& list,
                                                               const std::string& id);
    static std::shared_ptr<SkinDecorationData> GetDataByInventoryID(
        const std::vector<std::shared_ptr<SkinDecorationData>>& list, const std::string& id);

    // SkinController passes the result straight to its setters, which ignore null.
    std::shared_ptr<SkinColorData> GetSkinColorDataByUniqueID(const std::string& id) const;
    std::shared_ptr<SkinDecorationData> GetSkinDecorationDataByUniqueID(const std::string& id) const;
    std::shared_ptr<SkinColorData> GetSkinColorDataByName(const std::string& name) const;
    std::shared_ptr<SkinDecorationData> GetSkinDecorationDataByName(const std::string& name) const;
    std::shared_ptr<SkinColorData> GetSkinColorDataByInventoryID(const std::string& id) const;
    std::shared_ptr<SkinDecorationData> GetSkinDecorationDataByInventoryID(const std::string& id) const;

    std::shared_ptr<SkinColorData> GetRandomSkinColorData(
        bool includePremium, const std::vector<std::shared_ptr<SkinColorData>>* skinColorToRemove) const;
    std::shared_ptr<SkinDecorationData> GetRandomSkinDecorationData(
        bool includePremium, const std::vector<std::shared_ptr<SkinDecorationData>>* skinDecorationToRemove) const;

    // Recounts both lists, then continues with the base catalogue's own refresh.
    eng::Routine RefreshRecentlyUnlocked() override;

protected:
    std::string scriptablePath() const override { return "ScriptableObjectsRuntime/CharacterCustomization/Skins"; }
    NewItemCounter Counter() const override { return NewItemCounter::DressUp; }
};

}  // namespace bm

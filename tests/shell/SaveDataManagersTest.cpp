/*
 * Checks the stored record of available ads, a JSON text in one persistent variable that the
 * manager reads and rewrites for each kind of ad. Two tests cover ordinary use: a new save, and
 * replacing an entry. The others give it text that cannot be parsed and follow the rule that the
 * text is replaced only once a copy lies under a separate preference key.
 */
#include <gtest/gtest.h>

#include "platform/engine/PlayerPrefs.h"
#include "shell/registry/SaveDataManager.h"
#include "tests/shell/SpineTestSupport.h"
#include "tests/testmain/TestKit.h"

namespace {

// The manager is a component of the object created in SetUp, so the pointer is not to be deleted
// here.
class SaveDataManagers : public bm::test::SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        auto* holder = eng::GameObject::Create("SaveData");
        ads = holder->AddComponent<bm::ADsSaveDataManager>();
    }
    bm::ADsSaveDataManager* ads = nullptr;
};

// A lookup that finds nothing is a normal answer, given as an empty optional. By then the variable
// holds a complete empty record.
TEST_F(SaveDataManagers, FreshSaveStoresAnEmptyAdsRecordAndFindsNothing) {
    EXPECT_FALSE(ads->GetADSave(bm::AdType::Soft_Currency_Ad).has_value());
    EXPECT_EQ(ads->rawAdsData.Value(), R"({"version":"1.0","DataList":[]})");
}

TEST_F(SaveDataManagers, SavingAnEntryOfAKnownKindReplacesItInPlace) {
    bm::ADSave soft{"2024-03-05 10:00:00.0000000", 3, bm::AdType::Soft_Currency_Ad};
    bm::ADSave ticket{"2024-03-05 11:00:00.0000000", 1, bm::AdType::Ticket_Currency_Ad};
    ads->SaveData(soft);
    ads->SaveData(ticket);
    soft.AvailableAds = 0;
    ads->SaveData(soft);
    // Reads the raw text instead of asking the manager, so the order and number of entries are
    // seen. Saving the soft entry again must change index 0 and not append a third.
    const auto record = *eng::RecordJson::FromJson<bm::ADSaveData>(ads->rawAdsData.Value());
    ASSERT_EQ(record.DataList.size(), 2u);
    EXPECT_EQ(record.DataList[0].AdType, bm::AdType::Soft_Currency_Ad);
    EXPECT_EQ(record.DataList[0].AvailableAds, 0);
    EXPECT_EQ(ads->GetADSave(bm::AdType::Ticket_Currency_Ad)->AvailableAds, 1);
}

TEST_F(SaveDataManagers, UnreadableAdsTextIsKeptAsideLoggedAndReplaced) {
    ads->rawAdsData.Value(std::string("{not json"));
    // The lookup alone sets off the whole repair: copy aside, one error line, then a new empty
    // record.
    EXPECT_FALSE(ads->GetADSave(bm::AdType::Soft_Currency_Ad).has_value());
    EXPECT_EQ(eng::PlayerPrefs::GetString(bm::ADsSaveDataManager::UnreadableKey), "{not json");
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "ADsData record could not be read"), 1);
    EXPECT_EQ(ads->rawAdsData.Value(), R"({"version":"1.0","DataList":[]})");
}

TEST_F(SaveDataManagers, TheReaderSaysWhetherAnUnreadableTextWasKeptAside) {
    const bm::StoredRecord<bm::ADSaveData> readable =
        bm::ReadStoredRecord<bm::ADSaveData>(R"({"version":"1.0","DataList":[]})", "Aside", "Ads");
    EXPECT_TRUE(readable.record.has_value());
    // True although nothing was put aside, since readable text needs no copy. A false value thus
    // means that overwriting would lose the text.
    EXPECT_TRUE(readable.kept);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("Aside"));

    bm::StoredRecord<bm::ADSaveData> refused;
    {
        eng::test::FullDisk full;
        refused = bm::ReadStoredRecord<bm::ADSaveData>("{bad", "Aside", "Ads");
    }
    EXPECT_FALSE(refused.record.has_value());
    EXPECT_FALSE(refused.kept);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("Aside"));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Ads record could not be read nor kept under Aside"), 1);

    // The same text and key as before, now with room. The refused attempt left nothing behind that
    // gets in the way of a later one.
    const bm::StoredRecord<bm::ADSaveData> kept = bm::ReadStoredRecord<bm::ADSaveData>("{bad", "Aside", "Ads");
    EXPECT_FALSE(kept.record.has_value());
    EXPECT_TRUE(kept.kept);
    EXPECT_EQ(eng::PlayerPrefs::GetString("Aside"), "{bad");
}

TEST_F(SaveDataManagers, UnreadableAdsTextThatCannotBeKeptAsideIsNotOverwritten) {
    ads->rawAdsData.Value(std::string("{not json"));
    const bm::ADSave soft{"2024-03-05 10:00:00.0000000", 3, bm::AdType::Soft_Currency_Ad};
    {
        eng::test::FullDisk full;
        EXPECT_FALSE(ads->GetADSave(bm::AdType::Soft_Currency_Ad).has_value());
        // This save is dropped: with no copy made, storing the entry would replace the only text
        // there is. The caller gets no result that says so.
        ads->SaveData(soft);
    }
    EXPECT_EQ(ads->rawAdsData.Value(), "{not json");
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(bm::ADsSaveDataManager::UnreadableKey));

    ads->SaveData(soft);   // the store takes the copy now, so the new entry may replace the text
    EXPECT_EQ(eng::PlayerPrefs::GetString(bm::ADsSaveDataManager::UnreadableKey), "{not json");
    EXPECT_EQ(ads->GetADSave(bm::AdType::Soft_Currency_Ad)->AvailableAds, 3);
}

}  // namespace

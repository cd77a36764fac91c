#include <gtest/gtest.h>

#include "framework/clock/NTimeManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "rooms/dressupstore/DressUpStoreSaveDataManager.h"
#include "tests/shell/SpineTestSupport.h"

namespace {

class DressUpStoreKeeper : public bm::test::SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        store = eng::GameObject::Create("SaveData")->AddComponent<bm::DressUpStoreSaveDataManager>();
    }
    bm::DressUpStoreSaveDataManager* store = nullptr;
};

TEST_F(DressUpStoreKeeper, UnreadableStoreTextIsKeptAsideAndAFreshRecordStored) {
    store->rawStoreData.Value(std::string("[1,2"));
    store->StartRoutine(store->ReadDressUpStoreSaveData());
    engine->Step();
    EXPECT_EQ(eng::PlayerPrefs::GetString(bm::DressUpStoreSaveDataManager::UnreadableKey), "[1,2");
    EXPECT_EQ(eng::RecordJson::FromJson<bm::DressUpStoreSave>(store->rawStoreData.Value())->version, "2.0");
}

TEST_F(DressUpStoreKeeper, ReminderTimeIsTheReloadNearestToNowAndSlidersCountOnce) {
    EXPECT_EQ(store->GetNotificationFireTime(), eng::DateTime::MinValue());
    const eng::DateTime now = bm::NTimeManager::CurrentTime();
    store->SaveData().SetMainBodyStandSaveData(now + eng::TimeSpan::FromHours(1), {});
    store->SaveData().SetHeadStandSaveData(now - eng::TimeSpan::FromMinutes(30), {});
    store->AddInteractedOnSlider(bm::DressUpSliderType::MainBody);
    EXPECT_EQ(store->GetNotificationFireTime().Ticks(), (now + eng::TimeSpan::FromHours(1)).Ticks());
    store->AddInteractedOnSlider(bm::DressUpSliderType::Head);
    store->AddInteractedOnSlider(bm::DressUpSliderType::Head);
    EXPECT_EQ(store->interactedOnSliders.size(), 2u);
    EXPECT_EQ(store->GetNotificationFireTime().Ticks(), (now - eng::TimeSpan::FromMinutes(30)).Ticks());
}

}  // namespace

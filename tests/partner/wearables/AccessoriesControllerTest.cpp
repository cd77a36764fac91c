/*
 * Checks which accessories can be worn together, what they hide on the body and the hair, and what
 * is saved. The tests wear and remove accessories by name, then compare the controller's list, the
 * renderers and the stored record. In a conflict the newcomer stays and the worn item goes,
 * whichever of the two names the other in its exclusion set. Restoring wears the saved accessories
 * again, so each one that is found also causes a save.
 */
#include <gtest/gtest.h>

#include "tests/partner/wearables/WearablesTestSupport.h"

namespace bm::test {
namespace {

class Accessories : public Wardrobe {
protected:
    // Keeps the order in which the controller lists the accessories, so the comparisons check
    // order too.
    std::vector<std::string> Worn() const {
        std::vector<std::string> names;
        for (const auto& worn : wearables.accessories->AccessoriesStored()) names.push_back(worn->name);
        return names;
    }
};

TEST_F(Accessories, EarsUnderAHatThatExcludesThemTakeTheHatOffAndTheHatTakesEarsOff) {
    wearables.accessories->Wear(Accessory("HatA"));
    // The exclusion is in the hat's set, yet here it is the hat that goes, because the ears arrive
    // later. Its slot is then saved with an empty ID.
    wearables.accessories->Wear(Accessory("EarsA"));
    EXPECT_EQ(Worn(), std::vector<std::string>{"EarsA"});
    EXPECT_EQ(Saved(kAccessories)["hatAccessoryIdentity"]["uniqueID"], "");
    EXPECT_EQ(Saved(kAccessories)["earsAccessoryIdentity"]["uniqueID"], "id-EarsA");

    wearables.accessories->Wear(Accessory("HatA"));
    EXPECT_EQ(Worn(), std::vector<std::string>{"HatA"});
    EXPECT_EQ(Saved(kAccessories)["earsAccessoryIdentity"]["uniqueID"], "");
}

TEST_F(Accessories, AHelmetOverAHatTakesItOffAndAPlainHelmetRemovesNothing) {
    wearables.accessories->Wear(Accessory("HatA"));
    wearables.accessories->Wear(Accessory("HelmetA"));
    EXPECT_EQ(Worn(), std::vector<std::string>{"HelmetA"});
    wearables.accessories->Wear(Accessory("HatA"));
    EXPECT_EQ(Worn(), std::vector<std::string>{"HatA"}) << "the helmet's own set names hats";

    wearables.accessories->Wear(Accessory("EarsA"));   // the hat excludes ears: it goes
    // This helmet excludes nothing, so the ears stay on, and the tail joins them.
    wearables.accessories->Wear(Accessory("HelmetPlain"));
    wearables.accessories->Wear(Accessory("TailA"));
    EXPECT_EQ(Worn(), (std::vector<std::string>{"EarsA", "HelmetPlain", "TailA"}));
}

TEST_F(Accessories, CoveredEarsHeadAndHairFollowWhatIsWorn) {
    // Hair is put on first, so that the helmet has something to hide.
    wearables.hair->Wear(Hair("HairA"));
    HairGameObject* hair = wearables.hair->WornHair();
    ASSERT_NE(hair, nullptr);

    wearables.accessories->Wear(Accessory("HelmetA"));
    EXPECT_FALSE(body->LeftEar()->enabled());
    EXPECT_FALSE(body->RightEar()->enabled());
    EXPECT_FALSE(body->Head()->enabled());
    EXPECT_FALSE(body->Mouth()->enabled());
    // Both versions of the hair must be off, as either could be the one on show.
    EXPECT_FALSE(hair->FullMeshRenderer()->enabled());
    EXPECT_FALSE(hair->HalfMeshRenderer()->enabled());

    // Taking the helmet off has to turn the renderers back on; the hair returns in full, not in
    // half.
    wearables.accessories->Remove(Accessory("HelmetA"), true);
    EXPECT_TRUE(body->LeftEar()->enabled());
    EXPECT_TRUE(body->Head()->enabled());
    EXPECT_TRUE(hair->FullMeshRenderer()->enabled()) << "hair back in its full version";

    wearables.accessories->Wear(Accessory("HatA"));   // clips half hair
    EXPECT_TRUE(hair->isHalfVersionActive);
    EXPECT_TRUE(hair->HalfMeshRenderer()->enabled());
    EXPECT_FALSE(hair->FullMeshRenderer()->enabled());
}

TEST_F(Accessories, ABodyWithoutEyesOrMouthIsHandled) {
    // The references are dropped before the helmet goes on. It normally hides the mouth as well,
    // so the controller has to pass over the missing parts and still hide the head.
    body->leftEye.Reset();
    body->rightEye.Reset();
    body->mouth.Reset();
    wearables.accessories->Wear(Accessory("HelmetA"));
    EXPECT_FALSE(body->Head()->enabled());
}

TEST_F(Accessories, EveryWearAndRemovalRewritesTheWholeRecord) {
    wearables.accessories->Wear(Accessory("TailA"));
    const std::string afterWear = StoredText(kAccessories);
    EXPECT_EQ(afterWear,
              R"({"version":"1.0","earsAccessoryIdentity":{"uniqueID":"","name":""},"eyesAccessoryIdentity":{"uniqueID":"","name":""},)"
              R"("lowerFaceAccessoryIdentity":{"uniqueID":"","name":""},"faceAccessoryIdentity":{"uniqueID":"","name":""},)"
              R"("hatAccessoryIdentity":{"uniqueID":"","name":""},"helmetAccessoryIdentity":{"uniqueID":"","name":""},)"
              R"("backAccessoryIdentity":{"uniqueID":"","name":""},"tailAccessoryIdentity":{"uniqueID":"id-TailA","name":"TailA"}})");
    EXPECT_EQ(reactions.reactions, std::vector<DressupAnimationType>{DressupAnimationType::Tail});

    // Clears the save made by wearing the tail, so the count of 1 belongs to the removal alone.
    log->Clear();
    wearables.accessories->Remove(Accessory("EarsA"), true);   // an empty slot still writes
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Save Accessories"), 1);
    // Eight slots and the version: the empty ones are written too.
    EXPECT_EQ(Saved(kAccessories).size(), 9u);
}

TEST_F(Accessories, RewearingReplacesTheModelWhichGoesAFrameLater) {
    wearables.accessories->Wear(Accessory("EarsA"));
    // A Ref turns false once its object is destroyed, so it can be tested safely across the frames
    // below, which a raw pointer could not.
    const eng::Ref<eng::GameObject> first = wearables.accessories->AccessoriesInstances().at(AccessoryType::Ears).gameObject;
    wearables.accessories->Wear(Accessory("EarsA"));
    // The old model still exists here: it is hidden immediately but destroyed only as the engine
    // steps.
    EXPECT_TRUE(first);
    EXPECT_FALSE(first->ActiveSelf()) << "deactivated at once";
    engine->Step();
    engine->Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_TRUE(wearables.accessories->AccessoriesInstances().at(AccessoryType::Ears).gameObject);
}

// The missing model is found while wearing: the error is logged and the squash plays, but the
// accessory is neither listed nor saved.
TEST_F(Accessories, AnAccessoryWithoutAModelIsReportedAndNotSavedAsWorn) {
    wearables.accessories->Wear(Accessory("HatNoModel"));
    EXPECT_EQ(log->Count(eng::LogLevel::Error,
                         "<color=red>ACCESSORIES CONTROLLER: HatNoModel doesn't have a prefab instance</color>"), 1);
    EXPECT_TRUE(Worn().empty());
    EXPECT_EQ(StoredText(kAccessories), "") << "nothing saved";
    EXPECT_EQ(reactions.squashes, 1) << "the reaction still plays";
}

TEST_F(Accessories, RestoreWearsEverySavedSlotInOrderAndSkipsUnknownIds) {
    AccessorySaveData record;
    record.SetEarsAccessory(Accessory("EarsA").get());
    record.SetHelmetAccessory(Accessory("HelmetPlain").get());
    // Set by hand, since an ID that the catalogue does not know has no accessory to pass to a
    // setter.
    record.tailAccessoryIdentity = {"id-gone", "Gone"};
    wearables.accessories->saveManagerVariable.Value(eng::RecordJson::ToJson(record));
    log->Clear();
    loaded.Send();
    Settle();
    EXPECT_EQ(Worn(), (std::vector<std::string>{"EarsA", "HelmetPlain"}));
    // One save for each accessory worn, ears and helmet; the unknown tail causes none.
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Save Accessories"), 2);
}

// Without a record, the restore must not write one full of empty slots.
TEST_F(Accessories, AnEmptySaveRestoresNothingAndWritesNothing) {
    loaded.Send();
    Settle();
    EXPECT_TRUE(Worn().empty());
    EXPECT_EQ(StoredText(kAccessories), "");
}

}  // namespace
}  // namespace bm::test

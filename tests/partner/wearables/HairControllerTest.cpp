/*
 * Checks the hair controller: wearing, painting and removing a style, restoring a save, and which
 * of a style's two models shows under head accessories. Results are read straight after Wear or
 * Paint, without running frames; the two restore tests send loaded and settle first. The
 * controller keeps the chosen colour apart from the worn model, so several tests change the style
 * and then read the colour off the new one.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/partner/wearables/WearablesTestSupport.h"

namespace bm::test {
namespace {

using HairStyles = Wardrobe;

// Reads the colour from the full model's property block, which can be read while that renderer is
// hidden. It takes a reference, so a style must be worn before WornHair is dereferenced for it.
eng::Color Shown(const HairGameObject& hair) {
    eng::MaterialPropertyBlock block;
    hair.FullMeshRenderer()->GetPropertyBlock(block);
    return block.GetColor("_Color");
}

TEST_F(HairStyles, PaintingNothingShowsTheDefaultColourAndSavesAnEmptyColour) {
    wearables.hair->Wear(Hair("HairA"));
    // Null stands for no chosen colour. The hair shows the default record's colour, but the save
    // holds an empty id and not id-ColorDefault, so the two must not be taken for each other.
    wearables.hair->Paint(nullptr, true);
    EXPECT_EQ(Shown(*wearables.hair->WornHair()), Color("ColorDefault")->Color());
    EXPECT_EQ(Saved(kHair)["hairColorIdentity"]["uniqueID"], "");
    EXPECT_EQ(Saved(kHair)["hairIdentity"]["uniqueID"], "id-HairA");

    eng::MaterialPropertyBlock block;
    // The half model is read this time: painting has to reach both models, or the colour would
    // change when a hat switches from one to the other.
    wearables.hair->WornHair()->HalfMeshRenderer()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_DetailsRedColor"), eng::Color(1.f, 0.f, 0.f, 1.f)) << "a new colour record's channels";
}

TEST_F(HairStyles, RemovingAndWearingAnotherStyleKeepsTheColour) {
    wearables.hair->Wear(Hair("HairA"));
    wearables.hair->Paint(Color("ColorA"), true);
    // Removing the style writes an empty style id but does not forget the colour, which the next
    // style picks up without another Paint.
    wearables.hair->RemoveHair();
    EXPECT_EQ(wearables.hair->WornHair(), nullptr);
    EXPECT_EQ(Saved(kHair)["hairIdentity"]["uniqueID"], "");
    wearables.hair->Wear(Hair("HairB"));
    EXPECT_EQ(Shown(*wearables.hair->WornHair()), Color("ColorA")->Color());
    EXPECT_EQ(Saved(kHair)["hairColorIdentity"]["uniqueID"], "id-ColorA");
}

TEST_F(HairStyles, PaintingWithoutHairDoesNothingAndSavesNothing) {
    wearables.hair->Paint(Color("ColorA"), true);
    // The refused colour is not remembered either, so it cannot turn up on a style worn later.
    EXPECT_EQ(wearables.hair->SelectedHairColor(), nullptr);
    EXPECT_EQ(StoredText(kHair), "");
}

TEST_F(HairStyles, AStyleWornUnderACoveringHatStaysHiddenAndAHalfClipUsesTheShortStyle) {
    // The helmet goes on before the hair, the reverse of the table below. The new model must take
    // its visibility from what is already on the head, as no accessory change follows to set it.
    wearables.accessories->Wear(Accessory("HelmetA"));
    wearables.hair->Wear(Hair("HairA"));
    EXPECT_FALSE(wearables.hair->WornHair()->FullMeshRenderer()->enabled());
    EXPECT_FALSE(wearables.hair->WornHair()->HalfMeshRenderer()->enabled());

    wearables.accessories->Wear(Accessory("HatA"));   // takes the helmet off, clips half hair
    EXPECT_TRUE(wearables.hair->WornHair()->HalfMeshRenderer()->enabled());
    wearables.hair->Wear(Hair("HairB"));   // no half style: the full one shows
    EXPECT_TRUE(wearables.hair->WornHair()->FullMeshRenderer()->enabled());
}

// A style worn, then the accessories put on in order; which of its models shows at the end.
struct HairUnderAccessoriesCase {
    const char* name;
    const char* style;
    // Put on in this order, so a later hat can take the place of an earlier helmet.
    std::vector<const char*> accessories;
    bool fullShown;
    bool halfShown;   // for a style with a short model
};
void PrintTo(const HairUnderAccessoriesCase& c, std::ostream* out) { *out << c.name; }
class HairUnderAccessories : public HairStyles, public ::testing::WithParamInterface<HairUnderAccessoriesCase> {};

TEST_P(HairUnderAccessories, ShowsTheModelTheHeadAllows) {
    const HairUnderAccessoriesCase& c = GetParam();
    wearables.hair->Wear(Hair(c.style));
    for (const char* accessory : c.accessories) wearables.accessories->Wear(Accessory(accessory));
    HairGameObject* worn = wearables.hair->WornHair();
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->FullMeshRenderer()->enabled(), c.fullShown);
    // A style without a short model has no half renderer, so halfShown is not looked at in its
    // cases.
    if (worn->HalfMeshRenderer() != nullptr) {
        EXPECT_EQ(worn->HalfMeshRenderer()->enabled(), c.halfShown);
    }
}
// The same accessories end differently by style. After HelmetA and then HatA, HairA shows its
// short model and hides the full one, while HairB has no short model and gets its full one back.
// Under HelmetA alone both styles are hidden.
INSTANTIATE_TEST_SUITE_P(
    Table, HairUnderAccessories,
    ::testing::Values(HairUnderAccessoriesCase{"NoShortStyleUnderAHelmet", "HairB", {"HelmetA"}, false, false},
                      HairUnderAccessoriesCase{"NoShortStyleWhenAHalfHatReplacesTheHelmet", "HairB", {"HelmetA", "HatA"}, true, false},
                      HairUnderAccessoriesCase{"NoShortStyleUnderAHalfHat", "HairB", {"HatA"}, true, false},
                      HairUnderAccessoriesCase{"ShortStyleWhenAHalfHatReplacesTheHelmet", "HairA", {"HelmetA", "HatA"}, false, true},
                      HairUnderAccessoriesCase{"ShortStyleUnderAHelmet", "HairA", {"HelmetA"}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HairStyles, ASaveWithOnlyAColourSelectsItWithoutShowingHair) {
    HairSaveData record;
    // The record names no style, so there is nothing to put on, but the colour must still be taken
    // in and wait for the style worn below.
    record.SetHairColor(Color("ColorA").get());
    wearables.hair->saveManagerVariable.Value(eng::RecordJson::ToJson(record));
    loaded.Send();
    Settle();
    EXPECT_EQ(wearables.hair->WornHair(), nullptr);
    EXPECT_EQ(wearables.hair->SelectedHairColor(), Color("ColorA"));
    wearables.hair->Wear(Hair("HairB"));
    EXPECT_EQ(Shown(*wearables.hair->WornHair()), Color("ColorA")->Color());
}

TEST_F(HairStyles, ASavedStyleAndColourComeBackWithoutReactionOrWrite) {
    HairSaveData record;
    record.SetHair(Hair("HairA").get());
    record.SetHairColor(Color("ColorA").get());
    // Kept for the comparison at the end: the stored text must be the same, character for
    // character, after the restore.
    const std::string text = eng::RecordJson::ToJson(record);
    wearables.hair->saveManagerVariable.Value(text);
    loaded.Send();
    Settle();
    ASSERT_NE(wearables.hair->WornHair(), nullptr);
    EXPECT_EQ(wearables.hair->Data(), Hair("HairA"));
    EXPECT_EQ(Shown(*wearables.hair->WornHair()), Color("ColorA")->Color());
    // No squash is played for restored hair, unlike restored clothing, which reacts as it does to
    // any wear.
    EXPECT_EQ(reactions.squashes, 0);
    EXPECT_EQ(StoredText(kHair), text);
}

TEST_F(HairStyles, AStyleWithoutAModelIsReportedTwiceChangesNothingAndIsNotSaved) {
    wearables.hair->Wear(Hair("HairA"));
    // Taken after the good style is saved, so the failed wear can be shown to leave the record as
    // it was.
    const std::string saved = StoredText(kHair);
    wearables.hair->Wear(Hair("HairNoModel"));
    EXPECT_EQ(log->Count(eng::LogLevel::Error,
                         "<color=red>ACCESSORIES CONTROLLER: HairNoModel doesn't have a prefab instance</color>"), 2);
    EXPECT_EQ(wearables.hair->Data(), Hair("HairA"));
    EXPECT_EQ(StoredText(kHair), saved);
    // One squash for HairA and one for the style that failed, so the count cannot be used to tell
    // whether a style was put on.
    EXPECT_EQ(reactions.squashes, 2) << "the reaction still plays";
}

}  // namespace
}  // namespace bm::test

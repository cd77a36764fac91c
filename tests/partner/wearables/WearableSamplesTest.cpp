/*
 * Drives the clothing and hair sample components against the partner's controllers and checks two
 * results: what the controllers report as worn and what ended up in the saved variables. The
 * fixture hangs both samples on one object and hands them the controllers that Wardrobe built. The
 * clothing tests call Settle after a wear, so its routine has ended before the outfit is read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "devtools/samples/ControllerTests.h"
#include "tests/partner/wearables/WearablesTestSupport.h"
#include "tests/testmain/CaseNames.h"

namespace bm::test {
namespace {

// The controller samples on the partner's own wardrobe.
class WearableSamples : public Wardrobe {
protected:
    void SetUp() override {
        Wardrobe::SetUp();
        auto* panel = eng::GameObject::Create("Samples");
        clothes = panel->AddComponent<ClothingControllerTest>();
        clothes->clothingController = wearables.clothing;
        hair = panel->AddComponent<HairControllerTest>();
        hair->hairController = wearables.hair;
        // One frame passes after both controllers are assigned, so the samples' first frame
        // already finds them set.
        engine->Step();
    }
    ClothingControllerTest* clothes = nullptr;
    HairControllerTest* hair = nullptr;
};

TEST_F(WearableSamples, TheClothingSampleWearsAndSavesItsItemAndListsWhatIsWorn) {
    clothes->tryThisClothingData = Cloth("TopA");
    clothes->WearFullTest();
    Settle();
    EXPECT_EQ(WornClothes(), std::vector<std::string>{"TopA"});
    EXPECT_EQ(Saved(kClothes)["topClothIdentity"]["uniqueID"], "id-TopA");
    // Drops what wearing logged, so the count of 1 covers the listing alone.
    log->Clear();
    clothes->ViewTheClothingInstances();
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Clothes: [TopA]"), 1);
}

TEST_F(WearableSamples, TheHairSampleWearsPaintsAndRemovesItsItems) {
    hair->tryThisHairData = Hair("HairA");
    hair->tryThisHairColorData = Color("ColorA");
    hair->TryHairData();
    hair->TryHairColorData();
    EXPECT_EQ(Saved(kHair)["hairIdentity"]["uniqueID"], "id-HairA");
    EXPECT_EQ(Saved(kHair)["hairColorIdentity"]["uniqueID"], "id-ColorA");
    hair->RemoveHair();
    EXPECT_EQ(wearables.hair->WornHair(), nullptr);
    EXPECT_EQ(Saved(kHair)["hairIdentity"]["uniqueID"], "");
}

struct RemoveCase {
    // Labels the case twice: in the test's suffix through CaseName and in failure output through
    // PrintTo.
    std::string name;
    std::function<void(ClothingControllerTest&)> press;
};
void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }
// WearableSamples already brings the Test base, so the parameter comes through WithParamInterface;
// TestWithParam would add a second one.
class SampleRemoveButtons : public WearableSamples, public ::testing::WithParamInterface<RemoveCase> {};

// The six remove buttons do nothing: what is worn and what is saved stay as they were.
TEST_P(SampleRemoveButtons, ChangeNothingOfWhatIsWorn) {
    clothes->tryThisClothingData = Cloth("FullA");
    clothes->WearFullTest();
    Settle();
    const std::vector<std::string> worn = WornClothes();
    const std::string saved = StoredText(kClothes);
    // Without this, an outfit that was not put on would compare equal before and after, and the
    // case would pass for nothing.
    ASSERT_FALSE(worn.empty());
    log->Clear();
    GetParam().press(*clothes);
    Settle();
    // Stepping on by 4.0, twenty times Settle's 0.2, gives a delayed removal time to show.
    engine->StepFor(4.0);
    EXPECT_EQ(WornClothes(), worn);
    EXPECT_EQ(StoredText(kClothes), saved);
    EXPECT_TRUE(log->Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SampleRemoveButtons,
    ::testing::Values(RemoveCase{"full", [](ClothingControllerTest& t) { t.RemoveFullTest(); }},
                      RemoveCase{"top", [](ClothingControllerTest& t) { t.RemoveTopTest(); }},
                      RemoveCase{"bottom", [](ClothingControllerTest& t) { t.RemoveBottomTest(); }},
                      RemoveCase{"gloves", [](ClothingControllerTest& t) { t.RemoveGlovesTest(); }},
                      RemoveCase{"shoes", [](ClothingControllerTest& t) { t.RemoveShoesTest(); }},
                      RemoveCase{"socks", [](ClothingControllerTest& t) { t.RemoveSocksTest(); }}),
    [](const auto& info) { return eng::test::CaseName(info.param.name); });

}  // namespace
}  // namespace bm::test

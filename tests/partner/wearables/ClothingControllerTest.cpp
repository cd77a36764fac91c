/*
 * Drives the clothing controller through the Wardrobe fixture: items are put on or taken off, the
 * engine runs its frames, and the worn names, the models on the body and the saved text are
 * compared with what is expected. A wear is still under way when Wear returns, so Settle or
 * counted engine steps come before its result is read. Tests of the record pass true as the last
 * argument of Wear, which saves; tests of models and paint pass false. Restoring starts from the
 * other end, by sending loaded with or without text in the save variable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/partner/wearables/WearablesTestSupport.h"

namespace bm::test {
namespace {

using Clothing = Wardrobe;

TEST_F(Clothing, SavedRecordListsEverySlotInOrderWithEmptySlotsAsTwoEmptyTexts) {
    wearables.clothing->Wear(Cloth("TopA"), nullptr, true);
    Settle();
    // The whole text is compared, so the version, the order of the keys and the empty pairs are
    // all held fixed as the stored format. One slot of the six is filled; the other five must
    // still be written.
    EXPECT_EQ(StoredText(kClothes),
              R"({"version":"1.0","fullClothIdentity":{"uniqueID":"","name":""},)"
              R"("topClothIdentity":{"uniqueID":"id-TopA","name":"TopA"},"bottomClothIdentity":{"uniqueID":"","name":""},)"
              R"("glovesClothIdentity":{"uniqueID":"","name":""},"socksClothIdentity":{"uniqueID":"","name":""},)"
              R"("shoesClothIdentity":{"uniqueID":"","name":""}})");
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Save Clothing"), 1);
    // One wear gives one reaction and one poof at the top's own spot, however many slots the
    // record lists.
    EXPECT_EQ(reactions.reactions, std::vector<DressupAnimationType>{DressupAnimationType::Full});
    EXPECT_EQ(reactions.poofs, std::vector<PoofSpot>{PoofSpot::Top});

    // The store keeps it 3 s after the last change.
    eng::PlayerPrefs::DeleteKey(SaveManager::CollectionKey);
    // With the collection key deleted first, a later find of id-BottomA in the preferences can
    // come from this wear alone.
    wearables.clothing->Wear(Cloth("BottomA"), nullptr, true);
    // The stored text shows the change before the preferences do. Polling for it, at most 10
    // steps, leaves the clock close to the moment of the change, which the two advances below
    // count from.
    ASSERT_TRUE(engine->StepUntil([] { return StoredText(kClothes).find("id-BottomA") != std::string::npos; }, 10));
    // 2900 ms stays just under the delay and the next 200 ms brings the total to 3100 ms, just
    // over it, so the two checks close in on the write from both sides.
    eng::DeviceClock::Advance(eng::TimeSpan::FromMilliseconds(2900));
    EXPECT_EQ(eng::PlayerPrefs::GetString(SaveManager::CollectionKey).find("id-BottomA"), std::string::npos);
    eng::DeviceClock::Advance(eng::TimeSpan::FromMilliseconds(200));
    EXPECT_NE(eng::PlayerPrefs::GetString(SaveManager::CollectionKey).find("id-BottomA"), std::string::npos);
}

TEST_F(Clothing, ATopOverAFullTakesTheFullOffAndEmptiesItsSlot) {
    wearables.clothing->Wear(Cloth("FullA"), nullptr, true);
    Settle();
    wearables.clothing->Wear(Cloth("TopA"), nullptr, true);
    Settle();
    EXPECT_EQ(WornClothes(), std::vector<std::string>{"TopA"});
    // The record is read as well as the worn set: a full left behind in it would win over the top
    // at the next load, as the restore test further down shows.
    const auto saved = Saved(kClothes);
    EXPECT_EQ(saved["fullClothIdentity"]["uniqueID"], "");
    EXPECT_EQ(saved["topClothIdentity"]["uniqueID"], "id-TopA");
}

TEST_F(Clothing, AFullTakesTopAndBottomOffAtTheThirdFrameEndAndTheRecordHoldsOnlyIt) {
    wearables.clothing->Wear(Cloth("TopA"), nullptr, true);
    wearables.clothing->Wear(Cloth("BottomA"), nullptr, true);
    Settle();
    // Stops the test unless both items are on, since taking them off would otherwise prove
    // nothing.
    ASSERT_EQ(WornClothes(), (std::vector<std::string>{"TopA", "BottomA"}));

    wearables.clothing->Wear(Cloth("FullA"), nullptr, true);
    // Single steps are used here because Settle would run past the moment being tested. The old
    // pair must stay on until the full is ready to replace it, so the partner is not left bare in
    // between.
    engine->Step();
    engine->Step();
    EXPECT_EQ(WornClothes(), (std::vector<std::string>{"TopA", "BottomA"})) << "two frame ends in";
    engine->Step();
    EXPECT_EQ(WornClothes(), std::vector<std::string>{"FullA"});
    const auto saved = Saved(kClothes);
    EXPECT_EQ(saved["fullClothIdentity"]["uniqueID"], "id-FullA");
    EXPECT_EQ(saved["topClothIdentity"]["uniqueID"], "");
    EXPECT_EQ(saved["bottomClothIdentity"]["uniqueID"], "");
}

// Two wears with saving, the second started some frames after the first.
struct OverlappingWearCase {
    const char* name;
    const char* first;
    const char* second;
    // Engine steps between the two Wear calls. 0 puts both calls in the same frame; the values
    // used stay below 3, the frame ends a full needed in the test above, so the wears overlap.
    int framesApart;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// in place of its raw bytes.
void PrintTo(const OverlappingWearCase& c, std::ostream* out) { *out << c.name; }
class OverlappingWears : public Clothing, public ::testing::WithParamInterface<OverlappingWearCase> {};

// Both orders are run through one body that does not say which item wins. It asks that a single
// item is left and that the record agrees with it, which holds whichever wear finishes last.
TEST_P(OverlappingWears, NeverLeaveAFullOutfitWithATopOrBottomAndTheRecordIsWhatIsWorn) {
    const OverlappingWearCase& c = GetParam();
    wearables.clothing->Wear(Cloth(c.first), nullptr, true);
    for (int i = 0; i < c.framesApart; ++i) engine->Step();
    wearables.clothing->Wear(Cloth(c.second), nullptr, true);
    Settle();
    const std::vector<std::string> worn = WornClothes();
    EXPECT_EQ(worn.size(), 1u) << "a full outfit and a top or bottom: " << ::testing::PrintToString(worn);
    const auto saved = Saved(kClothes);
    // Each of the three slots is checked in both directions. With TopA worn, topClothIdentity must
    // hold id-TopA while the full and bottom slots must hold empty text; a slot that kept its old
    // id would fail.
    for (const auto& [slot, name] : {std::pair{"fullClothIdentity", "FullA"}, std::pair{"topClothIdentity", "TopA"},
                                     std::pair{"bottomClothIdentity", "BottomA"}}) {
        // The names are const char*, but the elements are std::string, so the search compares text
        // and not pointers.
        const bool wornNow = std::find(worn.begin(), worn.end(), name) != worn.end();
        EXPECT_EQ(saved[slot]["uniqueID"], wornNow ? std::string("id-") + name : std::string()) << slot;
    }
}
// The lambda turns each case's name into the end of the test's name, so the names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, OverlappingWears,
                         ::testing::Values(OverlappingWearCase{"TopAFrameAfterAFull", "FullA", "TopA", 1},
                                           OverlappingWearCase{"BottomAFrameAfterAFull", "FullA", "BottomA", 1},
                                           OverlappingWearCase{"TopTwoFramesAfterAFull", "FullA", "TopA", 2},
                                           OverlappingWearCase{"TopInTheFullsFrame", "FullA", "TopA", 0},
                                           OverlappingWearCase{"FullAFrameAfterATop", "TopA", "FullA", 1},
                                           OverlappingWearCase{"FullAFrameAfterABottom", "BottomA", "FullA", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Clothing, TwoQuickWearsOfOneSlotLeaveOnlyTheLaterWorn) {
    wearables.clothing->Wear(Cloth("TopA"), nullptr, true);
    wearables.clothing->Wear(Cloth("TopB"), nullptr, true);
    Settle();
    EXPECT_EQ(WornClothes(), std::vector<std::string>{"TopB"});
    EXPECT_EQ(Saved(kClothes)["topClothIdentity"]["uniqueID"], "id-TopB");
    // The worn list could name TopB alone while TopA's model still hung on the body, so the active
    // children of the hip bone are counted too. rfind with position 0 matches only at the start of
    // the name.
    int models = 0;
    for (eng::GameObject* child : wearables.clothing->hipBone->Children())
        if (child->ActiveSelf() && child->name.rfind("Top", 0) == 0) ++models;
    EXPECT_EQ(models, 1) << "the earlier top's model is taken off too";
}

TEST_F(Clothing, RewearingTheWornItemReplacesItsModel) {
    wearables.clothing->Wear(Cloth("TopA"), nullptr, false);
    Settle();
    // A Ref can still be asked about its object after the object is destroyed, and then tests
    // false. A plain pointer kept across the second wear could not be checked that way.
    const eng::Ref<eng::GameObject> first = wearables.clothing->ClothingInstances()[0].second;
    wearables.clothing->Wear(Cloth("TopA"), nullptr, false);
    Settle();
    // Index 0 below needs an entry to exist, and a size of 1 also shows that wearing the same item
    // again adds no second entry.
    ASSERT_EQ(wearables.clothing->ClothingInstances().size(), 1u);
    EXPECT_FALSE(first) << "destroyed a frame after it was taken off";
    EXPECT_TRUE(wearables.clothing->ClothingInstances()[0].second);
}

TEST_F(Clothing, WithoutSavedTextThePartnerWearsTheDefaultsAndWritesNothing) {
    // Nothing was put in the save variable, so the restore finds no text and falls back to the
    // default outfit. The defaults go on without a save, which leaves the stored text empty for
    // the next load as well.
    loaded.Send();
    Settle();
    EXPECT_EQ(WornClothes(), (std::vector<std::string>{"TopB", "BottomA"}));
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "no saved clothes"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Save Clothing"), 0);
    EXPECT_EQ(StoredText(kClothes), "");
}

TEST_F(Clothing, ASavedTopAndFullRestoreTheFullAloneAndWriteItBack) {
    // Wearing a top and a full one after the other does not leave such a record, so it is built by
    // hand. The restore has to settle the conflict and then write the corrected record back.
    ClothingSaveData record;
    record.SetTopClothes(Cloth("TopA").get());
    record.SetFullClothes(Cloth("FullA").get());
    record.SetShoesClothes(Cloth("TopB").get());   // an id the shoes list does not hold
    // The text must be in place before loaded is sent, as that is when the controller reads it.
    wearables.clothing->saveManagerVariable.Value(eng::RecordJson::ToJson(record));
    loaded.Send();
    Settle();
    EXPECT_EQ(WornClothes(), std::vector<std::string>{"FullA"});
    const auto saved = Saved(kClothes);
    EXPECT_EQ(saved["fullClothIdentity"]["uniqueID"], "id-FullA");
    EXPECT_EQ(saved["topClothIdentity"]["uniqueID"], "");
    // A lower bound, so the test does not fix how many writes the restore makes on its way to the
    // final record.
    EXPECT_GE(log->Count(eng::LogLevel::Log, "Save Clothing"), 1);
    EXPECT_TRUE(reactions.reactions.size() >= 2u) << "restored wears react like any other";
}

TEST_F(Clothing, BodyPaintGoesToEachTypesLayerAndHiddenPartsFollowTheWornSet) {
    wearables.clothing->Wear(Cloth("TopA"), nullptr, false);
    wearables.clothing->Wear(Cloth("BottomA"), nullptr, false);
    Settle();
    eng::MaterialPropertyBlock block;
    body->Chest()->GetPropertyBlock(block);
    // Paint layers count from 0 and the texture names from 1: layer 2 is _TextureLayer3 and layer
    // 1 is _TextureLayer2. _TextureLayer1 would be layer 0, which neither a top nor a bottom uses.
    EXPECT_EQ(block.GetTexture("_TextureLayer3"), Cloth("TopA")->BodyPaintTexture()) << "a top paints layer 2";
    EXPECT_EQ(block.GetTexture("_TextureLayer2"), Cloth("BottomA")->BodyPaintTexture()) << "a bottom paints layer 1";
    EXPECT_EQ(block.GetTexture("_TextureLayer1"), nullptr);

    // A full and a bottom share layer 1: the later in the worn set shows.
    wearables.clothing->Wear(Cloth("FullA"), nullptr, false);
    Settle();
    wearables.clothing->Wear(Cloth("BottomA"), nullptr, false);   // takes the full off again
    Settle();
    body->Hips()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetTexture("_TextureLayer2"), Cloth("BottomA")->BodyPaintTexture());

    wearables.clothing->Wear(Cloth("TopB"), nullptr, false);
    Settle();
    EXPECT_FALSE(body->Chest()->enabled()) << "TopB covers the chest";
    EXPECT_TRUE(body->Neck()->enabled());
    // Removal acts at once: the chest is visible again on the next line, without a frame being
    // run.
    wearables.clothing->Remove(Cloth("TopB"), true);
    EXPECT_TRUE(body->Chest()->enabled());
}

TEST_F(Clothing, GlovesTurnShortUnderATopThatAsksAndBackWhenItGoes) {
    wearables.clothing->Wear(Cloth("GlovesA"), nullptr, false);
    wearables.clothing->Wear(Cloth("TopA"), nullptr, false);
    Settle();
    // The gloves went on before the top and hold index 0. The null check must stop the test here,
    // because the pointer is followed in the lines below.
    auto* gloves = wearables.clothing->ClothingInstances()[0].second->GetComponent<ClothingGameObject>();
    ASSERT_NE(gloves, nullptr);
    EXPECT_TRUE(gloves->isShortVersionActive);
    // The two renderers are switched as a pair, so exactly one of the long and short meshes is
    // drawn at a time.
    EXPECT_TRUE(gloves->shortMeshRenderer->enabled());
    EXPECT_FALSE(gloves->meshRenderer->enabled());
    EXPECT_EQ(gloves->meshRenderer->bones.size(), body->Neck()->bones.size()) << "bones retargeted to the body";

    // The same component pointer is read again afterwards: the gloves go back to their long mesh
    // on the model already worn, with no new wear and no frame in between.
    wearables.clothing->Remove(Cloth("TopA"), true);
    EXPECT_FALSE(gloves->isShortVersionActive);
    EXPECT_TRUE(gloves->meshRenderer->enabled());
    EXPECT_FALSE(gloves->shortMeshRenderer->enabled());
}

TEST_F(Clothing, GlovesThatUseTheBodyColourTakeTheSkinColours) {
    // The colours are given while no gloves are worn, so the controller has to keep them and apply
    // them when the model arrives.
    wearables.clothing->SetSkinColor(eng::Color(0.2f, 0.4f, 0.6f, 1.f));
    wearables.clothing->SetSkinLinesColor(eng::Color(0.1f, 0.1f, 0.1f, 1.f));
    wearables.clothing->Wear(Cloth("GlovesA"), nullptr, false);
    Settle();
    auto* gloves = wearables.clothing->ClothingInstances()[0].second->GetComponent<ClothingGameObject>();
    eng::MaterialPropertyBlock block;
    gloves->GetRenderer()->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_SkinColor"), eng::Color(0.2f, 0.4f, 0.6f, 1.f));
    EXPECT_EQ(block.GetColor("_LinesColor"), eng::Color(0.1f, 0.1f, 0.1f, 1.f));
}

// The body's skin hands its colours to the clothing; only items that use the body colour take them.
TEST_F(Clothing, ASkinColourChangeRepaintsTheBodyColouredItemsAndLaterWearsTakeIt) {
    // The two controllers are linked both ways: the skin passes its changes to the clothing, and
    // the clothing can go back to this skin when it is not handed another.
    auto* skin = partnerObject->AddComponent<SkinController>();
    skin->clothingController = wearables.clothing;
    wearables.clothing->skinController = skin;
    // The lines colour is half the skin colour in each channel, so mixing up the two would show.
    // Dusk at 0.6, 0.4, 0.2 has lines at 0.3, 0.2, 0.1.
    auto colour = [](float r, float g, float b) {
        auto record = std::make_shared<SkinColorData>();
        record->skinColor = {r, g, b, 1.f};
        record->skinLinesColor = {r / 2, g / 2, b / 2, 1.f};
        return record;
    };
    const auto dusk = colour(0.6f, 0.4f, 0.2f);
    const auto moss = colour(0.2f, 0.6f, 0.2f);
    wearables.clothing->Wear(Cloth("GlovesA"), nullptr, false);
    wearables.clothing->Wear(Cloth("TopA"), nullptr, false);
    Settle();
    // Looks the item up anew on every call, because wearing an item again replaces its model. If
    // nothing of the type is worn, the block comes back empty.
    const auto blockOf = [this](ClothingType type) {
        eng::MaterialPropertyBlock block;
        for (const auto& [record, instance] : wearables.clothing->ClothingInstances())
            if (record->Type() == type) instance->GetComponent<ClothingGameObject>()->GetRenderer()->GetPropertyBlock(block);
        return block;
    };

    skin->SetSkinColor(dusk);
    EXPECT_EQ(blockOf(ClothingType::Gloves).GetColor("_SkinColor"), dusk->SkinColor());
    EXPECT_EQ(blockOf(ClothingType::Gloves).GetColor("_LinesColor"), dusk->SkinLinesColor());
    // Asks whether the colour is present at all, since an item that does not use the body colour
    // must be left without the property, not given some other value.
    EXPECT_FALSE(blockOf(ClothingType::Top).HasColor("_SkinColor"));

    // The colours stay with the clothing: the next body-coloured item is painted as it is worn.
    wearables.clothing->Wear(Cloth("GlovesA"), nullptr, false);
    Settle();
    EXPECT_EQ(blockOf(ClothingType::Gloves).GetColor("_SkinColor"), dusk->SkinColor());

    skin->defaultSkinColorData = moss;   // no colour chosen yet on a second skin: the clothing reads the default
    auto* other = eng::GameObject::Create("Mannequin")->AddComponent<SkinController>();
    other->defaultSkinColorData = moss;
    wearables.clothing->OnSkinColorUpdated(*other);
    EXPECT_EQ(blockOf(ClothingType::Gloves).GetColor("_SkinColor"), moss->SkinColor());
    // This skin's default is moss by now as well, so getting dusk back shows that a chosen colour
    // goes before the default.
    wearables.clothing->OnSkinColorUpdated();   // the body's own skin again
    EXPECT_EQ(blockOf(ClothingType::Gloves).GetColor("_SkinColor"), dusk->SkinColor());
}

TEST_F(Clothing, ShoesWithoutTheirComponentAreWornAndReportedWhenTheyShouldSwitch) {
    wearables.clothing->Wear(Cloth("FullA"), nullptr, false);
    wearables.clothing->Wear(Cloth("ShoesA"), nullptr, false);
    Settle();
    // The worn list does not follow the order of the calls: the full was asked for first, yet
    // stands after the shoes, because a full joins at a later frame end.
    EXPECT_EQ(WornClothes(), (std::vector<std::string>{"ShoesA", "FullA"}));
    // The missing component does not stop the shoes from being worn; it is reported when they
    // should change version. The text is matched in full, colour tags included, while the number
    // of reports is left open.
    EXPECT_GE(log->Count(eng::LogLevel::Error,
                         "<color=red>CLOTHING CONTROLLER: ShoesA doesn't have a ClothingGameObject component!</color>"), 1);
}

}  // namespace
}  // namespace bm::test

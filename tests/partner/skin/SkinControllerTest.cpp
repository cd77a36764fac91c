/*
 * Checks how the skin controller restores, applies and saves a colour and a decoration. Most tests
 * build a partner, raise the game-data event and then read what reached the body's property
 * blocks, the face's materials, the clothing, the partner and the stored record. What the store
 * holds at the event decides the path: no record gives the default, known IDs are applied, an
 * unknown colour leaves the body alone, and unreadable text is preserved. A record must therefore
 * be stored before the event is raised.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/partner/face/PartnerLookWorld.h"

namespace bm::test {
namespace {

// The partner's side of the skin: what it was asked to play.
class RecordingPartner : public PartnerWearReactions {
public:
    void PlayPoofParticles(PoofSpot spot) override { poofs.push_back(spot); }
    void PlaySquash() override {}
    void TriggerWearReaction(DressupAnimationType type) override { reactions.push_back(type); }
    std::vector<PoofSpot> poofs;
    std::vector<DressupAnimationType> reactions;
};

// Reads the colour back from the controller instead of receiving it, so a recorded value also
// shows that the controller had switched to the new colour before it notified the clothing.
class RecordingClothing : public eng::Component, public SkinColorConsumer {
public:
    void OnSkinColorUpdated(SkinController& skin) override { colours.push_back(skin.SkinColorData()->SkinColor()); }
    std::vector<eng::Color> colours;
};

class Skin : public PartnerLookWorld {
protected:
    // The partner and the clothing are attached after the body's first frame but before the event,
    // in time for the restore to reach them.
    Body MakePartner() {
        Body body = MakeBody("Partner");
        body.skin->partner = &partner;
        clothing = body.object->AddComponent<RecordingClothing>();
        body.skin->clothingController = clothing;
        return body;
    }
    // Fills a new block from the renderer at the given index. It is a snapshot, so fetch it again
    // after each change.
    static eng::MaterialPropertyBlock Block(const Body& body, int part) {
        eng::MaterialPropertyBlock block;
        body.meshes->BelowHead(part)->GetPropertyBlock(block);
        return block;
    }
    // A fixture member, not an engine object. It is destroyed only after TearDown has removed the
    // engine, so the pointer held by the skin controller outlasts the controller.
    RecordingPartner partner;
    RecordingClothing* clothing = nullptr;
};

TEST_F(Skin, FirstRunAppliesTheDefaultWithThePoofsAndSavesItsIdentity) {
    Body body = MakePartner();
    LoadGameData();
    const auto& moss = body.skin->defaultSkinColorData;
    // Comparing whole vectors checks order and count as well: three poofs and a single Full
    // reaction mean that the default was applied once.
    EXPECT_EQ(partner.poofs, (std::vector<PoofSpot>{PoofSpot::Head, PoofSpot::Top, PoofSpot::Bottom}));
    EXPECT_EQ(partner.reactions, std::vector<DressupAnimationType>{DressupAnimationType::Full});
    for (int part = 0; part < SkinController::kBodyRendererCount; ++part)
        EXPECT_EQ(Block(body, part).GetColor("_SkinColor"), moss->SkinColor()) << part;
    // The default is saved although nobody chose it. With no decoration, the identity is written
    // with empty fields, not left out.
    EXPECT_EQ(Stored(SkinGuid()),
              R"({"version":"1.0","skinColorIdentity":{"uniqueID":"rec-skin-moss","name":"SkinMoss"},)"
              R"("skinDecorationIdentity":{"uniqueID":"","name":""}})");
}

TEST_F(Skin, AColourChangeRecoloursTheBodyTheFaceAndTheClothing) {
    Body body = MakePartner();
    LoadGameData();
    const auto dusk = skinDb->GetSkinColorDataByUniqueID("rec-skin-dusk");
    body.skin->SetSkinColor(dusk);
    for (int part = 0; part < SkinController::kBodyRendererCount; ++part) {
        const eng::MaterialPropertyBlock block = Block(body, part);
        EXPECT_EQ(block.GetColor("_SkinColor"), dusk->SkinColor()) << part;
        EXPECT_EQ(block.GetColor("_LinesColor"), dusk->SkinLinesColor()) << part;
    }
    // The head and the face keep their own materials, written by the face.
    eng::MaterialPropertyBlock head;
    body.meshes->Head()->GetPropertyBlock(head);
    // The head is coloured through the face's material, so the skin controller must not put a
    // colour into the head renderer's block.
    EXPECT_FALSE(head.HasColor("_SkinColor"));
    EXPECT_EQ(body.face->HeadMaterial()->GetColor("_SkinColor"), dusk->SkinColor());
    EXPECT_EQ(body.face->MouthMaterial()->GetColor("_TongueColor"), dusk->TongueColor());
    // The last entry is the one to look at, because the restore has already reported the default
    // colour.
    EXPECT_EQ(clothing->colours.back(), dusk->SkinColor());
    EXPECT_NE(Stored(SkinGuid()).find("rec-skin-dusk"), std::string::npos);
}

TEST_F(Skin, AClothingDestroyedBeforeTheSkinIsNotCalled) {
    Body body = MakePartner();
    LoadGameData();
    // Taken now because the component must not be read once it is destroyed. The final check uses
    // it to show that the clothing really was connected and had been called.
    const size_t before = clothing->colours.size();
    eng::Destroy(clothing);
    // Destruction is completed by the engine's frame, so the colour change comes after it.
    engine->Step();
    const auto dusk = skinDb->GetSkinColorDataByUniqueID("rec-skin-dusk");
    body.skin->SetSkinColor(dusk);
    EXPECT_EQ(Block(body, 0).GetColor("_SkinColor"), dusk->SkinColor());
    EXPECT_GE(before, 1u);
}

TEST_F(Skin, ABodyColouredDecorationKeepsTheLinesColourItWasChosenUnder) {
    Body body = MakePartner();
    LoadGameData();
    const auto spots = skinDb->GetSkinDecorationDataByUniqueID("rec-skindeco-spots");
    ASSERT_TRUE(spots->DoesItUseBodyColor());
    // The decoration takes its colour at this moment, from the moss lines. The later switch to
    // dusk changes the skin but does not recompute it.
    body.skin->SetSkinDecoration(spots);
    const eng::Color mossLines = body.skin->defaultSkinColorData->SkinLinesColor();
    body.skin->SetSkinColor(skinDb->GetSkinColorDataByUniqueID("rec-skin-dusk"));
    const eng::MaterialPropertyBlock block = Block(body, 3);
    EXPECT_EQ(block.GetColor("_DecorationColor"), mossLines);
    EXPECT_EQ(block.GetTexture("_DecorationTexture"), spots->Texture());
    // Without this check, two null textures would satisfy the comparison above.
    EXPECT_NE(block.GetTexture("_DecorationTexture"), nullptr);

    const auto stars = skinDb->GetSkinDecorationDataByUniqueID("rec-skindeco-stars");
    body.skin->SetSkinDecoration(stars);
    // This decoration is drawn in white instead of taking the lines colour of the current skin.
    EXPECT_EQ(Block(body, 3).GetColor("_DecorationColor"), eng::Color::white());
}

TEST_F(Skin, TheRestoreAppliesTheColourFirstAndTheDecorationSecond) {
    Store(SkinGuid(), R"({"version":"1.0","skinColorIdentity":{"uniqueID":"rec-skin-dusk","name":"SkinDusk"},)"
                      R"("skinDecorationIdentity":{"uniqueID":"rec-skindeco-spots","name":"SpotsDecoration"}})");
    Body body = MakePartner();
    LoadGameData();
    const auto dusk = skinDb->GetSkinColorDataByUniqueID("rec-skin-dusk");
    EXPECT_EQ(body.skin->SelectedSkinColorData(), dusk);
    // This is what proves the order: a decoration applied before the colour would have taken the
    // lines colour of the default moss and kept it.
    EXPECT_EQ(Block(body, 0).GetColor("_DecorationColor"), dusk->SkinLinesColor());
    EXPECT_EQ(Block(body, 0).GetColor("_SkinColor"), dusk->SkinColor());
}

// The selected colour stays null, while SkinColorData falls back to the default so that callers
// still get a colour. Nothing is written to the body's blocks and no poofs play.
TEST_F(Skin, AnUnknownSavedColourLeavesTheBodyAsItIsAndTheFaceOnTheDefault) {
    Store(SkinGuid(), R"({"version":"1.0","skinColorIdentity":{"uniqueID":"rec-gone","name":"Gone"}})");
    Body body = MakePartner();
    LoadGameData();
    EXPECT_EQ(body.skin->SelectedSkinColorData(), nullptr);
    EXPECT_EQ(body.skin->SkinColorData(), body.skin->defaultSkinColorData.get());
    EXPECT_FALSE(Block(body, 0).HasColor("_SkinColor"));
    EXPECT_TRUE(partner.poofs.empty());
}

TEST_F(Skin, AMannequinRestoresThePlayersLookWithoutSavingOrThePartnersPoofs) {
    const std::string saved = R"({"version":"1.0","skinColorIdentity":{"uniqueID":"rec-skin-dusk","name":"SkinDusk"},)"
                              R"("skinDecorationIdentity":{"uniqueID":"","name":""}})";
    Store(SkinGuid(), saved);
    Body mannequin = MakeBody("Mannequin", true);
    mannequin.skin->partner = &partner;   // even when wired to the partner
    // A mannequin is not connected to the event, so its restore routine is started and stepped by
    // hand.
    const eng::RoutineHandle restore =
        mannequin.skin->StartRoutine(mannequin.skin->ReadFromSaveManagerOnGameDataLoadedEnumerator());
    ASSERT_TRUE(engine->StepUntil([&restore] { return restore.Done(); }, 5));
    EXPECT_EQ(mannequin.skin->SelectedSkinColorData(), skinDb->GetSkinColorDataByUniqueID("rec-skin-dusk"));
    EXPECT_EQ(Block(mannequin, 5).GetColor("_SkinColor"), mannequin.skin->SelectedSkinColorData()->SkinColor());
    EXPECT_TRUE(partner.poofs.empty());
    EXPECT_TRUE(partner.reactions.empty());
    // Comparing the stored text is not enough, because saving the same look again would produce
    // the same text. The log count rules out such a save.
    EXPECT_EQ(log->Count("Save Skin"), 0);
    EXPECT_EQ(Stored(SkinGuid()), saved);
}

TEST_F(Skin, AnUnreadableRecordIsKeptAsideAndTheDefaultsAreNotWrittenOverIt) {
    // An array that is cut off before its closing bracket, so it cannot be parsed.
    Store(SkinGuid(), "[1,2");
    Body body = MakePartner();
    LoadGameData();
    EXPECT_EQ(body.skin->SelectedSkinColorData(), body.skin->defaultSkinColorData);
    // Showing the defaults must not save them as on a first run, or the player's old record would
    // be lost. A copy also goes to the preferences under UnreadableKey.
    EXPECT_EQ(Stored(SkinGuid()), "[1,2");
    EXPECT_EQ(eng::PlayerPrefs::GetString(SkinController::UnreadableKey), "[1,2");
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "SkinPreferences record could not be read"), 1);

    // With the copy kept, a deliberate choice may replace the record.
    body.skin->SetSkinColor(skinDb->GetSkinColorDataByUniqueID("rec-skin-dusk"));   // the player's own choice
    EXPECT_NE(Stored(SkinGuid()).find("rec-skin-dusk"), std::string::npos);
}

TEST_F(Skin, AnUnreadableRecordThatCannotBeKeptAsideIsNotOverwrittenByTheRunsChoices) {
    Store(SkinGuid(), "[1,2");
    Body body = MakePartner();
    {
        // The disk is full only in this block, so only the attempt to keep the copy fails. By the
        // time the colour is changed, writing works again, and the change is still not saved: the
        // controller remembers that the old record has no copy.
        eng::test::FullDisk full;
        LoadGameData();
    }
    EXPECT_EQ(body.skin->SelectedSkinColorData(), body.skin->defaultSkinColorData);
    body.skin->SetSkinColor(skinDb->GetSkinColorDataByUniqueID("rec-skin-dusk"));   // shown, not saved
    EXPECT_EQ(Block(body, 0).GetColor("_SkinColor"), body.skin->SelectedSkinColorData()->SkinColor());
    EXPECT_EQ(Stored(SkinGuid()), "[1,2");
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(SkinController::UnreadableKey));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "SkinPreferences record could not be read nor kept"), 1);
}

TEST_F(Skin, LookupsRandomPicksAndFindTakeTheFirstMatch) {
    EXPECT_EQ(skinDb->GetSkinColorDataByName("SkinDusk"), skinDb->GetSkinColorDataByUniqueID("rec-skin-dusk"));
    EXPECT_EQ(skinDb->GetSkinDecorationDataByInventoryID("skindeco-stars"),
              skinDb->GetSkinDecorationDataByUniqueID("rec-skindeco-stars"));
    // IDs are compared case-sensitively, and a miss gives null.
    EXPECT_EQ(skinDb->GetSkinColorDataByUniqueID("REC-SKIN-DUSK"), nullptr);
    // Dusk becomes owned as well, which leaves the draw below with no colour to offer, so it
    // returns null.
    skinDb->GetSkinColorDataByUniqueID("rec-skin-dusk")->AddItemToInventory(1, false);
    EXPECT_EQ(skinDb->GetRandomSkinColorData(false, nullptr), nullptr);   // moss is owned from the start

    Body body = MakePartner();
    // With an empty store this saves moss as the current colour, and that is what the search is
    // matched against.
    LoadGameData();
    const std::shared_ptr<SellablePartnerItemData> moss = body.skin->defaultSkinColorData;
    const std::shared_ptr<SellablePartnerItemData> dusk = skinDb->GetSkinColorDataByUniqueID("rec-skin-dusk");
    // Dusk comes first but is not the saved colour, so the search passes over it and returns moss.
    // With dusk alone there is no match and the result is null.
    EXPECT_EQ(body.skin->FindSkinInSavedData({dusk, moss}), moss);
    EXPECT_EQ(body.skin->FindSkinInSavedData({dusk}), nullptr);
}

}  // namespace
}  // namespace bm::test

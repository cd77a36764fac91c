/*
 * Follows a partner's face from the saved record to the material properties, and back. A test may
 * store a record first, then builds a body and calls LoadGameData, which restores the saved
 * choices; a record stored later would take no part in that load. A choice normally reaches both
 * the materials and the record, so tests look at the properties as well as the stored text. The
 * rest covers the catalogue faceDb, the relay that refreshes the face each late frame, and the
 * colour parser.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "partner/face/FaceControllerTests.h"
#include "platform/engine/TextureStrip.h"
#include "platform/ui/HtmlColor.h"
#include "tests/partner/face/PartnerLookWorld.h"

namespace bm::test {
namespace {

using Face = PartnerLookWorld;

TEST_F(Face, FirstRunShowsTheDefaultsAndWritesNothing) {
    Body body = MakeBody("Partner");
    LoadGameData();
    FaceController& face = *body.face;
    EXPECT_EQ(face.EyesDataLoad(), face.defaultEyesData);
    // No pupils are chosen, so the loaded data is null, while the material still gets the default
    // pupil texture. The eyes differ: their default is returned as the loaded data itself.
    EXPECT_EQ(face.PupilDataLoad(), nullptr);
    EXPECT_EQ(face.FaceMakeupDataLoad(), nullptr);
    EXPECT_EQ(face.SelectedEyebrowsColor(), face.defaultEyebrowsColor);
    EXPECT_EQ(face.SelectedScleraColor(), face.defaultScleraColor);
    EXPECT_EQ(face.LeftEyeMaterial()->GetTexture("_PupilTexture"), face.defaultPupilTexture);
    EXPECT_EQ(face.HeadMaterial()->GetTexture("_MakeupTexture"), face.emptyTexture);
    EXPECT_EQ(face.LeftEyeMaterial()->GetTexture("_EyesChannelsTexture"), face.defaultEyesData->GetTexture(EyeTileIndex::Opened));
    EXPECT_EQ(face.LeftEyeMaterial()->GetColor("_SkinColor"), body.skin->defaultSkinColorData->SkinColor());
    EXPECT_EQ(Stored(FaceGuid()), "");
}

TEST_F(Face, TheRecordKeepsItsMembersInOrderAndEmptyIdentitiesForNone) {
    Body body = MakeBody("Partner");
    LoadGameData();
    body.face->SetPupilData(faceDb->GetPupilDataByUniqueID("rec-pupils-star"));
    // The default eyes show but were never chosen, so the record names none.
    EXPECT_EQ(Stored(FaceGuid()),
              R"({"version":"1.0","eyesIndentity":{"uniqueID":"","name":""},)"
              R"("pupilIndentity":{"uniqueID":"rec-pupils-star","name":"StarPupils"},)"
              R"("eyesMakeupIndentity":{"uniqueID":"","name":""},"mouthMakeupIndentity":{"uniqueID":"","name":""},)"
              R"("faceMakeupIndentity":{"uniqueID":"","name":""},"scleraColor":"","eyebrowsColor":""})");
}

struct ColorCase {
    const char* name;
    const char* stored;
    bool red;   // else the default
};
void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }
// A class of its own because TEST_P needs the parameter interface, which this adds to the world.
class FaceEyebrowColour : public PartnerLookWorld, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(FaceEyebrowColour, RestoresSixHexDigitsAndFallsBackWithAWarningOtherwise) {
    const ColorCase c = GetParam();
    // Only two members are given; the absent ones do not stop the record from loading.
    Store(FaceGuid(), std::string(R"({"version":"1.0","eyebrowsColor":")") + c.stored + "\"}");
    Body body = MakeBody("Partner");
    LoadGameData();
    const eng::Color expected = c.red ? eng::Color{1.f, 0.f, 0.f, 1.f} : body.face->defaultEyebrowsColor;
    EXPECT_EQ(body.face->SelectedEyebrowsColor(), expected);
    EXPECT_EQ(body.face->LeftEyeMaterial()->GetColor("_EyebrowColor"), expected);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "is not a colour"), c.red ? 0 : 1);
}
// The record holds bare digits. ParseHtmlColor, tested last, wants the opposite: FF0000 is good
// here and refused there, #FF0000 the other way round.
INSTANTIATE_TEST_SUITE_P(Table, FaceEyebrowColour,
                         ::testing::Values(ColorCase{"Red", "FF0000", true}, ColorCase{"LeadingHash", "#FF0000", false},
                                           ColorCase{"NotAColour", "reddish", false},
                                           ColorCase{"FiveDigits", "FF000", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Face, StripsGiveNothingOutsideAndKeepPositionsPastAFailedPath) {
    const auto eyes = faceDb->GetEyeDataByUniqueID("rec-eyes-round");
    ASSERT_EQ(eyes->TileTextures().size(), 8u);
    // Eight tiles make 0..7 the valid range; an index on either side of it gives null instead of
    // reading outside the strip.
    EXPECT_EQ(eyes->GetTexture(static_cast<EyeTileIndex>(8)), nullptr);
    EXPECT_EQ(eyes->GetTexture(static_cast<EyeTileIndex>(-1)), nullptr);
    EXPECT_NE(eyes->GetTexture(EyeTileIndex::Dizzy), nullptr);

    // The middle path leads to no texture. It keeps its place as a null, so position 2 still gives
    // the third tile; dropping it would shift every later tile by one.
    const std::vector<std::string> paths = {eyes->tileTexturesPath[0], "Textures/Face/Missing", eyes->tileTexturesPath[2]};
    const auto strip = eng::LoadTextureStrip(paths);
    ASSERT_EQ(strip.size(), 3u);
    EXPECT_EQ(strip[1], nullptr);
    EXPECT_EQ(eng::TextureAt(strip, 2), eyes->GetTexture(EyeTileIndex::WideOpened));
}

TEST_F(Face, RemovingTheFaceMakeupEmptiesTheHeadAndSavesAnEmptyIdentity) {
    Body body = MakeBody("Partner");
    LoadGameData();
    const auto blush = faceDb->GetFaceMakeupDataByUniqueID("rec-facemakeup-blush");
    body.face->SetFaceMakeupData(blush);
    EXPECT_EQ(body.face->HeadMaterial()->GetTexture("_MakeupTexture"), blush->Texture());
    EXPECT_NE(Stored(FaceGuid()).find(R"("faceMakeupIndentity":{"uniqueID":"rec-facemakeup-blush")"), std::string::npos);

    body.face->RemoveFaceMakeupData();
    // Removing puts the empty texture in place rather than clearing the property, and the record
    // keeps the member with no identity in it.
    EXPECT_EQ(body.face->HeadMaterial()->GetTexture("_MakeupTexture"), body.face->emptyTexture);
    EXPECT_NE(Stored(FaceGuid()).find(R"("faceMakeupIndentity":{"uniqueID":"","name":""})"), std::string::npos);
}

TEST_F(Face, RemovingEyeMakeupKeepsItsColoursButEmptiesItsTiles) {
    Body body = MakeBody("Partner");
    LoadGameData();
    const auto dusk = faceDb->GetEyeMakeupDataByUniqueID("rec-eyesmakeup-dusk");
    body.face->SetEyesMakeupData(dusk);
    body.face->SetFaceCustomization();   // the channel colours come with the full refresh
    // The same properties object is read before and after the removal: its tile becomes the empty
    // texture, but the red channel colour remains.
    eng::MaterialProperties& eye = *body.face->LeftEyeMaterial();
    EXPECT_EQ(eye.GetTexture("_MakeupTexture"), dusk->GetTexture(EyeTileIndex::Opened));
    EXPECT_EQ(eye.GetColor("_MakeupRedColor"), dusk->RedChannelColor());

    body.face->RemoveEyesMakeupData();
    EXPECT_EQ(eye.GetTexture("_MakeupTexture"), body.face->emptyTexture);
    EXPECT_EQ(body.face->RightEyeMaterial()->GetTexture("_MakeupTexture"), body.face->emptyTexture);
    EXPECT_EQ(eye.GetColor("_MakeupRedColor"), dusk->RedChannelColor());
    EXPECT_EQ(body.face->CustomizationSaveData().GetEyesMakeupUniqueID(), "");
}

TEST_F(Face, ChoosingClearsTheNewFlagAndAnUnknownSavedEyesIdShowsTheDefaultButStaysSaved) {
    Store(FaceGuid(), R"({"version":"1.0","eyesIndentity":{"uniqueID":"rec-gone","name":"Gone"}})");
    Body body = MakeBody("Partner");
    LoadGameData();
    EXPECT_EQ(body.face->EyesDataLoad(), body.face->defaultEyesData);
    const auto gloss = faceDb->GetMouthMakeupDataByUniqueID("rec-mouthmakeup-peach");
    gloss->SetRecentlyUnlocked(true);
    // This choice saves the record again, so finding rec-gone afterwards shows that the unknown id
    // survives a save while the default eyes are on display.
    body.face->SetMouthMakeupData(gloss);
    EXPECT_FALSE(gloss->IsRecentlyUnlocked());
    EXPECT_NE(Stored(FaceGuid()).find("rec-gone"), std::string::npos);
}

TEST_F(Face, TheRelayRefreshesTheFaceEveryLateFrameOnlyOnceTheGameDataHasLoaded) {
    Body body = MakeBody("Partner");
    body.relay->mouthIndex = MouthTileIndex::CatClosed;
    body.relay->leftPupilScale = 2.f;
    body.relay->SetPupilsLookAtOffset({0.1f, 0.2f}, {-0.1f, 0.2f});
    // A frame before the data has loaded must not write these properties, so they do not exist
    // yet. The values set on the relay are kept and appear once LoadGameData has run.
    engine->Step();
    EXPECT_FALSE(body.relay->IsActive());
    EXPECT_FALSE(body.face->MouthMaterial()->HasTexture("_MouthChannelsTexture"));
    EXPECT_FALSE(body.face->LeftEyeMaterial()->HasFloat("_PupilScale"));

    LoadGameData();
    EXPECT_TRUE(body.relay->IsActive());
    EXPECT_EQ(body.face->MouthMaterial()->GetTexture("_MouthChannelsTexture"),
              body.face->mouthData->GetTexture(MouthTileIndex::CatClosed));
    EXPECT_FLOAT_EQ(body.face->LeftEyeMaterial()->GetFloat("_PupilScale"), 2.f);
    const eng::Vector4 offset = body.face->LeftEyeMaterial()->GetVector("_PupilOffset");
    EXPECT_FLOAT_EQ(offset.x, 0.1f);
    EXPECT_FLOAT_EQ(offset.y, 0.2f);

    // One frame is enough for a changed index to reach the material; the test makes no call on the
    // controller.
    body.relay->leftEyebrowIndex = EyebrowTileIndex::Sad;
    engine->Step();
    EXPECT_EQ(body.face->LeftEyeMaterial()->GetTexture("_EyebrowTexture"),
              body.face->eyebrowsData->GetTexture(EyebrowTileIndex::Sad));
}

TEST_F(Face, AnUnreadableRecordIsKeptAsideAndNeverOverwrittenByTheDefaults) {
    Store(FaceGuid(), "{not json");
    Body body = MakeBody("Partner");
    LoadGameData();
    EXPECT_EQ(body.face->EyesDataLoad(), body.face->defaultEyesData);
    // The text is copied under a second key and the original left in place, so falling back to the
    // defaults loses nothing.
    EXPECT_EQ(eng::PlayerPrefs::GetString(FaceController::UnreadableKey), "{not json");
    EXPECT_EQ(Stored(FaceGuid()), "{not json");
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "FacePreferences record could not be read"), 1);
}

TEST_F(Face, AnUnreadableRecordThatCannotBeKeptAsideIsNotOverwrittenByTheRunsChoices) {
    Store(FaceGuid(), "{not json");
    Body body = MakeBody("Partner");
    {
        // Writes fail only while this object lives, which is during the load. The pupils are
        // chosen after it is gone, so what keeps the record intact then is the controller's
        // refusal to save, not the full disk.
        eng::test::FullDisk full;
        LoadGameData();
    }
    EXPECT_EQ(body.face->EyesDataLoad(), body.face->defaultEyesData);
    body.face->SetPupilData(faceDb->GetPupilDataByUniqueID("rec-pupils-star"));   // shown, not saved
    EXPECT_EQ(body.face->PupilDataLoad(), faceDb->GetPupilDataByUniqueID("rec-pupils-star"));
    EXPECT_EQ(Stored(FaceGuid()), "{not json");
    EXPECT_FALSE(eng::PlayerPrefs::HasKey(FaceController::UnreadableKey));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "FacePreferences record could not be read nor kept"), 1);
}

TEST_F(Face, TheCatalogueLoadEndsOneFrameEndAfterItsListsFill) {
    const eng::RoutineHandle load = faceDb->StartRoutine(faceDb->LoadDataEnumerator());
    EXPECT_TRUE(faceDb->Eyes().empty());
    // The first step fills the lists but the routine is not finished; it ends with the second.
    // Waiting for Done therefore takes a frame more than waiting for the lists.
    engine->Step();
    EXPECT_FALSE(faceDb->Eyes().empty());
    EXPECT_FALSE(faceDb->FacesMakeup().empty());
    EXPECT_FALSE(load.Done());
    engine->Step();
    EXPECT_TRUE(load.Done());
}

TEST_F(Face, FindFaceDataInSavedDataTakesTheFirstSelectedRecordInListOrder) {
    Body body = MakeBody("Partner");
    LoadGameData();
    const auto star = faceDb->GetPupilDataByUniqueID("rec-pupils-star");
    body.face->SetPupilData(star);
    const std::shared_ptr<SellablePartnerItemData> eyes = body.face->EyesDataLoad();
    const std::shared_ptr<SellablePartnerItemData> sleepy = faceDb->GetEyeDataByUniqueID("rec-eyes-sleepy");
    EXPECT_EQ(body.face->FindFaceDataInSavedData({sleepy}), nullptr);
    // The sleepy eyes are not selected and are passed over; star stands before the current eyes in
    // the list and is returned.
    EXPECT_EQ(body.face->FindFaceDataInSavedData({sleepy, star, eyes}), star);
}

TEST_F(Face, RandomPicksSkipOwnedRecordsPremiumOnesUnlessAskedAndTheExcludedOnce) {
    const auto round = faceDb->GetEyeDataByUniqueID("rec-eyes-round");
    const auto sleepy = faceDb->GetEyeDataByUniqueID("rec-eyes-sleepy");
    ASSERT_TRUE(round->ExistsInInventory());   // owned from the start
    // The random choice is certain here, because sleepy is the only record left once the owned one
    // is skipped.
    EXPECT_EQ(faceDb->GetRandomEyesData(false, nullptr), sleepy);
    // Naming the same record twice in the excluded list does no harm; with no candidate left the
    // result is null.
    const std::vector<std::shared_ptr<EyesData>> twice = {sleepy, sleepy};
    EXPECT_EQ(faceDb->GetRandomEyesData(false, &twice), nullptr);
    sleepy->isPremium = true;
    EXPECT_EQ(faceDb->GetRandomEyesData(false, nullptr), nullptr);
    EXPECT_EQ(faceDb->GetRandomEyesData(true, nullptr), sleepy);
}

TEST_F(Face, TheRefreshCountsNewRecordsPerKind) {
    faceDb->GetMouthMakeupDataByUniqueID("rec-mouthmakeup-peach")->SetRecentlyUnlocked(true);
    const eng::RoutineHandle refresh = faceDb->StartRoutine(faceDb->RefreshRecentlyUnlocked());
    // The refresh runs as a routine, so the test steps up to 5 frames for it. The flag was set on
    // a mouth record, and the eyes stay without news.
    ASSERT_TRUE(engine->StepUntil([&refresh] { return refresh.Done(); }, 5));
    EXPECT_TRUE(faceDb->HasNewMouth());
    EXPECT_FALSE(faceDb->HasNewEyes());
}

TEST_F(Face, TheDeveloperButtonsPutTheirTestRecordsOnAndTakeThemOff) {
    Body body = MakeBody("Partner");
    LoadGameData();
    auto* tests = body.object->AddComponent<FaceControllerTests>();
    tests->faceController = body.face;
    tests->tryThisEyesData = faceDb->GetEyeDataByUniqueID("rec-eyes-sleepy");
    tests->tryThisMouthMakeupData = faceDb->GetMouthMakeupDataByUniqueID("rec-mouthmakeup-peach");
    tests->TryEyeData();
    tests->TryMouthMakeUpData();
    EXPECT_EQ(body.face->EyesDataLoad(), tests->tryThisEyesData);
    EXPECT_EQ(body.face->MouthMakeUpDataLoad(), tests->tryThisMouthMakeupData);
    tests->RemoveMouthMakeUpData();
    tests->RemoveEyeData();
    EXPECT_EQ(body.face->MouthMakeUpDataLoad(), nullptr);
    // Removing the eyes leaves none at all, unlike a first run, where the defaults step in.
    EXPECT_EQ(body.face->EyesDataLoad(), nullptr);
    EXPECT_EQ(body.face->LeftEyeMaterial()->GetTexture("_EyesChannelsTexture"), body.face->emptyTexture);
}

TEST(HtmlColor, ReadsTheHtmlFormsAndRefusesTheRest) {
    EXPECT_EQ(eng::ParseHtmlColor("#FF0000"), (eng::Color{1.f, 0.f, 0.f, 1.f}));
    // Eight digits carry the alpha last: 80 in hex is 128, hence 128 / 255.
    EXPECT_EQ(eng::ParseHtmlColor("#ff000080")->a, 128.f / 255.f);
    // Three digits are doubled, 0F0 to 00FF00.
    EXPECT_EQ(eng::ParseHtmlColor("#0F0"), (eng::Color{0.f, 1.f, 0.f, 1.f}));
    EXPECT_EQ(eng::ParseHtmlColor("red"), (eng::Color{1.f, 0.f, 0.f, 1.f}));
    for (const char* bad : {"", "FF0000", "##FF0000", "#GG0000", "#12345"}) EXPECT_FALSE(eng::ParseHtmlColor(bad)) << bad;
    // 0.5 * 255 is 127.5, rounded up to 128, which is 80 in hex.
    EXPECT_EQ(eng::ToHtmlStringRGB({1.f, 0.5f, 0.f, 1.f}), "FF8000");
}

}  // namespace
}  // namespace bm::test

/*
 * Runs the sample component's three actions in turn on a working skin controller and checks after
 * each that the stored record holds the expected ID.
 */
#include <gtest/gtest.h>

#include <string>

#include "devtools/samples/ControllerTests.h"
#include "tests/partner/face/PartnerLookWorld.h"

namespace bm::test {
namespace {

using SkinSample = PartnerLookWorld;

TEST_F(SkinSample, SetsItsColourItsDecorationAndTheDefaultAndSavesEach) {
    Body body = MakeBody("Partner");
    LoadGameData();
    auto* sample = eng::GameObject::Create("Samples")->AddComponent<SkinControllerTest>();
    sample->skinController = body.skin;
    sample->tryThisSkinColorData = skinDb->GetSkinColorDataByUniqueID("rec-skin-dusk");
    sample->tryThisSkinDecorationData = skinDb->GetSkinDecorationDataByUniqueID("rec-skindeco-spots");
    // A failed lookup gives null, so the test stops here instead of trying an empty choice.
    ASSERT_NE(sample->tryThisSkinColorData, nullptr);
    ASSERT_NE(sample->tryThisSkinDecorationData, nullptr);

    sample->TrySkinDataTest();
    EXPECT_NE(Stored(SkinGuid()).find("\"skinColorIdentity\":{\"uniqueID\":\"rec-skin-dusk\""), std::string::npos);
    sample->TrySkinDecorationDataTest();
    EXPECT_NE(Stored(SkinGuid()).find("\"skinDecorationIdentity\":{\"uniqueID\":\"rec-skindeco-spots\""), std::string::npos);
    // The saved colour is dusk at this point, so finding moss shows that the default was really
    // written again.
    sample->DefaultSkinDataTest();
    EXPECT_NE(Stored(SkinGuid()).find("\"skinColorIdentity\":{\"uniqueID\":\"rec-skin-moss\""), std::string::npos);
}

}  // namespace
}  // namespace bm::test

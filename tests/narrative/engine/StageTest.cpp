/*
 * Tests where characters and objects stand on the stage, and how the list of regions is loaded.
 * The first part places a point at a share of the screen's width and projects it back through the
 * camera, once for each row of a table. The others ask a stage controller about places with and
 * without a point, and ask for the region database before and after its data exists.
 */
#include <gtest/gtest.h>

#include <string>

#include "narrative/engine/NRegionDatabase.h"
#include "narrative/engine/NStageController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm::test {
namespace {

// A share of the screen's width on a screen of some size, and where on the screen it must land.
struct StageCase {
    int width;
    int height;
    bool orthographic;
    int screenRange;
    float expectedScreenX;   // as a share of the width
};
void PrintTo(const StageCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << (c.orthographic ? " ortho " : " persp ") << c.screenRange << "%";
}

class StagePoint : public NarrativeWorld, public ::testing::WithParamInterface<StageCase> {
protected:
    // The resolution is shared by the whole process, so it is put back before the next test runs.
    void TearDown() override {
        eng::Screen::ResetForTests();
        NarrativeWorld::TearDown();
    }
};

TEST_P(StagePoint, StandsAtItsShareOfTheScreenWidth) {
    const StageCase c = GetParam();
    eng::Screen::SetResolution(c.width, c.height);
    eng::GameObject* eye = eng::GameObject::Create("Camera");
    // The camera stands off centre at x 3, so a placement that ignored the camera's position would
    // miss its share.
    eye->transform().localPosition = {3.f, 1.f, -10.f};
    auto* camera = eye->AddComponent<eng::Camera>();
    camera->isMainCamera = true;
    camera->orthographic = c.orthographic;
    eng::GameObject* point = eng::GameObject::Create("Left");
    point->SetActive(false);   // so it places itself once its share is set
    // The starting x of 42 has to be replaced, while y and z must come through unchanged.
    point->transform().localPosition = {42.f, -2.f, 4.f};
    point->AddComponent<SetXPositionAspectRatioDependant>()->screenRange = c.screenRange;
    point->SetActive(true);
    const eng::Vector3 placed = point->transform().position();
    // Projecting the placed point back gives pixels, which are divided by the width. At 25 percent
    // of a 1000 pixel screen the point must land on pixel 250, a share of 0.25.
    EXPECT_NEAR(camera->WorldToScreenPoint(placed).x / static_cast<float>(c.width), c.expectedScreenX, 1e-4f);
    EXPECT_FLOAT_EQ(placed.y, -2.f);
    EXPECT_FLOAT_EQ(placed.z, 4.f);
    // Logged once, so the point worked out its place a single time.
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "One Percent of the screen is:"), 1);
}

// Tall and wide screens, both projections, and the two edges as well as points between them.
INSTANTIATE_TEST_SUITE_P(Table, StagePoint,
                         ::testing::Values(StageCase{1080, 1920, false, 0, 0.f}, StageCase{1080, 1920, false, 50, 0.5f},
                                           StageCase{1080, 1920, false, 100, 1.f}, StageCase{1920, 1080, false, 0, 0.f},
                                           StageCase{1920, 1080, false, 100, 1.f}, StageCase{1000, 500, true, 50, 0.5f},
                                           StageCase{1000, 500, true, 25, 0.25f}));

class Stage : public NarrativeWorld {};

TEST_F(Stage, APlaceWithoutAPointScalesByOneAndIsNotAbsolute) {
    auto* stage = eng::GameObject::Create("Stage")->AddComponent<NStageController>();
    eng::GameObject* right = eng::GameObject::Create("Right");
    right->transform().localPosition = {5.f, 1.f, 0.f};
    // For a place that has a point, the scale reported is the one on that point's object.
    right->transform().localScale = {2.f, 3.f, 1.f};
    right->AddComponent<SetXPositionAspectRatioDependant>()->useAbsoluteScale = true;
    stage->positions[ScreenAlign::Right] = eng::Ref<eng::GameObject>(right);
    struct Row {
        ScreenAlign align;
        eng::Vector3 scale;
        bool absolute;
    };
    for (const Row& row : {Row{ScreenAlign::None, {1, 1, 1}, false}, Row{ScreenAlign::Left, {1, 1, 1}, false},
                           Row{ScreenAlign::Right, {2, 3, 1}, true}}) {
        EXPECT_EQ(stage->GetStagePositionScale(row.align), row.scale) << int(row.align);
        EXPECT_EQ(stage->IsPointUsingAbsoluteScale(row.align), row.absolute) << int(row.align);
    }
    EXPECT_TRUE(stage->HasPoint(ScreenAlign::Right));
    EXPECT_FALSE(stage->HasPoint(ScreenAlign::None));
    EXPECT_EQ(stage->GetStagePosition(ScreenAlign::Right), (eng::Vector3{5.f, 1.f, 0.f}));
    EXPECT_EQ(stage->GetStagePosition(ScreenAlign::Left), eng::Vector3::zero());
    // Left is asked about three times in this test, yet the missing point is logged once. Its
    // position falls back to zero.
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "has no point Left"), 1);
}

TEST_F(Stage, TheRegionListLoadsOnceItExistsAndSaysWhereItWasLookedFor) {
    NRegionDatabase::ResetForTests();
    EXPECT_FALSE(NRegionDatabase::Exist());
    EXPECT_EQ(NRegionDatabase::Instance(), nullptr);
    // Both calls above failed to find the list, but only one error is logged.
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "RegionDatabase doesn't exist in Assets/Resources/RegionDatabase/RegionDatabase.asset"), 1);
    WriteData("RegionDatabase/RegionDatabase", {{"regionNames", {"Village", "City"}}});
    // Loaded resources are dropped so that the next call reads the data just written.
    eng::Resources::UnloadAll();
    ASSERT_NE(NRegionDatabase::Instance(), nullptr) << "tried again on the next call";
    EXPECT_EQ(NRegionDatabase::Instance()->regionNames, (std::vector<std::string>{"Village", "City"}));
    // Regions are indexed from 0, so with two names 1 is the last valid index.
    EXPECT_TRUE(NRegionDatabase::Instance()->HasRegion(1));
    EXPECT_FALSE(NRegionDatabase::Instance()->HasRegion(2));
    NRegionDatabase::ResetForTests();
}

}  // namespace
}  // namespace bm::test

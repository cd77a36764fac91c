/*
 * Checks the set of body part flags and the renderer references of a body, which share one part
 * order. Flag i of a BodyHierarchy stands for the renderer BelowHead(i) returns, while Renderer(i)
 * puts the six head parts in front, so that flag 17, the right foot, is renderer 23 there. The
 * flag tests work on plain values; the Body fixture starts an engine and builds one child object
 * per part.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "partner/body/BodyHierarchy.h"
#include "partner/body/BodyMeshReferences.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace bm::test {
namespace {

// Indexes run from 0, the neck, to 17, the right foot; a repeated one changes nothing.
BodyHierarchy Flags(std::initializer_list<int> parts) {
    BodyHierarchy set;
    for (const int part : parts) set.Part(part) = true;
    return set;
}

int CountSet(const BodyHierarchy& set) {
    int count = 0;
    for (int i = 0; i < BodyHierarchy::kPartCount; ++i) count += set.Part(i) ? 1 : 0;
    return count;
}

struct MixCase {
    const char* name;
    BodyHierarchy start;
    BodyHierarchy other;
    BodyHierarchy expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MixCase; failures then print the case name instead of raw bytes.
void PrintTo(const MixCase& c, std::ostream* os) { *os << c.name; }

class BodyHierarchyMix : public ::testing::TestWithParam<MixCase> {};

TEST_P(BodyHierarchyMix, GivesTheUnionAndLeavesTheOtherSetAlone) {
    // A copy, because GetParam() returns a const reference and MixOR changes the set it is called
    // on.
    BodyHierarchy set = GetParam().start;
    const BodyHierarchy other = GetParam().other;
    set.MixOR(other);
    EXPECT_EQ(set, GetParam().expected);
    EXPECT_EQ(other, GetParam().other);
}

// In Overlapping, 5 and 6 are set on both sides and stay set, which tells a union from a toggle.
// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, BodyHierarchyMix,
    ::testing::Values(MixCase{"WithAnEmptySet", Flags({0, 7, 17}), Flags({}), Flags({0, 7, 17})},
                      MixCase{"WithItself", Flags({1, 2, 3}), Flags({1, 2, 3}), Flags({1, 2, 3})},
                      MixCase{"Disjoint", Flags({1, 2}), Flags({12, 15}), Flags({1, 2, 12, 15})},
                      MixCase{"Overlapping", Flags({4, 5, 6}), Flags({5, 6, 7}), Flags({4, 5, 6, 7})},
                      MixCase{"EmptyTakesAll", Flags({}), Flags({0, 17}), Flags({0, 17})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BodyHierarchy, ResetClearsEveryFlagAfterAnyMixes) {
    BodyHierarchy set;
    EXPECT_EQ(CountSet(set), 0);
    // Mixes in one flag per turn; reaching the full count shows that no turn drops the flags of
    // earlier ones.
    for (int i = 0; i < BodyHierarchy::kPartCount; ++i) set.MixOR(Flags({i}));
    EXPECT_EQ(CountSet(set), BodyHierarchy::kPartCount);
    set.Reset();
    EXPECT_EQ(set, BodyHierarchy{});
}

TEST(BodyHierarchy, DesignerDataUsesThePartNamesInBodyOrder) {
    const std::string json = eng::RecordJson::ToJson(Flags({0, 17}));
    EXPECT_EQ(json,
              R"({"neck":true,"chest":false,"abdomen":false,"hips":false,"leftShoulder":false,"leftArm":false,)"
              R"("leftForearm":false,"leftHand":false,"rightShoulder":false,"rightArm":false,"rightForearm":false,)"
              R"("rightHand":false,"leftThigh":false,"leftCalf":false,"leftFoot":false,"rightThigh":false,)"
              R"("rightCalf":false,"rightFoot":true})");
    // Members missing from the text read as false. By the order above leftHand is 7 and rightHand
    // 11.
    const auto read = eng::RecordJson::FromJson<BodyHierarchy>(R"({"leftHand":true,"rightHand":true})");
    EXPECT_EQ(read, Flags({7, 11}));
}

// A body whose parts are child objects, one renderer each, named after the part.
class Body : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<eng::Engine>();
        body = eng::GameObject::Create("Body");
        references = body->AddComponent<BodyMeshReferences>();
    }
    eng::SkinnedMeshRenderer* Part(const std::string& name) {
        auto* renderer = eng::GameObject::Create(name, body)->AddComponent<eng::SkinnedMeshRenderer>();
        // The mesh carries the part's name so a test can tell the renderers apart.
        renderer->mesh = name;
        return renderer;
    }
    // Fills 24 references, or 21 without the eyes and the mouth, each with a new child object.
    void AssignAll(bool withFace) {
        auto& r = *references;
        r.leftEar = Part("leftEar"), r.rightEar = Part("rightEar"), r.head = Part("head");
        if (withFace) r.leftEye = Part("leftEye"), r.rightEye = Part("rightEye"), r.mouth = Part("mouth");
        r.neck = Part("neck"), r.chest = Part("chest"), r.abdomen = Part("abdomen"), r.hips = Part("hips");
        r.leftShoulder = Part("leftShoulder"), r.leftArm = Part("leftArm"), r.leftForearm = Part("leftForearm");
        r.leftHand = Part("leftHand"), r.rightShoulder = Part("rightShoulder"), r.rightArm = Part("rightArm");
        r.rightForearm = Part("rightForearm"), r.rightHand = Part("rightHand"), r.leftThigh = Part("leftThigh");
        r.leftCalf = Part("leftCalf"), r.leftFoot = Part("leftFoot"), r.rightThigh = Part("rightThigh");
        r.rightCalf = Part("rightCalf"), r.rightFoot = Part("rightFoot");
    }

    std::unique_ptr<eng::Engine> engine;
    eng::GameObject* body = nullptr;
    BodyMeshReferences* references = nullptr;
};

TEST_F(Body, WithoutEyesAndMouthIsComplete) {
    AssignAll(false);
    EXPECT_TRUE(references->HasRequiredParts());
    EXPECT_EQ(references->LeftEye(), nullptr);
    EXPECT_EQ(references->Mouth(), nullptr);
    // One empty reference among the required ones makes the body incomplete.
    references->chest.Reset();
    EXPECT_FALSE(references->HasRequiredParts());
}

TEST_F(Body, HierarchyFlagsNameTheRenderersBelowTheHead) {
    AssignAll(true);
    const char* order[] = {"neck",         "chest",     "abdomen",  "hips",       "leftShoulder", "leftArm",
                           "leftForearm",  "leftHand",  "rightShoulder", "rightArm", "rightForearm", "rightHand",
                           "leftThigh",    "leftCalf",  "leftFoot", "rightThigh", "rightCalf",    "rightFoot"};
    for (int i = 0; i < BodyHierarchy::kPartCount; ++i) {
        // ASSERT rather than EXPECT, since the next line dereferences the pointer.
        ASSERT_NE(references->BelowHead(i), nullptr) << i;
        EXPECT_EQ(references->BelowHead(i)->mesh, order[i]) << i;
    }
    // One past the last part gives null, not a read beyond the list.
    EXPECT_EQ(references->BelowHead(BodyHierarchy::kPartCount), nullptr);
    EXPECT_EQ(references->Renderer(0), references->LeftEar());
    EXPECT_EQ(references->Renderer(23), references->RightFoot());
    EXPECT_EQ(references->Renderer(5)->mesh, "mouth");
}

TEST_F(Body, ADestroyedPartReadsAsUnassigned) {
    AssignAll(true);
    eng::Destroy(references->LeftHand()->gameObject());
    // The destruction is complete after this step. The test never empties the reference, yet it
    // then reads as null.
    engine->Step();
    EXPECT_EQ(references->LeftHand(), nullptr);
    EXPECT_FALSE(references->HasRequiredParts());
}

}  // namespace
}  // namespace bm::test

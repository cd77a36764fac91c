/*
 * Checks how vectors, rotations and animation curves are read from and written to JSON arrays, and
 * that a value of any other tested shape throws the JSON library's type error.
 */
#include "platform/engine/ValueJson.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(ValueJson, VectorsAndRotationsAreArraysOfTheirComponents) {
    EXPECT_EQ(Json::parse("[1.5, -2]").get<Vector2>(), Vector2(1.5f, -2.f));
    EXPECT_EQ(Json::parse("[1, 2, 3]").get<Vector3>(), Vector3(1, 2, 3));
    const Quaternion q = Json::parse("[0, 0.5, 0, 0.75]").get<Quaternion>();
    EXPECT_FLOAT_EQ(q.y, 0.5f);
    EXPECT_FLOAT_EQ(q.w, 0.75f);
    EXPECT_EQ(Json(Vector3(1, 2, 3)), Json::parse("[1.0, 2.0, 3.0]"));
    // The library compares 4 and 4.0 as equal, so it is the dumped text that shows the components
    // being written as floating-point numbers.
    EXPECT_EQ(OrderedJson(Vector2(4, 5)).dump(), "[4.0,5.0]");
    EXPECT_EQ(Json(Quaternion::identity()), Json::parse("[0.0, 0.0, 0.0, 1.0]"));
}

TEST(ValueJson, OtherShapesThrowTheLibrarysTypeError) {
    for (const char* text : {"[1, 2]", "[1, 2, 3, 4]", "{\"x\":1,\"y\":2,\"z\":3}", "[1, \"2\", 3]", "7"})
        EXPECT_THROW(Json::parse(text).get<Vector3>(), nlohmann::json::type_error) << text;
    EXPECT_THROW(Json::parse("[1, 2, 3]").get<Quaternion>(), nlohmann::json::type_error);
}

TEST(ValueJson, CurvesAreKeysOfTwoOrFourNumbers) {
    const AnimationCurve curve = Json::parse("[[0, 0], [1, 2, 0.5, 0.25]]").get<AnimationCurve>();
    ASSERT_EQ(curve.Length(), 2);
    // The key with four numbers keeps its last two; the one with two equals a Keyframe built from
    // two arguments.
    EXPECT_EQ(curve.Keys()[1], Keyframe(1, 2, 0.5f, 0.25f));
    EXPECT_EQ(curve.Keys()[0], Keyframe(0, 0));
    EXPECT_EQ(Json(curve).get<AnimationCurve>(), curve) << "round trip";
    // Keys of one or three numbers are refused, and so is an object in place of the outer array,
    // even an empty one.
    EXPECT_THROW(Json::parse("[[0]]").get<AnimationCurve>(), nlohmann::json::type_error);
    EXPECT_THROW(Json::parse("[[0, 1, 2]]").get<AnimationCurve>(), nlohmann::json::type_error);
    EXPECT_THROW(Json::parse("{}").get<AnimationCurve>(), nlohmann::json::type_error);
}

}  // namespace
}  // namespace eng

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/utils/AssetCreationArgs.h"
#include "framework/utils/ExtensionMethods.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

using Convert = std::string (*)(std::string_view);

struct TextCase {
    const char* label;
    Convert convert;
    const char* input;
    const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.label; }

class TextConversions : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextConversions, GiveTheExpectedText) {
    EXPECT_EQ(GetParam().convert(GetParam().input), GetParam().expected);
}

using E = bm::ExtensionMethods;

INSTANTIATE_TEST_SUITE_P(
    Table, TextConversions,
    ::testing::Values(TextCase{"SplitCamel", &E::SplitByCapital, "fooBarBaz", "foo Bar Baz"},
                      TextCase{"SplitLeadingCapital", &E::SplitByCapital, "FooBar", "Foo Bar"},
                      TextCase{"SplitEveryCapital", &E::SplitByCapital, "ABC", "A B C"},
                      TextCase{"SplitEmpty", &E::SplitByCapital, "", ""},
                      TextCase{"TitleWithDigit", &E::ToTitleCase, "myVariableName2Go", "My Variable Name 2 Go"},
                      TextCase{"TitleLowerFollowedByDigit", &E::ToTitleCase, "abc2", "Abc 2"},
                      TextCase{"TitleFirstCharacterNeverSplit", &E::ToTitleCase, "xValue", "XValue"},
                      TextCase{"TitleBlanksKept", &E::ToTitleCase, "hello world", "Hello world"},
                      TextCase{"TitleEmpty", &E::ToTitleCase, "", ""},
                      TextCase{"TitleLower", &E::ToTitleLowerCase, "myVariableName2Go", "my variable name  2 go"},
                      TextCase{"TitleLowerEmpty", &E::ToTitleLowerCase, "", ""},
                      TextCase{"Camel", &E::ToCamelCase, "ABC", "aBC"},
                      TextCase{"CamelEmpty", &E::ToCamelCase, "", ""},
                      TextCase{"Pascal", &E::ToPascalCase, "hello big world", "HelloBigWorld"},
                      TextCase{"PascalDoubleBlank", &E::ToPascalCase, "hello  big", "Hello Big"},
                      TextCase{"PascalEmpty", &E::ToPascalCase, "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ExtensionMethods, GlobalResetClearsWorldPlacement) {
    eng::Engine engine;
    eng::GameObject* parent = eng::GameObject::Create("Parent");
    parent->transform().localPosition = {3.f, 4.f, 5.f};
    parent->transform().localRotation = eng::Quaternion::Euler(0.f, 90.f, 0.f);
    eng::GameObject* child = eng::GameObject::Create("Child", parent);
    child->transform().localPosition = {1.f, 0.f, 0.f};
    child->transform().localScale = {2.f, 2.f, 2.f};

    bm::ExtensionMethods::GlobalReset(child->transform());
    const eng::Vector3 world = child->transform().position();
    EXPECT_NEAR(world.x, 0.f, 1e-5f);
    EXPECT_NEAR(world.y, 0.f, 1e-5f);
    EXPECT_NEAR(world.z, 0.f, 1e-5f);
    EXPECT_NEAR(eng::Quaternion::Angle(child->transform().rotation(), eng::Quaternion::identity()), 0.f, 1e-3f);
    EXPECT_EQ(child->transform().localScale.x, 1.f);

    bm::ExtensionMethods::LocalReset(parent->transform());
    EXPECT_EQ(parent->transform().localPosition.x, 0.f);
    EXPECT_NEAR(eng::Quaternion::Angle(parent->transform().localRotation, eng::Quaternion::identity()), 0.f, 1e-3f);
}

TEST(ExtensionMethods, CloneCopiesMembersAndNoneStaysNone) {
    struct Record {
        int amount = 0;
        std::string label;
    };
    const Record original{4, "seed"};
    auto copy = bm::ExtensionMethods::CloneObject(&original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), &original);
    EXPECT_EQ(copy->amount, 4);
    EXPECT_EQ(copy->label, "seed");
    EXPECT_EQ(bm::ExtensionMethods::CloneObject<Record>(nullptr), nullptr);
}

struct Shape {
    virtual ~Shape() = default;
    int sides = 0;
};
struct Tile : Shape {
    std::string pattern;
};

TEST(ExtensionMethods, CloneOfPolymorphicObjectKeepsItsTypeOrRefuses) {
    Shape plain;
    plain.sides = 3;
    const auto copy = bm::ExtensionMethods::CloneObject(&plain);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(typeid(*copy), typeid(Shape));
    EXPECT_EQ(copy->sides, 3);

    // Through the base a Tile would come back as a bare Shape without its pattern.
    Tile tile;
    tile.sides = 4;
    tile.pattern = "checks";
    auto log = eng::LogCapture::Start();
    EXPECT_EQ(bm::ExtensionMethods::CloneObject<Shape>(&tile), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 1);
    log->Stop();

    const auto sameType = bm::ExtensionMethods::CloneObject(&tile);
    ASSERT_NE(sameType, nullptr);
    EXPECT_EQ(sameType->pattern, "checks");
    EXPECT_EQ(sameType->sides, 4);
}

struct NameCase {
    const char* label;
    const char* name;
    std::vector<std::string> existing;
    const char* expected;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class ValidateName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ValidateName, MakesTheNameUnique) {
    bm::AssetCreationArgs args(GetParam().name, 1);
    args.ValidateName(GetParam().existing);
    EXPECT_EQ(args.Name, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValidateName,
    ::testing::Values(NameCase{"NextAfterHighest", "Foo", {"Foo (1)", "Foo", "Bar"}, "Foo (2)"},
                      NameCase{"UnusedNameStays", "Foo", {"Bar"}, "Foo"},
                      NameCase{"EqualNameCountsZero", "Foo", {"Foo"}, "Foo (1)"},
                      NameCase{"NumberedCopyOnly", "Foo", {"Foo (3)"}, "Foo (4)"},
                      NameCase{"ContainedCopyCounts", "Foo", {"MyFoo (7)"}, "Foo (8)"},
                      NameCase{"NoNumberNoCopy", "Foo", {"Foo (x)", "Foo ()"}, "Foo"},
                      NameCase{"NameTakenLiterally", "F.o", {"Fxo (1)", "Fxo"}, "F.o"},
                      NameCase{"EmptyBecomesUnnamed", "", {"Unnamed"}, "Unnamed"},
                      NameCase{"BlankBecomesUnnamed", "  ", {}, "Unnamed"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AssetCreationArgs, IdIsAtLeastOneWhenSet) {
    bm::AssetCreationArgs args("Chair", 0);
    EXPECT_EQ(args.ID(), 0);   // the constructor stores it unchanged
    args.SetID(0);
    EXPECT_EQ(args.ID(), 1);
    args.SetID(-5);
    EXPECT_EQ(args.ID(), 1);
    args.SetID(7);
    EXPECT_EQ(args.ID(), 7);
}

}  // namespace

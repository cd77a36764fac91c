#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "framework/utils/Enumeration.h"

namespace {

class Fruit : public bm::Enumeration {
public:
    static const Fruit Apple;
    static const Fruit Pear;
    static const Fruit Plum;
    static const Fruit Nameless;
    static const bm::EnumerationType& StaticType();
    const bm::EnumerationType* Type() const override { return &StaticType(); }
    Fruit(int id, std::string name) : Enumeration(id, std::move(name)) {}
};

const Fruit Fruit::Apple{1, "Apple"};
const Fruit Fruit::Pear{2, "Pear"};
const Fruit Fruit::Plum{3, "Plum"};
const Fruit Fruit::Nameless{5, ""};

const bm::EnumerationType& Fruit::StaticType() {
    static const bm::EnumerationType type("Fruit", {&Apple, &Pear, &Plum, &Nameless});
    return type;
}

// A second type whose ids overlap the first.
class Colour : public bm::Enumeration {
public:
    static const Colour Red;
    static const bm::EnumerationType& StaticType();
    const bm::EnumerationType* Type() const override { return &StaticType(); }
    Colour(int id, std::string name) : Enumeration(id, std::move(name)) {}
};

const Colour Colour::Red{1, "Red"};

const bm::EnumerationType& Colour::StaticType() {
    static const bm::EnumerationType type("Colour", {&Red});
    return type;
}

// Derived from Fruit: a different run-time type with the same ids.
class WildFruit : public Fruit {
public:
    using Fruit::Fruit;
};

// No run-time type known.
class Untyped : public bm::Enumeration {
public:
    explicit Untyped(int id) : Enumeration(id, "") {}
    const bm::EnumerationType* Type() const override { return nullptr; }
};

TEST(Enumeration, EqualByTypeAndIdNotByName) {
    const Fruit sameId(1, "Another name");
    EXPECT_TRUE(Fruit::Apple.Equals(&sameId));
    EXPECT_TRUE(Fruit::Apple == sameId);
    EXPECT_FALSE(Fruit::Apple != sameId);
    EXPECT_FALSE(Fruit::Apple == Fruit::Pear);
    EXPECT_TRUE(Fruit::Apple != Fruit::Pear);
}

TEST(Enumeration, DifferentTypesWithSameIdDiffer) {
    EXPECT_FALSE(Fruit::Apple.Equals(&Colour::Red));
    EXPECT_FALSE(Fruit::Apple == Colour::Red);
    EXPECT_TRUE(Fruit::Apple != Colour::Red);
    const WildFruit wildApple(1, "Apple");
    EXPECT_FALSE(Fruit::Apple == wildApple);
    EXPECT_FALSE(wildApple.Equals(&Fruit::Apple));
}

TEST(Enumeration, EqualityWithNone) {
    EXPECT_FALSE(Fruit::Apple.Equals(nullptr));
    EXPECT_TRUE(bm::Enumeration::Equals(nullptr, nullptr));
    EXPECT_FALSE(bm::Enumeration::Equals(&Fruit::Apple, nullptr));
    EXPECT_FALSE(bm::Enumeration::Equals(nullptr, &Fruit::Apple));
    EXPECT_TRUE(bm::Enumeration::Equals(&Fruit::Apple, &Fruit::Apple));
}

TEST(Enumeration, HashFollowsEquality) {
    EXPECT_EQ(Fruit::Apple.GetHashCode(), Fruit(1, "x").GetHashCode());
    EXPECT_NE(Fruit::Apple.GetHashCode(), Fruit::Pear.GetHashCode());
    EXPECT_EQ(Untyped(3).GetHashCode(), 3 * 397);
    // Wraps instead of overflowing.
    EXPECT_EQ(Untyped(INT_MAX).GetHashCode(), static_cast<int32_t>(static_cast<uint32_t>(INT_MAX) * 397u));
}

TEST(Enumeration, TextAndOrder) {
    EXPECT_EQ(Fruit::Apple.ToString(), "Fruit, ID: 1, Name: Apple");
    EXPECT_LT(Fruit::Apple.CompareTo(&Fruit::Plum), 0);
    EXPECT_EQ(Fruit::Pear.CompareTo(&Fruit::Pear), 0);
    EXPECT_GT(Fruit::Plum.CompareTo(&Colour::Red), 0);
}

TEST(Enumeration, MembersInDeclarationOrder) {
    const std::vector<const Fruit*> members = bm::Enumeration::GetMerbersOf<Fruit>();
    EXPECT_EQ(members, (std::vector<const Fruit*>{&Fruit::Apple, &Fruit::Pear, &Fruit::Plum, &Fruit::Nameless}));
    const std::vector<const bm::Enumeration*> byType = bm::Enumeration::GetMerbersOf(Colour::StaticType());
    EXPECT_EQ(byType, (std::vector<const bm::Enumeration*>{&Colour::Red}));
}

TEST(Enumeration, LookupsByIdAndName) {
    EXPECT_EQ(bm::Enumeration::GetMemberByID<Fruit>(3), &Fruit::Plum);
    EXPECT_EQ(bm::Enumeration::GetMemberByID(Colour::StaticType(), 1), &Colour::Red);
    EXPECT_EQ(bm::Enumeration::GetMemberByID<Fruit>(42), nullptr);
    EXPECT_EQ(bm::Enumeration::GetMemberByName<Fruit>("Pear"), &Fruit::Pear);
    EXPECT_EQ(bm::Enumeration::GetMemberByName<Fruit>("pear"), nullptr);   // ordinal, case-sensitive
    EXPECT_EQ(bm::Enumeration::GetMemberByName(Fruit::StaticType(), "Red"), nullptr);
}

TEST(Enumeration, EmptyNameIsLookedUpByIdAndKept) {
    Fruit fromData(2, "");
    EXPECT_EQ(fromData.Name(), "Pear");
    EXPECT_EQ(fromData.ToString(), "Fruit, ID: 2, Name: Pear");
    fromData.SetID(3);
    EXPECT_EQ(fromData.Name(), "Pear");   // taken once and stored

    const Fruit unknown(99, "");
    EXPECT_EQ(unknown.Name(), "");
    const Fruit ofNameless(5, "");
    EXPECT_EQ(ofNameless.Name(), "");
    EXPECT_EQ(Untyped(1).Name(), "");
}

TEST(Enumeration, FrameworkDeclaresNoEnumerations) { EXPECT_TRUE(bm::Enumeration::GetAllDefinitions().empty()); }

}  // namespace

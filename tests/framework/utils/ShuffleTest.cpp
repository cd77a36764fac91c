#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "framework/utils/ListExtensionMethods.h"
#include "framework/utils/ShuffledCollection.h"
#include "platform/core/Random.h"

namespace {

class ShuffledCollectionTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Random::InitState(2024); }

    template <class T>
    static std::vector<T> Deal(bm::ShuffledCollection<T>& collection, int count) {
        std::vector<T> dealt;
        for (int i = 0; i < count; ++i) dealt.push_back(*collection.GetNextElement());
        return dealt;
    }
};

TEST_F(ShuffledCollectionTest, DealsEveryMemberBeforeRepeating) {
    const std::vector<std::string> source{"sofa", "lamp", "rug"};
    bm::ShuffledCollection<std::string> collection(source);
    EXPECT_EQ(collection.LeftElements(), 3);
    for (int cycle = 0; cycle < 20; ++cycle) {
        const auto dealt = Deal(collection, 3);
        EXPECT_EQ(std::set<std::string>(dealt.begin(), dealt.end()), std::set<std::string>(source.begin(), source.end()))
            << "cycle " << cycle;
        EXPECT_EQ(collection.LeftElements(), 0);
    }
}

TEST_F(ShuffledCollectionTest, CycleOrderIsTheListDealtFrom) {
    const std::vector<int> source{1, 2, 3, 4};
    bm::ShuffledCollection<int> collection(source);
    const std::vector<int> order = collection.List();
    EXPECT_EQ(Deal(collection, 4), order);
    EXPECT_EQ(collection.LeftElements(), 0);
}

TEST_F(ShuffledCollectionTest, FlagKeepsANewCycleFromStartingWithTheLastElement) {
    const std::vector<int> source{1, 2, 3};
    bm::ShuffledCollection<int> collection(source, true);
    int previous = *collection.GetNextElement();
    for (int i = 1; i < 600; ++i) {
        const int next = *collection.GetNextElement();
        if (i % 3 == 0) {
            EXPECT_NE(next, previous) << "deal " << i;
        }
        previous = next;
    }
}

TEST_F(ShuffledCollectionTest, WithoutTheFlagACycleMayStartWithTheLastElement) {
    const std::vector<int> source{1, 2, 3};
    bm::ShuffledCollection<int> collection(source);
    int previous = *collection.GetNextElement();
    int repeats = 0;
    for (int i = 1; i < 600; ++i) {
        const int next = *collection.GetNextElement();
        if (i % 3 == 0 && next == previous) ++repeats;
        previous = next;
    }
    EXPECT_GT(repeats, 0);
}

TEST_F(ShuffledCollectionTest, SingleElementIsDealtAgainEvenWithTheFlag) {
    const std::vector<int> source{7};
    bm::ShuffledCollection<int> collection(source, true);
    EXPECT_EQ(Deal(collection, 3), (std::vector<int>{7, 7, 7}));
}

TEST_F(ShuffledCollectionTest, EmptyCollectionDealsNone) {
    bm::ShuffledCollection<int> collection(std::vector<int>{});
    EXPECT_FALSE(collection.GetNextElement().has_value());
    EXPECT_FALSE(collection.GetNextElement().has_value());
}

TEST_F(ShuffledCollectionTest, SharedListChangesReachTheNextCycle) {
    auto list = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    bm::ShuffledCollection<int> collection(list);
    Deal(collection, 1);
    list->push_back(3);   // grows in the middle of a cycle
    const auto rest = Deal(collection, 1);
    EXPECT_TRUE(rest[0] == 1 || rest[0] == 2);
    Deal(collection, 1);   // the old cycle was shorter than the list: a new one starts
    const auto cycle = Deal(collection, 2);
    std::set<int> seen(cycle.begin(), cycle.end());
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(collection.List().size(), 3u);
}

TEST_F(ShuffledCollectionTest, ArrayIsCopied) {
    std::vector<int> source{1, 2};
    bm::ShuffledCollection<int> collection(source);
    source.push_back(3);
    for (int v : Deal(collection, 10)) EXPECT_TRUE(v == 1 || v == 2);
}

TEST(ListExtensionMethods, ShuffleKeepsTheItemsAndMovesThem) {
    std::vector<int> identity(10);
    std::iota(identity.begin(), identity.end(), 0);
    bool moved = false;
    for (int i = 0; i < 50; ++i) {
        std::vector<int> list = identity;
        bm::ListExtensionMethods::Shuffle(list);
        EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), identity.begin()));
        moved = moved || list != identity;
    }
    EXPECT_TRUE(moved);
}

TEST(ListExtensionMethods, ShuffleWithKeepLeavesTheFirstItems) {
    bool moved = false;
    for (int i = 0; i < 50; ++i) {
        std::vector<int> list{0, 1, 2, 3, 4, 5};
        bm::ListExtensionMethods::Shuffle(list, 2);
        EXPECT_EQ(list[0], 0);
        EXPECT_EQ(list[1], 1);
        EXPECT_TRUE(std::is_permutation(list.begin() + 2, list.end(), std::vector<int>{2, 3, 4, 5}.begin()));
        moved = moved || list != std::vector<int>{0, 1, 2, 3, 4, 5};
    }
    EXPECT_TRUE(moved);
}

TEST(ListExtensionMethods, ShortListsStayAsTheyAre) {
    for (std::vector<int> list : {std::vector<int>{}, std::vector<int>{1}, std::vector<int>{1, 2}, std::vector<int>{1, 2, 3}}) {
        const std::vector<int> before = list;
        bm::ListExtensionMethods::Shuffle(list, 2);
        EXPECT_EQ(list, before);
    }
    std::vector<int> one{9};
    bm::ListExtensionMethods::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(ListExtensionMethods, SwapExchangesTwoItems) {
    std::vector<std::string> list{"a", "b", "c"};
    bm::ListExtensionMethods::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
}

}  // namespace

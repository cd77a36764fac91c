/*
 * Checks a table that lays row and column keys over one flat, shared list of elements, stored row
 * by row. An element's place is row * column count + column, and access by key, by index, by
 * enumerator and through JSON must agree on it. Bad keys, indexes and dimensions must raise
 * std::out_of_range with the class's own texts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/tools/BidimensionalArray.h"

namespace {

using Array = bm::BidimensionalArray<int, std::string, char>;

// Rows "r0", "r1"; columns 'a', 'b', 'c'; element = 10 * row + column.
class TwoByThree : public ::testing::Test {
protected:
    // Must stay declared before array: members are initialised in this order, and array receives
    // this pointer.
    std::shared_ptr<std::vector<int>> elements = std::make_shared<std::vector<int>>(std::vector<int>{0, 1, 2, 10, 11, 12});
    Array array{elements, {"r0", "r1"}, {'a', 'b', 'c'}};
};

// Catches std::out_of_range only; another exception type leaves the function and fails the test.
// The text is compared too, which tells index errors from dimension errors.
void ExpectError(const std::function<void()>& call, const char* text) {
    try {
        call();
        ADD_FAILURE() << "no error raised";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), text);
    }
}

// Column 2 is read at places 2 and 5, giving 2 and 12. The key pair "r1", 'b' is place 1 * 3 + 1 =
// 4, giving 11.
TEST_F(TwoByThree, RowsAndColumnsFollowTheLayout) {
    EXPECT_EQ(array.GetColumnValues(2), (std::vector<int>{2, 12}));
    EXPECT_EQ(array.GetRowValues(1), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(array.GetLength(0), 2);
    EXPECT_EQ(array.GetLength(1), 3);
    EXPECT_EQ(array.Length(), 6u);
    EXPECT_EQ(array.Rank(), 2);
    EXPECT_EQ(array("r1", 'b'), 11);
    EXPECT_EQ(array.ToArray2D(), (std::vector<std::vector<int>>{{0, 1, 2}, {10, 11, 12}}));
}

// Writes pass both ways because the array holds the caller's pointer and no copy: "r0", 'c' is
// place 2, and place 3 is "r1", 'a'.
TEST_F(TwoByThree, KeepsTheCallersElementsShared) {
    array("r0", 'c') = 99;
    EXPECT_EQ((*elements)[2], 99);
    (*elements)[3] = 7;
    EXPECT_EQ(array("r1", 'a'), 7);
    EXPECT_EQ(array.InnerList(), elements);
}

TEST_F(TwoByThree, BadKeysIndexesAndDimensionsRaiseTheirErrors) {
    ExpectError([&] { array.GetLength(2); }, bm::BidimensionalDimensionError);
    ExpectError([&] { array.GetLength(-1); }, bm::BidimensionalDimensionError);
    ExpectError([&] { array.GetRowValues(2); }, bm::BidimensionalIndexError);
    ExpectError([&] { array.GetColumnValues(-1); }, bm::BidimensionalIndexError);
    ExpectError([&] { array("r9", 'a'); }, bm::BidimensionalIndexError);
    ExpectError([&] { array("r0", 'z'); }, bm::BidimensionalIndexError);
    // A failed lookup must not add an element for the unknown key.
    EXPECT_EQ(*elements, (std::vector<int>{0, 1, 2, 10, 11, 12}));
}

// The second "x" row holds 3 and 4, but a lookup by key stops at the first match and gives 2.
TEST(BidimensionalArray, RepeatedRowKeyAddressesTheFirstRow) {
    Array array(std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3, 4}), {"x", "x"}, {'a', 'b'});
    EXPECT_EQ(array("x", 'b'), 2);
}

// Rank is 0 here, so even dimension 0 is out of range.
TEST(BidimensionalArray, BuiltEmptyHasNoDimension) {
    Array array;
    EXPECT_EQ(array.Rank(), 0);
    EXPECT_EQ(array.Length(), 0u);
    ExpectError([&] { array.GetLength(0); }, bm::BidimensionalDimensionError);
}

// Two by two needs four elements and has three. Construction accepts that; the error comes on
// access to place 3. Row 1 is refused as a whole, although its first element exists.
TEST(BidimensionalArray, TooFewElementsRefusedInsteadOfReadPastTheEnd) {
    Array array(std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3}), {"r0", "r1"}, {'a', 'b'});
    EXPECT_EQ(array("r1", 'a'), 3);
    ExpectError([&] { array("r1", 'b'); }, bm::BidimensionalIndexError);
    ExpectError([&] { array.GetRowValues(1); }, bm::BidimensionalIndexError);
}

// Current is empty until the first MoveNext and again after Reset, so it may be dereferenced only
// after MoveNext answered true.
TEST_F(TwoByThree, EnumeratorYieldsEachRowThenStopsAndResets) {
    auto rows = array.GetEnumerator();
    EXPECT_FALSE(rows.Current.has_value());
    std::vector<std::vector<int>> seen;
    while (rows.MoveNext()) seen.push_back(*rows.Current);
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0, 1, 2}, {10, 11, 12}}));
    EXPECT_FALSE(rows.MoveNext());
    rows.Reset();
    EXPECT_FALSE(rows.Current.has_value());
    ASSERT_TRUE(rows.MoveNext());
    EXPECT_EQ(*rows.Current, (std::vector<int>{0, 1, 2}));
}

TEST_F(TwoByThree, RoundTripsThroughJson) {
    const nlohmann::json stored = array;
    EXPECT_EQ(stored.at("rank"), 2);
    Array loaded = stored.get<Array>();
    EXPECT_EQ(loaded.ToArray2D(), array.ToArray2D());
    // Looked up by key, to show that the row and column keys were stored along with the elements.
    EXPECT_EQ(loaded("r1", 'c'), 12);
}

}  // namespace

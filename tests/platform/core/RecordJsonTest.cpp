/*
 * Checks how RecordJson turns structs declared with ENG_RECORD into JSON text and back. Writing
 * follows the declared member order; reading starts from a default record, or from an existing one
 * with Overwrite, and changes the members it finds with a fitting type. A member of the wrong type
 * keeps its value and causes a warning, which the fixture's LogCapture counts, while text that is
 * not one whole JSON object gives nothing at all. The sample records cover nesting, lists,
 * optionals, enums and a record that is told of its wrong members.
 */
#include "platform/core/RecordJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {

using eng::LogCapture;
using eng::LogLevel;
using eng::RecordJson;

// Declared out of name order on purpose.
struct LevelSaveData {
    std::string version = "1.0";
    int32_t experience = 0;
    int32_t level = 0;
    bool operator==(const LevelSaveData&) const = default;
};
// The macro's list decides which members take part in the JSON and in which order they are
// written.
ENG_RECORD(LevelSaveData, version, experience, level);

// Written as its number, not its name; the gap and the negative value show that the number itself
// is kept.
enum class Slot : int32_t { None = 0, Head = 3, Feet = -2 };

struct Item {
    std::string id;
    int32_t count = 0;
    bool operator==(const Item&) const = default;
};
ENG_RECORD(Item, id, count);

// Holds one member of each supported kind, so a round trip of this record exercises them all.
struct Wardrobe {
    std::string version = "2.0";
    Slot slot = Slot::None;
    float scale = 1.f;
    double ratio = 0.0;
    bool open = false;
    Item favourite;
    std::vector<Item> items;
    std::vector<int32_t> counts;
    std::optional<Item> lastWorn;
    std::optional<int32_t> limit;
    bool operator==(const Wardrobe&) const = default;
};
ENG_RECORD(Wardrobe, version, slot, scale, ratio, open, favourite, items, counts, lastWorn, limit);

struct FloatBox {
    float value = 0.f;
};
ENG_RECORD(FloatBox, value);

// Apart from version, every member differs from its default, so one that is lost in writing or
// reading shows up in a comparison.
Wardrobe Filled() {
    Wardrobe w;
    w.slot = Slot::Feet;
    w.scale = 0.1f;
    w.ratio = 0.1;
    w.open = true;
    // The quote inside the id forces escaping in the written text.
    w.favourite = {"hat\"1", 2};
    w.items = {{"a", 1}, {"b", 5}};
    w.counts = {3, -1};
    w.lastWorn = Item{"scarf", 1};
    w.limit = 9;
    return w;
}

class RecordJsonTest : public ::testing::Test {
protected:
    // Runs before the test body, and fixtures derived from this one get the capture as well.
    std::shared_ptr<LogCapture> log = LogCapture::Start();
    void TearDown() override { log->Stop(); }
};

// ---- writing ------------------------------------------------------------------------------------

TEST_F(RecordJsonTest, WritesMembersInDeclarationOrder) {
    EXPECT_EQ(RecordJson::ToJson(LevelSaveData{"1.0", 35, 2}), R"({"version":"1.0","experience":35,"level":2})");
    EXPECT_EQ(RecordJson::ToJson(Filled()),
              R"({"version":"2.0","slot":-2,"scale":0.1,"ratio":0.1,"open":true,"favourite":{"id":"hat\"1","count":2},)"
              R"("items":[{"id":"a","count":1},{"id":"b","count":5}],"counts":[3,-1],"lastWorn":{"id":"scarf","count":1},)"
              R"("limit":9})");
}

TEST_F(RecordJsonTest, EmptyOptionalsAreWrittenAsTheirDefaultAndReadBackEngaged) {
    // The default Wardrobe has neither lastWorn nor limit, yet both are written, as an empty Item
    // and as 0. Being empty therefore does not survive a round trip through text.
    const std::string text = RecordJson::ToJson(Wardrobe{});
    EXPECT_EQ(text,
              R"({"version":"2.0","slot":0,"scale":1.0,"ratio":0.0,"open":false,"favourite":{"id":"","count":0},)"
              R"("items":[],"counts":[],"lastWorn":{"id":"","count":0},"limit":0})");
    const std::optional<Wardrobe> back = RecordJson::FromJson<Wardrobe>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->lastWorn, Item{});
    EXPECT_EQ(back->limit, 0);
}

TEST_F(RecordJsonTest, BothLibraryJsonKindsUseTheRecordsMembers) {
    const LevelSaveData record{"1.0", 35, 2};
    // The ordered kind keeps members as they were inserted, so its dump equals the record's own
    // text.
    const nlohmann::ordered_json ordered = record;
    EXPECT_EQ(eng::DumpCompact(ordered), RecordJson::ToJson(record));
    const nlohmann::json sorted = record;   // this kind sorts its members by name
    EXPECT_EQ(eng::DumpCompact(sorted), R"({"experience":35,"level":2,"version":"1.0"})");
    EXPECT_EQ(sorted.get<LevelSaveData>(), record);
    EXPECT_EQ(ordered.get<LevelSaveData>(), record);
    // The library's contract for a value that cannot be the type.
    EXPECT_THROW(nlohmann::json::array().get<LevelSaveData>(), nlohmann::json::type_error);
    // Converting through the library throws, whereas RecordJson::FromJson reports the same
    // mismatch as an empty optional.
    EXPECT_THROW(nlohmann::ordered_json(5).get<LevelSaveData>(), nlohmann::json::type_error);
}

struct FloatCase {
    float value;
    const char* text;
};
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.text; }

class RecordJsonFloats : public ::testing::TestWithParam<FloatCase> {};

TEST_P(RecordJsonFloats, AreWrittenAsTheirShortestRoundTripAndReadBackExactly) {
    const FloatCase c = GetParam();
    const std::string text = RecordJson::ToJson(FloatBox{c.value});
    // Whole numbers keep a ".0" here, so that the text still shows a floating-point value.
    EXPECT_EQ(text, std::string(R"({"value":)") + c.text + "}");
    const std::optional<FloatBox> back = RecordJson::FromJson<FloatBox>(text);
    ASSERT_TRUE(back.has_value());
    // Plain equality is enough: the table holds neither NaN nor a negative zero.
    EXPECT_EQ(back->value, c.value) << text;
}

// The shortest text that still identifies the float may need eight digits, as 0.33333334 does for
// one third; seven would read back as another float. It is also not longer than needed: 0.1f is
// written as "0.1" and not with the digits of its widened double value.
INSTANTIATE_TEST_SUITE_P(Table, RecordJsonFloats,
                         ::testing::Values(FloatCase{0.1f, "0.1"}, FloatCase{1.f / 3.f, "0.33333334"},
                                           FloatCase{-2.5f, "-2.5"}, FloatCase{12345678.f, "12345678.0"},
                                           FloatCase{1e-5f, "1e-05"}, FloatCase{3.4028235e38f, "3.4028235e+38"},
                                           FloatCase{1e-45f, "1e-45"}, FloatCase{0.f, "0.0"}));

// ---- reading ------------------------------------------------------------------------------------

TEST_F(RecordJsonTest, RoundTripsEveryMemberKind) {
    const std::optional<Wardrobe> back = RecordJson::FromJson<Wardrobe>(RecordJson::ToJson(Filled()));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, Filled());
    // Text written by RecordJson itself must be read without a single complaint.
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

TEST_F(RecordJsonTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    const std::optional<LevelSaveData> read =
        RecordJson::FromJson<LevelSaveData>(R"({"bonus":5,"Level":9,"level":7,"extra":{"a":[1]}})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, (LevelSaveData{"1.0", 0, 7}));   // names are exact: "Level" is another member
    // An object without members is valid input and gives the defaults, unlike empty text, which
    // gives nothing.
    EXPECT_EQ(RecordJson::FromJson<LevelSaveData>("{}"), LevelSaveData{});
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

struct WrongTypeCase {
    const char* json;
    // The name the warning must quote; for a nested record it is the inner member.
    const char* member;
};
void PrintTo(const WrongTypeCase& c, std::ostream* os) { *os << c.member << " in " << c.json; }

// Takes the parameter interface alone, because RecordJsonTest already derives from testing::Test
// and TestWithParam would bring in that base a second time.
class RecordJsonWrongType : public RecordJsonTest, public ::testing::WithParamInterface<WrongTypeCase> {};

TEST_P(RecordJsonWrongType, KeepsTheDefaultAndWarnsNamingTheMember) {
    const WrongTypeCase c = GetParam();
    const std::optional<Wardrobe> read = RecordJson::FromJson<Wardrobe>(c.json);
    ASSERT_TRUE(read.has_value()) << c.json;
    EXPECT_EQ(*read, Wardrobe{}) << c.json;
    // Exactly one warning: a wrong member inside a nested record is not reported again by the
    // record around it.
    EXPECT_EQ(log->Count(LogLevel::Warning), 1) << c.json;
    // The quotes are part of the fragment, so "count" cannot be satisfied by a warning about
    // "counts".
    EXPECT_EQ(log->Count(LogLevel::Warning, std::string("\"") + c.member + "\""), 1) << c.json;
}

// Besides plain type mismatches, some rows have the right kind of value but one that does not fit:
// 3000000000 is above the 32-bit maximum of 2147483647, 1e39 is above the largest float of about
// 3.4e38, and 1.5 is not whole. There is no conversion between booleans and numbers in either
// direction, and null is wrong for a member that is not optional.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordJsonWrongType,
    ::testing::Values(WrongTypeCase{R"({"version":2})", "version"}, WrongTypeCase{R"({"slot":"Head"})", "slot"},
                      WrongTypeCase{R"({"slot":1.5})", "slot"}, WrongTypeCase{R"({"slot":3000000000})", "slot"},
                      WrongTypeCase{R"({"scale":"big"})", "scale"}, WrongTypeCase{R"({"scale":1e39})", "scale"},
                      WrongTypeCase{R"({"ratio":null})", "ratio"}, WrongTypeCase{R"({"open":1})", "open"},
                      WrongTypeCase{R"({"favourite":"hat"})", "favourite"},
                      WrongTypeCase{R"({"favourite":{"count":"2"}})", "count"},
                      WrongTypeCase{R"({"items":{"id":"a"}})", "items"},
                      // One bad element keeps the whole list as it was.
                      WrongTypeCase{R"({"counts":[1,"2",3]})", "counts"},
                      WrongTypeCase{R"({"lastWorn":[]})", "lastWorn"}, WrongTypeCase{R"({"limit":true})", "limit"}));

TEST_F(RecordJsonTest, AWrongMemberDoesNotStopTheOthers) {
    const std::optional<LevelSaveData> read =
        RecordJson::FromJson<LevelSaveData>(R"({"version":"2.0","experience":"35","level":4})");
    ASSERT_TRUE(read.has_value());
    // The members before and after the wrong one are taken over; experience stays at its default
    // of 0.
    EXPECT_EQ(*read, (LevelSaveData{"2.0", 0, 4}));
    // The warning also names the record type, which tells apart members of the same name in
    // different records.
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"experience\" of LevelSaveData"), 1);
    // The value itself is not logged: it may be part of a player's save.
    EXPECT_FALSE(log->Contains("35"));
}

TEST_F(RecordJsonTest, NumbersOfTheRightKindConvert) {
    const std::optional<Wardrobe> read =
        RecordJson::FromJson<Wardrobe>(R"({"slot":3,"scale":2,"ratio":-4,"limit":null,"counts":[]})");
    ASSERT_TRUE(read.has_value());
    // The number 3 is matched to the enum's value, and whole numbers are accepted for float and
    // double members.
    EXPECT_EQ(read->slot, Slot::Head);
    EXPECT_EQ(read->scale, 2.f);
    EXPECT_EQ(read->ratio, -4.0);
    EXPECT_FALSE(read->limit.has_value());   // null is the one way to say "none"
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

TEST_F(RecordJsonTest, OverwriteChangesOnlyTheMembersPresentDownIntoNestedRecords) {
    Wardrobe w = Filled();
    // Filled has a lastWorn, so the text is merged into that Item: {"scarf", 1} becomes {"boots",
    // 1}.
    EXPECT_TRUE(RecordJson::Overwrite(R"({"open":false,"favourite":{"count":7},"lastWorn":{"id":"boots"}})", w));
    Wardrobe expected = Filled();
    expected.open = false;
    expected.favourite.count = 7;     // the id stays
    expected.lastWorn->id = "boots";  // the count stays
    EXPECT_EQ(w, expected);

    // Lists are replaced whole, not merged element by element.
    EXPECT_TRUE(RecordJson::Overwrite(R"({"items":[{"count":4}]})", w));
    // Both old elements are gone, and the new one starts from a default Item, so its id is empty
    // and not the "a" that stood at this position.
    EXPECT_EQ(w.items, (std::vector<Item>{{"", 4}}));
}

// A record that must refuse itself when a member is of the wrong type hears of each one.
struct Order {
    std::string item;
    int32_t count = 1;
    std::vector<std::string> heard;   // not part of the record
    // The reader finds this method by itself; it is not listed in ENG_RECORD. Records without it,
    // such as Item, are read with just the warning.
    void OnWrongType(const char* member) { heard.push_back(member); }
};
ENG_RECORD(Order, item, count);

struct Basket {
    std::vector<Order> orders;
    Order special;
};
ENG_RECORD(Basket, orders, special);

TEST_F(RecordJsonTest, ARecordThatListensHearsOfEachMemberOfTheWrongType) {
    const std::optional<Order> order = RecordJson::FromJson<Order>(R"({"item":3,"count":"2"})");
    ASSERT_TRUE(order.has_value());
    // Both names arrive, so hearing of one wrong member does not end the reading.
    EXPECT_EQ(order->heard, (std::vector<std::string>{"item", "count"}));
    EXPECT_EQ(order->count, 1);
    EXPECT_EQ(log->Count(LogLevel::Warning), 2);   // the warnings stay

    // Nested records hear of their own members; the record holding them does not.
    const std::optional<Basket> basket =
        RecordJson::FromJson<Basket>(R"({"orders":[{"item":"a"},{"item":"b","count":null}],"special":{"count":2.5}})");
    ASSERT_TRUE(basket.has_value());
    ASSERT_EQ(basket->orders.size(), 2u);
    EXPECT_TRUE(basket->orders[0].heard.empty());
    // Each list element keeps its own list: the null count is heard by the second order and not by
    // the first.
    EXPECT_EQ(basket->orders[1].heard, (std::vector<std::string>{"count"}));
    // 2.5 is a number but not a whole one, so it is of the wrong type for count.
    EXPECT_EQ(basket->special.heard, (std::vector<std::string>{"count"}));
}

class RecordJsonNotAnObject : public RecordJsonTest, public ::testing::WithParamInterface<const char*> {};

// FromJson and Overwrite must agree on what they refuse, and a refused text leaves the existing
// record as it was.
TEST_P(RecordJsonNotAnObject, GivesNothingAndOverwritesNothing) {
    EXPECT_FALSE(RecordJson::FromJson<LevelSaveData>(GetParam()).has_value()) << GetParam();
    LevelSaveData kept{"1.0", 35, 2};
    EXPECT_FALSE(RecordJson::Overwrite(GetParam(), kept)) << GetParam();
    EXPECT_EQ(kept, (LevelSaveData{"1.0", 35, 2}));
}

// Three kinds of text are refused: valid JSON that is not an object, including an array that
// contains one; text that is not JSON, including the empty text; and a complete object followed by
// something else.
INSTANTIATE_TEST_SUITE_P(Table, RecordJsonNotAnObject,
                         ::testing::Values("", "[]", R"([{"level":2}])", "5", R"("text")", "null", "{broken",
                                           R"({"level":2} trailing)"));

}  // namespace

/*
 * Checks a dictionary that keeps its entries in insertion order and is stored as two parallel
 * lists, keys and values. Converting to JSON writes the lists; loading rebuilds the map from them,
 * pairing by position. Lists that do not fit together are reported in the log and not thrown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/tools/QuarnSerializableDictionary.h"
#include "platform/core/Log.h"

namespace {

using Dictionary = bm::QuarnSerializableDictionary<std::string, int>;

// A concrete dictionary adds nothing but its types, as the game's do.
class NamedCounts : public bm::QuarnSerializableDictionary<std::string, int> {};

// Copies the entries in iteration order, so that a comparison checks the order as well as the
// content.
std::vector<std::pair<std::string, int>> Entries(const Dictionary& d) {
    return {d.begin(), d.end()};
}

// The keys are not in alphabetical order on purpose: a sorted map would give alpha, mid, zeta and
// fail.
TEST(SerializableDictionary, StoredAndLoadedAgainHoldsTheSameEntriesInOrder) {
    Dictionary original;
    original.Add("zeta", 1);
    original.Add("alpha", 2);
    original["mid"] = 3;
    const nlohmann::json stored = original;
    EXPECT_EQ(stored.at("keys"), nlohmann::json({"zeta", "alpha", "mid"}));
    EXPECT_EQ(stored.at("values"), nlohmann::json({1, 2, 3}));

    const Dictionary loaded = stored.get<Dictionary>();
    EXPECT_EQ(Entries(loaded), Entries(original));
}

TEST(SerializableDictionary, ListsOfUnequalLengthReportTheCountsAndLeaveTheMapEmpty) {
    auto log = eng::LogCapture::Start();
    Dictionary d;
    // This entry must be gone afterwards: the map is emptied even when the lists are refused.
    d.Add("stale", 9);
    d.keys = {"a", "b", "c"};
    d.values = {1, 2};
    // Called by hand on lists set directly, which stands in for loading them from JSON.
    d.OnAfterDeserialize();
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_EQ(log->Count(eng::LogLevel::Error,
                         "there are 3 keys and 2 values after deserialization. Make sure that both key and value "
                         "types are serializable."),
              1);
    log->Stop();
}

// The rebuild takes a = 1 and b = 2, meets a again and stops. The first value of a stays, and c is
// lost although its key is new.
TEST(SerializableDictionary, RepeatedKeyStopsTheRebuildAtTheRepeat) {
    auto log = eng::LogCapture::Start();
    const auto d = nlohmann::json{{"keys", {"a", "b", "a", "c"}}, {"values", {1, 2, 3, 4}}}.get<Dictionary>();
    EXPECT_EQ(Entries(d), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "same key"), 1);
    log->Stop();
}

// Add refuses a key already present and keeps its value, so a remains 1 after the attempt with 5.
// The index operator adds a missing key at the end, which puts c behind b.
TEST(SerializableDictionary, MapOperationsKeepInsertionOrder) {
    Dictionary d;
    EXPECT_TRUE(d.Add("a", 1));
    EXPECT_TRUE(d.Add("b", 2));
    EXPECT_FALSE(d.Add("a", 5));
    EXPECT_EQ(d["a"], 1);
    EXPECT_TRUE(d.Remove("a"));
    EXPECT_FALSE(d.Remove("a"));
    d["c"] = 3;
    int value = 0;
    EXPECT_TRUE(d.TryGetValue("c", value));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(d.TryGetValue("a", value));
    EXPECT_EQ(Entries(d), (std::vector<std::pair<std::string, int>>{{"b", 2}, {"c", 3}}));
}

// Both directions must work on the derived type itself, without conversion code of its own.
TEST(SerializableDictionary, DerivedDictionaryUsesTheSameStoredForm) {
    NamedCounts counts;
    counts.Add("x", 4);
    const nlohmann::json stored = counts;
    EXPECT_EQ(stored, (nlohmann::json{{"keys", {"x"}}, {"values", {4}}}));
    const auto loaded = stored.get<NamedCounts>();
    // Find answers with a pointer that is null for a missing key, so this check has to be fatal
    // before the next line reads through it.
    ASSERT_NE(loaded.Find("x"), nullptr);
    EXPECT_EQ(*loaded.Find("x"), 4);
    // ordered_json is a different type from json, so the conversion must not be tied to one of
    // them.
    const nlohmann::ordered_json ordered = counts;
    EXPECT_EQ(ordered.dump(), R"({"keys":["x"],"values":[4]})");
}

}  // namespace

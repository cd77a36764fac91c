#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

nlohmann::json ReadData(const std::string& path) {
    std::ifstream in(std::string(BM_TEST_DATA_DIR) + "/" + path);
    return nlohmann::json::parse(in, nullptr, false);
}

// The tables are matched by row, and an empty cell reads as missing: the player would see
// "[key]" in its place. So every language needs a text for every key.
TEST(GameLanguageTables, EveryKeyHasATextInEveryLanguage) {
    const nlohmann::json index = ReadData("Localization.json");
    ASSERT_FALSE(index.is_discarded());
    const nlohmann::json& keys = index["indexLanguage"]["Keys"];
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(index["parametersFile"]["parameters"].size(), keys.size());
    for (const char* language : {"en", "es", "de"}) {
        const nlohmann::json table = ReadData(std::string("Lingrove/language_") + language + ".json");
        ASSERT_FALSE(table.is_discarded()) << language;
        const nlohmann::json& values = table["Values"];
        ASSERT_EQ(values.size(), keys.size()) << language;
        for (size_t row = 0; row < keys.size(); ++row)
            EXPECT_FALSE(values[row].get<std::string>().empty()) << language << " " << keys[row].get<std::string>();
    }
}

}  // namespace

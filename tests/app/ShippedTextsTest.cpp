/*
 * Gathers the text keys that the code, the designer JSON and the stores' record file names ask
 * for, then looks each of them up in each of the three languages. KeysTheGameAsksFor builds the
 * list once, with CollectDataKeys adding the members that NamesAKey accepts, and the test walks
 * that list again per language. Misses are joined into one string, so a single failure names them
 * together with their language and asker.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/restocking/NItemStoreController.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "rooms/dressupstore/DressUpStoreController.h"
#include "services/localization/Localization.h"
#include "shell/notifications/ProjectNotificationsManager.h"
#include "tests/testmain/TestKit.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

// One text key the game asks the tables for, and who asks.
struct AskedKey {
    std::string key;
    // Used in the failure text alone; the same key may be listed again under another asker.
    std::string askedBy;
};

// Designer values that name a text key: "...LocalizationKey" members and the leave-the-game messages.
bool NamesAKey(std::string name) {
    // The unsigned char parameter matters, because std::tolower is undefined for the negative
    // values a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // The size test has to come first, as size() - 15 would wrap round for a shorter name.
    // "TitleLocalizationKey" has 20 letters, so the 15 from index 5 on are compared.
    return name == "outappmessage" || (name.size() >= 15 && name.compare(name.size() - 15, 15, "localizationkey") == 0);
}

// Every such member anywhere in the designer data (quests, popup templates).
void CollectDataKeys(const nlohmann::json& node, const std::string& file, std::vector<AskedKey>& out) {
    if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
            if (value.is_string() && NamesAKey(name) && !value.get<std::string>().empty())
                out.push_back({value.get<std::string>(), file + " " + name});
            // Recurses whatever the value is: a string or a number matches neither branch and ends
            // there, while a nested object or array is searched in turn.
            CollectDataKeys(value, file, out);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) CollectDataKeys(value, file, out);
    }
}

std::vector<AskedKey> KeysTheGameAsksFor() {
    std::vector<AskedKey> keys;
    for (const char* key : ProjectNotificationsManager::LocalizationKeys()) keys.push_back({key, "reminders"});
    keys.push_back({DressUpStoreController::SaleEndsKey, "dress-up store countdown"});
    keys.push_back({NItemStoreController::SoldKey, "sold-out stand"});
    for (const char* key : {"General_TimerPrefix", "General_ShortDays", "General_ShortHours", "General_ShortMinutes",
                            "General_ShortSeconds", "General_Separator", "General_SeparatorBlank", "General_SeparatorJapan"})
        keys.push_back({key, "countdowns"});
    for (const char* key : {"CCPA_Heading", "CCPA_Body", "GDPR_OptOut", "GDPR_Return", "Closing_App", "GenericOk"})
        keys.push_back({key, "sale-of-data dialog"});
    for (const char* key : {"LANGUAGE_EN", "MENU_LANGUAGE_THIS"}) keys.push_back({key, "language names"});

    const fs::path data = BM_TEST_DATA_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, malformed JSON comes back as a discarded value, and the file
        // is passed over instead of ending the walk.
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_discarded()) CollectDataKeys(json, fs::relative(entry.path(), data).string(), keys);
    }
    // The stores title an item, or a bundle, by its record's name: the name of its file.
    for (const char* folder : {"CharacterCustomization", "Furniture", "Backgrounds", "Floors"})
        for (const auto& entry : fs::recursive_directory_iterator(data / "ScriptableObjectsRuntime" / folder))
            if (entry.path().extension() == ".json")
                keys.push_back({entry.path().stem().string(), fs::relative(entry.path(), data).string()});
    return keys;
}

// A player in any of the shipped languages never reads a bracketed key nor an English stand-in.
TEST(ShippedTexts, EveryKeyTheCodeAndTheDataAskForHasATextInEveryLanguage) {
    eng::test::SaveFolderScope folder{"bm-texts"};
    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    Localization::ResetForTests();
    eng::Engine engine;
    auto log = eng::LogCapture::Start();
    Localization* localization = Localization::Instance();
    ASSERT_NE(localization, nullptr);
    const std::vector<AskedKey> keys = KeysTheGameAsksFor();
    // Keeps the loops below from passing with little to check. The 18 keys spelled out by hand in
    // KeysTheGameAsksFor would not reach this floor.
    ASSERT_GT(keys.size(), 30u);
    const std::vector<std::string> languages = localization->LanguageCodes();
    ASSERT_EQ(languages.size(), 3u);

    std::string missing;
    for (size_t language = 0; language < languages.size(); ++language) {
        localization->SelectLanguage(static_cast<int>(language));
        for (const AskedKey& asked : keys) {
            // Emptied for each key, so that a "Could not find key" line counted below belongs to
            // this key and not to an earlier one.
            log->Clear();
            const std::string text = Localization::Get(asked.key);
            // The lookup's log line counts as a miss too, so a text that came back only after a
            // failed search is still reported.
            if (!Localization::KeyExist(asked.key) || text.empty() || text == "[" + asked.key + "]" ||
                log->Count("Could not find key") > 0)
                missing += "\n" + languages[language] + ": " + asked.key + " (" + asked.askedBy + ")";
        }
    }
    EXPECT_EQ(missing, "") << "keys without a text of their own";
    log->Stop();
    Localization::ResetForTests();
    eng::Resources::UnloadAll();
}

}  // namespace
}  // namespace bm

/*
 * Follows an old save from the preference "Collection" into the current store and checks that no
 * failure on the way loses it. At start-up the store reads the old text, uses the old definitions
 * to find the current GUID of each variable, stores the values, copies the text to "OldCollection"
 * and only then deletes "Collection". As long as the key "Collection" exists, the migration is
 * still open and is tried again. The tests break one step at a time, through absent definitions,
 * unreadable text or a full disk, and expect the old text to stay where it was. RestoreOldSave
 * runs the path backwards by putting the copy back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "framework/save/OldSave.h"

namespace bm::test {
namespace {

using eng::LogLevel;
using eng::PlayerPrefs;

struct OldVariable {
    std::string name;
    std::string value;
};

// Builds the old layout, in which a dictionary is a pair of parallel lists: the name at position i
// of m_keys belongs to the value at position i of m_values. {"Player", {{"Days", "12"}}} gives the
// outer key "Player" and, in the Collection at the same position, the key "Days" with "12" as its
// defaultData.
std::string OldCollection(const std::vector<std::pair<std::string, std::vector<OldVariable>>>& collections) {
    // Starting from array() makes an empty list print as []; a default json value would print as
    // null.
    nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
    for (const auto& [collection, variables] : collections) {
        keys.push_back(collection);
        nlohmann::json names = nlohmann::json::array(), data = nlohmann::json::array();
        for (const OldVariable& v : variables) {
            names.push_back(v.name);
            // Type is 2 for every value, even for integers such as Days; the migration tests still
            // get their numbers from the text in defaultData.
            data.push_back({{"Type", 2}, {"defaultData", v.value}, {"idData", ""}});
        }
        values.push_back({{"Collection", {{"m_keys", names}, {"m_values", data}}}});
    }
    return nlohmann::json{{"DataBase", {{"m_keys", keys}, {"m_values", values}}}}.dump();
}

// The account id stands for what old saves carry and the log must never show.
const std::string kAccount = "acct-7f3e-private";

using OldSaveMigration = SaveTest;

TEST_F(OldSaveMigration, NothingHappensWithoutAnOldSave) {
    SaveManager::Initialize();
    EXPECT_EQ(log->Count("Exist"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("OldCollection"));
    EXPECT_FALSE(SaveManager::CheckCollection());
}

TEST_F(OldSaveMigration, TwoVariablesMoveToTheirCurrentGuidsOnceAndAreStoredBeforeTheOldTextGoes) {
    const std::string old = OldCollection({{"Player", {{"Name", kAccount}, {"Days", "12"}}}});
    PlayerPrefs::SetString("Collection", old);
    SaveManager::Initialize();

    EXPECT_EQ(SaveManager::GetPersistentVariable<std::string>(G(ids::Name)), kAccount);
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 12);
    EXPECT_FALSE(PlayerPrefs::HasKey("Collection"));
    EXPECT_EQ(PlayerPrefs::GetString("OldCollection"), old);
    // The values are in the stored list already, so nothing depends on the next write-back.
    EXPECT_EQ(Stored(), "[{\"value\":\"" + kAccount + "\",\"IdVariable\":\"" + ids::Name + "\"},{\"value\":\"12\",\"IdVariable\":\"" +
                            ids::Days + "\"}]");
    // A clean store means the migration did its own write instead of leaving the values to a
    // pending one.
    EXPECT_FALSE(SaveController::IsDirty());
    std::vector<std::string> lines;
    for (const eng::LogEntry& e : log->Entries()) lines.push_back(e.text);
    // The whole log is compared, order included. The first counts describe the old definitions and
    // the second the save itself. Texts appear as byte counts, so the account id stays out, and
    // "Delete" comes last, after the copy is set.
    const std::vector<std::string> expected = {"Exist", "Scriptble: OldSave (2 collections, 4 variables)",
                                               "JSON: " + std::to_string(old.size()) + " bytes",
                                               "Save: OldSave (1 collections, 2 variables)", "Reading",
                                               "Set : " + std::to_string(old.size()) + " bytes", "Delete"};
    EXPECT_EQ(lines, expected);
    for (const std::string& line : lines) EXPECT_EQ(line.find(kAccount), std::string::npos) << line;

    // Migrated once: the next run finds no old save.
    Restart();
    // 20 differs from the 12 in the old save, so a second migration would be visible as a fall
    // back to 12.
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 20);
    SaveManager::Serialize();
    Restart();
    log->Clear();
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 20);
    EXPECT_EQ(log->Count("Exist"), 0);
}

TEST_F(OldSaveMigration, VariablesWithoutAPlaceAreLoggedOrSkippedAndTheRestMigrates) {
    // Six values go in and two have a place: Days and Music. Old collection names need not match
    // current ones, as "Player" and "Prefs" show; the old definitions supply the GUIDs.
    PlayerPrefs::SetString("Collection", OldCollection({{"Unknown", {{"a", "1"}, {"b", "2"}}},
                                                        {"Player", {{"Nick", "x"}, {"Ghost", "3"}, {"Days", "4"}}},
                                                        {"Prefs", {{"Music", "0.5"}}}}));
    SaveManager::Initialize();
    EXPECT_EQ(log->Count("The Collection \"Unknown:a\" don't exist in NewCollection File (Or not parse Guid assigned)"), 1);
    EXPECT_EQ(log->Count("The Collection \"Unknown:b\" don't exist in NewCollection File (Or not parse Guid assigned)"), 1);
    EXPECT_EQ(log->Count("The Variable \"Player:Nick\" don't exist in NewCollection File (Or not parse Guid assigned)"), 1);
    EXPECT_EQ(log->Count("Ghost"), 0);   // its GUID does not parse: skipped without a word
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 4);
    EXPECT_EQ(SaveManager::GetPersistentVariable<float>(G(ids::Music)), 0.5f);
    // Days and Music are the two values counted. The old text goes all the same, so a value
    // without a place does not keep the migration open.
    EXPECT_EQ(Controller()->UserValuesCount(), 2u);
    EXPECT_FALSE(PlayerPrefs::HasKey("Collection"));
}

TEST_F(OldSaveMigration, MissingOldDefinitionsDeleteNothingAndTryAgainAtTheNextRead) {
    const std::filesystem::path root = dir.path() / "data";
    std::filesystem::create_directories(root / "SaveManager");
    // Only the current definitions are copied, so the old names cannot be turned into GUIDs.
    std::filesystem::copy_file(FixtureRoot() / "SaveManager" / "CollectionsNew.json",
                               root / "SaveManager" / "CollectionsNew.json");
    eng::Resources::SetDataRoot(root);
    const std::string old = OldCollection({{"Player", {{"Days", "12"}}}});
    PlayerPrefs::SetString("Collection", old);
    SaveManager::Initialize();
    EXPECT_EQ(log->Count("Exist"), 1);
    EXPECT_EQ(log->Count(LogLevel::Log, "Scriptble: "), 1);
    EXPECT_EQ(PlayerPrefs::GetString("Collection"), old);
    EXPECT_FALSE(PlayerPrefs::HasKey("OldCollection"));
    // The variable works on its default 7 while the old value 12 waits in "Collection".
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 7);
    // Another read of the store tries again, which the second "Exist" line shows.
    SaveManager::Deserialize();
    EXPECT_EQ(log->Count("Exist"), 2);
}

// Without the current definitions no old value has a place to go, so "Collection" must stay.
TEST_F(OldSaveMigration, MissingSaveDefinitionsDeleteNothingAndTheNextStartMigrates) {
    const std::filesystem::path root = dir.path() / "data";
    std::filesystem::create_directories(root / "SaveManager");
    // This is the reverse case: the old definitions are there, but the current ones are absent.
    std::filesystem::copy_file(FixtureRoot() / "SaveManager" / "Collections.json", root / "SaveManager" / "Collections.json");
    eng::Resources::SetDataRoot(root);
    const std::string old = OldCollection({{"Player", {{"Days", "12"}}}});
    PlayerPrefs::SetString("Collection", old);
    SaveManager::Initialize();
    EXPECT_EQ(PlayerPrefs::GetString("Collection"), old);
    EXPECT_FALSE(PlayerPrefs::HasKey("OldCollection"));
    EXPECT_EQ(Stored(), "[]");
    EXPECT_EQ(log->Count(LogLevel::Error, "the old save under \"Collection\" is kept for a later start"), 1);

    Restart();
    // The full data root must be set before the next access, because that access starts the store
    // and runs the migration.
    eng::Resources::SetDataRoot(FixtureRoot());
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 12);
    EXPECT_FALSE(PlayerPrefs::HasKey("Collection"));
    EXPECT_EQ(PlayerPrefs::GetString("OldCollection"), old);
}

TEST_F(OldSaveMigration, AnUnreadableOldTextDeletesNothingAndStoresNothing) {
    // In order: no JSON at all, no DataBase, a collection name without a value, two variable names
    // for one value, and a number where text is expected. Lists of unequal length are refused as a
    // whole, since positions could no longer be matched.
    const std::vector<std::string> bad = {
        "not json", "{}", "{\"DataBase\":{\"m_keys\":[\"Player\"],\"m_values\":[]}}",
        "{\"DataBase\":{\"m_keys\":[\"Player\"],\"m_values\":[{\"Collection\":{\"m_keys\":[\"Days\",\"Name\"],"
        "\"m_values\":[{\"defaultData\":\"4\"}]}}]}}",
        "{\"DataBase\":{\"m_keys\":[\"Player\"],\"m_values\":[{\"Collection\":{\"m_keys\":[\"Days\"],"
        "\"m_values\":[{\"defaultData\":4}]}}]}}"};
    for (const std::string& text : bad) {
        // The migration runs at start-up, so each text needs a fresh start, and clearing the
        // preferences removes what the previous round left.
        Restart();
        PlayerPrefs::DeleteAll();
        log->Clear();
        PlayerPrefs::SetString("Collection", text);
        SaveManager::Initialize();
        EXPECT_EQ(PlayerPrefs::GetString("Collection"), text);
        EXPECT_FALSE(PlayerPrefs::HasKey("OldCollection")) << text;
        EXPECT_EQ(Controller()->UserValuesCount(), 0u) << text;
        EXPECT_EQ(log->Count(LogLevel::Error, "The old save under \"Collection\" is not readable"), 1) << text;
    }
}

TEST_F(OldSaveMigration, RestoringTheOldSaveMigratesAgainOverTheCurrentValues) {
    PlayerPrefs::SetString("Collection", OldCollection({{"Player", {{"Days", "12"}}}}));
    SaveManager::Initialize();
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 30);
    SaveManager::RestoreOldSave();
    // Restoring moves the text back but migrates nothing yet; the restart below does that.
    EXPECT_TRUE(SaveManager::CheckCollection());
    EXPECT_FALSE(PlayerPrefs::HasKey("OldCollection"));
    SaveManager::RestartCollection();
    // The old value 12 wins over the newer 30, so restoring gives up progress made in migrated
    // variables.
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 12);
    EXPECT_FALSE(SaveManager::CheckCollection());

    // With no copy to put back, nothing is destroyed.
    PlayerPrefs::DeleteKey("OldCollection");
    SaveManager::RestoreOldSave();
    EXPECT_FALSE(SaveManager::CheckCollection());
    EXPECT_EQ(log->Count(LogLevel::Warning, "no old save to put back"), 1);
}

// An old save that never stored a variable writes null for it, or leaves "defaultData" out.
TEST_F(OldSaveMigration, AnOldValueThatWasNeverStoredLeavesTheVariableOnItsDefault) {
    struct Case {
        const char* what;
        const char* data;   // the members of the old value, besides its type
    };
    // Each text is pasted right after the type number, hence the leading comma. The first gives
    // {"Type":0,"defaultData":null}, the second {"Type":0}.
    const std::vector<Case> cases = {{"null", ",\"defaultData\":null"}, {"absent", ""}};
    for (const Case& c : cases) {
        Restart();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("Collection",
                               std::string("{\"DataBase\":{\"m_keys\":[\"Player\"],\"m_values\":[{\"Collection\":{") +
                                   "\"m_keys\":[\"Days\",\"Name\"],\"m_values\":[{\"Type\":0" + c.data +
                                   "},{\"Type\":2" + c.data + "}]}}]}}");
        SaveManager::Initialize();
        // A value that was never stored is no failure: the migration finishes and removes the old
        // text, but writes no entry for the variable.
        EXPECT_FALSE(PlayerPrefs::HasKey("Collection")) << c.what;
        EXPECT_FALSE(StoredValue(ids::Days).has_value()) << c.what;
        EXPECT_FALSE(StoredValue(ids::Name).has_value()) << c.what;
        // Clearing here leaves only errors raised by the reads themselves to be counted below.
        log->Clear();
        EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 7) << c.what;
        EXPECT_EQ(SaveManager::GetPersistentVariable<std::string>(G(ids::Name)), "Nobody") << c.what;
        EXPECT_EQ(log->Count(LogLevel::Error), 0) << c.what;
    }
}

// The old-save accessors start the store first, like every operation of the store, so they answer
// after the start-up has migrated the old save.
TEST_F(OldSaveMigration, TheOldSaveAccessorsAnswerAfterTheMigration) {
    const std::string old = OldCollection({{"Player", {{"Days", "12"}}}});
    struct Case {
        const char* what;
        std::function<bool()> answersMigrated;
    };
    const std::vector<Case> cases = {
        {"CheckCollection", [] { return !SaveManager::CheckCollection(); }},
        {"OldSavePlayerPref", [] { return SaveManager::OldSavePlayerPref().empty(); }},
        {"OldSaveBackup", [&old] { return SaveManager::OldSaveBackup() == old; }},
    };
    for (const Case& c : cases) {
        // Each accessor gets its own unstarted store; otherwise the first call would start it for
        // the others and hide one that does not.
        Restart();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("Collection", old);
        ASSERT_FALSE(SaveManager::Initialized()) << c.what;
        EXPECT_TRUE(c.answersMigrated()) << c.what;
        EXPECT_TRUE(SaveManager::Initialized()) << c.what;
        EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 12) << c.what;
    }
}

// Were "Collection" left after its values reached the save, the next start would migrate it again
// over the progress made since.
TEST_F(OldSaveMigration, OnAFullDiskTheOldSaveGoesOnlyWithTheFirstWriteBackThatIsStored) {
    const std::string old = OldCollection({{"Player", {{"Days", "12"}}}});
    PlayerPrefs::SetString("Collection", old);
    {
        // Writes fail for as long as this object lives, so the closing brace marks the point where
        // the disk has room again.
        eng::test::FullDisk full;
        SaveManager::Initialize();
        // False means that an old save is still waiting; the end of the test shows true once
        // nothing is left to migrate.
        EXPECT_FALSE(SaveManager::OldSave());
    }
    // One error is expected although both the start-up and the OldSave call met the full disk.
    EXPECT_EQ(log->Count(LogLevel::Error, "The migrated old save could not be stored"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("Collection"), old);
    EXPECT_FALSE(PlayerPrefs::HasKey("OldCollection"));
    // The migrated value is already usable in memory, and the dirty mark makes sure a later
    // write-back stores it.
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 12);
    EXPECT_TRUE(SaveController::IsDirty());

    // Moving the clock on lets the pending write-back run. Once it is stored, the old text is
    // copied and removed.
    AdvanceMs(3000);
    EXPECT_FALSE(SaveController::IsDirty());
    EXPECT_FALSE(PlayerPrefs::HasKey("Collection"));
    EXPECT_EQ(PlayerPrefs::GetString("OldCollection"), old);
    // New progress has to survive the restart. Had "Collection" stayed behind, Days would return
    // to 12.
    SaveManager::SetPersistentVariable<int32_t>(G(ids::Days), 20);
    SaveManager::Serialize();
    Restart();
    EXPECT_EQ(SaveManager::GetPersistentVariable<int32_t>(G(ids::Days)), 20);
    EXPECT_TRUE(SaveManager::OldSave());   // nothing left to migrate
}

TEST_F(OldSaveMigration, PuttingTheOldSaveBackOnAFullDiskKeepsItsCopy) {
    const std::string old = OldCollection({{"Player", {{"Days", "12"}}}});
    PlayerPrefs::SetString("Collection", old);
    SaveManager::Initialize();
    ASSERT_EQ(PlayerPrefs::GetString("OldCollection"), old);
    {
        eng::test::FullDisk full;
        // A failed restore reports false and must not drop the copy, which is then the only place
        // the old text exists.
        EXPECT_FALSE(SaveManager::RestoreOldSave());
    }
    EXPECT_EQ(log->Count(LogLevel::Error, "The old save could not be put back"), 1);
    EXPECT_FALSE(SaveManager::CheckCollection());
    EXPECT_EQ(PlayerPrefs::GetString("OldCollection"), old);
    // With room on the disk the same call succeeds, so a caller can simply repeat it.
    EXPECT_TRUE(SaveManager::RestoreOldSave());
    EXPECT_EQ(PlayerPrefs::GetString("Collection"), old);
}

TEST(OldSaveRecord, ReadsMemberNamesInAnyCaseAndIgnoresOthers) {
    // Upper and lower case are mixed at every level, and "other" and "extra" are unknown members
    // that must not make the read fail.
    const auto read = OldSave::Read(
        "{\"database\":{\"M_KEYS\":[\"A\"],\"m_Values\":[{\"collection\":{\"m_keys\":[\"x\"],\"m_values\":"
        "[{\"type\":3,\"DefaultData\":\"v\",\"IDDATA\":\"g\",\"other\":1}]}}]},\"extra\":true}");
    ASSERT_TRUE(read.has_value());
    // The size is asserted first because indexing an empty vector is undefined and could end the
    // test run.
    ASSERT_EQ(read->DataBase.m_values.size(), 1u);
    const OldSave::MValue2& value = read->DataBase.m_values[0].Collection.m_values[0];
    EXPECT_EQ(value.Type, 3);
    EXPECT_EQ(value.defaultData, "v");
    EXPECT_EQ(value.idData, "g");
}

}  // namespace
}  // namespace bm::test

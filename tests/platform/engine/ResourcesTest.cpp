/*
 * Loads records, JSON documents and text through the static Resources interface and checks what
 * comes back and what is logged. Tests write files into a temporary folder, look them up by path
 * without extension, then compare pointers, contents and the count of captured error lines. The
 * data root, the cache and the record of reported paths outlive a single test, so the fixture
 * points them at its own folder and resets them afterwards. Pointer equality is the proof of
 * caching throughout: the same pointer means a cache hit, a different one a fresh read.
 */
#include "platform/engine/Resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "tests/testmain/TestKit.h"

namespace eng {
namespace resources_test {

// Designer records, read by ADL like the game's own.
struct Creature {
    std::string name;
    int legs = 0;
};
// at() throws when a key is absent or has another type, so a record of another kind fails to load
// instead of yielding a half-filled Creature. Keys not named here are ignored.
void from_json(const Json& j, Creature& c) {
    j.at("name").get_to(c.name);
    j.at("legs").get_to(c.legs);
}

struct Plant {
    std::string species;
};
// Asks for a key that Creature records lack, so each of the two types rejects the other's files.
void from_json(const Json& j, Plant& p) { j.at("species").get_to(p.species); }

}  // namespace resources_test

namespace {

namespace fs = std::filesystem;
using resources_test::Creature;
using resources_test::Plant;
using test::TempDir;

class ResourcesTest : public ::testing::Test {
protected:
    // The old root has to be read before it is replaced, or TearDown would restore the test's own
    // folder. Capture starts last, so the setup itself adds nothing to the counts.
    void SetUp() override {
        previousRoot = Resources::DataRoot();
        root = dir.path() / "data";
        fs::create_directories(root);
        Resources::SetDataRoot(root);
        logs = LogCapture::Start();
    }
    // Unloading drops the cached assets that came from the temporary folder, so the next test
    // cannot be served one under the same path.
    void TearDown() override {
        logs->Stop();
        Resources::UnloadAll();
        Resources::SetDataRoot(previousRoot);
    }
    // Writes a file under the data root (or anywhere, given an absolute path).
    void Put(const fs::path& rel, std::string_view text) {
        // The absolute form lets a test place files beside the data root, as targets for paths
        // that try to climb out of it.
        const fs::path file = rel.is_absolute() ? rel : root / rel;
        test::WriteFile(file, text);
    }

    // The data root is a subfolder of this one, so "../outside" still lands inside the temporary
    // folder, where a test can put a real file.
    TempDir dir{"bm-resources"};
    fs::path root;
    fs::path previousRoot;
    std::shared_ptr<LogCapture> logs;
};

TEST_F(ResourcesTest, RecordLoadsByPathAndIsShared) {
    Put("Beasts/Wolf.json", R"({"name": "Wolf", "legs": 4, "unknown": true})");
    const auto wolf = Resources::Load<Creature>("Beasts/Wolf");
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->name, "Wolf");
    EXPECT_EQ(wolf->legs, 4);
    EXPECT_EQ(Resources::Load<Creature>("Beasts/Wolf"), wolf);
    EXPECT_EQ(Resources::Load<Creature>("Beasts//./Wolf"), wolf);   // one file, one instance
    // Counted before the Plant look-up below, which does log an error. It also shows that the
    // surplus "unknown" key is no fault.
    EXPECT_EQ(logs->Count(LogLevel::Error), 0);

    // Another type on the same path is its own asset.
    EXPECT_EQ(Resources::Load<Plant>("Beasts/Wolf"), nullptr);
    // The failed Plant look-up must leave the Creature entry in the cache.
    EXPECT_EQ(Resources::Load<Creature>("Beasts/Wolf"), wolf);
}

TEST_F(ResourcesTest, UnloadAllGivesFreshInstancesAndKeepsOldOnesAlive) {
    Put("Beasts/Wolf.json", R"({"name": "Wolf", "legs": 4})");
    const auto first = Resources::Load<Creature>("Beasts/Wolf");
    ASSERT_NE(first, nullptr);
    Put("Beasts/Wolf.json", R"({"name": "Wolf II", "legs": 3})");
    EXPECT_EQ(Resources::Load<Creature>("Beasts/Wolf")->name, "Wolf");   // still the cached one
    Resources::UnloadAll();
    const auto second = Resources::Load<Creature>("Beasts/Wolf");
    ASSERT_NE(second, nullptr);
    // The comparison means something because first is still held: its memory cannot be reused for
    // the new instance.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->name, "Wolf II");
    EXPECT_EQ(first->name, "Wolf");
}

TEST_F(ResourcesTest, UnloadingOneAssetRereadsOnlyThatOne) {
    Put("Beasts/Wolf.json", R"({"name": "Wolf", "legs": 4})");
    Put("Beasts/Fox.json", R"({"name": "Fox", "legs": 4})");
    const auto wolf = Resources::Load<Creature>("Beasts/Wolf");
    const auto fox = Resources::Load<Creature>("Beasts/Fox");
    ASSERT_NE(wolf, nullptr);
    ASSERT_NE(fox, nullptr);
    Resources::UnloadAsset(wolf);
    // This object is equal in type but not in the cache, so unloading has to go by identity and
    // must not disturb the Fox entry.
    Resources::UnloadAsset(std::make_shared<Creature>());   // never loaded: nothing happens
    const auto again = Resources::Load<Creature>("Beasts/Wolf");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, wolf);
    EXPECT_EQ(wolf->name, "Wolf");   // the holder keeps its copy
    EXPECT_EQ(Resources::Load<Creature>("Beasts/Fox"), fox);
}

TEST_F(ResourcesTest, NewDataRootDropsTheCache) {
    Put("Beasts/Wolf.json", R"({"name": "Wolf", "legs": 4})");
    Put(dir.path() / "other" / "Beasts" / "Wolf.json", R"({"name": "Other wolf", "legs": 4})");
    // Fills the cache under the first root; without this look-up the test could not tell a dropped
    // cache from one that was never filled.
    ASSERT_EQ(Resources::Load<Creature>("Beasts/Wolf")->name, "Wolf");
    Resources::SetDataRoot(dir.path() / "other");
    ASSERT_NE(Resources::Load<Creature>("Beasts/Wolf"), nullptr);
    EXPECT_EQ(Resources::Load<Creature>("Beasts/Wolf")->name, "Other wolf");
}

// One row of the failure table. An empty file means nothing is written, while a file with empty
// content creates a zero-length one. The path "<absolute>" is replaced at run time, since the
// temporary folder is not known when the table is built.
struct FailureCase {
    const char* name;
    std::string file;      // written under the data root when not empty
    std::string content;
    std::string path;      // what is asked for
    std::string logged;    // a fragment of the error line
};

// Lets GoogleTest print a failing row by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const FailureCase& c) { return os << c.name; }

class ResourcesFailure : public ResourcesTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ResourcesFailure, GivesNothingAndOneErrorNamingThePath) {
    const FailureCase& c = GetParam();
    // A valid Creature outside the root: if an escaping path were followed, the load would
    // succeed, so a null result proves a refusal and not just a missing file.
    Put(dir.path() / "outside.json", R"({"name": "Intruder", "legs": 2})");
    if (!c.file.empty()) Put(c.file, c.content);
    const std::string path = c.path == "<absolute>" ? (dir.path() / "outside").string() : c.path;

    EXPECT_EQ(Resources::Load<Creature>(path), nullptr);
    EXPECT_EQ(logs->Count(LogLevel::Error), 1);
    EXPECT_EQ(logs->Count(LogLevel::Error, "\"" + path + "\""), 1);
    // The total is one, so this fragment and the quoted path above must stand in the same line.
    EXPECT_EQ(logs->Count(LogLevel::Error, c.logged), 1);
    // Looked up again and again (every frame, say): still nothing, and no second line, not even
    // from whoever names the path and reports it through the same door.
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(Resources::Load<Creature>(path), nullptr);
    // False means the path was already reported; the owner's text is dropped, as the unchanged
    // count below confirms.
    EXPECT_FALSE(Resources::ReportOnce(path, "the owner's own line about " + path));
    EXPECT_EQ(logs->Count(LogLevel::Error), 1);

    // Under another data folder the same fault is news again.
    const fs::path other = dir.path() / "other";
    fs::create_directories(other);
    if (!c.file.empty()) Put(other / c.file, c.content);
    // The new root is a sibling of the old one, so "../outside" still names the same existing file
    // and the escape rows fail for the same reason again.
    Resources::SetDataRoot(other);
    EXPECT_EQ(Resources::Load<Creature>(path), nullptr);
    EXPECT_EQ(logs->Count(LogLevel::Error), 2);
}

// A failure is not cached as success: a record put right is found by the next look-up.
TEST_F(ResourcesTest, ARecordPutRightLoadsAfterItsFailure) {
    Put("Beasts/Late.json", "{");
    EXPECT_EQ(Resources::Load<Creature>("Beasts/Late"), nullptr);
    Put("Beasts/Late.json", R"({"name": "Late", "legs": 6})");
    const auto late = Resources::Load<Creature>("Beasts/Late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->legs, 6);
    // Only the broken first read counts; the successful one adds no line.
    EXPECT_EQ(logs->Count(LogLevel::Error), 1);
}

// In FolderNotFile, writing "Beasts.json/x.json" makes a folder called Beasts.json, so the name
// looked up exists but is no file. An empty file counts as malformed, not as missing. The three
// "is not a" rows parse as JSON and fail only in the conversion to Creature.
INSTANTIATE_TEST_SUITE_P(
    Table, ResourcesFailure,
    ::testing::Values(
        FailureCase{"Missing", "", "", "Beasts/Nothing", "no resource"},
        FailureCase{"FolderNotFile", "Beasts.json/x.json", "{}", "Beasts", "no resource"},
        FailureCase{"Malformed", "Beasts/Broken.json", R"({"name": "Wolf", "legs": )", "Beasts/Broken", "not valid JSON"},
        FailureCase{"Empty", "Beasts/Empty.json", "", "Beasts/Empty", "not valid JSON"},
        FailureCase{"AnotherKind", "Flora/Fern.json", R"({"species": "Fern"})", "Flora/Fern", "is not a"},
        FailureCase{"WrongJsonType", "Beasts/List.json", "[1, 2, 3]", "Beasts/List", "is not a"},
        FailureCase{"WrongMemberType", "Beasts/Odd.json", R"({"name": 5, "legs": "four"})", "Beasts/Odd", "is not a"},
        FailureCase{"ParentEscape", "", "", "../outside", "outside the data folder"},
        FailureCase{"NestedEscape", "", "", "Beasts/../../outside", "outside the data folder"},
        FailureCase{"Absolute", "", "", "<absolute>", "outside the data folder"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, WrongKindLineNamesTheType) {
    Put("Flora/Fern.json", R"({"species": "Fern"})");
    EXPECT_EQ(Resources::Load<Creature>("Flora/Fern"), nullptr);
    EXPECT_EQ(logs->Count(LogLevel::Error, "Creature"), 1);
    // A failure as one type does not block the same path for another.
    ASSERT_NE(Resources::Load<Plant>("Flora/Fern"), nullptr);
    EXPECT_EQ(Resources::Load<Plant>("Flora/Fern")->species, "Fern");
}

TEST_F(ResourcesTest, JsonDocumentsAreCachedAndFailuresLogged) {
    Put("SaveManager/CollectionsNew.json", R"({"collections": [{"name": "User"}]})");
    const auto doc = Resources::LoadJson("SaveManager/CollectionsNew");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ((*doc)["collections"][0]["name"], "User");
    // Same pointer, so the parsed document is shared and not read again.
    EXPECT_EQ(Resources::LoadJson("SaveManager/CollectionsNew"), doc);

    Put("SaveManager/Broken.json", "{");
    EXPECT_EQ(Resources::LoadJson("SaveManager/Broken"), nullptr);
    EXPECT_EQ(Resources::LoadJson("SaveManager/Absent"), nullptr);
    EXPECT_EQ(Resources::LoadJson("../outside"), nullptr);
    EXPECT_EQ(logs->Count(LogLevel::Error, "\"SaveManager/Broken\""), 1);
    EXPECT_EQ(logs->Count(LogLevel::Error, "\"SaveManager/Absent\""), 1);
    EXPECT_EQ(logs->Count(LogLevel::Error, "\"../outside\""), 1);
}

TEST_F(ResourcesTest, TextPrefersTheTxtFileThenTheBareName) {
    Put("Texts/Credits.txt", "from the txt file\n");
    Put("Texts/Credits", "from the bare file");
    Put("Texts/GameVersion", "0.1.0");
    // Exists for real, so the empty result for "../secret" further down is a refusal.
    Put(dir.path() / "secret.txt", "outside");

    // Both files exist and the .txt one wins. Its final newline comes back untouched.
    EXPECT_EQ(Resources::LoadText("Texts/Credits"), "from the txt file\n");
    EXPECT_EQ(Resources::LoadText("Texts/GameVersion"), "0.1.0");
    EXPECT_EQ(logs->Count(LogLevel::Error), 0);

    EXPECT_EQ(Resources::LoadText("Texts/Absent"), std::nullopt);
    EXPECT_EQ(logs->Count(LogLevel::Error, "\"Texts/Absent\""), 1);
    EXPECT_EQ(Resources::LoadText("../secret"), std::nullopt);
    EXPECT_EQ(logs->Count(LogLevel::Error, "\"../secret\""), 1);
}

TEST_F(ResourcesTest, FolderLoadsInBytewisePathOrder) {
    Put("Herd/b.json", R"({"name": "b", "legs": 1})");
    Put("Herd/B.json", R"({"name": "B", "legs": 1})");
    Put("Herd/a.json", R"({"name": "a", "legs": 1})");
    Put("Herd/a/z.json", R"({"name": "a/z", "legs": 1})");
    Put("Herd/a-b.json", R"({"name": "a-b", "legs": 1})");
    Put("Herd/_x.json", R"({"name": "_x", "legs": 1})");
    // Unlike Load, which logs an error for a record of the wrong kind, LoadAll only skips it, so a
    // folder may mix kinds.
    Put("Herd/fern.json", R"({"species": "Fern"})");   // another kind: passed over quietly
    Put("Herd/notes.txt", "not a record");
    Put("Herd/broken.json", "{");
    Put("Elsewhere/c.json", R"({"name": "c", "legs": 1})");
    // A root spelled with a trailing slash must still give the same cache slots as Load.
    Resources::SetDataRoot(root.string() + "/");

    const auto herd = Resources::LoadAll<Creature>("Herd");
    std::vector<std::string> names;
    for (const auto& c : herd) names.push_back(c->name);
    // Bytes decide: 'B' (0x42) < '_' (0x5F) < 'a' (0x61) < 'b'. The extension takes no part: "a"
    // precedes "a-b" as its prefix, whereas "a-b.json" would precede "a.json" because '-' (0x2D)
    // is below '.' (0x2E). "a-b" precedes "a/z" because '/' is 0x2F.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "_x", "a", "a-b", "a/z", "b"}));
    EXPECT_EQ(logs->Count(LogLevel::Error), 1);
    EXPECT_EQ(logs->Count(LogLevel::Error, "\"Herd/broken\""), 1);

    ASSERT_EQ(herd.size(), 6u);
    // Index 4 is "a/z" in the order above; a nested file shares its slot with a direct Load.
    EXPECT_EQ(Resources::Load<Creature>("Herd/a/z"), herd[4]);
    EXPECT_EQ(Resources::LoadAll<Creature>("Herd/")[0], herd[0]);
    EXPECT_EQ(Resources::LoadAll<Plant>("Herd").size(), 1u);
}

TEST_F(ResourcesTest, FolderThatIsNotThereIsEmptyAndEscapesAreRefused) {
    Put(dir.path() / "outside" / "c.json", R"({"name": "c", "legs": 1})");
    EXPECT_TRUE(Resources::LoadAll<Creature>("Nowhere").empty());
    EXPECT_EQ(logs->Count(LogLevel::Error), 0);
    // The folder exists and holds a valid record, so emptiness here comes from the refusal, which
    // is logged, unlike a folder that is simply absent.
    EXPECT_TRUE(Resources::LoadAll<Creature>("../outside").empty());
    EXPECT_EQ(logs->Count(LogLevel::Error, "\"../outside\""), 1);
}

TEST_F(ResourcesTest, ThreadsLoadingTogetherShareOneInstance) {
    for (int i = 0; i < 20; ++i)
        Put("Crowd/c" + std::to_string(i) + ".json", R"({"name": "c", "legs": )" + std::to_string(i) + "}");
    constexpr int Threads = 6;
    // Sized before the threads start, and each thread appends only to its own inner vector, so the
    // test needs no lock of its own.
    std::vector<std::vector<std::shared_ptr<Creature>>> seen(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&seen, t] {
            // All threads ask for the records in the same order, which makes them likely to meet
            // on one that is not cached yet.
            for (int i = 0; i < 20; ++i) seen[t].push_back(Resources::Load<Creature>("Crowd/c" + std::to_string(i)));
        });
    // Joining comes before the results are read, and a thread still joinable when destroyed would
    // end the program.
    for (auto& th : threads) th.join();
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(seen[0][i], nullptr);
        EXPECT_EQ(seen[0][i]->legs, i);
        // Thread 0 serves as the reference; a record built twice would show up as a differing
        // pointer.
        for (int t = 1; t < Threads; ++t) EXPECT_EQ(seen[t][i], seen[0][i]) << "thread " << t << " record " << i;
    }
}

}  // namespace
}  // namespace eng

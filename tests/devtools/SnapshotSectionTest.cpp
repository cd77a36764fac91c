/*
 * Drives the snapshot section of the cheat menu through its widgets and checks the list, the
 * buttons, the notices and the manager's store behind them. The fixture writes its own variable
 * definitions and a cut-down popup template, starts the cheat service with the tools open, and
 * leaves it to the test to add snapshots and then call Show. The selection and the last comparison
 * are static members of the section, while the snapshots and settings belong to CheatsManager. A
 * second fixture adds a loopback server with canned answers for downloads and uploads, where
 * replies arrive as the engine is stepped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CheatsServerSupport.h"
#include "DevtoolsTestSupport.h"
#include "devtools/CheatsManager.h"
#include "devtools/DevtoolsTemplateTypes.h"
#include "devtools/cheatmenu/SnapshotCheatsUISection.h"
#include "framework/save/SaveManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/services/Http.h"
#include "platform/ui/Clipboard.h"
#include "tests/testmain/HttpTestKit.h"

namespace {

using bm::CheatsManager;
using bm::SnapShot;
using bm::SnapShotType;
using bm::SnapshotCheatsUISection;
using bm::SnapshotUIElement;

constexpr const char* SoftId = "7b1f0c52-4a8e-4d3b-9c61-2e5f8a9d0b14";     // "Currencies:SoftCurrency", int, 0
constexpr const char* TicketsId = "c2d4e6f8-1a3b-4c5d-8e7f-90a1b2c3d4e5";  // "Currencies:Tickets", int, 5

// The snapshot section of the game's cheat menu template, with the snapshot tools open, on a save
// of three variables.
class SnapshotSection : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        // Fields that the three definitions share; define adds the rest to a copy of them.
        const nlohmann::json variable = {{"owner", 2}, {"description", ""}};
        auto define = [&](const char* id, const char* name, const char* collection, int type, const char* def) {
            nlohmann::json v = variable;
            v.update({{"idVariable", id}, {"nameVariable", name}, {"nameCollection", collection}, {"idType", type},
                      {"defaultValue", def}});
            return v;
        };
        // Type 0 is used for the int variables and 2 for the string one, with defaults given as
        // text. The defaults matter to the comparison tests, since one stands in for a variable
        // that the earlier snapshot lacks.
        const nlohmann::json definitions = {
            {"initialDate", 0},
            {"Variables",
             {define(devtest::NameId, "Name", "Player", 2, "nobody"), define(SoftId, "SoftCurrency", "Currencies", 0, "0"),
              define(TicketsId, "Tickets", "Currencies", 0, "5")}}};
        const std::filesystem::path data = folder.path() / "data";
        eng::test::WriteFile(data / "SaveManager/CollectionsNew.json", definitions.dump());
        std::filesystem::create_directories(data / "Popups");
        std::filesystem::copy(std::filesystem::path(BM_TEST_DATA_DIR) / "Popups/CheatMenu", data / "Popups/CheatMenu",
                              std::filesystem::copy_options::recursive);
        WriteSectionTemplate(data);
        // Drops resources cached so far, so that the files just written are the ones loaded.
        eng::Resources::UnloadAll();
        // Comes before the template is instantiated, as the section and its rows are component
        // types that the template names.
        bm::RegisterDevtoolsTemplateTypes();

        CheatsManager::ResetForTests();
        // Stored before Init runs in the next line, because the snapshot tools open at start-up or
        // not at all.
        eng::PlayerPrefs::SetString(CheatsManager::CheatUsesKey, R"({"ñwarblequip":1})");
        eng::GameObject::Create("Cheats")->AddComponent<CheatsManager>()->Init();
        // Capture starts once the manager is up, so the log check in Show covers the test's own
        // steps and the template.
        shown.Start();
    }
    void TearDown() override {
        shown.Stop();
        CheatsManager::ResetForTests();
        DevWorld::TearDown();
        // The cached templates came from this test's folder and must not reach the next test.
        eng::Resources::UnloadAll();
    }
    // The popup's snapshot section alone, at the same paths as in the popup.
    static void WriteSectionTemplate(const std::filesystem::path& data) {
        std::ifstream in(std::filesystem::path(BM_TEST_DATA_DIR) / "Popups/CheatsPopup.json");
        const nlohmann::json popup = nlohmann::json::parse(in);
        nlohmann::json section;
        // Finds the section by name, so its position among the panel's children does not matter.
        for (const nlohmann::json& child : popup["children"][0]["children"])
            if (child["name"] == "SnapshotsSection") section = child;
        // Switched on here so that the section is enabled as soon as it is instantiated.
        section["active"] = true;
        const nlohmann::json wrapper = {{"name", "Popup"}, {"children", {{{"name", "Panel"}, {"children", {section}}}}}};
        eng::test::WriteFile(data / "Popups/SnapshotsOnly.json", wrapper.dump());
    }
    // Tests add their snapshots before this call, so that the section lists them as it comes up. A
    // warning or error logged up to this point fails the test, which catches a template that does
    // not bind cleanly.
    void Show() {
        const auto asset = eng::Resources::Load<eng::Template>("Popups/SnapshotsOnly");
        ASSERT_NE(asset, nullptr);
        section = eng::Instantiate(*asset)->GetComponentInChildren<SnapshotCheatsUISection>(true);
        ASSERT_NE(section, nullptr);
        for (const eng::LogEntry& entry : shown.log->Entries())
            EXPECT_TRUE(entry.level != eng::LogLevel::Warning && entry.level != eng::LogLevel::Error) << entry.text;
    }
    // The counter is static and runs on for the whole process, so two records made here do not
    // share a file name. An idServer of -1 marks a snapshot that is not on the server.
    static SnapShot Entry(const std::string& name, SnapShotType type, int32_t idServer = -1) {
        static int next = 0;
        SnapShot s;
        s.file = "Snapshot_test_" + std::to_string(++next);
        s.name = name;
        s.type = type;
        s.idServer = idServer;
        return s;
    }
    // Passes the data and the record to the manager's store, as a snapshot from elsewhere would
    // arrive. The default "[]" is enough for tests that do not look into the data.
    static void Add(const SnapShot& s, const std::string& json = "[]") {
        ASSERT_TRUE(CheatsManager::Store()->AddExternalSnapshot(json, s).has_value());
    }
    // Reads the titles from the current rows in display order, so the result reflects sorting,
    // filters and kinds.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (SnapshotUIElement* row : section->Rows()) names.push_back(row->title->text);
        return names;
    }
    // Rows are found by the title shown, so a test needs distinct names. A missing name is
    // recorded as a failure and gives null.
    SnapshotUIElement* Row(const std::string& name) const {
        for (SnapshotUIElement* row : section->Rows())
            if (row->title->text == name) return row;
        ADD_FAILURE() << "no row " << name;
        return nullptr;
    }
    // Works the row's own toggle, so the section hears of the change the way it does in use.
    void Select(const std::string& name, bool on = true) { Row(name)->selected->SetIsOn(on); }
    // Looks at the object's own switch and not at the state of its parents.
    static bool Shown(const eng::Ref<eng::Button>& b) { return b->gameObject()->ActiveSelf(); }
    static bool Shown(const eng::Ref<eng::GameObject>& o) { return o->ActiveSelf(); }
    // A hidden notice reads as empty, so text left from an earlier message does not pass for a
    // current one.
    std::string NoticeText() const { return section->Warning->Showing() ? section->Warning->message->text : ""; }

    SnapshotCheatsUISection* section = nullptr;
    devtest::UiAndLog shown;
};

TEST_F(SnapshotSection, ListsInTheOrderAddedAndSortReversesOnceHoweverOftenShown) {
    Add(Entry("auto", SnapShotType::time));
    Add(Entry("local", SnapShotType::demand));
    Add(Entry("shared", SnapShotType::online, 3));
    Show();
    // 31 has the five lowest bits set, the mask with no kind switched off.
    EXPECT_EQ(section->SortType(), 31);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"auto", "local", "shared"}));
    EXPECT_EQ(section->totalSnapshots->text, "Snapshots: 3");
    EXPECT_EQ(Row("shared")->type->text, "Downloaded");
    EXPECT_EQ(Row("shared")->idInServer->text, "3");
    // The mark follows the server number: 3 switches it on, -1 leaves it off.
    EXPECT_TRUE(Row("shared")->InServer->enabled());
    EXPECT_FALSE(Row("local")->InServer->enabled());

    // Hiding and showing the section must not attach the sort handler a second time. Two handlers
    // would reverse the list twice on one press and leave the order as it was.
    section->Disable();
    section->Enable();
    ASSERT_TRUE(section->sort->Press());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"shared", "local", "auto"}));
    EXPECT_EQ(section->sort->gameObject()->transform().localScale.y, 1.f);
}

TEST_F(SnapshotSection, TheKindTogglesMakeTheMask) {
    Add(Entry("auto", SnapShotType::time));
    Add(Entry("local", SnapShotType::demand));
    Add(Entry("imported", SnapShotType::backup));
    Show();
    section->demandToggle->SetIsOn(false);
    // The demand kind is worth 4, so switching it off gives 31 - 4 = 27.
    EXPECT_EQ(section->SortType(), 27);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"auto", "imported"}));
    section->backupToggle->SetIsOn(false);
    // The backup kind is worth 16, which leaves 27 - 16 = 11.
    EXPECT_EQ(section->SortType(), 11);
    section->demandToggle->SetIsOn(true);
    section->backupToggle->SetIsOn(true);
    EXPECT_EQ(section->SortType(), 31);
    // The rows come back in the order they were added, whatever order the toggles were worked in.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"auto", "local", "imported"}));
}

TEST_F(SnapshotSection, TheNameFilterIsCaseSensitiveAndImportantOnlyKeepsTheMarked) {
    // The capital S is what keeps this name out of the filter text "shop".
    SnapShot marked = Entry("Shop night", SnapShotType::demand);
    marked.important = true;
    Add(Entry("shop day", SnapShotType::demand));
    Add(marked);
    Show();
    section->filter->SetText("shop");
    EXPECT_EQ(Listed(), std::vector<std::string>{"shop day"});
    // Cleared first, so that the next listing depends on the important mark alone.
    section->filter->SetText("");
    section->important->SetIsOn(true);
    EXPECT_EQ(Listed(), std::vector<std::string>{"Shop night"});
    EXPECT_EQ(section->totalSnapshots->text, "Snapshots: 1");   // the marked one does not count
}

// Walks the selection from none to three and back, and checks which buttons are offered at each
// stage. The count decides between the two button groups, and the server number decides whether an
// upload is offered.
TEST_F(SnapshotSection, TheSelectionDecidesWhatCanBeDone) {
    Add(Entry("uploaded", SnapShotType::demand, 12));
    Add(Entry("second", SnapShotType::demand));
    Add(Entry("third", SnapShotType::demand));
    Show();
    EXPECT_FALSE(Shown(section->ElementButtons));
    EXPECT_TRUE(Shown(section->UploadButtons));

    Select("uploaded");
    EXPECT_TRUE(Shown(section->ElementButtons));
    EXPECT_FALSE(Shown(section->UploadButtons));
    EXPECT_TRUE(Shown(section->copyToClipboard));
    EXPECT_TRUE(Shown(section->load));
    // This one already has server number 12, so it is not offered for upload although it is the
    // single selection.
    EXPECT_FALSE(Shown(section->upload));

    // Two snapshots can be compared with each other, so copying stays available, while loading
    // needs a single one.
    Select("second");
    EXPECT_TRUE(Shown(section->copyToClipboard));
    EXPECT_FALSE(Shown(section->load));
    EXPECT_FALSE(Shown(section->upload));

    // A comparison takes two states, so a third selection takes the copy button away.
    Select("third");
    EXPECT_FALSE(Shown(section->copyToClipboard));
    EXPECT_FALSE(Shown(section->load));

    // Leaves "second" as the one selected, whose idServer is -1.
    Select("uploaded", false);
    Select("third", false);
    EXPECT_TRUE(Shown(section->upload));   // one local snapshot can go up
    Select("second", false);
    EXPECT_FALSE(Shown(section->ElementButtons));
    EXPECT_TRUE(Shown(section->UploadButtons));
}

TEST_F(SnapshotSection, ASelectionOutlivesAListing) {
    Add(Entry("first", SnapShotType::demand));
    Add(Entry("second", SnapShotType::demand));
    Show();
    Select("second");
    // Sorting lists the rows anew, so the checks below look them up again by name. The selection
    // itself is kept in the static selectedSnapshots.
    ASSERT_TRUE(section->sort->Press());
    EXPECT_TRUE(Row("second")->selected->isOn());
    EXPECT_FALSE(Row("first")->selected->isOn());
    EXPECT_EQ(SnapshotCheatsUISection::selectedSnapshots.size(), 1u);
}

TEST_F(SnapshotSection, ComparingWithTheSaveCopiesTheChangedVariable) {
    bm::SaveManager::SetPersistentVariable<int>(SoftId, 10);
    Show();
    ASSERT_TRUE(section->snapshotNow->Press());
    ASSERT_EQ(Listed().size(), 1u);
    bm::SaveManager::SetPersistentVariable<int>(SoftId, 25);
    ASSERT_TRUE(bm::SaveManager::Serialize());

    // With one snapshot selected, the other side is the current save: val1 is the snapshot's 10
    // and val2 the save's 25.
    Select(Listed()[0]);
    ASSERT_TRUE(section->copyToClipboard->Press());
    // The text is compared whole, so the order of the keys and both "included" marks are part of
    // the expected format.
    EXPECT_EQ(eng::Clipboard::Text(),
              std::string(R"([{"collection":"Currencies","variables":[{"idVar":")") + SoftId +
                  R"(","name":"SoftCurrency","val1":"10","val2":"25","overValue":null,"included":true}],"GroupIncluded":true}])");
    EXPECT_EQ(NoticeText(), "Copied to clipboard");
    // The label is the button's first child. This notice has nothing to decline, so the other
    // button stays hidden.
    EXPECT_EQ(section->Warning->yes->gameObject()->GetChild(0)->GetComponent<eng::Text>()->text, "OK");
    EXPECT_FALSE(section->Warning->no->gameObject()->ActiveSelf());
}

TEST_F(SnapshotSection, AVariableOnlyInTheLaterStateCountsAgainstItsDefault) {
    bm::SaveManager::SetPersistentVariable<int>(SoftId, 10);
    Show();
    ASSERT_TRUE(section->snapshotNow->Press());
    // Tickets had not been set when the first snapshot was taken, so just the second one holds a
    // value for it.
    bm::SaveManager::SetPersistentVariable<int>(TicketsId, 7);
    bm::SaveManager::SetPersistentVariable<std::string>(devtest::NameId, "nobody");   // its default: no change
    ASSERT_TRUE(section->snapshotNow->Press());
    ASSERT_EQ(Listed().size(), 2u);

    Select(Listed()[1]);   // the later one first: it is the earlier state
    Select(Listed()[0]);
    ASSERT_TRUE(section->copyToClipboard->Press());
    // Here the first state has Tickets and the second lacks it. A variable missing from the second
    // state is not reported, so the result is empty.
    ASSERT_EQ(SnapshotCheatsUISection::PartialSnapshot.size(), 0u) << eng::Clipboard::Text();

    // Both are unselected and picked again the other way round, because the order of selection
    // decides which state counts as the earlier one.
    Select(Listed()[1], false);
    Select(Listed()[0], false);
    Select(Listed()[0]);
    Select(Listed()[1]);
    ASSERT_TRUE(section->copyToClipboard->Press());
    ASSERT_EQ(SnapshotCheatsUISection::PartialSnapshot.size(), 1u) << eng::Clipboard::Text();
    const bm::snapComparison& group = SnapshotCheatsUISection::PartialSnapshot[0];
    EXPECT_EQ(group.collection, "Currencies");
    ASSERT_EQ(group.variables.size(), 1u);
    EXPECT_EQ(group.variables[0].name, "Tickets");
    // The earlier snapshot has no Tickets, so the defined default of 5 stands in for it against
    // the 7 of the later one. The player name was set to "nobody", equal to its default, and so
    // adds no second group.
    EXPECT_EQ(group.variables[0].val1, "5");
    EXPECT_EQ(group.variables[0].val2, "7");
}

TEST_F(SnapshotSection, ASnapshotWhoseFileIsGoneCopiesNothing) {
    Add(Entry("gone", SnapShotType::demand));
    Show();
    // Deletes the data file without telling the manager, so the record stays listed and can still
    // be selected.
    std::filesystem::remove(*CheatsManager::SnapshotFile(CheatsManager::GetAllSnapShots()[0].file));
    // A known text on the clipboard shows whether the failed copy wrote anything.
    eng::Clipboard::SetText("before");
    Select("gone");
    ASSERT_TRUE(section->copyToClipboard->Press());
    EXPECT_EQ(eng::Clipboard::Text(), "before");
    EXPECT_EQ(NoticeText(), "The snapshot's file is missing; nothing was copied");
}

TEST_F(SnapshotSection, TimedSnapshotsPauseWhileItShows) {
    Show();
    EXPECT_TRUE(CheatsManager::disableSnapShotsTimer);
    section->Disable();
    // The flag is static, so leaving it set would keep timed snapshots paused after the section is
    // gone.
    EXPECT_FALSE(CheatsManager::disableSnapShotsTimer);
}

struct SettingCase {
    const char* name;
    bool period;   // else the limit
    const char* typed;
    // The value the manager must hold afterwards, whether or not the typed text was accepted.
    int32_t stored;
};
void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

// Joins the section fixture with the table below, so a row of the table gets a freshly built
// section.
class SnapshotSettings : public SnapshotSection, public ::testing::WithParamInterface<SettingCase> {};

// The starting values of 60 and 40 differ from the accepted results, so a rejected text can be
// told from a stored one: "ten" and the empty text must leave 60, and "x" must leave 40.
TEST_P(SnapshotSettings, StoreOnlyWhatReadsAndStaysSound) {
    CheatsManager::SetTimeToSnapshot(60);
    CheatsManager::SetMaxSnapShots(40);
    Show();
    EXPECT_EQ(section->autoSnapshotTime->text, "60");
    EXPECT_EQ(section->maxSnapshotsNumber->text, "40");
    (GetParam().period ? section->autoSnapshotTime : section->maxSnapshotsNumber)->SetText(GetParam().typed);
    EXPECT_EQ(GetParam().period ? CheatsManager::TimeToSnapshot() : CheatsManager::MaxSnapShots(), GetParam().stored);
}

// The two settings have different floors. A period may be 0, which turns it off, so "-5" becomes
// 0; the limit is at least 1, so "0" and "-2" both become 1.
INSTANTIATE_TEST_SUITE_P(Table, SnapshotSettings,
                         ::testing::Values(SettingCase{"Period", true, "120", 120}, SettingCase{"PeriodOff", true, "0", 0},
                                           SettingCase{"PeriodBelowZeroIsOff", true, "-5", 0},
                                           SettingCase{"PeriodNotANumber", true, "ten", 60},
                                           SettingCase{"PeriodEmptyWhileTyping", true, "", 60},
                                           SettingCase{"Limit", false, "3", 3},
                                           SettingCase{"LimitAtLeastOne", false, "0", 1},
                                           SettingCase{"LimitNegative", false, "-2", 1},
                                           SettingCase{"LimitNotANumber", false, "x", 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapshotSection, DeletingRemovesEverySelectedSnapshotAndItsFile) {
    Add(Entry("keep", SnapShotType::demand));
    Add(Entry("drop one", SnapShotType::demand));
    Add(Entry("drop two", SnapShotType::demand));
    Show();
    // Index 1 is "drop one", in the order added. The name is read now because the record is gone
    // after the deletion.
    const std::string file = CheatsManager::GetAllSnapShots()[1].file;
    Select("drop one");
    Select("drop two");
    ASSERT_TRUE(section->deleteButton->Press());
    EXPECT_EQ(Listed(), std::vector<std::string>{"keep"});
    ASSERT_EQ(CheatsManager::GetAllSnapShots().size(), 1u);
    // SnapshotFile still gives a path for a snapshot that has been deleted, so the check is on the
    // disk and not on the record.
    EXPECT_FALSE(std::filesystem::exists(*CheatsManager::SnapshotFile(file)));
    EXPECT_EQ(section->totalSnapshots->text, "Snapshots: 1");
    // Entries left in the selection would refer to snapshots that no longer exist and keep the
    // wrong buttons up.
    EXPECT_TRUE(SnapshotCheatsUISection::selectedSnapshots.empty());
    EXPECT_TRUE(Shown(section->UploadButtons));
}

TEST_F(SnapshotSection, ARowEditsItsNameAndDescriptionIntoTheStore) {
    Add(Entry("old", SnapShotType::demand));
    Show();
    // This pointer is used to the end of the test, which relies on Save updating the row in place
    // and not listing the rows anew.
    SnapshotUIElement* row = Row("old");
    // The row is itself a button: one click opens its panel and selects it.
    ASSERT_TRUE(row->gameObject()->GetComponent<eng::Button>()->Press());
    EXPECT_TRUE(row->Panel->ActiveSelf());
    EXPECT_TRUE(row->selected->isOn());
    ASSERT_TRUE(row->Edit->Press());
    row->titleEditor->SetText("before the shop");
    row->descriptionEditor->SetText("full stock");
    ASSERT_TRUE(row->Save->Press());
    EXPECT_EQ(row->title->text, "before the shop");
    EXPECT_FALSE(row->titleEditor->gameObject()->ActiveSelf());
    EXPECT_EQ(CheatsManager::GetAllSnapShots()[0].name, "before the shop");
    EXPECT_EQ(CheatsManager::GetAllSnapShots()[0].description, "full stock");

    // A second click on the open row closes it and unselects it.
    ASSERT_TRUE(row->gameObject()->GetComponent<eng::Button>()->Press());
    EXPECT_FALSE(row->Panel->ActiveSelf());
    EXPECT_FALSE(row->selected->isOn());
    EXPECT_TRUE(Shown(section->UploadButtons));
}

// The section against the cheats server: a loopback HTTPS server of the test authority.
class SnapshotSectionOnTheServer : public SnapshotSection {
protected:
    // The base set-up comes first, because the server is made in the folder of the test.
    void SetUp() override {
        SnapshotSection::SetUp();
        server = &cheatsServer.Make(folder.path());
        // The handlers read answer when a request arrives, so a test can set it after this set-up
        // has run.
        server->Post("/api/v2/cheats/game/snapshots",
                     [this](const httplib::Request&, httplib::Response& r) { r.set_content(answer, "application/json"); });
        // The digits are the snapshot number; the reply is the same whichever number is asked for.
        server->Get(R"(/api/v2/cheats/game/snapshots/(\d+))",
                    [this](const httplib::Request&, httplib::Response& r) { r.set_content(answer, "application/json"); });
        ASSERT_TRUE(cheatsServer.Start()) << server->Error();
    }
    void TearDown() override {
        // The server is stopped first, while the fixture that its handlers capture is still set
        // up.
        cheatsServer.Stop();
        SnapshotSection::TearDown();
        eng::Http::ResetForTests();
    }
    // A reply reaches the section while the engine is being stepped, so this steps until the
    // notice shows the wanted text. The result goes into an ASSERT, which ends a test whose notice
    // does not come.
    bool NoticeComes(const std::string& text) {
        return eng::test::StepUntilAnswered(*engine, [&] { return NoticeText() == text; });
    }

    devtest::CheatsTestServer cheatsServer;
    // Refers to the server that cheatsServer made and is not deleted here.
    devbackend::LoopbackServer* server = nullptr;
    std::string answer;
};

TEST_F(SnapshotSectionOnTheServer, ASecondDownloadOfTheSameNumberNamesTheLocalCopy) {
    // The data in the reply is a real backup of the save, and 12 is the number that the second
    // press has to recognise.
    answer = nlohmann::json{{"success", 1},
                            {"bundle",
                             {{"idSnapshot", 12},
                              {"name", "Shop filled"},
                              {"device", {{"description", "Pixel"}, {"OS", "Android"}}},
                              {"creationTime", "2024-05-01 13:45:12.0000000"},
                              {"json", bm::SaveManager::MakeBackup()}}}}
                 .dump();
    Show();
    section->idToDownload->SetText("12");
    ASSERT_TRUE(section->download->Press());
    // Checked before the engine is stepped, so the progress notice goes up during the press
    // itself. It has no confirm button while the download runs.
    EXPECT_EQ(NoticeText(), "Downloading...");
    EXPECT_FALSE(section->Warning->yes->gameObject()->ActiveSelf());
    ASSERT_TRUE(NoticeComes("The snapshot was downloaded successfully"));
    EXPECT_EQ(Listed(), std::vector<std::string>{"Shop filled"});

    ASSERT_TRUE(section->download->Press());
    // The field still holds 12. The local copy is recognised by its server number, and the notice
    // gives the name it has in the list.
    EXPECT_EQ(NoticeText(), "The snapshot 12 already exist with the name Shop filled");
    // Half a second of stepping gives a second request time to arrive, so a count of 1 shows that
    // none was sent.
    engine->StepFor(0.5);
    EXPECT_EQ(server->RequestsTo("/api/v2/cheats/game/snapshots/").size(), 1u);
}

TEST_F(SnapshotSectionOnTheServer, AnUploadedSnapshotGetsItsNumberAndTheImportantMark) {
    // The snapshot takes over insertId as its server number, which is why 9 turns up in the
    // notice, the store and the row.
    answer = R"({"success":1,"insertId":9})";
    Add(Entry("mine", SnapShotType::demand));
    Show();
    Select("mine");
    ASSERT_TRUE(section->upload->Press());
    EXPECT_EQ(NoticeText(), "Uploading...");
    ASSERT_TRUE(NoticeComes("The snapshot was uploaded successfully\nSnapshot server ID: 9"));
    EXPECT_EQ(CheatsManager::GetAllSnapShots()[0].idServer, 9);
    // Entry leaves this mark unset, so it comes from the upload.
    EXPECT_TRUE(CheatsManager::GetAllSnapShots()[0].important);
    EXPECT_EQ(Row("mine")->idInServer->text, "9");
    EXPECT_TRUE(Row("mine")->important->isOn());
    EXPECT_TRUE(SnapshotCheatsUISection::selectedSnapshots.empty());
}

struct UploadFault {
    const char* name;
    devbackend::Fault fault;
};
void PrintTo(const UploadFault& f, std::ostream* os) { *os << f.name; }

class SnapshotUploadFailures : public SnapshotSectionOnTheServer, public ::testing::WithParamInterface<UploadFault> {};

// A failed upload has to replace the progress notice, drop the selection and leave the record as
// it was, whatever kind of failure it is.
TEST_P(SnapshotUploadFailures, ClearTheProgressAndKeepTheSnapshotLocal) {
    answer = R"({"success":1,"insertId":9})";
    // The late reply takes 1500 ms. That is past the 400 ms limit but within the 2000 ms one, so
    // the shorter limit is what has to end the wait.
    eng::Http::SetLimits({std::chrono::milliseconds(2000), std::chrono::milliseconds(400)});
    // Set on the upload's own path, so the section meets the fault in place of the good answer
    // above.
    server->SetFault("/api/v2/cheats/game/snapshots", GetParam().fault);
    Add(Entry("mine", SnapShotType::demand));
    Show();
    Select("mine");
    ASSERT_TRUE(section->upload->Press());
    ASSERT_TRUE(NoticeComes("Failed to upload snapshot"));
    // The number and the mark may change only once an upload has gone through; a number set here
    // would stop the snapshot from being offered for upload again.
    EXPECT_EQ(CheatsManager::GetAllSnapShots()[0].idServer, -1);
    EXPECT_FALSE(CheatsManager::GetAllSnapShots()[0].important);
    EXPECT_TRUE(SnapshotCheatsUISection::selectedSnapshots.empty());
    EXPECT_TRUE(Shown(section->UploadButtons));
}

// Status500 sends a body that reads as a success, so the status code alone has to make the upload
// fail.
INSTANTIATE_TEST_SUITE_P(Table, SnapshotUploadFailures,
                         ::testing::Values(UploadFault{"Status500", devbackend::Fault::Status(500, R"({"success":1,"insertId":9})")},
                                           UploadFault{"Malformed", devbackend::Fault::Malformed()},
                                           UploadFault{"Late", devbackend::Fault::Delay(std::chrono::milliseconds(1500))}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapshotSectionOnTheServer, AnUploadThatCannotGoOutSaysSoAtOnce) {
    CheatsManager::UseServer("");
    Add(Entry("mine", SnapShotType::demand));
    Show();
    Select("mine");
    ASSERT_TRUE(section->upload->Press());
    // The engine is not stepped between the press and this check, so the failure has to be
    // reported within the press.
    EXPECT_EQ(NoticeText(), "Failed to upload snapshot");
    EXPECT_EQ(CheatsManager::GetAllSnapShots()[0].idServer, -1);
}

}  // namespace

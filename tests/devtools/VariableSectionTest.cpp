/*
 * Drives the variable-editing panel of the cheat menu without a screen: a fixture writes a
 * definitions file with four collections into the test's folder, builds the panel's object tree by
 * hand, and then types, ticks and presses through it. Edits land first in the static lists of
 * PendingVariables and reach the save through the save button, so the tests read both places.
 * Those lists, the save manager and the resource cache are shared by the whole process, which is
 * why the fixture resets them. A derived fixture plays the phone's date and time pickers for the
 * one date row, and a table at the end checks the conversion of edited text with no panel at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "devtools/DevtoolsTemplateTypes.h"
#include "devtools/cheatmenu/GodModeVarsCheatsUISection.h"
#include "framework/clock/NTimeManager.h"
#include "framework/save/SaveController.h"
#include "framework/save/SaveManager.h"
#include "framework/save/VariableBase.h"
#include "platform/core/Guid.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/NativePickers.h"
#include "tests/devtools/DevtoolsTestSupport.h"

namespace {

using bm::GodModeVarsCheatsUISection;
using bm::PendingVariables;
using bm::VariableUIElement;

// Rows and pending entries are compared with these as plain strings, so the text must match the
// form the panel holds, letter case and dashes included. The endings group them by collection: a1
// is in Hidden, b1 to b4 are in A, c1 and c2 in B.
constexpr const char* SecretId = "00000000-0000-0000-0000-0000000000a1";
constexpr const char* CoinsId = "00000000-0000-0000-0000-0000000000b1";
constexpr const char* TitleId = "00000000-0000-0000-0000-0000000000b2";
constexpr const char* WhenId = "00000000-0000-0000-0000-0000000000b3";
constexpr const char* BrokenId = "00000000-0000-0000-0000-0000000000b4";
constexpr const char* LevelId = "00000000-0000-0000-0000-0000000000c1";
constexpr const char* SoundId = "00000000-0000-0000-0000-0000000000c2";

// Builds one entry of the definitions file. The type is stored as a number; the fixture passes 0
// for an Int, 2 for a String, 3 for a Bool and 4 for a DateTime. The default travels as text
// whatever the type.
nlohmann::json Variable(const std::string& id, const std::string& name, const std::string& collection, int type, const std::string& def) {
    return {{"idVariable", id}, {"nameVariable", name}, {"nameCollection", collection}, {"owner", 2},
            {"idType", type}, {"defaultValue", def}, {"description", name + " of " + collection}};
}

// Collections "Hidden" (first, never listed), "A" (an Int, a String, a DateTime and an Int whose
// stored text is broken), "B" (an Int and a Bool) and "Many" (40 texts).
class VariableSection : public devtest::DevWorld {
protected:
    // The order matters: definitions and row templates go to disk before the caches are dropped,
    // so that the next read finds them, and the panel's fields are filled before its object is
    // activated.
    void SetUp() override {
        DevWorld::SetUp();
        nlohmann::json variables = nlohmann::json::array(
            {Variable(SecretId, "Secret", "Hidden", 0, "1"), Variable(CoinsId, "Coins", "A", 0, "10"),
             Variable(TitleId, "Title", "A", 2, "hello"), Variable(WhenId, "When", "A", 4, "2024-03-05 14:07:30.250"),
             Variable(BrokenId, "Broken", "A", 0, "3"), Variable(LevelId, "Level", "B", 0, "1"), Variable(SoundId, "Sound", "B", 3, "False")});
        // Forty matches are well above the fifteen rows a search may show, so the test of that
        // limit really sees the list cut.
        for (int i = 0; i < 40; ++i) {
            char id[40];
            // The prefix has 34 characters and %02d adds two, 00 to 39, which makes the 36 of a
            // Guid text; with the closing zero that fits the buffer. A hundred or more items would
            // need a third digit and break the form.
            std::snprintf(id, sizeof id, "00000000-0000-0000-0000-0000000001%02d", i);
            variables.push_back(Variable(id, "item" + std::to_string(i), "Many", 2, ""));
        }
        nlohmann::json collections = nlohmann::json::array();
        // This order fixes the collection indexes. Hidden is 0 and is left out of the listing, A
        // is 1, the number OnCollection is later compared with.
        for (const char* name : {"Hidden", "A", "B", "Many"}) collections.push_back({{"nameCollection", name}, {"description", ""}});
        const nlohmann::json definitions = {{"initialDate", 0}, {"Variables", variables}, {"Collections", {{"Collections", collections}}}};
        eng::test::WriteFile(folder.path() / "data/SaveManager/CollectionsNew.json", definitions.dump());
        std::filesystem::create_directories(folder.path() / "data/Popups/CheatMenu");
        // The row templates are the ones from the test data, and the helpers below depend on their
        // layout: in a collection row child 0 holds the name and child 1 the mark for pending
        // edits.
        for (const char* row : {"VariableRow", "CollectionRow"})
            std::filesystem::copy_file(std::filesystem::path(BM_TEST_DATA_DIR) / "Popups/CheatMenu" / (std::string(row) + ".json"),
                                       folder.path() / "data/Popups/CheatMenu" / (std::string(row) + ".json"));
        // Forgets what an earlier test loaded, so the files just written are the ones read. The
        // template types are registered before a row is made from a template, and the static
        // pending lists would otherwise bring in edits from another test.
        bm::SaveManager::ResetForTests();
        eng::Resources::UnloadAll();
        bm::RegisterDevtoolsTemplateTypes();
        PendingVariables::ClearAll();
        // Puts a word under an Int by writing straight to the save, past the check that the save
        // button applies. The default in the definitions stays 3.
        Store(BrokenId, "three");

        eng::GameObject* object = eng::GameObject::Create("VarsSection");
        // Inactive while the fields are assigned, so the component does not start up with half of
        // them unset. Activating it at the end of the set-up is what lists the collections.
        object->SetActive(false);
        section = object->AddComponent<GodModeVarsCheatsUISection>();
        section->filterText = eng::GameObject::Create("Filter", object)->AddComponent<eng::InputField>();
        section->filterClear = eng::GameObject::Create("FilterClear", object)->AddComponent<eng::Button>();
        eng::GameObject* back = eng::GameObject::Create("Return", object);
        eng::GameObject::Create("Label", back)->AddComponent<eng::Text>();
        section->returnFromCollection = back->AddComponent<eng::Button>();
        section->variablesContent = eng::GameObject::Create("Variables", object);
        // Save and cancel hang under this object, so hiding it hides both. The tests read its
        // active state to learn whether the panel offers anything to save.
        section->FootButtons = eng::GameObject::Create("Foot", object);
        section->save = eng::GameObject::Create("Save", section->FootButtons.Get())->AddComponent<eng::Button>();
        section->cancel = eng::GameObject::Create("Cancel", section->FootButtons.Get())->AddComponent<eng::Button>();
        section->collectionPrefab = eng::LazyTemplate("Popups/CheatMenu/CollectionRow");
        section->variablePrefab = eng::LazyTemplate("Popups/CheatMenu/VariableRow");
        object->SetActive(true);
    }
    void TearDown() override {
        PendingVariables::ClearAll();
        eng::Resources::UnloadAll();
        DevWorld::TearDown();
    }
    // Writes without a type check and without a pending entry, so a test can plant any text. The
    // parsed id is dereferenced unchecked, so pass a well-formed one.
    static void Store(const char* id, const std::string& text) { bm::SaveManager::SaveScritableFile()->SetVariableValue(*eng::Guid::Parse(id), text); }
    // Tells what has reached the save manager, whereas PendingVariables tells what has been typed
    // and not yet saved.
    static std::string Stored(const char* id) { return bm::SaveManager::GetPersistentVariableBase(*eng::Guid::Parse(id))->Value(); }
    // Gives the rows from top to bottom as a tester reads them. A row with a VariableUIElement is
    // a variable and gives its title, such as "Coins (10)"; one without it is a collection, whose
    // name is the text of child 0.
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (eng::GameObject* row : section->Rows()) {
            if (auto* v = row->GetComponent<VariableUIElement>()) labels.push_back(v->title->text);
            else labels.push_back(row->GetChild(0)->GetComponent<eng::Text>()->text);
        }
        return labels;
    }
    // For use while the collections are listed, as it reads child 0 of the rows as a text. Gives
    // null for a name that is not there; Marked and Open dereference the result unchecked, so
    // return to the list before calling them.
    eng::GameObject* CollectionRow(const std::string& name) const {
        for (eng::GameObject* row : section->Rows())
            if (row->GetChild(0)->GetComponent<eng::Text>()->text == name) return row;
        return nullptr;
    }
    bool Marked(const std::string& name) const { return CollectionRow(name)->GetChild(1)->ActiveSelf(); }
    // ASSERT_TRUE leaves this helper, not the calling test: a press that fails is recorded and the
    // test runs on with the old listing.
    void Open(const std::string& name) { ASSERT_TRUE(CollectionRow(name)->GetComponent<eng::Button>()->Press()); }
    // Searches by id because a title changes with the value. Rows are destroyed when the listing
    // changes, so fetch the pointer again after returning, saving, cancelling or opening a
    // collection. Null means the variable is not listed now.
    VariableUIElement* Row(const char* id) const {
        for (eng::GameObject* row : section->Rows())
            if (auto* v = row->GetComponent<VariableUIElement>(); v != nullptr && v->idVariable == id) return v;
        return nullptr;
    }

    GodModeVarsCheatsUISection* section = nullptr;
};

// Searching from the list of collections also reaches the variables of Hidden. Letter case does
// not count, as "secr" finds Secret, and the title gets its collection in front because the rows
// may come from different ones.
TEST_F(VariableSection, ListsAllButTheFirstCollectionWhoseVariablesASearchStillFinds) {
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "B", "Many"}));
    section->filterText->SetText("secr");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Hidden:Secret (1)"}));
    section->filterText->SetText("");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "B", "Many"}));
}

// All 40 items match, so the 15 rows are the work of the limit, and they start with the first
// variable in definition order.
TEST_F(VariableSection, ASearchShowsAtMostFifteenRows) {
    section->filterText->SetText("item");
    EXPECT_EQ(section->Rows().size(), 15u);
    EXPECT_EQ(section->Rows()[0]->GetComponent<VariableUIElement>()->title->text, "Many:item0 ()");
    // Within an open collection the search looks at its own variables only.
    section->filterText->SetText("");
    Open("A");
    // The match is on the name alone. Title holds "hello" and its description reads "Title of A",
    // both with an o, yet it is not found; Coins and Broken are. Sound in B has an o too and stays
    // out because A is open.
    section->filterText->SetText("o");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Coins (10)", "Broken (three)"}));
}

// The id and value lists run in parallel, one index for one variable. The second edit must replace
// the value at the index of the first: two entries would leave it open whether 5 or 7 is written.
TEST_F(VariableSection, OneVariableEditedTwiceIsOnePendingChange) {
    Open("A");
    EXPECT_FALSE(section->FootButtons->ActiveSelf());
    Row(CoinsId)->NoBoolValue->SetText("5");
    Row(CoinsId)->NoBoolValue->SetText("7");
    EXPECT_EQ(PendingVariables::variablesToSaveID, (std::vector<std::string>{CoinsId}));
    EXPECT_EQ(PendingVariables::variablesToSaveValue, (std::vector<std::string>{"7"}));
    EXPECT_TRUE(Row(CoinsId)->selected->isOn());
    EXPECT_TRUE(section->FootButtons->ActiveSelf());
}

// Save takes the edits of the open collection. Coins and Title are written, while Level keeps its
// default 1 in the save and its 4 among the pending edits. With nothing refused the panel goes
// back to the list of collections, where B still carries its mark.
TEST_F(VariableSection, SavingInOneCollectionWritesOnlyItsChanges) {
    Open("B");
    Row(LevelId)->NoBoolValue->SetText("4");
    section->returnFromCollection->Press();
    Open("A");
    Row(CoinsId)->NoBoolValue->SetText("99");
    Row(TitleId)->NoBoolValue->SetText("two words");
    section->save->Press();
    EXPECT_EQ(Stored(CoinsId), "99");
    EXPECT_EQ(Stored(TitleId), "two words");
    EXPECT_EQ(Stored(LevelId), "1");
    EXPECT_EQ(PendingVariables::collectionID, (std::vector<std::string>{"B"}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "B", "Many"}));
    EXPECT_FALSE(Marked("A"));
    EXPECT_TRUE(Marked("B"));
    // B's edit is still shown, ticked, when B is opened.
    Open("B");
    EXPECT_EQ(Row(LevelId)->NoBoolValue->text, "4");
    EXPECT_TRUE(Row(LevelId)->selected->isOn());
}

// The tick is the undo of one row and can be used while the row has an edit. Taking it off puts
// the stored 10 back into the field, and that change of text must not count as a new edit, which
// the empty pending list proves.
TEST_F(VariableSection, UntickingARowRestoresItsValueAndDropsTheChange) {
    Open("A");
    VariableUIElement* coins = Row(CoinsId);
    coins->NoBoolValue->SetText("42");
    ASSERT_TRUE(coins->SelectedInteractable());
    coins->selected->SetIsOn(false);
    EXPECT_EQ(coins->NoBoolValue->text, "10");
    EXPECT_FALSE(coins->SelectedInteractable());
    EXPECT_TRUE(PendingVariables::variablesToSaveID.empty());
    section->returnFromCollection->Press();
    EXPECT_FALSE(Marked("A"));
    EXPECT_FALSE(section->FootButtons->ActiveSelf());
}

// The row splits the stored date into parts without leading zeros: 2024-03-05 14:07:30.250 becomes
// 2024-3-5, 14:7, 30 and 250. Changing one part joins all of them into the pending text, still
// unpadded. Saving is the step that pads it and writes seven digits of fraction.
TEST_F(VariableSection, ADateEditedInItsPartsIsSavedInTheFullForm) {
    Open("A");
    VariableUIElement* when = Row(WhenId);
    EXPECT_EQ(when->dateText->text, "2024-3-5");
    EXPECT_EQ(when->timeText->text, "14:7");
    when->seconds->SetText("31");
    EXPECT_EQ(PendingVariables::Value(WhenId), "2024-3-5 14:7:31.250");
    section->save->Press();
    EXPECT_EQ(Stored(WhenId), "2024-03-05 14:07:31.2500000");
}

// The edits are checked one by one, so a refused one does not hold back the others: "fine" is
// written, "abc" is not. The refusal also keeps the panel from returning to the list, so the
// tester still has the row to correct.
TEST_F(VariableSection, LettersForAnIntAreRefusedAndStayPending) {
    Open("A");
    Row(CoinsId)->NoBoolValue->SetText("abc");   // set by code, as a paste does
    Row(TitleId)->NoBoolValue->SetText("fine");
    section->save->Press();
    EXPECT_EQ(Stored(CoinsId), "10");
    EXPECT_EQ(Stored(TitleId), "fine");
    EXPECT_EQ(PendingVariables::variablesToSaveID, (std::vector<std::string>{CoinsId}));
    // The collection stays open with the refused row.
    EXPECT_EQ(section->OnCollection, 1);
    ASSERT_NE(Row(CoinsId), nullptr);
    EXPECT_EQ(Row(CoinsId)->NoBoolValue->text, "abc");
}

// The set-up stored "three" under this Int. The row must fall back to the raw text instead of
// stopping the listing, so the count has to include all four variables of A.
TEST_F(VariableSection, AnUnreadableStoredValueIsListedAsItsTextAndTheListingGoesOn) {
    Open("A");
    ASSERT_EQ(section->Rows().size(), 4u);
    EXPECT_EQ(Row(BrokenId)->NoBoolValue->text, "three");
    EXPECT_EQ(Row(BrokenId)->title->text, "Broken (three)");
}

// What cancel drops depends on what is listed. With A open the edit of Coins goes and the panel
// returns to the list; pressed again there, it drops the edit left in B as well. Neither press
// writes to the save.
TEST_F(VariableSection, CancelDropsTheOpenCollectionsChangesOnly) {
    Open("B");
    Row(LevelId)->NoBoolValue->SetText("4");
    section->returnFromCollection->Press();
    Open("A");
    Row(CoinsId)->NoBoolValue->SetText("5");
    section->cancel->Press();
    EXPECT_EQ(PendingVariables::collectionID, (std::vector<std::string>{"B"}));
    section->cancel->Press();   // from the list of collections: everything
    EXPECT_FALSE(PendingVariables::Any());
    EXPECT_EQ(Stored(LevelId), "1");
}

// Clearing ends the search but does not leave the collection: from the list it goes back to the
// list, from within A to A's four rows with OnCollection still 1. The button is there while a
// search is on and hides itself afterwards.
TEST_F(VariableSection, TheClearButtonGoesBackToWhatWasListedBeforeTheSearch) {
    section->filterText->SetText("item");
    ASSERT_TRUE(section->filterClear->gameObject()->ActiveSelf());
    ASSERT_TRUE(section->filterClear->Press());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "B", "Many"}));
    EXPECT_EQ(section->filterText->text, "");
    EXPECT_FALSE(section->filterClear->gameObject()->ActiveSelf());
    Open("A");
    section->filterText->SetText("o");
    ASSERT_EQ(section->Rows().size(), 2u);
    ASSERT_TRUE(section->filterClear->Press());
    // The title of a date has no value in brackets, unlike the titles of texts and numbers.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Coins (10)", "Title (hello)", "When", "Broken (three)"}));
    EXPECT_EQ(section->OnCollection, 1);
}

// A Bool shows a toggle in place of the text field, and its pending text is "True" or "False".
// Unlike a text row, it does not get its stored value back when the tick is taken off; just the
// pending change goes.
TEST_F(VariableSection, AFlagRowIsPendingAsTrueOrFalseAndKeepsItsTickWhenUnmarked) {
    Open("B");
    VariableUIElement* sound = Row(SoundId);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->Bool->ActiveSelf());
    EXPECT_FALSE(sound->NoBool->ActiveSelf());
    EXPECT_FALSE(sound->BoolValue->isOn());
    EXPECT_FALSE(sound->BoolDefValue->isOn());
    sound->BoolValue->SetIsOn(true);
    EXPECT_EQ(PendingVariables::Value(SoundId), "True");
    sound->selected->SetIsOn(false);
    EXPECT_FALSE(PendingVariables::Any());
    EXPECT_TRUE(sound->BoolValue->isOn());   // the editor shows what it shows
    // The toggle still stands at true although nothing is pending, so it is switched off and on
    // again to make a fresh edit of it.
    sound->BoolValue->SetIsOn(false);
    sound->BoolValue->SetIsOn(true);
    section->save->Press();
    EXPECT_EQ(Stored(SoundId), "True");
}

// The date row of collection "A" ("2024-03-05 14:07:30.250") with the phone's pickers headless.
class DateRow : public VariableSection {
protected:
    // The row exists while A is open, hence the fetch after Open. A fatal failure in SetUp makes
    // googletest skip the test body, so no test runs with a null row.
    void SetUp() override {
        VariableSection::SetUp();
        eng::NativePickers::Set(pickers);
        Open("A");
        when = Row(WhenId);
        ASSERT_NE(when, nullptr);
    }
    // The pickers are set for the whole process, so they are taken out again before the world
    // goes.
    void TearDown() override {
        eng::NativePickers::Set(nullptr);
        VariableSection::TearDown();
    }
    // The row's own button opens its option panel, where the copy and paste buttons are.
    eng::Button* PanelButton(VariableUIElement* row, const char* name) {
        // The row's button is pressed just when the panel is closed, so a second request for an
        // open panel leaves it alone. EXPECT_TRUE is used because the ASSERT macros need a
        // function that returns void.
        if (!row->Panel->ActiveSelf()) {
            EXPECT_TRUE(row->gameObject()->GetComponent<eng::Button>()->Press());
        }
        // Hidden buttons are found too, since the active state is not looked at. Null means that
        // the panel has no child of this name.
        for (eng::GameObject* child : row->Panel->Children())
            if (child->name == name) return child->GetComponent<eng::Button>();
        return nullptr;
    }
    // Date, time, seconds and milliseconds, in this order. They are read through `when`, which
    // must be fetched again once the rows have been rebuilt.
    std::vector<std::string> Shown() const {
        return {when->dateText->text, when->timeText->text, when->seconds->text, when->milliseconds->text};
    }

    // The test holds on to the pickers it installs, so that it can act as the phone: see what was
    // opened, report a pick, close.
    std::shared_ptr<eng::HeadlessPickers> pickers = std::make_shared<eng::HeadlessPickers>();
    VariableUIElement* when = nullptr;
};

// One pick with its outcome: `shown` has the four parts in the order of Shown, `saved` the text in
// the save afterwards. For a time the third number has no use and stays 0.
struct PickerCase {
    const char* name;
    bool date;        // the date button, else the time button
    int a, b, c;      // the value picked: year, month, day or hour, minute
    std::vector<std::string> shown;
    const char* saved;
};
// Googletest finds this overload and prints the name in a failure message instead of the raw
// bytes.
void PrintTo(const PickerCase& c, std::ostream* os) { *os << c.name; }
class Pickers : public DateRow, public ::testing::WithParamInterface<PickerCase> {};

// Follows a pick all the way from the button to the save. The picker must open at the row's own
// value, and the parts it does not set must survive: picking 9:5 keeps 2024-3-5 and 30.250, which
// gives 2024-03-05 09:05:30.2500000.
TEST_P(Pickers, OpenAtTheShownValueAndThePickIsSavedInTheFullForm) {
    const PickerCase& c = GetParam();
    ASSERT_TRUE((c.date ? when->dateButton : when->timeButton)->Press());
    const auto open = pickers->Open();
    ASSERT_TRUE(open.has_value());
    if (c.date) {
        EXPECT_EQ(open->kind, eng::HeadlessPickers::Kind::Date);
        EXPECT_EQ((std::vector<int>{open->a, open->b, open->c}), (std::vector<int>{2024, 3, 5}));
        ASSERT_TRUE(pickers->PickDate(c.a, c.b, c.c));
    } else {
        EXPECT_EQ(open->kind, eng::HeadlessPickers::Kind::Time);
        EXPECT_EQ((std::vector<int>{open->a, open->b}), (std::vector<int>{14, 7}));
        ASSERT_TRUE(pickers->PickTime(c.a, c.b));
    }
    Frames(1);   // a phone answers between frames
    ASSERT_TRUE(pickers->Close());
    Frames(1);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_TRUE(when->selected->isOn());
    EXPECT_TRUE(section->FootButtons->ActiveSelf());
    section->save->Press();
    EXPECT_EQ(Stored(WhenId), c.saved);
}

// LeapDay is a day that February 2024 has and 2023 lacks. Midnight makes sure that a pick of 0 and
// 0 is taken as a time and not as no pick.
INSTANTIATE_TEST_SUITE_P(
    DateAndTime, Pickers,
    ::testing::Values(PickerCase{"AnotherDay", true, 2025, 2, 28, {"2025-2-28", "14:7", "30", "250"}, "2025-02-28 14:07:30.2500000"},
                      PickerCase{"LeapDay", true, 2024, 2, 29, {"2024-2-29", "14:7", "30", "250"}, "2024-02-29 14:07:30.2500000"},
                      PickerCase{"Morning", false, 9, 5, 0, {"2024-3-5", "9:5", "30", "250"}, "2024-03-05 09:05:30.2500000"},
                      PickerCase{"Midnight", false, 0, 0, 0, {"2024-3-5", "0:0", "30", "250"}, "2024-03-05 00:00:30.2500000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening a picker at the row's value and closing it again must not count as an edit, or a mere
// look would leave a pending change. Both buttons are tried, hence the two openings.
TEST_F(DateRow, ClosingAPickerWithoutAPickChangesNothing) {
    for (eng::Button* button : {when->dateButton.Get(), when->timeButton.Get()}) {
        ASSERT_TRUE(button->Press());
        ASSERT_TRUE(pickers->Close());
        Frames(1);
    }
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2024-3-5", "14:7", "30", "250"}));
    EXPECT_FALSE(PendingVariables::Any());
    EXPECT_FALSE(when->selected->isOn());
    EXPECT_FALSE(section->FootButtons->ActiveSelf());
    EXPECT_EQ(pickers->Opened(), 2);
    // No day the calendar lacks is ever reported.
    ASSERT_TRUE(when->dateButton->Press());
    EXPECT_FALSE(pickers->PickDate(2023, 2, 29));
    EXPECT_FALSE(pickers->PickTime(10, 0));   // a date picker is up
    Frames(1);
    EXPECT_FALSE(PendingVariables::Any());
}

// A picker can report several days before it closes. Each one replaces the same pending entry, so
// 1 April gives way to 31 December while the time keeps its unpadded 14:7.
TEST_F(DateRow, EveryReportedDayRewritesTheLabelAsOnePendingChange) {
    ASSERT_TRUE(when->dateButton->Press());
    ASSERT_TRUE(pickers->PickDate(2024, 4, 1));
    Frames(1);
    ASSERT_TRUE(pickers->PickDate(2024, 12, 31));
    Frames(1);
    EXPECT_EQ(when->dateText->text, "2024-12-31");
    EXPECT_EQ(PendingVariables::variablesToSaveID, (std::vector<std::string>{WhenId}));
    EXPECT_EQ(PendingVariables::variablesToSaveValue, (std::vector<std::string>{"2024-12-31 14:7:30.250"}));
    // The row shows its edit again, ticked, when the collection is opened again.
    section->returnFromCollection->Press();
    Open("A");
    EXPECT_EQ(Row(WhenId)->dateText->text, "2024-12-31");
    EXPECT_TRUE(Row(WhenId)->selected->isOn());
}

// The answer can come after the row is gone. The picker is still up and accepts the time, but the
// pick must reach neither the pending lists nor the save. After the return `when` points to a
// destroyed row and must not be used.
TEST_F(DateRow, APickForARowThatIsGoneChangesNothing) {
    ASSERT_TRUE(when->timeButton->Press());
    section->returnFromCollection->Press();   // the rows are destroyed with the picker up
    Frames(1);
    ASSERT_TRUE(pickers->PickTime(8, 0));
    Frames(1);
    EXPECT_FALSE(PendingVariables::Any());
    EXPECT_EQ(Stored(WhenId), "2024-03-05 14:07:30.250");
}

// "someday" gives the picker no date to open at, so it falls back to the current day of
// NTimeManager. The collection is opened anew because the rows on show were built from the old
// text.
TEST_F(DateRow, AnUnreadableDateOpensThePickerAtTheGameDay) {
    Store(WhenId, "someday");
    section->returnFromCollection->Press();
    Open("A");
    ASSERT_TRUE(Row(WhenId)->dateButton->Press());
    ASSERT_TRUE(pickers->Open().has_value());
    const eng::DateTime today = bm::NTimeManager::CurrentTime();
    EXPECT_EQ((std::vector<int>{pickers->Open()->a, pickers->Open()->b, pickers->Open()->c}),
              (std::vector<int>{today.Year(), today.Month(), today.Day()}));
}

// In the short form the digits after the point are a number of milliseconds, not a fraction. 25 is
// copied as .25, must come back as 25 and not 250, and is saved as .0250000. Reading it as a
// fraction would turn 25 ms into a quarter of a second.
TEST_F(DateRow, TheDateCopiedIsTheDatePastedToTheMillisecond) {
    when->milliseconds->SetText("25");
    ASSERT_TRUE(PanelButton(when, "CopyDate")->Press());
    EXPECT_EQ(eng::Clipboard::Text(), "2024-3-5 14:7:30.25");
    section->cancel->Press();   // back to the list; the edit is dropped
    Open("A");
    when = Row(WhenId);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2024-3-5", "14:7", "30", "250"}));
    ASSERT_TRUE(PanelButton(when, "PasteDate")->Press());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2024-3-5", "14:7", "30", "25"}));
    EXPECT_EQ(PendingVariables::Value(WhenId), "2024-3-5 14:7:30.25");
    section->save->Press();
    EXPECT_EQ(Stored(WhenId), "2024-03-05 14:07:30.0250000");
}

TEST_F(DateRow, ThePasteReadsTheSavesFullFormAndLeavesTheRowForAnythingElse) {
    eng::Clipboard::SetText("someday");
    ASSERT_TRUE(PanelButton(when, "PasteDate")->Press());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2024-3-5", "14:7", "30", "250"}));
    EXPECT_FALSE(PendingVariables::Any());
    // Seven digits are the save's form and are read as a fraction: 9990000 stands for 999
    // milliseconds.
    eng::Clipboard::SetText("2023-12-31 23:59:59.9990000");
    ASSERT_TRUE(PanelButton(when, "PasteDate")->Press());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2023-12-31", "23:59", "59", "999"}));
    EXPECT_TRUE(when->selected->isOn());
}

TEST_F(DateRow, TheOptionPanelOffersWhatTheRowsEditorTakes) {
    auto shown = [this](VariableUIElement* row) {
        std::vector<std::string> names;
        // Called for its effect of opening the panel. The button it returns is not needed, and on
        // a date row it is a hidden one.
        PanelButton(row, "Copy");   // opens the panel
        for (eng::GameObject* child : row->Panel->Children())
            if (child->ActiveSelf()) names.push_back(child->name);
        return names;
    };
    EXPECT_EQ(shown(when), (std::vector<std::string>{"CopyDate", "PasteDate"}));
    EXPECT_EQ(shown(Row(CoinsId)), (std::vector<std::string>{"Copy", "Paste", "CopyDefault"}));
    // One panel is open at a time.
    EXPECT_FALSE(when->Panel->ActiveSelf());
}

// The rows share one clipboard, so the 10 copied from an Int can be pasted into a String, where it
// becomes an edit like a typed one. Copying leaves the source row without a tick.
TEST_F(DateRow, NumbersAndTextsAreCopiedAndPastedThroughTheClipboard) {
    VariableUIElement* coins = Row(CoinsId);
    VariableUIElement* title = Row(TitleId);
    ASSERT_TRUE(PanelButton(title, "CopyDefault")->Press());
    EXPECT_EQ(eng::Clipboard::Text(), "hello");
    ASSERT_TRUE(PanelButton(coins, "Copy")->Press());
    EXPECT_EQ(eng::Clipboard::Text(), "10");
    ASSERT_TRUE(PanelButton(title, "Paste")->Press());
    EXPECT_EQ(title->NoBoolValue->text, "10");
    EXPECT_EQ(PendingVariables::Value(TitleId), "10");
    EXPECT_FALSE(coins->selected->isOn());
}

// `kept` is the text that may go into the save; nullopt means that the edit is refused.
struct TextCase {
    const char* name;
    bm::PersistentTypeData::TypeData type;
    const char* text;
    std::optional<std::string> kept;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
class EditedText : public ::testing::TestWithParam<TextCase> {};
TEST_P(EditedText, IsCheckedAgainstItsType) { EXPECT_EQ(bm::CheckedVariableText(GetParam().type, GetParam().text), GetParam().kept); }
using T = bm::PersistentTypeData::TypeData;
// Accepted text is brought into the save's form, not just passed on: " 12" loses its space, "true"
// becomes "True", a date is padded. 30 February is refused although its parts are numbers. For
// Null the text has to parse as JSON, so "{a" is refused.
INSTANTIATE_TEST_SUITE_P(Types, EditedText,
                         ::testing::Values(TextCase{"Int", T::Int, " 12", "12"}, TextCase{"IntLetters", T::Int, "1a", std::nullopt},
                                           TextCase{"Float", T::Float, "1.5", "1.5"}, TextCase{"Bool", T::Bool, "true", "True"},
                                           TextCase{"Date", T::DateTime, "2024-3-5 14:7:30.250", "2024-03-05 14:07:30.2500000"},
                                           TextCase{"DateNot", T::DateTime, "soon", std::nullopt},
                                           TextCase{"DateNoDay", T::DateTime, "2024-2-30 1:2:3.4", std::nullopt},
                                           TextCase{"Record", T::Null, "{\"a\":1}", "{\"a\":1}"},
                                           TextCase{"RecordNot", T::Null, "{a", std::nullopt}, TextCase{"Text", T::String, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

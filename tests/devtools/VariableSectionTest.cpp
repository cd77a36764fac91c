#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devtools/DevtoolsTemplateTypes.h"
#include "devtools/cheatmenu/GodModeVarsCheatsUISection.h"
#include "framework/save/SaveController.h"
#include "framework/save/SaveManager.h"
#include "framework/save/VariableBase.h"
#include "platform/core/Guid.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "tests/devtools/DevtoolsTestSupport.h"

namespace {

using bm::GodModeVarsCheatsUISection;
using bm::PendingVariables;
using bm::VariableUIElement;

constexpr const char* SecretId = "00000000-0000-0000-0000-0000000000a1";
constexpr const char* CoinsId = "00000000-0000-0000-0000-0000000000b1";
constexpr const char* TitleId = "00000000-0000-0000-0000-0000000000b2";
constexpr const char* WhenId = "00000000-0000-0000-0000-0000000000b3";
constexpr const char* BrokenId = "00000000-0000-0000-0000-0000000000b4";
constexpr const char* LevelId = "00000000-0000-0000-0000-0000000000c1";

nlohmann::json Variable(const std::string& id, const std::string& name, const std::string& collection, int type, const std::string& def) {
    return {{"idVariable", id}, {"nameVariable", name}, {"nameCollection", collection}, {"owner", 2},
            {"idType", type}, {"defaultValue", def}, {"description", name + " of " + collection}};
}

// Collections "Hidden" (first, never listed), "A" (an Int, a String, a DateTime and an Int whose
// stored text is broken), "B" (an Int) and "Many" (40 texts).
class VariableSection : public devtest::DevWorld {
protected:
    void SetUp() override {
        DevWorld::SetUp();
        nlohmann::json variables = nlohmann::json::array(
            {Variable(SecretId, "Secret", "Hidden", 0, "1"), Variable(CoinsId, "Coins", "A", 0, "10"),
             Variable(TitleId, "Title", "A", 2, "hello"), Variable(WhenId, "When", "A", 4, "2024-03-05 14:07:30.250"),
             Variable(BrokenId, "Broken", "A", 0, "3"), Variable(LevelId, "Level", "B", 0, "1")});
        for (int i = 0; i < 40; ++i) {
            char id[40];
            std::snprintf(id, sizeof id, "00000000-0000-0000-0000-0000000001%02d", i);
            variables.push_back(Variable(id, "item" + std::to_string(i), "Many", 2, ""));
        }
        nlohmann::json collections = nlohmann::json::array();
        for (const char* name : {"Hidden", "A", "B", "Many"}) collections.push_back({{"nameCollection", name}, {"description", ""}});
        const nlohmann::json definitions = {{"initialDate", 0}, {"Variables", variables}, {"Collections", {{"Collections", collections}}}};
        eng::test::WriteFile(folder.path() / "data/SaveManager/CollectionsNew.json", definitions.dump());
        std::filesystem::create_directories(folder.path() / "data/Popups/CheatMenu");
        for (const char* row : {"VariableRow", "CollectionRow"})
            std::filesystem::copy_file(std::filesystem::path(BM_TEST_DATA_DIR) / "Popups/CheatMenu" / (std::string(row) + ".json"),
                                       folder.path() / "data/Popups/CheatMenu" / (std::string(row) + ".json"));
        bm::SaveManager::ResetForTests();
        eng::Resources::UnloadAll();
        bm::RegisterDevtoolsTemplateTypes();
        PendingVariables::ClearAll();
        Store(BrokenId, "three");

        eng::GameObject* object = eng::GameObject::Create("VarsSection");
        object->SetActive(false);
        section = object->AddComponent<GodModeVarsCheatsUISection>();
        section->filterText = eng::GameObject::Create("Filter", object)->AddComponent<eng::InputField>();
        section->filterClear = eng::GameObject::Create("FilterClear", object)->AddComponent<eng::Button>();
        eng::GameObject* back = eng::GameObject::Create("Return", object);
        eng::GameObject::Create("Label", back)->AddComponent<eng::Text>();
        section->returnFromCollection = back->AddComponent<eng::Button>();
        section->variablesContent = eng::GameObject::Create("Variables", object);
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
    static void Store(const char* id, const std::string& text) { bm::SaveManager::SaveScritableFile()->SetVariableValue(*eng::Guid::Parse(id), text); }
    static std::string Stored(const char* id) { return bm::SaveManager::GetPersistentVariableBase(*eng::Guid::Parse(id))->Value(); }
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (eng::GameObject* row : section->Rows()) {
            if (auto* v = row->GetComponent<VariableUIElement>()) labels.push_back(v->title->text);
            else labels.push_back(row->GetChild(0)->GetComponent<eng::Text>()->text);
        }
        return labels;
    }
    eng::GameObject* CollectionRow(const std::string& name) const {
        for (eng::GameObject* row : section->Rows())
            if (row->GetChild(0)->GetComponent<eng::Text>()->text == name) return row;
        return nullptr;
    }
    bool Marked(const std::string& name) const { return CollectionRow(name)->GetChild(1)->ActiveSelf(); }
    void Open(const std::string& name) { ASSERT_TRUE(CollectionRow(name)->GetComponent<eng::Button>()->Press()); }
    VariableUIElement* Row(const char* id) const {
        for (eng::GameObject* row : section->Rows())
            if (auto* v = row->GetComponent<VariableUIElement>(); v != nullptr && v->idVariable == id) return v;
        return nullptr;
    }

    GodModeVarsCheatsUISection* section = nullptr;
};

TEST_F(VariableSection, ListsAllButTheFirstCollectionWhoseVariablesASearchStillFinds) {
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "B", "Many"}));
    section->filterText->SetText("secr");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Hidden:Secret (1)"}));
    section->filterText->SetText("");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "B", "Many"}));
}

TEST_F(VariableSection, ASearchShowsAtMostFifteenRows) {
    section->filterText->SetText("item");
    EXPECT_EQ(section->Rows().size(), 15u);
    EXPECT_EQ(section->Rows()[0]->GetComponent<VariableUIElement>()->title->text, "Many:item0 ()");
    // Within an open collection the search looks at its own variables only.
    section->filterText->SetText("");
    Open("A");
    section->filterText->SetText("o");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Coins (10)", "Broken (three)"}));
}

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

TEST_F(VariableSection, AnUnreadableStoredValueIsListedAsItsTextAndTheListingGoesOn) {
    Open("A");
    ASSERT_EQ(section->Rows().size(), 4u);
    EXPECT_EQ(Row(BrokenId)->NoBoolValue->text, "three");
    EXPECT_EQ(Row(BrokenId)->title->text, "Broken (three)");
}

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

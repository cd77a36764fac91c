/*
 * Pins the rules of the save definitions: how a C++ type becomes a type code, how a variable falls
 * back to its default, how definitions compare and hash, and how collections index their members.
 * Tests on the SaveTest fixture reach definitions through SaveManager and Controller(), while the
 * others build records by hand. A GUID ties the parts together: collections list GUIDs, names
 * resolve to GUIDs, and the GUID leads to the variable. Failed lookups answer with an empty GUID,
 * a null pointer or -1. The closing tests cover the description records, resource paths, generated
 * ids and editor marks.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "framework/save/Collection.h"
#include "framework/save/IdGenerator.h"
#include "framework/save/PersistentTypeData.h"
#include "framework/save/ResourcesAssetPath.h"
#include "framework/save/VariableBaseProperty.h"
#include "framework/save/VariableInfo.h"

namespace bm::test {
namespace {

using TypeData = PersistentTypeData::TypeData;

// Serves as a type without a code of its own, so that the lookup has to answer Null for it.
struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
};

TEST(PersistentTypeCodes, CodesComeFromTheExactTypeAndGoBackToValueTypes) {
    // These checks run at compile time, so a changed mapping stops the build instead of failing a
    // test run.
    static_assert(PersistentTypeData::GetEnumFromType<int32_t>() == TypeData::Int);
    static_assert(PersistentTypeData::GetEnumFromType<float>() == TypeData::Float);
    static_assert(PersistentTypeData::GetEnumFromType<std::string>() == TypeData::String);
    static_assert(PersistentTypeData::GetEnumFromType<bool>() == TypeData::Bool);
    static_assert(PersistentTypeData::GetEnumFromType<eng::DateTime>() == TypeData::DateTime);
    static_assert(PersistentTypeData::GetEnumFromType<double>() == TypeData::Double);
    // The match is exact: a 64-bit integer is not folded into Int but has no code.
    static_assert(PersistentTypeData::GetEnumFromType<int64_t>() == TypeData::Null);
    static_assert(PersistentTypeData::GetEnumFromType<Colour>() == TypeData::Null);
    // Const and reference are stripped before the match, so a parameter type gives the same code
    // as the plain type.
    static_assert(PersistentTypeData::GetEnumFromType<const std::string&>() == TypeData::String);

    // The way back is not a mirror image: 99 answers std::string as 2 does, while 7 and -1 belong
    // to no type and give an empty optional.
    const std::vector<std::pair<int32_t, std::optional<std::type_index>>> back = {
        {0, typeid(int32_t)}, {1, typeid(float)},         {2, typeid(std::string)}, {3, typeid(bool)},
        {4, typeid(eng::DateTime)}, {5, typeid(double)}, {99, typeid(std::string)}, {7, std::nullopt},
        {-1, std::nullopt}};
    for (const auto& [code, type] : back)
        EXPECT_EQ(PersistentTypeData::GetTypeFromEnum(static_cast<TypeData>(code)), type) << code;
    EXPECT_EQ(PersistentTypeData::TypeName(TypeData::Null), "Null");
    // A code without a name is printed as its number, which keeps messages readable for unknown
    // values.
    EXPECT_EQ(PersistentTypeData::TypeName(static_cast<TypeData>(7)), "7");
}

using SaveDefinitions = SaveTest;

TEST_F(SaveDefinitions, AVariableReadsTheDefaultUntilWrittenThenItsText) {
    VariableBase* name = SaveManager::GetPersistentVariableBase(G(ids::Name));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Value(), "Nobody");
    EXPECT_FALSE(name->saved());
    int calls = 0;
    name->ChangeVariableEvent.Add([&] { ++calls; });
    name->Value("Ann");
    EXPECT_EQ(name->Value(), "Ann");
    EXPECT_TRUE(name->saved());
    // Writing the same text again still raises the event, so two writes make two calls; listeners
    // cannot take a call as proof of a change.
    name->Value("Ann");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(name->FullPath(), "User:Name");
    EXPECT_EQ(name->Collection(), Controller()->Collections.GetCollection("User"));
    // A variable can exist without a collection, so callers must check this pointer for null.
    EXPECT_EQ(SaveManager::GetPersistentVariableBase(G(ids::Orphan))->Collection(), nullptr);
    EXPECT_EQ(name->DataType(), std::type_index(typeid(std::string)));
    EXPECT_TRUE(name->ValidateType<std::string>());
    // A string literal is a char array, yet it has to pass as a value for a String variable.
    EXPECT_TRUE(name->ValidateType("literal"));
    EXPECT_FALSE(name->ValidateType<int32_t>());

    const UserVariableBase entry = static_cast<UserVariableBase>(*SaveManager::GetPersistentVariableBase(ids::Upper));
    // The entry holds the GUID's own text form, not the spelling used in the definition; the two
    // differ for this id.
    EXPECT_EQ(entry.idVariable, G(ids::Upper).ToString());
    EXPECT_EQ(entry.value, "0");

    const VariableRev rev = name->GetVariableRev();
    EXPECT_EQ(rev.variableName, "Name");
    EXPECT_EQ(rev.collectionName, "User");
    // The record carries the default text even though the variable's current value is "Ann" by
    // now.
    EXPECT_EQ(rev.defValueString, "Nobody");
    EXPECT_EQ(rev.typeData, TypeData::String);
    EXPECT_EQ(rev.idVariable, G(ids::Name));
}

TEST_F(SaveDefinitions, EqualityHashAndOrderFollowTheDefinitionsFields) {
    VariableBase a("0a-guid", "N", "C", TypeData::Int, "1", VarOwner::SaveManagerGUI);
    VariableBase b = a;
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // The owner counts for equality but not for the hash. Equal definitions still hash alike, and
    // unequal ones may share a hash.
    b.owner = VarOwner::System;
    EXPECT_FALSE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());   // the owner is not hashed
    // Copying again undoes the owner change, so the default text is the sole difference tested
    // below.
    b = a;
    b.defaultValue = "2";
    EXPECT_FALSE(a.Equals(b));

    // The two definitions differ in their first argument alone, so the sign of the result shows
    // how ids are ordered.
    const auto order = [](const char* x, const char* y) {
        return VariableBase(x, "", "", TypeData::Int, "").CompareTo(VariableBase(y, "", "", TypeData::Int, ""));
    };
    EXPECT_LT(order("1abc", "2abc"), 0);
    EXPECT_LT(order("abc", "ABD"), 0);   // letters without case first
    EXPECT_LT(order("abc", "ABC"), 0);   // then lowercase first
    EXPECT_EQ(order("abc", "abc"), 0);
    EXPECT_GT(order("b", "A"), 0);

    UserVariableBase x("b", "1"), y("a", "1");
    EXPECT_GT(x.CompareTo(y), 0);
    // Plain character codes decide here: 'B' is 66 and 'a' is 97, so "B" comes first. VariableBase
    // ignores case at first and would put "a" ahead.
    EXPECT_LT(UserVariableBase("B", {}).CompareTo(UserVariableBase("a", {})), 0);   // ordinal
    UserVariableBase z;
    // The setter takes a GUID and keeps its text; the getter of the same name turns that text back
    // into a GUID.
    z.IdVariable(G(ids::Upper));
    EXPECT_EQ(z.idVariable, G(ids::Upper).ToString());
    EXPECT_EQ(z.IdVariable(), G(ids::Upper));
}

TEST_F(SaveDefinitions, CollectionsHoldTheirMembersInDefinitionOrder) {
    SaveManager::Initialize();
    const Collection* user = Controller()->Collections.GetCollection("User");
    ASSERT_NE(user, nullptr);
    ASSERT_EQ(user->Vars.size(), 9u);
    EXPECT_EQ(user->Vars.front(), G(ids::Days));
    EXPECT_EQ(user->GetVariableID("Name"), G(ids::Name));
    // An empty name and an unknown one give the same answer, the empty GUID, so test for it before
    // using the result.
    EXPECT_EQ(user->GetVariableID(""), eng::Guid::Empty());
    EXPECT_EQ(user->GetVariableID("Nope"), eng::Guid::Empty());
    EXPECT_EQ(user->GetVariable("Days"), SaveManager::GetPersistentVariableBase(G(ids::Days)));
    EXPECT_EQ(user->GetVariable(G(ids::Music)), nullptr);   // a member of another collection
    EXPECT_TRUE(user->ContainVariable(G(ids::Days)));
    EXPECT_TRUE(user->ContainVariable("Days"));
    EXPECT_TRUE(user->ContainVariable(*SaveManager::GetPersistentVariableBase(G(ids::Flag))));
    EXPECT_FALSE(user->ContainVariable(G(ids::Music)));
    EXPECT_EQ(user->GetListVariables().size(), 9u);
    // The answer is a position in the list of collections, and -1 means that no collection has the
    // name.
    EXPECT_EQ(Controller()->Collections.GetCollectionListID("DataStore"), 2);
    EXPECT_EQ(Controller()->Collections.GetCollectionListID("Nope"), -1);
    EXPECT_EQ(Controller()->GetVariableID("Settings", "Music"), G(ids::Music));
    EXPECT_EQ(Controller()->GetVariableID("Nope", "Music"), eng::Guid::Empty());

    // Editable only when every member comes from the save editor, and never "ToDelete".
    EXPECT_TRUE(user->IsEditable());
    EXPECT_FALSE(Controller()->Collections.GetCollection("Settings")->IsEditable());
    const Collection* toDelete = Controller()->Collections.GetCollection("ToDelete");
    ASSERT_NE(toDelete, nullptr);
    EXPECT_TRUE(toDelete->Vars.empty());
    EXPECT_FALSE(toDelete->IsEditable());
    // With no members the ownership rule holds trivially, so a nameless empty collection is
    // editable, while the equally empty "ToDelete" is refused for its name.
    EXPECT_TRUE(Collection().IsEditable());

    // Restarting the store re-indexes without duplicating members.
    SaveManager::RestartCollection();
    EXPECT_EQ(Controller()->Collections.GetCollection("User")->Vars.size(), 9u);

    std::vector<VariableBase*> system = Controller()->VariablesFromOwner(VarOwner::System);
    ASSERT_EQ(system.size(), 1u);
    EXPECT_EQ(system[0]->nameVariable, "Daylight");
    EXPECT_EQ(Controller()->VariablesIDFromOwner(VarOwner::System), (std::vector<eng::Guid>{G(ids::Daylight)}));
    // The text overload compares spellings: the definition's own text is found, but the same GUID
    // in its normalized form is not. Use the GUID when the spelling may vary.
    EXPECT_TRUE(Controller()->ExistVariable(std::string_view(ids::Upper)));
    EXPECT_FALSE(Controller()->ExistVariable(std::string_view(G(ids::Upper).ToString())));
}

TEST_F(SaveDefinitions, ACollectionBuiltFromDefinitionsRefusesARepeatedName) {
    VariableBase a(ids::Days, "Same", "Mine", TypeData::Int, "0");
    VariableBase b(ids::Name, "Same", "Mine", TypeData::Int, "0");
    Collection mine("Mine", {&a, &b});
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "holds the variable name Same twice"), 1);
    // The first definition keeps the name. The second is still listed by its GUID, which is why
    // the collection has two members below.
    EXPECT_EQ(mine.GetVariableID("Same"), G(ids::Days));
    mine.AddVarID(a);   // neither name nor GUID is new
    EXPECT_EQ(mine.Vars.size(), 2u);
    // Members play no part in equality or hash: a collection of two equals an empty one of the
    // same name.
    Collection other("Mine", {});
    EXPECT_TRUE(mine.Equals(other));
    EXPECT_EQ(mine.GetHashCode(), other.GetHashCode());
    EXPECT_LT(Collection("A", {}).CompareTo(Collection("B", {})), 0);
}

TEST(SaveDescriptionRecords, ReviewAndDiskFormsCarryTheSameDefinition) {
    const eng::Guid id = eng::Guid::Parse("5AE6CDDC-366A-4A86-A536-45F5BF474F12").value();
    const VariableRev rev("Name", "x", TypeData::String, "User", "about", id);
    const VariableDisk disk = static_cast<VariableDisk>(rev);
    // Passing through the parsed GUID turns the uppercase input into lowercase text on disk.
    EXPECT_EQ(disk.idVariable, "5ae6cddc-366a-4a86-a536-45f5bf474f12");
    EXPECT_EQ(disk.variableName, "Name");
    EXPECT_EQ(disk.collectionName, "User");
    EXPECT_EQ(disk.defaultValue, "x");
    const VariableRev back = static_cast<VariableRev>(disk);
    EXPECT_TRUE(back.Equals(rev));
    EXPECT_EQ(back.GetHashCode(), rev.GetHashCode());
    VariableRev changed = rev;
    changed.AssignValues("User", "Name", "y", TypeData::String, "about", id);
    EXPECT_FALSE(changed.Equals(rev));
    EXPECT_EQ(changed.GetHashCode(), rev.GetHashCode());   // default text is not hashed
    VariableDisk other;
    other.AssignValues("User", "Name", "x", TypeData::String, "about", id);
    EXPECT_TRUE(other.Equals(disk));

    // The type code and the default text are both derived from the value, here Float and "0.75".
    const NewVariableInfo<float> music("UserPreferences", "Music", 0.75f, "", id);
    EXPECT_EQ(music.typeData, TypeData::Float);
    EXPECT_EQ(music.defValueString, "0.75");
    // Types without a code are recorded as Null but keep their text: genericClass passes its own
    // through, and a vector is written as JSON.
    const NewVariableInfo<genericClass> wrapped("C", "V", genericClass{"{}"}, "", id);
    EXPECT_EQ(wrapped.typeData, TypeData::Null);
    EXPECT_EQ(wrapped.defValueString, "{}");
    const NewVariableInfo<std::vector<int>> list("C", "V", {1, 2}, "", id);
    EXPECT_EQ(list.typeData, TypeData::Null);
    EXPECT_EQ(list.defValueString, "[1,2]");
    EXPECT_FALSE(rev.Equals(music));
}

TEST(SaveDescriptionRecords, PathsGuidsAndEditorMarks) {
    const ResourcesAssetPath audio("AudioManager", "AudioDatabase", ".asset");
    EXPECT_EQ(audio.FolderPathInResources(), "AudioManager");
    EXPECT_EQ(audio.FolderFullPath(), "Assets/Resources/AudioManager");
    EXPECT_EQ(audio.AssetName(), "AudioDatabase");
    EXPECT_EQ(audio.AssetPathInResources(), "AudioManager/AudioDatabase");
    EXPECT_EQ(audio.AssetFullPath(), "Assets/Resources/AudioManager/AudioDatabase.asset");
    // The folder name is what precedes the last slash: nothing for "Popups", "Data/Quests" for
    // "Data/Quests/Daily".
    const ResourcesFolderPath flat("Popups");
    EXPECT_EQ(flat.FolderName(), "");
    EXPECT_EQ(flat.FullPath(), "Assets/Resources/Popups");
    const ResourcesFolderPath nested("Data/Quests/Daily");
    EXPECT_EQ(nested.FolderName(), "Data/Quests");
    // A placeholder may occur more than once; {0} is replaced by "Hair" in both places.
    const ResourcesFolderPathFormat formatted("Items/{0}/{1}_{0}", {"Hair", "7"});
    EXPECT_EQ(formatted.PathInResources(), "Items/Hair/7_Hair");
    // Placeholders that match no argument stay as written: {2} is beyond a list of one, and {x} is
    // not a number.
    EXPECT_EQ(ResourcesFolderPathFormat::Fill("{2}{x}", {"a"}), "{2}{x}");

    EXPECT_NE(IdGenerator::Generate(), IdGenerator::Generate());
    EXPECT_FALSE(IdGenerator::Generate().IsEmpty());
    EXPECT_EQ(IdGenerator::lastDigit(1234), 4);
    // The digit keeps the sign of the number, as the C++ remainder does: -1234 % 10 is -4.
    EXPECT_EQ(IdGenerator::lastDigit(-1234), -4);
    EXPECT_EQ(IdGenerator::baseDateTime, 1000000);

    const VariableBaseProperty byText("field");
    EXPECT_EQ(byText.variableProperty, "field");
    EXPECT_TRUE(byText.filterCollection);
    const VariableBaseProperty filtered({"User"}, {0, 3}, false, true, true);
    EXPECT_EQ(filtered.collections, std::vector<std::string>{"User"});
    EXPECT_FALSE(filtered.autoacomplete);
    EXPECT_TRUE(filtered.multiple);
    // Without arguments the two input aids are on and multiple choice is off.
    const VariableBaseProperty plain;
    EXPECT_TRUE(plain.autoacomplete && plain.dropdown && !plain.multiple);
}

}  // namespace
}  // namespace bm::test

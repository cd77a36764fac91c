/*
 * Checks what a flowchart's variables turn into when saved and what loading them back restores.
 * Each test builds a flowchart from the same JSON, then goes through Encode and JSON text, through
 * JSON text and Decode, or straight to the parsed scopes. Decode writes into an existing
 * flowchart, so variables that the data does not mention keep the values they had.
 */
#include <gtest/gtest.h>

#include "platform/core/RecordJson.h"
#include "platform/flowchart/FlowchartData.h"
#include "tests/platform/flowchart/FlowchartTestSupport.h"

namespace {

using flowcharttest::FlowchartWorld;

// Scopes come as a number, as a name or not at all, so one table exercises each spelling that the
// parser accepts.
constexpr const char* kVariables = R"({"name": "Saved", "variables": [
    {"key": "when", "type": "datetime", "value": "2024-03-05 21:00:00.1234567"},
    {"key": "count", "type": "int", "scope": 1, "value": 3},
    {"key": "name", "type": "string", "scope": "Private", "value": "Pip"},
    {"key": "shared", "type": "int", "scope": "Global", "value": 5},
    {"key": "d7f7e460-1d02-4f4e-8f39-c1706ae56977", "type": "string", "scope": 3}]})";

TEST_F(FlowchartWorld, ADateTimeVariableIsSavedAsKeyAndValueAndReadBackToTheTick) {
    eng::Flowchart* f = Make(kVariables);
    // The date constructor is used here to the second, so the fraction is added as ticks of 100
    // ns: 1234567 ticks are 0.1234567 s.
    const eng::DateTime exact = eng::DateTime::FromTicks(eng::DateTime(2024, 3, 6, 0, 30, 0).Ticks() + 1234567);
    f->SetValue("when", exact);
    const std::string text = eng::RecordJson::ToJson(eng::FlowchartData::Encode(*f));
    EXPECT_NE(text.find(R"("dateTimeVars":[{"key":"when","value":"2024-03-06 00:30:00.1234567"}])"), std::string::npos) << text;

    // The fresh flowchart starts at 21:00 on 5 March, so a match with the saved time can only come
    // from Decode.
    eng::Flowchart* fresh = Make(kVariables);
    const auto data = eng::RecordJson::FromJson<eng::FlowchartData>(text);
    ASSERT_TRUE(data.has_value());
    eng::FlowchartData::Decode(*data, *fresh);
    EXPECT_EQ(fresh->GetValue<eng::DateTime>("when")->Ticks(), exact.Ticks());
}

TEST_F(FlowchartWorld, SavedDataHoldsTheFlowchartsOwnVariablesByKind) {
    eng::Flowchart* f = Make(kVariables);
    const eng::FlowchartData data = eng::FlowchartData::Encode(*f);
    EXPECT_EQ(data.flowchartName, "Saved");
    ASSERT_EQ(data.intVars.size(), 1u);   // the Global one is shared, not the flowchart's
    EXPECT_EQ(data.intVars[0].key, "count");
    ASSERT_EQ(data.stringVars.size(), 1u);   // the save manager keeps its own
    EXPECT_EQ(data.stringVars[0].value, "Pip");
}

TEST_F(FlowchartWorld, ScopesKeepTheirCodes) {
    eng::Flowchart* f = Make(kVariables);
    EXPECT_EQ(static_cast<int>(f->GetVariable("name")->scope), 0);
    EXPECT_EQ(static_cast<int>(f->GetVariable("count")->scope), 1);
    EXPECT_EQ(static_cast<int>(f->GetVariable("shared")->scope), 2);
    EXPECT_EQ(static_cast<int>(f->GetVariable("d7f7e460-1d02-4f4e-8f39-c1706ae56977")->scope), 3);
    EXPECT_EQ(eng::ParseVariableScope(eng::Json(3)), eng::VariableScope::SaveManager);
    EXPECT_EQ(eng::ParseVariableScope(eng::Json("Public")), eng::VariableScope::Public);
    EXPECT_FALSE(eng::ParseVariableScope(eng::Json(4)).has_value());
}

TEST_F(FlowchartWorld, AnUnreadableSavedDateKeepsTheOldValues) {
    eng::Flowchart* f = Make(kVariables);
    // The bad date is dropped while parsing and does not fail the whole record, so the count
    // beside it still goes from 3 to 8.
    const auto data = eng::RecordJson::FromJson<eng::FlowchartData>(
        R"({"intVars":[{"key":"count","value":8}],"dateTimeVars":[{"key":"when","value":"5 March"}]})");
    ASSERT_TRUE(data.has_value());
    EXPECT_TRUE(data->dateTimeVars.empty());
    eng::FlowchartData::Decode(*data, *f);
    EXPECT_EQ(f->GetValue<int32_t>("count"), 8);
    EXPECT_EQ(f->GetVariable("when")->ToString(), "2024-03-05 21:00:00.1234567");
}

}  // namespace

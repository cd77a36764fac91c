/*
 * Runs TestCheatComponent against the real cheat registry and judges it mostly by what it logs.
 * GetMethodsInfo fills the component's method list and logs it as JSON, while InvokeMethod calls
 * the fourth entry of that list twice with fixed arguments. A log capture collects both kinds of
 * output, and Exports separates the JSON listings from the other lines. The invocation record is
 * also written to JSON and read back through the import type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devtools/CheatMethods.h"
#include "devtools/TestCheatComponent.h"
#include "devtools/TestCheatsDefinition.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

using bm::CheatMethodInfo;
using bm::TestCheatComponent;

class TestCheatComponentRun : public ::testing::Test {
protected:
    // The engine must exist before a game object can be created. Capture starts last, so the
    // entries come from the test's own calls.
    void SetUp() override {
        engine = std::make_unique<eng::Engine>();
        component = eng::GameObject::Create("Test")->AddComponent<TestCheatComponent>();
        log = eng::LogCapture::Start();
    }
    // The capture stops before the engine is destroyed, so teardown adds nothing to it.
    void TearDown() override {
        log->Stop();
        engine.reset();
    }
    // The error lines that are an export: {"methods": [...]}.
    std::vector<eng::OrderedJson> Exports() const {
        std::vector<eng::OrderedJson> found;
        // Entries that do not parse, are not objects or lack "methods" are skipped, so plain
        // messages may sit between the exports.
        for (const auto& entry : log->Entries())
            if (auto json = eng::ParseOrderedJson(entry.text); json && json->is_object() && json->contains("methods"))
                found.push_back(*json);
        return found;
    }
    // This pair of ids selects the operation that takes an int and a string and logs them after
    // "AAA with parameters".
    static CheatMethodInfo WithParameters() {
        return CheatMethodInfo("F95DD097-01B6-49FE-9173-C8303DAE263C", "224A15E3-1B11-46D4-A023-470ACC06A238", false);
    }

    std::unique_ptr<eng::Engine> engine;
    TestCheatComponent* component = nullptr;
    std::shared_ptr<eng::LogCapture> log;
};

TEST_F(TestCheatComponentRun, ListsTheRegistryAndLogsItsExportUntilOneIsSet) {
    component->GetMethodsInfo();
    const std::vector<CheatMethodInfo> listed = bm::CheatMethodInvoker::GetAllCheatMethods();
    ASSERT_EQ(component->methods.size(), listed.size());
    const auto exports = Exports();
    ASSERT_EQ(exports.size(), 1u);
    ASSERT_EQ(exports[0]["methods"].size(), listed.size());
    EXPECT_EQ(exports[0]["methods"][0]["methodGUID"], listed[0].methodGUID);
    // A line break followed by four spaces before the key appears in indented output but not in
    // compact JSON.
    EXPECT_NE(log->Entries().back().text.find("\n    \"methods\""), std::string::npos) << "pretty-printed";

    // Even an empty JSON object counts as a set export. The capture is not cleared, so the count
    // stays at the 1 from the first call.
    component->exportedJson = "{}";
    component->GetMethodsInfo();
    EXPECT_EQ(Exports().size(), 1u) << "an export asset is set: nothing more is logged";
}

TEST_F(TestCheatComponentRun, InvokesTheFourthListedOperationWithBothFixedArguments) {
    const CheatMethodInfo other = bm::CheatMethodInvoker::GetAllCheatMethods().front();
    // The operation under test sits at index 3, behind three fillers, because InvokeMethod picks
    // by position.
    component->methods = {other, other, other, WithParameters()};
    component->InvokeMethod();
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "AAA with parameters int: 130, string: Hola prro"), 1);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "AAA with parameters int: 214341, string: Tobug prro"), 1);
    EXPECT_EQ(Exports().size(), 1u);

    const auto invocations = component->Invocations();
    ASSERT_TRUE(invocations.has_value());
    // Compared as exact text, which pins the key order too. Integer arguments are written as
    // strings next to their type name.
    EXPECT_EQ(eng::RecordJson::ToJson(*invocations),
              R"({"methods":[{"classGUID":"F95DD097-01B6-49FE-9173-C8303DAE263C","methodGUID":"224A15E3-1B11-46D4-A023-470ACC06A238",)"
              R"("parameters":[{"type":"System.Int32","value":"130"},{"type":"System.String","value":"Hola prro"}]},)"
              R"({"classGUID":"F95DD097-01B6-49FE-9173-C8303DAE263C","methodGUID":"224A15E3-1B11-46D4-A023-470ACC06A238",)"
              R"("parameters":[{"type":"System.Int32","value":"214341"},{"type":"System.String","value":"Tobug prro"}]}]})");
    // The import record reads what the invocations write.
    const auto read = eng::RecordJson::FromJson<bm::ImportedCheatMethodsData>(eng::RecordJson::ToJson(*invocations));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->methods.size(), 2u);
    EXPECT_EQ(read->methods[1].parameters[0].value, "214341");
}

TEST_F(TestCheatComponentRun, WithoutAFourthOperationNothingIsInvoked) {
    // The entry itself can be invoked, so the length of the list is what stops the call.
    component->methods = {WithParameters()};
    component->InvokeMethod();
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "fewer than four cheat operations"), 1);
    EXPECT_EQ(log->Count("AAA with parameters"), 0);
}

}  // namespace

/*
 * Writes designer templates as JSON into a temporary data folder and checks that oversized ones
 * are refused with a single error line while an ordinary one beside them still loads. Each case
 * builds its text from Panel and Repeated, loads it twice through Resources, and then either
 * matches the error or counts the objects of a copy. The data root is shared by the whole process,
 * so the fixture swaps it in and puts it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "tests/testmain/TestKit.h"

namespace eng {
namespace {

// A designer template of some shape, and whether it is refused and why.
struct BoundCase {
    const char* name;
    // A function rather than a string, so the huge texts are built only when their case runs.
    std::function<std::string()> text;   // the template file's text
    const char* refusal;                  // fragment of the one error line; nullptr: it loads
    // Counts the root and its direct children.
    size_t objects;                       // objects of a copy, when it loads
};
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

// Joins copies with commas, as a JSON list needs: "a" three times gives "a,a,a". With times at 0
// the result is empty.
std::string Repeated(const std::string& item, size_t times) {
    std::string out;
    out.reserve((item.size() + 1) * times);
    for (size_t i = 0; i < times; ++i) out += (i ? "," : "") + item;
    return out;
}

// The values text is pasted straight after the component's type, so unless empty it must begin
// with a comma.
std::string Panel(const std::string& children, const std::string& values = "") {
    return R"({"name": "Panel", "components": [{"type": "Marker")" + values + R"(}], "children": [)" + children + "]}";
}

class Marker : public Component {};

class TemplateBounds : public ::testing::TestWithParam<BoundCase> {
protected:
    void SetUp() override {
        previousRoot = Resources::DataRoot();
        Resources::SetDataRoot(dir.path());
        TemplateTypes::Register<Marker>("Marker");
        logs = LogCapture::Start();
    }
    void TearDown() override {
        // This runs before the members are destroyed, so the root no longer points at dir when the
        // temporary folder goes.
        logs->Stop();
        Resources::UnloadAll();
        Resources::SetDataRoot(previousRoot);
    }

    test::TempDir dir{"bm-template-bounds"};
    std::filesystem::path previousRoot;
    std::shared_ptr<LogCapture> logs;
    Engine engine;
};

TEST_P(TemplateBounds, ABlownUpTemplateIsRefusedWithOneLineAndTheRestLoads) {
    const BoundCase& c = GetParam();
    test::WriteFile(dir.path() / "Popups/Blown.json", c.text());
    test::WriteFile(dir.path() / "Popups/Plain.json", Panel(R"({"name": "Row"})"));

    const std::shared_ptr<Template> blown = Resources::Load<Template>("Popups/Blown");
    // Looked up again, as a popup opened twice is: nothing more is said.
    EXPECT_EQ(Resources::Load<Template>("Popups/Blown") == nullptr, blown == nullptr);
    if (c.refusal != nullptr) {
        EXPECT_EQ(blown, nullptr);
        // One error in total after two loads, so the two counts below must match that same line:
        // it names both the template and the reason.
        EXPECT_EQ(logs->Count(LogLevel::Error), 1);
        EXPECT_EQ(logs->Count(LogLevel::Error, "\"Popups/Blown\""), 1);
        EXPECT_EQ(logs->Count(LogLevel::Error, c.refusal), 1);
    } else {
        ASSERT_NE(blown, nullptr);
        EXPECT_EQ(logs->Count(LogLevel::Error), 0);
        GameObject* copy = Instantiate(*blown);
        // childCount leaves out the root, hence the 1: 5000 rows give 5001.
        EXPECT_EQ(static_cast<size_t>(copy->transform().childCount()) + 1, c.objects);
    }
    // The game goes on with its other templates.
    const std::shared_ptr<Template> plain = Resources::Load<Template>("Popups/Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Instantiate(*plain)->transform().childCount(), 1);
}

const std::string Row = R"({"name": "Row", "components": [{"type": "Marker"}]})";

// The flat list makes 100001 objects against a bound of 20000. The value list holds five numbers
// in each of 100000 entries, so 500000 against 250000, with a single object.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TemplateBounds,
    ::testing::Values(
        BoundCase{"AListOfChildrenRepeated100000Times", [] { return Panel(Repeated(Row, 100000)); },
                  "holds more than 20000 objects; it is refused", 0},
        BoundCase{"AValueListRepeated100000Times",
                  [] { return Panel("", R"(, "entries": [)" + Repeated(R"({"id": 1, "tint": [1, 1, 1, 1]})", 100000) + "]"); },
                  "holds more than 250000 values; it is refused", 0},
        BoundCase{"ChildrenNestedFarPastTheBound",
                  [] {
                      std::string nested = Row;
                      // Each round wraps two copies in a new panel, so n objects become 2n + 1: 1,
                      // 3, 7 and, after 15 rounds, 65535. No single list has more than two
                      // children, so only a count over the whole tree can catch it.
                      for (int i = 0; i < 15; ++i) nested = Panel(Repeated(nested, 2));
                      return nested;
                  },
                  "objects; it is refused", 0},
        BoundCase{"FiveThousandRowsLoad", [] { return Panel(Repeated(Row, 5000)); }, nullptr, 5001}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng

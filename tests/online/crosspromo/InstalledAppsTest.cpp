/*
 * Checks the fixed table of the company's apps: its rows and their order, the lookup by enum
 * value, and the lookup of the running app, which is derived from the engine's product name.
 */
#include <gtest/gtest.h>

#include <string>

#include "online/crosspromo/InstalledApps.h"
#include "platform/engine/Application.h"
#include "tests/testmain/CaseNames.h"

namespace {

using bm::InstalledAppEnum;
using bm::InstalledApps;

TEST(InstalledAppsTable, HoldsOneRowPerValueInAscendingOrder) {
    const auto& rows = InstalledApps::AppsData();
    ASSERT_EQ(rows.size(), 4u);
    // Written as plain numbers so that renumbering an enumerator fails here; the steps of ten
    // leave 40 free for the missing row below.
    const int values[] = {0, 10, 20, 30};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(static_cast<int>(rows[i].appEnumName), values[i]);
}

TEST(InstalledAppsTable, LooksRowsUpByValueAndNamesTheValueNotTheBundleId) {
    const auto row = InstalledApps::GetAppData(InstalledAppEnum::fernfolk);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->AndroidString(), "com.brackenmoor.fernfolk");
    EXPECT_EQ(row->iOSString(), "fernfolk");
    // iOSString gives the name of the enum value, which differs from the iosBundleId field, and
    // GetAppBundle returns that same name.
    EXPECT_NE(row->iOSString(), row->iosBundleId);
    EXPECT_EQ(InstalledApps::GetAppBundle(InstalledAppEnum::fernfolk), "fernfolk");
}

TEST(InstalledAppsTable, AValueWithNoRowGivesNoneAndEmptyText) {
    // A value outside the table is answered with an empty optional or empty text, so callers must
    // test the result.
    const auto missing = static_cast<InstalledAppEnum>(40);
    EXPECT_FALSE(InstalledApps::GetAppData(missing));
    EXPECT_EQ(InstalledApps::GetAppBundle(missing), "");
}

struct ProductCase {
    std::string product;
    std::string row;   // empty: none
};
void PrintTo(const ProductCase& c, std::ostream* os) { *os << '"' << c.product << '"'; }

class RunningApp : public ::testing::TestWithParam<ProductCase> {};

TEST_P(RunningApp, IsTheRowNamedByTheProductNameWithoutBlanksInLowerCase) {
    eng::Application::SetProductName(GetParam().product);
    const auto row = InstalledApps::GetCurrentAppData();
    if (GetParam().row.empty()) {
        EXPECT_FALSE(row);
    } else {
        ASSERT_TRUE(row);
        EXPECT_EQ(row->iOSString(), GetParam().row);
    }
}

// Moss Market loses its blank and its capitals and becomes mossmarket, which has a row.
// Moss-Market keeps the hyphen and finds none. The index in front keeps the test names apart and
// gives the blank product a name.
INSTANTIATE_TEST_SUITE_P(Names, RunningApp,
                         ::testing::Values(ProductCase{"Moss Market", "mossmarket"},
                                           ProductCase{"Puddle Pals", "puddlepals"},
                                           ProductCase{"Tuftling", "tuftling"},
                                           ProductCase{"Moss-Market", ""},
                                           ProductCase{"Quiet Valley", ""},
                                           ProductCase{"", ""}),
                         [](const auto& info) { return eng::test::CaseName(std::to_string(info.index) + " " + info.param.product); });

}  // namespace

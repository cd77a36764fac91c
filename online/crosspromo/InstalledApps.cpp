/*
 * Holds a fixed table of the sibling apps and finds rows in it, either by enum value or by the
 * running app's product name. The lookups walk the table from the top and return a copy of the
 * first row that fits, or nothing. ToString supplies the names that the product name is compared
 * with, so a new app needs an enum value, a case there and a row in the table.
 */
#include "online/crosspromo/InstalledApps.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Application.h"

namespace bm {

std::string ToString(InstalledAppEnum value) {
    switch (value) {
        case InstalledAppEnum::tuftling: return "tuftling";
        case InstalledAppEnum::mossmarket: return "mossmarket";
        case InstalledAppEnum::fernfolk: return "fernfolk";
        case InstalledAppEnum::puddlepals: return "puddlepals";
    }
    // Reached by a number cast to the enum that is none of its values, such as 15.
    return "";
}

const std::vector<InstalledAppData>& InstalledApps::AppsData() {
    static const std::vector<InstalledAppData> definitions = {
        {"com.brackenmoor.tuftling", "com.brackenmoor.tuftling.ios", InstalledAppEnum::tuftling},
        {"com.brackenmoor.mossmarket", "com.brackenmoor.mossmarket.ios", InstalledAppEnum::mossmarket},
        {"com.brackenmoor.fernfolk", "com.brackenmoor.fernfolk.ios", InstalledAppEnum::fernfolk},
        {"com.brackenmoor.puddlepals", "com.brackenmoor.puddlepals.ios", InstalledAppEnum::puddlepals},
    };
    return definitions;
}

std::optional<InstalledAppData> InstalledApps::GetAppData(InstalledAppEnum appEnum) {
    for (const InstalledAppData& row : AppsData())
        if (row.appEnumName == appEnum) return row;
    return std::nullopt;
}

std::string InstalledApps::GetAppBundle(InstalledAppEnum appEnum) {
    const std::optional<InstalledAppData> row = GetAppData(appEnum);
    return row ? ToString(row->appEnumName) : std::string();
}

std::optional<InstalledAppData> InstalledApps::GetCurrentAppData() {
    std::string product;
    // Only the space character is dropped: "Puddle Pals" becomes "puddlepals", but "Puddle-Pals"
    // keeps its hyphen and finds no row. The cast to unsigned char is needed because tolower is
    // undefined for negative values, which a plain char can hold.
    for (const char c : eng::Application::ProductName())
        if (c != ' ') product.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const InstalledAppData& row : AppsData()) {
        std::string name = ToString(row.appEnumName);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (name == product) return row;
    }
    return std::nullopt;
}

}  // namespace bm

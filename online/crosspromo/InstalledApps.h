#pragma once
#include <optional>
#include <string>
#include <vector>

namespace bm {

// The maker's other apps, one value each; a value's name, a lower-case word, names its app.
enum class InstalledAppEnum { tuftling = 0, mossmarket = 10, fernfolk = 20, puddlepals = 30 };

// The value's name ("mossmarket"); empty for a value with no name.
std::string ToString(InstalledAppEnum value);

// One sibling app: its Android package id, its iOS bundle id and its value.
struct InstalledAppData {
    std::string androidBundleId;
    std::string iosBundleId;
    InstalledAppEnum appEnumName = InstalledAppEnum::tuftling;

    InstalledAppData(std::string android, std::string ios, InstalledAppEnum value)
        : androidBundleId(std::move(android)), iosBundleId(std::move(ios)), appEnumName(value) {}

    const std::string& AndroidString() const { return androidBundleId; }
    // The value's name, as GetAppBundle gives it; not the iOS bundle id.
    std::string iOSString() const { return ToString(appEnumName); }
};

// The table of sibling apps, one row per value in ascending order, made once before first use.
class InstalledApps {
public:
    static const std::vector<InstalledAppData>& AppsData();

    static std::optional<InstalledAppData> GetAppData(InstalledAppEnum appEnum);
    // The value's name for the first row holding it; empty when no row does.
    static std::string GetAppBundle(InstalledAppEnum appEnum);
    // The row whose value's name equals the running app's product name without blanks, both in lower
    // case ("Moss Market" finds "mossmarket"); none when no row matches.
    static std::optional<InstalledAppData> GetCurrentAppData();
};

}  // namespace bm

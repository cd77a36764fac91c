#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace bm {

// Comma-separated text into rows of fields. Quoted fields may hold commas, line ends and doubled
// quotes; blank lines and the white space that starts a following line are skipped.
class CsvReader {
public:
    using Row = std::vector<std::string>;

    static std::vector<Row> Parse(std::string_view src);   // empty text gives no rows
};

}  // namespace bm

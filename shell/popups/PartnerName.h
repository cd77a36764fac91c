#pragma once
#include <string>
#include <string_view>

namespace bm {

// The partner's name as it is stored and shown. A typed name is stored without the white space
// around it and cut to `MaxCharacters`; a name with nothing left becomes "Partner". Shown in rich
// text, it is shown as written: markup in a name is not read as markup.
struct PartnerName {
    static constexpr const char* DefaultName = "Partner";
    static constexpr int MaxCharacters = 20;

    static std::string ForStorage(std::string_view typed);
    static std::string ForRichText(std::string_view name);
};

}  // namespace bm

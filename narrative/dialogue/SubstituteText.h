#pragma once
#include <string>
#include <string_view>

namespace eng {
class Flowchart;
}

namespace bm {

// The token substitution of dialogue lines: {%key%} (or {%key}) becomes the key's localised text,
// {$key} the value of the flowchart's private variable of that key or, when the key holds the GUID
// of a saved variable, that variable's stored text; a token that resolves to nothing stays as
// [%key] or [$key]. Then the flowchart package's registered substitutions (the localisation's
// own placeholders) run over the line.
//
// Values come from outside (a name the player typed, a saved text), so they are never read for
// variable tokens: a typed "{$<GUID>}" prints as written. Only localisation tokens inside values
// and localised texts are expanded, pass after pass, and at most five passes are made, so texts
// that name each other end.
class SubstituteText {
public:
    static constexpr const char* SubstituteVariableRegexString = "(?:{%([^{}%\\s]+)%?})|(?:{\\$([^{}\\$\\s]+)})";
    static constexpr int MaxPasses = 5;
    static constexpr int RecursionDepth = 5;   // of the package's own substitutions

    static std::string SubstituteVariables(std::string_view input, const eng::Flowchart* flowchart);
};

}  // namespace bm

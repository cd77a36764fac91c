/*
 * Expands the tokens of a dialogue line in repeated passes over a list of text segments, each
 * marked as the line's own text or as inserted text. SubstituteVariables starts with the whole
 * input as one segment, lets Pass split and replace until nothing is left to expand or MaxPasses
 * is reached, then runs the package's substituter and joins the pieces. The mark is what keeps an
 * inserted value from being read for variable tokens, so it must survive each split.
 */
#include "narrative/dialogue/SubstituteText.h"

#include <memory>
#include <optional>
#include <vector>

#include "framework/save/SaveManager.h"
#include "framework/save/VariableBase.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/flowchart/StringSubstituter.h"
#include "platform/flowchart/TextTokens.h"
#include "services/localization/Localization.h"

namespace bm {
namespace {

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The first run of eight, four, four, four and twelve lower-case hex digits joined by dashes.
std::optional<eng::Guid> FindGuid(std::string_view key) {
    // Eight, four, four, four and twelve digits plus four dashes make 36, which puts the dashes at
    // offsets 8, 13, 18 and 23. The GUID may sit anywhere in the key, so text before or after it
    // does no harm; upper-case digits do not match.
    constexpr size_t kLength = 36;
    for (size_t at = 0; at + kLength <= key.size(); ++at) {
        bool matches = true;
        for (size_t i = 0; i < kLength && matches; ++i) {
            const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            matches = dash ? key[at + i] == '-' : IsLowerHex(key[at + i]);
        }
        if (!matches) continue;
        if (const std::optional<eng::Guid> id = eng::Guid::Parse(key.substr(at, kLength))) return id;
    }
    return std::nullopt;
}

// A private variable of the flowchart wins over a saved one. The unresolved form uses square
// brackets, so "{$gold}" becomes "[$gold]" and a later pass does not take it for a token again.
std::string ResolveVariable(std::string_view key, const eng::Flowchart* flowchart) {
    if (flowchart != nullptr)
        for (const eng::Variable& v : flowchart->Variables())
            if (v.scope == eng::VariableScope::Private && v.key == key) return v.ToString();
    if (const std::optional<eng::Guid> id = FindGuid(key); id && SaveManager::ExistPersistentVariable(*id))
        if (const VariableBase* saved = SaveManager::GetPersistentVariableBase(*id)) return saved->Value();
    return "[$" + std::string(key) + "]";
}

std::string ResolveLocalization(std::string_view key) {
    if (!Localization::HasInstance()) {
        eng::Log::Info("No existe un archivo de configuracion de Lingrove!!!!!");
        return "[%" + std::string(key) + "]";
    }
    if (Localization::KeyExist(key)) return Localization::Get(key);
    return "[%" + std::string(key) + "]";
}

// The localisation's own placeholders, as the package's substitution handler.
class LocalizationHandler : public eng::ISubstitutionHandler {
public:
    bool SubstituteStrings(std::string& text) override {
        std::string out = Localization::SubstituteVariables(text, {});
        if (out == text) return false;
        text = std::move(out);
        return true;
    }
};

// The static is built on the first call, so the handler is registered once and before the
// substituter exists.
const eng::StringSubstituter& Substituter() {
    // Built on the first call, so the handler is registered once and before the substituter
    // exists.
    static const eng::StringSubstituter substituter = [] {
        eng::StringSubstituter::RegisterHandler(std::make_shared<LocalizationHandler>());
        return eng::StringSubstituter(SubstituteText::RecursionDepth);
    }();
    return substituter;
}

// Pass and HasTokens share this test, so a variable token typed into a value neither expands nor
// sets off the warning about leftover keys.
bool Expandable(const eng::TextSegment& segment, const eng::TextToken& token) {
    return segment.fromLine || token.kind == eng::TextToken::Kind::Localization;
}

bool HasTokens(const std::vector<eng::TextSegment>& segments) {
    for (const eng::TextSegment& segment : segments)
        for (auto token = eng::NextToken(segment.text); token; token = eng::NextToken(segment.text, token->end))
            if (Expandable(segment, *token)) return true;
    return false;
}

// One pass over every segment: the line's own text takes both kinds of token, values and
// localised texts only localisation tokens. Each token becomes a segment of its own.
bool Pass(std::vector<eng::TextSegment>& segments, const eng::Flowchart* flowchart) {
    std::vector<eng::TextSegment> out;
    bool found = false;
    // If the variable name holds "{%k%}", "Hi {$name}!" becomes "Hi ", "{%k%}" and "!"; only the
    // middle one is marked as inserted, and the next pass localises it.
    for (eng::TextSegment& segment : segments) {
        // The views point into the old segments, so the results gather in a separate list that
        // replaces them only after the loop.
        const std::string_view text = segment.text;
        size_t from = 0;
        std::optional<eng::TextToken> token = eng::NextToken(text);
        for (; token; token = eng::NextToken(text, token->end)) {
            if (!Expandable(segment, *token)) continue;
            const bool variable = token->kind == eng::TextToken::Kind::Variable;
            found = true;
            if (token->begin > from) out.push_back({std::string(text.substr(from, token->begin - from)), segment.fromLine});
            out.push_back({variable ? ResolveVariable(token->key, flowchart) : ResolveLocalization(token->key), false});
            from = token->end;
        }
        if (from == 0) out.push_back(segment);
        else if (from < text.size()) out.push_back({std::string(text.substr(from)), segment.fromLine});
    }
    if (found) segments = std::move(out);
    return found;
}

}  // namespace

std::string SubstituteText::SubstituteVariables(std::string_view input, const eng::Flowchart* flowchart) {
    const eng::StringSubstituter& substituter = Substituter();
    std::vector<eng::TextSegment> segments{{std::string(input), true}};
    bool replaced = false;
    int passes = 0;
    while (passes < MaxPasses && Pass(segments, flowchart)) {
        replaced = true;
        ++passes;
    }
    if (passes == MaxPasses && HasTokens(segments))
        eng::Log::Warning("The line \"" + std::string(input) + "\" still holds keys after " + std::to_string(MaxPasses) +
                          " passes; they are left as they are");
    // The call stands left of the || so that it runs even when a pass has already replaced
    // something.
    replaced = substituter.SubstituteSegments(segments) || replaced;
    return replaced ? eng::JoinSegments(segments) : std::string(input);
}

}  // namespace bm

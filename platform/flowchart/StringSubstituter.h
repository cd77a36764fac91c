#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A source of text substitutions that the flowcharts run over every line they show (the game
// registers its localisation tables as one).
class ISubstitutionHandler {
public:
    virtual ~ISubstitutionHandler() = default;
    // Rewrites `text` in place; true when it changed anything.
    virtual bool SubstituteStrings(std::string& text) = 0;
};

// A piece of a line being substituted: the line's own text, or a value put in for a key. Values
// come from outside (a player's typed name, saved texts), so keys inside them are never resolved:
// only the line's own pieces are handed to the handlers.
struct TextSegment {
    std::string text;
    bool fromLine = true;
};
std::string JoinSegments(const std::vector<TextSegment>& segments);

// Runs the registered handlers; a handler's output is run through the handlers again while any of
// them changes it, up to `recursionDepth` rounds.
class StringSubstituter {
public:
    explicit StringSubstituter(int recursionDepth = 5) : recursionDepth(recursionDepth) {}
    int RecursionDepth() const { return recursionDepth; }

    bool SubstituteStrings(std::string& text) const;
    // Only the segments taken from the line itself; true when any changed.
    bool SubstituteSegments(std::vector<TextSegment>& segments) const;

    static void RegisterHandler(std::shared_ptr<ISubstitutionHandler> handler);   // once per handler
    static void UnregisterHandler(const std::shared_ptr<ISubstitutionHandler>& handler);
    static void ResetForTests();

private:
    int recursionDepth;
};

}  // namespace eng

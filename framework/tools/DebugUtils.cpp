/*
 * Wraps text in a colour tag, with bold tags nested inside on request; neither argument is
 * escaped.
 */
#include "framework/tools/DebugUtils.h"

namespace bm {

std::string DebugUtils::Colorize(std::string_view text, std::string_view color, bool bold) {
    std::string out = "<color=";
    out.append(color);
    out.push_back('>');
    if (bold) out += "<b>";
    out.append(text);
    if (bold) out += "</b>";
    out += "</color>";
    return out;
}

}  // namespace bm

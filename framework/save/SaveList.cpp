/*
 * Turns the stored save text into entries in their stored order, counting each element it cannot
 * read instead of refusing the whole list, so that the caller can keep the original text aside.
 */
#include "framework/save/SaveList.h"

#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace bm {

SaveList::Parsed SaveList::Parse(std::string_view text) {
    Parsed out;
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return out;   // empty text: an empty save
    std::optional<eng::Json> json = eng::ParseJson(text);
    if (!json || !(json->is_array() || json->is_null())) {
        out.readable = false;
        return out;
    }
    // Readable, but list stays false: start-up takes this as an empty save, while RestoreBackup
    // refuses it.
    if (json->is_null()) return out;
    out.list = true;
    out.entries.reserve(json->size());
    for (const eng::Json& element : *json) {
        const eng::Json* id = element.is_object() ? eng::FindCi(element, "IdVariable") : nullptr;
        const std::optional<eng::Guid> guid =
            id && id->is_string() ? eng::Guid::Parse(id->get_ref<const std::string&>()) : std::nullopt;
        if (!guid) {
            ++out.dropped;
            continue;
        }
        std::optional<std::string> value;
        // A number as value, such as 5, drops the whole entry and raises dropped to 1, while
        // readable stays true.
        if (const eng::Json* v = eng::FindCi(element, "value"); v && !v->is_null()) {
            if (!v->is_string()) {
                ++out.dropped;
                continue;
            }
            value = v->get<std::string>();
        }
        // A GUID that occurs twice gives two entries; they are not merged here.
        out.entries.emplace_back(guid->ToString(), std::move(value));
    }
    return out;
}

}  // namespace bm

/*
 * Wraps the JSON library so that a failed parse or look-up shows in the result instead of an
 * exception. The public functions forward to templates shared by both document types, so the two
 * behave alike.
 */
#include "platform/core/Json.h"

namespace eng {
namespace {

bool EqualsCi(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <class J>
std::optional<J> Parse(std::string_view text) {
    // The last argument turns exceptions off; a malformed text then comes back as a discarded
    // value. The text "null" is a valid value and passes.
    J value = J::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

template <class J>
const J* Find(const J& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    // A loose match is only remembered, as an exact one may follow: in {"ID":1,"id":2}, "id" finds
    // 2 and "Id" finds 1.
    const J* loose = nullptr;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == key) return &it.value();
        if (!loose && EqualsCi(it.key(), key)) loose = &it.value();
    }
    return loose;
}

template <class J>
std::string Dump(const J& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text) { return Parse<Json>(text); }
std::optional<OrderedJson> ParseOrderedJson(std::string_view text) { return Parse<OrderedJson>(text); }
const Json* FindCi(const Json& object, std::string_view key) { return Find(object, key); }
const OrderedJson* FindCi(const OrderedJson& object, std::string_view key) { return Find(object, key); }
std::string DumpCompact(const Json& value) { return Dump(value); }
std::string DumpCompact(const OrderedJson& value) { return Dump(value); }

}  // namespace eng

#pragma once
#include <string>
#include <string_view>

#include "platform/core/Json.h"

namespace eng {

// The designer-set properties of one flowchart entry (a command, a character, a flowchart), read
// from its JSON object. A property of the wrong kind is logged with `context` and fails the
// reading; an absent one gives the default.
class Properties {
public:
    Properties(const Json& json, std::string context) : json(json), context(std::move(context)) {}

    std::string Text(std::string_view key, std::string fallback = {});
    int Int(std::string_view key, int fallback = 0);
    float Float(std::string_view key, float fallback = 0.f);
    bool Bool(std::string_view key, bool fallback = false);
    const Json* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    // Logs "<context>: <message>" as an error and fails the reading.
    void Fail(std::string_view message);
    bool Ok() const { return ok; }
    const std::string& Context() const { return context; }
    const Json& Raw() const { return json; }

private:
    void WrongKind(std::string_view key, const char* kind);

    const Json& json;
    std::string context;
    bool ok = true;
};

}  // namespace eng

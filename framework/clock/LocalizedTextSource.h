#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace bm {

// What the clock's texts need of the localisation tables: a text by key. The localisation service
// registers itself here when it starts; until then a key reads as "[" key "]", as an unconfigured
// localisation answers.
class LocalizedTextSource {
public:
    virtual ~LocalizedTextSource() = default;
    virtual std::string Get(std::string_view key) const = 0;

    static void Register(std::shared_ptr<const LocalizedTextSource> source);   // nullptr unregisters
    static std::string Text(std::string_view key);
};

}  // namespace bm

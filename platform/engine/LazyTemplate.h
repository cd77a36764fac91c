#pragma once
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Template.h"

namespace eng {

// An object template named by its resource path, loaded on first use and kept by this holder: later
// uses answer the kept template, whatever the resource cache drops meanwhile. A path that names
// nothing (or an empty one) answers nullptr and is tried again on the next use, so a template added
// later is still found. In JSON it is the path text ("" or null for none). Main thread only.
class LazyTemplate {
public:
    LazyTemplate() = default;
    explicit LazyTemplate(std::string resourcePath) : path(std::move(resourcePath)) {}

    const std::string& Path() const { return path; }
    bool IsSet() const { return !path.empty(); }
    bool IsLoaded() const { return static_cast<bool>(cached); }

    std::shared_ptr<const Template> Get() const;
    // Lets the kept template go; the next use loads it again.
    void Release() const { cached.reset(); }

    bool operator==(const LazyTemplate& other) const { return path == other.path; }

private:
    std::string path;
    mutable std::shared_ptr<const Template> cached;
};

void to_json(Json& json, const LazyTemplate& value);
void from_json(const Json& json, LazyTemplate& value);
void to_json(OrderedJson& json, const LazyTemplate& value);
void from_json(const OrderedJson& json, LazyTemplate& value);

}  // namespace eng
